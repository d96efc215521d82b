#!/usr/bin/env python3
"""A plant's project of any size, as a user's would look, the same for every run.

Names like "Area12.Unit3.Pump7.Pressure", German descriptions with umlauts and
°C, every data type of the sample project, the four levels on every analog
variable and a rate of change on every third of them, boolean and bit-array
alarms, a few faults a review finds (levels out of order, a missing
description, a deadband of 0). About 1,550 bytes of JSON a variable written
compact, 2,300 indented as the host writes it.

usage: plant_project.py [--compact|--indented] COUNT PATH    (prints the name of the first analog variable)
"""

import json
import os
import random
import sys

SEED = 20240229

# Per piece of equipment: its signals, each (name, data type, unit, low, high).
SIGNALS = [
    ("Pressure", "float", "bar", 0, 16),
    ("Temperature", "double", "°C", -20, 180),
    ("Level", "float", "%", 0, 100),
    ("Flow", "float", "m³/h", 0, 250),
    ("Position", "uint8", "%", 0, 100),
    ("Speed", "int16", "1/min", -3000, 3000),
    ("Torque", "int8", "%", -100, 100),
    ("Starts", "uint16", "", 0, 60000),
    ("Batch", "int32", "", 0, 1000000),
    ("Weight", "uint32", "kg", 0, 40000),
    ("EnergyTotal", "int64", "kWh", 0, 10 ** 9),
    ("EnergyMeter", "uint64", "Wh", 0, 10 ** 12),
    ("Running", "bool", "", 0, 1),
    ("StatusWord", "bitarray", "", 0, 65535),
    ("Comment", "text", "", 0, 0),
    ("Started", "datetime", "", 0, 0),
    ("Profile", "float[]", "", 0, 0),
]
ANALOG = {"float", "double", "int8", "uint8", "int16", "uint16", "int32", "uint32", "int64", "uint64"}
EQUIPMENT = ["Pump", "Valve", "Tank", "Boiler", "Mixer", "Heater", "Compressor", "Dryer"]
GERMAN = {"Pump": "Pumpe", "Valve": "Ventil", "Tank": "Behälter", "Boiler": "Kessel", "Mixer": "Rührwerk",
          "Heater": "Erhitzer", "Compressor": "Verdichter", "Dryer": "Trockner"}
WHAT = {"Pressure": "Druck", "Temperature": "Temperatur", "Level": "Füllstand", "Flow": "Durchfluss",
        "Position": "Stellung", "Speed": "Drehzahl", "Torque": "Drehmoment", "Starts": "Anläufe",
        "Batch": "Chargennummer", "Weight": "Gewicht", "EnergyTotal": "Energie gesamt",
        "EnergyMeter": "Energiezähler", "Running": "Läuft", "StatusWord": "Störmeldewort",
        "Comment": "Bemerkung", "Started": "Startzeit", "Profile": "Sollwertprofil"}
LEVELS = [("HiHi", 0.95, "Grenzwert überschritten, Anlage wird abgeschaltet", 900, "Manual"),
          ("Hi", 0.85, "Wert zu hoch, bitte Sollwert prüfen", 500, "Auto"),
          ("Lo", 0.15, "Wert zu niedrig, Zulauf prüfen", 500, "Auto"),
          ("LoLo", 0.05, "Wert weit unter dem Minimum, Trockenlaufschutz aktiv", 900, "Manual")]
PER_UNIT = 10  # pieces of equipment in a unit
UNITS = 8     # units in an area


def names(count):
    """(area, unit, equipment, number, signal) of each variable, in project order."""
    i = 0
    area = 0
    while True:
        area += 1
        for unit in range(1, UNITS + 1):
            for piece in range(PER_UNIT):
                kind = EQUIPMENT[(area + unit + piece) % len(EQUIPMENT)]
                for signal in SIGNALS:
                    if i == count:
                        return
                    yield area, unit, kind, piece + 1, signal
                    i += 1


def number(value):
    """A whole number as an int, so that JSON writes 95 and not 95.0."""
    return int(value) if float(value).is_integer() else value


def alarm(properties, alarm_id, name, area, description, priority, ack, log=True):
    prefix = "Alarming:%s:" % alarm_id
    properties[prefix + "Enabled"] = True
    properties[prefix + "Name"] = name
    properties[prefix + "Priority"] = priority
    properties[prefix + "AckType"] = ack
    properties[prefix + "Area"] = area
    properties[prefix + "Description"] = description
    properties[prefix + "AllowLog"] = log
    return prefix


def variable(rng, index, place):
    area, unit, kind, piece, (signal, data_type, measure, low, high) = place
    tag = "Area%d.Unit%d.%s%d" % (area, unit, kind, piece)
    where = "Bereich %d, Einheit %d, %s %d" % (area, unit, GERMAN[kind], piece)
    alarm_area = "Area%d Unit%d" % (area, unit)
    out = {"name": "%s.%s" % (tag, signal), "type": data_type, "alarming": index % 23 != 7}
    text = "%s %s" % (WHAT[signal], where)
    if measure:
        text += " (%s bis %s %s)" % (low, high, measure)
    if signal == "Temperature":
        text += ", Fühler nach dem Wärmetauscher, max. %d °C" % high
    out["description"] = text
    properties = {}
    span = high - low
    if data_type in ANALOG:
        for rank, (level, at, why, priority, ack) in enumerate(LEVELS):
            # A review's findings, now and then: a level above the one before it, a missing description.
            fault = index % 97 == 3 and level == "Hi"
            prefix = alarm(properties, level, "%s.%s %s" % (tag, signal, level.upper()), alarm_area,
                           "" if index % 41 == 5 and rank == 2 else "%s: %s" % (WHAT[signal], why),
                           priority + rng.randrange(0, 50), ack)
            limit = low + span * (0.97 if fault else at)
            properties[prefix + "Limit"] = number(round(limit, 2) if data_type in ("float", "double")
                                                  else round(limit))
            properties[prefix + "Deadband"] = 0 if index % 89 == 11 and rank == 0 else rng.choice([0.005, 0.01, 0.02])
        if index % 3 == 0:
            prefix = alarm(properties, "ROC", "%s.%s ändert sich zu schnell" % (tag, signal), alarm_area,
                           "Änderung über %s %s je Minute" % (number(round(span / 20, 1)), measure or "Einheiten"),
                           300 + rng.randrange(0, 100), "Auto")
            properties[prefix + "ROCChange"] = number(round(span / 20, 1))
            properties[prefix + "ROCTime"] = 60
        prefix = alarm(properties, "Status", "%s.%s Messwert gestört" % (tag, signal), alarm_area,
                       "Messumformer %s ausgefallen oder Drahtbruch" % tag, 800, "Manual")
        properties["Alarming:EventOnDataChange"] = True
        properties["Alarming:EventOnUserInputOnly"] = False
        properties["Logging:Rate"] = rng.choice([1, 5, 10, 60])
    elif data_type == "bool":
        prefix = alarm(properties, "Boolean", "%s steht" % tag, alarm_area, "%s %s ist stehen geblieben" %
                       (GERMAN[kind], where), 700, "Manual")
        properties[prefix + "AlarmOn"] = "Low"
        alarm(properties, "Status", "%s Rückmeldung gestört" % tag, alarm_area, "Keine Rückmeldung von %s" % tag,
              800, "Manual")
    elif data_type == "bitarray":
        prefix = alarm(properties, "BitArray", "%s Sammelstörung" % tag, alarm_area,
                       "Ein Störbit im oberen Byte von %s ist gesetzt" % tag, 650, "Manual")
        properties[prefix + "AlarmOn"] = "Any"
        properties[prefix + "InvertMask"] = 0
        properties[prefix + "SelectMask"] = 65280
    out["properties"] = properties
    return out


def make(count, path, compact=False):
    """Writes the project variable by variable (a million of them held at once would take
    gigabytes), indented as the host writes it or compact; gives the first analog variable's name."""
    sample = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples", "sample-project.json")
    with open(sample, encoding="utf-8") as f:
        definitions = json.load(f)["definitions"]
    rng = random.Random(SEED)
    form = {"separators": (",", ":")} if compact else {"indent": 4}
    head = json.dumps({"format": "alarming-project", "version": 1, "definitions": definitions, "variables": []},
                      ensure_ascii=False, **form)
    first = None
    with open(path, "w", encoding="utf-8") as f:
        if not count:
            f.write(head)
            return first
        f.write(head[:head.rindex("[]")] + ("[" if compact else "[\n"))
        for i, place in enumerate(names(count)):
            one = variable(rng, i, place)
            first = first or one["name"]
            text = json.dumps(one, ensure_ascii=False, **form)
            if compact:
                f.write(("," if i else "") + text)
            else:
                f.write((",\n" if i else "") + "\n".join(" " * 8 + line for line in text.split("\n")))
        f.write("]}" if compact else "\n    ]\n}")
    return first


if __name__ == "__main__":
    arguments = [a for a in sys.argv[1:] if a not in ("--compact", "--indented")]
    if len(arguments) != 2:
        sys.exit(__doc__)
    print(make(int(arguments[0]), arguments[1], compact="--compact" in sys.argv))
