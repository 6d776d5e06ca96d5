#!/usr/bin/env bash
# build-win32-setup.sh WINDOWS_BUILD OUT_DIR [LABEL]: makes, with NSIS,
# OUT_DIR/quorvel-<version>-LABEL-setup.exe (LABEL win32, the default, or
# win64), the setup program of the files of OUT_DIR/quorvel-<version>-LABEL.zip
# (which build-win32-zip.sh made from the same build), with the program's
# icon from WINDOWS_BUILD. The script is quorvel/installer/quorvel.nsi. Made
# twice, the setup programs are the same byte for byte.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
win=$(cd "${1:?usage: build-win32-setup.sh WINDOWS_BUILD OUT_DIR [LABEL]}" && pwd)
out=$(cd "${2:?usage: build-win32-setup.sh WINDOWS_BUILD OUT_DIR [LABEL]}" && pwd)
label=${3:-win32}
fail() {
  echo "build-win32-setup: $*" >&2
  exit 1
}
case $label in win32 | win64) ;; *) fail "unknown architecture label $label (win32 or win64)" ;; esac
. "$src/scripts/release.sh"
command -v makensis >/dev/null || fail "no makensis (Debian's nsis package: scripts/install-deps.sh)"

name=quorvel-$version-$label
zip=$out/$name.zip
icon=$win/quorvel/quorvel.ico
[ -f "$zip" ] || fail "no $zip: build-win32-zip.sh makes it"
[ -f "$icon" ] || fail "no $icon: the Windows build has not made it"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The zip's files, installed in its order and removed by name.
unzip -q "$zip" -d "$work"
stage=$work/$name
: >"$work/files.nsh"
: >"$work/files-un.nsh"
while IFS= read -r file; do
  case $file in */ | *\"* | *\$*) fail "$zip holds $file, which the setup program cannot name" ;; esac
  echo "File \"$stage/$file\"" >>"$work/files.nsh"
  echo "Delete \"\$INSTDIR\\$file\"" >>"$work/files-un.nsh"
done < <(unzip -Z1 "$zip" | grep -v '/$' | sed "s|^$name/||")
grep -qx 'Delete "$INSTDIR\\quorvel.exe"' "$work/files-un.nsh" || fail "$zip holds no $name/quorvel.exe"

rm -f "$out/$name-setup.exe"
# makensis takes its arguments in the locale's encoding: C's is ASCII, and
# folders may have other names.
LC_ALL=C.UTF-8 makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DLABEL="$label" -DSTAGE="$stage" \
  -DICON="$icon" -DFILES="$work/files.nsh" -DUNFILES="$work/files-un.nsh" \
  -DOUTFILE="$out/$name-setup.exe" "$src/quorvel/installer/quorvel.nsi" >"$work/makensis.log" 2>&1 ||
  { cat "$work/makensis.log" >&2; rm -f "$out/$name-setup.exe"; fail "makensis failed (above)"; }
echo "built $out/$name-setup.exe"
