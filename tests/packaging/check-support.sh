# Sourced by the checks of this folder: `fail MESSAGE` ends a check, and
# $tmp is a scratch folder removed when it ends.
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# win32_standins SOURCE_DIR TREE WINDOWS_BUILD: the parts of SOURCE_DIR that
# the Windows archives' script reads, copied to TREE, and in WINDOWS_BUILD
# small stand-ins for what the Windows build leaves (all but the licence: a
# check adds one where it wants one).
win32_standins() {
    mkdir -p "$2/scripts" "$2/debian" "$2/docs" "$2/cmake/notices" "$3/bin" "$3/sdl/source-as-built"
    cp "$1/scripts/build-win32-zip.sh" "$1/scripts/release.sh" "$2/scripts/"
    cp "$1/CMakeLists.txt" "$1/README.md" "$2/"
    cp "$1/docs/README-windows.txt" "$2/docs/"
    cp "$1/cmake/notices/sdl.txt" "$2/cmake/notices/"
    cp "$1/debian/changelog" "$2/debian/"
    head -c 4096 /dev/urandom >"$3/bin/quorvel.exe"
    head -c 8192 /dev/urandom >"$3/bin/quorvel.exe.debug"
    # SDL's title and this version's SDL source, as the real notices have
    # them; one line already ends in CR LF, as text written on Windows does.
    local version
    version=$(sed -n 's/^project(Quorvel VERSION \([0-9.]*\).*/\1/p' "$1/CMakeLists.txt")
    printf '%s\nSource: quorvel-%s-win32-sdl-source.tar\r\n' "$(head -n1 "$1/cmake/notices/sdl.txt")" \
        "$version" >"$3/bin/NOTICES.txt"
    for file in libsdl1.2_1.2.15+dfsg2-8.dsc libsdl1.2_1.2.15+dfsg2.orig.tar.gz \
        libsdl1.2_1.2.15+dfsg2-8.debian.tar.xz BUILD.txt; do
        echo "stand-in $file" >"$3/sdl/source-as-built/$file"
    done
}
