#!/usr/bin/env python3
"""Checks the names the page headers of the feature folders declare against the naming rule of
docs/guide.md: what we invent above platform/ is Spanish.

Reads every page header (a header whose name starts with "Pagina") of the feature folders that
scripts/check-layers.py lists, and refuses a class, a struct, a member function or a member
variable whose name holds a word of ENGLISH. Accepted without a look at their words:
  - the names Qt imposes (IMPOSED: overrides such as showEvent or eventFilter);
  - the system's component names, which start with a control prefix (PREFIXES: edCodigo,
    grDBTableView1), and its handlers, named after their component and event (FormShow,
    IncidenciasAfterScroll, GrabaPODClick);
  - the accessors a Q_PROPERTY names (the window profile keeps the system's property ItemIndex);
  - the names of ALLOWED, each imposed by something outside the page and listed with its reason.

  scripts/check-names.py [--root DIR]

Prints one line per refused name (file:line: kind name: word) and exits with 1 when any is.
"""
import argparse
import os
import re
import runpy
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def features():
    """The feature folders, as the layering check lists them."""
    return runpy.run_path(os.path.join(HERE, 'check-layers.py'))['FEATURES']


# Common English words of identifiers that are not also Spanish words (no "error", "total",
# "local", "general", "final", "normal", "visible").
ENGLISH = set('''
    get set load loaded loader save saved show shown hide hidden update updated handle handler handlers
    build builder create created make fill clear reset refresh reload apply run start stop init setup
    open close closed opened add remove delete insert find search select selected current
    context owner parent widget widgets button buttons dialog dialogs window windows registry cache
    display action actions command commands event events signal slot callback listener changed
    clicked triggered pressed checked enabled ready done
    value values data item items list page pages tab tabs grid row rows column columns field fields
    table tables key keys text label edit editor view model state status mode kind type rule rules
    filter print report record records shipment shipments pickup pickups notice notices address
    branch customer courier date time name names count index first last next previous new old line
    file path source target result reader writer manager helper factory provider service request
    reply response read write parse format convert compute check enable disable validate valid
    invalid move copy send receive focus scroll layout store entry entries part parts own other
    bind with without from into for of and or is has can should will when while before after
'''.split())

# Qt's and the widgets' virtual functions that a page overrides.
IMPOSED = set('''
    event eventFilter showEvent hideEvent closeEvent resizeEvent moveEvent paintEvent changeEvent
    keyPressEvent keyReleaseEvent mousePressEvent mouseReleaseEvent mouseDoubleClickEvent
    mouseMoveEvent wheelEvent focusInEvent focusOutEvent enterEvent leaveEvent contextMenuEvent
    timerEvent childEvent customEvent sizeHint minimumSizeHint done accept reject exec setVisible
    metaObject qt_metacast qt_metacall staticMetaObject
    clicked toggled triggered currentChanged textChanged finished accepted rejected destroyed
'''.split())

# The system's control prefixes (docs/guide.md's glossary and the component names of its forms):
# a name that starts with one, then a capital or a digit, is the system's.
PREFIXES = ('ac', 'b', 'bbtn', 'be', 'bebd', 'bsi', 'cb', 'cbb', 'cbe', 'cdbe', 'cedb', 'chb', 'chbdb', 'chlb', 'cx',
            'dbe', 'ds', 'ed', 'gr', 'grd', 'icb', 'icbdb', 'img', 'imlst', 'lb', 'mdb', 'me', 'mi', 'mked', 'odlg', 'pc',
            'pm', 'pn', 'rb', 'rg', 'sb', 'tb', 'tbtn', 'te', 'tedb', 'ts', 'tv')
SYSTEM = re.compile(r'^(?:(?:%s)[A-Z0-9]|Form[A-Z])' % '|'.join(sorted(PREFIXES, key=len, reverse=True)))
# The events of the system's components and tables, which end its handlers' names.
HANDLER = re.compile(r'[A-Z]\w*?(?:Click|DblClick|Change|Enter|Exit|KeyDown|KeyPress|KeyUp|'
                     r'(?:After|Before)(?:Scroll|Post|Delete|Insert|Edit|Open|Close|Cancel|Refresh))$')

# Names imposed from outside the page, each with its reason: a name the system gives, a base's
# virtual function, a Qt signal a connection names.
ALLOWED = {
    'ConfiguraTabDocumentos': 'the system\'s operation',
    'ConfiguraTabGarantias': 'the system\'s operation',
    'ConfiguraTabMensajes': 'the system\'s operation',
    'ConfiguraTabOtrosDatos': 'the system\'s operation',
    'ConfiguraTabPartesCobertura': 'the system\'s operation',
    'ConfiguraTabSeguimiento': 'the system\'s operation',
    'RestauraTabStopEnvio': 'the system\'s operation',
}

COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
STRING = re.compile(r'u8?"(?:\\.|[^"\\])*"|"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'')
WORD = re.compile(r'[A-Z]+(?![a-z])|[A-Z]?[a-z]+|[0-9]+')
IDENT = re.compile(r'[A-Za-z_]\w*')
CLASS_HEAD = re.compile(r'\b(class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)(?:\s+final)?\s*(?::[^{;]*)?$')
# The head of an inline member function's body: after its parameters and qualifiers, or after a
# constructor's initialisers.
FUNCTION_HEAD = re.compile(r'\)\s*(?:const\b\s*)?(?:noexcept\b\s*)?(?:override\b\s*)?(?:final\b\s*)?$|\)\s*:[^;]*[)}]\s*$')
ACCESS = re.compile(r'\b(?:public|protected|private|Q_SIGNALS|Q_SLOTS|signals|slots)\s*$')
PROPERTY = re.compile(r'\bQ_PROPERTY\s*\(([^()]*)\)')
MACRO_CALL = re.compile(r'\bQ_[A-Z_]+\s*\([^()]*\)')
QT_MACROS = re.compile(r'\b(?:Q_OBJECT|Q_GADGET|Q_SIGNALS|Q_SLOTS|signals|slots|public|protected|private)\b\s*:?')
KEYWORDS = set('''
    alignas const constexpr consteval constinit explicit friend inline mutable static virtual volatile
    override final noexcept operator return typename template unsigned signed long short int char bool
    void double float auto struct class enum union using typedef namespace nullptr true false default
    delete new requires decltype sizeof this
'''.split())


def words(name):
    """The words of a name: camel case and underscores split, an m_ or a trailing underscore dropped."""
    name = re.sub(r'^m_', '', name)
    return [w.lower() for part in name.split('_') for w in WORD.findall(part)]


def english_word(name, accepted=()):
    """The first English word of an invented name, or None (an imposed or a system name has none)."""
    if name in IMPOSED or name in ALLOWED or name in accepted or SYSTEM.match(name) or HANDLER.match(name):
        return None
    return next((w for w in words(name) if w in ENGLISH), None)


def blank(text):
    """The text with comments and literals blanked out, lines kept."""
    keep = lambda m: re.sub(r'[^\n]', ' ', m.group(0))
    return STRING.sub(keep, COMMENT.sub(keep, text))


def matching(text, i, opening, closing):
    """The index just past the bracket that closes the one at i."""
    depth = 0
    for j in range(i, len(text)):
        if text[j] == opening:
            depth += 1
        elif text[j] == closing:
            depth -= 1
            if depth == 0:
                return j + 1
    return len(text)


def top_level(s, chars):
    """The index of the first of chars outside brackets, or len(s)."""
    depth = 0
    for i, c in enumerate(s):
        if c in '([<':
            depth += 1
        elif c in ')]>':
            depth -= 1
        elif depth == 0 and c in chars:
            return i
    return len(s)


def member(statement):
    """(kind, name) of one member statement of a class body, or None."""
    s = MACRO_CALL.sub(' ', QT_MACROS.sub(' ', statement))
    s = re.sub(r'\[\[[^\]]*\]\]', ' ', s).strip()
    if not s or re.match(r'(using|friend|typedef|static_assert|template|enum)\b', s):
        return None
    if re.search(r'\boperator\b', s):
        return None
    # The template arguments go, then the initialiser or the default value.
    while True:
        shorter = re.sub(r'<[^<>]*>', ' ', s)
        if shorter == s:
            break
        s = shorter
    s = s[:top_level(s, '={')]
    paren = s.find('(')
    if paren >= 0:
        before = s[:paren].rstrip()
        if before.endswith('~'):
            return None
        names = IDENT.findall(before)
        if not names or names[-1] in KEYWORDS:
            return None
        return ('member function', names[-1])
    names = IDENT.findall(re.sub(r'\[[^\]]*\]|:\s*\d+\s*$', ' ', s))
    if len(names) < 2 or names[-1] in KEYWORDS:
        return None
    return ('member variable', names[-1])


def declarations(text, start=0, end=None, in_class=False):
    """(offset, kind, name) of every class, struct, member function and member variable in
    text[start:end], through namespaces and into the bodies of classes and structs."""
    end = len(text) if end is None else end
    out = []
    i = statement = start

    def note(head):
        found = member(head)
        if found:
            out.append((statement + len(head) - len(head.lstrip()), *found))

    while i < end:
        c = text[i]
        if c == '{':
            head = text[statement:i]
            close = matching(text, i, '{', '}')
            kind = CLASS_HEAD.search(head)
            if kind and not re.search(r'\benum\b', head):
                out.append((statement + kind.start(2), kind.group(1), kind.group(2)))
                out += declarations(text, i + 1, close - 1, True)
            elif not in_class and re.search(r'\bnamespace\b[^;]*$', head):
                out += declarations(text, i + 1, close - 1, False)
            elif in_class and FUNCTION_HEAD.search(head):
                note(head)
            else:
                # The braces of an enumeration, an initialiser or a free function: the statement goes on.
                i = close
                continue
            i = statement = close
        elif c == '(':
            i = matching(text, i, '(', ')')
        elif c == ';' or (c == ':' and in_class and ACCESS.search(text[statement:i])):
            if c == ';' and in_class:
                note(text[statement:i])
            i = statement = i + 1
        else:
            i += 1
    return out


def page_headers(root):
    for feature in features():
        top = os.path.join(root, feature)
        for folder, dirs, files in os.walk(top):
            dirs.sort()
            for name in sorted(files):
                if name.startswith('Pagina') and name.endswith('.h'):
                    yield os.path.join(folder, name)


def refusals(root):
    out = []
    for path in page_headers(root):
        with open(path, encoding='utf-8') as f:
            text = blank(f.read())
        accessors = {m.group(2) for p in PROPERTY.findall(text)
                     for m in re.finditer(r'\b(READ|WRITE|NOTIFY|RESET|MEMBER)\s+(\w+)', p)}
        for offset, kind, name in declarations(text):
            word = english_word(name, accessors)
            if word:
                line = text.count('\n', 0, offset) + 1
                out.append(f'{os.path.relpath(path, root)}:{line}: {kind} {name}: "{word}" is English')
    return out


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--root', default=os.path.dirname(HERE))
    args = parser.parse_args(argv)
    refused = refusals(os.path.abspath(args.root))
    for line in refused:
        print(line)
    if refused:
        print(f'{len(refused)} English names in page headers (docs/guide.md, Names)', file=sys.stderr)
    return 1 if refused else 0


if __name__ == '__main__':
    sys.exit(main())
