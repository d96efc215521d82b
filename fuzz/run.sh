#!/usr/bin/env bash
# Open-ended fuzzing: builds the fuzz targets and runs each for SECONDS (default
# 60) with a random seed on a corpus kept in build/fuzz/corpora (its seeds from
# fuzz/corpus/). How far it gets depends on the machine, so this is not part of
# the test command. A failing input is left in build/fuzz/crashes/: once its
# fault is mended, copy it to fuzz/regressions/TARGET/, where the gate replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
source fuzz/targets.sh
seconds=${1:-60}
fuzz_build

work=build/fuzz/corpora
crashes=build/fuzz/crashes
mkdir -p "$work" "$crashes"
failed=()
for target in "${fuzz_targets[@]}"; do
    mkdir -p "$work/$target"
    cp -n fuzz/corpus/"$target"/* "$work/$target/" 2>/dev/null || true
    log="build/fuzz/$target.log"
    if "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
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
