#!/usr/bin/env python3
"""Turns RegistrosRecogidaEnvio.tsv into RegistrosRecogidaEnvio.h and .cpp: the two records the
shipment and pickup forms hand each other, and a table of each record's fields with the columns
of both sides, so that copies between rows and records are driven by the table.

Lines: record, number, field, kind, pickup table, pickup column, shipment table, shipment column;
"-" for no column. Numbers run from 1 in each record. '#' lines and blank lines are skipped.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from genutil import data_lines, fail, generated_banner, write_if_changed  # noqa: E402

RECORDS = ['TStructRecAEnvio', 'TStructEnvioARec']
KINDS = {
    'texto': ('QString', '', 'TipoCampoRegistro::Texto', 'core::Variant(r.{f})', 'r.{f} = v.toString();'),
    'entero': ('int', ' = 0', 'TipoCampoRegistro::Entero', 'core::Variant(r.{f})', 'r.{f} = v.toInt();'),
    'real': ('double', ' = 0', 'TipoCampoRegistro::Real', 'core::Variant(r.{f})', 'r.{f} = v.toDouble();'),
    'logico': ('bool', ' = false', 'TipoCampoRegistro::Logico', 'core::Variant(r.{f})', 'r.{f} = v.toBool();'),
    'hora': ('core::Variant', '', 'TipoCampoRegistro::Hora', 'r.{f}', 'r.{f} = v;'),
    'fecha': ('core::DateTime', '', 'TipoCampoRegistro::Fecha', 'core::Variant(r.{f})', 'r.{f} = v.toDateTime();'),
}
NAME = re.compile(r'^[A-Za-z_][A-Za-z0-9_]*$')


def read(src):
    fields = {r: [] for r in RECORDS}
    for where, cells in data_lines(src):
        if len(cells) != 8:
            fail(where, f'expected 8 fields, got {len(cells)}')
        record, number, name, kind, ptab, pcol, stab, scol = cells
        if record not in fields:
            fail(where, f'unknown record {record!r}')
        if not number.isdigit() or int(number) != len(fields[record]) + 1:
            fail(where, f'field number {number!r} out of order')
        if not NAME.match(name) or any(name == f[0] for f in fields[record]):
            fail(where, f'bad or repeated field name {name!r}')
        if kind not in KINDS:
            fail(where, f'unknown kind {kind!r}')
        for table, column in ((ptab, pcol), (stab, scol)):
            if (table == '-') != (column == '-'):
                fail(where, 'a table needs its column and the other way round')
            if column != '-' and not NAME.match(column):
                fail(where, f'bad column {column!r}')
        fields[record].append((name, kind, ptab, pcol, stab, scol))
    return fields


def lit(text):
    return 'nullptr' if text == '-' else 'u"' + text + '"'


def main():
    src, out_dir = sys.argv[1], sys.argv[2]
    fields = read(src)
    h = [generated_banner(src), '#pragma once', '', '#include "platform/core/DateTime.h"',
         '#include "platform/core/Variant.h"', '', '#include <QtCore/QString>', '', '#include <array>', '',
         'enum class TipoCampoRegistro { Texto, Entero, Real, Logico, Hora, Fecha };', '',
         '// A field of a record and the columns it stands for on each side (nullptr: none).',
         'struct CampoRegistro {', '    const char16_t* campo;', '    TipoCampoRegistro tipo;',
         '    const char16_t* tablaRecogida;', '    const char16_t* columnaRecogida;',
         '    const char16_t* tablaEnvio;', '    const char16_t* columnaEnvio;', '};', '']
    c = [generated_banner(src), '#include "framework/base/RegistrosRecogidaEnvio.h"', '']
    for record in RECORDS:
        rows = fields[record]
        h.append(f'struct {record} {{')
        for name, kind, *_ in rows:
            typ, init = KINDS[kind][0], KINDS[kind][1]
            h.append(f'    {typ} {name}{init};')
        h.append('};')
        h.append('')
        h.append(f'inline constexpr std::array<CampoRegistro, {len(rows)}> Campos{record[len("TStruct"):]}{{{{')
        for name, kind, ptab, pcol, stab, scol in rows:
            h.append(f'    {{u"{name}", {KINDS[kind][2]}, {lit(ptab)}, {lit(pcol)}, {lit(stab)}, {lit(scol)}}},')
        h.append('}};')
        h.append('')
        h.append(f'// The value of the field of that position in the table above.')
        h.append(f'core::Variant ValorCampo(const {record}& r, int campo);')
        h.append(f'void AsignaCampo({record}& r, int campo, const core::Variant& v);')
        h.append('')
        c.append(f'core::Variant ValorCampo(const {record}& r, int campo)')
        c.append('{')
        c.append('    switch (campo) {')
        for i, (name, kind, *_) in enumerate(rows):
            c.append(f'    case {i}:')
            c.append(f'        return {KINDS[kind][3].format(f=name)};')
        c.append('    default:')
        c.append('        return {};')
        c.append('    }')
        c.append('}')
        c.append('')
        c.append(f'void AsignaCampo({record}& r, int campo, const core::Variant& v)')
        c.append('{')
        c.append('    switch (campo) {')
        for i, (name, kind, *_) in enumerate(rows):
            c.append(f'    case {i}:')
            c.append(f'        {KINDS[kind][4].format(f=name)}')
            c.append('        break;')
        c.append('    default:')
        c.append('        break;')
        c.append('    }')
        c.append('}')
        c.append('')
    write_if_changed(os.path.join(out_dir, 'RegistrosRecogidaEnvio.h'), '\n'.join(h) + '\n')
    write_if_changed(os.path.join(out_dir, 'RegistrosRecogidaEnvio.cpp'), '\n'.join(c))


if __name__ == '__main__':
    main()
