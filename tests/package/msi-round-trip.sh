#!/usr/bin/env bash
# Installs the MSI under Wine as a user would (msiexec /i /qn, in a Wine prefix
# of its own), runs the installed program's screenshot command with nothing of
# the build on the path, and uninstalls it: the folder, the Start-menu entry and
# the registry key must be gone.
#   msi-round-trip.sh MSI WORK_DIR
set -euo pipefail
msi=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$2
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
export WINEPREFIX=$work/prefix WINEDEBUG=-all
# No menu entries of the Linux desktop for the shortcut, and no Mono or Gecko offers.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WINEPATH
rm -rf "$work"
mkdir -p "$work"
"$wine" wineboot -i >/dev/null 2>&1

windows() { printf 'Z:%s' "${1//\//\\}"; }
folder="$WINEPREFIX/drive_c/Program Files/Alarming"
# Windows puts a per-machine entry under ProgramData; Wine 8 under the user's
# AppData whatever ALLUSERS says.
menu="Microsoft/Windows/Start Menu/Programs/Alarming.lnk"
entries=("$WINEPREFIX/drive_c/ProgramData/$menu" "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/$menu")
fail() { echo "FAIL: $*" >&2; exit 1; }

"$wine" msiexec /i "$(windows "$msi")" /qn || fail "msiexec /i exited with $?"
[ -f "$folder/alarming-host.exe" ] || fail "no $folder/alarming-host.exe after the install"
[ -f "${entries[0]}" ] || [ -f "${entries[1]}" ] || fail "no Start-menu entry Alarming.lnk"

png=$work/dialog.png
"$wine" "C:\\Program Files\\Alarming\\alarming-host.exe" --screenshot "$(windows "$png")" --variable Tank1.Level \
    "C:\\Program Files\\Alarming\\examples\\sample-project.json" || fail "the installed program exited with $?"
# A dialog with its text is some tens of kilobytes; without fonts or a page, far less.
size=$(stat -c %s "$png" 2>/dev/null || echo 0)
[ "$size" -gt 20000 ] || fail "the screenshot has $size bytes"

"$wine" msiexec /x "$(windows "$msi")" /qn || fail "msiexec /x exited with $?"
[ ! -e "$folder" ] || fail "left behind: $(cd "$folder" && find . | head)"
for entry in "${entries[@]}"; do
    [ ! -e "$entry" ] || fail "left behind: $entry"
done
! "$wine" reg query 'HKLM\Software\Alarming' >/dev/null 2>&1 || fail "left behind: HKLM\\Software\\Alarming"
echo "installed, ran and uninstalled $(basename "$msi")"
