#!/usr/bin/env bash
# run-tests.sh BUILD_DIR: the build's tests, on JOBS cores (default: all).
# A failure fails the run, with one exception, a fault of mutter 43 and not
# of the viewer: on a loaded machine it now and then stops putting a
# window's picture on the screen for over 30 s while the window holds it. A
# test that saw just that prints a line starting with the marker below
# (tests/support/XSession.h, HeldBack); if every failed test printed one,
# those run once more, each named with its line in the summary. Any failure
# without it, or a second failure, fails the run.
set -euo pipefail
marker='held back by the compositing manager:'
build=$(cd "$1" && pwd)
jobs=${JOBS:-$(nproc)}
cd "$build"
if ctest --output-on-failure -j "$jobs"; then
  exit 0
fi
failed=Testing/Temporary/LastTestsFailed.log
log=Testing/Temporary/LastTest.log
[ -s "$failed" ] || exit 1

# Each failed test's marker lines, from its section of the log
# ("N/M Test: name" ... "Test Failed."), as "name<TAB>line".
symptoms=$(awk -v marker="$marker" '
  /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name) }
  index($0, marker) == 1 && name != "" { print name "\t" $0 }
' "$log")
retry=()
while IFS= read -r entry; do
  name=${entry#*:}
  if ! grep -q "^$(printf '%s' "$name" | sed 's/[][\.*^$]/\\&/g')	" <<<"$symptoms"; then
    echo "run-tests: $name failed, and not by the compositing manager holding a picture back: no retry" >&2
    exit 1
  fi
  retry+=("$name")
done <"$failed"

reasons() {
  for name in "${retry[@]}"; do
    grep -m1 -F "$name	" <<<"$symptoms" | sed 's/^\([^\t]*\)\t/  retry \1: /' >&2
  done
}
echo "run-tests: every failure was the compositing manager holding a picture back; they run once more:" >&2
reasons
status=0
ctest --output-on-failure -j "$jobs" --rerun-failed || status=$?
echo "run-tests: summary: ${#retry[@]} test(s) retried, each for what it saw:" >&2
reasons
[ "$status" -eq 0 ] && echo "run-tests: the retries passed" >&2 || echo "run-tests: a retry failed" >&2
exit "$status"
