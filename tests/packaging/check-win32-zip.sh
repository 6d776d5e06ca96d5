#!/bin/sh
# check-win32-zip.sh SOURCE_DIR VERSION: the Windows archives, made by the
# project's own script in a copy of the parts of the tree it reads, from
# stand-ins for what the Windows build leaves. Without the licence or any of
# the build's parts none is made. With them, named for VERSION:
# - notices that do not carry SDL's, or name another archive's SDL source,
#   are refused;
# - the archive holds the executable as built, then the Windows README (its
#   version and architecture filled in, UTF-8 with a byte order mark), the
#   licence and the notices as CR LF text, in that order, each dated from
#   the changelog's newest entry, with fixed modes and no extra fields;
# - the debug archive holds the debug file in the same folder;
# - the SDL source tar holds the SDL source files as built;
# - all three are the same byte for byte when made again with another
#   umask, time zone, locale, tree and work folder.
set -eu
src=$1
version=$2
. "$(dirname "$0")/check-support.sh"

name=quorvel-$version-win32
tree=$tmp/tree
win=$tmp/win32
win32_standins "$src" "$tree" "$win"
build() {
    "$tree/scripts/build-win32-zip.sh" "$win" "$tmp/out"
}

printf 'Licence line one\nline two\n' >"$tmp/LICENSE"
# Each part, taken away, and the word the refusal names it by.
for missing in LICENSE:LICENSE bin/NOTICES.txt:NOTICES.txt bin/quorvel.exe.debug:quorvel.exe.debug \
    sdl/source-as-built/libsdl1.2_1.2.15+dfsg2-8.dsc:.dsc; do
    word=${missing#*:}
    missing=${missing%%:*}
    if [ "$missing" = LICENSE ]; then
        rm -f "$tree/LICENSE"
    else
        cp "$tmp/LICENSE" "$tree/LICENSE"
        mv "$win/$missing" "$tmp/kept"
    fi
    if build >/dev/null 2>"$tmp/err"; then
        fail "archives were made without $missing"
    fi
    grep -qF "$word" "$tmp/err" || fail "the refusal without $missing does not name $word: $(cat "$tmp/err")"
    [ -z "$(ls -A "$tmp/out" 2>/dev/null)" ] || fail "a refused archive was left behind without $missing"
    [ "$missing" = LICENSE ] || mv "$tmp/kept" "$win/$missing"
done

cp "$tmp/LICENSE" "$tree/LICENSE"
# Notices without SDL's (as a link map in another language once gave), or
# another archive's.
cp "$win/bin/NOTICES.txt" "$tmp/notices.kept"
for bad in "s/^SDL (Simple DirectMedia Layer)\$/SDL/" "s/-win32-sdl-source/-win64-sdl-source/"; do
    sed "$bad" "$tmp/notices.kept" >"$win/bin/NOTICES.txt"
    if build >/dev/null 2>"$tmp/err"; then
        fail "archives were made from notices edited by $bad"
    fi
    grep -qF NOTICES.txt "$tmp/err" || fail "the refusal of notices edited by $bad does not name them: $(cat "$tmp/err")"
    [ -z "$(ls -A "$tmp/out" 2>/dev/null)" ] || fail "a refused archive was left behind for notices edited by $bad"
done
cp "$tmp/notices.kept" "$win/bin/NOTICES.txt"
build >/dev/null
zip=$tmp/out/$name.zip
unzip -Z1 "$zip" >"$tmp/entries"
printf '%s\n' "$name/" "$name/quorvel.exe" "$name/README.txt" "$name/LICENSE.txt" "$name/NOTICES.txt" >"$tmp/expected"
diff -u "$tmp/expected" "$tmp/entries" >&2 || fail "the archive does not hold exactly the four files in order"
unzip -p "$zip" "$name/quorvel.exe" | cmp - "$win/bin/quorvel.exe" || fail "quorvel.exe changed in the archive"
unzip -p "$zip" "$name/README.txt" >"$tmp/readme.txt"
{
    printf '\357\273\277'
    sed "s/@VERSION@/$version/g; s/@LABEL@/win32/g; s/@BITS@/32/g; s/\$/\r/" "$src/docs/README-windows.txt"
} | cmp - "$tmp/readme.txt" || fail "README.txt is not docs/README-windows.txt for $name with CR LF ends"
grep -q '@[A-Z]*@\|make \|apt\|docs/' "$tmp/readme.txt" && fail "README.txt has a placeholder or a Linux instruction"
unzip -p "$zip" "$name/LICENSE.txt" >"$tmp/licence.txt"
printf 'Licence line one\r\nline two\r\n' | cmp - "$tmp/licence.txt" || fail "LICENSE.txt is not LICENSE with CR LF ends"
unzip -p "$zip" "$name/NOTICES.txt" >"$tmp/notices.txt"
sed 's/\r*$/\r/' "$win/bin/NOTICES.txt" | cmp - "$tmp/notices.txt" ||
    fail "NOTICES.txt is not the build's notices with one CR LF at each end"

# zip keeps times to two seconds, so they are compared to the minute.
day=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Timestamp)
minute=$(date -u -d "@$day" +%Y%m%d.%H%M)
# zipinfo -T: mode, versions, size, type, method, date.time, name.
zipinfo -T "$zip" "$name/" "$name/*" >"$tmp/listing"
awk -v minute="$minute" '
    { sub(/[0-9][0-9]$/, "", $7) }
    $7 != minute { print "dated " $7 ": " $8; bad = 1 }
    $8 ~ /\/$/ || $8 ~ /\.exe$/ { if ($1 != "drwxr-xr-x" && $1 != "-rwxr-xr-x") { print $1 ": " $8; bad = 1 }; next }
    $1 != "-rw-r--r--" { print $1 ": " $8; bad = 1 }
    END { exit bad }' "$tmp/listing" >&2 || fail "entries with another date or mode (the version's is $minute)"
zipinfo -v "$zip" | grep 'length of extra field' | grep -v ': *0 bytes' >&2 &&
    fail "entries with extra fields (owners, further times)"

unzip -Z1 "$tmp/out/$name-debug.zip" >"$tmp/entries"
printf '%s\n' "$name/" "$name/quorvel.exe.debug" >"$tmp/expected"
diff -u "$tmp/expected" "$tmp/entries" >&2 || fail "the debug archive does not hold only quorvel.exe.debug"
unzip -p "$tmp/out/$name-debug.zip" "$name/quorvel.exe.debug" | cmp - "$win/bin/quorvel.exe.debug" ||
    fail "quorvel.exe.debug changed in the debug archive"

sdl=$tmp/out/$name-sdl-source.tar
(cd "$win/sdl/source-as-built" && ls) | sed "s|^|$name-sdl-source/|" | sort >"$tmp/expected"
tar -tf "$sdl" | LC_ALL=C sort -c || fail "the SDL source tar's entries are not in sorted order"
tar -tf "$sdl" | grep -v '/$' | sort >"$tmp/entries"
diff -u "$tmp/expected" "$tmp/entries" >&2 || fail "the SDL source tar does not hold the SDL source files"
mkdir "$tmp/sdl"
tar -C "$tmp/sdl" -xf "$sdl"
diff -r "$win/sdl/source-as-built" "$tmp/sdl/$name-sdl-source" >&2 || fail "the SDL source files changed in the tar"
TZ=UTC0 tar --full-time -tvf "$sdl" | awk -v when="$(date -u -d "@$day" '+%F %T')" '
    $2 != "root/root" || $4 " " $5 != when { print; bad = 1 } END { exit bad }' >&2 ||
    fail "SDL source entries not owned by root or not dated $(date -u -d "@$day" '+%F %T')"

# Again from elsewhere, as another user with other settings would make them.
mkdir "$tmp/first"
mv "$tmp/out"/* "$tmp/first/"
again="$tmp/another place 二"
(
    umask 077
    tree="$again/tree" win="$again/win32"
    win32_standins "$src" "$tree" "$win"
    cp "$tmp/LICENSE" "$tree/"
    cp "$tmp/win32/bin"/* "$win/bin/"
    touch -d '2001-02-03 04:05:06' "$win/bin"/* "$tree/README.md"
    mkdir "$again/tmp"
    TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 TMPDIR="$again/tmp" \
        "$tree/scripts/build-win32-zip.sh" "$win" "$again/out" >/dev/null
)
for archive in "$name.zip" "$name-debug.zip" "$name-sdl-source.tar"; do
    cmp "$tmp/first/$archive" "$again/out/$archive" || fail "$archive made again differs"
done
echo "$name.zip, $name-debug.zip and $name-sdl-source.tar hold what they should, the same each time"
