#!/usr/bin/env bash
# Runs the benchmarks of the default build; each prints the ratios of its pairs,
# measured side by side in the same run. MIN_TIME per benchmark (default 0.5 s).
set -euo pipefail
cd "$(dirname "$0")/.."
min_time=${1:-0.5}
for bench in kor_bench page_bench transfer_bench; do
    if [ -x "build/default/bench/$bench" ]; then
        QT_QPA_PLATFORM=offscreen "build/default/bench/$bench" --benchmark_min_time="$min_time" 2>&1 \
            | grep -v -E 'XDG_RUNTIME_DIR|propagateSizeHints'
    fi
done
# The replay over a generated trace of 10^4 variables; REPLAY_SAMPLES=100000000
# for the README's figure.
if [ -x build/default/bench/replay_bench ]; then
    build/default/bench/replay_bench --samples "${REPLAY_SAMPLES:-1000000}" --variables 10000
fi
# Export, import, apply and review of a generated plant project beside the native
# floor and a Python script doing the same; the README has the table for 10^4 to 10^6.
if [ -x build/default/host/alarming-host ] && command -v python3 > /dev/null; then
    python3 bench/scale_bench.py --host build/default/host/alarming-host --sizes "${SCALE_BENCH_SIZES:-10000}"
fi
# The main window over a generated plant project; the README has 10^5 and 10^6.
if [ -x build/default/bench/window_bench ]; then
    build/default/bench/window_bench --variables "${WINDOW_BENCH_VARIABLES:-10000}" 2>&1 \
        | grep -v -E 'XDG_RUNTIME_DIR|propagateSizeHints'
fi
