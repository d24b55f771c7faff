#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace core {

// A Windows INI file kept line for line: reading and writing change only the lines they touch,
// never reorder or escape, and write the file as the system writes it (Windows-1252, CRLF,
// "Key=Value"). Section and key names are found without regard to case, may hold blanks and
// ": "; a key's value is the text after the first "=", blanks around it trimmed. Lines that
// are neither a section, a key, a comment (";" or "#") nor blank are kept as they are and
// listed by issues().
class IniFile {
public:
    struct Issue {
        int line; // from 1
        QString text;
    };

    IniFile() = default;
    // Reads the file when it exists; a missing file is an empty INI. IoError when it exists but
    // cannot be read.
    explicit IniFile(const QString& fileName);
    static IniFile fromBytes(const QByteArray& bytes);

    const QString& fileName() const { return m_fileName; }

    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // A value that is not an integer gives the default.
    int readInteger(const QString& section, const QString& key, int defaultValue = 0) const;
    // "0" is false, any other integer true; the default when missing or not an integer.
    bool readBool(const QString& section, const QString& key, bool defaultValue = false) const;

    // Changes the existing line, or adds the key at the end of its section, or the section at
    // the end of the file.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value); // "1" or "0"

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;
    void deleteKey(const QString& section, const QString& key);
    void eraseSection(const QString& section);

    QByteArray toBytes() const;
    // Writes to a temporary name in the same folder and renames it over the file; IoError on failure.
    void save() const;
    void saveAs(const QString& fileName);

    const QList<Issue>& issues() const { return m_issues; }

private:
    void parse(const QByteArray& bytes);

    QString m_fileName;
    QStringList m_lines;
    QList<Issue> m_issues;
};

} // namespace core
