#!/usr/bin/env bash
# Refreshes translations/*.ts from the sources. lupdate does not follow the
# nested namespaces of the host's classes, so their contexts are put right after.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=/usr/lib/qt5/bin/lupdate
for ts in translations/*.ts; do
    "$lupdate" -no-obsolete -locations none source/dialog/plugins/alarming host -ts "$ts"
    python3 - "$ts" <<'PY'
import sys
import xml.etree.ElementTree as ET
path = sys.argv[1]
tree = ET.parse(path)
root = tree.getroot()
host_classes = {"HelpBrowser", "MainWindow", "Project", "VariableListModel", "VariablePropertiesDialog",
                "ModuleLoader", "CsvTransfer", "AlarmTransfer"}
contexts = {}
for context in list(root.findall('context')):
    name = context.find('name').text
    if name in host_classes:
        name = "vel::host::" + name
    elif name == "vel::host":
        name = "vel::host::Project"  # the helper of Project.cpp
    if name in contexts:
        for message in context.findall('message'):
            contexts[name].append(message)
        root.remove(context)
    else:
        context.find('name').text = name
        contexts[name] = context
tree.write(path, encoding='utf-8', xml_declaration=True)
PY
done
