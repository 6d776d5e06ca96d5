#!/usr/bin/env bash
# Runs a command under an X server of its own, so display tests can run in
# parallel without sharing focus, pointer or screen. The display number is
# chosen by the server itself (-displayfd), which avoids races between tests.
# -noreset: without it the server resets whenever its last client leaves, and
# a test that connects again at that moment is refused.
#   with-xvfb.sh [--wm openbox|mutter] [--composite] [--screen WxH] [--depth N] command args...
# --screen sets the screen's size (1280x1024 by default), --depth its depth
# in bits (24 by default; 8, 15, 16 and 30 make the screens of other
# displays). --wm runs a window
# manager (mutter in its X11 mode, in a D-Bus session of its own);
# --composite runs xcompmgr. Each is waited for until it is up (quorvel-x-ready,
# from $QUORVEL_X_READY or the default build). The root is
# painted a colour no window of the viewer has, so stale pixels show.
set -euo pipefail

wm=
composite=0
screen=1280x1024
depth=24
while [ $# -gt 0 ]; do
  case "$1" in
    --wm) wm=$2; shift 2 ;;
    --composite) composite=1; shift ;;
    --screen) screen=$2; shift 2 ;;
    --depth) depth=$2; shift 2 ;;
    *) break ;;
  esac
done
case "$wm" in
  "" | openbox | mutter) ;;
  *) echo "with-xvfb: unknown window manager '$wm' (openbox, mutter)" >&2; exit 2 ;;
esac
# A GoogleTest program lists its tests without a display (gtest_discover_tests
# runs it through this script to list them).
case " $* " in *" --gtest_list_tests "*) exec "$@" ;; esac

ready=${QUORVEL_X_READY:-$(dirname "$0")/../../build/bin/quorvel-x-ready}
# Seconds a manager may take to come up on a busy machine.
ready_ms=20000

dir=$(mktemp -d)
cleanup() {
  for pid in ${compositor_pid:-} ${wm_pid:-}; do
    kill -- "-$pid" 2>/dev/null || true
  done
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT

# The server writes its display number into the FIFO once it takes clients.
mkfifo "$dir/displayfd"
Xvfb -displayfd 3 -screen 0 "${screen}x${depth}" -nolisten tcp -noreset +extension Composite \
  3>"$dir/displayfd" >"$dir/xvfb.log" 2>&1 &
xvfb_pid=$!
if ! read -r -t 10 number <"$dir/displayfd"; then
  cat "$dir/xvfb.log" >&2
  echo "with-xvfb: X server did not start" >&2
  exit 1
fi
export DISPLAY=":$number"
unset WAYLAND_DISPLAY
xsetroot -solid '#3a6ea5'

# Each manager runs in a process group of its own (setsid), so that what it
# starts (mutter's D-Bus daemon) ends with it.
start_manager() {
  local log=$1
  shift
  setsid "$@" >"$dir/$log" 2>&1 &
}

await() {
  local what=$1 log=$2
  if ! "$ready" "$what" "$ready_ms"; then
    cat "$dir/$log" >&2
    echo "with-xvfb: the $what did not come up" >&2
    exit 1
  fi
}

case "$wm" in
  openbox)
    start_manager wm.log openbox --sm-disable
    wm_pid=$!
    ;;
  mutter)
    mkdir -m 700 "$dir/runtime"
    start_manager wm.log env XDG_RUNTIME_DIR="$dir/runtime" GSETTINGS_BACKEND=memory \
      NO_AT_BRIDGE=1 XDG_SESSION_TYPE=x11 \
      dbus-run-session -- mutter --x11 --replace --sm-disable
    wm_pid=$!
    ;;
esac
[ -n "$wm" ] && await wm wm.log

if [ "$composite" -eq 1 ]; then
  start_manager xcompmgr.log xcompmgr
  compositor_pid=$!
  await compositor xcompmgr.log
fi

status=0
"$@" || status=$?
# A test that ran while its window manager went away ran on another desktop.
if [ -n "${wm_pid:-}" ] && ! kill -0 "$wm_pid" 2>/dev/null; then
  cat "$dir/wm.log" >&2
  echo "with-xvfb: the window manager ($wm) ended during the run" >&2
  [ "$status" -eq 0 ] && status=1
elif [ "$status" -ne 0 ] && [ -s "$dir/wm.log" ]; then
  # What the manager said may tell why a window of the test's never came.
  echo "with-xvfb: the window manager's ($wm) log, to its last 40 lines:" >&2
  tail -n 40 "$dir/wm.log" >&2
fi
exit "$status"
