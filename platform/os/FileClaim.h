#pragma once

#include <QtCore/QString>

namespace os {

// An advisory lock (flock(2), exclusive, without waiting) on an existing file, held until the
// object goes or release(): a program that writes the file under its own flock keeps it from
// being claimed meanwhile. The file is opened read-only and never created.
class FileClaim {
public:
    enum class Result { Claimed, HeldElsewhere, Failed };

    FileClaim() = default;
    ~FileClaim();
    FileClaim(const FileClaim&) = delete;
    FileClaim& operator=(const FileClaim&) = delete;

    Result claim(const QString& path);
    void release();
    bool isHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace os
