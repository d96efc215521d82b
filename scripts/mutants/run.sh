#!/usr/bin/env bash
# The mutants of one area (a folder here, or its name): scripts/mutate.py over it.
# Usage: scripts/mutants/run.sh AREA [mutate.py's options]
set -euo pipefail
cd "$(dirname "$0")/../.."
folder=${1:?an area of scripts/mutants/, or a folder of .patch files}
shift
[ -d "$folder" ] || folder=scripts/mutants/$folder
exec python3 scripts/mutate.py "$@" "$folder"
