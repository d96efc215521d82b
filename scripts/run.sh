#!/usr/bin/env bash
# Sets up, builds, and opens the reference host on the sample project. Without
# a display it renders the sample's "Variable Properties" dialog to a PNG instead.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset default --log-level=WARNING
cmake --build --preset default -j "$(nproc)"

host=build/default/host/alarming-host
# Work on a copy: saving from the dialog writes the project file.
project=build/default/sample-project.json
[ -f "$project" ] || cp examples/sample-project.json "$project"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "Opening $project (double-click a variable to set up its alarms)"
    exec "$host" "$project"
fi
png=build/default/alarming-dialog.png
"$host" --screenshot "$png" --variable Tank1.Level "$project"
echo "No display: rendered the dialog of Tank1.Level to $png"
