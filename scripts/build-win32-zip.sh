#!/usr/bin/env bash
# build-win32-zip.sh WINDOWS_BUILD OUT_DIR [NAME]: makes, from what the
# Windows build left in WINDOWS_BUILD, the version's Windows archives in
# OUT_DIR, NAME being win32 (the default) for the 32-bit build or win64 for
# the 64-bit one:
#   quorvel-<version>-NAME.zip            quorvel.exe, README.txt, LICENSE.txt
#                                         and NOTICES.txt (the third-party
#                                         notices), in quorvel-<version>-NAME/
#   quorvel-<version>-NAME-debug.zip      quorvel.exe.debug in the same folder,
#                                         so that unpacked over the first it
#                                         lies beside the executable
#   quorvel-<version>-NAME-sdl-source.tar the source of the SDL inside it, as
#                                         built: Debian's source package and
#                                         BUILD.txt
# The texts get CR LF line ends and .txt names, so that they open on Windows
# with a double click. Made twice, the archives are the same byte for byte.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
win=$1
mkdir -p "$2"
out=$(cd "$2" && pwd)
windows_name=${3:-win32}
fail() {
  echo "build-win32-zip: $*" >&2
  exit 1
}
case $windows_name in
win32 | win64) ;;
*) fail "no Windows build is named $windows_name (win32 or win64)" ;;
esac

exe=$win/bin/quorvel.exe
for made in "$exe" "$exe.debug" "$win/bin/NOTICES.txt"; do
  [ -f "$made" ] || fail "no $made: the Windows build has not made it"
done
sdl_source=$win/sdl/source-as-built
compgen -G "$sdl_source/*.dsc" >/dev/null || fail "no SDL source package (.dsc) in $sdl_source"
[ -f "$src/LICENSE" ] || fail "no LICENSE in $src: the archive must carry the licence, and the project has none yet"
. "$src/scripts/release.sh"

name=quorvel-$version-$windows_name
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
sed 's/\r*$/\r/' "$src/README.md" >"$work/$name/README.txt"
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
