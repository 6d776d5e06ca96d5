#!/usr/bin/env bash
# installer-session.sh REPORT_DIR SETUP...: run in a Wine prefix of its own
# (wine-prefix.sh run), the life of an installation as its user has it:
# each SETUP in turn installed silently (/S) over the one before, the viewer
# started from the Start-menu shortcut the last one made (and waited for:
# the caller drives it), then the uninstaller that the Uninstall key names
# run silently. REPORT_DIR gets what the caller checks:
#   installed    the files of the program's folder, "<size> <name>", after
#                the last install
#   key          the Uninstall key's values, "<name>=<value>", after it
#   shortcuts    the Start menu's shortcuts, "<path>: <target>" (the target
#                as the shortcut file holds it)
#   viewer       the status the viewer ended with
#   left         what the uninstaller left behind: files and folders of
#                drive C that were not there before the first install (Wine's
#                own included), and the key, if it is still there
# Ends with status 0 once all that is written.
set -euo pipefail
report=${1:?usage: installer-session.sh REPORT_DIR SETUP...}
shift
# Wine would write the shortcut's twin into the user's own desktop menus.
export WINEDLLOVERRIDES="winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvel'
drive=$WINEPREFIX/drive_c
mkdir -p "$report"

# Every file and folder of drive C.
snapshot() {
  (cd "$drive" && find .) | LC_ALL=C sort
}
snapshot >"$report/before"

for setup in "$@"; do
  # The setup program and the uninstaller it starts end before their work
  # does: the server's end is the session's.
  wine "$setup" /S
  wineserver -w
done

program=$(winepath -u 'C:\Program Files\Quorvel')
(cd "$program" && find . -type f -printf '%s %P\n' | LC_ALL=C sort) >"$report/installed"
# "    <name>    <type>    <value>"
wine reg query "$key" 2>/dev/null | tr -d '\r' |
  sed -n 's/^    \([^ ]*\)    REG_[A-Z_]*    \(.*\)$/\1=\2/p' >"$report/key"
: >"$report/shortcuts"
while IFS= read -r -d '' lnk; do
  # A shell link names its target in the ANSI or the UTF-16 form.
  target=$( { strings -a "$lnk"; strings -a -el "$lnk"; } | grep -i -m1 '^[A-Z]:\\.*\.exe$' || true)
  echo "${lnk#"$drive"/}: $target" >>"$report/shortcuts"
done < <(find "$drive/ProgramData/Microsoft/Windows/Start Menu" "$drive/users" -iname '*.lnk' -print0 2>/dev/null)

# As the Start menu starts it: through the shortcut.
shortcut=$drive/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Quorvel.lnk
status=0
wine start /wait /unix "$shortcut" || status=$?
echo "$status" >"$report/viewer"
wineserver -w

uninstall=$(sed -n 's/^UninstallString=//p' "$report/key" | tr -d '"')
wine "$uninstall" /S
wineserver -w
snapshot | LC_ALL=C comm -13 "$report/before" - >"$report/left"
wine reg query "$key" >/dev/null 2>&1 && echo "$key" >>"$report/left"
exit 0
