#!/usr/bin/env bash
# Sets up, builds and runs every test of every configuration: Qt 5 (default,
# with valgrind's memcheck over the end-to-end tests), Qt 6, the sanitizer
# builds, the Windows build under Wine, and the fuzz gate (fixed inputs and
# run counts, so the verdict does not depend on the machine's speed).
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
    mkdir -p build
    # pipefail: a failing ctest fails the pipeline despite tee.
    if ! ctest --preset "$preset" -j "$jobs" 2>&1 | tee "build/ctest-$preset.log"; then
        failed+=("$preset")
    fi
done

echo "=== fuzz: every seed and regression input, then a fixed number of runs per target"
if ! bash fuzz/gate.sh; then
    failed+=(fuzz)
fi

echo "=== benchmarks (short runs; the ratios are what counts)"
bash bench/run.sh 0.05

# One closing line over every configuration's tests.
total=0
bad=0
for preset in "${presets[@]}"; do
    line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "build/ctest-$preset.log" | tail -n 1 || true)
    if [ -z "$line" ]; then
        continue
    fi
    total=$((total + $(echo "$line" | sed -E 's/.* out of ([0-9]+).*/\1/')))
    bad=$((bad + $(echo "$line" | sed -E 's/.*passed, ([0-9]+) tests failed.*/\1/')))
done

if [ ${#failed[@]} -ne 0 ]; then
    echo "FAILED configurations: ${failed[*]}"
    echo "tests: $((total - bad)) passed, $bad failed"
    exit 1
fi
echo "All configurations passed: ${presets[*]}, and the fuzz targets"
echo "tests: $((total - bad)) passed, $bad failed"
