#!/usr/bin/env bash
# Refreshes translations/*.ts from the texts of the module and the host. A text
# that moved to another class keeps its translation.
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."
for ts in translations/*.ts; do
    before=$(mktemp)
    cp "$ts" "$before"
    /usr/lib/qt5/bin/lupdate -I . -no-obsolete -locations none -target-language de_DE source/dialog/plugins/alarming host -ts "$ts"
    python3 scripts/carry-translations.py "$before" "$ts"
    rm -f "$before"
done
