#!/usr/bin/env bash
# Cross-builds SDL 1.2 for Windows from Debian's source package of libsdl1.2,
# with Debian's patches applied, into a static library for HOST
# (i686-w64-mingw32 or x86_64-w64-mingw32):
#   build-sdl-win32.sh HOST DIR [SOURCE]
# leaves DIR/prefix/{include/SDL,lib/libSDL.a} and writes DIR/prefix/stamp
# last, so a finished build is found again and reused. The source package is
# fetched through a private apt configuration whose deb-src entries are
# derived from this machine's own package sources; the machine's
# configuration is read, never changed. SOURCE, a folder that holds the
# source package's files (another build's source-as-built/), is used instead
# of fetching. DIR/source-as-built/ keeps the package's files as built, and
# BUILD.txt there how: LGPL-2.1 has the program's recipients get them.
# Everything is logged to DIR/build.log, which is shown only when a step
# fails.
set -eEuo pipefail

usage="usage: build-sdl-win32.sh HOST DIR [SOURCE]"
host=${1:?$usage}
dir=$(realpath -m "${2:?$usage}")
given_source=${3:+$(realpath "$3")}
prefix=$dir/prefix
case $host in
i686-w64-mingw32) bits=32 ;;
x86_64-w64-mingw32) bits=64 ;;
*)
  echo "build-sdl-win32: no Windows build for $host" >&2
  exit 2
  ;;
esac
[ -e "$prefix/stamp" ] && exit 0

rm -rf "$dir"
mkdir -p "$dir"
log=$dir/build.log
: >"$log"
trap 'echo "build-sdl-win32: failed; the log follows" >&2; cat "$log" >&2' ERR

# --- A private apt configuration holding deb-src twins of the machine's sources
apt_dir=$dir/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
eval "$(apt-config shell machine_list Dir::Etc::sourcelist/f machine_parts Dir::Etc::sourceparts/d)"

# One-line format: "deb [options] URI suite components" becomes "deb-src ...".
one_line_sources() {
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$@"
}
# deb822 format: each enabled stanza whose Types name "deb" is repeated with
# "Types: deb-src"; its other fields (URIs, Suites, Components, Signed-By,
# continuation lines included) are kept as they are.
deb822_sources() {
  awk 'BEGIN { RS = ""; FS = "\n" }
    {
      fields = ""; types = ""; enabled = "yes"
      for (i = 1; i <= NF; i++) {
        line = $i
        if (line ~ /^#/) continue
        key = tolower(line)
        if (key ~ /^types:/) { types = line; sub(/^[^:]*:/, "", types); continue }
        if (key ~ /^enabled:/) { enabled = tolower(line); sub(/^[^:]*:[ \t]*/, "", enabled) }
        fields = fields line "\n"
      }
      if (enabled != "no" && (" " types " ") ~ /[ \t]deb[ \t]/)
        printf "Types: deb-src\n%s\n", fields
    }' "$@"
}

list_files=()
[ -f "$machine_list" ] && list_files+=("$machine_list")
for f in "$machine_parts"*.list; do [ -f "$f" ] && list_files+=("$f"); done
sources_files=()
for f in "$machine_parts"*.sources; do [ -f "$f" ] && sources_files+=("$f"); done
{ [ ${#list_files[@]} -eq 0 ] || one_line_sources "${list_files[@]}"; } >"$apt_dir/sources.list"
{ [ ${#sources_files[@]} -eq 0 ] || deb822_sources "${sources_files[@]}"; } \
  >"$apt_dir/sources.list.d/machine.sources"

apt_options=(
  -o "Dir::Etc::sourcelist=$apt_dir/sources.list"
  -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
)
# apt fetches as the unprivileged _apt user when run as root; let it write
# where it fetches to.
source_dir=$dir/source
mkdir -p "$source_dir"
if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then
  chown -R _apt "$apt_dir/lists" "$apt_dir/cache" "$source_dir"
fi

if [ -n "$given_source" ]; then
  cp "$given_source"/libsdl1.2_*.dsc "$given_source"/libsdl1.2_*.orig.tar.* \
     "$given_source"/libsdl1.2_*.debian.tar.* "$source_dir"/
else
  echo "build-sdl-win32: fetching Debian's libsdl1.2 source package"
  # An unreachable source need not stop the fetch from the others.
  apt-get "${apt_options[@]}" update >>"$log" 2>&1 ||
    echo "build-sdl-win32: package index update reported errors; trying anyway" >&2
  (cd "$source_dir" && apt-get "${apt_options[@]}" source --download-only libsdl1.2) >>"$log" 2>&1
fi
dsc=$(find "$source_dir" -maxdepth 1 -name 'libsdl1.2_*.dsc' | head -n1)
[ -n "$dsc" ]
version=$(sed -n 's/^Version: //p' "$dsc")
upstream=${version%-*}
source_tree=$source_dir/libsdl1.2-$upstream
(cd "$source_dir" && dpkg-source -x "$(basename "$dsc")" "$source_tree") >>"$log" 2>&1

# --- The cross-build
# Assembly off: gcc 12 miscompiles the MMX YUV conversion (black video);
# without it the pixels match the Linux library's. Only the windib video
# driver, timers and threads are built: the viewer uses no sound, CD,
# joystick or DirectX. The compiler is the one the Windows build uses
# (cmake/mingw-w64.cmake), not whichever the alternatives point to.
# DECLSPEC empty: SDL's functions would otherwise carry DLL export marks
# into every program that links it, which would then export them all. The
# folders of this build are named in the debug information as in the
# unpacked package, so that the library is the same wherever it is built.
build=$dir/build
compiler=$host-gcc-posix
configure_options=(
  --host="$host" --prefix=PREFIX
  --disable-shared --enable-static
  --disable-assembly --disable-directx --disable-stdio-redirect
  --disable-audio --disable-cdrom --disable-joystick --disable-loadso
  --disable-rpath
  CC="$compiler"
  "CFLAGS=-g -O2 -DDECLSPEC= -ffile-prefix-map=SOURCE=libsdl1.2-$upstream -ffile-prefix-map=BUILD=libsdl1.2-$upstream/build-$host"
)
actual_options=("${configure_options[@]/#--prefix=PREFIX/--prefix=$prefix}")
actual_options=("${actual_options[@]//=SOURCE=/=$source_tree=}")
actual_options=("${actual_options[@]//=BUILD=/=$build=}")
echo "build-sdl-win32: configuring and building SDL $upstream for $host"
mkdir -p "$build"
(
  cd "$build"
  "$source_tree/configure" "${actual_options[@]}"
  make -j"$(nproc)"
  make install
) >>"$log" 2>&1

# --- The source as built, and how
as_built=$dir/source-as-built
mkdir -p "$as_built"
cp "$dsc" "$source_dir"/libsdl1.2_*.orig.tar.* "$source_dir"/libsdl1.2_*.debian.tar.* "$as_built"/
compiler_package=$(dpkg -S "$(realpath "$(command -v "$compiler")")" | head -n1 | cut -d: -f1)
{
  cat <<EOF
SDL $upstream for $bits-bit Windows, as linked statically into quorvel.exe

Source: Debian's source package libsdl1.2, version $version: the files
beside this one. Unpacking applies Debian's patches:
  dpkg-source -x $(basename "$dsc")

Configured in an empty folder BUILD, the unpacked source being SOURCE and
the installation folder PREFIX, with:
  SOURCE/configure \\
EOF
  for option in "${configure_options[@]}"; do printf "    '%s'\n" "$option"; done | sed '$!s/$/ \\/'
  cat <<EOF
then built and installed with:
  make && make install
which leaves PREFIX/lib/libSDL.a and PREFIX/include/SDL.

Compiler: $compiler, $("$compiler" --version | head -n1),
from Debian's package $compiler_package $(dpkg-query -W -f='${Version}' "$compiler_package").
EOF
} >"$as_built/BUILD.txt"
touch "$prefix/stamp"
trap - ERR
echo "build-sdl-win32: SDL installed in $prefix"
