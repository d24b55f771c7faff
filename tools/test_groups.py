#!/usr/bin/env python3
"""Writes the CTest file of a GoogleTest executable: one test a group of its cases.

    test_groups.py <executable> <name> <working dir> <out.cmake> [--cases N] [--env K=V ...]

A group is a test suite, or a run of at most N of its cases when it has more (`<name>:<suite>#<k>`),
so that a suite's cases share one process and what its SetUpTestSuite starts (a server, a login)
while the long suites still spread over the cores. Each group runs the executable with a filter
of its cases; a failing case is named in its output with the command that runs it alone.
"""
import argparse
import os
import subprocess
import sys


def list_cases(executable, env):
    """The executable's suites in order, each with its cases."""
    out = subprocess.run([executable, '--gtest_list_tests'], env=env, capture_output=True, text=True, timeout=120)
    if out.returncode != 0:
        sys.exit(f'{executable} --gtest_list_tests failed ({out.returncode}):\n{out.stdout}{out.stderr}')
    suites = []
    for line in out.stdout.splitlines():
        if not line.strip() or line.startswith('Note:') or line.startswith('Running main()'):
            continue
        if not line.startswith(' '):
            suites.append((line.split()[0].rstrip('.'), []))
        elif suites:
            suites[-1][1].append(line.split()[0])
    return suites


def groups(suites, most):
    """(name suffix, filter, number of cases) for each group."""
    for suite, cases in suites:
        if len(cases) <= most:
            yield suite, f'{suite}.*', len(cases)
            continue
        parts = (len(cases) + most - 1) // most
        size = (len(cases) + parts - 1) // parts
        for k in range(parts):
            chunk = cases[k * size:(k + 1) * size]
            yield f'{suite}#{k + 1}', ':'.join(f'{suite}.{c}' for c in chunk), len(chunk)


def bracket(text):
    """A CMake bracket argument holding text as it is."""
    level = 1
    while f']{"=" * level}]' in text:
        level += 1
    return f'[{"=" * level}[{text}]{"=" * level}]'


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('executable')
    parser.add_argument('name')
    parser.add_argument('workdir')
    parser.add_argument('out')
    parser.add_argument('--cases', type=int, default=8)
    parser.add_argument('--env', action='append', default=[])
    args = parser.parse_args()

    env = dict(os.environ, QT_QPA_PLATFORM='offscreen')
    lines = []
    for suffix, gtest_filter, count in groups(list_cases(args.executable, env), args.cases):
        name = bracket(f'{args.name}:{suffix}')
        lines.append(f'add_test({name} {bracket(args.executable)} {bracket("--gtest_filter=" + gtest_filter)})')
        # A case may take the five minutes a test had when each ran alone.
        properties = [f'WORKING_DIRECTORY {bracket(args.workdir)}', f'TIMEOUT {300 + 120 * max(0, count - 1)}',
                      f'LABELS {bracket(args.name)}']
        if args.env:
            properties.append(f'ENVIRONMENT {bracket(";".join(args.env))}')
        lines.append(f'set_tests_properties({name} PROPERTIES {" ".join(properties)})')
    text = '\n'.join(lines) + '\n'
    try:
        with open(args.out, encoding='utf-8') as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(args.out, 'w', encoding='utf-8') as f:
        f.write(text)


if __name__ == '__main__':
    main()
