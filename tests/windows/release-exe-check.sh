#!/usr/bin/env bash
# release-exe-check.sh OBJDUMP EXE TREE BUILD: the shipped program is
# stripped, its debug information in EXE.debug beside it, tied to it by a
# debug link whose checksum matches; it exports nothing (a program that
# exports its static libraries' functions invites others to link against
# it); its header holds no link time; and neither file holds the paths of
# the tree or the build folder it was built in.
set -euo pipefail
usage="usage: release-exe-check.sh OBJDUMP EXE TREE BUILD"
objdump=${1:?$usage}
exe=${2:?$usage}
tree=${3:?$usage}
build=${4:?$usage}
debug=$exe.debug
fail() { echo "FAIL: $*" >&2; exit 1; }
for f in "$exe" "$debug"; do [ -f "$f" ] || fail "no $f (make windows builds it)"; done

headers=$("$objdump" -p "$exe")
sections=$("$objdump" -h "$exe")
grep -q '^The Export Tables' <<<"$headers" && fail "$exe exports: $(grep -c '^\s*\[' <<<"$headers") functions"
grep -q '^Time/Date[[:space:]]\+Thu Jan  1 00:00:00 1970$' <<<"$headers" ||
  fail "$exe carries a link time: $(grep '^Time/Date' <<<"$headers")"
grep -q '[[:space:]]\.debug_' <<<"$sections" && fail "$exe still holds debug sections"
"$objdump" -t "$exe" | grep -q '^\[' && fail "$exe still holds a symbol table"
"$objdump" -h "$debug" | grep -q '[[:space:]]\.debug_info[[:space:]]' || fail "$debug holds no debug information"

# .gnu_debuglink: the file's name, padded to four bytes, then its CRC-32.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"${objdump%objdump}objcopy" --dump-section .gnu_debuglink="$tmp/link" "$exe" "$tmp/copy" ||
  fail "$exe has no debug link"
python3 - "$tmp/link" "$debug" <<'PY' || fail "$exe's debug link does not name $debug as it is"
import sys, zlib
link = open(sys.argv[1], 'rb').read()
name = link[:link.index(b'\0')]
crc = int.from_bytes(link[-4:], 'little')
debug = open(sys.argv[2], 'rb').read()
expected = sys.argv[2].rsplit('/', 1)[-1].encode()
sys.exit(0 if name == expected and crc == zlib.crc32(debug) else 1)
PY

for f in "$exe" "$debug"; do
  for path in "$(realpath "$tree")" "$(realpath "$build")"; do
    if strings -a "$f" | grep -qF "$path"; then
      fail "$f holds the path $path: $(strings -a "$f" | grep -F "$path" | head -n3 | paste -sd' ')"
    fi
  done
done
echo "$exe: stripped, debug link to $(basename "$debug"), no exports, no link time, no build paths"
