#!/usr/bin/env bash
# Builds the fuzz targets and runs each for SECONDS (default 60) on a copy of
# its seed corpus under fuzz/corpus/. Exits non-zero when any target crashes;
# the crashing input is left in build/fuzz/crashes/. FUZZ_SEED fixes libFuzzer's
# seed (the test command uses 1, so that its short runs repeat); 0 is a random one.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
seed=${FUZZ_SEED:-0}

cmake --preset fuzz --log-level=WARNING
cmake --build --preset fuzz -j "$(nproc)"

work=build/fuzz/corpora
crashes=build/fuzz/crashes
mkdir -p "$work" "$crashes"
failed=()
for target in compare ansi_to_wide hex_spinbox project_file store_values; do
    mkdir -p "$work/$target"
    cp -n fuzz/corpus/$target/* "$work/$target/" 2>/dev/null || true
    log="build/fuzz/$target.log"
    if QT_QPA_PLATFORM=offscreen "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -seed="$seed" -print_final_stats=1 \
        -artifact_prefix="$crashes/$target-" "$work/$target" >"$log" 2>&1; then
        result=ok
    else
        result=CRASH
        failed+=("$target")
    fi
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    printf 'fuzz %-14s %10s runs in %ss  %s\n' "$target" "$runs" "$seconds" "$result"
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzz targets that crashed: ${failed[*]} (inputs in $crashes, logs in build/fuzz/*.log)"
    exit 1
fi
