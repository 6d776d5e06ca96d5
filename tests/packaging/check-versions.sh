#!/bin/sh
# check-versions.sh SOURCE_DIR VERSION: the Debian changelog's newest entry
# and the AppStream metadata's newest release are both for VERSION, project()'s
# in CMakeLists.txt, and the changelog's entry of VERSION itself was made on
# the metadata's day. A new version needs a new entry in both. Debian's own
# entries above a release (binNMU, NMU, stable update, backport: VERSION
# followed by + or ~ and more) are for VERSION too; the package's build runs
# this check, binNMUs included.
set -eu
src=$1
version=$2
. "$(dirname "$0")/check-support.sh"

changelog=$src/debian/changelog
deb_version=$(dpkg-parsechangelog -l "$changelog" -S Version)
case $deb_version in
"$version" | "$version"[+~]*) ;;
*) fail "$changelog is at $deb_version, CMakeLists.txt at $version" ;;
esac
entry_date=$(dpkg-parsechangelog -l "$changelog" --all --format rfc822 |
    awk -v version="$version" '$1 == "Version:" { mine = ($2 == version) }
        mine && $1 == "Date:" { sub(/^Date: */, ""); print; exit }')
[ -n "$entry_date" ] || fail "$changelog has no entry of $version itself"
deb_date=$(date -u -d "$entry_date" +%F)

metainfo=$src/quorvel/org.quorvel.Quorvel.metainfo.xml
release=$(sed -n 's/.*<release version="\([^"]*\)" date="\([^"]*\)".*/\1 \2/p' "$metainfo" | head -n 1)
[ "$release" = "$version $deb_date" ] ||
    fail "$metainfo's newest release is \"$release\", the changelog's \"$version $deb_date\""
echo "version $version of $deb_date in the changelog and the metadata"
