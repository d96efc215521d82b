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
