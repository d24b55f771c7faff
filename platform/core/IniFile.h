#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace core {

// A Windows INI file kept line for line: reading and writing change only the lines they touch,
// never reorder or escape, and write the file as the system writes it (Windows-1252, CRLF,
// "Key=Value"). Section and key names are found without regard to case, may hold blanks and
// ": "; a key's value is the text after the first "=", blanks around it trimmed. Lines that
// are neither a section, a key, a comment (";" or "#") nor blank are kept as they are and
// listed by issues(). The file is parsed once into sections, each with an index of its keys:
// reads and the rewrite of a key cost the same however long the file is.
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
    // A section header and the lines up to the next one; the first block holds the lines before
    // any header and has none.
    struct Block {
        QString header;
        QString name;
        QStringList lines;
        // Folded key name to the line of its first key.
        QHash<QString, int> keys;
        int lastKey = -1;
    };

    void parse(const QByteArray& bytes);
    void appendLine(const QString& text);
    void rebuild(const QStringList& lines);
    static void reindexBlock(Block& block);
    void reindexSections();
    void refreshIssues();
    QStringList allLines() const;
    int findBlock(const QString& section) const;
    int findKey(const Block& block, const QString& key) const;

    QString m_fileName;
    QList<Block> m_blocks{Block()};
    // Folded section name to its first block.
    QHash<QString, int> m_sections;
    QList<Issue> m_issues;
    int m_lineCount = 0;
};

} // namespace core
