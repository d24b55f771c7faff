#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QStringList>

#include <algorithm>
#include <utility>

namespace testsupport {

// This test binary started again to run one test as a second process (a child test that skips
// itself unless its environment says it was started so); a null value unsets its variable. It is
// killed when the object goes.
class ChildTest {
public:
    ChildTest(const QString& filter, const QList<std::pair<QString, QString>>& environment)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : environment) {
            if (value.isNull())
                env.remove(name);
            else
                env.insert(name, value);
        }
        m_process.setProcessEnvironment(env);
        m_process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    }
    ~ChildTest() { kill(); }
    ChildTest(const ChildTest&) = delete;
    ChildTest& operator=(const ChildTest&) = delete;

    // The rest of the first output line that starts with the prefix; empty when the child ends or
    // 30 seconds pass without one.
    QString answer(const QByteArray& prefix)
    {
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            m_output += m_process.readAllStandardOutput();
            for (const QByteArray& line : m_output.split('\n'))
                if (line.startsWith(prefix))
                    return QString::fromUtf8(line.mid(prefix.size()).trimmed());
            if (m_process.state() == QProcess::NotRunning && !m_process.bytesAvailable())
                break;
            m_process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        }
        return {};
    }
    // The child's exit code once it has ended by itself; -1 when it still runs after the time-out
    // or crashed.
    int exitCode(int timeoutMs = 30000)
    {
        if (!m_process.waitForFinished(timeoutMs) && m_process.state() != QProcess::NotRunning)
            return -1;
        m_output += m_process.readAllStandardOutput();
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    void kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

} // namespace testsupport
