# Sourced by the scripts that make the release's archives, with $src the
# source tree: sets $version (project()'s in CMakeLists.txt) and
# $SOURCE_DATE_EPOCH (the date of debian/changelog's newest entry, that
# version's), and defines repro_tar. Every entry of every archive is dated
# from the version, not from when or where it was built, and neither the
# caller's umask, time zone nor locale reaches the archives.
# zip stores local times: in UTC they are the version's own.
export TZ=UTC0 LC_ALL=C
umask 022

version=$(sed -n 's/^project(Quorvel VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
if [ -z "$version" ]; then
  echo "$(basename "$0"): no project(Quorvel VERSION ...) line in $src/CMakeLists.txt" >&2
  exit 1
fi
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH

# repro_tar DIR NAME: a tar of DIR/NAME on standard output, its entries
# sorted, dated from the version, owned by root, and readable by all
# (executable by all where the owner may run them).
repro_tar() {
  tar -C "$1" --sort=name --format=gnu --mtime="@$SOURCE_DATE_EPOCH" \
    --owner=root:0 --group=root:0 --mode=u+w,go-w,a+rX -cf - "$2"
}
