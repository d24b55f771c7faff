#!/usr/bin/env python3
"""Turns a small catalogue (TSV) into a C++ header of constexpr tables, driven by the schema lines
at the top of the file. Schema lines start with "@", fields tab-separated:

  @header   NAME.h                     the header written (and NAME.cpp with @record)
  @format   OTHER.tsv                  the schema of another catalogue beside this one (its enums,
                                       struct, columns and checks, all but its @header and table):
                                       its header is included for the types and only this file's
                                       table is written; @struct then names that struct again
  @include  "path.h" | <Qt/Header>     an include of the header
  @enum     NAME  ENUMERATOR[=VALUE]   an enum class; a data cell VALUE (else the enumerator's own
            ...                        name) stands for ENUMERATOR
  @struct   NAME  [TABLE]              the struct of a row, and the table of the rows (or @group)
  @column   NAME  TYPE  [OPTION ...]   the data's columns in order, each a member of the struct
                                       unless skipped. TYPE: const char*, const char16_t*,
                                       core::ResString, char, int or a declared enum. OPTIONs:
                                       optional ("-" is nullptr, or 0), unique, match=REGEX (the
                                       whole cell), skip (checked, not a member)
  @unique   COLUMN,COLUMN...           no two rows share these cells
  @numbered COLUMN  [per=COLUMN]  [ordered]
                                       the cells (those not "-") run 1 to n within each value of
                                       per, in the file's order when ordered
  @together COLUMN,COLUMN...           these cells are all "-" or none
  @determines COLUMN  COLUMN           rows with the same first cell have the same second one
  @group    COLUMN  VALUE=TABLE ...    the rows go to one table each by COLUMN (skipped as a member)
  @record   MEMBER  KIND  READ  WRITE  ENUMERATOR=TYPE[:CONVERSION] ...
                                       each group's VALUE is also a struct whose members are the
                                       rows' MEMBER cells, of the TYPE their KIND cell maps to;
                                       READ(record, position) gives a member as a core::Variant and
                                       WRITE(record, position, value) sets it (value.CONVERSION(),
                                       or the value itself without one)

Every other "#" line and every blank line is a comment.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from genutil import cpp_literal, fail, generated_banner, write_if_changed  # noqa: E402

BASE_TYPES = ('const char*', 'const char16_t*', 'core::ResString', 'char', 'int')
OPTIONS = ('optional', 'unique', 'skip')


class Schema:
    def __init__(self):
        self.header = None
        self.includes = []
        self.enums = {}          # name -> [(enumerator, value)]
        self.struct = None
        self.table = None
        self.columns = []        # dicts: name, type, optional, unique, skip, match
        self.uniques = []        # [[column]]
        self.numbered = []       # (column, per, ordered)
        self.together = []       # [[column]]
        self.determines = []     # (column, column)
        self.group = None        # (column, {value: table})
        self.record = None       # dict: member, kind, read, write, types {enumerator: (type, conversion)}
        self.format = None       # (header, struct) of the catalogue whose schema this file shares

    def column(self, name, where):
        for i, c in enumerate(self.columns):
            if c['name'] == name:
                return i
        fail(where, f'no column {name!r}')


def read(src):
    schema = Schema()
    rows = []
    with open(src, encoding='utf-8') as f:
        for no, line in enumerate(f, 1):
            line = line.rstrip('\n')
            where = f'{src}:{no}'
            if line.startswith('@'):
                if rows:
                    fail(where, 'schema lines come before the data')
                fields = line[1:].split('\t')
                if fields[0] == 'format':
                    schema = shared_format(src, fields[1:], schema, where)
                else:
                    directive(schema, fields, where)
            elif line and not line.startswith('#'):
                rows.append((where, line.split('\t')))
    if not schema.header or not schema.struct or not schema.columns:
        fail(src, 'the schema needs @header, @struct and @column lines')
    if (schema.table is None) == (schema.group is None):
        fail(src, 'a table name on @struct, or an @group, not both')
    if schema.record and not schema.group:
        fail(src, '@record names the structs of an @group')
    return schema, rows


def shared_format(src, args, schema, where):
    """The schema of the catalogue named by @format, before any schema line but @header."""
    if len(args) != 1 or schema.struct or schema.columns or schema.enums:
        fail(where, '@format OTHER.tsv comes before the other schema lines')
    other, _ = read(os.path.join(os.path.dirname(src), args[0]))
    if other.group or other.record or other.format:
        fail(where, f'{args[0]} holds no plain table')
    other.format = (other.header, other.struct)
    other.header = schema.header
    other.table = None
    return other


def directive(schema, f, where):
    kind, args = f[0], f[1:]
    if kind == 'header' and len(args) == 1 and args[0].endswith('.h'):
        schema.header = args[0]
    elif kind == 'include' and len(args) == 1 and re.match(r'^(".+"|<.+>)$', args[0]):
        schema.includes.append(args[0])
    elif kind == 'enum' and len(args) >= 2:
        schema.enums[args[0]] = [tuple(a.split('=', 1)) if '=' in a else (a, a) for a in args[1:]]
    elif kind == 'struct' and len(args) in (1, 2):
        if schema.format and (args[0] != schema.format[1] or len(args) != 2):
            fail(where, f'@struct {schema.format[1]} TABLE: the struct of the shared format')
        schema.struct = args[0]
        schema.table = args[1] if len(args) == 2 else None
    elif kind == 'column' and len(args) >= 2:
        name, typ = args[0], args[1]
        if typ not in BASE_TYPES and typ not in schema.enums:
            fail(where, f'unknown type {typ!r}')
        c = {'name': name, 'type': typ, 'match': None, **{o: False for o in OPTIONS}}
        for o in args[2:]:
            if o.startswith('match='):
                c['match'] = re.compile(o[len('match='):])
            elif o in OPTIONS:
                c[o] = True
            else:
                fail(where, f'unknown option {o!r}')
        schema.columns.append(c)
    elif kind == 'unique' and len(args) == 1:
        schema.uniques.append([schema.column(n, where) for n in args[0].split(',')])
    elif kind == 'together' and len(args) == 1:
        schema.together.append([schema.column(n, where) for n in args[0].split(',')])
    elif kind == 'determines' and len(args) == 2:
        schema.determines.append((schema.column(args[0], where), schema.column(args[1], where)))
    elif kind == 'numbered' and args:
        per = next((a[len('per='):] for a in args[1:] if a.startswith('per=')), None)
        schema.numbered.append((schema.column(args[0], where), per and schema.column(per, where), 'ordered' in args[1:]))
    elif kind == 'group' and len(args) >= 2:
        column = schema.column(args[0], where)
        schema.columns[column]['skip'] = True
        schema.group = (column, dict(a.split('=', 1) for a in args[1:]))
    elif kind == 'record' and len(args) >= 5:
        types = {}
        for a in args[4:]:
            enumerator, typ = a.split('=', 1)
            typ, conversion = re.fullmatch(r'(.*?[^:])(?::([A-Za-z]+))?', typ).groups()
            types[enumerator] = (typ, conversion or '')
        schema.record = {'member': schema.column(args[0], where), 'kind': schema.column(args[1], where),
                         'read': args[2], 'write': args[3], 'types': types}
    else:
        fail(where, f'bad schema line @{kind}')


def u16_literal(text):
    return 'u"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def cell(schema, c, text, where):
    """The C++ initialiser of a cell, checked against its column."""
    if c['optional'] and text == '-':
        return '0' if c['type'] == 'int' else 'nullptr'
    if c['match'] and not c['match'].fullmatch(text):
        fail(where, f'{c["name"]} {text!r} does not match {c["match"].pattern}')
    typ = c['type']
    if typ in schema.enums:
        for enumerator, value in schema.enums[typ]:
            if value == text:
                return f'{typ}::{enumerator}'
        fail(where, f'{c["name"]} {text!r} is no {typ}')
    if typ == 'int':
        if not re.fullmatch(r'-?[0-9]+', text):
            fail(where, f'{c["name"]} {text!r} is no integer')
        return str(int(text))
    if typ == 'char':
        if len(text) != 1 or not (0x20 <= ord(text) < 0x7F) or text in '\'\\':
            fail(where, f'{c["name"]} {text!r} is no character')
        return f"'{text}'"
    if not text:
        fail(where, f'empty {c["name"]}')
    if typ == 'const char16_t*':
        return u16_literal(text)
    if typ == 'core::ResString':
        return f'core::ResString{{{cpp_literal(text)}}}'
    return cpp_literal(text)


def check(schema, rows):
    width = len(schema.columns)
    for where, f in rows:
        if len(f) != width:
            fail(where, f'expected {width} fields, got {len(f)}')
        for i, c in enumerate(schema.columns):
            cell(schema, c, f[i], where)
    keys = [[i] for i, c in enumerate(schema.columns) if c['unique']] + schema.uniques
    if schema.record:
        keys.append([schema.group[0], schema.record['member']])
    for key in keys:
        seen = {}
        for where, f in rows:
            value = tuple(f[i] for i in key)
            if value in seen:
                fail(where, f'{",".join(schema.columns[i]["name"] for i in key)} {value} repeated from {seen[value]}')
            seen[value] = where
    for where, f in rows:
        for columns in schema.together:
            if len({f[i] == '-' for i in columns}) > 1:
                fail(where, f'{",".join(schema.columns[i]["name"] for i in columns)}: all "-" or none')
    for key, value in schema.determines:
        seen = {}
        for where, f in rows:
            if seen.setdefault(f[key], f[value]) != f[value]:
                fail(where, f'another {schema.columns[value]["name"]} for {f[key]!r}')
    for column, per, ordered in schema.numbered:
        name = schema.columns[column]['name']
        groups = {}
        for where, f in rows:
            if f[column] == '-':
                continue
            if not f[column].isdigit():
                fail(where, f'{name} {f[column]!r} is no number')
            numbers = groups.setdefault(f[per] if per is not None else None, [])
            if ordered and int(f[column]) != len(numbers) + 1:
                fail(where, f'{name} {f[column]} out of order')
            numbers.append(int(f[column]))
        for group, numbers in groups.items():
            if sorted(numbers) != list(range(1, len(numbers) + 1)):
                fail(rows[0][0] if rows else '', f'the {name} numbers{" of " + group if group else ""} are not 1 to {len(numbers)}')


def tables(schema, rows):
    """[(table, record struct or None, rows)] in the schema's order."""
    if not schema.group:
        return [(schema.table, None, rows)]
    column, names = schema.group
    out = []
    for value, table in names.items():
        out.append((table, value if schema.record else None, [r for r in rows if r[1][column] == value]))
    for where, f in rows:
        if f[column] not in names:
            fail(where, f'unknown {schema.columns[column]["name"]} {f[column]!r}')
    return out


def main():
    src, out_dir = sys.argv[1], sys.argv[2]
    schema, rows = read(src)
    check(schema, rows)
    members = [c for c in schema.columns if not c['skip']]
    folder = os.path.normpath(out_dir).replace(os.sep, '/').rpartition('/generated/')[2]
    h = [generated_banner(src), '#pragma once', '']
    if schema.format:
        h.append(f'#include "{folder}/{schema.format[0]}"')
    h += [f'#include {i}' for i in schema.includes if i.startswith('"')]
    h += [f'#include {i}' for i in schema.includes if i.startswith('<')] + ['#include <array>', '']
    if not schema.format:
        for name, values in schema.enums.items():
            h.append(f'enum class {name} {{ {", ".join(e for e, _ in values)} }};')
        h += ['', f'struct {schema.struct} {{'] + [f'    {c["type"]} {c["name"]};' for c in members] + ['};', '']
    cpp = [generated_banner(src), f'#include "{folder}/{schema.header}"', '']
    for table, record, table_rows in tables(schema, rows):
        if record:
            h += record_struct(schema, record, table_rows)
        h.append(f'inline constexpr std::array<{schema.struct}, {len(table_rows)}> {table}{{{{')
        for where, f in table_rows:
            h.append('    {' + ', '.join(cell(schema, c, f[i], where) for i, c in enumerate(schema.columns) if not c['skip']) + '},')
        h += ['}};', '']
        if record:
            h += [f'core::Variant {schema.record["read"]}(const {record}& r, int campo);',
                  f'void {schema.record["write"]}({record}& r, int campo, const core::Variant& v);', '']
            cpp += record_accessors(schema, record, table_rows)
    write_if_changed(os.path.join(out_dir, schema.header), '\n'.join(h))
    if schema.record:
        write_if_changed(os.path.join(out_dir, schema.header[:-2] + '.cpp'), '\n'.join(cpp))


def member_type(schema, f, where):
    kind = f[schema.record['kind']]
    enum = schema.columns[schema.record['kind']]['type']
    enumerator = next((e for e, v in schema.enums.get(enum, []) if v == kind), kind)
    if enumerator not in schema.record['types']:
        fail(where, f'no member type for {kind!r}')
    return schema.record['types'][enumerator]


def record_struct(schema, record, rows):
    out = [f'struct {record} {{']
    for where, f in rows:
        out.append(f'    {member_type(schema, f, where)[0]} {f[schema.record["member"]]}{{}};')
    return out + ['};', '']


def record_accessors(schema, record, rows):
    member = schema.record['member']
    read = [f'core::Variant {schema.record["read"]}(const {record}& r, int campo)', '{', '    switch (campo) {']
    write = [f'void {schema.record["write"]}({record}& r, int campo, const core::Variant& v)', '{', '    switch (campo) {']
    for i, (where, f) in enumerate(rows):
        conversion = member_type(schema, f, where)[1]
        read += [f'    case {i}:', f'        return core::Variant(r.{f[member]});']
        write += [f'    case {i}:', f'        r.{f[member]} = {"v." + conversion + "()" if conversion else "v"};', '        break;']
    return (read + ['    default:', '        return {};', '    }', '}', ''] +
            write + ['    default:', '        break;', '    }', '}', ''])


if __name__ == '__main__':
    main()
