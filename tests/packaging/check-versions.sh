#!/bin/sh
# check-versions.sh SOURCE_DIR VERSION: the Debian changelog's newest entry
# and the AppStream metadata's newest release are both for VERSION, project()'s
# in CMakeLists.txt, and were made on the same day. A new version needs a new
# entry in both.
set -eu
src=$1
version=$2
. "$(dirname "$0")/check-support.sh"

changelog=$src/debian/changelog
deb_version=$(dpkg-parsechangelog -l "$changelog" -S Version)
[ "$deb_version" = "$version" ] || fail "$changelog is at $deb_version, CMakeLists.txt at $version"
deb_date=$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)

metainfo=$src/quorvel/org.quorvel.Quorvel.metainfo.xml
release=$(sed -n 's/.*<release version="\([^"]*\)" date="\([^"]*\)".*/\1 \2/p' "$metainfo" | head -n 1)
[ "$release" = "$version $deb_date" ] ||
    fail "$metainfo's newest release is \"$release\", the changelog's \"$version $deb_date\""
echo "version $version of $deb_date in the changelog and the metadata"
