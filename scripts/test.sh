#!/usr/bin/env bash
# Sets up, builds and runs every test of every configuration: Qt 5 (default),
# Qt 6, the sanitizer builds and the Windows build under Wine.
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

if [ -x build/default/bench/kor_bench ]; then
    echo "=== benchmarks (short run; the ratios are what counts)"
    build/default/bench/kor_bench --benchmark_min_time=0.05
fi

if [ ${#failed[@]} -ne 0 ]; then
    echo "FAILED configurations: ${failed[*]}"
    exit 1
fi
echo "All configurations passed: ${presets[*]}"
