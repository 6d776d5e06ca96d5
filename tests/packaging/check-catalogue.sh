#!/bin/sh
# check-catalogue.sh CMAKE BUILD_DIR: composes from the installed tree, as a
# distribution's archive does for its software centres, the catalogue they
# read: the compose must raise no issue, and the catalogue must list the
# viewer with a stock icon and icons of 64 and 128 pixels (a software centre
# drops an application without them), each the one installed at that size.
set -eu
cmake=$1
build=$2
id=org.quorvel.Quorvel
. "$(dirname "$0")/check-support.sh"

"$cmake" --install "$build" --prefix "$tmp/root/usr" >/dev/null
# The screenshot is on the web; the catalogue only names it.
if ! appstreamcli compose --no-net --no-color --print-report=full --origin=quorvel \
    --result-root="$tmp/out" "$tmp/root" >"$tmp/report" 2>&1; then
    cat "$tmp/report" >&2
    fail "appstreamcli compose fails on the installed tree"
fi
if grep -Eq '^ *[EW]: ' "$tmp/report"; then
    cat "$tmp/report" >&2
    fail "appstreamcli compose raises issues on the installed tree"
fi

catalogue=$tmp/out/usr/share/swcatalog/xml/quorvel.xml.gz
[ -f "$catalogue" ] || fail "no catalogue $catalogue"
zcat "$catalogue" >"$tmp/catalogue.xml"
[ "$(grep -c '<component ' "$tmp/catalogue.xml")" -eq 1 ] || fail "the catalogue does not list one component"
grep -qF "<id>$id</id>" "$tmp/catalogue.xml" || fail "the catalogue does not list $id"
grep -qF "<icon type=\"stock\">$id</icon>" "$tmp/catalogue.xml" || fail "the catalogue lacks the stock icon"

sed -n "s|.*<icon type=\"cached\" width=\"\([0-9]*\)\" height=\"\([0-9]*\)\">$id.png</icon>.*|\1x\2|p" \
    "$tmp/catalogue.xml" >"$tmp/cached"
for size in 64x64 128x128; do
    grep -qx "$size" "$tmp/cached" || fail "the catalogue lacks a $size icon"
done
# The compose writes the icons anew: their pixels must be the installed ones.
while read -r size; do
    cached=$tmp/out/usr/share/swcatalog/icons/quorvel/$size/$id.png
    installed=$tmp/root/usr/share/icons/hicolor/$size/apps/$id.png
    [ -f "$cached" ] || fail "the catalogue's $size icon is not in its icon folder"
    [ -f "$installed" ] || fail "the catalogue has a $size icon but none is installed"
    differing=$(compare -metric AE "$installed" "$cached" null: 2>&1) ||
        fail "the catalogue's $size icon is not the installed one ($differing pixels differ)"
done <"$tmp/cached"
echo "the catalogue lists $id with icons of $(tr '\n' ' ' <"$tmp/cached")pixels"
