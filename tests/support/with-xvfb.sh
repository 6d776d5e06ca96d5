#!/usr/bin/env bash
# Runs a command under an X server of its own, so display tests can run in
# parallel without sharing focus, pointer or screen. The display number is
# chosen by the server itself (-displayfd), which avoids races between tests.
# -noreset: without it the server resets whenever its last client leaves, and
# a test that connects again at that moment is refused.
#   with-xvfb.sh [--composite] command args...
set -euo pipefail

composite=0
if [ "${1:-}" = "--composite" ]; then composite=1; shift; fi

dir=$(mktemp -d)
cleanup() {
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT

exec 3>"$dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset +extension Composite \
  >"$dir/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 1 100); do
  [ -s "$dir/display" ] && break
  sleep 0.05
done
if [ ! -s "$dir/display" ]; then
  cat "$dir/xvfb.log" >&2
  echo "with-xvfb: X server did not start" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$dir/display")"
unset WAYLAND_DISPLAY

if [ "$composite" -eq 1 ]; then
  xcompmgr >"$dir/xcompmgr.log" 2>&1 &
  wm_pid=$!
  sleep 0.3
fi

"$@"
