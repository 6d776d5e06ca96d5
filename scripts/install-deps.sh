#!/usr/bin/env bash
# Installs, from Debian's archive only, whatever the build, the viewer and the
# tests need and this machine lacks: the packages named in scripts/deps/*.list
# (one concern a file; '#' starts a comment). A list whose packages come from
# a foreign architecture says so in a line "# architecture: i386"; that
# architecture is added to dpkg first. Idempotent: a machine that has them all
# is left untouched and no package index is fetched.
set -euo pipefail
cd "$(dirname "$0")"

packages=()
architectures=()
for list in deps/*.list; do
  # shellcheck disable=SC2207
  packages+=($(sed 's/#.*//' "$list"))
  # shellcheck disable=SC2207
  architectures+=($(sed -n 's/^#[[:space:]]*architecture:[[:space:]]*//p' "$list"))
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
known=" $(dpkg --print-architecture) $(dpkg --print-foreign-architectures | tr '\n' ' ') "
for arch in "${architectures[@]}"; do
  case "$known" in
  *" $arch "*) ;;
  *)
    echo "adding the package architecture $arch"
    "${sudo[@]}" dpkg --add-architecture "$arch"
    known+="$arch "
    ;;
  esac
done
# A source that cannot be reached should not stop the install from the rest.
"${sudo[@]}" apt-get update -qq || echo "install-deps: package index update reported errors; installing anyway" >&2
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
