#!/usr/bin/env python3
"""Runs the fast tests against hand-made faults and tells which ones they catch.

Each mutant is a small patch in `git diff` form (a file, or a folder of
`.patch` files). In turn each is applied to the work tree (or, with
--worktree, to a fresh worktree of HEAD), the build is brought up to date and
the fast tests run; then the tree is put back byte for byte, also when the run
is interrupted (a run killed outright leaves a journal that the next run puts
back first). A mutant that does not build counts apart: only the ones that
build say something about the tests.

    scripts/mutate.py scripts/mutants/            # every mutant kept in the repository
    scripts/mutate.py scripts/mutants/csv a.patch # some of them
"""

import argparse
import fcntl
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

CAUGHT = "caught"
NOT_CAUGHT = "not caught"
NO_BUILD = "did not build"
NO_APPLY = "did not apply"


# The build or test run going on, so that an interruption can end it with its children.
current = None


def run(command, cwd, timeout=None):
    """The command's exit status and output; a timeout counts as status None."""
    global current
    current = subprocess.Popen(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace",
                               start_new_session=True)
    try:
        out, _ = current.communicate(timeout=timeout)
        return current.returncode, out
    except subprocess.TimeoutExpired:
        stop_current()
        out, _ = current.communicate()
        return None, out
    finally:
        current = None


def stop_current():
    if current and current.poll() is None:
        try:
            os.killpg(current.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


def patches_of(paths):
    found = []
    for path in paths:
        if os.path.isdir(path):
            for folder, _, files in sorted(os.walk(path)):
                found += [os.path.join(folder, f) for f in sorted(files) if f.endswith(".patch")]
        elif os.path.isfile(path):
            found.append(path)
        else:
            sys.exit(f"mutate: {path}: no such file or folder")
    return found


def touched_files(tree, patch):
    """The files a patch changes, relative to the tree."""
    status, out = run(["git", "apply", "--numstat", os.path.abspath(patch)], tree)
    if status != 0:
        return None
    return [line.split("\t", 2)[2] for line in out.splitlines() if line.count("\t") >= 2]


class Tree:
    """The tree mutants go into, with the bytes of the files a mutant touches kept
    until they are written back. They are kept in a journal on disk too, so that
    a run that was killed outright is mended by the next one."""

    def __init__(self, root, journal=None):
        self.root = root
        self.journal = journal
        self.saved = {}  # path -> bytes, or None for a file the patch made

    def mend(self):
        """Puts back what a killed run left changed; True when there was any."""
        index = self.journal and os.path.join(self.journal, "index.json")
        if not index or not os.path.exists(index):
            return False
        with open(index) as f:
            entries = json.load(f)
        for path, copy in entries.items():
            if copy is None:
                self.saved[path] = None
            else:
                with open(os.path.join(self.journal, copy), "rb") as f:
                    self.saved[path] = f.read()
        self.restore()
        return True

    def apply(self, patch):
        files = touched_files(self.root, patch)
        if not files:
            return False
        for name in files:
            path = os.path.join(self.root, name)
            if os.path.exists(path):
                with open(path, "rb") as f:
                    self.saved[path] = f.read()
            else:
                self.saved[path] = None
        self.write_journal()
        status, _ = run(["git", "apply", os.path.abspath(patch)], self.root)
        if status != 0:
            self.restore()
            return False
        return True

    def write_journal(self):
        if not self.journal:
            return
        os.makedirs(self.journal, exist_ok=True)
        entries = {}
        for number, (path, data) in enumerate(self.saved.items()):
            entries[path] = None if data is None else str(number)
            if data is not None:
                with open(os.path.join(self.journal, str(number)), "wb") as f:
                    f.write(data)
        with open(os.path.join(self.journal, "index.json.new"), "w") as f:
            json.dump(entries, f)
        os.replace(os.path.join(self.journal, "index.json.new"), os.path.join(self.journal, "index.json"))

    def restore(self):
        # Signals wait until the files are whole again.
        blocked = signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGINT, signal.SIGTERM, signal.SIGHUP})
        try:
            for path, data in self.saved.items():
                if data is None:
                    if os.path.exists(path):
                        os.remove(path)
                    continue
                with open(path, "wb") as f:
                    f.write(data)
            self.saved.clear()
            if self.journal and os.path.isdir(self.journal):
                shutil.rmtree(self.journal)
        finally:
            signal.pthread_sigmask(signal.SIG_SETMASK, blocked)


def failed_tests(output):
    names = []
    for line in output.splitlines():
        line = line.strip()
        if line and line[0].isdigit() and " - " in line and ("Failed" in line or "Timeout" in line
                                                             or "Exception" in line or "Not Run" in line):
            names.append(line.split(" - ", 1)[1].split(" (", 1)[0].strip())
    return names


def main():
    parser = argparse.ArgumentParser(description="Run the fast tests against one-line faults.")
    parser.add_argument("patches", nargs="+", help="patch files, or folders of .patch files")
    parser.add_argument("--preset", default="default", help="the configure, build and test preset (default: default)")
    parser.add_argument("-j", "--jobs", type=int, default=4, help="parallel build and test jobs (default: 4)")
    parser.add_argument("--timeout", type=int, default=120,
                        help="seconds a single test may take; longer is a fault caught (default: 120)")
    parser.add_argument("--tests-timeout", type=int, default=900,
                        help="seconds the whole test run of one mutant may take (default: 900)")
    parser.add_argument("--build-timeout", type=int, default=1800, help="seconds a build may take (default: 1800)")
    parser.add_argument("-R", "--tests-regex", help="only the tests whose name matches (ctest -R)")
    parser.add_argument("--worktree", action="store_true",
                        help="mutate a fresh git worktree (with a build of its own) instead of the work tree")
    parser.add_argument("--revision", help="the revision of that worktree (default HEAD), e.g. an older one to see "
                                           "which mutants its tests miss; implies --worktree")
    parser.add_argument("--no-baseline", action="store_true", help="skip the run of the clean tree first")
    parser.add_argument("-v", "--verbose", action="store_true", help="show the failing tests of each caught mutant")
    args = parser.parse_args()

    repository = subprocess.run(["git", "rev-parse", "--show-toplevel"], capture_output=True, text=True,
                                check=True).stdout.strip()
    patches = patches_of(args.patches)
    if not patches:
        sys.exit("mutate: no patches")

    # One run at a time in a tree: two would revert each other's mutants.
    git_dir = subprocess.run(["git", "rev-parse", "--absolute-git-dir"], capture_output=True, text=True,
                             check=True).stdout.strip()
    lock = open(os.path.join(git_dir, "mutate.lock"), "w")
    try:
        fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except BlockingIOError:
        sys.exit("mutate: another run is mutating this tree")
    in_place = Tree(repository, os.path.join(git_dir, "mutate-saved"))
    if in_place.mend():
        print("mutate: put back the files a killed run had left mutated", file=sys.stderr)

    worktree = None
    tree = in_place
    root = repository

    def interrupted(number, _frame):
        stop_current()
        tree.restore()
        print("\nmutate: interrupted; the tree is as it was", file=sys.stderr)
        sys.exit(128 + number)  # the worktree, if any, goes in the finally below

    for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, interrupted)

    build = ["cmake", "--build", "--preset", args.preset, "-j", str(args.jobs)]
    tests = ["ctest", "--preset", args.preset, "-LE", "memcheck|large", "-j", str(args.jobs), "--timeout",
             str(args.timeout), "--output-on-failure", "--stop-on-failure"]
    if args.tests_regex:
        tests += ["-R", args.tests_regex]

    def build_and_test():
        status, out = run(build, root, args.build_timeout)
        if status != 0:
            return NO_BUILD, out
        status, out = run(tests, root, args.tests_timeout)
        return (NOT_CAUGHT if status == 0 else CAUGHT), out

    results = []
    try:
        if args.worktree or args.revision:
            worktree = tempfile.mkdtemp(prefix="mutate-")
            subprocess.run(["git", "worktree", "add", "--detach", "-q", worktree, args.revision or "HEAD"],
                           cwd=repository, check=True)
            root = worktree
            tree = Tree(root)
        if worktree or not os.path.isdir(os.path.join(root, "build", args.preset)):
            status, out = run(["cmake", "--preset", args.preset], root)
            if status != 0:
                sys.exit("mutate: the preset does not configure:\n" + out)
        if not args.no_baseline:
            verdict, out = build_and_test()
            if verdict != NOT_CAUGHT:
                sys.exit(f"mutate: the clean tree {'does not build' if verdict == NO_BUILD else 'fails its tests'}; "
                         "no mutant would say anything\n" + out[-4000:])
        width = max(len(os.path.relpath(p)) for p in patches)
        for patch in patches:
            name = os.path.relpath(patch)
            started = time.monotonic()
            if not tree.apply(patch):
                verdict, out = NO_APPLY, ""
            else:
                try:
                    verdict, out = build_and_test()
                finally:
                    tree.restore()
            seconds = time.monotonic() - started
            results.append((name, verdict))
            line = f"{verdict:<14} {name:<{width}}  {seconds:5.0f} s"
            if verdict == CAUGHT and args.verbose:
                line += "  " + ", ".join(failed_tests(out))
            print(line, flush=True)
    finally:
        tree.restore()
        if worktree:
            subprocess.run(["git", "worktree", "remove", "--force", worktree], cwd=repository)
    if not worktree:
        run(build, root, args.build_timeout)  # the build as the clean tree has it again

    counts = {v: sum(1 for _, verdict in results if verdict == v) for v in (CAUGHT, NOT_CAUGHT, NO_BUILD, NO_APPLY)}
    judged = counts[CAUGHT] + counts[NOT_CAUGHT]
    print(f"\n{len(results)} mutants: {counts[CAUGHT]} caught, {counts[NOT_CAUGHT]} not caught, "
          f"{counts[NO_BUILD]} did not build, {counts[NO_APPLY]} did not apply")
    if judged:
        print(f"score: {counts[CAUGHT]} / {judged} = {100.0 * counts[CAUGHT] / judged:.0f} %")
    return 1 if counts[NO_APPLY] else 0


if __name__ == "__main__":
    sys.exit(main())
