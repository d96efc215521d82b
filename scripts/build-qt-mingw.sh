#!/usr/bin/env bash
# Builds Qt 5.15 for Windows x64 (mingw-w64, posix threads) from Debian's own
# source package with Debian's patches, once, into a cache outside the work
# tree. The cache folder is named after a hash of this script, which pins the
# source version (and with it the patches, checked by apt against the .dsc) and
# the configure line: a changed recipe builds anew, an unchanged one is reused.
#
#   scripts/build-qt-mingw.sh          prints the Qt prefix (building it if needed)
#   ALARMING_QT_CACHE=DIR  JOBS=N      another cache root, another job count
set -euo pipefail

source_package=qtbase-opensource-src
source_version=5.15.8+dfsg-11+deb12u3
jobs=${JOBS:-8}
cache_root=${ALARMING_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/alarming}

configure_options=(
    -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32-
    -opensource -confirm-license -release -shared -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu -qt-zlib -qt-pcre -qt-libpng -qt-freetype -qt-harfbuzz
    -no-libjpeg -no-feature-tabletevent -no-feature-sql -no-feature-network
    -no-feature-xml -no-feature-concurrent -no-feature-printer -no-vulkan -no-direct2d
)

key=$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-16)
prefix=$cache_root/qt-mingw-$key
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

# One build at a time per recipe: a second caller waits and then reuses it.
mkdir -p "$cache_root"
exec 9>"$cache_root/qt-mingw-$key.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work=$cache_root/qt-mingw-$key.work
rm -rf "$work" "$prefix"
mkdir -p "$work"
log=$work/build.log
say() { echo "build-qt-mingw: $*" >&2; }
say "building Qt for Windows into $prefix (log: $log)"
start=$SECONDS

# A private apt set-up with deb-src entries; the machine's own stays untouched.
apt=$work/apt
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$apt/sources.list" <<EOF
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
EOF
apt_options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=-
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
apt-get "${apt_options[@]}" -qq update >>"$log" 2>&1
(cd "$work" && apt-get "${apt_options[@]}" -qq source --download-only \
    "$source_package=$source_version" >>"$log" 2>&1)
(cd "$work" && dpkg-source --no-check --skip-patches -x ./*.dsc src >>"$log" 2>&1)

# Debian's patches, in the order of their series.
while read -r patch _; do
    case "$patch" in ''|'#'*) continue ;; esac
    patch -d "$work/src" -p1 -s <"$work/src/debian/patches/$patch" >>"$log"
done <"$work/src/debian/patches/series"

# Qt's mkspec calls the plain tool names: put the -posix compilers first under them.
tools=$work/tools
mkdir -p "$tools"
for tool in gcc g++ c++ cpp gcc-ar gcc-nm gcc-ranlib; do
    ln -sf "$(command -v "x86_64-w64-mingw32-$tool-posix" || command -v "x86_64-w64-mingw32-$tool")" \
        "$tools/x86_64-w64-mingw32-$tool"
done
export PATH=$tools:$PATH

mkdir -p "$work/build"
cd "$work/build"
say "configure"
../src/configure -prefix "$prefix" "${configure_options[@]}" >>"$log" 2>&1
say "make -j$jobs"
make -j"$jobs" >>"$log" 2>&1
make install >>"$log" 2>&1

# Runtime DLLs beside Qt's, so the tests and the installed folder find them.
for dll in libstdc++-6.dll libgcc_s_seh-1.dll; do
    cp "$(x86_64-w64-mingw32-g++ -print-file-name=$dll)" "$prefix/bin/"
done
cp /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$prefix/bin/"
# The offscreen platform plugin reads its fonts from PREFIX/lib/fonts only.
mkdir -p "$prefix/lib/fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans{,-Bold,Mono}.ttf "$prefix/lib/fonts/"

cat >"$prefix/recipe.txt" <<EOF
source: $source_package $source_version
patches: $(grep -cvE '^(#|$)' "$work/src/debian/patches/series") of debian/patches/series
configure: ${configure_options[*]}
built in: $((SECONDS - start)) s with $jobs jobs
EOF
cp "$log" "$prefix/build.log"
touch "$prefix/.complete"
cd "$cache_root"
rm -rf "$work"
say "done in $((SECONDS - start)) s"
echo "$prefix"
