#!/usr/bin/env python3
"""Turns the notice flags of a shipment (AvisosEnvio.tsv) into a C++ header.

Each line: party (REM, DES), event, channel (SMS, EMAIL), column of the notices row, default source
on customers and departments, default source on usual addresses ('-' none), column on extra
destinations ('-' none), check box, caption, place in the customer copy, place in the usual-address
copy ('-' exactly when there is no usual-address source). The header AvisosEnvioDatos.h holds one
constexpr array of rows in the file's order.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from genutil import cpp_literal, data_lines, fail, generated_banner, write_if_changed  # noqa: E402

PARTIES = {'REM': 'Sender', 'DES': 'Recipient'}
EVENTS = {'ALTA': 'Alta', 'INCI': 'Inci', 'RES_INCI': 'ResInci', 'REP': 'Rep', 'REC_DEL': 'RecDel',
          'ENTREGA': 'Entrega', 'TRANSITO': 'Transito'}
CHANNELS = {'SMS': 'Sms', 'EMAIL': 'Email'}
COLUMN = re.compile(r'^B_[A-Z_]+$')
BOX = re.compile(r'^chbdb[A-Za-z]+$')


def optional(value):
    return 'nullptr' if value == '-' else cpp_literal(value)


def place(value, where, what):
    if value == '-':
        return 0
    if not value.isdigit() or int(value) < 1:
        fail(where, f'bad {what} {value!r}')
    return int(value)


def main():
    src, out_dir = sys.argv[1], sys.argv[2]
    rows = []
    seen = set()
    columns = set()
    places = {}
    captions = {}
    for where, f in data_lines(src):
        if len(f) != 11:
            fail(where, 'expected 11 fields')
        party, event, channel, notices, customer, address, extra, box, caption, copy_c, copy_a = f
        if party not in PARTIES or event not in EVENTS or channel not in CHANNELS:
            fail(where, f'unknown party, event or channel {party} {event} {channel}')
        if (party, event, channel) in seen:
            fail(where, 'repeated flag')
        seen.add((party, event, channel))
        if notices != f'B_{party}_{event}_{channel}':
            fail(where, f'the notices row names the flag B_{party}_{event}_{channel}, not {notices!r}')
        for column in (customer, address, extra):
            if column != '-' and not COLUMN.match(column):
                fail(where, f'bad column {column!r}')
        if customer == '-':
            fail(where, 'every flag has a customer source')
        if extra not in ('-', notices):
            fail(where, 'extra destinations carry the flag under its own name')
        if (party, notices) in columns:
            fail(where, f'repeated column {notices}')
        columns.add((party, notices))
        if not BOX.match(box) or captions.setdefault(box, caption) != caption:
            fail(where, f'bad check box {box!r} or another caption for it')
        c = place(copy_c, where, 'customer copy place')
        a = place(copy_a, where, 'usual-address copy place')
        if c == 0 or (a == 0) != (address == '-'):
            fail(where, 'a copy place for every source it copies from, and only for those')
        for kind, value in (('customer', c), ('address', a)):
            if value and places.setdefault((party, kind, value), where) != where:
                fail(where, f'{kind} copy place {value} taken by {places[(party, kind, value)]}')
        rows.append(f'    {{NoticeParty::{PARTIES[party]}, NoticeEvent::{EVENTS[event]}, NoticeChannel::{CHANNELS[channel]}, '
                    f'{cpp_literal(notices)}, {cpp_literal(customer)}, {optional(address)}, {optional(extra)}, '
                    f'{cpp_literal(box)}, {cpp_literal(caption)}, {c}, {a}}},')
    for party in PARTIES:
        for kind in ('customer', 'address'):
            taken = sorted(v for (p, k, v) in places if p == party and k == kind)
            if taken != list(range(1, len(taken) + 1)):
                fail(src, f'the {kind} copy places of {party} are not 1 to {len(taken)}')

    lines = [generated_banner(src), '#pragma once', '', '#include <array>', '',
             'enum class NoticeParty { Sender, Recipient };',
             'enum class NoticeEvent { Alta, Inci, ResInci, Rep, RecDel, Entrega, Transito };',
             'enum class NoticeChannel { Sms, Email };',
             '',
             '// One notice flag: its column on each table (nullptr where the table has none), its check box',
             '// and caption (UTF-8), and its place in the copies from a customer and from a usual address',
             '// (from 1 within the party; 0 where that source does not set it).',
             'struct NoticeFlag {',
             '    NoticeParty party;',
             '    NoticeEvent event;',
             '    NoticeChannel channel;',
             '    const char* notices;',
             '    const char* customerSource;',
             '    const char* addressSource;',
             '    const char* extraDestination;',
             '    const char* checkBox;',
             '    const char* caption;',
             '    int customerCopy;',
             '    int addressCopy;',
             '};',
             '',
             f'inline constexpr std::array<NoticeFlag, {len(rows)}> FilasAvisosEnvio{{{{'] + rows + ['}};', '']
    write_if_changed(os.path.join(out_dir, 'AvisosEnvioDatos.h'), '\n'.join(lines))


if __name__ == '__main__':
    main()
