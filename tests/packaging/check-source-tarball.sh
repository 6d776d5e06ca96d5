#!/bin/sh
# check-source-tarball.sh SOURCE_DIR VERSION: the source tarball, made by the
# project's own script in two copies of SOURCE_DIR's tracked files (each
# tracked again by a git of its own), at other paths, with other umasks,
# time zones and locales: both are the same byte for byte, and hold under
# quorvel-VERSION/ exactly the tracked files, as they are, owned by root and
# dated from the changelog's newest entry.
set -eu
src=$1
version=$2
. "$(dirname "$0")/check-support.sh"

name=quorvel-$version
git -C "$src" ls-files | LC_ALL=C sort >"$tmp/tracked"
# copy FOLDER UMASK TZ LOCALE: a checkout of the tracked files in FOLDER, and
# the tarball made from it into FOLDER/out under those settings.
copy() {
    (
        umask "$2"
        mkdir -p "$1/tree"
        git -C "$src" ls-files -z | tar -C "$src" --null --files-from=- -cf - | tar -C "$1/tree" --no-same-permissions -xf -
        git -C "$1/tree" init -q
        git -C "$1/tree" add -A
        TZ=$3 LC_ALL=$4 "$1/tree/scripts/build-source-tarball.sh" "$1/out" >/dev/null 2>"$1/err" ||
            fail "the tarball was not made: $(cat "$1/err")"
    )
}
copy "$tmp/one" 022 UTC0 C
copy "$tmp/an other 二" 077 Asia/Shanghai C.UTF-8
tarball=$tmp/one/out/$name.tar.gz
cmp "$tarball" "$tmp/an other 二/out/$name.tar.gz" || fail "the tarball made again differs"

tar -tzf "$tarball" | LC_ALL=C sort -c || fail "the tarball's entries are not in sorted order"
tar -tzf "$tarball" | grep -v '/$' | sed "s|^$name/||" | LC_ALL=C sort >"$tmp/entries"
diff -u "$tmp/tracked" "$tmp/entries" >&2 || fail "the tarball does not hold exactly the tracked files under $name/"
mkdir "$tmp/unpacked"
tar -C "$tmp/unpacked" -xzf "$tarball"
while read -r file; do
    cmp "$src/$file" "$tmp/unpacked/$name/$file" || fail "$file differs in the tarball"
done <"$tmp/tracked"
day=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Timestamp)
when=$(date -u -d "@$day" '+%F %T')
TZ=UTC0 tar --full-time -tvzf "$tarball" | awk -v when="$when" '
    $2 != "root/root" || $4 " " $5 != when { print; bad = 1 } END { exit bad }' >&2 ||
    fail "entries not owned by root or not dated $when"
# gzip -n: no name and no time of the uncompressed file in the header.
[ "$(od -An -tx1 -j3 -N5 "$tarball" | tr -d ' ')" = 0000000000 ] ||
    fail "the gzip header keeps a file name or time"
echo "$name.tar.gz holds the $(wc -l <"$tmp/tracked") tracked files, the same each time"
