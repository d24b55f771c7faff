#!/usr/bin/env python3
"""Turns the memory-table catalogue of the data modules into C++ and into the stand-in server's
table list.

  gen_datamodules.py <columns.tsv> <tables.tsv> <lookup_fields.tsv> <out dir>
      writes TfcdmMantenimientos.h/.cpp, TfcdmConsultas.h/.cpp, TfcdmSincFactu.h/.cpp and
      BusquedasTablasDatos.h
  gen_datamodules.py --server <columns.tsv> <tables.tsv> <version_columns.tsv> <out file>
      writes the server's tables (tables.tsv format) of every logical name of the maintenance and
      query modules; the invoicing service's tables are the server's own (server/tables.tsv)

columns.tsv: part (M, Q, R, L, S), table, declaration in dataset::FieldDefParser's notation, or "-".
tables.tsv: one wiring line per table (see its header). The tables are built at run time from a
constant array, so the generated code stays small.
lookup_fields.tsv: where each lookup field takes its value (see its header), checked against the
two catalogues above.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from genutil import cpp_literal, data_lines, fail, write_if_changed  # noqa: E402

MODULES = {
    'M': dict(cls='TfcdmMantenimientos', glob='fcdmMantenimientos', service='MantenimientosService',
              rs='rsMantenimientos', rda='rdaMantenimientos', pag='rdaMantenimientosPag',
              addsql='rdaMantenimientosAddSQL', addsql_method=None, command=True, parts={'M', 'L'}),
    'Q': dict(cls='TfcdmConsultas', glob='fcdmConsultas', service='ConsultasService',
              rs='rsConsultas', rda='rdaConsultas', pag='rdaConsultasPag', addsql='rdaConsultasAddSQL',
              addsql_method=None, command=False, parts={'Q', 'R'}),
    # The invoicing service has no paged fetch; its extra-filter method is spelt its own way.
    'S': dict(cls='TfcdmSincFactu', glob='fcdmSincFactu', service='SincFactuService',
              rs='rsSincFactu', rda='rdaSincFactu', pag=None, addsql='rdaSincFactuAddSQL',
              addsql_method='TraeRegAddSQL', command=True, parts={'S'}),
}
PART_MODULE = {part: mod for mod, m in MODULES.items() for part in m['parts']}
ADAPTERS = {'std': 'Standard', 'paged': 'Paged', 'addsql': 'Filtered', 'local': 'Local'}
FLAGS = {'ro': 'ReadOnly', 'nofetch': 'NoFetch', 'nolog': 'NoLog', 'localstream': 'LocalStream',
         'keepfields': 'KeepFields', 'clone': 'Clone'}
# Handlers of the client data module's shared routines; the others are the module's own methods.
SHARED = {
    'CompruebaCamposRequeridos': 'CompruebaCamposRequeridos(t);',
    'CancelaAntesBorrar': 'CancelaAntesBorrar(t);',
    'PreparaAddSQLAlAbrir': 'fClientDataModule->PreparaAddSQLAlAbrir(t);',
    'PrimeraPagina': 'fClientDataModule->PrimeraPagina(t);',
    'SiguientePagina': 'fClientDataModule->SiguientePagina(t);',
}
IDENT = re.compile(r'^[A-Za-z_][A-Za-z0-9_]*$')
COLUMN = re.compile(r'^(`[^`]+`|[A-Za-z_][A-Za-z0-9_]*) (t\d+|i|li|r|dt|b|b0|b1|m|bl|g|ai|u)( [KRCLN]+)?( |$)')


def read_columns(path):
    cols = {}  # (module, table) -> list of declarations, or None
    for where, f in data_lines(path):
        if len(f) != 3 or f[0] not in PART_MODULE:
            fail(where, 'expected part<TAB>table<TAB>declaration')
        mod = PART_MODULE[f[0]]
        key = (mod, f[1])
        if f[2] == '-':
            if key in cols:
                fail(where, f'{f[1]} has columns and none')
            cols[key] = None
            continue
        if not COLUMN.match(f[2]):
            fail(where, f'bad column declaration {f[2]!r}')
        if cols.get(key, []) is None:
            fail(where, f'{f[1]} has columns and none')
        cols.setdefault(key, []).append(f[2])
    return cols


def read_tables(path):
    tables, unbound = [], []
    names = set()
    for where, f in data_lines(path):
        if f[0] == 'unbound':
            unbound.append((f[1], f[2]))
            continue
        if len(f) != 15 or f[0] not in MODULES:
            fail(where, 'expected 15 cells')
        t = dict(zip(['mod', 'name', 'logical', 'adapter', 'flags', 'params', 'keys', 'ds', 'beforeopen',
                      'afterscroll', 'beforepost', 'beforedelete', 'newrecord', 'calc', 'time'], f))
        if not IDENT.match(t['name']) or (t['mod'], t['name']) in names:
            fail(where, f'bad or repeated table {t["name"]!r}')
        names.add((t['mod'], t['name']))
        if t['adapter'] not in ADAPTERS:
            fail(where, f'unknown adapter {t["adapter"]!r}')
        for key in ('flags', 'params', 'keys', 'time'):
            t[key] = [] if t[key] == '-' else t[key].split(',')
        for flag in t['flags']:
            if flag not in FLAGS:
                fail(where, f'unknown flag {flag!r}')
        t['where'] = where
        tables.append(t)
    return tables, unbound


def column_name(decl):
    name = COLUMN.match(decl).group(1)
    return name.strip('`')


def handler_names(tables):
    names = []
    for t in tables:
        for slot in ('beforeopen', 'afterscroll', 'beforepost', 'beforedelete', 'newrecord', 'calc'):
            h = t[slot]
            if h != '-' and h not in names:
                names.append(h)
    return names


def header(mod, tables, unbound):
    m = MODULES[mod]
    own = [h for h in handler_names(tables) if h not in SHARED]
    members = '\n'.join(f'    dataset::MemTable {t["name"]};' for t in tables)
    handlers = '\n'.join(f'    void {h}(dataset::MemTable& table);' for h in own)
    extra = ''
    if mod == 'Q':
        extra = '''
    // Builds the column lists of the label tables from the maintenance module's tables.
    void CreaCamposImprEtiq();
    void CreaCamposImprEtiqDev();
    // Opens the postal-code views of the cached towns and streets; views already open stay as
    // they are.
    void PreparaIndicesCP();
'''
    return f'''// Generated by tools/gen_datamodules.py from data/catalogues; do not edit.
#pragma once

#include "data/FilteredRemoteAdapter.h"
#include "data/PagedRemoteAdapter.h"
#include "data/RemoteCommand.h"
#include "data/RemoteDataAdapter.h"
#include "data/RemoteService.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TfClientDataModule;
{"class TfcdmMantenimientos;" if mod == "Q" else ""}

// The data module of {m["service"]}: its memory tables on the server's logical tables, their
// adapters{" and the remote command" if m["command"] else ""}. The tables are built from the catalogue when the module is
// made; the new-row and computed-field handlers are the module's own methods.
class {m["cls"]} {{
public:
    {"explicit " if mod != "Q" else ""}{m["cls"]}(TfClientDataModule& client{", TfcdmMantenimientos& mantenimientos" if mod == "Q" else ""});
    ~{m["cls"]}();
    {m["cls"]}(const {m["cls"]}&) = delete;
    {m["cls"]}& operator=(const {m["cls"]}&) = delete;

    RemoteService {m["rs"]};
    RemoteDataAdapter {m["rda"]};
{f"    PagedRemoteAdapter {m['pag']};" if m["pag"] else ""}
    FilteredRemoteAdapter {m["addsql"]};
{"    RemoteCommand rcRemoteCommand;" if m["command"] else ""}
{members}

    // Binds the service to the current main channel and attaches the shared handlers.
    void DataModuleCreate();

    QList<dataset::MemTable*> tables();
    // By component name; null when unknown.
    dataset::MemTable* findTable(const QString& name);
    // The data sources by name, and the table each shows (null for one bound to none).
    QStringList dataSourceNames() const;
    dataset::MemTable* dataSource(const QString& name);
    // The key fields in the order the table declares its key.
    QStringList keyFields(const dataset::MemTable& table) const;
{extra}
{handlers}

private:
    TfClientDataModule& m_client;
{"    TfcdmMantenimientos& m_mantenimientos;" if mod == "Q" else ""}
}};

inline {m["cls"]}* {m["glob"]} = nullptr;
'''


def source(mod, tables, unbound, cols):
    m = MODULES[mod]
    cls = m['cls']
    hnames = handler_names(tables)
    index = {h: i + 1 for i, h in enumerate(hnames)}
    fns = []
    for h in hnames:
        body = SHARED.get(h, f'm.{h}(t);')
        fns.append(f'    [](Module& m, dataset::MemTable& t) {{ (void)m; {body} }},')
    entries = []
    for t in tables:
        decls = cols.get((mod, t['name']))
        if (mod, t['name']) not in cols:
            decls = None
        text = '; '.join(decls) if decls else ''
        flags = ' | '.join(f'F_{FLAGS[f]}' for f in t['flags']) or '0'
        entries.append('    {&%s::%s, %s, %s, Adapter::%s, %s, %s, %s, %s, {%s}, %s, %s},' % (
            cls, t['name'], cpp_literal(t['name']), cpp_literal('' if t['logical'] == '-' else t['logical']),
            ADAPTERS[t['adapter']], flags, cpp_literal(';'.join(t['params'])), cpp_literal(';'.join(t['keys'])),
            cpp_literal('' if t['ds'] == '-' else t['ds']),
            ', '.join(str(index.get(t[s], 0)) for s in
                      ('beforeopen', 'afterscroll', 'beforepost', 'beforedelete', 'newrecord', 'calc')),
            cpp_literal(';'.join(t['time'])), cpp_literal(text)))
    unbound_ds = [ds for mm, ds in unbound if mm == mod]
    ctor_extra = ', m_mantenimientos(mantenimientos)' if mod == 'Q' else ''
    ctor_args = 'TfClientDataModule& client' + (', TfcdmMantenimientos& mantenimientos' if mod == 'Q' else '')
    rc = f'\n    , rcRemoteCommand({m["rs"]})' if m['command'] else ''
    pag = f'\n    , {m["pag"]}({m["rs"]})' if m['pag'] else ''
    addsql_args = m['rs'] + (f', QStringLiteral("{m["addsql_method"]}")' if m['addsql_method'] else '')
    paged_adapter = f'&{m["pag"]}' if m['pag'] else 'nullptr'
    return f'''// Generated by tools/gen_datamodules.py from data/catalogues; do not edit.
#include "data/{cls}.h"

#include "data/DataModuleBuilder.h"
#include "data/RecordHandlers.h"
#include "data/TfClientDataModule.h"

using Module = {cls};
using namespace datamodule;

namespace {{

const Handler<Module> handlers[] = {{
    nullptr,
{chr(10).join(fns)}
}};

const TableEntry<Module> entries[] = {{
{chr(10).join(entries)}
}};

const char* const unboundDataSources[] = {{{", ".join(cpp_literal(d) for d in unbound_ds)}{", " if unbound_ds else ""}nullptr}};

}} // namespace

{cls}::{cls}({ctor_args})
    : {m["rs"]}(QStringLiteral("{m["service"]}"), client.Message, client.canalHTTP)
    , {m["rda"]}({m["rs"]}){pag}
    , {m["addsql"]}({addsql_args}){rc}
    , m_client(client){ctor_extra}
{{
    const Adapters adapters{{&{m["rda"]}, {paged_adapter}, &{m["addsql"]}}};
    for (const TableEntry<Module>& entry : entries)
        buildTable(*this, entry, adapters, handlers);
    DataModuleCreate();
}}

{cls}::~{cls}() = default;

QList<dataset::MemTable*> {cls}::tables()
{{
    QList<dataset::MemTable*> all;
    for (const TableEntry<Module>& entry : entries)
        all.append(&(this->*entry.member));
    return all;
}}

dataset::MemTable* {cls}::findTable(const QString& name)
{{
    for (const TableEntry<Module>& entry : entries)
        if (name == QLatin1String(entry.name))
            return &(this->*entry.member);
    return nullptr;
}}

QStringList {cls}::dataSourceNames() const
{{
    return datamodule::dataSourceNames(entries, unboundDataSources);
}}

dataset::MemTable* {cls}::dataSource(const QString& name)
{{
    for (const TableEntry<Module>& entry : entries)
        if (*entry.dataSource && name == QLatin1String(entry.dataSource))
            return &(this->*entry.member);
    return nullptr;
}}

QStringList {cls}::keyFields(const dataset::MemTable& table) const
{{
    for (const TableEntry<Module>& entry : entries)
        if (&(this->*entry.member) == &table)
            return splitList(entry.keys);
    return {{}};
}}
'''


SERVER_TYPES = {'i': 'integer', 'li': 'largeint', 'r': 'float', 'dt': 'datetime', 'b': 'boolean', 'b0': 'boolean',
                'b1': 'boolean', 'm': 'memo', 'bl': 'blob', 'g': 'guid', 'ai': 'autoinc'}


def server_catalogue(cols, tables, versions):
    """Every logical name once: the stored columns of all its tables, the key of the first that
    declares one."""
    by_name = {}
    order = []
    for t in tables:
        if t['logical'] == '-' or t['adapter'] == 'local' or t['mod'] == 'S':
            continue
        decls = cols.get((t['mod'], t['name'])) or []
        entry = by_name.get(t['logical'])
        if entry is None:
            entry = by_name[t['logical']] = {'columns': {}, 'order': [], 'keys': []}
            order.append(t['logical'])
        if not entry['keys']:
            entry['keys'] = list(t['keys'])
        for d in decls:
            m = COLUMN.match(d)
            name, typ, marks = m.group(1).strip('`'), m.group(2), (m.group(3) or '').strip()
            if 'C' in marks or 'L' in marks or typ == 'u':
                continue
            stype, size = ('string', int(typ[1:])) if typ.startswith('t') else (SERVER_TYPES[typ], 0)
            up = name.upper()
            if up in entry['columns']:
                old = entry['columns'][up]
                old['size'] = max(old['size'], size)
                continue
            entry['columns'][up] = {'name': name, 'type': stype, 'size': size}
            entry['order'].append(up)
    out = ['# Generated by tools/gen_datamodules.py from data/catalogues; do not edit.']
    for logical in order:
        e = by_name[logical]
        version = versions.get(logical, versions.get('*', 'RV_VERSION'))
        out.append(f'table\t{logical}' + (f'\t{version}' if version != 'RV_VERSION' else ''))
        keys = [k.upper() for k in e['keys']]
        for up in keys + [c for c in e['order'] if c not in keys]:
            if up not in e['columns']:
                continue
            c = e['columns'][up]
            out.append('\t'.join(['column', c['name'], c['type'], str(c['size']) if c['size'] else '',
                                  'key' if up in keys else '']).rstrip('\t'))
    return '\n'.join(out) + '\n'


def read_lookups(path, cols, tables):
    """The lookup fields, each checked against the tables and columns it names."""
    by_name = {(t['mod'], t['name']): t for t in tables}
    by_source = {(t['mod'], t['ds']): t for t in tables if t['ds'] != '-'}

    def columns_of(mod, table):
        marks = {}
        for d in cols.get((mod, table)) or []:
            m = COLUMN.match(d)
            marks[m.group(1).strip('`').upper()] = (m.group(3) or '').strip()
        return marks

    out, seen = [], set()
    for where, f in data_lines(path):
        if len(f) != 8 or f[0] not in MODULES or f[4] not in MODULES:
            fail(where, 'expected module, table, field, key fields, module, data source, key fields, result')
        mod, table, field, keys, smod, ds, skeys, result = f
        if (mod, table) not in by_name:
            fail(where, f'no table {table} in module {mod}')
        if (mod, table, field.upper()) in seen:
            fail(where, f'{table}.{field} is given twice')
        seen.add((mod, table, field.upper()))
        own = columns_of(mod, table)
        if 'L' not in own.get(field.upper(), ''):
            fail(where, f'{table}.{field} is not a lookup field')
        keys, skeys = keys.split(','), skeys.split(',')
        if len(keys) != len(skeys):
            fail(where, 'as many key fields of the table as of the source are needed')
        for k in keys:
            if k.upper() not in own or 'L' in own[k.upper()]:
                fail(where, f'{table} has no stored field {k}')
        source = by_source.get((smod, ds))
        if source is None:
            fail(where, f'no data source {ds} in module {smod}')
        theirs = columns_of(smod, source['name'])
        for k in skeys + [result]:
            if k.upper() not in theirs:
                fail(where, f'{source["name"]} has no field {k}')
        out.append(dict(mod=mod, table=table, field=field, keys=keys, smod=smod, ds=ds, skeys=skeys, result=result))
    return out


def lookups_header(lookups):
    rows = '\n'.join('    {%s, %s, %s, %s, %s, %s, %s, %s},' % (
        f"'{x['mod']}'", cpp_literal(x['table']), cpp_literal(x['field']), cpp_literal(';'.join(x['keys'])),
        f"'{x['smod']}'", cpp_literal(x['ds']), cpp_literal(';'.join(x['skeys'])), cpp_literal(x['result']))
        for x in lookups)
    return f'''// Generated by tools/gen_datamodules.py from data/catalogues; do not edit.
#pragma once

namespace datamodule {{

// A lookup field and its source: modules 'M' (TfcdmMantenimientos), 'Q' (TfcdmConsultas) or 'S'
// (TfcdmSincFactu); field lists joined by ";".
struct LookupFieldEntry {{
    char module;
    const char* table;
    const char* field;
    const char* keyFields;
    char sourceModule;
    const char* dataSource;
    const char* lookupKeyFields;
    const char* resultField;
}};

inline constexpr LookupFieldEntry lookupFields[] = {{
{rows}
}};

}} // namespace datamodule
'''


def main(argv):
    if argv and argv[0] == '--server':
        cols_path, tables_path, versions_path, out_file = argv[1:5]
        cols = read_columns(cols_path)
        tables, _ = read_tables(tables_path)
        versions = {}
        for _, f in data_lines(versions_path):
            versions[f[0]] = f[1]
        write_if_changed(out_file, server_catalogue(cols, tables, versions))
        return
    cols_path, tables_path, lookups_path, out_dir = argv[:4]
    cols = read_columns(cols_path)
    tables, unbound = read_tables(tables_path)
    lookups = read_lookups(lookups_path, cols, tables)
    for t in tables:
        key = (t['mod'], t['name'])
        if key not in cols and t['adapter'] != 'local':
            fail(t['where'], f'{t["name"]} has no columns')
        names = {column_name(d).upper() for d in cols.get(key) or []}
        for k in t['keys'] + t['time']:
            if names and k.upper() not in names:
                fail(t['where'], f'{t["name"]} has no column {k}')
    os.makedirs(out_dir, exist_ok=True)
    for mod, m in MODULES.items():
        mine = [t for t in tables if t['mod'] == mod]
        write_if_changed(os.path.join(out_dir, m['cls'] + '.h'), header(mod, mine, unbound))
        write_if_changed(os.path.join(out_dir, m['cls'] + '.cpp'), source(mod, mine, unbound, cols))
    write_if_changed(os.path.join(out_dir, 'BusquedasTablasDatos.h'), lookups_header(lookups))


if __name__ == '__main__':
    main(sys.argv[1:])
