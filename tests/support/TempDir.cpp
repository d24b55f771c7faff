/*
 * Wraps a QTemporaryDir so that a folder that cannot be created, or a file that cannot be opened
 * or fully written, throws instead of letting a test go on.
 */
#include "tests/support/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <stdexcept>

namespace testsupport {

TempDir::TempDir()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QString TempDir::path() const
{
    return m_dir.path();
}

QString TempDir::file(const QString& relative) const
{
    return QDir(m_dir.path()).filePath(relative);
}

QString TempDir::write(const QString& relative, const QByteArray& bytes) const
{
    const QString name = file(relative);
    // Its result is not checked: if a folder cannot be made, the open below fails and throws.
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile f(name);
    // Opening this way empties an existing file, so a second write replaces the first.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + name.toStdString());
    return name;
}

QByteArray TempDir::read(const QString& relative) const
{
    QFile f(file(relative));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + relative.toStdString());
    return f.readAll();
}

} // namespace testsupport
