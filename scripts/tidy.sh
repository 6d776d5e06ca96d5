#!/usr/bin/env bash
# tidy.sh BUILD_DIR: clang-tidy, with the tree's .clang-tidy, over every C and
# C++ source the build in BUILD_DIR compiles (its compile_commands.json), on
# all cores; fails on any finding. The sources generated into a build tree
# are not the tree's own and are left out.
# JOBS, when set, bounds the parallel runs.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
jobs=${JOBS:-$(nproc)}
[ -f "$build/compile_commands.json" ] || {
  echo "tidy: no $build/compile_commands.json: configure the build first" >&2
  exit 1
}
# The profile makes every finding an error, and run-clang-tidy fails when
# any of its runs does.
run-clang-tidy -quiet -j "$jobs" -p "$build" \
  "^$src/(bench|platform|quorvel|tests|tools)/.*\.(c|cc|cpp)\$"
