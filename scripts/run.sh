#!/usr/bin/env bash
# Sets up, builds, and opens the reference host on the sample project.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset default --log-level=WARNING
cmake --build --preset default -j "$(nproc)"

host=build/default/host/alarming-host
if [ ! -x "$host" ]; then
    echo "Built the support library and the module; the reference host is not part of this build yet."
    exit 0
fi
