#!/usr/bin/env bash
# install-deps.sh [SET...]: installs, from Debian's archive only, the
# packages of the named sets that this machine lacks. A set is the lists in
# scripts/deps/*.list (one concern a file; '#' starts a comment) whose line
# "# set: NAME" names it: "run" is what building and running the viewer
# needs (`make run`), "test" the rest of what `make test` and the other
# targets use. No SET: every list. A list whose packages come from a foreign
# architecture says so in a line "# architecture: i386"; that architecture is
# added to dpkg first. Idempotent: a machine that has them all is left
# untouched and no package index is fetched. Another package manager's run
# is waited for, not failed on.
set -euo pipefail
cd "$(dirname "$0")"

# As long as an install of the whole set may take on a slow mirror.
lock_timeout=${INSTALL_DEPS_LOCK_TIMEOUT:-1800}

set_of() {
  sed -n 's/^#[[:space:]]*set:[[:space:]]*//p' "$1"
}

wanted=("$@")
for s in "${wanted[@]}"; do
  case "$s" in
  run | test) ;;
  *)
    echo "install-deps: unknown set '$s' (run, test)" >&2
    exit 2
    ;;
  esac
done

packages=()
architectures=()
for list in deps/*.list; do
  set=$(set_of "$list")
  case "$set" in
  run | test) ;;
  *)
    echo "install-deps: $list names no set (# set: run or test)" >&2
    exit 2
    ;;
  esac
  if [ ${#wanted[@]} -gt 0 ] && [[ " ${wanted[*]} " != *" $set "* ]]; then
    continue
  fi
  # shellcheck disable=SC2207
  packages+=($(sed 's/#.*//' "$list"))
  # shellcheck disable=SC2207
  architectures+=($(sed -n 's/^#[[:space:]]*architecture:[[:space:]]*//p' "$list"))
done

dpkg_status() {
  dpkg-query -W -f='${db:Status-Want} ${db:Status-Status}' "$1" 2>/dev/null
}
# Installed but for the triggers another install has still to run (at its
# end): the package's files are all there.
pending() {
  case "$(dpkg_status "$1")" in
  *" triggers-pending" | *" triggers-awaited") return 0 ;;
  *) return 1 ;;
  esac
}
installed() {
  case "$(dpkg_status "$1")" in
  *" installed") return 0 ;;
  *) pending "$1" ;;
  esac
}

# With the test set, the Debian package's Build-Depends are checked here,
# once: its build in the tests does not read dpkg's state again.
# dpkg-checkbuilddeps takes a package whose triggers are pending for
# missing; that one counts.
check_build_deps() {
  if [ ${#wanted[@]} -gt 0 ] && [[ " ${wanted[*]} " != *" test "* ]]; then
    return 0
  fi
  local unmet p
  unmet=$(dpkg-checkbuilddeps ../debian/control 2>&1) && return 0
  case "$unmet" in
  *"Unmet build dependencies: "*) ;;
  *)
    echo "$unmet" >&2
    exit 1
    ;;
  esac
  unmet=${unmet##*Unmet build dependencies: }
  for p in $(sed -E 's/\([^)]*\)//g; s/<[^>]*>//g; s/\|/ /g' <<<"$unmet"); do
    pending "$p" || {
      echo "install-deps: the package's Build-Depends are not all installed: $unmet" >&2
      exit 1
    }
  done
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  check_build_deps
  exit 0
fi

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
apt=("${sudo[@]}" apt-get -o "DPkg::Lock::Timeout=$lock_timeout")
# A source that cannot be reached should not stop the install from the rest.
"${apt[@]}" update -qq || echo "install-deps: package index update reported errors; installing anyway" >&2
"${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
check_build_deps
