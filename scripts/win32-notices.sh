#!/usr/bin/env bash
# The third-party notices of a Windows executable, from its link map:
#   win32-notices.sh inputs MAP BUILD NOTICES_DIR
# prints "<component> <origin> <path>" for each static archive that gave the
# link objects and each object file it loaded, by NOTICES_DIR/components,
# and fails naming any input that no component there claims, and any
# component whose archives the link loaded but that gave it nothing (as when
# the map has no archive section: the link must run in the C locale, whose
# headings are the ones looked for);
#   win32-notices.sh write MAP BUILD NOTICES_DIR SDL_SOURCE VERSION OUT [LABEL]
# writes OUT, the notices of the program of version VERSION, shipped as
# quorvel-VERSION-LABEL.zip (LABEL win32 when not given): each
# third-party component it contains with its version (from the installed
# packages, or the .dsc in SDL_SOURCE for what the build made), where its
# source is and its terms, then the full licence texts they refer to.
set -euo pipefail
# Sorted, and the tools' messages read, the same in every locale.
export LC_ALL=C
usage="usage: win32-notices.sh inputs MAP BUILD NOTICES_DIR | write MAP BUILD NOTICES_DIR SDL_SOURCE VERSION OUT [LABEL]"
mode=${1:?$usage}
map=${2:?$usage}
build=$(realpath "${3:?$usage}")
notices=${4:?$usage}

# Archives that gave the link members are named in the map's first section,
# "archive(member)" at the start of a line; start-up and program objects by
# the LOAD lines.
archive_heading='Archive member included to satisfy reference by file (symbol)'
link_inputs() {
  {
    sed -n "/^$archive_heading\$/,/^\\(Allocating common symbols\\|Discarded input sections\\|Memory Configuration\\)/ s/^\\([^ (]\\+\\.a\\)(.*/\\1/p" "$map"
    sed -n 's/^LOAD \(.*\.o\(bj\)\?\)$/\1/p' "$map"
  } | build_relative
}

# Every archive the link loaded, whether or not it took a member.
loaded_archives() {
  sed -n 's/^LOAD \(.*\.a\)$/\1/p' "$map" | build_relative
}

# Paths of the map, one a line, made absolute, or BUILD/... in the build.
build_relative() {
  sort -u | while IFS= read -r path; do
    case $path in /*) ;; *) path=$build/$path ;; esac
    path=$(realpath -m "$path")
    case $path in "$build"/*) path=BUILD/${path#"$build"/} ;; esac
    echo "$path"
  done | sort -u
}

# The owner of each installed file, in one call; a file no package owns
# is left out.
owners() {
  [ $# -eq 0 ] || { dpkg -S "$@" 2>/dev/null || true; } | sed 's/^\([^:,]*\)[^ ]*: /\1 /'
}

# The component of each path on standard input, by the table's patterns:
# "<component> <origin> <path>", or "- - <path>" for none.
components_of() {
  local table path c o pattern
  table=$(grep -v '^#\|^text \|^$' "$notices/components")
  while IFS= read -r path; do
    local component=- origin=-
    while read -r c o pattern; do
      # shellcheck disable=SC2053 # the table's patterns are globs
      if [[ $path == $pattern ]]; then component=$c origin=$o; break; fi
    done <<<"$table"
    echo "$component $origin $path"
  done
}

classify() {
  local paths unclaimed=0
  grep -qxF "$archive_heading" "$map" || {
    echo "win32-notices: $map has no \"$archive_heading\" section: not a link map, or one written in another language than the C locale's" >&2
    return 1
  }
  mapfile -t paths < <(link_inputs)
  [ ${#paths[@]} -gt 0 ] || { echo "win32-notices: no inputs in $map: not a link map?" >&2; return 1; }
  # A library that the link loaded but that gave nothing to it would be left
  # out of the notices silently: a component either gives the program
  # members of its archives or is not linked at all.
  local used loaded component
  used=$(printf '%s\n' "${paths[@]}" | components_of | cut -d' ' -f1 | sort -u)
  loaded=$(loaded_archives | components_of | cut -d' ' -f1 | sort -u)
  for component in $loaded; do
    [ "$component" = - ] && continue
    grep -qxF "$component" <<<"$used" || {
      echo "win32-notices: the link loaded archives of $component ($(loaded_archives | components_of | grep "^$component " | cut -d' ' -f3 | paste -sd' ')) but $map shows no member of them in it" >&2
      unclaimed=1
    }
  done
  local installed=()
  for path in "${paths[@]}"; do case $path in /*) installed+=("$path") ;; esac; done
  local owned
  owned=$(owners "${installed[@]}")
  local origin path
  while read -r component origin path; do
    [ "$component" = - ] && component=""
    case $origin in
    - | *.dsc) ;;
    *) grep -qxF "$origin $path" <<<"$owned" || component="" ;;
    esac
    if [ -z "$component" ]; then
      echo "win32-notices: $path (owned by: $(grep " $path\$" <<<"$owned" | cut -d' ' -f1 || echo nobody)) is part of no component of $notices/components" >&2
      unclaimed=1
    else
      echo "$component $origin $path"
    fi
  done < <(printf '%s\n' "${paths[@]}" | components_of)
  return $unclaimed
}

# The version and source lines of a component, from its origins. Packages
# of one version built from one source give one line of each.
version_lines() {
  local origin
  for origin in "$@"; do
    case $origin in
    *.dsc)
      local dsc version upstream files
      dsc=$(find "$sdl_source" -maxdepth 1 -name "${origin%.dsc}_*.dsc" | head -n1)
      [ -n "$dsc" ] || { echo "win32-notices: no ${origin} in $sdl_source" >&2; return 1; }
      version=$(sed -n 's/^Version: //p' "$dsc")
      upstream=${version#*:}
      upstream=${upstream%-*}
      files=$(cd "$sdl_source" && ls | sort | paste -sd, | sed 's/,/, /g')
      echo "Version ${upstream%%+*}, from Debian's source package ${origin%.dsc} $version, built for Windows"
      echo "Source $archive-sdl-source.tar, published beside $archive.zip at https://quorvel.org/, as built: $files"
      ;;
    *)
      local fields source source_version
      fields=$(dpkg-query -W -f='${Version} ${source:Package} ${source:Version}' "$origin")
      read -r version source source_version <<<"$fields"
      upstream=${version#*:}
      # Debian's cross compilers are built from the native compiler's
      # source package, whose version theirs begins with.
      if [ "$source" = gcc-mingw-w64 ]; then
        source_version=${version%%+"$source_version"*}
        source=gcc-${upstream%%.*}
      fi
      echo "Version ${upstream%%-*}, from Debian's package $origin $version"
      echo "Source Debian's source package $source $source_version (apt-get source $source=$source_version)"
      ;;
    esac
  done | awk '!seen[$0]++' | awk '
    # "Version V, from Debian'"'"'s package P1 X" and "... P2 X": one line
    # naming both.
    $1 == "Version" && / from Debian'"'"'s package / {
      key = $2 " " $NF
      if (key in packages) { packages[key] = packages[key] " and " $(NF - 1); next }
      packages[key] = $(NF - 1); order[++n] = key; next
    }
    { rest[++m] = $0 }
    END {
      for (i = 1; i <= n; i++) {
        split(order[i], k, " ")
        plural = packages[order[i]] ~ / and / ? "packages" : "package"
        print "Version: " k[1] " from Debian'"'"'s " plural " " packages[order[i]] " " k[2]
      }
      for (i = 1; i <= m; i++) { sub(/ /, ": ", rest[i]); print rest[i] }
    }'
}

heading() {
  printf '%s\n%s\n' "$1" "$(printf '%s' "$1" | tr -c '\n' "$2")"
}

write_notices() {
  local classified components component
  classified=$(classify)
  # Third-party components in the table's order.
  components=$(grep -v '^#\|^text \|^$' "$notices/components" | awk '$1 != "quorvel" && !seen[$1]++ { print $1 }')
  local present=()
  for component in $components; do
    grep -q "^$component " <<<"$classified" && present+=("$component")
  done
  {
    heading "Third-party software in quorvel.exe $program_version" =
    echo
    echo "Besides Quorvel's own code, quorvel.exe contains the following software,"
    echo "linked statically. Each part below names its version, where its source is,"
    echo "and the terms it is distributed under; the full licence texts they refer"
    echo "to follow at the end."
    echo
    for component in "${present[@]}"; do
      echo "  - $(head -n1 "$notices/$component.txt")"
    done
    for component in "${present[@]}"; do
      printf '\n\n'
      heading "$(head -n1 "$notices/$component.txt")" -
      # shellcheck disable=SC2046 # one origin a word
      version_lines $(grep "^$component " <<<"$classified" | cut -d' ' -f2 | awk '!seen[$0]++')
      tail -n +2 "$notices/$component.txt" | sed "s/@ARCHIVE@/$archive/g; s/@VERSION@/$program_version/g"
    done
    local texts
    texts=$(for component in "${present[@]}"; do sed -n "s/^text $component //p" "$notices/components"; done | awk '!seen[$0]++')
    for text in $texts; do
      printf '\n\n'
      heading "Licence text: ${text%.txt}" =
      echo
      cat "$notices/$text"
    done
  } >"$out.tmp"
  mv "$out.tmp" "$out"
}

case $mode in
inputs) classify ;;
write)
  sdl_source=${5:?$usage}
  program_version=${6:?$usage}
  out=${7:?$usage}
  archive=quorvel-$program_version-${8:-win32}
  write_notices
  ;;
*) echo "$usage" >&2; exit 2 ;;
esac
