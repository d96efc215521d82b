#!/usr/bin/env python3
"""Export, import, apply and review of plant projects, beside the native floor and a script.

For each size the benchmark makes a plant's project of that many variables
(bench/plant_project.py: about 1,550 bytes of JSON a variable compact, 2,300
indented; indented unless that reaches 2 GiB), then runs each command three times side by side in this run, each a
child process on a fresh copy: alarming-host's, the native floor's (the same
read-change-write in C++ with RapidJSON, bench/NativeFloor.cpp) and the script a
user would write with Python's json module (bench/scale_reference.py). The
commands: export to CSV, import of that export with one value changed in every
variable (its first alarm switched on with a new description), apply of one
variable's settings to all others, and review with a JSON report. It prints the
host's wall time, CPU time (user and system) and peak memory (the child's
ru_maxrss), their ratios to the floor's and the script's, the host's cost per
variable, and whether the goals against the floor are met. It never fails on
them: a benchmark, not a test.

usage: scale_bench.py --host PATH [--floor PATH] [--sizes 10000,100000,1000000] [--work DIR] [--compact]
"""

import argparse
import csv
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TIME_GOAL = 2.0    # host / floor, wall and CPU
MEMORY_GOAL = 1.5  # host / floor, peak memory
STEPS = ("export", "import", "apply", "review")
INDENTED_BYTES = 2320  # a plant project's variable, indented


def change_export(path):
    """One value changed in every variable: its first alarm switched on with a new description."""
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


def run(command, env, allowed=(0,)):
    """Wall seconds, CPU seconds and peak resident megabytes of one child."""
    start = time.perf_counter()
    child = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    errors = child.stderr.read().decode(errors="replace")
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    child.stderr.close()
    code = os.waitstatus_to_exitcode(status)
    if code not in allowed:
        sys.exit("%s failed (%d): %s" % (" ".join(command), code, errors))
    return seconds, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0


def prepare(*arguments):
    """Runs a step that reads a whole project or file in a Python of its own:
    a child's peak memory (ru_maxrss) counts what it shared with this process
    when it was forked, so this one must stay small."""
    result = subprocess.run([sys.executable, __file__, "--prepare", *map(str, arguments)], check=True,
                            stdout=subprocess.PIPE, text=True)
    return result.stdout.strip()


def commands(host, floor, script, step, project, copy, csv_file, source, report):
    """The three programs' command lines for a step, host first."""
    if step == "export":
        return ([host, "export", "--csv", csv_file, project], [floor, "export", project, csv_file],
                [sys.executable, script, "export", project, csv_file])
    if step == "import":
        return ([host, "import", "--csv", csv_file, copy], [floor, "import", csv_file, copy],
                [sys.executable, script, "import", csv_file, copy])
    if step == "apply":
        return ([host, "apply", "--from", source, copy], [floor, "apply", source, copy],
                [sys.executable, script, "apply", source, copy])
    return ([host, "review", project, "--json", report], [floor, "review", project, report],
            [sys.executable, script, "review", project, report])


def compact_for(count, always):
    """Whether a size's project is written compact: Qt 5 reads no file of 2 GiB or more,
    and a million variables indented take 2.3 GB."""
    return always or count * INDENTED_BYTES >= 2 ** 31


def measure(host, floor, count, work, env, compact):
    project = os.path.join(work, "project-%d.json" % count)
    source = prepare("make_project", count, project, "compact" if compact else "indented")
    copy = os.path.join(work, "copy.json")
    csv_file = os.path.join(work, "alarms-%d.csv" % count)
    report = os.path.join(work, "review.json")
    script = os.path.join(HERE, "scale_reference.py")
    figures = {}
    for step in STEPS:
        if step == "import":
            run([floor, "export", project, csv_file], env)
            prepare("change_export", csv_file)
        for who, command in zip(("host", "floor", "script"),
                                commands(host, floor, script, step, project, copy, csv_file, source, report)):
            shutil.copyfile(project, copy)
            # The review exits 1 when it has findings of the failing level.
            figures[step, who] = run(command, env, allowed=(0, 1) if step == "review" and who == "host" else (0,))
    for path in (project, copy, csv_file, report):
        if os.path.exists(path):
            os.remove(path)
    return figures


def ratio(figures, step, baseline, index):
    return figures[step, "host"][index] / max(figures[step, baseline][index], 1e-9)


def print_size(count, figures, header):
    if header:
        print("%9s %-7s | %-26s | %-22s | %-22s | %-22s | %s" % (
            "variables", "step", "host wall, CPU, peak", "floor wall, CPU, peak", "x floor wall, CPU, mem",
            "x script wall, CPU, mem", "host us/var"))
    for step in STEPS:
        wall, cpu, megabytes = figures[step, "host"]
        floor = figures[step, "floor"]
        print("%9d %-7s | %6.2f s %6.2f s %7.1f MB | %5.2f s %5.2f s %6.1f MB | %5.2f %5.2f %5.2f %s | "
              "%5.2f %5.2f %5.2f | %6.1f" % (
                  count, step, wall, cpu, megabytes, *floor,
                  ratio(figures, step, "floor", 0), ratio(figures, step, "floor", 1),
                  ratio(figures, step, "floor", 2), "met   " if not missed(figures, step) else "MISSED",
                  ratio(figures, step, "script", 0), ratio(figures, step, "script", 1),
                  ratio(figures, step, "script", 2), 1e6 * wall / count))


def missed(figures, step):
    return (ratio(figures, step, "floor", 0) > TIME_GOAL or ratio(figures, step, "floor", 1) > TIME_GOAL
            or ratio(figures, step, "floor", 2) > MEMORY_GOAL)


def main():
    if len(sys.argv) > 2 and sys.argv[1] == "--prepare":
        step, arguments = sys.argv[2], sys.argv[3:]
        if step == "make_project":
            sys.path.insert(0, HERE)
            import plant_project
            print(plant_project.make(int(arguments[0]), arguments[1], compact=arguments[2] == "compact"))
        else:
            change_export(arguments[0])
        return
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", required=True, help="the alarming-host program")
    parser.add_argument("--floor", help="the native floor (default: bench/native_floor of the host's build, "
                                        "built when missing)")
    parser.add_argument("--sizes", default="10000,100000,1000000")
    parser.add_argument("--work", help="where the projects are made (default: a temporary folder)")
    parser.add_argument("--compact", action="store_true",
                        help="projects written compact at every size (else only where indented ones reach 2 GiB)")
    args = parser.parse_args()

    build = os.path.dirname(os.path.dirname(os.path.abspath(args.host)))
    floor = args.floor or os.path.join(build, "bench", "native_floor")
    if not os.path.exists(floor):
        subprocess.run(["cmake", "--build", build, "--target", "native_floor"], check=True)

    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    work = args.work or tempfile.mkdtemp(prefix="scale-bench-")
    os.makedirs(work, exist_ok=True)
    rows = []
    try:
        for count in (int(size) for size in args.sizes.split(",")):
            compact = compact_for(count, args.compact)
            rows.append((count, measure(args.host, floor, count, work, env, compact)))
            print_size(*rows[-1], header=len(rows) == 1)
            if compact and not args.compact:
                print("%9s (project written compact: indented it would reach 2 GiB, which Qt 5 does not read)" % "")
            sys.stdout.flush()
    finally:
        if not args.work:
            shutil.rmtree(work, ignore_errors=True)

    print("\nGoals against the native floor, each step and size: time (wall and CPU) <= %gx, peak memory <= %gx:"
          % (TIME_GOAL, MEMORY_GOAL))
    for step in STEPS:
        misses = ["%d" % count for count, figures in rows if missed(figures, step)]
        per_variable = [1e6 * figures[step, "host"][0] / count for count, figures in rows]
        print("  %-7s %s; host %s us a variable" % (
            step, "met" if not misses else "MISSED at " + ", ".join(misses),
            " / ".join("%.1f" % cost for cost in per_variable)))


if __name__ == "__main__":
    main()
