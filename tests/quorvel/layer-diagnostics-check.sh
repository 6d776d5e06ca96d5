#!/usr/bin/env bash
# layer-diagnostics-check.sh TESTS: runs the layer-diagnostics tests of the
# Windows build under Wine, and reads in Wine's own report that the reason
# of the layer's failure reached the debugger output as well. Run in a Wine
# prefix under an X server (support/wine-prefix.sh run).
set -euo pipefail
tests=${1:?usage: layer-diagnostics-check.sh TESTS}
[ -f "$tests" ] || { echo "FAIL: no $tests (make windows builds it)" >&2; exit 1; }

err=$(mktemp)
trap 'rm -f "$err"' EXIT
# warn+seh: Wine shows what reaches the debugger output.
status=0
WINEDEBUG=-all,warn+seh wine "$tests" 2>"$err" || status=$?
if [ "$status" -ne 0 ]; then
  echo "FAIL: the tests ended with status $status" >&2
  cat "$err" >&2
  exit 1
fi
reason='platform-null: cannot load dialog 4242: dialog template 4242 not found\n'
grep -qF "OutputDebugStringA \"$reason\"" "$err" || {
  echo "FAIL: the reason did not reach the debugger output" >&2
  cat "$err" >&2
  exit 1
}
echo "the reason reached standard error and the debugger output"
