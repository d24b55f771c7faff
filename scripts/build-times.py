#!/usr/bin/env python3
"""Prints where a build spent its time, per target and per unit, from Ninja's log.

    scripts/build-times.py [build-dir] [--top N]

Each step's time is its wall time as Ninja logged it; with no more jobs than free cores (a build
pinned with `taskset -c 0,1 cmake --build build -j 2`, say), that is the step's CPU time. Only the
last run of each output counts, and a step with several outputs (a generator's) counts once, so
run it after a clean build to see the whole build.
"""
import argparse
import collections
import os
import re
import sys


def read_log(path):
    """Seconds per step, keyed by the step's first output."""
    last = {}
    with open(path, encoding="utf-8", errors="replace") as log:
        header = log.readline()
        if not header.startswith("# ninja log"):
            sys.exit(f"{path}: not a Ninja log")
        for line in log:
            parts = line.rstrip("\n").split("\t")
            if len(parts) < 5:
                continue
            start, end, output, command = int(parts[0]), int(parts[1]), parts[3], parts[4]
            last[output] = (start, end, command)
    # Ninja logs a step once per output, each line with the same times and command hash.
    steps = {}
    seen = set()
    for output, (start, end, command) in sorted(last.items()):
        if (start, end, command) in seen:
            continue
        seen.add((start, end, command))
        steps[output] = (end - start) / 1000.0
    return steps


def target_of(output):
    m = re.search(r"CMakeFiles/([^/]+)\.dir/", output)
    if m:
        return m.group(1), "compile"
    base = os.path.basename(output)
    m = re.match(r"lib(.+)\.a$", base)
    if m:
        return m.group(1), "link"
    if "/generated/" in output or output.startswith("generated/"):
        return "(generators)", "generate"
    if "." not in base:
        return base, "link"
    return "(other)", "other"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--top", type=int, default=10, help="how many of the slowest units to list")
    args = parser.parse_args()
    steps = read_log(os.path.join(args.build, ".ninja_log"))

    per_target = collections.defaultdict(lambda: collections.Counter())
    units = []
    for output, seconds in steps.items():
        target, kind = target_of(output)
        per_target[target][kind] += seconds
        per_target[target]["units"] += kind == "compile"
        if kind == "compile":
            units.append((seconds, output))

    total = sum(steps.values())
    print(f"{'target':32} {'units':>5} {'compile s':>10} {'link s':>8} {'share':>6}")
    for target, c in sorted(per_target.items(), key=lambda kv: -(kv[1]["compile"] + kv[1]["link"] + kv[1]["generate"])):
        own = c["compile"] + c["link"] + c["generate"] + c["other"]
        print(f"{target:32} {c['units']:5d} {c['compile'] + c['generate']:10.1f} {c['link']:8.1f} {100 * own / total:5.1f}%")
    print(f"{'total':32} {sum(c['units'] for c in per_target.values()):5d} {total:10.1f} s  ({total / 60:.1f} min)")
    print(f"\nslowest {args.top} units:")
    for seconds, output in sorted(units, reverse=True)[: args.top]:
        print(f"{seconds:8.1f} s  {output}")


if __name__ == "__main__":
    main()
