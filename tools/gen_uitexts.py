#!/usr/bin/env python3
"""Turns the Spanish texts of the UI platform (TSV: table, text key, Spanish text) into a C++ header.

One array of key and core::ResString pairs per table, in file order, named Textos<Table>. Lines
starting with '#' and blank lines are skipped; \\n, \\t and \\\\ are escapes in the text. The header is
named after the data file followed by "Tablas".
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from genutil import cpp_literal, data_lines, resstring_header_start, unescape, write_if_changed  # noqa: E402

TABLES = ['Rejilla', 'Filtro', 'Editores', 'Barras', 'Pivot', 'Impresion']
KEY = re.compile(r'^[A-Za-z][A-Za-z0-9]*$')


def main():
    src, out_dir = sys.argv[1], sys.argv[2]
    stem = os.path.splitext(os.path.basename(src))[0]
    tables = {t: [] for t in TABLES}
    seen = set()
    for where, fields in data_lines(src):
        if len(fields) != 3:
            sys.exit(f'{where}: expected table<TAB>key<TAB>text')
        table, key, text = fields
        if table not in tables:
            sys.exit(f'{where}: unknown table {table!r}')
        if not KEY.match(key):
            sys.exit(f'{where}: bad key {key!r}')
        if key in seen:
            sys.exit(f'{where}: duplicate key {key}')
        seen.add(key)
        tables[table].append((key, unescape(text, where)))

    lines = resstring_header_start(src) + [
        'struct PlatformText {',
        '    const char* key;',
        '    core::ResString text;',
        '};',
        '',
    ]
    for table in TABLES:
        entries = tables[table]
        lines.append(f'inline constexpr std::array<PlatformText, {len(entries)}> Textos{table}{{{{')
        for key, text in entries:
            lines.append(f'    {{"{key}", core::ResString{{{cpp_literal(text)}}}}},')
        lines.append('}};')
        lines.append('')
    write_if_changed(os.path.join(out_dir, stem + 'Tablas.h'), '\n'.join(lines))


if __name__ == '__main__':
    main()
