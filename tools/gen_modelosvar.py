#!/usr/bin/env python3
"""Turns ModelosVar.tsv (the settings-variable models) into ModelosVar.h and ModelosVar.cpp.

Variable lines: table, V_NOM, description, group key, group description, default, type letter,
rel (0 or 1), size. Group lines: "@group", table, group key, group description. Lines starting
with '#' and blank lines are skipped. Rows keep their order; the tables come out in TABLES order.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from genutil import cpp_literal, data_lines, fail, generated_banner, write_if_changed  # noqa: E402

TABLES = ['ModelosVarGen', 'ModelosPerfCliAv', 'ModelosConfUsuarioAge', 'ModelosConfUsuarioCli',
          'ModelosPerfAgeAv', 'ModelosPerfCRAv', 'ModelosPerfAdmAv', 'ModelosPerfFactuAv']
TYPES = {'', 'B', 'I', 'F', 'H', 'C', 'S', 'E', 'A'}
NAME = re.compile(r'^[A-Za-z_][A-Za-z0-9_]*$')


def read(src):
    rows = {t: [] for t in TABLES}
    groups = {t: [] for t in TABLES}
    for where, fields in data_lines(src):
        if fields[0] == '@group':
            if len(fields) != 4:
                fail(where, 'expected @group<TAB>table<TAB>key<TAB>description')
            _, table, key, desc = fields
            if table not in groups:
                fail(where, f'unknown table {table!r}')
            if not key or not desc:
                fail(where, 'empty group key or description')
            groups[table].append((key, desc))
            continue
        if len(fields) != 9:
            fail(where, f'expected 9 fields, got {len(fields)}')
        table, name, desc, gkey, gdesc, default, typ, rel, size = fields
        if table not in rows:
            fail(where, f'unknown table {table!r}')
        if not NAME.match(name):
            fail(where, f'bad variable name {name!r}')
        if typ not in TYPES:
            fail(where, f'unknown type letter {typ!r}')
        if rel not in ('0', '1'):
            fail(where, f'rel must be 0 or 1, got {rel!r}')
        if not size.isdigit():
            fail(where, f'bad size {size!r}')
        if bool(gkey) != bool(gdesc):
            fail(where, 'a group key needs its description and the other way round')
        rows[table].append((name, desc, gkey, gdesc, default, typ, rel == '1', int(size)))
    return rows, groups




def qs(text):
    """A QStringLiteral; it is UTF-16, so characters beyond ASCII are written as universal names."""
    if not text:
        return 'QString()'
    parts = []
    for ch in text:
        o = ord(ch)
        if ch in '"\\':
            parts.append('\\' + ch)
        elif 0x20 <= o < 0x7F:
            parts.append(ch)
        elif o <= 0xFFFF:
            parts.append('\\u%04X' % o)
        else:
            parts.append('\\U%08X' % o)
    return 'QStringLiteral("' + ''.join(parts) + '")'




def main():
    src, out_dir = sys.argv[1], sys.argv[2]
    rows, groups = read(src)

    h = [
        generated_banner(src),
        '#pragma once',
        '',
        '#include "base/TModeloVar.h"',
        '',
    ]
    for t in TABLES:
        h.append(f'extern const TArrayModeloVar {t};')
        if groups[t]:
            h.append(f'extern const TArrayGrupoModeloVar {t}Grupos;')
    h.append('')

    c = [
        generated_banner(src),
        '#include "base/ModelosVar.h"',
        '',
    ]
    for t in TABLES:
        c.append(f'const TArrayModeloVar {t} = {{')
        for name, desc, gkey, gdesc, default, typ, rel, size in rows[t]:
            c.append(f'    {{{qs(name)}, core::ResString({cpp_literal(desc)}), {qs(gkey)}, '
                     f'core::ResString({cpp_literal(gdesc)}), {qs(default)}, {qs(typ)}, '
                     f'{"true" if rel else "false"}, {size}}},')
        c.append('};')
        c.append('')
        if groups[t]:
            c.append(f'const TArrayGrupoModeloVar {t}Grupos = {{')
            for key, desc in groups[t]:
                c.append(f'    {{{qs(key)}, core::ResString({cpp_literal(desc)})}},')
            c.append('};')
            c.append('')

    write_if_changed(os.path.join(out_dir, 'ModelosVar.h'), '\n'.join(h))
    write_if_changed(os.path.join(out_dir, 'ModelosVar.cpp'), '\n'.join(c))


if __name__ == '__main__':
    main()
