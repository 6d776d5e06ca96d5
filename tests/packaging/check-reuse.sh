#!/bin/sh
# check-reuse.sh SOURCE_DIR: every file of the source, as the package build
# takes it (what git would commit: no build trees, no dist/), states its
# licence and copyright in a way `reuse lint` reads, and every licence named
# has its text under LICENSES/. It lints a copy of those files, so that build
# folders inside the tree make no finding of their own.
set -eu
src=$1
. "$(dirname "$0")/check-support.sh"

"$src/scripts/copy-tracked.sh" "$src" "$tmp/tree"
reuse --root "$tmp/tree" lint >"$tmp/lint" 2>&1 || {
    cat "$tmp/lint" >&2
    fail "reuse lint has findings in $src"
}
echo "every file of $src states its licence and copyright"
