#!/usr/bin/env bash
# Applies each mutant under scripts/mutants/ in turn to a clean tree, builds
# the default preset and runs the fast tests: a mutant the tests pass is one
# they do not catch. The tree is put back after each.
set -u
cd "$(dirname "$0")/../.."
for patch in scripts/mutants/*/*.patch; do
    git apply "$patch" || { echo "$patch: does not apply"; continue; }
    if ! cmake --build --preset default -j 6 > /dev/null 2>&1; then
        result="does not build"
    elif ctest --preset default -j 6 -LE memcheck > /dev/null 2>&1; then
        result="NOT CAUGHT"
    else
        result="caught"
    fi
    git apply -R "$patch"
    echo "$patch: $result"
done
cmake --build --preset default -j 6 > /dev/null 2>&1
