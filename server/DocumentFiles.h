#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <mutex>
#include <optional>

namespace server {

// The stand-in's store of uploaded document files, under a folder of its own:
// <root>/<base>/<yyyy>/<MMdd>/<GUID>. The client names a file by its base ("ENVDOC"), its dated
// folder ("2026\1217\") and its GUID; a name of any other shape is refused, so that no path the
// client sends leaves the root.
class DocumentFiles {
public:
    explicit DocumentFiles(QString root);

    const QString& root() const { return m_root; }

    // The file's path; none for a base other than "ENVDOC", a folder other than four digits, a
    // backslash, four digits and a backslash, or a GUID other than 8-4-4-4-12 hexadecimal digits.
    // The GUID names the file in upper case.
    std::optional<QString> path(const QString& base, const QString& folder, const QString& guid) const;
    static bool isGuid(const QString& guid);

    // One piece of a file: the first creates or empties it, the others append to it; false when
    // it cannot be written, or a later piece finds no file.
    bool writePiece(const QString& path, const QByteArray& bytes, bool first);
    // None when there is no such file.
    std::optional<QByteArray> read(const QString& path) const;
    void remove(const QString& path);

private:
    const QString m_root;
    mutable std::mutex m_mutex;
};

} // namespace server
