#!/usr/bin/env python3
"""Prints what the last run of the suite cost, from the case times its processes wrote.

    scripts/suite-report.py [build-dir] [--top N] [--wall SECONDS]

Each test process writes a line a case into <build-dir>/test-reports/ (tests/support/TestMain.cpp):
the executable, the case, its milliseconds and its outcome. --wall gives the run's wall time, which
the report prints beside the cases' sum.
"""
import argparse
import collections
import glob
import os


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('build', nargs='?', default='build')
    parser.add_argument('--top', type=int, default=10)
    parser.add_argument('--wall', type=float)
    args = parser.parse_args()

    cases = []
    for path in glob.glob(os.path.join(args.build, 'test-reports', '*.tsv')):
        with open(path, encoding='utf-8', errors='replace') as f:
            for line in f:
                parts = line.rstrip('\n').split('\t')
                if len(parts) == 4 and parts[2].isdigit():
                    cases.append((int(parts[2]) / 1000.0, parts[0], parts[1], parts[3]))
    if not cases:
        print('suite report: no case times in', os.path.join(args.build, 'test-reports'))
        return
    outcomes = collections.Counter(c[3] for c in cases)
    total = sum(c[0] for c in cases)
    processes = len(glob.glob(os.path.join(args.build, 'test-reports', '*.tsv')))
    print(f'suite report: {len(cases)} cases in {processes} processes '
          f'({outcomes["passed"]} passed, {outcomes["failed"]} failed, {outcomes["skipped"]} skipped), '
          f'the cases\' times add up to {total / 60:.1f} min'
          + (f', {args.wall / 60:.1f} min of wall time' if args.wall else ''))
    by_executable = collections.defaultdict(float)
    for seconds, executable, _, _ in cases:
        by_executable[executable] += seconds
    print('  per executable: ' + ', '.join(f'{e} {s:.0f} s' for e, s in sorted(by_executable.items(), key=lambda i: -i[1])))
    print(f'  the {args.top} slowest cases:')
    for seconds, executable, name, outcome in sorted(cases, reverse=True)[:args.top]:
        print(f'  {seconds:8.1f} s  {executable} {name}' + ('' if outcome == 'passed' else f' ({outcome})'))


if __name__ == '__main__':
    main()
