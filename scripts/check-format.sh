#!/usr/bin/env bash
# check-format.sh SOURCE_DIR [CLANG_FORMAT]: every C and C++ source of the
# tree is laid out as its .clang-format says. The sources are the files git
# tracks; in a tree without git, one unpacked from the source tarball (which
# holds just those files), every such file outside the build trees in it.
set -euo pipefail
cd "$1"
clang_format=${2:-clang-format}

files=()
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
  while IFS= read -r -d '' f; do
    # A file deleted but not yet committed is no source any more.
    [ -e "$f" ] && files+=("$f")
  done < <(git ls-files -z -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp')
else
  # A build tree is the folder of a CMakeCache.txt; dist/ holds the release.
  while IFS= read -r -d '' f; do
    files+=("$f")
  done < <(find . -path ./dist -prune -o -type d -exec test -e '{}/CMakeCache.txt' ';' -prune -o \
             -type f \( -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) \
             -print0 | LC_ALL=C sort -z)
fi
[ ${#files[@]} -gt 0 ] || { echo "check-format: no C or C++ sources in $1" >&2; exit 1; }

if "$clang_format" --dry-run --Werror "${files[@]}" 2>/dev/null; then
  echo "check-format: ${#files[@]} files follow .clang-format"
  exit 0
fi
bad=()
for f in "${files[@]}"; do
  "$clang_format" --dry-run --Werror "$f" 2>/dev/null || bad+=("$f")
done
if [ ${#bad[@]} -eq 0 ]; then
  "$clang_format" --dry-run --Werror "${files[@]}" >&2 || true
  echo "check-format: $clang_format failed" >&2
  exit 1
fi
echo "check-format: not laid out as .clang-format says (clang-format -i fixes them):" >&2
printf '  %s\n' "${bad[@]}" >&2
exit 1
