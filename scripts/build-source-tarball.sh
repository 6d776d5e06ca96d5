#!/usr/bin/env bash
# build-source-tarball.sh OUT_DIR: the version's source, the files git tracks
# as they are in the working tree, as OUT_DIR/quorvel-<version>.tar.gz under
# the folder quorvel-<version>/. Made twice from the same files, the tarball
# is the same byte for byte.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
if [ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" != "$src" ]; then
  echo "build-source-tarball: $src is not a git checkout: which files are the sources is git's to say" >&2
  exit 1
fi
. "$src/scripts/release.sh"

name=quorvel-$version
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/$name"
git -C "$src" ls-files -z | tar -C "$src" --null --files-from=- -cf - | tar -C "$work/$name" -xf -
if [ -n "$(git -C "$src" status --porcelain --untracked-files=no)" ]; then
  echo "build-source-tarball: note: the tarball holds changes not yet committed" >&2
fi
rm -f "$out/$name.tar.gz"
repro_tar "$work" "$name" | gzip -n -9 >"$out/$name.tar.gz"
echo "built $out/$name.tar.gz"
