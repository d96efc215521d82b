#!/usr/bin/env bash
# Checks what the Windows packaging made: the zip and the MSI hold the same
# files, byte for byte; no program or DLL in them carries a symbol table or
# debug information; the program and the module name their debug files, which
# the debug zip holds with the debug information.
#   check-package.sh PACKAGE_DIR VERSION WORK_DIR
set -euo pipefail
dir=$1 version=$2 work=$3
name=alarming-$version-win64
objdump=x86_64-w64-mingw32-objdump
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/zip" "$work/msi" "$work/debug"
(cd "$work/zip" && cmake -E tar xf "$dir/$name.zip")
(cd "$work/debug" && cmake -E tar xf "$dir/$name-debug.zip")
msiextract -C "$work/msi" "$dir/$name.msi" >/dev/null
zip=$work/zip/$name msi=$work/msi/Alarming debug=$work/debug/$name-debug
[ -f "$zip/alarming-host.exe" ] || fail "no alarming-host.exe in $name.zip"
diff -r "$zip" "$msi" >&2 || fail "the zip and the MSI differ"

while IFS= read -r -d '' binary; do
    relative=${binary#"$zip"/}
    sections=$("$objdump" -h "$binary")
    if grep -q ' \.debug_' <<<"$sections"; then
        fail "$relative has debug information"
    fi
    if "$objdump" -t "$binary" | grep -q '^\['; then
        fail "$relative has a symbol table"
    fi
done < <(find "$zip" \( -name '*.dll' -o -name '*.exe' \) -print0)

for file in alarming-host.exe alarming.dll; do
    link=$("$objdump" -s -j .gnu_debuglink "$zip/$file" | sed -n 's/^ [0-9a-f]* [0-9a-f ]*  //p' | tr -d '\n')
    [[ $link == "$file.debug"* ]] || fail "$file names '$link' as its debug file, not $file.debug"
    "$objdump" -h "$debug/$file.debug" | grep -q ' \.debug_info' || fail "$file.debug has no debug information"
done
echo "$(find "$zip" -type f | wc -l) files in $name.zip and .msi, all stripped; debug files for the program and the module"
