#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <stdexcept>

namespace remoting {

// One FTP site: explicit TLS (AUTH TLS, the server's certificate checked against the system's
// authorities or the CA file) unless plain FTP is chosen for the site.
struct FtpSite {
    QString host;
    int port = 21;
    QString user;
    QString password;
    bool plain = false;
    QString caFile;
};

// A failure of the connection, the login or a command; the text is libcurl's and the server's.
class FtpError : public std::runtime_error {
public:
    explicit FtpError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// A small FTP client over libcurl, blocking on the calling thread, passive mode. It keeps the
// remote folder it is in (absolute, ending in "/"); every command names its paths from it.
// Listings hand back plain base names only: a name with a separator, "..", a control character or
// a drive prefix is left out. A download goes to a temporary file of the target's folder and is
// renamed onto the target when complete.
class FtpClient {
public:
    explicit FtpClient(FtpSite site);
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;
    ~FtpClient();

    // Logs in and stays in the login folder ("/").
    void connect();
    void disconnect();

    QString currentDirectory() const;
    // CWD to an absolute folder ("/in/") or one below the current one ("in").
    void changeDirectory(const QString& folder);
    // CDUP.
    void changeToParent();
    // NLST of the current folder; with a mask ("*.csv", "*.*") the names that match it, case
    // ignored, as the workstation's file masks match.
    QStringList list(const QString& mask = {});
    // RETR of a name of the current folder into a local file, replaced when complete.
    void retrieve(const QString& name, const QString& localPath);
    // DELE, RNFR/RNTO and MKD of paths relative to the current folder or absolute.
    void remove(const QString& path);
    void rename(const QString& from, const QString& to);
    void makeDirectory(const QString& path);

    // Whether a listed name may stand for a file of the listed folder.
    static bool isPlainName(const QString& name);
    // Whether a base name matches a file mask of "*" and "?" wildcards, case ignored.
    static bool matchesMask(const QString& name, const QString& mask);

private:
    struct Handle;
    QString absolute(const QString& path) const;
    QByteArray urlOf(const QString& absoluteFolder, const QString& name = {}) const;
    void command(const QByteArrayList& commands);
    void perform(const QByteArray& url, const char* what);

    FtpSite m_site;
    QString m_folder = QStringLiteral("/");
    std::unique_ptr<Handle> m_handle;
};

} // namespace remoting
