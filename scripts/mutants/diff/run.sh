#!/usr/bin/env bash
# Applies each mutant of the diff room in turn to the default build's tree,
# runs the fast tests and says whether they caught it; the tree is put back
# after each. usage: scripts/mutants/diff/run.sh [PATCH...]
set -uo pipefail
cd "$(dirname "$0")/../../.."
patches=("$@")
[ ${#patches[@]} -eq 0 ] && patches=(scripts/mutants/diff/*.patch)
for patch in "${patches[@]}"; do
    git apply "$patch" || { echo "does not apply: $patch"; exit 2; }
    if ! cmake --build --preset default -j 4 >/dev/null 2>&1; then
        verdict="does not build"
    elif ctest --preset default -j 4 -LE memcheck >/dev/null 2>&1; then
        verdict="NOT CAUGHT"
    else
        verdict="caught"
    fi
    git apply -R "$patch"
    echo "$(basename "$patch" .patch): $verdict"
done
cmake --build --preset default -j 4 >/dev/null 2>&1
