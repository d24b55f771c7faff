#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>

#include <optional>

namespace core {

// A GNU gettext message catalogue (.mo), either byte order. Only singular messages without
// context are looked up; the catalogue's charset (UTF-8, ISO-8859-1 or Windows-1252) is honoured.
class MoCatalog {
public:
    MoCatalog() = default;
    // FormatError for a truncated or malformed catalogue; IoError when the file cannot be read.
    static MoCatalog load(const QString& fileName);
    static MoCatalog fromBytes(const QByteArray& bytes);

    std::optional<QString> find(const QString& msgid) const;
    int size() const { return int(m_messages.size()); }

private:
    QHash<QString, QString> m_messages;
};

} // namespace core
