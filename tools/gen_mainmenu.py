#!/usr/bin/env python3
"""Turns the main window's menu definition or its action table (TSV) into a C++ header.

MenuPrincipal.tsv: kind (bar, sub, item, sep, combo, button, div), component name, parent (a bar
or sub-menu defined above), caption, action ('-' for none). AccionesMain.tsv: action, caption,
hint, AutoCheck (0/1), agency item, customer item, window class, opening (W, M, MF, '-'),
instance, properties (Key=Value joined by ';'), marks (joined by ','). The header is named after
the data file followed by "Datos" and holds one constexpr array of rows.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from genutil import cpp_literal, data_lines, write_if_changed  # noqa: E402

NAME = re.compile(r'^[A-Za-z][A-Za-z0-9]*$')
MENU_KINDS = {'bar': 'Bar', 'sub': 'SubMenu', 'item': 'Item', 'sep': 'Separator', 'combo': 'Combo',
              'button': 'Button', 'div': 'Divider'}
OPENINGS = {'W': 'Modeless', 'M': 'Modal', 'MF': 'ModalFreed', '-': 'None'}
MARKS = {'especial', 'sinmarca', 'sinmenu'}


def text(v):
    return '""' if v == '-' else cpp_literal(v)


def menu(src):
    rows = []
    names = set()
    containers = set()
    for where, f in data_lines(src):
        if len(f) != 5:
            sys.exit(f'{where}: expected 5 fields')
        kind, name, parent, caption, action = f
        if kind not in MENU_KINDS:
            sys.exit(f'{where}: unknown kind {kind!r}')
        if not NAME.match(name) or name in names:
            sys.exit(f'{where}: bad or repeated name {name!r}')
        names.add(name)
        if kind == 'bar':
            if parent != '-':
                sys.exit(f'{where}: a bar has no parent')
        elif parent not in containers:
            sys.exit(f'{where}: unknown parent {parent!r}')
        if kind in ('bar', 'sub'):
            containers.add(name)
        if (kind in ('item', 'button')) != (action != '-'):
            sys.exit(f'{where}: items and buttons, and only they, run an action')
        rows.append(f'    {{MenuEntry::Kind::{MENU_KINDS[kind]}, {text(name)}, {text(parent)}, {text(caption)}, '
                    f'{text(action)}}},')
    return 'MenuEntry', 'EntradasMenuPrincipal', rows, [
        'struct MenuEntry {',
        '    enum class Kind { Bar, SubMenu, Item, Separator, Combo, Button, Divider };',
        '    Kind kind;',
        '    const char* name;',
        '    const char* parent;',
        '    const char* caption;',
        '    const char* action;',
        '};',
    ]


def actions(src):
    rows = []
    names = set()
    for where, f in data_lines(src):
        if len(f) != 11:
            sys.exit(f'{where}: expected 11 fields')
        name, caption, hint, auto, age, cli, window, opening, instance, props, marks = f
        if not NAME.match(name) or name in names:
            sys.exit(f'{where}: bad or repeated action {name!r}')
        names.add(name)
        if auto not in ('0', '1'):
            sys.exit(f'{where}: AutoCheck is 0 or 1')
        if opening not in OPENINGS or (opening == '-') != (window == '-'):
            sys.exit(f'{where}: an opening needs a window and a window an opening')
        if props != '-':
            for p in props.split(';'):
                if not re.match(r'^[A-Za-z]\w*=[^;=]+$', p):
                    sys.exit(f'{where}: bad property {p!r}')
        mark_list = [] if marks == '-' else marks.split(',')
        if any(m not in MARKS for m in mark_list):
            sys.exit(f'{where}: unknown mark in {marks!r}')
        flags = ' | '.join(f'ActionRow::{m.capitalize()}' for m in mark_list) or '0'
        rows.append(f'    {{{text(name)}, {text(caption)}, {text(hint)}, {"true" if auto == "1" else "false"}, '
                    f'{text(age)}, {text(cli)}, {text(window)}, OpeningRow::{OPENINGS[opening]}, {text(instance)}, '
                    f'{text(props)}, {flags}}},')
    return 'ActionRow', 'FilasAccionesMain', rows, [
        'enum class OpeningRow { None, Modeless, Modal, ModalFreed };',
        '',
        'struct ActionRow {',
        '    // Marks: run by its own handler; not checked when it opens; no menu identity copied.',
        '    enum Mark { Especial = 1, Sinmarca = 2, Sinmenu = 4 };',
        '    const char* name;',
        '    const char* caption;',
        '    const char* hint;',
        '    bool autoCheck;',
        '    const char* itemAge;',
        '    const char* itemCli;',
        '    const char* window;',
        '    OpeningRow opening;',
        '    const char* instance;',
        '    const char* properties;',
        '    int marks;',
        '};',
    ]


def main():
    src, out_dir = sys.argv[1], sys.argv[2]
    stem = os.path.splitext(os.path.basename(src))[0]
    kind = menu if stem.startswith('Menu') else actions
    struct, array, rows, decl = kind(src)
    lines = ['// Generated from ' + os.path.basename(src) + '; do not edit.', '#pragma once', '',
             '#include <array>', ''] + decl + ['',
             f'inline constexpr std::array<{struct}, {len(rows)}> {array}{{{{'] + rows + ['}};', '']
    write_if_changed(os.path.join(out_dir, stem + 'Datos.h'), '\n'.join(lines))


if __name__ == '__main__':
    main()
