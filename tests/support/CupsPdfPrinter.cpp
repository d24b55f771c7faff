#include "tests/support/CupsPdfPrinter.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QFileSystemWatcher>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtPrintSupport/QPrinterInfo>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

struct Run {
    int exitCode = -1;
    QString output;
};

Run run(const QString& program, const QStringList& arguments, int timeoutMs = 20000)
{
    QProcess process;
    // The outputs are read in English: under another locale lpstat says "el planificador de
    // tareas se está ejecutando", not "is running".
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromLocal8Bit(process.readAll());
    return result;
}

bool schedulerRunning()
{
    const Run r = run(QStringLiteral("lpstat"), {QStringLiteral("-r")});
    return r.exitCode == 0 && r.output.contains(QLatin1String("is running"));
}

// Polls a condition until it holds or the deadline passes.
template<typename Condition>
bool waitFor(Condition condition, int timeoutMs = 30000)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (int pause = 10;; pause = std::min(pause * 2, 250)) {
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(pause, std::max<qint64>(1, deadline.remainingTime()))));
    }
}

// An exclusive lock shared by every test process of the machine, held while the scheduler is
// started and the printer added.
class SchedulerLock {
public:
    SchedulerLock()
    {
        const QByteArray path = QFile::encodeName(QDir::temp().filePath(QStringLiteral("velda-tests-cups.lock")));
        m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~SchedulerLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SchedulerLock(const SchedulerLock&) = delete;
    SchedulerLock& operator=(const SchedulerLock&) = delete;
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Where cups-pdf writes a user's jobs ("Out ${HOME}/PDF"), and its folder of anonymous ones.
QStringList outputFolders()
{
    QStringList folders;
    if (const passwd* pw = getpwuid(getuid()))
        folders.append(QString::fromLocal8Bit(pw->pw_dir) + QStringLiteral("/PDF"));
    folders.append(QStringLiteral("/var/spool/cups-pdf/ANONYMOUS"));
    return folders;
}

// Removes the process's printer at exit; no Qt is left by then, so the tool is run directly.
void removePrinter()
{
    const QByteArray printer = CupsPdfPrinter::name().toLocal8Bit();
    const pid_t child = fork();
    if (child == 0) {
        execlp("lpadmin", "lpadmin", "-x", printer.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child > 0)
        waitpid(child, nullptr, 0);
}

// The printers of test processes that ended without removing theirs (killed at a time limit).
void removeStalePrinters()
{
    static const QRegularExpression queue(QStringLiteral("^printer VeldaPDF(\\d+) "), QRegularExpression::MultilineOption);
    const Run printers = run(QStringLiteral("lpstat"), {QStringLiteral("-p")});
    for (auto it = queue.globalMatch(printers.output); it.hasNext();) {
        const pid_t owner = pid_t(it.next().captured(1).toLongLong());
        if (owner != getpid() && kill(owner, 0) != 0 && errno == ESRCH)
            run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("VeldaPDF%1").arg(owner)});
    }
}

} // namespace

QString CupsPdfPrinter::name()
{
    static const QString printer = QStringLiteral("VeldaPDF%1").arg(getpid());
    return printer;
}

QString CupsPdfPrinter::ensure()
{
    // Once ready, ready for the rest of the process: the printer is removed only at exit.
    static QString ready;
    static bool done = false;
    if (done)
        return ready;
    ready = prepare();
    done = ready.isEmpty();
    return ready;
}

QString CupsPdfPrinter::prepare()
{
    for (const char* tool : {"lpstat", "lpadmin", "cupsd", "pdfinfo", "pdftoppm", "zbarimg"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()
            && QStandardPaths::findExecutable(QString::fromLatin1(tool), {QStringLiteral("/usr/sbin")}).isEmpty())
            return QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool));
    // Test processes run side by side: one of them starts the scheduler, the others wait for it,
    // or two schedulers would each hold half of the printers.
    const SchedulerLock lock;
    if (!lock.held())
        return QStringLiteral("the lock of the CUPS scheduler cannot be taken");
    if (!schedulerRunning()) {
        // Without -f the scheduler returns once it listens.
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
        if (run(cupsd, {}).exitCode != 0 || !waitFor(schedulerRunning))
            return QStringLiteral("the CUPS scheduler does not start here (it needs root or a running scheduler)");
    }
    removeStalePrinters();
    if (run(QStringLiteral("lpstat"), {QStringLiteral("-p"), name()}).exitCode != 0) {
        const QString ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
        const Run added = run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name(), QStringLiteral("-E"), QStringLiteral("-v"),
                                                          QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), ppd});
        if (added.exitCode != 0)
            return QStringLiteral("the PDF printer cannot be added: ") + added.output;
        std::atexit(removePrinter);
    }
    // The code under test finds printers through Qt, which may see the new queue later than lpstat.
    if (!waitFor([] { return QPrinterInfo::availablePrinterNames().contains(name()); }))
        return QStringLiteral("the PDF printer %1 was added but Qt does not list it").arg(name());
    return QString();
}

CupsPdfPrinter::CupsPdfPrinter()
    // A second back, for file systems that keep whole seconds.
    : m_since(QDateTime::currentDateTime().addSecs(-1))
{
    const QList<int> jobs = completedJobs();
    m_lastJob = jobs.isEmpty() ? 0 : jobs.last();
    // Jobs still under way belong to someone else.
    const Run pending = run(QStringLiteral("lpstat"), {QStringLiteral("-o"), name()});
    static const QRegularExpression id(QStringLiteral("^\\S+-(\\d+)\\s"), QRegularExpression::MultilineOption);
    for (auto it = id.globalMatch(pending.output); it.hasNext();)
        m_lastJob = std::max(m_lastJob, it.next().captured(1).toInt());
}

QList<int> CupsPdfPrinter::completedJobs()
{
    const Run r = run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), name()});
    static const QRegularExpression id(QStringLiteral("^\\S+-(\\d+)\\s"), QRegularExpression::MultilineOption);
    QList<int> jobs;
    for (auto it = id.globalMatch(r.output); it.hasNext();)
        jobs.append(it.next().captured(1).toInt());
    std::sort(jobs.begin(), jobs.end());
    return jobs;
}

QList<int> CupsPdfPrinter::waitForJobs(int count, int timeoutMs) const
{
    QFileSystemWatcher watcher;
    for (const QString& folder : outputFolders())
        if (QDir(folder).exists())
            watcher.addPath(folder);
    const QDeadlineTimer deadline(timeoutMs);
    QList<int> mine;
    for (;;) {
        mine.clear();
        bool written = true;
        for (int job : completedJobs())
            if (job > m_lastJob) {
                mine.append(job);
                written = written && !pdfOfJob(job).isEmpty();
            }
        if ((mine.size() >= count && written) || deadline.hasExpired())
            return mine;
        // Woken by a new file or, for the job list, after a short while.
        QEventLoop loop;
        QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, &QEventLoop::quit);
        QTimer::singleShot(std::min<qint64>(200, std::max<qint64>(1, deadline.remainingTime())), &loop, &QEventLoop::quit);
        loop.exec();
    }
}

QString CupsPdfPrinter::pdfOfJob(int job) const
{
    const QString pattern = QStringLiteral("*job_%1.pdf").arg(job);
    for (const QString& folder : outputFolders())
        for (const QFileInfo& file : QDir(folder).entryInfoList({pattern}, QDir::Files, QDir::Time))
            if (file.lastModified() >= m_since)
                return file.filePath();
    return QString();
}

int CupsPdfPrinter::pageCount(const QString& pdf)
{
    const Run r = run(QStringLiteral("pdfinfo"), {pdf});
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = pages.match(r.output);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QStringList CupsPdfPrinter::pageBarcodes(const QString& pdf, int page)
{
    QTemporaryDir dir;
    const QString p = QString::number(page);
    const QString image = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-f"), p, QStringLiteral("-l"), p,
                                     QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, image});
    const Run read = run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), image + QStringLiteral(".png")});
    static const QRegularExpression symbol(QStringLiteral("^[A-Z0-9-]+:(.*)$"));
    QStringList codes;
    for (const QString& line : read.output.split(u'\n', Qt::SkipEmptyParts))
        if (const QRegularExpressionMatch m = symbol.match(line); m.hasMatch())
            codes.append(m.captured(1));
    return codes;
}

} // namespace testsupport
