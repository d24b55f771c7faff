#include "platform/os/ExclusiveFlock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace os {

FlockOutcome lockExclusive(const QByteArray& path, int openFlags, int& fd)
{
    fd = ::open(path.constData(), openFlags, 0600);
    if (fd < 0)
        return FlockOutcome::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        fd = -1;
        return error == EWOULDBLOCK ? FlockOutcome::HeldElsewhere : FlockOutcome::Failed;
    }
    return FlockOutcome::Locked;
}

void unlockAndClose(int& fd)
{
    if (fd < 0)
        return;
    ::flock(fd, LOCK_UN);
    ::close(fd);
    fd = -1;
}

} // namespace os
