#!/usr/bin/env bash
# reproducible-check.sh TREE BUILD: the shipped program is the same, byte
# for byte, when built again from a copy of TREE in other folders, under
# another umask, locale and time zone: quorvel.exe and its .debug, its
# NOTICES.txt, and SDL's BUILD.txt, against those of the Windows build in
# BUILD. SDL is built again too, from the source package files BUILD kept
# (no fetching). JOBS: the build's parallel jobs (default: all cores).
set -euo pipefail
usage="usage: reproducible-check.sh TREE BUILD"
tree=$(realpath "${1:?$usage}")
build=$(realpath "${2:?$usage}")
fail() { echo "FAIL: $*" >&2; exit 1; }
shipped=(bin/quorvel.exe bin/quorvel.exe.debug bin/NOTICES.txt sdl/source-as-built/BUILD.txt)
for f in "${shipped[@]}"; do [ -f "$build/$f" ] || fail "no $build/$f (make windows builds it)"; done
# The same toolchain file as BUILD's, 32-bit or 64-bit, from the copy.
toolchain=$(sed -n 's/^CMAKE_TOOLCHAIN_FILE:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -n "$toolchain" ] || fail "$build/CMakeCache.txt names no toolchain file"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
other_tree=$tmp/another/tree-copy
other_build=$tmp/elsewhere/windows-build
mkdir -p "$other_tree" "$other_build"
# The tree's files as a fresh clone would have them, with the changes in the
# working tree.
"$tree/scripts/copy-tracked.sh" "$tree" "$other_tree"

log=$tmp/build.log
(
  umask 077
  export LC_ALL=C TZ=Pacific/Kiritimati
  unset SOURCE_DATE_EPOCH
  cmake -S "$other_tree" -B "$other_build" -G Ninja --toolchain "$other_tree/cmake/$(basename "$toolchain")" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_WERROR=ON \
    -DQUORVEL_SDL_SOURCE="$build/sdl/source-as-built"
  ninja -C "$other_build" ${JOBS:+-j "$JOBS"} quorvel_notices
) >"$log" 2>&1 || { cat "$log" >&2; fail "the second build failed (above)"; }

same=1
for f in "${shipped[@]}"; do
  if cmp -s "$build/$f" "$other_build/$f"; then
    echo "$f: the same"
  else
    echo "FAIL: $f differs between $build and $other_build:" >&2
    cmp "$build/$f" "$other_build/$f" 2>&1 | head -n1 >&2 || true
    same=0
  fi
done
[ $same -eq 1 ] || exit 1
