#!/usr/bin/env bash
# build-win32-zip.sh WINDOWS_BUILD OUT_DIR [LABEL]: makes, from what the
# Windows build left in WINDOWS_BUILD, the version's Windows archives in
# OUT_DIR, LABEL (win32, the default, or win64) naming the architecture:
#   quorvel-<version>-LABEL.zip            quorvel.exe, README.txt (the Windows
#                                          user's), LICENSE.txt and NOTICES.txt
#                                          (the third-party notices), in
#                                          quorvel-<version>-LABEL/
#   quorvel-<version>-LABEL-debug.zip      quorvel.exe.debug in the same folder,
#                                          so that unpacked over the first it
#                                          lies beside the executable
#   quorvel-<version>-LABEL-sdl-source.tar the source of the SDL inside it, as
#                                          built: Debian's source package and
#                                          BUILD.txt
# The texts get CR LF line ends and .txt names, so that they open on Windows
# with a double click. Notices that do not carry SDL's, or name another
# archive's source, are refused. Made twice, the archives are the same byte
# for byte.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
win=$1
label=${3:-win32}
case $label in
win32) bits=32 ;;
win64) bits=64 ;;
*) echo "build-win32-zip: unknown architecture label $label (win32 or win64)" >&2; exit 2 ;;
esac
mkdir -p "$2"
out=$(cd "$2" && pwd)
fail() {
  echo "build-win32-zip: $*" >&2
  exit 1
}

exe=$win/bin/quorvel.exe
for made in "$exe" "$exe.debug" "$win/bin/NOTICES.txt"; do
  [ -f "$made" ] || fail "no $made: the Windows build has not made it"
done
sdl_source=$win/sdl/source-as-built
compgen -G "$sdl_source/*.dsc" >/dev/null || fail "no SDL source package (.dsc) in $sdl_source"
[ -f "$src/LICENSE" ] || fail "no LICENSE in $src: the archive must carry the licence, and the project has none yet"
. "$src/scripts/release.sh"

name=quorvel-$version-$label
# The notices are SDL's licence to ship it: without them, or with another
# build's, the archive must not be made.
sdl_title=$(head -n1 "$src/cmake/notices/sdl.txt")
grep -qxF "$sdl_title" "$win/bin/NOTICES.txt" ||
  fail "$win/bin/NOTICES.txt does not carry SDL's notice (\"$sdl_title\")"
grep -qF "$name-sdl-source.tar" "$win/bin/NOTICES.txt" ||
  fail "$win/bin/NOTICES.txt does not name $name-sdl-source.tar, this archive's SDL source"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# zip_folder ZIP FILE...: ZIP of the folder $name of $work holding FILEs in
# that order, with no extra fields (owner, other times).
zip_folder() {
  local zip=$1
  shift
  touch -d "@$SOURCE_DATE_EPOCH" "$work/$name" "${@/#/$work/$name/}"
  rm -f "$out/$zip"
  (cd "$work" && zip -q -X "$out/$zip" "$name/" "${@/#/$name/}")
}

mkdir "$work/$name"
install -m 755 "$exe" "$work/$name/quorvel.exe"
# As text made on Windows may already end its lines with CR LF.
# A byte order mark, so that editors before Windows 10's take it for UTF-8.
{
  printf '\xef\xbb\xbf'
  sed "s/@VERSION@/$version/g; s/@LABEL@/$label/g; s/@BITS@/$bits/g; s/\r*\$/\r/" "$src/docs/README-windows.txt"
} >"$work/$name/README.txt"
sed 's/\r*$/\r/' "$src/LICENSE" >"$work/$name/LICENSE.txt"
sed 's/\r*$/\r/' "$win/bin/NOTICES.txt" >"$work/$name/NOTICES.txt"
zip_folder "$name.zip" quorvel.exe README.txt LICENSE.txt NOTICES.txt

rm "$work/$name"/*
install -m 644 "$exe.debug" "$work/$name/quorvel.exe.debug"
zip_folder "$name-debug.zip" quorvel.exe.debug

mkdir "$work/$name-sdl-source"
cp "$sdl_source"/* "$work/$name-sdl-source/"
repro_tar "$work" "$name-sdl-source" >"$out/$name-sdl-source.tar"
echo "built $out/$name.zip, $name-debug.zip and $name-sdl-source.tar"
