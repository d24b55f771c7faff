#!/usr/bin/env python3
"""Writes the stand-in server's table list: server/tables.tsv with each of its "expand" lines
replaced by the tables a template makes, one for each row of a data file, and each of its
"values" lines by the query that answers a data file's first cells as the table's rows.

  gen_server_tables.py <tables.tsv> <repository root> <out file>

An "expand<TAB>PATH" line of tables.tsv names a template (PATH from the folder of tables.tsv).
A template's lines, tab-separated ("#" lines are comments):

  rows    PATH                       the data file (PATH from the repository's root), one table a
                                     row; its "@column NAME ..." lines name its cells in order, its
                                     other "@" and "#" lines are skipped
  lookup  SET  KEY  FIELD=VALUE ...  an entry of a set of values, keyed by KEY
  use     SET  COLUMN  PREFIX        each row's entry of SET keyed by its COLUMN's cell, whose fields
                                     the body reads as {PREFIX.FIELD}
  body                               the rest of the template: the table lines written for each
                                     row, {COLUMN} its cells and {PREFIX.FIELD} the fields of its
                                     entries; any other {…} ({rows}, {param NAME}) is left to the
                                     server

A "values<TAB>PATH<TAB>COLUMN" line after a table (PATH from the repository's root, a data file as
a template's rows) becomes that table's query: one row a line of the file, in its order, its first
cell as COLUMN; the table's own rows are not read.

A row whose COLUMN names no entry of SET, or a body naming an unknown {PREFIX.FIELD}, fails the
build, and so does a table name written twice.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from genutil import fail, write_if_changed  # noqa: E402


def read_rows(path):
    columns, rows = [], []
    with open(path, encoding='utf-8') as f:
        for no, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line.strip() or line.startswith('#'):
                continue
            cells = line.split('\t')
            if cells[0] == '@column':
                columns.append(cells[1])
            elif cells[0].startswith('@'):
                continue
            else:
                if len(cells) != len(columns):
                    fail(f'{path}:{no}', f'{len(cells)} cells for {len(columns)} columns')
                rows.append((f'{path}:{no}', dict(zip(columns, cells))))
    if not columns:
        fail(path, 'no @column lines name the cells')
    return rows


def expand(template, root):
    sets, uses, rows, body = {}, [], None, None
    with open(template, encoding='utf-8') as f:
        lines = f.read().split('\n')
    for no, line in enumerate(lines, 1):
        where = f'{template}:{no}'
        if line == 'body':
            body = '\n'.join(lines[no:]).rstrip('\n') + '\n'
            break
        if not line.strip() or line.startswith('#'):
            continue
        cells = line.split('\t')
        if cells[0] == 'rows' and len(cells) == 2:
            rows = read_rows(os.path.join(root, cells[1]))
        elif cells[0] == 'lookup' and len(cells) >= 3:
            fields = {}
            for cell in cells[3:]:
                name, sep, value = cell.partition('=')
                if not sep:
                    fail(where, f'a field is NAME=VALUE: {cell}')
                fields[name] = value
            sets.setdefault(cells[1], {})[cells[2]] = fields
        elif cells[0] == 'use' and len(cells) == 4:
            uses.append((cells[1], cells[2], cells[3], where))
        else:
            fail(where, f'not a template line: {line}')
    if rows is None or body is None:
        fail(template, 'a template needs a rows line and a body')
    out = []
    for where, row in rows:
        values = dict(row)
        for set_name, column, prefix, use_where in uses:
            if set_name not in sets:
                fail(use_where, f'no lookup set {set_name}')
            if column not in row:
                fail(use_where, f'the rows have no column {column}')
            entry = sets[set_name].get(row[column])
            if entry is None:
                fail(where, f'no entry {row[column]} of {set_name}')
            for field, value in entry.items():
                values[f'{prefix}.{field}'] = value

        def substitute(m):
            name = m.group(1)
            if name in values:
                return values[name]
            if '.' in name and name.split('.')[0] in {u[2] for u in uses}:
                fail(where, f'the template names {{{name}}}, which its entry lacks')
            return m.group(0)

        out.append(re.sub(r'\{([A-Za-z0-9_.]+)\}', substitute, body))
    return ''.join(out)


def values(path, column, root):
    rows = read_rows(os.path.join(root, path))
    if not rows:
        fail(path, 'the data file has no rows')
    first = next(iter(rows[0][1]))
    literals = ', '.join("('" + row[first].replace("'", "''") + "')" for _, row in rows)
    return (f'query\tSELECT NULL AS U_GUID, 0 AS RV_VERSION, V_.column1 AS {column} FROM (VALUES {literals}) AS V_\n')


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    src, root, out_file = sys.argv[1], sys.argv[2], sys.argv[3]
    folder = os.path.dirname(os.path.abspath(src))
    out = []
    with open(src, encoding='utf-8') as f:
        for line in f:
            cells = line.rstrip('\n').split('\t')
            if cells[0] == 'expand' and len(cells) == 2:
                out.append(expand(os.path.join(folder, cells[1]), root))
            elif cells[0] == 'values' and len(cells) == 3:
                out.append(values(cells[1], cells[2], root))
            else:
                out.append(line if line.endswith('\n') else line + '\n')
    text = ''.join(out)
    names = re.findall(r'^table\t(\S+)$', text, re.M)
    seen = set()
    for name in names:
        if name in seen:
            fail(src, f'the table {name} is written twice')
        seen.add(name)
    write_if_changed(out_file, text)


if __name__ == '__main__':
    main()
