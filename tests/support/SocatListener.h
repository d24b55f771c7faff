#pragma once

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtTest/QTest>

namespace testsupport {

// socat accepting one connection on a Unix socket and writing what it receives to its output
// ("STDOUT" or "CREATE:<file>"). The socket file appears at bind, before socat listens, so a
// connection in between is refused: ready() waits for socat's own "listening on" notice.
class SocatListener {
public:
    static bool available() { return !QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty(); }

    SocatListener(const QString& socket, const QString& output)
    {
        m_process.start(QStringLiteral("socat"), {QStringLiteral("-d"), QStringLiteral("-d"), QStringLiteral("-u"),
                                                   QStringLiteral("UNIX-LISTEN:") + socket, output});
    }

    ~SocatListener()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool ready(int timeoutMs = 10000)
    {
        if (!m_process.waitForStarted(timeoutMs))
            return false;
        return QTest::qWaitFor(
            [&] {
                m_errors += m_process.readAllStandardError();
                return m_errors.contains("listening on") || m_process.state() == QProcess::NotRunning;
            },
            timeoutMs)
            && m_errors.contains("listening on");
    }

    // True when socat took one connection, wrote it out and ended well.
    bool finished(int timeoutMs = 10000)
    {
        return m_process.waitForFinished(timeoutMs) && m_process.exitStatus() == QProcess::NormalExit
            && m_process.exitCode() == 0;
    }

    QByteArray output() { return m_process.readAllStandardOutput(); }
    QByteArray errors() { return m_errors + m_process.readAllStandardError(); }

private:
    QProcess m_process;
    QByteArray m_errors;
};

} // namespace testsupport
