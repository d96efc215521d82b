#!/usr/bin/env bash
# Sets up, builds and runs every test of every configuration: Qt 5 (default,
# with valgrind's memcheck over the end-to-end tests), Qt 6, the sanitizer
# builds, the Windows build under Wine, and the fuzz targets briefly.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

presets=(default qt6 asan tsan windows)
jobs=$(nproc)
failed=()
for preset in "${presets[@]}"; do
    echo "=== $preset: configure and build"
    cmake --preset "$preset" --log-level=WARNING
    cmake --build --preset "$preset" -j "$jobs"
    echo "=== $preset: test"
    if ! ctest --preset "$preset" -j "$jobs"; then
        failed+=("$preset")
    fi
done

echo "=== fuzz: each target briefly on its seed corpus"
if ! FUZZ_SEED=1 bash fuzz/run.sh 15; then
    failed+=(fuzz)
fi

echo "=== benchmarks (short runs; the ratios are what counts)"
bash bench/run.sh 0.05

if [ ${#failed[@]} -ne 0 ]; then
    echo "FAILED configurations: ${failed[*]}"
    exit 1
fi
echo "All configurations passed: ${presets[*]}"
