#!/usr/bin/env bash
# reproducible-check.sh TREE BUILD: the shipped program is the same, byte
# for byte, when built again from a copy of TREE in other folders, under
# another umask and time zone, in Chinese (zh_CN.UTF-8, whose messages the
# linker has) and then linked again in the C locale: quorvel.exe and its
# .debug, its NOTICES.txt, and SDL's BUILD.txt, against those of the Windows
# build in BUILD. SDL is built again too, from the source package files
# BUILD kept (no fetching). JOBS: the build's parallel jobs (default: all
# cores).
set -euo pipefail
usage="usage: reproducible-check.sh TREE BUILD"
tree=$(realpath "${1:?$usage}")
build=$(realpath "${2:?$usage}")
fail() { echo "FAIL: $*" >&2; exit 1; }
shipped=(bin/quorvel.exe bin/quorvel.exe.debug bin/NOTICES.txt sdl/source-as-built/BUILD.txt)
for f in "${shipped[@]}"; do [ -f "$build/$f" ] || fail "no $build/$f (make windows builds it)"; done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
other_tree=$tmp/another/tree-copy
other_build=$tmp/elsewhere/windows-build
mkdir -p "$other_tree" "$other_build"
# The tree's files as a fresh clone would have them, with the changes in the
# working tree.
"$tree/scripts/copy-tracked.sh" "$tree" "$other_tree"

# The Chinese locale, made privately where the system has not generated it;
# without it the build would run in C and prove nothing.
locales=$tmp/locales
mkdir "$locales"
localedef -i zh_CN -f UTF-8 "$locales/zh_CN.UTF-8" >/dev/null 2>&1 || true
chinese=(env -u LC_ALL -u LANGUAGE LOCPATH="$locales" LANG=zh_CN.UTF-8)
[ "$("${chinese[@]}" locale charmap 2>/dev/null)" = UTF-8 ] ||
  fail "no zh_CN.UTF-8 locale, even made with localedef (the locales package has its source)"
# The linker's own messages must be Chinese in it, or the test proves nothing.
"${chinese[@]}" i686-w64-mingw32-ld --help 2>&1 | grep -q '[^ -~]' ||
  fail "the linker speaks no Chinese in zh_CN.UTF-8 (no binutils messages for it?)"

log=$tmp/build.log
(
  umask 077
  export TZ=Pacific/Kiritimati
  unset SOURCE_DATE_EPOCH
  "${chinese[@]}" cmake -S "$other_tree" -B "$other_build" -G Ninja \
    --toolchain "$other_tree/cmake/mingw-w64-i686.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_WERROR=ON \
    -DQUORVEL_SDL_SOURCE="$build/sdl/source-as-built"
  "${chinese[@]}" ninja -C "$other_build" ${JOBS:+-j "$JOBS"} quorvel_notices
) >"$log" 2>&1 || { cat "$log" >&2; fail "the second build, in zh_CN.UTF-8, failed (above)"; }

# compare WHAT DIR: each shipped file of DIR against BUILD's.
compare() {
  local same=1 f
  for f in "${shipped[@]}"; do
    if cmp -s "$build/$f" "$2/$f"; then
      echo "$f: the same $1"
    else
      echo "FAIL: $f differs $1:" >&2
      cmp "$build/$f" "$2/$f" 2>&1 | head -n1 >&2 || true
      same=0
    fi
  done
  [ $same -eq 1 ]
}
same=1
mkdir "$tmp/chinese"
for f in "${shipped[@]}"; do
  mkdir -p "$tmp/chinese/$(dirname "$f")"
  cp "$other_build/$f" "$tmp/chinese/$f"
done
compare "built in zh_CN.UTF-8" "$tmp/chinese" || same=0

# Linked again, with its notices, in the C locale.
rm "$other_build/bin/quorvel.exe"
(
  export LC_ALL=C TZ=UTC0
  ninja -C "$other_build" ${JOBS:+-j "$JOBS"} quorvel_notices
) >"$log" 2>&1 || { cat "$log" >&2; fail "linking again in the C locale failed (above)"; }
compare "linked again in C" "$other_build" || same=0
[ $same -eq 1 ] || exit 1
