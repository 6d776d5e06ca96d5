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

for size in 16 32 48; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$png" ] || fail "no $png"
    cmp -s "$png" "$build/quorvel/icons/quorvel-$size.png" || fail "$png is not the built icon"
done

# validate-tree also checks that the metadata's desktop entry is installed.
[ -f "$prefix/share/metainfo/$id.metainfo.xml" ] || fail "no AppStream metadata"
appstreamcli validate-tree --pedantic --no-net "$prefix" || fail "appstreamcli rejects the metadata"

page=$prefix/share/man/man1/quorvel.1
[ -f "$page" ] || fail "no $page"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns about $page: $warnings"
echo "installed desktop entry, icons, metadata and manual page under $prefix"
