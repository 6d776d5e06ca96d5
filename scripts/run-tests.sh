#!/usr/bin/env bash
# run-tests.sh BUILD_DIR: the build's tests, on JOBS cores (default: all).
# Tests that failed under mutter alone, and no other, run once more: on a
# loaded machine mutter 43 now and then stops compositing a window for over
# 30 s (a menu drawn that never reaches the screen, a playing dialog's
# picture held back) while the window holds what it should; openbox and the
# bare server never did. A test that fails again, or any failure elsewhere,
# fails the run, and the first run's output stays above the second's.
set -euo pipefail
build=$(cd "$1" && pwd)
jobs=${JOBS:-$(nproc)}
cd "$build"
if ctest --output-on-failure -j "$jobs"; then
  exit 0
fi
failed=Testing/Temporary/LastTestsFailed.log
[ -s "$failed" ] || exit 1
if grep -qv '^[0-9]*:mutter\.' "$failed"; then
  exit 1
fi
echo "run-tests: only tests under mutter failed; they run once more:" >&2
sed 's/^[0-9]*:/  /' "$failed" >&2
ctest --output-on-failure -j "$jobs" --rerun-failed
