#!/usr/bin/env bash
# system-imports-check.sh OBJDUMP PROGRAM: a program of the Windows build
# imports system DLLs only (the GCC, C++ and threads run-times are linked
# in), so it starts on a Windows that has nothing else installed.
set -euo pipefail
objdump=${1:?usage: system-imports-check.sh OBJDUMP PROGRAM}
program=${2:?usage: system-imports-check.sh OBJDUMP PROGRAM}
[ -f "$program" ] || { echo "FAIL: no $program (make windows builds it)" >&2; exit 1; }

system=" advapi32.dll comctl32.dll comdlg32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll
 ole32.dll oleaut32.dll shell32.dll user32.dll uxtheme.dll version.dll winmm.dll "
imports=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
[ -n "$imports" ] || { echo "FAIL: $program imports nothing: not a PE program?" >&2; exit 1; }
for dll in $imports; do
  case "$system" in
  *[[:space:]]"$dll"[[:space:]]*) ;;
  *) echo "FAIL: $program imports $dll, which Windows does not provide" >&2; exit 1 ;;
  esac
done
echo "$program imports" $imports
