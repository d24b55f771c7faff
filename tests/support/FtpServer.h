#pragma once

#include "tests/support/TempDir.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class QProcess;

namespace testsupport {

// A loopback FTP server (tests/support/ftp_server.py over Debian's python3-pyftpdlib) as a child
// process serving a temporary folder to one account. With tls, explicit TLS is required and a
// certificate for 127.0.0.1 is made at start (caFile() trusts it). Failures throw std::runtime_error.
class FtpServer {
public:
    struct Options {
        bool tls = true;
        QString user = QStringLiteral("velda");
        QString password = QStringLiteral("s3creta");
        QString perm = QStringLiteral("elradfmw"); // pyftpdlib's rights of the account
        QStringList extraNames;                    // names every listing adds
    };

    explicit FtpServer(const Options& options);
    FtpServer() : FtpServer(Options{}) {}
    ~FtpServer();

    int port() const { return m_port; }
    QString caFile() const { return m_caFile; }
    // The served folder, and a path inside it.
    QString root() const;
    QString file(const QString& relative) const;

private:
    TempDir m_dir;
    QString m_caFile;
    int m_port = 0;
    std::unique_ptr<QProcess> m_process;
};

// A Python 3 that imports the module, or an empty string.
QString pythonWithModule(const QString& module);

} // namespace testsupport
