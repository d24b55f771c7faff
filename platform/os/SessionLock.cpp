#include "platform/os/SessionLock.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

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
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(lockFolder()).filePath(QStringLiteral("velda-session-") + QString::fromLatin1(digest) + QStringLiteral(".lock"));
}

SessionLock::Result SessionLock::acquire(const QString& name)
{
    release();
    if (name.isEmpty())
        return Result::Acquired;
    const QByteArray path = QFile::encodeName(lockFileOf(name));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return Result::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Result::HeldElsewhere : Result::Failed;
    }
    m_fd = fd;
    return Result::Acquired;
}

void SessionLock::release()
{
    if (m_fd < 0)
        return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

} // namespace os
