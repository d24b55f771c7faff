#!/usr/bin/env python3
"""Turns the shipment fields a modification request may change (CamposEnvMod.tsv) into a C++ header.

Each line: field of the shipment row, description (a message string), type letter (S text, D date,
I integer, F real, B flag, H time of day), most characters of a text (0 for the other types). The
header CamposEnvMod.h holds one constexpr array in the file's order.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from genutil import cpp_literal, data_lines, fail, generated_banner, write_if_changed  # noqa: E402

FIELD = re.compile(r'^(V|D|I|F|B|SD)_[A-Z0-9_]+$')
TYPES = {'V': 'S', 'D': 'D', 'I': 'I', 'F': 'F', 'B': 'B', 'SD': 'H'}


def main():
    src, out_dir = sys.argv[1], sys.argv[2]
    rows = []
    seen = set()
    for where, f in data_lines(src):
        if len(f) != 4:
            fail(where, 'expected 4 fields')
        field, description, kind, length = f
        if not FIELD.match(field) or field in seen:
            fail(where, f'bad or repeated field {field!r}')
        seen.add(field)
        if TYPES[field.split('_')[0]] != kind:
            fail(where, f'type {kind!r} does not match the prefix of {field}')
        if not length.isdigit() or (kind == 'S') != (int(length) > 0):
            fail(where, f'a length above 0 for a text only, not {length!r}')
        if not description:
            fail(where, 'empty description')
        rows.append(f"    TCampoEnvMod{{{cpp_literal(field)}, core::ResString{{{cpp_literal(description)}}}, '{kind}', {int(length)}}},")
    lines = [generated_banner(src), '#pragma once', '', '#include "platform/core/Translator.h"', '', '#include <array>', '',
             '// A shipment field that a modification request may change: the field of the shipment row, its',
             '// description, the type letter of its value and the most characters of a text (0 otherwise).',
             'struct TCampoEnvMod {',
             '    const char* Campo;',
             '    core::ResString Descripcion;',
             '    char Tipo;',
             '    int Longitud;',
             '};',
             '',
             f'inline constexpr std::array<TCampoEnvMod, {len(rows)}> CamposEnvMod{{{{'] + rows + ['}};', '']
    write_if_changed(os.path.join(out_dir, 'CamposEnvMod.h'), '\n'.join(lines))


if __name__ == '__main__':
    main()
