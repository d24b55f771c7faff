#include "platform/os/FileClaim.h"

#include "platform/os/ExclusiveFlock.h"

#include <QtCore/QFile>

#include <fcntl.h>

namespace os {

FileClaim::~FileClaim()
{
    release();
}

FileClaim::Result FileClaim::claim(const QString& path)
{
    release();
    switch (lockExclusive(QFile::encodeName(path), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, m_fd)) {
    case FlockOutcome::Locked: return Result::Claimed;
    case FlockOutcome::HeldElsewhere: return Result::HeldElsewhere;
    case FlockOutcome::Failed: break;
    }
    return Result::Failed;
}

void FileClaim::release()
{
    unlockAndClose(m_fd);
}

} // namespace os
