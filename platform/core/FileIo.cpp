#include "platform/core/FileIo.h"

#include "platform/core/Exception.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace core {

QByteArray FileIo::read(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw IoError(QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw IoError(QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
    return bytes;
}

namespace {

// Whether the file holds exactly these bytes; false when it cannot be read.
bool holds(const QFileInfo& info, const QByteArray& bytes)
{
    if (!info.isFile() || info.size() != bytes.size())
        return false;
    QFile file(info.filePath());
    return file.open(QIODevice::ReadOnly) && file.readAll() == bytes && file.error() == QFileDevice::NoError;
}

} // namespace

void FileIo::writeAtomic(const QString& fileName, const QByteArray& bytes)
{
    if (fileName.isEmpty())
        throw IoError(QStringLiteral("Cannot write a file without a name"));
    const QFileInfo info(fileName);
    // A file that holds the bytes already is left as it is: no sync to the disk, no rename.
    if (holds(info, bytes))
        return;
    if (!QDir().mkpath(info.absolutePath()))
        throw IoError(QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(info.absolutePath())));
    QSaveFile file(fileName);
    const auto failed = [&] {
        return IoError(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
    };
    // Unbuffered and written until every byte is down: a buffered write that the disk cuts short
    // is committed as if whole, and a short write reports no error until the next one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw failed();
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            throw failed();
        done += qsizetype(n);
    }
    if (!file.commit())
        throw failed();
}

} // namespace core
