#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace core {

// Whole-file reads and crash-safe writes shared by every local file the system keeps.
class FileIo {
public:
    // IoError when the file cannot be opened or read.
    static QByteArray read(const QString& fileName);
    // Creates the missing folders, writes to a temporary name beside the file and renames it over
    // the file, so a crash never leaves half a file; a file that holds the bytes already is not
    // written again. IoError on failure.
    static void writeAtomic(const QString& fileName, const QByteArray& bytes);
};

} // namespace core
