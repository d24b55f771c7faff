#!/usr/bin/env python3
"""Turns the inputs and outputs of one stored procedure (service/catalogues/pa_*.tsv) into a C++
header of two constexpr arrays, in the file's order, that data/ParametrosProcedimiento.h reads.

in   NAME  KIND  READ  SOURCE  DESTINATION SOURCE
out  NAME  KIND  WHEN  TARGET
READ of a column: stored, typed, time (a time of day as "01/01/1900 hh:mm"), if:FLAG (the value when
the row's FLAG column is true, else an empty text), unless:form:NAME (an empty text when the form
value NAME is true, else the value).
The same file is read by velda-server, which checks each call against the inputs.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from genutil import cpp_literal, data_lines, fail, generated_banner, write_if_changed  # noqa: E402

KINDS = {'string': 'String', 'integer': 'Integer', 'float': 'Float', 'boolean': 'Boolean', 'datetime': 'DateTime'}
WHENS = {'always': 'Siempre', 'error17': 'Error17', 'insert': 'Insercion', 'success': 'Exito', 'single': 'EnvioUnico'}
SESSION = {'UsuarioGraba', 'ClienteGraba', 'DepartamentoGraba', 'AgenciaGraba', 'Usuario'}
NAME = re.compile(r'^[a-z][A-Za-z0-9]+$')
COLUMN = re.compile(r'^(tb[A-Za-z]+)\.([A-Z][A-Z0-9_]*)$')
FORM = re.compile(r'^form:([A-Z][A-Za-z]+)$')
IF_FLAG = re.compile(r'^if:([A-Z][A-Z0-9_]*)$')
UNLESS_FORM = re.compile(r'^unless:form:([A-Z][A-Za-z]+)$')


def stem_name(path):
    """pa_graba_envio.tsv -> PaGrabaEnvio."""
    stem = os.path.splitext(os.path.basename(path))[0]
    return ''.join(part.capitalize() for part in stem.split('_'))


def constant(kind, text, where):
    if kind == 'Boolean':
        if text not in ('true', 'false'):
            fail(where, f'a flag is true or false, not {text!r}')
        return cpp_literal(text)
    if kind in ('Integer', 'Float'):
        try:
            float(text)
        except ValueError:
            fail(where, f'{text!r} is no number')
    if kind == 'DateTime':
        fail(where, 'no date-time constants')
    return cpp_literal(text)


def source(kind, read, text, where):
    """{origin, table, name} of a source."""
    m = COLUMN.match(text)
    if m:
        table, column = cpp_literal(m.group(1)), cpp_literal(m.group(2))
        if read in ('stored', 'typed'):
            origin = 'ColumnaGuardada' if read == 'stored' else 'ColumnaTipada'
            return f'{{FuenteParametro::{origin}, {table}, {column}}}'
        if kind != 'String':
            fail(where, f'a column read {read!r} travels as a string')
        if read == 'time':
            return f'{{FuenteParametro::ColumnaHora, {table}, {column}}}'
        flag, form = IF_FLAG.match(read), UNLESS_FORM.match(read)
        if flag:
            return f'{{FuenteParametro::ColumnaSiMarca, {table}, {column}, {cpp_literal(flag.group(1))}}}'
        if form:
            return f'{{FuenteParametro::ColumnaSalvoFormulario, {table}, {column}, {cpp_literal(form.group(1))}}}'
        fail(where, 'a column is read stored, typed, time, if:FLAG or unless:form:NAME')
    if read != '-':
        fail(where, f'{text!r} is no column: READ is "-"')
    if text == 'none':
        return '{FuenteParametro::SinValor, nullptr, nullptr}'
    if text.startswith('='):
        return f'{{FuenteParametro::Constante, nullptr, {constant(kind, text[1:], where)}}}'
    if text.startswith('session:'):
        if text[8:] not in SESSION:
            fail(where, f'unknown session value {text!r}')
        return f'{{FuenteParametro::Sesion, nullptr, {cpp_literal(text[8:])}}}'
    m = FORM.match(text)
    if m:
        return f'{{FuenteParametro::Formulario, nullptr, {cpp_literal(m.group(1))}}}'
    fail(where, f'unknown source {text!r}')


def main():
    src, out_dir = sys.argv[1], sys.argv[2]
    base = stem_name(src)
    inputs, outputs, names = [], [], set()
    for where, f in data_lines(src):
        if f[0] not in ('in', 'out'):
            fail(where, 'expected in or out')
        if len(f) != (6 if f[0] == 'in' else 5):
            fail(where, 'expected in NAME KIND READ SOURCE DESTINATION, or out NAME KIND WHEN TARGET')
        item, name, kind = f[0], f[1], f[2]
        if not NAME.match(name) or (item, name.lower()) in names:
            fail(where, f'bad or repeated name {name!r}')
        names.add((item, name.lower()))
        if kind not in KINDS:
            fail(where, f'unknown kind {kind!r}')
        k = KINDS[kind]
        if item == 'in':
            read, single, multi = f[3], f[4], f[5]
            # A destination's column is read as the shipment's.
            extra = ('{FuenteParametro::Igual, nullptr, nullptr}' if multi == '-'
                     else source(k, read if COLUMN.match(multi) else '-', multi, where))
            inputs.append(f'    {{{cpp_literal(name)}, TipoParametro::{k}, {source(k, read, single, where)}, {extra}}},')
        else:
            when, target = f[3], f[4]
            if when not in WHENS:
                fail(where, f'unknown WHEN {when!r}')
            if target == '-':
                table, column = 'nullptr', 'nullptr'
            else:
                m = COLUMN.match(target)
                if not m:
                    fail(where, f'bad target {target!r}')
                table, column = cpp_literal(m.group(1)), cpp_literal(m.group(2))
            outputs.append(f'    {{{cpp_literal(name)}, TipoParametro::{k}, CuandoSalida::{WHENS[when]}, {table}, {column}}},')
    if not inputs:
        fail(src, 'no inputs')
    lines = [generated_banner(src), '#pragma once', '', '#include "data/ParametrosProcedimiento.h"', '', '#include <array>', '',
             f'inline constexpr std::array<EntradaProcedimiento, {len(inputs)}> Entradas{base}{{{{'] + inputs + ['}};', '',
             f'inline constexpr std::array<SalidaProcedimiento, {len(outputs)}> Salidas{base}{{{{'] + outputs + ['}};', '']
    write_if_changed(os.path.join(out_dir, f'Parametros{base}.h'), '\n'.join(lines))


if __name__ == '__main__':
    main()
