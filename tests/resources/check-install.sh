#!/bin/sh
# check-install.sh CMAKE BUILD_DIR: installs the build into a fresh prefix
# and checks that the desktop entry, the icons, the AppStream metadata and the
# manual page land where desktop shells, software centres and man look for
# them, and that their validators accept them.
set -eu
cmake=$1
build=$2
id=org.quorvel.Quorvel
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

desktop=$prefix/share/applications/$id.desktop
[ -f "$desktop" ] || fail "no $desktop"
for line in '[Desktop Entry]' 'Type=Application' 'Name=Quorvel' 'Exec=quorvel' "Icon=$id"; do
    grep -qxF "$line" "$desktop" || fail "$desktop lacks \"$line\""
done
grep -q '^Comment=[A-Za-z]' "$desktop" || fail "$desktop lacks an English comment"
grep -q '^Comment\[zh_CN\]=.*视频' "$desktop" || fail "$desktop lacks a Chinese comment"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"

for size in 16 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$png" ] || fail "no $png"
    cmp -s "$png" "$build/quorvel/icons/quorvel-$size.png" || fail "$png is not the built icon"
done
svg=$prefix/share/icons/hicolor/scalable/apps/$id.svg
[ -f "$svg" ] || fail "no $svg"
cmp -s "$svg" "$build/quorvel/icons/quorvel.svg" || fail "$svg is not the built icon"
# It has the largest bitmap's geometry, so drawn at that size it is that bitmap.
rsvg-convert --width 256 --height 256 "$svg" --output "$prefix/drawn.png" || fail "rsvg-convert cannot draw $svg"
differing=$(compare -metric AE "$prefix/drawn.png" "$prefix/share/icons/hicolor/256x256/apps/$id.png" null: 2>&1) ||
    fail "$svg drawn at 256 pixels is not the 256-pixel icon ($differing pixels differ)"

# validate-tree also checks that the metadata's desktop entry is installed.
[ -f "$prefix/share/metainfo/$id.metainfo.xml" ] || fail "no AppStream metadata"
appstreamcli validate-tree --pedantic --no-net "$prefix" || fail "appstreamcli rejects the metadata"

page=$prefix/share/man/man1/quorvel.1
[ -f "$page" ] || fail "no $page"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns about $page: $warnings"
echo "installed desktop entry, icons, metadata and manual page under $prefix"
