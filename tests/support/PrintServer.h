/*
 * Runs a private print scheduler so that a test can print for real and read back the bytes sent.
 * The constructor lays out a folder with configuration, a capturing backend script and links to
 * the system's CUPS helpers, then starts the scheduler and waits for its socket. Queues added
 * afterwards point at that backend, which drops each job into the captures folder, where the
 * waiting method watches for it. Check availability first, since each early return in the
 * constructor leaves it false.
 */
#pragma once

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileSystemWatcher>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>

#include <algorithm>

namespace testsupport {

// A CUPS scheduler of the test's own on a local socket in a temporary folder, with raw queues
// whose jobs are captured as files ("job<id>-copies<n>.prn"). Clients reach it through
// CUPS_SERVER=socket(), set before the process's first printing call (a child test). Not
// available when CUPS is not installed or the scheduler does not start.
class PrintServer {
public:
    PrintServer()
    {
        // Given explicit folders, findExecutable looks only there and not in PATH, which often
        // lacks the sbin folders for ordinary users.
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        m_lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (cupsd.isEmpty() || m_lpadmin.isEmpty() || !m_dir.isValid())
            return;
        const QDir root(m_dir.path());
        // The scheduler runs backends as its own user: the folder must be reachable.
        QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                               | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        for (const char* sub : {"conf", "spool", "cache", "state", "log", "bin/backend", "jobs"})
            root.mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(capturePath(), QFile::Permissions(0x7777));
        // ServerBin will point at this private bin folder, so the helpers the scheduler looks up
        // there are linked from the system. The backend folder is not linked: it holds just the
        // script written below.
        for (const char* sub : {"filter", "daemon", "cgi-bin", "notifier", "monitor", "driver"}) {
            const QString system = QStringLiteral("/usr/lib/cups/") + QString::fromLatin1(sub);
            if (QFile::exists(system))
                QFile::link(system, root.filePath(QStringLiteral("bin/") + QString::fromLatin1(sub)));
        }
        // CUPS calls a backend without arguments to list its devices, and for a job with the id as
        // $1, the copies as $4 and, optionally, a file as $6; without a file the data comes on
        // standard input. The job is written under a hidden name and then renamed, so jobs() can't
        // pick up a half-written file: job 7 with 2 copies goes from .job7 to job7-copies2.prn.
        write(QStringLiteral("bin/backend/captura"),
              "#!/bin/sh\n"
              "[ $# -eq 0 ] && { echo 'file captura \"Unknown\" \"Captura\"'; exit 0; }\n"
              "dir=${DEVICE_URI#captura:}\n"
              "if [ -n \"$6\" ]; then cp \"$6\" \"$dir/.job$1\"; else cat > \"$dir/.job$1\"; fi\n"
              "chmod 644 \"$dir/.job$1\"\n"
              "mv \"$dir/.job$1\" \"$dir/job$1-copies$4.prn\"\n");
        QFile::setPermissions(root.filePath(QStringLiteral("bin/backend/captura")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                  | QFile::ReadOther | QFile::ExeOther);
        const QByteArray base = root.path().toLocal8Bit();
        write(QStringLiteral("conf/cups-files.conf"),
              "ServerRoot " + base + "/conf\nServerBin " + base + "/bin\nRequestRoot " + base + "/spool\nCacheDir " + base
                  + "/cache\nStateDir " + base + "/state\nErrorLog " + base + "/log/error_log\nAccessLog " + base
                  + "/log/access_log\nPageLog " + base + "/log/page_log\nSandboxing Relaxed\n");
        // Listening on a socket file alone opens no network port, so this scheduler can run beside
        // the system's own.
        write(QStringLiteral("conf/cupsd.conf"), "Listen " + socket().toLocal8Bit()
                                                     + "\nBrowsing No\nWebInterface No\nLogLevel info\n"
                                                       "<Location />\nOrder allow,deny\nAllow all\n</Location>\n");

        // Ready once its socket is there; given up when it ends first.
        QFileSystemWatcher watcher({root.path()});
        QEventLoop loop;
        QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, &QEventLoop::quit);
        QObject::connect(&m_cupsd, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        m_cupsd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The -f option keeps the scheduler in the foreground; otherwise it would detach and
        // QProcess would see its process end.
        m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), root.filePath(QStringLiteral("conf/cupsd.conf")),
                              QStringLiteral("-s"), root.filePath(QStringLiteral("conf/cups-files.conf"))});
        if (!m_cupsd.waitForStarted(10000))
            return;
        deadline.start(20000);
        // Any change in the folder wakes the loop, so the socket is tested again each time. The
        // timer is single-shot and goes inactive when it fires, which ends the wait after 20
        // seconds.
        while (!QFile::exists(socket()) && m_cupsd.state() == QProcess::Running && deadline.isActive())
            loop.exec();
        m_available = QFile::exists(socket()) && m_cupsd.state() == QProcess::Running;
    }

    ~PrintServer()
    {
        // The scheduler has to be gone before the members are destroyed, as the temporary folder
        // it works in is removed with them.
        if (m_cupsd.state() == QProcess::NotRunning)
            return;
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(10000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished(5000);
        }
    }
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;

    // Tells how the start went; it is not updated if the scheduler ends later.
    bool available() const { return m_available; }
    QString socket() const { return m_dir.filePath(QStringLiteral("cups.sock")); }
    QString capturePath() const { return m_dir.filePath(QStringLiteral("jobs")); }
    QString errorLog() const
    {
        QFile file(m_dir.filePath(QStringLiteral("log/error_log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }

    // A raw queue that accepts jobs (or refuses them); false when the scheduler does not take it.
    bool addPrinter(const QString& name, bool accepting = true)
    {
        // The position of -E matters: after -p it enables the queue and makes it accept jobs,
        // while before it would ask for encryption. A refusing queue is therefore created
        // accepting and then switched by cupsreject; if that step fails, the result is false but
        // the queue exists.
        QStringList args = {QStringLiteral("-h"), socket(), QStringLiteral("-p"), name, QStringLiteral("-v"),
                            QStringLiteral("captura:") + capturePath(), QStringLiteral("-E")};
        if (!run(m_lpadmin, args))
            return false;
        if (accepting)
            return true;
        const QString reject = QStandardPaths::findExecutable(QStringLiteral("cupsreject"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        return !reject.isEmpty() && run(reject, {QStringLiteral("-h"), socket(), name});
    }

    // The captured job files once there are count of them (sorted by name), or those there are
    // after 30 seconds.
    QStringList waitForJobs(int count)
    {
        // Watching starts before the first listing, so a job that lands between the two still
        // wakes the wait. The result may hold more than count files.
        QFileSystemWatcher watcher({capturePath()});
        QSignalSpy changed(&watcher, &QFileSystemWatcher::directoryChanged);
        const QDeadlineTimer deadline(30000);
        QStringList files = jobs();
        while (files.size() < count && !deadline.hasExpired()) {
            // The deadline can pass between the loop's test and this call, so the wait is kept at
            // 1 ms or more.
            changed.wait(int(std::max<qint64>(1, deadline.remainingTime())));
            files = jobs();
        }
        return files;
    }

    QStringList jobs() const
    {
        QStringList out;
        // Names sort as text, not by job number: job10-copies1.prn comes before job2-copies1.prn.
        for (const QString& name : QDir(capturePath()).entryList({QStringLiteral("job*.prn")}, QDir::Files, QDir::Name))
            out.append(QDir(capturePath()).filePath(name));
        return out;
    }

private:
    void write(const QString& relative, const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(relative));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    static bool run(const QString& program, const QStringList& args)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(program, args);
        // A program that could not start or is still running after 30 seconds fails the first
        // test. The exit code means something only after a normal exit, so that is tested before
        // it.
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    // Declared before the process so that it is destroyed after it.
    QTemporaryDir m_dir;
    QString m_lpadmin;
    QProcess m_cupsd;
    bool m_available = false;
};

} // namespace testsupport
