#!/usr/bin/env bash
# Runs the fast tests against each mutant of a folder (default: transfer) and
# tells which the tests catch. Each .patch is one line changed, applied to
# the tree and taken back afterwards; the default preset must be configured.
set -uo pipefail
cd "$(dirname "$0")/../.."
folder=${1:-transfer}
jobs=${MUTANT_JOBS:-6}
caught=0 missed=0
for patch in scripts/mutants/"$folder"/*.patch; do
    name=$(basename "$patch" .patch)
    git apply "$patch" || { echo "$name: does not apply"; exit 2; }
    if ! cmake --build --preset default -j "$jobs" >/tmp/mutant-build.log 2>&1; then
        result="caught (does not build)"
    elif ctest --preset default -j "$jobs" -LE "memcheck|large" >/tmp/mutant-test.log 2>&1; then
        result="NOT caught"
    else
        result="caught: $(grep -aoE '[0-9]+ tests failed out of [0-9]+' /tmp/mutant-test.log)"
    fi
    git apply -R "$patch"
    case $result in caught*) caught=$((caught + 1)) ;; *) missed=$((missed + 1)) ;; esac
    echo "$name: $result"
done
cmake --build --preset default -j "$jobs" >/dev/null
echo "caught $caught, not caught $missed"
