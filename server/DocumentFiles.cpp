/*
 * Turns the client's name for a document into a path under the root, then writes, reads or removes
 * the file there. The file operations take their path as given, so it should come from path().
 * They share one lock, so a read never meets a half-written piece.
 */
#include "server/DocumentFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

namespace server {

DocumentFiles::DocumentFiles(QString root) : m_root(std::move(root))
{
}

bool DocumentFiles::isGuid(const QString& guid)
{
    static const QRegularExpression shape(QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    return shape.match(guid).hasMatch();
}

std::optional<QString> DocumentFiles::path(const QString& base, const QString& folder, const QString& guid) const
{
    // Each four backslashes here match a single one in the folder.
    static const QRegularExpression dated(QStringLiteral("^([0-9]{4})\\\\([0-9]{4})\\\\$"));
    const QRegularExpressionMatch date = dated.match(folder);
    if (base != u"ENVDOC" || !date.hasMatch() || !isGuid(guid))
        return std::nullopt;
    // One case for the name lets either spelling of a GUID find the same file.
    return QDir(m_root).filePath(base + u'/' + date.captured(1) + u'/' + date.captured(2) + u'/' + guid.toUpper());
}

bool DocumentFiles::writePiece(const QString& path, const QByteArray& bytes, bool first)
{
    std::lock_guard lock(m_mutex);
    if (first && !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // Opening for append would create a missing file, leaving a document without its start.
    if (!first && !QFile::exists(path))
        return false;
    QFile file(path);
    if (!file.open(first ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // The flush brings out a failure that buffering would hide.
    return file.write(bytes) == bytes.size() && file.flush();
}

std::optional<QByteArray> DocumentFiles::read(const QString& path) const
{
    std::lock_guard lock(m_mutex);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void DocumentFiles::remove(const QString& path)
{
    std::lock_guard lock(m_mutex);
    QFile::remove(path);
}

} // namespace server
