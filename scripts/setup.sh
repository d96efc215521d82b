#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config git
    libicu-dev rapidjson-dev libxxhash-dev googletest libgtest-dev libgmock-dev libbenchmark-dev
    qtbase5-dev qttools5-dev qttools5-dev-tools qttranslations5-l10n
    qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
    g++-mingw-w64-x86-64-posix wine64 msitools wixl
    clang libclang-rt-14-dev valgrind
    python3
    fonts-dejavu-core
    chromium
    libreoffice-calc-nogui
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null; then
    sudo=(sudo)
else
    echo "Missing packages (${missing[*]}) and no sudo: install them as root." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq "${missing[@]}"
