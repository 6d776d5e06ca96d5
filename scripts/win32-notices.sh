#!/usr/bin/env bash
# The third-party notices of a Windows executable, from its link map:
#   win32-notices.sh inputs MAP BUILD NOTICES_DIR
# prints "<component> <origin> <path>" for each static archive that gave the
# link objects and each object file it loaded, by NOTICES_DIR/components,
# and fails naming any input that no component there claims;
#   win32-notices.sh write MAP BUILD NOTICES_DIR SDL_SOURCE VERSION OUT
# writes OUT, the notices of the program of version VERSION: each
# third-party component it contains with its version (from the installed
# packages, or the .dsc in SDL_SOURCE for what the build made), where its
# source is and its terms, then the full licence texts they refer to.
set -euo pipefail
usage="usage: win32-notices.sh inputs MAP BUILD NOTICES_DIR | write MAP BUILD NOTICES_DIR SDL_SOURCE VERSION OUT"
mode=${1:?$usage}
map=${2:?$usage}
build=$(realpath "${3:?$usage}")
notices=${4:?$usage}

# Archives are named in the map's first section, "archive(member)" at the
# start of a line; start-up and program objects by the LOAD lines.
link_inputs() {
  {
    sed -n '/^Archive member included/,/^\(Allocating common symbols\|Discarded input sections\|Memory Configuration\)/ s/^\([^ (]\+\.a\)(.*/\1/p' "$map"
    sed -n 's/^LOAD \(.*\.o\(bj\)\?\)$/\1/p' "$map"
  } | sort -u | while IFS= read -r path; do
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

classify() {
  local paths table unclaimed=0
  mapfile -t paths < <(link_inputs)
  [ ${#paths[@]} -gt 0 ] || { echo "win32-notices: no inputs in $map: not a link map?" >&2; return 1; }
  table=$(grep -v '^#\|^text \|^$' "$notices/components")
  local installed=()
  for path in "${paths[@]}"; do case $path in /*) installed+=("$path") ;; esac; done
  local owned
  owned=$(owners "${installed[@]}")
  for path in "${paths[@]}"; do
    local component="" origin="" c o pattern
    while read -r c o pattern; do
      # shellcheck disable=SC2053 # the table's patterns are globs
      if [[ $path == $pattern ]]; then component=$c origin=$o; break; fi
    done <<<"$table"
    case $origin in
    "" ) ;;
    - | *.dsc) ;;
    *) grep -qxF "$origin $path" <<<"$owned" || component="" ;;
    esac
    if [ -z "$component" ]; then
      echo "win32-notices: $path (owned by: $(grep " $path\$" <<<"$owned" | cut -d' ' -f1 || echo nobody)) is part of no component of $notices/components" >&2
      unclaimed=1
    else
      echo "$component $origin $path"
    fi
  done
  return $unclaimed
}

# The version and source lines of a component, from its origins.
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
      echo "Version: ${upstream%%+*}, from Debian's source package ${origin%.dsc} $version, built for Windows"
      echo "Source: shipped beside this archive, as built: $files"
      ;;
    *)
      local fields source source_version
      fields=$(dpkg-query -W -f='${Version} ${source:Package} ${source:Version}' "$origin")
      read -r version source source_version <<<"$fields"
      upstream=${version#*:}
      echo "Version: ${upstream%%-*}, from Debian's package $origin $version"
      echo "Source: Debian's source package $source $source_version (apt-get source $source=$source_version)"
      ;;
    esac
  done | awk '!seen[$0]++' | sort -s -t: -k1,1r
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
      tail -n +2 "$notices/$component.txt"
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
  write_notices
  ;;
*) echo "$usage" >&2; exit 2 ;;
esac
