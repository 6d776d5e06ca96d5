#!/usr/bin/env bash
# distcheck.sh: the source tarball, unpacked into an empty folder outside any
# git checkout and made read-only, configures, builds in a folder of its own
# and passes the tests that need neither a display (label "display") nor a
# package build or the Windows build (labels "package", "wine"): what a user
# who has only the tarball gets.
# JOBS, when set, bounds the parallel build and tests.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

"$src/scripts/build-source-tarball.sh" "$work"
tarball=$(echo "$work"/quorvel-*.tar.gz)
mkdir "$work/unpacked"
tar -C "$work/unpacked" -xzf "$tarball"
tree=$(echo "$work"/unpacked/quorvel-*)
if git -C "$tree" rev-parse --git-dir >/dev/null 2>&1; then
  echo "distcheck: $tree is inside a git checkout: set TMPDIR to a folder outside any" >&2
  exit 1
fi
# A build that writes into its sources fails here.
chmod -R a-w "$tree"
cmake -S "$tree" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_WERROR=ON >/dev/null
ninja -C "$work/build" -j "$jobs"
(cd "$work/build" && ctest --output-on-failure -j "$jobs" -LE 'display|package|wine')
echo "distcheck: $(basename "$tarball") builds and passes its tests"
