#!/bin/sh
# win32-setup-for-wine.sh SOURCE_DIR WINDOWS_BUILD OUT_DIR LABEL [VERSION [EXTRA]]:
# the Windows setup program made by the project's own scripts around
# WINDOWS_BUILD's quorvel.exe and icon, for the tests that install it under
# Wine, as OUT_DIR/quorvel-<version>-LABEL-setup.exe (LABEL win32 or win64,
# as the build). VERSION stands for
# project()'s; EXTRA, a file name, adds a file of that name to what it
# installs, as another version might have had. Its licence, notices and the
# rest are stand-ins.
set -eu
. "$(dirname "$0")/check-support.sh"
label=$4

tree=$tmp/tree
win=$tmp/win32
win32_standins "$1" "$tree" "$win" "$label"
mkdir -p "$tree/quorvel/installer" "$win/quorvel"
cp "$1/scripts/build-win32-setup.sh" "$tree/scripts/"
cp "$1/quorvel/installer/quorvel.nsi" "$tree/quorvel/installer/"
echo "stand-in licence" >"$tree/LICENSE"
cp "$2/bin/quorvel.exe" "$win/bin/"
cp "$2/quorvel/quorvel.ico" "$win/quorvel/"
if [ -n "${5:-}" ]; then
    sed -i "s/^project(Quorvel VERSION [0-9.]*/project(Quorvel VERSION $5/" "$tree/CMakeLists.txt"
    printf '%s\nSource: quorvel-%s-%s-sdl-source.tar\n' "$(head -n1 "$1/cmake/notices/sdl.txt")" "$5" \
        "$label" >"$win/bin/NOTICES.txt"
fi
rm -rf "$3"
mkdir -p "$3"
"$tree/scripts/build-win32-zip.sh" "$win" "$3" "$label" >/dev/null
if [ -n "${6:-}" ]; then
    zip=$(ls "$3"/quorvel-*-"$label".zip)
    name=$(basename "$zip" .zip)
    mkdir -p "$tmp/extra/$name"
    echo "a file of another version" >"$tmp/extra/$name/$6"
    (cd "$tmp/extra" && zip -q "$zip" "$name/$6")
fi
"$tree/scripts/build-win32-setup.sh" "$win" "$3" "$label" >/dev/null
