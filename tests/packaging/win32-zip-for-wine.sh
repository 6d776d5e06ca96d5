#!/bin/sh
# win32-zip-for-wine.sh SOURCE_DIR WINDOWS_BUILD OUT_DIR [win32|win64]: the
# Windows archive made by the project's own script around WINDOWS_BUILD's
# quorvel.exe, 32-bit or 64-bit (the default: 32-bit), for
# the test that runs it under Wine. Its licence, notices and the rest are
# stand-ins: that test looks only at the viewer.
set -eu
. "$(dirname "$0")/check-support.sh"

win32_standins "$1" "$tmp/tree" "$tmp/win32" "${4:-win32}"
echo "stand-in licence" >"$tmp/tree/LICENSE"
cp "$2/bin/quorvel.exe" "$tmp/win32/bin/"
rm -rf "$3"
"$tmp/tree/scripts/build-win32-zip.sh" "$tmp/win32" "$3" "${4:-win32}"
