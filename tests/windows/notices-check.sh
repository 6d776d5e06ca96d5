#!/usr/bin/env bash
# notices-check.sh TREE BUILD: everything the shipped program took from a
# static library or start-up object, by its link map, is part of a
# component that its notices (BUILD/bin/NOTICES.txt) name, so that no new
# dependency ships unannounced, nor a linked one (SDL above all) goes
# unannounced because the map did not show it; and no part of GoogleTest,
# which the same build tree builds for its tests, is in it.
set -euo pipefail
usage="usage: notices-check.sh TREE BUILD"
tree=${1:?$usage}
build=${2:?$usage}
map=$build/quorvel/quorvel.map
exe=$build/bin/quorvel.exe
notices_file=$build/bin/NOTICES.txt
components=$tree/cmake/notices
classify=("$tree/scripts/win32-notices.sh" inputs)
fail() { echo "FAIL: $*" >&2; exit 1; }
for f in "$map" "$exe" "$notices_file"; do [ -f "$f" ] || fail "no $f (make windows builds it)"; done

inputs=$("${classify[@]}" "$map" "$build" "$components") ||
  fail "quorvel.exe links what no component of $components/components claims (above)"
for component in $(cut -d' ' -f1 <<<"$inputs" | sort -u); do
  [ "$component" = quorvel ] && continue
  title=$(head -n1 "$components/$component.txt")
  grep -qxF -- "$title" "$notices_file" || fail "$notices_file does not name $component (\"$title\")"
  echo "$component: $(grep -c "^$component " <<<"$inputs") inputs, named in NOTICES.txt"
done

# The check itself: an archive of this tree that is not the program's, or a
# library that no package owns, is refused.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for stranger in lib/libgtest.a /usr/i686-w64-mingw32/lib/libunannounced.a; do
  sed "/^Archive member included/a $stranger(stranger.o)\n                              stranger.o (stranger)" \
    "$map" >"$tmp/map"
  if "${classify[@]}" "$tmp/map" "$build" "$components" >/dev/null 2>&1; then
    fail "a link map with $stranger is not refused"
  fi
done

# A map whose archive section is in another language (as the linker writes
# it outside the C locale), or from which SDL's members are gone, is refused
# too: either would leave SDL out of the notices.
sed 's/^Archive member included to satisfy reference by file (symbol)$/归档成员被包含以满足文件引用（符号）/' \
  "$map" >"$tmp/map"
"${classify[@]}" "$tmp/map" "$build" "$components" >/dev/null 2>&1 &&
  fail "a link map with its archive section's heading in Chinese is not refused"
grep -v '^[^ ]*/libSDL\.a(' "$map" >"$tmp/map"
"${classify[@]}" "$tmp/map" "$build" "$components" >/dev/null 2>"$tmp/err" &&
  fail "a link map that loads SDL but takes nothing from it is not refused"
grep -q sdl "$tmp/err" || fail "the refusal of a map without SDL's members does not name sdl: $(cat "$tmp/err")"

grep -i 'gtest\|gmock\|googletest' <<<"$inputs" && fail "quorvel.exe links GoogleTest"
if strings -a "$exe" | grep -q 'gtest_\|testing::'; then
  fail "quorvel.exe holds GoogleTest's text: $(strings -a "$exe" | grep 'gtest_\|testing::' | head -n3 | paste -sd' ')"
fi
echo "quorvel.exe: every input announced in NOTICES.txt, no GoogleTest"
