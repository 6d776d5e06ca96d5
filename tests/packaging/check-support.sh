# Sourced by the checks of this folder: `fail MESSAGE` ends a check, and
# $tmp is a scratch folder removed when it ends.
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
