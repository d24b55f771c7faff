#!/usr/bin/env python3
"""Turns the report catalogue (TSV: kind "group" or "report", key, Spanish caption) into a C++
header of two constant tables of TResStrDB, CategoriasInforme and CatalogoInformes, in file
order. A key may repeat; a caption may not be empty. The header is named after the data file.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from genutil import cpp_literal, data_lines, write_if_changed  # noqa: E402

KEY = re.compile(r'^[A-Za-z][A-Za-z0-9]{0,14}$')
TABLES = {'group': 'CategoriasInforme', 'report': 'CatalogoInformes'}


def main():
    src, out_dir = sys.argv[1], sys.argv[2]
    stem = os.path.splitext(os.path.basename(src))[0]
    rows = {kind: [] for kind in TABLES}
    for where, fields in data_lines(src):
        if len(fields) != 3 or fields[0] not in TABLES:
            sys.exit(f'{where}: expected group|report<TAB>key<TAB>caption')
        kind, key, caption = fields
        if not KEY.match(key):
            sys.exit(f'{where}: bad report key {key!r} (letters and digits, at most 15)')
        if not caption.strip():
            sys.exit(f'{where}: empty caption')
        rows[kind].append((key, caption))

    lines = [
        '// Generated from ' + os.path.basename(src) + '; do not edit.',
        '#pragma once',
        '',
        '#include "platform/core/Translator.h"',
        '',
        '#include <array>',
        '',
        '// A key and its caption, a string of the message table.',
        'struct TResStrDB {',
        '    const char* Clave;',
        '    core::ResString Texto;',
        '};',
        '',
    ]
    for kind, name in TABLES.items():
        lines.append(f'inline constexpr std::array<TResStrDB, {len(rows[kind])}> {name}{{{{')
        for key, caption in rows[kind]:
            lines.append(f'    {{{cpp_literal(key)}, core::ResString{{{cpp_literal(caption)}}}}},')
        lines.append('}};')
        lines.append('')
    write_if_changed(os.path.join(out_dir, stem + '.h'), '\n'.join(lines))


if __name__ == '__main__':
    main()
