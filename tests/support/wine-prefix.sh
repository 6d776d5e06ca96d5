#!/usr/bin/env bash
# Wine prefixes for the tests of the Windows build, under an X server that the
# caller has started (DISPLAY must be set before the first wine command: a
# prefix first started without a display has none for the rest of its life).
#   wine-prefix.sh create TEMPLATE [win32|win64]
#                                       makes the run's one template prefix,
#                                       32-bit (the default) or 64-bit
#   wine-prefix.sh run TEMPLATE [--dpi N] CMD...
#                                       runs CMD in a fresh copy of it, with
#                                       WINEPREFIX set, and removes the copy;
#                                       --dpi sets the copy's desktop to N dots
#                                       per inch (96 when not given)
# The template is a prefix with the dialogs' Song face substituted and the
# captions' face linked to it ("宋体" is not installed; without the substitute
# every Chinese glyph is a box), a 64-bit one running 32-bit programs too,
# and unmanaged windows (without a window manager, each dialog that
# closes would cost a two-second wait for one).
set -euo pipefail

[ -n "${DISPLAY:-}" ] || { echo "wine-prefix: DISPLAY is not set" >&2; exit 1; }
# Wine's own diagnostics would mix with the programs' standard error.
export WINEDEBUG=-all

create() {
  local template=$1
  export WINEARCH=${2:-win32}
  rm -rf "$template"
  mkdir -p "$(dirname "$template")"
  export WINEPREFIX=$template
  local work
  work=$(mktemp -d)
  # shellcheck disable=SC2064
  trap "rm -rf '$work'" RETURN
  # No .NET or HTML engine: Debian ships neither, and their installers would
  # wait for an answer.
  if ! WINEDLLOVERRIDES="mscoree=;mshtml=" wineboot -i >"$work/wineboot.log" 2>&1; then
    cat "$work/wineboot.log" >&2
    return 1
  fi
  {
    printf '\xff\xfe'
    printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
      '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
      '"宋体"="AR PL UMing CN"' '' \
      '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' \
      '"Managed"="N"' | iconv -f UTF-8 -t UTF-16LE
  } >"$work/settings.reg"
  wine regedit /S "$(winepath -w "$work/settings.reg")"
  # Wine draws the captions in its own Tahoma, which has no Chinese glyph:
  # linked to the Song face, it draws the About box's "关于" from there.
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
    /v Tahoma /t REG_MULTI_SZ /d 'uming.ttc,AR PL UMing CN' /f >/dev/null
  wineserver -w
}

run() {
  local template=$1
  shift
  [ -d "$template" ] || { echo "wine-prefix: no template prefix at $template" >&2; exit 1; }
  local dpi=
  if [ "${1:-}" = --dpi ]; then
    dpi=${2:?dots per inch}
    shift 2
  fi
  local copy
  copy=$(mktemp -d)
  cp -a "$template/." "$copy"
  export WINEPREFIX=$copy
  set +e
  if [ -n "$dpi" ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  fi && "$@"
  local status=$?
  set -e
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  rm -rf "$copy"
  return "$status"
}

case "${1:-}" in
create) create "${2:?template folder}" "${3:-}" ;;
run) run "${2:?template folder}" "${@:3}" ;;
*)
  echo "usage: wine-prefix.sh create TEMPLATE [win32|win64] | run TEMPLATE [--dpi N] COMMAND..." >&2
  exit 2
  ;;
esac
