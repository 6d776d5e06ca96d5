#!/usr/bin/env bash
# playback-check.sh PROBE: plays a one-frame file of pure red through the
# playback core in a Win32 child control (PlaybackProbe.cpp) under Wine, and
# reads the control's pixels back from the X screen. Run in a Wine prefix
# under an X server (support/wine-prefix.sh run, support/with-xvfb.sh).
set -euo pipefail
probe=${1:?usage: playback-check.sh PROBE}
[ -f "$probe" ] || { echo "FAIL: no $probe (make windows builds it)" >&2; exit 1; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
  echo "FAIL: $*" >&2
  echo "--- probe's standard output"; cat "$dir/out" >&2
  echo "--- probe's standard error"; cat "$dir/err" >&2
  exit 1
}

# Y=81, U=90, V=240 (octal 121, 132, 360): pure red, which SDL's software
# conversion shows as (237,15,14) on Linux as well.
{
  head -c 101376 /dev/zero | tr '\0' '\121'
  head -c 25344 /dev/zero | tr '\0' '\132'
  head -c 25344 /dev/zero | tr '\0' '\360'
} >"$dir/red.yuv"

# warn+seh: Wine shows what reaches the debugger output. The probe's
# standard output comes through a pipe, read as it arrives: its line says the
# frame is up. The pipe stays open to the end, so the probe never writes into
# a closed one.
mkfifo "$dir/pipe"
: >"$dir/out"
WINEDEBUG=-all,warn+seh wine "$probe" "$(winepath -w "$dir/red.yuv")" >"$dir/pipe" 2>"$dir/err" &
exec 3<"$dir/pipe"
line=
while IFS= read -r -t 30 -u 3 text; do
  printf '%s\n' "$text" >>"$dir/out"
  # The C run-time writes text with CR LF line ends.
  if [[ $text == "host control"* ]]; then line=${text%$'\r'}; break; fi
done
[ -n "$line" ] || fail "the probe showed no frame within 30 s, or ended before it did"

# "host control 0x1f2 at 20,39, SDL_WINDOWID=0x1f2"
read -r handle x y variable < <(sed -n \
  's/^host control \(0x[0-9a-f]*\) at \([0-9-]*\),\([0-9-]*\), SDL_WINDOWID=\(.*\)$/\1 \2 \3 \4/p' \
  <<<"$line")
[ -n "${variable:-}" ] || fail "unexpected line: $line"
[ "$variable" = "$handle" ] || fail "SDL_WINDOWID is $variable, the control is $handle"
[[ $variable =~ ^0x[0-9a-f]+$ ]] || fail "SDL_WINDOWID $variable is not lower-case hexadecimal"

# Every pixel of the control is the frame's red, within 2 per channel.
import -window root -crop "352x288+$x+$y" -depth 8 -format '%c' histogram:info:- >"$dir/colours"
while read -r count rgb _; do
  IFS=, read -r r g b <<<"$(tr -d '():' <<<"$rgb")"
  for pair in "$r 237" "$g 15" "$b 14"; do
    read -r got want <<<"$pair"
    (( got - want <= 2 && want - got <= 2 )) ||
      fail "$count pixels of the control are ($r,$g,$b), not (237,15,14)"
  done
done <"$dir/colours"

# The trace line reaches standard error as it is, and the debugger output.
grep -q '^pitches:352, 176, 176$' "$dir/err" || fail "no pitches line on standard error"
grep -qF 'OutputDebugStringA "pitches:352, 176, 176\n"' "$dir/err" ||
  fail "the pitches line did not reach the debugger output"
echo "the frame shows (237,15,14) in control $handle at $x,$y"
