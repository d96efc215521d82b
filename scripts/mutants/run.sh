#!/usr/bin/env bash
# Applies each mutant of a folder in turn, builds the default preset and runs
# the fast tests: a mutant the tests pass with is "not caught". A mutant that
# brings up a message box hangs its test until the timeout.
# Usage: scripts/mutants/run.sh scripts/mutants/document
set -uo pipefail
cd "$(dirname "$0")/../.."
folder=${1:?folder of .patch files}
for patch in "$folder"/*.patch; do
    name=$(basename "$patch" .patch)
    git apply "$patch" || { echo "$name: does not apply"; continue; }
    if ! cmake --build --preset default -j 6 >/dev/null 2>&1; then
        result="does not build"
    elif ctest --preset default -j 6 -LE memcheck --timeout 120 >/dev/null 2>&1; then
        result="NOT CAUGHT"
    else
        result="caught"
    fi
    git apply -R "$patch"
    echo "$name: $result"
done
cmake --build --preset default -j 6 >/dev/null 2>&1
