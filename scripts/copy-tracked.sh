#!/bin/bash
# copy-tracked.sh SOURCE_DIR DEST_DIR: copies into DEST_DIR the files of the
# SOURCE_DIR tree that git would commit (tracked, or new and not ignored): no
# build trees, no dist/. Files deleted but not yet committed are left out.
# In a tree unpacked from the source tarball, an empty repository of the
# tree's own tells the sources from build output by the tree's .gitignore.
set -euo pipefail
src=$(cd "$1" && pwd)
mkdir -p "$2"
if [ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" = "$src" ]; then
  git=(git -C "$src")
else
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  git init -q "$scratch"
  git=(git --git-dir="$scratch/.git" --work-tree="$src")
fi
"${git[@]}" ls-files -z --cached --others --exclude-standard |
  tar -C "$src" --null --files-from=- --ignore-failed-read -cf - |
  tar -C "$2" -xf -
