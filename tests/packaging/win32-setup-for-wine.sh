#!/bin/sh
# win32-setup-for-wine.sh SOURCE_DIR WINDOWS_BUILD OUT_DIR [VERSION [EXTRA]]:
# the Windows setup program made by the project's own scripts around
# WINDOWS_BUILD's quorvel.exe and icon, for the tests that install it under
# Wine, as OUT_DIR/quorvel-<version>-win32-setup.exe. VERSION stands for
# project()'s; EXTRA, a file name, adds a file of that name to what it
# installs, as another version might have had. Its licence, notices and the
# rest are stand-ins.
set -eu
. "$(dirname "$0")/check-support.sh"

tree=$tmp/tree
win=$tmp/win32
win32_standins "$1" "$tree" "$win"
mkdir -p "$tree/quorvel/installer" "$win/quorvel"
cp "$1/scripts/build-win32-setup.sh" "$tree/scripts/"
cp "$1/quorvel/installer/quorvel.nsi" "$tree/quorvel/installer/"
echo "stand-in licence" >"$tree/LICENSE"
cp "$2/bin/quorvel.exe" "$win/bin/"
cp "$2/quorvel/quorvel.ico" "$win/quorvel/"
if [ -n "${4:-}" ]; then
    sed -i "s/^project(Quorvel VERSION [0-9.]*/project(Quorvel VERSION $4/" "$tree/CMakeLists.txt"
    printf '%s\nSource: quorvel-%s-win32-sdl-source.tar\n' "$(head -n1 "$1/cmake/notices/sdl.txt")" "$4" \
        >"$win/bin/NOTICES.txt"
fi
rm -rf "$3"
mkdir -p "$3"
"$tree/scripts/build-win32-zip.sh" "$win" "$3" >/dev/null
if [ -n "${5:-}" ]; then
    zip=$(ls "$3"/quorvel-*-win32.zip)
    name=$(basename "$zip" .zip)
    mkdir -p "$tmp/extra/$name"
    echo "a file of another version" >"$tmp/extra/$name/$5"
    (cd "$tmp/extra" && zip -q "$zip" "$name/$5")
fi
"$tree/scripts/build-win32-setup.sh" "$win" "$3" >/dev/null
