#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace testsupport {

// A temporary working folder removed when the test ends.
class TempDir {
public:
    TempDir();

    QString path() const;
    // Absolute path of a file inside the folder.
    QString file(const QString& relative) const;
    // Writes bytes to a file inside the folder, creating the missing folders.
    QString write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;

private:
    QTemporaryDir m_dir;
};

} // namespace testsupport
