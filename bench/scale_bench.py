#!/usr/bin/env python3
"""Export, import and apply over large projects, side by side with a script.

For each size the benchmark makes a project of that many variables from the
sample project, then runs, one after the other in this run: the script a user
would write instead (Python's json module reads the project, changes one value
in every variable and writes it back) and alarming-host's export, import of
that export with one value changed in every variable, and apply of one variable's settings to all others. It prints the
wall time and peak memory (the child's ru_maxrss) of each, their ratios to the
script's, and the cost per variable.

usage: scale_bench.py --host PATH [--sizes 10000,100000,1000000] [--work DIR]
"""

import argparse
import csv
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

GOAL = 2.0

# What a user would do by hand: read, change one value in every variable, write.
BASELINE = r"""
import json, sys
with open(sys.argv[1], encoding="utf-8") as f:
    project = json.load(f)
for variable in project["variables"]:
    variable["description"] = "checked"
with open(sys.argv[1], "w", encoding="utf-8") as f:
    json.dump(project, f, indent=4)
"""


def make_project(sample, count, path):
    """Groups of the sample's kinds of variables, as an ordinary plant has them."""
    with open(sample, encoding="utf-8") as f:
        project = json.load(f)
    kinds = project["variables"]
    variables = []
    for i in range(count):
        variable = dict(kinds[i % len(kinds)])
        variable["name"] = "Group%d.%s" % (i // len(kinds), variable["name"])
        variables.append(variable)
    project["variables"] = variables
    with open(path, "w", encoding="utf-8") as f:
        json.dump(project, f, indent=4)
    return "Group0." + kinds[0]["name"]


def change_export(path):
    """One value changed in every variable, as the script does: its first
    alarm switched on with a new description."""
    with open(path, encoding="utf-8", newline="") as f:
        records = list(csv.reader(f))
    header, seen = records[0], set()
    for record in records[1:]:
        if record[0] not in seen:
            seen.add(record[0])
            record[header.index("enabled")] = "true"
            record[header.index("description")] = "checked"
    with open(path, "w", encoding="utf-8", newline="") as f:
        csv.writer(f, lineterminator="\r\n").writerows(records)


def run(command, env):
    """Wall seconds and peak resident megabytes of one child."""
    start = time.perf_counter()
    child = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    errors = child.stderr.read().decode(errors="replace")
    child.stderr.close()
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit("%s failed (%d): %s" % (" ".join(command), child.returncode, errors))
    return seconds, usage.ru_maxrss / 1024.0


def prepare(*arguments):
    """Runs a step that reads a whole project or file in a Python of its own:
    a child's peak memory (ru_maxrss) counts what it shared with this process
    when it was forked, so this one must stay small."""
    result = subprocess.run([sys.executable, __file__, "--prepare", *map(str, arguments)], check=True,
                            stdout=subprocess.PIPE, text=True)
    return result.stdout.strip()


def measure(host, sample, count, work, env):
    project = os.path.join(work, "project-%d.json" % count)
    source = prepare("make_project", sample, count, project)
    copy = os.path.join(work, "copy.json")
    csv = os.path.join(work, "alarms-%d.csv" % count)

    shutil.copyfile(project, copy)
    figures = {"script": run([sys.executable, "-c", BASELINE, copy], env)}
    figures["export"] = run([host, "export", "--csv", csv, project], env)
    prepare("change_export", csv)
    shutil.copyfile(project, copy)
    figures["import"] = run([host, "import", "--csv", csv, copy], env)
    shutil.copyfile(project, copy)
    figures["apply"] = run([host, "apply", "--from", source, copy], env)
    for path in (project, copy, csv):
        os.remove(path)
    return figures


def main():
    if len(sys.argv) > 2 and sys.argv[1] == "--prepare":
        step, arguments = sys.argv[2], sys.argv[3:]
        if step == "make_project":
            print(make_project(arguments[0], int(arguments[1]), arguments[2]))
        else:
            change_export(arguments[0])
        return
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", required=True, help="the alarming-host program")
    parser.add_argument("--sample", default=os.path.join(os.path.dirname(__file__), "..", "examples",
                                                         "sample-project.json"))
    parser.add_argument("--sizes", default="10000,100000,1000000")
    parser.add_argument("--work", help="where the projects are made (default: a temporary folder)")
    args = parser.parse_args()

    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    work = args.work or tempfile.mkdtemp(prefix="scale-bench-")
    os.makedirs(work, exist_ok=True)
    rows = []
    try:
        for count in (int(size) for size in args.sizes.split(",")):
            figures = measure(args.host, args.sample, count, work, env)
            rows.append((count, figures))
            print_rows([rows[-1]], header=len(rows) == 1)
            sys.stdout.flush()
    finally:
        if not args.work:
            shutil.rmtree(work, ignore_errors=True)

    missed = [(count, step) for count, figures in rows for step in ("export", "import", "apply")
              if ratios(figures, step)[0] > GOAL or ratios(figures, step)[1] > GOAL]
    print("\nGoal: time and peak memory each <= %gx the script's: %s" %
          (GOAL, "met" if not missed else "MISSED for " + ", ".join("%s at %d" % (s, c) for c, s in missed)))


def ratios(figures, step):
    return (figures[step][0] / figures["script"][0], figures[step][1] / figures["script"][1])


def print_rows(rows, header):
    if header:
        print("%9s | %-20s | %-34s | %-34s | %-34s" % ("variables", "script s, MB", "export s, MB (ratios) us/var",
                                                     "import s, MB (ratios) us/var", "apply s, MB (ratios) us/var"))
    for count, figures in rows:
        cells = ["%6.2f s %7.1f MB" % figures["script"]]
        for step in ("export", "import", "apply"):
            seconds, megabytes = figures[step]
            time_ratio, memory_ratio = ratios(figures, step)
            cells.append("%6.2f %7.1f (%.2f, %.2f) %5.1f" % (seconds, megabytes, time_ratio, memory_ratio,
                                                           1e6 * seconds / count))
        print("%9d | %-20s | %-34s | %-34s | %-34s" % (count, *cells))


if __name__ == "__main__":
    main()
