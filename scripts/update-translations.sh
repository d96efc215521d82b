#!/usr/bin/env bash
# Refreshes translations/*.ts from the texts of the module and the host.
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."
for ts in translations/*.ts; do
    /usr/lib/qt5/bin/lupdate -I . -no-obsolete -locations none -target-language de_DE source/dialog/plugins/alarming host -ts "$ts"
done
