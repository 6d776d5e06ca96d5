#!/bin/sh
# check-win32-zip.sh SOURCE_DIR VERSION: the Windows archive, made by the
# project's own script in a copy of the parts of the tree it reads, with a
# stand-in for the executable: without a licence it is refused; with one it is
# named for VERSION and holds exactly the executable, as built, and the README
# and the licence with CR LF ends.
set -eu
src=$1
version=$2
. "$(dirname "$0")/check-support.sh"

tree=$tmp/tree
mkdir -p "$tree/scripts"
cp "$src/scripts/build-win32-zip.sh" "$tree/scripts/"
cp "$src/CMakeLists.txt" "$src/README.md" "$tree/"
head -c 4096 /dev/urandom >"$tmp/quorvel.exe"
name=quorvel-$version-win32

if "$tree/scripts/build-win32-zip.sh" "$tmp/quorvel.exe" "$tmp/out" 2>"$tmp/err"; then
    fail "an archive was made without a licence"
fi
grep -q LICENSE "$tmp/err" || fail "the refusal does not name LICENSE: $(cat "$tmp/err")"
[ ! -e "$tmp/out/$name.zip" ] || fail "a refused archive was left behind"

printf 'Licence line one\nline two\n' >"$tree/LICENSE"
"$tree/scripts/build-win32-zip.sh" "$tmp/quorvel.exe" "$tmp/out" >/dev/null
zip=$tmp/out/$name.zip
unzip -Z1 "$zip" | grep -v '/$' | LC_ALL=C sort >"$tmp/entries"
printf '%s\n' "$name/LICENSE.txt" "$name/README.txt" "$name/quorvel.exe" >"$tmp/expected"
diff -u "$tmp/expected" "$tmp/entries" >&2 || fail "the archive does not hold exactly the three files"
unzip -p "$zip" "$name/quorvel.exe" | cmp - "$tmp/quorvel.exe" || fail "quorvel.exe changed in the archive"
unzip -p "$zip" "$name/README.txt" >"$tmp/readme.txt"
sed 's/$/\r/' "$src/README.md" | cmp - "$tmp/readme.txt" || fail "README.txt is not README.md with CR LF ends"
unzip -p "$zip" "$name/LICENSE.txt" >"$tmp/licence.txt"
printf 'Licence line one\r\nline two\r\n' | cmp - "$tmp/licence.txt" || fail "LICENSE.txt is not LICENSE with CR LF ends"
echo "$name.zip holds quorvel.exe, README.txt and LICENSE.txt"
