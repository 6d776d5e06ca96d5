#!/bin/sh
# check-deb-contents.sh DEB_DIR VERSION CMAKE BUILD_DIR: the Debian package
# holds what `cmake --install` installs from BUILD_DIR, file for file, plus
# only Debian's copyright and changelog; among them the NOTICES the About box
# points to, uncompressed, with SDL's notice, the system's SDL named as such
# and its licence's text where it says. The package compresses its manual
# page and README and strips its executable, built with Debian's flags: the
# page and the README are compared uncompressed, the executable by the
# resources it carries.
set -eu
deb=$1/quorvel_${2}_$(dpkg --print-architecture).deb
cmake=$3
build=$4
. "$(dirname "$0")/check-support.sh"

[ -f "$deb" ] || fail "no $deb"
dpkg-deb -x "$deb" "$tmp/deb"
"$cmake" --install "$build" --prefix "$tmp/install/usr" >/dev/null

for own in copyright changelog.gz; do
    [ -f "$tmp/deb/usr/share/doc/quorvel/$own" ] || fail "the package lacks /usr/share/doc/quorvel/$own"
    rm "$tmp/deb/usr/share/doc/quorvel/$own"
done
notices=$tmp/deb/usr/share/doc/quorvel/NOTICES
[ -f "$notices" ] || fail "the package lacks /usr/share/doc/quorvel/NOTICES, which the About box points to"
for line in "Copyright (C) 1997-2012 Sam Lantinga" "libSDL-1.2.so.0" "/usr/share/common-licenses/LGPL-2.1"; do
    grep -qF "$line" "$notices" || fail "NOTICES does not carry \"$line\""
done
[ -f /usr/share/common-licenses/LGPL-2.1 ] || fail "NOTICES points to /usr/share/common-licenses/LGPL-2.1, which is not there"
dpkg-deb -f "$deb" Depends | grep -q 'libsdl1\.2debian\|libsdl1\.2-compat' ||
    fail "the package does not depend on the system's SDL that NOTICES names"
gunzip "$tmp/deb/usr/share/man/man1/quorvel.1.gz" "$tmp/deb/usr/share/doc/quorvel/README.md.gz"

(cd "$tmp/deb" && find . ! -type d | sort) >"$tmp/deb.files"
(cd "$tmp/install" && find . ! -type d | sort) >"$tmp/install.files"
diff -u "$tmp/install.files" "$tmp/deb.files" >&2 || fail "the package's files are not the installed ones"

resources() {
    objcopy -O binary --only-section=.rsrc "$1" "$2"
}
while read -r file; do
    case $file in
    ./usr/bin/quorvel)
        resources "$tmp/deb/$file" "$tmp/deb.rsrc"
        resources "$tmp/install/$file" "$tmp/install.rsrc"
        cmp "$tmp/install.rsrc" "$tmp/deb.rsrc" || fail "the packaged $file carries other resources"
        ;;
    *) cmp "$tmp/install/$file" "$tmp/deb/$file" || fail "the packaged $file differs" ;;
    esac
done <"$tmp/install.files"
echo "$deb holds the $(wc -l <"$tmp/install.files") installed files"
