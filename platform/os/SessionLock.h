#pragma once

#include <QtCore/QString>

namespace os {

// A named lock between processes, held until the object goes or the process ends (the system
// releases it when a process dies, however it dies). Two holders of one name never coexist,
// also within one process. The lock is a file locked with flock(2) in the lock folder, named by
// the SHA-256 of the lock's name, so no name can reach another path.
class SessionLock {
public:
    enum class Result { Acquired, HeldElsewhere, Failed };

    SessionLock() = default;
    ~SessionLock();
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;

    // Takes the lock of that name without waiting; an empty name is an unnamed lock, which is
    // always acquired and never collides.
    Result acquire(const QString& name);
    void release();
    bool isHeld() const { return m_fd >= 0; }

    // VELDA_LOCK_DIR when set, else the system's temporary folder.
    static QString lockFolder();
    static QString lockFileOf(const QString& name);

private:
    int m_fd = -1;
};

} // namespace os
