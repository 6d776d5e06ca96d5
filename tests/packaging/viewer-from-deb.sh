#!/bin/sh
# viewer-from-deb.sh DEB_DIR VERSION: the viewer unpacked from the Debian
# package starts and shows its dialog; SIGTERM then ends it, by that signal.
set -eu
deb=$1/quorvel_${2}_$(dpkg --print-architecture).deb
. "$(dirname "$0")/check-support.sh"
root=$tmp/root
pid=
trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi; rm -rf "$tmp"' EXIT

dpkg-deb -x "$deb" "$root"
"$root/usr/bin/quorvel" &
pid=$!
# The dialog, not GDK's unmapped leader window of the same name.
timeout 30 xdotool search --sync --onlyvisible --name '^Quorvel$' >/dev/null ||
    fail "no dialog named Quorvel within 30 s"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 143 ] || fail "the viewer ended with status $status, not by SIGTERM (143)"
echo "the packaged viewer showed its dialog"
