#!/usr/bin/env python3
"""The script a user would write instead of each host command, with Python's json
module: the same read-change-write as the native floor (bench/NativeFloor.cpp).

usage: scale_reference.py export PROJECT CSV | import CSV PROJECT | apply NAME PROJECT | review PROJECT JSON
"""

import csv
import decimal
import json
import math
import sys

IDS = ["HiHi", "Hi", "Lo", "LoLo", "Status", "ROC", "Boolean", "BitArray"]
TYPE_TEXTS = {"HiHi": "HI_HI", "Hi": "HI", "Lo": "LO", "LoLo": "LO_LO", "Status": "Bad Status",
              "ROC": "Rate of Change", "Boolean": "Boolean", "BitArray": "BitArray"}
LEVELS = {"HiHi": 90, "Hi": 75, "Lo": 25, "LoLo": 10}
ROWS = {"analog": ["HiHi", "Hi", "Lo", "LoLo", "Status", "ROC"], "boolean": ["Boolean", "Status"],
        "bitarray": ["BitArray", "Status"], "default": ["Status"]}
INTEGERS = {"int8": (-128, 127), "uint8": (0, 255), "int16": (-32768, 32767), "uint16": (0, 65535),
            "int32": (-2 ** 31, 2 ** 31 - 1), "uint32": (0, 2 ** 32 - 1), "int64": (-2 ** 63, 2 ** 63),
            "uint64": (0, 2 ** 64)}
HEADER = ["variable", "alarm", "type", "enabled", "name", "priority", "ack type", "area", "description", "log",
          "level or change", "deadband or time", "alarm on", "invert mask", "select mask", "alarming"]
GUARDED = tuple("=+-@\t\r'")


def type_of(name):
    """(table, lowest, highest, integer)"""
    if name in ("float", "double"):
        return "analog", -math.inf, math.inf, False
    if name in INTEGERS:
        return ("analog",) + INTEGERS[name] + (True,)
    return {"bool": "boolean", "bitarray": "bitarray"}.get(name, "default"), -math.inf, math.inf, False


def number(d):
    """The shortest text that reads back as d, fixed or exponent, whichever is shorter (as C++ writes it)."""
    d = float(d)
    sign, digits, exponent = decimal.Decimal(repr(d)).normalize().as_tuple()
    digits = "".join(map(str, digits)).rstrip("0") or "0"
    point = len(digits) + exponent  # where the decimal point falls after the digits' first
    if point <= 0:
        fixed = "0." + "0" * -point + digits
    elif point >= len(digits):
        fixed = digits + "0" * (point - len(digits))
    else:
        fixed = digits[:point] + "." + digits[point:]
    power = point - 1
    scientific = (digits[0] + ("." + digits[1:] if len(digits) > 1 else "") +
                  "e%s%02d" % ("-" if power < 0 else "+", abs(power)))
    return ("-" if sign else "") + (fixed if len(fixed) <= len(scientific) or d == 0 else scientific)


def shown(properties, alarm, kind):
    table, lowest, highest, integer = kind
    get = lambda field, default: properties.get("Alarming:%s:%s" % (alarm, field), default)
    a = {"id": alarm, "enabled": get("Enabled", False) is True, "name": get("Name", alarm),
         "priority": int(min(max(get("Priority", 1), 1), 1000)), "ack": get("AckType", "Auto"),
         "area": get("Area", ""), "description": get("Description", ""), "log": get("AllowLog", True) is not False}
    if alarm in LEVELS:
        a["stored"] = get("Limit", LEVELS[alarm])
        limit = min(max(a["stored"], lowest), highest)
        a["first"] = round(limit) if integer else limit
        a["second"] = 100.0 * get("Deadband", 0.01)
    elif alarm == "ROC":
        a["first"], a["second"] = get("ROCChange", 1), get("ROCTime", 1)
    elif alarm in ("Boolean", "BitArray"):
        a["on"] = get("AlarmOn", "High" if alarm == "Boolean" else "Any")
        a["invert"], a["select"] = get("InvertMask", 0), get("SelectMask", 0xffffffff)
    return a


def text(t):
    return "'" + t if t.startswith(GUARDED) else t


def export(project_path, csv_path):
    with open(project_path, encoding="utf-8") as f:
        project = json.load(f)
    with open(csv_path, "w", encoding="utf-8", newline="") as f:
        out = csv.writer(f, lineterminator="\r\n")
        out.writerow(HEADER)
        for variable in project["variables"]:
            kind = type_of(variable["type"])
            properties = variable.get("properties", {})
            alarming = "true" if variable.get("alarming") is True else "false"
            for alarm in ROWS[kind[0]]:
                a = shown(properties, alarm, kind)
                valued = alarm in LEVELS or alarm == "ROC"
                bits = alarm == "BitArray"
                out.writerow([text(variable["name"]), alarm, TYPE_TEXTS[alarm], "true" if a["enabled"] else "false",
                              text(a["name"]), a["priority"], text(a["ack"]), text(a["area"]),
                              text(a["description"]), "true" if a["log"] else "false",
                              number(a["first"]) if valued else "", number(a["second"]) if valued else "",
                              text(a["on"]) if "on" in a else "", "0x%08x" % a["invert"] if bits else "",
                              "0x%08x" % a["select"] if bits else "", alarming])


def unguarded(t):
    return t[1:] if len(t) > 1 and t[0] == "'" and t[1] in GUARDED else t


def write(project, path):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(project, f, indent=4, ensure_ascii=False)
        f.write("\n")


def import_csv(csv_path, project_path):
    with open(project_path, encoding="utf-8") as f:
        project = json.load(f)
    by_name = {variable["name"]: variable for variable in project["variables"]}
    seen = set()
    with open(csv_path, encoding="utf-8", newline="") as f:
        records = csv.reader(f)
        next(records)
        for r in records:
            variable = by_name[r[0]]
            properties = variable.setdefault("properties", {})
            if r[0] not in seen:
                seen.add(r[0])
                # The page saves its whole state: the other tables' alarms off, its two event flags.
                rows = ROWS[type_of(variable["type"])[0]]
                for other in IDS:
                    if other not in rows:
                        properties["Alarming:%s:Enabled" % other] = False
                properties.setdefault("Alarming:EventOnDataChange", False)
                properties.setdefault("Alarming:EventOnUserInputOnly", True)
            alarm = r[1]
            prefix = "Alarming:%s:" % alarm
            properties[prefix + "Enabled"] = r[3] == "true"
            variable["alarming"] = r[15] == "true"
            if r[3] != "true":
                continue
            properties[prefix + "Name"] = unguarded(r[4])
            properties[prefix + "Priority"] = int(r[5])
            properties[prefix + "AckType"] = unguarded(r[6])
            properties[prefix + "Area"] = unguarded(r[7])
            properties[prefix + "Description"] = unguarded(r[8])
            properties[prefix + "AllowLog"] = r[9] == "true"
            if alarm in LEVELS:
                properties[prefix + "Limit"] = float(r[10])
                properties[prefix + "Deadband"] = float(r[11]) / 100.0
            elif alarm == "ROC":
                properties[prefix + "ROCChange"] = float(r[10])
                properties[prefix + "ROCTime"] = int(float(r[11]))
            elif alarm in ("Boolean", "BitArray"):
                properties[prefix + "AlarmOn"] = unguarded(r[12])
                if alarm == "BitArray":
                    properties[prefix + "InvertMask"] = int(r[13], 16)
                    properties[prefix + "SelectMask"] = int(r[14], 16)
    write(project, project_path)


def apply(source_name, project_path):
    with open(project_path, encoding="utf-8") as f:
        project = json.load(f)
    source = next(v for v in project["variables"] if v["name"] == source_name)
    table = type_of(source["type"])[0]
    settings = {k: v for k, v in source["properties"].items() if k.startswith("Alarming:")}
    for variable in project["variables"]:
        kind = type_of(variable["type"])
        if variable is source or kind[0] != table:
            continue
        properties = {k: v for k, v in variable.get("properties", {}).items() if not k.startswith("Alarming:")}
        for key, value in settings.items():
            if isinstance(value, str) and "{variable}" in value:
                value = value.replace("{variable}", variable["name"])
            elif key.endswith(":Limit") and isinstance(value, (int, float)):
                value = min(max(value, kind[1]), kind[2])
                if kind[3]:
                    value = round(value)
            properties[key] = value
        for other in IDS:
            if other not in ROWS[table]:
                properties.setdefault("Alarming:%s:Enabled" % other, False)
        variable["properties"] = properties
        variable["alarming"] = True
    write(project, project_path)


def review(project_path, json_path):
    with open(project_path, encoding="utf-8") as f:
        project = json.load(f)
    variables = project["variables"]
    findings, names, by_area, by_band, enabled_alarms = [], {}, {}, [0, 0, 0], 0
    for index, variable in enumerate(variables):
        kind = type_of(variable["type"])
        properties = variable.get("properties", {})
        alarming = variable.get("alarming") is True
        alarms = [shown(properties, alarm, kind) for alarm in ROWS[kind[0]]]
        add = lambda row, id, level, why: findings.append(
            (index, row, id, level, alarms[row]["id"] if row >= 0 else "", why))
        if kind[0] == "analog":
            previous, above = math.inf, None
            for row in range(4):
                a = alarms[row]
                if not a["enabled"]:
                    continue
                if above is not None and a["first"] >= previous:
                    add(row, "level-order", "error", "%s at %s is not below %s at %s" % (
                        TYPE_TEXTS[a["id"]], number(a["first"]), TYPE_TEXTS[alarms[above]["id"]], number(previous)))
                    break
                previous, above = a["first"], row
            for row in range(4):
                if alarms[row]["enabled"] and not kind[1] <= alarms[row]["stored"] <= kind[2]:
                    add(row, "level-out-of-range", "error", "the store holds the limit %s" % alarms[row]["stored"])
        enabled = 0
        for row, a in enumerate(alarms):
            if not a["enabled"]:
                continue
            enabled += 1
            if any(o["enabled"] and o["name"] == a["name"] for o in alarms[:row]):
                add(row, "duplicate-name", "error", 'the name "%s" is used twice' % a["name"])
            if not a["name"]:
                add(row, "empty-name", "warning", "the alarm has no name")
            if not a["description"]:
                add(row, "missing-description", "info", "the alarm has no description")
            if a["id"] in LEVELS and a["second"] == 0:
                add(row, "zero-deadband", "warning", "the deadband is 0")
            if a["id"] == "ROC" and a["second"] == 0:
                add(row, "zero-rate-time", "warning", "the time of the rate of change is 0")
            if a["name"]:
                names.setdefault(a["name"], []).append((index, row))
            if alarming:
                enabled_alarms += 1
                by_area[a["area"]] = by_area.get(a["area"], 0) + 1
                by_band[0 if a["priority"] <= 399 else 1 if a["priority"] <= 699 else 2] += 1
        if enabled and not alarming:
            add(-1, "enabled-while-alarming-off", "warning", "%d alarm(s) enabled" % enabled)
    for name, uses in names.items():
        if len(uses) > 1 and uses[0][0] != uses[-1][0]:
            for index, row in uses:
                findings.append((index, row, "name-in-other-variable", "warning", "",
                                 'the name "%s" is also used elsewhere' % name))
    for band, target in enumerate((80.0, 15.0, 5.0)):
        share = 100.0 * by_band[band] / enabled_alarms if enabled_alarms else target
        if abs(share - target) > 5.0:
            findings.append((len(variables), 0, "band-off-target", "warning", "",
                             "%s %% of the enabled alarms are in band %d" % (number(share), band)))
    findings.sort(key=lambda f: (f[0], f[1]))
    report = {"variables": len(variables), "enabledAlarms": enabled_alarms,
              "findings": [{"id": f[2], "level": f[3], "variable": variables[f[0]]["name"] if f[0] < len(variables)
                            else "", "alarm": f[4], "text": f[5]} for f in findings],
              "byArea": dict(sorted(by_area.items())), "byBand": by_band}
    with open(json_path, "w", encoding="utf-8") as f:
        json.dump(report, f, indent=4, ensure_ascii=False)
    print("%d finding(s) in %d variables." % (len(findings), len(variables)))


if __name__ == "__main__":
    commands = {"export": export, "import": import_csv, "apply": apply, "review": review}
    if len(sys.argv) != 4 or sys.argv[1] not in commands:
        sys.exit(__doc__)
    commands[sys.argv[1]](sys.argv[2], sys.argv[3])
