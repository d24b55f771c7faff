#include "platform/core/IniFile.h"

#include "platform/core/Cp1252.h"
#include "platform/core/Exception.h"
#include "platform/core/FileIo.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace core {

namespace {

enum class LineKind { Blank, Comment, Section, Key, Malformed };

struct Line {
    LineKind kind = LineKind::Blank;
    QString name; // section or key, trimmed
    QString value; // key lines only, trimmed
};

// Blanks are spaces and control characters only: a value may begin or end with a no-break space
// (a scrambled setting often does).
QString trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.sliced(begin, end - begin).toString();
}

Line classify(const QString& text)
{
    const QString t = trimBlanks(text);
    if (t.isEmpty())
        return {};
    if (t.startsWith(u';') || t.startsWith(u'#'))
        return {LineKind::Comment, {}, {}};
    if (t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        if (close < 0)
            return {LineKind::Malformed, {}, {}};
        return {LineKind::Section, trimBlanks(QStringView(t).sliced(1, close - 1)), {}};
    }
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0)
        return {LineKind::Malformed, {}, {}};
    return {LineKind::Key, trimBlanks(QStringView(t).left(eq)), trimBlanks(QStringView(t).sliced(eq + 1))};
}

// The form a section or key name is looked up by: each code point folded as
// QString::compare(Qt::CaseInsensitive) folds it, so two names are equal without regard to case
// exactly when their folded forms are.
QString iniFoldName(QStringView name)
{
    QString folded;
    folded.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name[i], name[i + 1]);
            ++i;
        }
        c = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(c)) {
            folded.append(QChar(QChar::highSurrogate(c)));
            folded.append(QChar(QChar::lowSurrogate(c)));
        } else {
            folded.append(QChar(char16_t(c)));
        }
    }
    return folded;
}

} // namespace

IniFile::IniFile(const QString& fileName) : m_fileName(fileName)
{
    if (QFileInfo::exists(fileName))
        parse(FileIo::read(fileName));
}

IniFile IniFile::fromBytes(const QByteArray& bytes)
{
    IniFile ini;
    ini.parse(bytes);
    return ini;
}

void IniFile::parse(const QByteArray& bytes)
{
    QByteArray data = bytes;
    // Editors that add a byte-order mark to a file that has one leave two.
    qsizetype marks = 0;
    while (data.mid(marks, 3) == "\xEF\xBB\xBF")
        marks += 3;
    data.remove(0, marks);
    m_blocks = {Block()};
    m_sections.clear();
    m_issues.clear();
    m_lineCount = 0;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        const qsizetype next = end < 0 ? data.size() : end + 1;
        if (end < 0)
            end = data.size();
        if (end > start && data[end - 1] == '\r')
            --end;
        appendLine(Cp1252::decode(data.mid(start, end - start)));
        start = next;
    }
}

void IniFile::appendLine(const QString& text)
{
    ++m_lineCount;
    const Line line = classify(text);
    if (line.kind == LineKind::Section) {
        Block block;
        block.header = text;
        block.name = line.name;
        const QString folded = iniFoldName(line.name);
        if (!m_sections.contains(folded))
            m_sections.insert(folded, int(m_blocks.size()));
        m_blocks.append(std::move(block));
        return;
    }
    Block& block = m_blocks.last();
    if (line.kind == LineKind::Key) {
        const QString folded = iniFoldName(line.name);
        if (!block.keys.contains(folded))
            block.keys.insert(folded, int(block.lines.size()));
        block.lastKey = int(block.lines.size());
    } else if (line.kind == LineKind::Malformed) {
        m_issues.append({m_lineCount, text});
    }
    block.lines.append(text);
}

void IniFile::rebuild(const QStringList& lines)
{
    m_blocks = {Block()};
    m_sections.clear();
    m_issues.clear();
    m_lineCount = 0;
    for (const QString& text : lines)
        appendLine(text);
}

void IniFile::reindexBlock(Block& block)
{
    block.keys.clear();
    block.lastKey = -1;
    for (int i = 0; i < block.lines.size(); ++i) {
        const Line line = classify(block.lines[i]);
        if (line.kind != LineKind::Key)
            continue;
        const QString folded = iniFoldName(line.name);
        if (!block.keys.contains(folded))
            block.keys.insert(folded, i);
        block.lastKey = i;
    }
}

void IniFile::reindexSections()
{
    m_sections.clear();
    for (int b = 1; b < m_blocks.size(); ++b) {
        const QString folded = iniFoldName(m_blocks[b].name);
        if (!m_sections.contains(folded))
            m_sections.insert(folded, b);
    }
}

void IniFile::refreshIssues()
{
    m_issues.clear();
    int number = 0;
    for (int b = 0; b < m_blocks.size(); ++b) {
        if (b > 0)
            ++number;
        for (const QString& text : std::as_const(m_blocks[b].lines)) {
            ++number;
            if (classify(text).kind == LineKind::Malformed)
                m_issues.append({number, text});
        }
    }
}

QStringList IniFile::allLines() const
{
    QStringList lines;
    lines.reserve(m_lineCount);
    for (int b = 0; b < m_blocks.size(); ++b) {
        if (b > 0)
            lines.append(m_blocks[b].header);
        lines.append(m_blocks[b].lines);
    }
    return lines;
}

int IniFile::findBlock(const QString& section) const
{
    return m_sections.value(iniFoldName(section), -1);
}

int IniFile::findKey(const Block& block, const QString& key) const
{
    return block.keys.value(iniFoldName(key), -1);
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const int b = findBlock(section);
    if (b < 0)
        return defaultValue;
    const int k = findKey(m_blocks[b], key);
    if (k < 0)
        return defaultValue;
    return classify(m_blocks[b].lines[k]).value;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    bool ok = false;
    const int value = readString(section, key).toInt(&ok);
    return ok ? value : defaultValue;
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    bool ok = false;
    const int value = readString(section, key).toInt(&ok);
    return ok ? value != 0 : defaultValue;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const int b = findBlock(section);
    if (b < 0) {
        appendLine(QString(u'[' + section + u']'));
        appendLine(QString(key + u'=' + value));
        return;
    }
    Block& block = m_blocks[b];
    if (const int k = findKey(block, key); k >= 0) {
        // Still a key of the same name: the index holds.
        block.lines[k] = classify(block.lines[k]).name + u'=' + value;
        return;
    }
    const QString text = key + u'=' + value;
    const Line line = classify(text);
    const int at = block.lastKey + 1;
    if (line.kind == LineKind::Section) {
        // A key that reads as a header splits the section: lay the blocks out again.
        int first = 0;
        for (int i = 0; i < b; ++i)
            first += (i > 0 ? 1 : 0) + int(m_blocks[i].lines.size());
        QStringList lines = allLines();
        lines.insert(first + 1 + at, text);
        rebuild(lines);
        return;
    }
    // Every key line of the block lies before the new one: their places hold.
    block.lines.insert(at, text);
    ++m_lineCount;
    if (line.kind == LineKind::Key) {
        const QString folded = iniFoldName(line.name);
        if (!block.keys.contains(folded))
            block.keys.insert(folded, at);
        block.lastKey = at;
    }
    if (line.kind == LineKind::Malformed || !m_issues.isEmpty())
        refreshIssues();
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::sectionExists(const QString& section) const
{
    return findBlock(section) >= 0;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    const int b = findBlock(section);
    return b >= 0 && findKey(m_blocks[b], key) >= 0;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (int b = 1; b < m_blocks.size(); ++b)
        if (findBlock(m_blocks[b].name) == b)
            names.append(m_blocks[b].name);
    return names;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList names;
    const int b = findBlock(section);
    if (b < 0)
        return names;
    const Block& block = m_blocks[b];
    for (int i = 0; i < block.lines.size(); ++i) {
        const Line line = classify(block.lines[i]);
        if (line.kind == LineKind::Key && findKey(block, line.name) == i)
            names.append(line.name);
    }
    return names;
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    const int b = findBlock(section);
    if (b < 0)
        return;
    Block& block = m_blocks[b];
    const int k = findKey(block, key);
    if (k < 0)
        return;
    block.lines.removeAt(k);
    --m_lineCount;
    // A later key of the same name, if any, now answers.
    reindexBlock(block);
    if (!m_issues.isEmpty())
        refreshIssues();
}

void IniFile::eraseSection(const QString& section)
{
    const int b = findBlock(section);
    if (b < 0)
        return;
    m_lineCount -= 1 + int(m_blocks[b].lines.size());
    m_blocks.removeAt(b);
    reindexSections();
    if (!m_issues.isEmpty())
        refreshIssues();
}

QByteArray IniFile::toBytes() const
{
    QByteArray bytes;
    const auto put = [&bytes](const QString& line) {
        bytes += Cp1252::encode(line);
        bytes += "\r\n";
    };
    for (int b = 0; b < m_blocks.size(); ++b) {
        if (b > 0)
            put(m_blocks[b].header);
        for (const QString& line : m_blocks[b].lines)
            put(line);
    }
    return bytes;
}

void IniFile::save() const
{
    FileIo::writeAtomic(m_fileName, toBytes());
}

void IniFile::saveAs(const QString& fileName)
{
    FileIo::writeAtomic(fileName, toBytes());
    m_fileName = fileName;
}

} // namespace core
