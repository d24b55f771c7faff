#!/usr/bin/env python3
"""Checks the includes of the source tree against the layers of ARCHITECTURE.md.

Refuses:
  - a cycle of includes among the components (a .h/.cpp pair) of one folder;
  - an include of a feature folder from another feature folder (the routine libraries aside; the
    subfolders of a feature folder, its roads such as distribution/closing or pickups/windows,
    count as that folder: they include each other freely, and no other feature folder reaches
    into them);
  - an include of a higher layer from a lower one, and anything but platform and service from the
    server (and core and os from the updater).
tools/, tests/ and bench/ are outside the rule.

  scripts/check-layers.py [--root DIR] [--allow-cycles-in FOLDER]... [--allow-cycle FOLDER:A,B,...]...

--allow-cycles-in reports the cycles of FOLDER (and its subfolders) without failing, a temporary
allowance while that folder is rebuilt; --allow-cycle does so for one known cycle, exactly those
components of FOLDER (a cycle that grows or changes fails). Exit code 1 when anything is refused.
"""
import argparse
import os
import re
import sys

FEATURES = ['shipments', 'pickups', 'distribution', 'invoicing', 'settlements', 'reports', 'claims', 'impexp',
            'masterdata', 'agencyservices']

# The layers, lowest first: a folder may include its own layer's folder and any lower layer's.
# Folders of one row are siblings and include none of each other.
LAYERS = [
    ['platform/core'],
    ['platform/remoting', 'platform/dataset', 'platform/os'],
    ['platform/widgets'],
    ['platform/reporting'],
    ['service'],
    ['base'],
    ['data'],
    ['framework/forms'],
    # The pickup routines build on the shipment routines, never the other way.
    ['shipments/routines'],
    ['pickups/routines'],
    FEATURES,
    ['session'],
]
# Folders beside the layers, with what they may include.
BESIDE = {
    'server': ['platform/core', 'platform/remoting', 'platform/dataset', 'platform/os', 'service'],
    'updater': ['platform/core', 'platform/os'],
}
OUTSIDE = ['tools', 'tests', 'bench']

SOURCES = ('.h', '.cpp')
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def under(path, folder):
    return path == folder or path.startswith(folder + '/')


def unit(path):
    """The folder a file or an included path belongs to for the rule: the longest known folder,
    a feature folder's subfolders folded into it (the routine libraries kept apart)."""
    known = [f for row in LAYERS for f in row] + list(BESIDE) + OUTSIDE
    best = max((f for f in known if under(path, f)), key=len, default=None)
    return best


def rank(folder):
    for i, row in enumerate(LAYERS):
        if folder in row:
            return i
    return None


def refusal(source, target):
    """Why source's unit may not include target's unit, or None."""
    if source == target or source in OUTSIDE or target is None:
        return None
    if source in BESIDE:
        return None if target in BESIDE[source] else f'{source} uses {", ".join(BESIDE[source])} only'
    if target in BESIDE or target in OUTSIDE:
        return f'{target} is no layer of the program'
    s, t = rank(source), rank(target)
    if t > s:
        return 'a lower layer includes a higher one'
    if t == s:
        return 'a feature folder includes another' if source in FEATURES else 'a folder includes a sibling'
    return None


def sources(root):
    for top in sorted(os.listdir(root)):
        if top.startswith('.') or top == 'build' or not os.path.isdir(os.path.join(root, top)):
            continue
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if not d.startswith('.') and d != 'build')
            for name in sorted(files):
                if name.endswith(SOURCES):
                    path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, '/')
                    yield path


def includes(root, path):
    with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
        return INCLUDE.findall(f.read())


def cycles(edges):
    """The strongly connected components of more than one node (Tarjan), each sorted."""
    index, low, stack, on, out = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                out.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in sorted(edges):
        if v not in index:
            visit(v)
    return sorted(out)


def check(root, allow_cycles=(), known_cycles=()):
    """(refusals, allowed): lines of findings."""
    refused, allowed = [], []
    graph = {}       # folder -> {component: {component}}
    files = {}       # (folder, component) -> [files]
    for path in sources(root):
        source = unit(path)
        if source is None or source in OUTSIDE:
            continue
        folder, name = path.rsplit('/', 1)
        component = os.path.splitext(name)[0]
        files.setdefault((folder, component), []).append(path)
        graph.setdefault(folder, {}).setdefault(component, set())
        for included in includes(root, path):
            why = refusal(source, unit(included))
            if why:
                refused.append(f'{path}: includes {included}: {why}')
            inc_folder, _, inc_name = included.rpartition('/')
            if inc_folder == folder and inc_name.endswith('.h'):
                target = inc_name[:-2]
                if target != component:
                    graph[folder][component].add(target)
    for folder, edges in sorted(graph.items()):
        edges = {c: {t for t in ts if t in edges} for c, ts in edges.items()}
        for cycle in cycles(edges):
            names = [p for c in cycle for p in files.get((folder, c), [])]
            line = f'{folder}: an include cycle of {len(cycle)} components ({",".join(cycle)}): {" ".join(names)}'
            known = f'{folder}:{",".join(cycle)}' in known_cycles
            (allowed if known or any(under(folder, a) for a in allow_cycles) else refused).append(line)
    return refused, allowed


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--root', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    parser.add_argument('--allow-cycles-in', action='append', default=[], metavar='FOLDER')
    parser.add_argument('--allow-cycle', action='append', default=[], metavar='FOLDER:A,B,...')
    args = parser.parse_args(argv)
    known = {f'{k.partition(":")[0]}:{",".join(sorted(k.partition(":")[2].split(",")))}' for k in args.allow_cycle}
    refused, allowed = check(os.path.abspath(args.root), args.allow_cycles_in, known)
    for line in allowed:
        print('allowed for now:', line)
    for line in refused:
        print(line)
    print(f'{len(refused)} refused, {len(allowed)} allowed')
    return 1 if refused else 0


if __name__ == '__main__':
    sys.exit(main())
