#!/usr/bin/env python3
"""A plain replay of a long-form trace: every variable has a HI at 60 and a LO
at 40 with a deadband of 1 % of 0..100, as ReplayBench generates; counts the
activations and the chattering ones (3 within 60 s). Prints the total."""
import csv
import sys
from collections import deque


def main(path):
    state = {}
    activations = chattering = 0
    with open(path, newline="") as f:
        rows = csv.reader(f)
        next(rows)
        for time, name, value in rows:
            t = float(time)
            v = float(value)
            s = state.get(name)
            if s is None:
                s = state[name] = [[False, deque()], [False, deque()]]
            for i, (limit, rising) in enumerate(((60.0, True), (40.0, False))):
                alarm = s[i]
                if rising:
                    on = v >= limit - 1.0 if alarm[0] else v >= limit
                else:
                    on = v <= limit + 1.0 if alarm[0] else v <= limit
                if on and not alarm[0]:
                    activations += 1
                    recent = alarm[1]
                    while recent and t - recent[0][0] > 60.0:
                        recent.popleft()
                    recent.append([t, False])
                    if len(recent) >= 3:
                        for r in recent:
                            if not r[1]:
                                r[1] = True
                                chattering += 1
                alarm[0] = on
    print(activations, chattering)


if __name__ == "__main__":
    main(sys.argv[1])
