#include "tests/support/FtpServer.h"

#include "tests/support/PythonRunner.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QProcess>

#include <stdexcept>

namespace testsupport {

QString pythonWithModule(const QString& module)
{
    const QStringList candidates{qEnvironmentVariable("VELDA_TEST_PYTHON"), QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")};
    for (const QString& p : candidates) {
        if (!p.isEmpty() && runProgram(p, {QStringLiteral("-c"), QStringLiteral("import ") + module}) == 0)
            return p;
    }
    return {};
}

FtpServer::FtpServer(const Options& options)
{
    const QString python = pythonWithModule(QStringLiteral("pyftpdlib"));
    if (python.isEmpty())
        throw std::runtime_error("no python3 with pyftpdlib (scripts/setup.sh installs python3-pyftpdlib)");
    QDir().mkpath(root());
    QStringList arguments{QStringLiteral(VELDA_SOURCE_DIR "/tests/support/ftp_server.py"), QStringLiteral("--root"), root(),
                          QStringLiteral("--user"), options.user, QStringLiteral("--password"), options.password,
                          QStringLiteral("--perm"), options.perm};
    for (const QString& name : options.extraNames)
        arguments << QStringLiteral("--extra") << name;
    if (options.tls) {
        const QString key = m_dir.file(QStringLiteral("key.pem"));
        m_caFile = m_dir.file(QStringLiteral("cert.pem"));
        QByteArray err;
        const int rc = runProgram(QStringLiteral("openssl"),
                                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                                   QStringLiteral("-keyout"), key, QStringLiteral("-out"), m_caFile, QStringLiteral("-days"),
                                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                                   QStringLiteral("subjectAltName=IP:127.0.0.1")},
                                  nullptr, &err);
        if (rc != 0)
            throw std::runtime_error("openssl could not make a certificate: " + err.toStdString());
        arguments << QStringLiteral("--cert") << m_caFile << QStringLiteral("--key") << key;
    }
    m_process = std::make_unique<QProcess>();
    m_process->setStandardErrorFile(m_dir.file(QStringLiteral("ftp.err")));
    m_process->start(python, arguments);
    if (!m_process->waitForStarted(10000))
        throw std::runtime_error("the FTP server did not start");
    const QDeadlineTimer deadline(20000);
    while (!m_process->canReadLine()) {
        if (m_process->state() != QProcess::Running || deadline.hasExpired())
            throw std::runtime_error("the FTP server printed no port: " + m_dir.read(QStringLiteral("ftp.err")).toStdString());
        m_process->waitForReadyRead(int(deadline.remainingTime()));
    }
    m_port = m_process->readLine().trimmed().toInt();
    if (m_port <= 0)
        throw std::runtime_error("the FTP server printed no port");
}

FtpServer::~FtpServer()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
}

QString FtpServer::root() const
{
    return m_dir.file(QStringLiteral("root"));
}

QString FtpServer::file(const QString& relative) const
{
    return QDir(root()).filePath(relative);
}

} // namespace testsupport
