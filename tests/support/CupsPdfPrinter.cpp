#include "tests/support/CupsPdfPrinter.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFileSystemWatcher>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>

#include <pwd.h>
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

// Where cups-pdf writes a user's jobs ("Out ${HOME}/PDF"), and its folder of anonymous ones.
QStringList outputFolders()
{
    QStringList folders;
    if (const passwd* pw = getpwuid(getuid()))
        folders.append(QString::fromLocal8Bit(pw->pw_dir) + QStringLiteral("/PDF"));
    folders.append(QStringLiteral("/var/spool/cups-pdf/ANONYMOUS"));
    return folders;
}

} // namespace

QString CupsPdfPrinter::ensure()
{
    for (const char* tool : {"lpstat", "lpadmin", "cupsd", "pdfinfo", "pdftoppm", "zbarimg"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()
            && QStandardPaths::findExecutable(QString::fromLatin1(tool), {QStringLiteral("/usr/sbin")}).isEmpty())
            return QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool));
    if (!schedulerRunning()) {
        // Without -f the scheduler returns once it listens.
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
        if (run(cupsd, {}).exitCode != 0 || !schedulerRunning())
            return QStringLiteral("the CUPS scheduler does not start here");
    }
    if (run(QStringLiteral("lpstat"), {QStringLiteral("-p"), name()}).exitCode != 0) {
        const QString ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
        const Run added = run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name(), QStringLiteral("-E"), QStringLiteral("-v"),
                                                          QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), ppd});
        if (added.exitCode != 0)
            return QStringLiteral("the PDF printer cannot be added: ") + added.output;
    }
    return QString();
}

CupsPdfPrinter::CupsPdfPrinter()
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
    for (const QString& folder : outputFolders()) {
        const QStringList files = QDir(folder).entryList({pattern}, QDir::Files);
        if (!files.isEmpty())
            return folder + QLatin1Char('/') + files.first();
    }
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
