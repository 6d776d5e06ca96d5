#!/usr/bin/env bash
# run-windows-check.sh TREE BUILD [win32|win64]: what `make run-windows`
# runs (scripts/run-windows.sh), on a copy of BUILD's viewer in a folder of
# its own, under the caller's X server: it makes the Wine prefix there, its
# windows left to a window manager, the dialogs' face substituted and the
# captions' face linked to it, and starts the viewer in it, whose dialog
# comes up and ends with status 0 on Escape.
set -euo pipefail
usage="usage: run-windows-check.sh TREE BUILD [win32|win64]"
tree=${1:?$usage}
build=${2:?$usage}
arch=${3:-win32}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
[ -f "$build/bin/quorvel.exe" ] || fail "no $build/bin/quorvel.exe (make windows builds it)"

tmp=$(mktemp -d)
prefix=$tmp/build/wine-prefix
viewer=
cleanup() {
  [ -z "$viewer" ] || kill "$viewer" 2>/dev/null || true
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
mkdir -p "$tmp/build/bin"
cp "$build/bin/quorvel.exe" "$tmp/build/bin/"
mkfifo "$tmp/output"
timeout 300 "$tree/scripts/run-windows.sh" "$tmp/build" "$arch" >"$tmp/output" 2>&1 &
viewer=$!
exec 3<"$tmp/output"
# The prefix is made first; then the viewer's first trace line says its
# dialog has set the video up.
started=0
while read -r -t 240 line <&3; do
  echo "$line"
  case $line in pitches:*)
    started=1
    break
    ;;
  esac
done
[ $started -eq 1 ] || fail "the viewer did not set its video up"

dialog=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quorvel$' | head -n1)
[ -n "$dialog" ] || fail "no dialog named Quorvel came up"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) key Escape
set +e
wait "$viewer"
status=$?
set -e
viewer=
[ $status -eq 0 ] || fail "the viewer ended with status $status on Escape"

grep -q '^"Managed"="Y"' "$prefix/user.reg" || fail "the prefix leaves its windows unmanaged"
grep -q '^"Tahoma"=str(7):"uming.ttc,AR PL UMing CN' "$prefix/system.reg" ||
  fail "the prefix does not link the captions' face to the Song face"
echo "run-windows.sh made the $arch prefix and the viewer came up in it and ended with status 0"
