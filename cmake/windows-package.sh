#!/usr/bin/env bash
# The Windows product from a built windows preset: the installed folder with
# every program and DLL stripped, as a zip and as a 64-bit MSI, and the debug
# information of the program and the module in a zip of its own.
#   windows-package.sh BUILD_DIR OUT_DIR VERSION
set -euo pipefail
build=$1 out=$2 version=$3
here=$(cd "$(dirname "$0")" && pwd)
name=alarming-$version-win64
tools=x86_64-w64-mingw32-

stage=$out/stage
rm -rf "$stage" "$out/$name.zip" "$out/$name-debug.zip" "$out/$name.msi"
mkdir -p "$stage/$name" "$stage/$name-debug"
cmake --install "$build" --prefix "$stage/$name" >/dev/null

# Windows debuggers cannot read DWARF: it goes to NAME.debug, which gdb finds
# through the debug link when it lies beside the program.
for file in alarming-host.exe alarming.dll; do
    "${tools}objcopy" --only-keep-debug "$stage/$name/$file" "$stage/$name-debug/$file.debug"
done
# Every program and DLL without symbols or debug information, Qt's and the
# mingw runtime's too (libstdc++-6.dll: 23.7 MB, 2 MB stripped); a PE file's
# exports and imports are tables of their own, which stripping keeps.
find "$stage/$name" \( -name '*.dll' -o -name '*.exe' \) -exec "${tools}strip" --strip-all {} +
find "$stage/$name" -name '*.a' -exec "${tools}strip" --strip-debug {} +
for file in alarming-host.exe alarming.dll; do
    (cd "$stage/$name-debug" && "${tools}objcopy" --add-gnu-debuglink="$file.debug" "$stage/$name/$file")
done

(cd "$stage" && cmake -E tar cf "$out/$name.zip" --format=zip "$name")
(cd "$stage" && cmake -E tar cf "$out/$name-debug.zip" --format=zip "$name-debug")

# Each file a component of its own, its id derived from its path: the same
# file keeps its component in every build.
find "$stage/$name" -type f | LC_ALL=C sort \
    | wixl-heat -p "$stage/$name/" --var var.SourceDir --component-group ProductFiles --directory-ref INSTALLDIR \
          --win64 > "$stage/files.wxs"
# wixl takes sources relative to where it runs.
(cd "$stage" && wixl --arch x64 -D SourceDir="$name" -D Version="$version" -D Win64=yes \
    -o "$out/$name.msi" "$here/alarming.wxs" files.wxs)
echo "$out/$name.zip"
echo "$out/$name-debug.zip"
echo "$out/$name.msi"
