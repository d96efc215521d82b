#!/usr/bin/env bash
# The fuzz gate of the test command: replays every seed and regression input of
# each target, then runs it for a fixed number of inputs with a fixed seed from
# a fresh copy of its seeds, so that the same commit gets the same verdict on
# any machine. Exits non-zero when any target fails; its input is left in
# build/fuzz/crashes/.
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."
source fuzz/targets.sh
fuzz_build

# Addresses steer some of Qt's paths (hashes of pointers): without address
# randomisation a run repeats exactly. -reload=0: libFuzzer's rereading of its
# corpus folder goes by the clock.
fixed=()
if setarch -R true 2>/dev/null; then
    fixed=(setarch -R)
fi

crashes=build/fuzz/crashes
mkdir -p "$crashes"
failed=()
for target in "${fuzz_targets[@]}"; do
    binary="build/fuzz/fuzz/fuzz_$target"
    log="build/fuzz/$target.log"
    inputs=(fuzz/corpus/"$target"/* fuzz/regressions/"$target"/*)
    runs=${fuzz_gate_runs[$target]}
    # New inputs go to the first folder, a fresh one; the seeds stay as they are.
    work=$(mktemp -d)
    if "$binary" -artifact_prefix="$crashes/$target-" "${inputs[@]}" >"$log" 2>&1 &&
        "${fixed[@]}" "$binary" -runs="$runs" -seed=1 -reload=0 -print_final_stats=1 -artifact_prefix="$crashes/$target-" \
            "$work" "fuzz/corpus/$target" >>"$log" 2>&1; then
        result=ok
    else
        result=FAILED
        failed+=("$target")
    fi
    rm -rf "$work"
    printf 'fuzz %-14s %4d inputs replayed, %7d runs  %s\n' "$target" "${#inputs[@]}" "$runs" "$result"
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzz targets that failed: ${failed[*]} (inputs in $crashes, logs in build/fuzz/*.log)"
    exit 1
fi
