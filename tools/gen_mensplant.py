#!/usr/bin/env python3
"""Turns the notice vocabulary (appMensPlantConsts.tsv: event types, channels, receivers, template
parameters and the parameter lists of each event and receiver) into a C++ header of constant
tables: TiposMensaje, ViasMensaje, ReceptoresMensaje, ParametrosMensaje, and one array of indices
into ParametrosMensaje per list, named after its routine. A list may name only declared
parameters; codes and names may not repeat within their table.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from genutil import cpp_literal, data_lines, fail, generated_banner, write_if_changed  # noqa: E402

NAME = re.compile(r'^[A-Z][A-Z0-9]*$')
ROUTINE = re.compile(r'^ParamMens[A-Za-z]+$')
TABLES = {'tipo': 'TiposMensaje', 'via': 'ViasMensaje', 'receptor': 'ReceptoresMensaje'}


def main():
    src, out_dir = sys.argv[1], sys.argv[2]
    rows = {kind: [] for kind in TABLES}
    params = []
    lists = []
    for where, fields in data_lines(src):
        kind = fields[0]
        if kind in TABLES:
            want = 4 if kind == 'tipo' else 3
            if len(fields) != want:
                fail(where, f'{kind} takes {want - 1} fields')
            code, text = fields[1], fields[2]
            excluded = kind == 'tipo' and fields[3] == '1'
            if kind == 'tipo' and fields[3] not in ('0', '1'):
                fail(where, 'the excluded flag is 0 or 1')
            if not NAME.match(code) or any(c == code for c, _, _ in rows[kind]):
                fail(where, f'bad or repeated code {code!r}')
            rows[kind].append((code, text, excluded))
        elif kind == 'param':
            if len(fields) != 3 or not NAME.match(fields[1]) or not fields[2].strip():
                fail(where, 'param NAME description')
            if any(n == fields[1] for n, _ in params):
                fail(where, f'repeated parameter {fields[1]}')
            params.append((fields[1], fields[2]))
        elif kind == 'lista':
            if len(fields) != 3 or not ROUTINE.match(fields[1]):
                fail(where, 'lista ParamMens… names')
            index = {n: i for i, (n, _) in enumerate(params)}
            names = fields[2].split(' ')
            for n in names:
                if n not in index:
                    fail(where, f'unknown parameter {n}')
            lists.append((fields[1], [index[n] for n in names]))
        else:
            fail(where, f'unknown kind {kind!r}')

    lines = [generated_banner(src), '#pragma once', '', '#include "platform/core/Translator.h"', '',
             '#include <array>', '#include <cstdint>', '', 'namespace mensplant {', '',
             '// A code, its description and, for the event types, the exclusion from the event list.',
             'struct FilaCodDes {', '    const char* Codigo;', '    core::ResString Descripcion;', '    bool Excluido;', '};', '']
    for kind, name in TABLES.items():
        lines.append(f'inline constexpr std::array<FilaCodDes, {len(rows[kind])}> {name}{{{{')
        for code, text, excluded in rows[kind]:
            lines.append(f'    {{{cpp_literal(code)}, core::ResString{{{cpp_literal(text)}}}, {"true" if excluded else "false"}}},')
        lines += ['}};', '']
    lines.append(f'inline constexpr std::array<FilaCodDes, {len(params)}> ParametrosMensaje{{{{')
    for n, d in params:
        lines.append(f'    {{{cpp_literal(n)}, core::ResString{{{cpp_literal(d)}}}, false}},')
    lines += ['}};', '']
    for routine, idx in lists:
        lines.append(f'inline constexpr std::array<std::uint8_t, {len(idx)}> {routine}{{{{{", ".join(map(str, idx))}}}}};')
    lines += ['', '} // namespace mensplant', '']
    stem = os.path.splitext(os.path.basename(src))[0]
    write_if_changed(os.path.join(out_dir, stem + 'Tablas.h'), '\n'.join(lines))


if __name__ == '__main__':
    main()
