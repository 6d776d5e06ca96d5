#!/usr/bin/env bash
# check-in-chroots.sh [WORK_DIR]: the Debian package on clean systems, made
# by mmdebstrap from the archive this machine's apt sources name:
#   - built, its build-time tests included, in a minimal chroot of each
#     release below that holds only the declared Build-Depends, twice: from
#     the release's main suite alone, as a system never updated has it, and
#     with its updates and security fixes; a compiler warning in a build
#     fails it;
#   - each release's package's autopkgtest (debian/tests/) run on a fresh
#     system of that release, and the bookworm package's on a fresh trixie
#     too, each installing the package and what the test needs from its own
#     release.
# Each system is made afresh (a few minutes and some hundred megabytes of
# downloads each), so this is not part of `make test`. The logs and the
# packages stay in WORK_DIR (default: a new folder under /tmp); a summary
# with the time of each step is printed at the end. JOBS, when set, bounds
# the parallel build. Meant to run as root (mmdebstrap's root mode); as
# another user mmdebstrap takes its unshare mode, which needs subordinate
# ids for that user (/etc/subuid).
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
releases=(bookworm trixie)
# The release whose package is installed on every release.
home=bookworm
jobs=${JOBS:-$(nproc)}
work=${1:-$(mktemp -d /tmp/quorvel-chroots.XXXXXX)}
mkdir -p "$work"
work=$(cd "$work" && pwd)

# --- The archive: the machine's own sources of its release, for another
# The suites of this machine's release (bookworm, bookworm-updates,
# bookworm-security) become those of the other (trixie, trixie-updates,
# trixie-security), from the same URIs; a release's point updates and
# security fixes are part of a clean system of it. One-line format "deb
# [options] URI suite components..." and deb822 stanzas alike.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:?}")
eval "$(apt-config shell machine_list Dir::Etc::sourcelist/f machine_parts Dir::Etc::sourceparts/d)"
# archive_sources RELEASE [main]: one "deb URI SUITE COMPONENTS" line a
# suite; with "main", the release's own suite alone.
archive_sources() {
  local f
  for f in "$machine_list" "$machine_parts"*.list; do
    [ -f "$f" ] || continue
    sed 's/\[[^]]*\]//' "$f" | awk '$1 == "deb" { c = $4; for (i = 5; i <= NF; i++) c = c " " $i; print $2, $3, c }'
  done
  for f in "$machine_parts"*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
      {
        uris = ""; suites = ""; components = ""; deb = 0; enabled = 1
        for (i = 1; i <= NF; i++) {
          line = $i
          if (line ~ /^#/) continue
          key = tolower(line); value = line; sub(/^[^:]*:[ \t]*/, "", value)
          if (key ~ /^types:/ && (" " value " ") ~ /[ \t]deb[ \t]/) deb = 1
          if (key ~ /^enabled:/ && tolower(value) == "no") enabled = 0
          if (key ~ /^uris:/) uris = value
          if (key ~ /^suites:/) suites = value
          if (key ~ /^components:/) components = value
        }
        if (!deb || !enabled) next
        n = split(uris, u, /[ \t]+/); m = split(suites, s, /[ \t]+/)
        for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) print u[i], s[j], components
      }' "$f"
  done |
    awk -v from="$codename" -v to="$1" -v only="${2:-}" '
      ($2 == from || (only != "main" && index($2, from "-") == 1)) {
        suite = to substr($2, length(from) + 1); $1 = "deb " $1; $2 = suite; print }'
}
for release in "${releases[@]}"; do
  archive_sources "$release" | grep -q " $release " ||
    { echo "check-in-chroots: no apt source of this machine's release ($codename)" >&2; exit 1; }
done

summary=()
# step NAME LOG command...: runs a step with its output in LOG, and notes
# its result and time; a failed step shows its log's end and ends the run.
step() {
  local name=$1 log=$2 start status=0
  shift 2
  echo "== $name (log: $log)"
  start=$(date +%s)
  "$@" >"$log" 2>&1 || status=$?
  local took=$(($(date +%s) - start))
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$log" >&2
    summary+=("FAIL  $name  ${took} s")
    printf '%s\n' "${summary[@]}"
    echo "check-in-chroots: $name failed (status $status); see $log" >&2
    exit 1
  fi
  summary+=("ok    $name  ${took} s")
}

# --- The source package, from the files git would commit
rm -rf "$work/source"
"$src/scripts/copy-tracked.sh" "$src" "$work/source/quorvel"
(cd "$work/source/quorvel" && dpkg-source --build . >/dev/null)
dsc=$(echo "$work"/source/quorvel_*.dsc)

# build_in RELEASE SUITES: builds the binary packages as a user, with the
# Build-Depends apt finds for the source in the chroot made from SUITES
# ("main": the release's main suite alone; "updated": with its updates),
# into $work/RELEASE-SUITES/.
build_in() {
  local release=$1 suites=$2 sources
  mapfile -t sources < <(archive_sources "$release" "${suites/updated/}")
  rm -rf "${work:?}/$release-$suites"
  mkdir -p "$work/$release-$suites"
  OUT=$work/$release-$suites mmdebstrap --variant=buildd --aptopt='APT::Install-Recommends "false"' \
    --customize-hook='mkdir -p "$1/build" && cp '"$work"'/source/quorvel_* "$1/build/"' \
    --customize-hook='chroot "$1" useradd --create-home builder' \
    --customize-hook='chroot "$1" sh -ec "cd /build && dpkg-source -x quorvel_*.dsc quorvel && chown -R builder /build && apt-get build-dep -y ./quorvel"' \
    --customize-hook='chroot "$1" runuser -u builder -- sh -ec "cd /build/quorvel && dpkg-buildpackage -b -us -uc -J'"$jobs"'"' \
    --customize-hook='cp "$1"/build/*.deb "$1"/build/*.buildinfo "$OUT/"' \
    "$release" /dev/null "${sources[@]}"
}

# no_warnings LOG: the compilers of the build in LOG warned about nothing.
no_warnings() {
  if grep -E 'warning: .*\[-W' "$1"; then
    echo "the compilers warned (above)"
    return 1
  fi
}

for release in "${releases[@]}"; do
  for suites in main updated; do
    log=$work/$release-$suites-build.log
    step "$release ($suites): build with tests" "$log" build_in "$release" "$suites"
    step "$release ($suites): no compiler warnings" "$work/$release-$suites-warnings.log" \
      no_warnings "$log"
  done
done

# --- The autopkgtest of each release's package on its release, and of the
# home release's package on the others
# It runs inside the fresh system, by autopkgtest's null server there, which
# installs the package and the test's Depends with that system's apt: the
# unshare server would need subordinate ids that root has none of.
# autopkgtest_on RELEASE FROM: the package built on release FROM, tested on
# RELEASE, into $work/RELEASE-autopkgtest-of-FROM/.
autopkgtest_on() {
  local release=$1 from=$2 sources deb out
  mapfile -t sources < <(archive_sources "$release")
  deb=$(echo "$work/$from-updated"/quorvel_*_"$(dpkg --print-architecture)".deb)
  out=$work/$release-autopkgtest-of-$from
  rm -rf "$out"
  OUT=$out mmdebstrap --variant=minbase --include=autopkgtest \
    --aptopt='APT::Install-Recommends "false"' \
    --customize-hook='mkdir -p "$1/test" && cp '"$deb $work"'/source/quorvel_* "$1/test/"' \
    --customize-hook='chroot "$1" sh -ec "cd /test && autopkgtest --no-built-binaries --output-dir /test/out ./$(basename '"$deb"') ./quorvel_*.dsc -- null" || { status=$?; cp -r "$1/test/out" "$OUT"; exit $status; }' \
    --customize-hook='cp -r "$1/test/out" "$OUT"' \
    "$release" /dev/null "${sources[@]}"
}
# RELEASE:PACKAGE'S RELEASE, each package built with its release's updates.
runs=()
for release in "${releases[@]}"; do
  runs+=("$release:$release")
  [ "$release" = "$home" ] || runs+=("$release:$home")
done
for run in "${runs[@]}"; do
  release=${run%%:*} from=${run#*:}
  step "$release: autopkgtest of the $from package" "$work/$release-autopkgtest-of-$from.log" \
    autopkgtest_on "$release" "$from"
done

printf '%s\n' "${summary[@]}"
echo "check-in-chroots: passed on ${releases[*]}; logs and packages in $work"
