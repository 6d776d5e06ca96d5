#!/bin/sh
# check-install.sh CMAKE BUILD_DIR: installs the build into a fresh prefix
# and checks that the desktop entry and the icons land where desktop shells
# look for them.
set -eu
cmake=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

desktop=$prefix/share/applications/quorvel.desktop
[ -f "$desktop" ] || fail "no $desktop"
for line in '[Desktop Entry]' 'Type=Application' 'Name=Quorvel' 'Exec=quorvel' 'Icon=quorvel'; do
    grep -qxF "$line" "$desktop" || fail "$desktop lacks \"$line\""
done
grep -q '^Comment=[A-Za-z]' "$desktop" || fail "$desktop lacks an English comment"
grep -q '^Comment\[zh_CN\]=.*视频' "$desktop" || fail "$desktop lacks a Chinese comment"

for size in 16 32 48; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/quorvel.png
    [ -f "$png" ] || fail "no $png"
    cmp -s "$png" "$build/quorvel/icons/quorvel-$size.png" || fail "$png is not the built icon"
done
echo "installed desktop entry and icons under $prefix"
