#!/bin/sh
# copy-tracked.sh SOURCE_DIR DEST_DIR: copies into DEST_DIR the files of the
# SOURCE_DIR tree that git would commit (tracked, or new and not ignored): no
# build trees, no dist/. Files deleted but not yet committed are left out.
set -eu
mkdir -p "$2"
git -C "$1" ls-files -z --cached --others --exclude-standard |
  tar -C "$1" --null --files-from=- --ignore-failed-read -cf - |
  tar -C "$2" -xf -
