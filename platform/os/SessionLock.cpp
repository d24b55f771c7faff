/*
 * Maps a lock's name to a file path and keeps the locked file's descriptor in m_fd, which acquire,
 * release and the destructor share.
 */
#include "platform/os/SessionLock.h"

#include "platform/os/ExclusiveFlock.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <fcntl.h>

namespace os {

SessionLock::~SessionLock()
{
    release();
}

QString SessionLock::lockFolder()
{
    const QString folder = qEnvironmentVariable("VELDA_LOCK_DIR");
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

QString SessionLock::lockFileOf(const QString& name)
{
    // The file name has 83 characters whatever the length of the name: 14 of prefix, 64 hex digits
    // and 5 of suffix.
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(lockFolder()).filePath(QStringLiteral("velda-session-") + QString::fromLatin1(digest) + QStringLiteral(".lock"));
}

SessionLock::Result SessionLock::acquire(const QString& name)
{
    // An object holds one lock at most: the earlier one is given up even if taking the new one
    // then fails.
    release();
    if (name.isEmpty())
        return Result::Acquired;
    switch (lockExclusive(QFile::encodeName(lockFileOf(name)), O_RDWR | O_CREAT | O_CLOEXEC, m_fd)) {
    case FlockOutcome::Locked: return Result::Acquired;
    case FlockOutcome::HeldElsewhere: return Result::HeldElsewhere;
    case FlockOutcome::Failed: break;
    }
    return Result::Failed;
}

void SessionLock::release()
{
    unlockAndClose(m_fd);
}

} // namespace os
