#!/bin/sh
# check-rules-version.sh SOURCE_DIR VERSION_HEADER: debian/rules' check of
# the changelog's version against project()'s (VERSION_HEADER, of a build
# tree) is run for each Debian version of the table, as the build would run
# it: Debian's own additions to a release (binNMU, NMU, stable update,
# backport, revision, epoch) pass; another release is refused.
set -eu
src=$1
header=$2
. "$(dirname "$0")/check-support.sh"

version=$(sed -n 's/^#define QUORVEL_VERSION_TEXT "\(.*\)"$/\1/p' "$header")
[ -n "$version" ] || fail "$header gives no version"
# The versions below are made from project()'s: 1.0.0.1 gives 1.0.0.1+b1 and
# so on; "next" is the same with its last number one more (1.0.0.2).
last=${version##*.}
next=${version%.*}.$((last + 1))

# What the rules' includes would work out for each run, worked out once.
eval "$(dpkg-architecture -s)"
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH

failures=0
while read -r expected deb_version; do
    deb_version=$(echo "$deb_version" | sed "s/V/$version/; s/N/$next/")
    status=0
    make -s -C "$src" -f debian/rules check-version DEB_VERSION="$deb_version" \
        version_header="$header" >/dev/null 2>"$tmp/err" || status=$?
    case $expected,$status in
    pass,0) ;;
    refuse,0)
        echo "FAIL: $deb_version passed, project() is at $version" >&2
        failures=$((failures + 1))
        ;;
    pass,*)
        echo "FAIL: $deb_version was refused: $(cat "$tmp/err")" >&2
        failures=$((failures + 1))
        ;;
    refuse,*)
        grep -qF "debian/changelog gives $deb_version," "$tmp/err" || {
            echo "FAIL: $deb_version was refused without naming it: $(cat "$tmp/err")" >&2
            failures=$((failures + 1))
        }
        ;;
    esac
done <<'TABLE'
pass V
pass V+b1
pass V+nmu1
pass V+nmu1+b2
pass V+deb12u1
pass V+deb13u2+b1
pass V~bpo12+1
pass V~deb12u1
pass V-1
pass V-1+b1
pass 1:V
refuse N
refuse N+b1
refuse V0
refuse V.1
refuse 0+V
TABLE
[ "$failures" -eq 0 ] || fail "$failures of the versions were judged wrongly"
echo "debian/rules takes $version's binNMU, NMU, stable update and backport versions, and no other release's"
