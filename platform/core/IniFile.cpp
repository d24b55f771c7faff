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

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Lines of the first section of that name: [begin, end) after its header; begin is -1 when
// there is no such section.
struct SectionRange {
    int header = -1;
    int begin = -1;
    int end = -1;
};

SectionRange findSection(const QStringList& lines, const QString& section)
{
    SectionRange range;
    for (int i = 0; i < lines.size(); ++i) {
        const Line line = classify(lines[i]);
        if (line.kind != LineKind::Section)
            continue;
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (sameName(line.name, section)) {
            range.header = i;
            range.begin = i + 1;
        }
    }
    if (range.header >= 0)
        range.end = int(lines.size());
    return range;
}

int findKey(const QStringList& lines, const SectionRange& range, const QString& key, Line* found = nullptr)
{
    if (range.header < 0)
        return -1;
    for (int i = range.begin; i < range.end; ++i) {
        Line line = classify(lines[i]);
        if (line.kind == LineKind::Key && sameName(line.name, key)) {
            if (found)
                *found = std::move(line);
            return i;
        }
    }
    return -1;
}

QList<IniFile::Issue> findIssues(const QStringList& lines)
{
    QList<IniFile::Issue> issues;
    for (int i = 0; i < lines.size(); ++i) {
        if (classify(lines[i]).kind == LineKind::Malformed)
            issues.append({i + 1, lines[i]});
    }
    return issues;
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
    m_lines.clear();
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        const qsizetype next = end < 0 ? data.size() : end + 1;
        if (end < 0)
            end = data.size();
        if (end > start && data[end - 1] == '\r')
            --end;
        m_lines.append(Cp1252::decode(data.mid(start, end - start)));
        start = next;
    }
    m_issues = findIssues(m_lines);
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    Line line;
    if (findKey(m_lines, findSection(m_lines, section), key, &line) < 0)
        return defaultValue;
    return line.value;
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
    const SectionRange range = findSection(m_lines, section);
    if (range.header < 0) {
        m_lines.append(QString(u'[' + section + u']'));
        m_lines.append(QString(key + u'=' + value));
        m_issues = findIssues(m_lines);
        return;
    }
    Line line;
    const int existing = findKey(m_lines, range, key, &line);
    if (existing >= 0) {
        m_lines[existing] = line.name + u'=' + value;
        m_issues = findIssues(m_lines);
        return;
    }
    int insertAt = range.begin;
    for (int i = range.begin; i < range.end; ++i) {
        if (classify(m_lines[i]).kind == LineKind::Key)
            insertAt = i + 1;
    }
    m_lines.insert(insertAt, QString(key + u'=' + value));
    m_issues = findIssues(m_lines);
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
    return findSection(m_lines, section).header >= 0;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return findKey(m_lines, findSection(m_lines, section), key) >= 0;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const QString& text : m_lines) {
        const Line line = classify(text);
        if (line.kind == LineKind::Section && !names.contains(line.name, Qt::CaseInsensitive))
            names.append(line.name);
    }
    return names;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList names;
    const SectionRange range = findSection(m_lines, section);
    if (range.header < 0)
        return names;
    for (int i = range.begin; i < range.end; ++i) {
        const Line line = classify(m_lines[i]);
        if (line.kind == LineKind::Key && !names.contains(line.name, Qt::CaseInsensitive))
            names.append(line.name);
    }
    return names;
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    const int i = findKey(m_lines, findSection(m_lines, section), key);
    if (i < 0)
        return;
    m_lines.removeAt(i);
    m_issues = findIssues(m_lines);
}

void IniFile::eraseSection(const QString& section)
{
    const SectionRange range = findSection(m_lines, section);
    if (range.header < 0)
        return;
    m_lines.remove(range.header, range.end - range.header);
    m_issues = findIssues(m_lines);
}

QByteArray IniFile::toBytes() const
{
    QByteArray bytes;
    for (const QString& line : m_lines) {
        bytes += Cp1252::encode(line);
        bytes += "\r\n";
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
