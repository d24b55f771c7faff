"""Helpers shared by the code generators."""
import os
import sys


def cpp_literal(text):
    """A narrow C++ literal of the UTF-8 bytes of text, as core::ResString takes them."""
    parts = []
    for b in text.encode('utf-8'):
        if b == 0x22:
            parts.append('\\"')
        elif b == 0x5C:
            parts.append('\\\\')
        elif 0x20 <= b < 0x7F and b != 0x3F:
            parts.append(chr(b))
        else:
            parts.append('\\%03o' % b)
    return '"' + ''.join(parts) + '"'


def generated_banner(src):
    """The first line of a generated file: which data file it comes from."""
    return '// Generated from ' + os.path.basename(src) + '; do not edit.'


def fail(where, what):
    """Stops the generator with a message about a place in a data file."""
    sys.exit(f'{where}: {what}')


def resstring_header_start(src):
    """The opening lines of a generated header of core::ResString arrays."""
    return [generated_banner(src), '#pragma once', '', '#include "platform/core/Translator.h"', '', '#include <array>', '']


def write_if_changed(path, content):
    """Writes the file only when its content changes, so dependants are not rebuilt needlessly."""
    old = None
    if os.path.exists(path):
        with open(path, encoding='utf-8') as f:
            old = f.read()
    if old != content:
        with open(path, 'w', encoding='utf-8') as f:
            f.write(content)


def unescape(text, where):
    """Undoes the escapes of the text tables: \\n line break, \\t tab, \\\\ backslash."""
    mapping = {'n': '\n', 't': '\t', '\\': '\\'}
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if c != '\\':
            out.append(c)
            i += 1
            continue
        if i + 1 >= len(text):
            sys.exit(f'{where}: dangling backslash')
        n = text[i + 1]
        if n not in mapping:
            sys.exit(f'{where}: unknown escape \\{n}')
        out.append(mapping[n])
        i += 2
    return ''.join(out)


def data_lines(src, continued=False):
    """The tab-separated lines of a data file as (where, fields), comments and blank lines skipped.
    With continued, an indented line continues the line above, joined with one space (as the
    stand-in server reads its procedures)."""
    lines = []
    with open(src, encoding='utf-8') as f:
        for no, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line.strip() or line.lstrip().startswith('#'):
                if continued:
                    lines.append(None)
                elif line and not line.startswith('#'):
                    lines.append((f'{src}:{no}', line))
                continue
            if continued and line[0] in ' \t':
                if not lines or lines[-1] is None:
                    fail(f'{src}:{no}', 'an indented line continues no line')
                lines[-1] = (lines[-1][0], lines[-1][1] + ' ' + line.strip())
            else:
                lines.append((f'{src}:{no}', line.strip() if continued else line))
    for entry in lines:
        if entry is not None:
            yield entry[0], entry[1].split('\t')
