#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace testsupport {

// The bytes of the first column of the first row a query answers on the stand-in's SQLite file
// (the server's --database), read-only; empty when no row. A failure throws std::runtime_error.
QByteArray storedBlob(const QString& databaseFile, const QString& sql);

// ImageMagick's identify of the bytes: format and size, as "JPEG 426x320". A failure throws
// std::runtime_error.
QString identify(const QByteArray& bytes);

} // namespace testsupport
