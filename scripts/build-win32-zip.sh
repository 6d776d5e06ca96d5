#!/usr/bin/env bash
# build-win32-zip.sh EXE OUT_DIR: packs the Windows build's executable with
# the README and the licence into OUT_DIR/quorvel-<version>-win32.zip, the
# version being project()'s in CMakeLists.txt. The texts get CR LF line ends
# and .txt names, so that they open on Windows with a double click.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
exe=$1
mkdir -p "$2"
out=$(cd "$2" && pwd)
fail() {
  echo "build-win32-zip: $*" >&2
  exit 1
}

[ -f "$exe" ] || fail "no Windows executable at $exe"
[ -f "$src/LICENSE" ] || fail "no LICENSE in $src: the archive must carry the licence, and the project has none yet"
version=$(sed -n 's/^project(Quorvel VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
[ -n "$version" ] || fail "no project(Quorvel VERSION ...) line in $src/CMakeLists.txt"

name=quorvel-$version-win32
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/$name"
cp "$exe" "$work/$name/quorvel.exe"
sed 's/$/\r/' "$src/README.md" >"$work/$name/README.txt"
sed 's/$/\r/' "$src/LICENSE" >"$work/$name/LICENSE.txt"
rm -f "$out/$name.zip"
(cd "$work" && zip -q -X -r "$out/$name.zip" "$name")
echo "built $out/$name.zip"
