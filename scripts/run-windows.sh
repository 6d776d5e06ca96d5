#!/usr/bin/env bash
# run-windows.sh WINDOWS_BUILD [win32|win64]: starts WINDOWS_BUILD's viewer
# under Wine on this X display, in WINDOWS_BUILD/wine-prefix, a prefix made
# the first time as the tests make theirs (tests/support/wine-prefix.sh:
# the dialogs' Song face substituted, the captions' face linked to it), 32-bit
# or 64-bit as the build. Unlike the tests' prefix, whose windows are
# unmanaged for want of a window manager, it leaves its windows to the
# desktop's. The viewer's trace and status are its own.
set -euo pipefail
usage="usage: run-windows.sh WINDOWS_BUILD [win32|win64]"
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:?$usage}")
arch=${2:-win32}
viewer=$build/bin/quorvel.exe
[ -f "$viewer" ] || { echo "run-windows: no $viewer (make windows builds it)" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "run-windows: no X display (DISPLAY is not set)" >&2; exit 1; }

export WINEPREFIX=$build/wine-prefix
# The prefix's stamp is written last, so that a prefix left half made is
# made again.
if [ ! -e "$WINEPREFIX/quorvel-prefix" ]; then
  echo "run-windows: making the Wine prefix $WINEPREFIX"
  "$src/tests/support/wine-prefix.sh" create "$WINEPREFIX" "$arch"
  WINEDEBUG=-all wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d Y /f >/dev/null
  WINEDEBUG=-all wineserver -w
  touch "$WINEPREFIX/quorvel-prefix"
fi
export WINEDEBUG=${WINEDEBUG:--all}
exec wine "$viewer"
