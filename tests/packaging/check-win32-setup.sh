#!/bin/sh
# check-win32-setup.sh SOURCE_DIR WINDOWS_BUILD: the Windows setup program,
# made by the project's own scripts (with WINDOWS_BUILD's icon and stand-ins
# for the rest): without the archive it installs, none is made; made again
# from another tree and work folder, under another umask, time zone and
# locale, and a while later, it is the same byte for byte; and it carries
# the version, for win32 as a 32-bit program and for win64 as a 64-bit one.
set -eu
src=$1
win_build=$2
. "$(dirname "$0")/check-support.sh"

setup() { # TREE WIN OUT [LABEL]
    "$1/scripts/build-win32-setup.sh" "$2" "$3" ${4:+"$4"}
}
standins() { # TREE WIN
    win32_standins "$src" "$1" "$2"
    mkdir -p "$1/quorvel/installer" "$2/quorvel"
    cp "$src/scripts/build-win32-setup.sh" "$1/scripts/"
    cp "$src/quorvel/installer/quorvel.nsi" "$1/quorvel/installer/"
    echo "stand-in licence" >"$1/LICENSE"
    cp "$win_build/quorvel/quorvel.ico" "$2/quorvel/"
}
standins "$tmp/tree" "$tmp/win32"
version=$(sed -n 's/^project(Quorvel VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
name=quorvel-$version-win32

mkdir "$tmp/out"
if setup "$tmp/tree" "$tmp/win32" "$tmp/out" >/dev/null 2>"$tmp/err"; then
    fail "a setup program was made without $name.zip"
fi
grep -qF "$name.zip" "$tmp/err" || fail "the refusal without the archive does not name it: $(cat "$tmp/err")"
[ -z "$(ls -A "$tmp/out")" ] || fail "a refused setup program was left behind"

"$tmp/tree/scripts/build-win32-zip.sh" "$tmp/win32" "$tmp/out" >/dev/null
setup "$tmp/tree" "$tmp/win32" "$tmp/out" >/dev/null
exe=$tmp/out/$name-setup.exe
[ -f "$exe" ] || fail "no $exe"
file -b "$exe" | grep -q '^PE32 executable (GUI) Intel 80386' || fail "$exe is not a 32-bit Windows program: $(file -b "$exe")"
# The version block's strings are UTF-16.
strings -a -el "$exe" | grep -qxF "$version" || fail "$exe carries no version $version"

# Again, elsewhere and otherwise, from the same archive.
again="$tmp/another place 二"
mkdir -p "$again/out" "$again/tmp"
cp "$tmp/out/$name.zip" "$again/out/"
(
    umask 077
    standins "$again/tree" "$again/win32"
    # Seconds later than the first, whatever the clock: the program must
    # not keep the time it was made.
    start=$(date +%s)
    while [ "$(date +%s)" -eq "$start" ]; do :; done
    TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 TMPDIR="$again/tmp" setup "$again/tree" "$again/win32" "$again/out" >/dev/null
)
cmp "$exe" "$again/out/$name-setup.exe" || fail "$name-setup.exe made again differs"

# The 64-bit one, from an archive of that name.
name64=quorvel-$version-win64
mkdir -p "$tmp/w64/$name64"
(cd "$tmp/w64" && unzip -q "$tmp/out/$name.zip" && mv "$name"/* "$name64"/ && zip -q -r "$tmp/out/$name64.zip" "$name64")
setup "$tmp/tree" "$tmp/win32" "$tmp/out" win64 >/dev/null
file -b "$tmp/out/$name64-setup.exe" | grep -q '^PE32+ executable (GUI) x86-64' ||
    fail "$name64-setup.exe is not a 64-bit Windows program: $(file -b "$tmp/out/$name64-setup.exe")"
echo "$name-setup.exe and $name64-setup.exe are made only from their archives, the same each time"
