#!/usr/bin/env python3
"""Turns a message table (TSV: identifier, Spanish text) into a C++ header of core::ResString.

Lines starting with '#' and blank lines are skipped. In the text, \\n stands for a line break,
\\t for a tab and \\\\ for a backslash. The header is named after the data file.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from genutil import cpp_literal, data_lines, resstring_header_start, unescape, write_if_changed  # noqa: E402

IDENT = re.compile(r'^[A-Za-z_][A-Za-z0-9_]*$')


def main():
    src, out_dir = sys.argv[1], sys.argv[2]
    stem = os.path.splitext(os.path.basename(src))[0]
    entries = []
    seen = set()
    for where, fields in data_lines(src):
        if len(fields) != 2:
            sys.exit(f'{where}: expected identifier<TAB>text')
        ident, text = fields
        if not IDENT.match(ident):
            sys.exit(f'{where}: bad identifier {ident!r}')
        if ident in seen:
            sys.exit(f'{where}: duplicate identifier {ident}')
        seen.add(ident)
        entries.append((ident, unescape(text, where)))

    lines = resstring_header_start(src)
    for ident, text in entries:
        lines.append(f'inline constexpr core::ResString {ident}{{{cpp_literal(text)}}};')
    lines.append('')
    lines.append(f'inline constexpr std::array<const core::ResString*, {len(entries)}> {stem}All{{')
    for ident, _ in entries:
        lines.append(f'    &{ident},')
    lines.append('};')
    lines.append('')
    content = '\n'.join(lines)
    write_if_changed(os.path.join(out_dir, stem + '.h'), content)


if __name__ == '__main__':
    main()
