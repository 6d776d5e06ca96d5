#!/usr/bin/env bash
# build-deb.sh [--build-deps-checked] OUT_DIR: builds the Debian package with Debian's own tooling
# and checks it and its source with lintian; leaves the packages and the
# .changes that lists them in OUT_DIR. dpkg-buildpackage writes into debian/
# and next to the source tree, so it runs on a copy of the files git would
# commit (no build trees, no dist/): the working tree and its build folders
# stay untouched.
# JOBS, when set, bounds the parallel build. --build-deps-checked: the
# installer has checked the Build-Depends (scripts/install-deps.sh, as `make
# test` runs it), so dpkg's state is not read again: an unrelated package
# run going on meanwhile leaves packages unconfigured for a while.
set -euo pipefail
# The packages, the .changes and the .buildinfo are readable by all whatever
# the caller's umask, and the .buildinfo's Build-Date is in UTC whatever the
# caller's time zone.
umask 022
export TZ=UTC0
checked=()
if [ "${1:-}" = --build-deps-checked ]; then
  checked=(--no-check-builddeps)
  shift
fi
src=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$src/scripts/copy-tracked.sh" "$src" "$work/quorvel"

# The source package is made for lintian's source checks only, and before
# the build, while the tree is clean.
(cd "$work/quorvel" && dpkg-source --build .)
(cd "$work/quorvel" && dpkg-buildpackage -b -us -uc "${checked[@]}" --jobs-try="${JOBS:-auto}")

rm -f "$out"/quorvel*.deb "$out"/quorvel*.changes "$out"/quorvel*.buildinfo
cp "$work"/quorvel*.deb "$work"/quorvel*.changes "$work"/quorvel*.buildinfo "$out"/
# Info and pedantic tags are shown too, so that they get looked at.
lintian --pedantic --info --fail-on error,warning "$work"/quorvel_*.dsc "$out"/quorvel_*.changes
echo "built into $out: $(cd "$out" && echo quorvel*.deb)"
