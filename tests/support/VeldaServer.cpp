/*
 * Runs a velda-server child process for a test and steers it from outside. The constructor turns
 * the options into a command line and files in the fixture's folder, tries to hand the server a
 * ready-seeded database, starts it and reads the port from the first line of its standard output.
 * Faults and the call log then go over HTTP to that port, while pausing and ending work by signals
 * on the process. The certificate path, empty without HTTPS, decides the scheme of the addresses,
 * and the paused flag ties pausing, resuming and stopping together. Seeded databases are shared
 * through a folder whose file names are hashes of what went into them.
 */
#include "tests/support/VeldaServer.h"

#include "tests/support/HttpTestChannel.h"
#include "tests/support/PythonRunner.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDate>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <thread>
#include <stdexcept>
#include <utility>

namespace testsupport {

namespace {

// Being noreturn, it lets callers go on as if the checked condition held, with no return after the
// call.
[[noreturn]] void fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

// Bounds the making of new databases only: one already in the folder is still copied once the
// limit is reached.
constexpr int maxSeededDatabases = 48;

// The folder of the seeded databases: the one VELDA_TEST_DATABASES names, which the processes of
// a suite's run share, else one of the process's own.
QString seededDatabasesFolder()
{
    const QString shared = qEnvironmentVariable("VELDA_TEST_DATABASES");
    if (!shared.isEmpty() && QDir().mkpath(shared))
        return shared;
    // Static, so that the servers of one process share the folder; it is made on the first call
    // that needs it and kept until the process ends.
    static const TempDir own;
    return own.path();
}

// What makes a new server's database: the program, the seeding options and the day the seed's
// relative dates are read on.
QString seedKey(const VeldaServer::Options& options, const QStringList& arguments)
{
    // Path, size and modification time together stand for the program, so a rebuilt server at the
    // same path gets a new key and no database made by the old build is reused.
    const QFileInfo program(VeldaServer::program());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto add = [&hash](const QString& text) {
        hash.addData(text.toUtf8());
        // The zero byte ends each text. Without it a seed "ab" with a catalogue "c" would hash
        // like a seed "a" with a catalogue "bc".
        hash.addData(QByteArrayView("\0", 1));
    };
    add(program.absoluteFilePath());
    add(QString::number(program.size()));
    add(QString::number(program.lastModified().toMSecsSinceEpoch()));
    add(QDate::currentDate().toString(Qt::ISODate));
    // An absent option still adds its empty text, so each option keeps its place in the hash.
    add(options.demo ? QStringLiteral("demo") : QString());
    for (const QString* text : {&options.seed, &options.catalogue, &options.rights, &options.procedures, &options.windows})
        add(*text);
    for (const QString& argument : arguments)
        add(argument);
    // The hash has 64 hexadecimal digits; the first 32 are enough to tell the seeds apart and keep
    // the file name short.
    return QString::fromLatin1(hash.result().toHex().left(32));
}

// Copies into file a database seeded as the arguments seed one, made by the second server that
// needed it and kept in the folder of seeded databases: creating the schema and applying the seed
// cost a server as much as the rest of its start. False when there is none (the server then seeds
// its own).
bool copySeededDatabase(const QString& key, const QStringList& arguments, const QString& file, const TempDir& dir)
{
    const QString seeded = QDir(seededDatabasesFolder()).filePath(key + QStringLiteral(".db"));
    if (!QFileInfo::exists(seeded)) {
        // Kept from the second server of a seed on: most seeds are one test's, started once.
        QFile asked(QDir(seededDatabasesFolder()).filePath(key + QStringLiteral(".asked")));
        // The marker file counts the requests: the first server of a key finds none, leaves one
        // and seeds for itself; the second finds it and makes the database; later ones find the
        // .db file and only copy it.
        if (!asked.exists()) {
            asked.open(QIODevice::WriteOnly);
            return false;
        }
        // Each is the whole schema, some five megabytes: a few dozen of them at most.
        if (QDir(seededDatabasesFolder()).entryList({QStringLiteral("*.db")}, QDir::Files).size() >= maxSeededDatabases)
            return false;
        // Made under a name of its own and renamed whole: a process that copies it meanwhile sees
        // none or all of it.
        const QString making = dir.file(QStringLiteral("seeding.db"));
        // A local process: on each early return below, the QProcess destructor kills a server that
        // still runs.
        QProcess server;
        server.setStandardErrorFile(dir.file(QStringLiteral("seeding.err")));
        server.start(VeldaServer::program(), QStringList(arguments) << QStringLiteral("--database") << making);
        if (!server.waitForStarted(20000))
            return false;
        const QDeadlineTimer deadline(60000);
        // A wait can end without a whole line, so a failed wait gives up only when the server has
        // ended or the 60 seconds are over. The line itself is not read; its arrival shows that
        // the server has finished starting.
        while (!server.canReadLine())
            if (!server.waitForReadyRead(int(deadline.remainingTime())) && (server.state() != QProcess::Running || deadline.hasExpired()))
                return false;
        // The server must end in good order before its file is copied. A write-ahead log left
        // beside the database could hold changes that the main file lacks, so a database with one
        // is not kept.
        server.terminate();
        if (!server.waitForFinished(20000) || server.exitStatus() != QProcess::NormalExit || server.exitCode() != 0
            || QFileInfo::exists(making + QStringLiteral("-wal")))
            return false;
        // The process id keeps apart the copies of processes that make the same database at once.
        // The copy lies in the destination's folder, so the rename stays within one file system,
        // and its name does not end in .db, so the count above passes over it.
        const QString kept = seeded + QStringLiteral(".") + QString::number(QCoreApplication::applicationPid());
        // QFile::rename does not replace an existing file. When another process was quicker the
        // rename fails, but its database has the same key and serves as well.
        if (!QFile::copy(making, kept) || (!QFile::rename(kept, seeded) && !QFileInfo::exists(seeded)))
            return false;
        // Removes the copy left over when another process's database was used; after a successful
        // rename there is nothing under this name.
        QFile::remove(kept);
        QFile::remove(making);
    }
    // QFile::copy refuses to overwrite, so file must not exist yet; a failed copy gives false like
    // any other miss.
    return QFile::copy(seeded, file);
}

} // namespace

// An environment variable set to an empty text counts as unset, and the path built in by the macro
// is used.
QString VeldaServer::program()
{
    const QString fromEnvironment = qEnvironmentVariable("VELDA_SERVER_PROGRAM");
    return fromEnvironment.isEmpty() ? QStringLiteral(VELDA_SERVER_PROGRAM) : fromEnvironment;
}

VeldaServer::VeldaServer() : VeldaServer(Options{})
{
}

VeldaServer::VeldaServer(const Options& options)
{
    // With port 0 the system picks a free port, so servers of tests run in parallel do not
    // collide; the number chosen comes back on standard output.
    QStringList arguments = {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--time-limit"),
                             QString::number(options.timeLimitSeconds)};
    if (options.controlEndpoints)
        arguments.append(QStringLiteral("--control"));
    if (options.demo)
        arguments.append(QStringLiteral("--demo"));
    if (!options.seed.isEmpty())
        arguments << QStringLiteral("--seed") << m_dir.write(QStringLiteral("test.seed"), options.seed.toUtf8());
    if (!options.catalogue.isEmpty())
        arguments << QStringLiteral("--catalogue") << m_dir.write(QStringLiteral("tables.tsv"), options.catalogue.toUtf8());
    if (!options.rights.isEmpty())
        arguments << QStringLiteral("--rights") << m_dir.write(QStringLiteral("rights.tsv"), options.rights.toUtf8());
    if (!options.procedures.isEmpty())
        arguments << QStringLiteral("--procedures") << m_dir.write(QStringLiteral("procedures.tsv"), options.procedures.toUtf8());
    if (!options.windows.isEmpty())
        arguments << QStringLiteral("--windows") << m_dir.write(QStringLiteral("windows.tsv"), options.windows.toUtf8());
    if (options.https) {
        const QString key = m_dir.file(QStringLiteral("key.pem"));
        // Setting the path is also what turns baseUrl() to https and makes httpOptions() carry the
        // certificate.
        m_caFile = m_dir.file(QStringLiteral("cert.pem"));
        QByteArray err;
        // The key is left without a passphrase, since nobody is there to type one, and the address
        // is given as a subject alternative name because clients check an IP address against that.
        const int rc = runProgram(QStringLiteral("openssl"),
                                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                                   QStringLiteral("-keyout"), key, QStringLiteral("-out"), m_caFile, QStringLiteral("-days"),
                                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                                   QStringLiteral("subjectAltName=IP:127.0.0.1")},
                                  nullptr, &err);
        if (rc != 0)
            fail(QStringLiteral("openssl could not make a certificate: ") + QString::fromLocal8Bit(err));
        arguments << QStringLiteral("--cert") << m_caFile << QStringLiteral("--key") << key;
    }
    // A folder named by the caller is only noted here, as its option reaches the server with the
    // caller's arguments below; otherwise the option is added. A trailing "--files" with no value
    // gives an empty root.
    const qsizetype files = options.arguments.indexOf(QStringLiteral("--files"));
    if (files >= 0) {
        m_filesRoot = options.arguments.value(files + 1);
    } else {
        m_filesRoot = m_dir.file(QStringLiteral("files"));
        arguments << QStringLiteral("--files") << m_filesRoot;
    }
    arguments += options.arguments;
    // A database of its own, copied from the seeded one of the same options, unless the test
    // names the database.
    if (!options.arguments.contains(QStringLiteral("--database"))) {
        const QString file = m_dir.file(QStringLiteral("velda.db"));
        // Taken before "--database" is added, since the seeding server gets a path of its own, and
        // without the control endpoints, which have no part in making the database.
        QStringList seeding = arguments;
        seeding.removeAll(QStringLiteral("--control"));
        // The key takes the caller's arguments, not the full list, whose paths into this fixture's
        // folder would differ for each server. The copy is tried first even when a file is asked
        // for: if it fails, databaseFile still passes the path and the server creates the database
        // there, while without databaseFile no path is passed at all.
        if (copySeededDatabase(seedKey(options, options.arguments), seeding, file, m_dir) || options.databaseFile) {
            arguments << QStringLiteral("--database") << file;
            if (options.databaseFile)
                m_databaseFile = file;
        }
    }

    m_process = std::make_unique<QProcess>();
    m_process->setStandardErrorFile(m_dir.file(QStringLiteral("server.err")));
    if (options.endsWithCaller) {
        // The modifier runs in the child between fork and exec. The caller's id is taken
        // beforehand, in the parent, so that a different parent found there shows that the caller
        // ended before the signal was arranged; _exit leaves without running the exit handlers
        // inherited from the test.
        m_process->setChildProcessModifier([caller = ::getpid()] {
            // Set in the child before the program runs; a caller already gone does not signal.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != caller)
                ::_exit(1);
        });
    }
    m_process->start(program(), arguments);
    if (!m_process->waitForStarted(options.startTimeoutMs))
        fail(QStringLiteral("velda-server did not start: %1 (%2)").arg(m_process->errorString(), program()));
    const QDeadlineTimer deadline(options.startTimeoutMs);
    // Part of a line is not enough, so the loop goes on until a line end arrives. When it fails,
    // the exception leaves the constructor and ~VeldaServer() does not run, but the QProcess
    // member is destroyed and kills the child.
    while (!m_process->canReadLine()) {
        if (m_process->state() != QProcess::Running || !m_process->waitForReadyRead(int(deadline.remainingTime()))) {
            if (m_process->state() != QProcess::Running || deadline.hasExpired())
                fail(QStringLiteral("velda-server printed no port: ") + QString::fromLocal8Bit(standardError()));
        }
    }
    bool ok = false;
    // A line "54321" gives port 54321. Text that is no number clears ok, and 0 is refused because
    // no client can connect to it.
    m_port = quint16(m_process->readLine().trimmed().toUInt(&ok));
    if (!ok || m_port == 0)
        fail(QStringLiteral("velda-server printed no port"));
}

VeldaServer::~VeldaServer()
{
    stop();
}

QString VeldaServer::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_caFile.isEmpty() ? QStringLiteral("http") : QStringLiteral("https")).arg(m_port);
}

HttpOptions VeldaServer::httpOptions() const
{
    HttpOptions options;
    options.caFile = m_caFile;
    return options;
}

std::shared_ptr<remoting::TransportChannel> VeldaServer::channel() const
{
    return std::make_shared<HttpTestChannel>(binUrl(), httpOptions());
}

// Needs a server started with controlEndpoints. Any answer but a complete one with status 200
// throws, so a test does not go on believing in a fault that was not set.
void VeldaServer::control(const QString& commands)
{
    const HttpResponse response = httpPost(baseUrl() + QStringLiteral("/control"), commands.toUtf8(), httpOptions());
    if (!response.complete() || response.status != 200)
        fail(QStringLiteral("control \"%1\" failed: %2 %3").arg(commands, response.error, QString::fromUtf8(response.body)));
}

void VeldaServer::refuseLogins(int code)
{
    control(QStringLiteral("refuse-logins %1").arg(code));
}

void VeldaServer::expireSession(const QString& clientId)
{
    control(QStringLiteral("expire-session ") + clientId);
}

void VeldaServer::expireAllSessions()
{
    control(QStringLiteral("expire-sessions"));
}

// A negative count becomes "all": dropNext(Drop::Served, 2) sends "drop served 2", and
// dropNext(Drop::BeforeReply, -1) sends "drop before all".
void VeldaServer::dropNext(Drop when, int count)
{
    control(QStringLiteral("drop %1 %2")
                .arg(when == Drop::BeforeReply ? QStringLiteral("before") : when == Drop::Served ? QStringLiteral("served") : QStringLiteral("after"),
                     count < 0 ? QStringLiteral("all") : QString::number(count)));
}

void VeldaServer::delayReplies(int ms, int count)
{
    control(QStringLiteral("delay %1 %2").arg(ms).arg(count < 0 ? QStringLiteral("all") : QString::number(count)));
}

void VeldaServer::answerVersion(const QString& version)
{
    control(QStringLiteral("version ") + version);
}

void VeldaServer::setUnreachable(bool on)
{
    control(on ? QStringLiteral("unreachable on") : QStringLiteral("unreachable off"));
}

void VeldaServer::setDatabaseDown(bool on)
{
    control(on ? QStringLiteral("database-down on") : QStringLiteral("database-down off"));
}

void VeldaServer::resetFaults()
{
    control(QStringLiteral("reset"));
}

QList<VeldaServer::CallLogEntry> VeldaServer::callLog() const
{
    const HttpResponse response = httpGet(baseUrl() + QStringLiteral("/log"), httpOptions());
    if (!response.complete() || response.status != 200)
        fail(QStringLiteral("the call log could not be read: ") + response.error);
    QList<CallLogEntry> entries;
    // Empty lines are skipped but empty columns are kept, so a call without a client id still has
    // its detail in the fifth place; columns missing from a short line come out empty.
    for (const QString& line : QString::fromUtf8(response.body).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList items = line.split(u'\t');
        entries.append({items.value(0), items.value(1), items.value(2), items.value(3), items.value(4)});
    }
    return entries;
}

void VeldaServer::clearCallLog()
{
    control(QStringLiteral("clear-log"));
}

qint64 VeldaServer::processId() const
{
    return isRunning() ? m_process->processId() : 0;
}

// QProcess notices the child's end in its wait calls or in the event loop, so a test that runs
// neither can still see true shortly after the server has ended.
bool VeldaServer::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

// A server already known to have ended counts as success; waitForFinished() alone would return
// false for it.
bool VeldaServer::waitForExit(int timeoutMs)
{
    return !isRunning() || m_process->waitForFinished(timeoutMs);
}

// Tells something only once the server has ended, as after a successful waitForExit().
int VeldaServer::exitCode() const
{
    return m_process ? m_process->exitCode() : -1;
}

namespace {

// The state letter of the process in /proc ('T' when stopped); 0 when it cannot be read.
char processState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The program name stands in parentheses and may itself hold spaces or parentheses, so the
    // state is looked for after the last one: in "1234 (velda-server) S 1" it is the S, two places
    // further on.
    const qsizetype end = line.lastIndexOf(')');
    return end >= 0 && end + 2 < line.size() ? line[end + 2] : 0;
}

} // namespace

// Pauses do not nest: a second call does nothing, and the first resume() lets the server run
// again.
void VeldaServer::pause()
{
    if (!isRunning() || m_paused)
        return;
    const qint64 pid = m_process->processId();
    // The flag is set only if the signal could be sent, so resume() does not continue a process
    // that was not stopped here.
    m_paused = ::kill(pid_t(pid), SIGSTOP) == 0;
    // The signal is delivered on its own time: a request sent before the stop took hold would be
    // answered.
    const QDeadlineTimer deadline(10000);
    while (m_paused && processState(pid) != 'T' && !deadline.hasExpired())
        std::this_thread::yield();
}

void VeldaServer::resume()
{
    // The exchange clears the flag as it reads it, so SIGCONT is sent once for each pause.
    if (isRunning() && std::exchange(m_paused, false))
        ::kill(pid_t(m_process->processId()), SIGCONT);
}

// May be called more than once: the destructor calls it again after a test has stopped the server,
// and it then returns at once.
void VeldaServer::stop()
{
    if (!m_process || m_process->state() == QProcess::NotRunning)
        return;
    // A stopped process does not act on SIGTERM until it is continued; without this a paused
    // server would hold the test for the full 10 seconds and then be killed.
    resume();
    m_process->terminate();
    if (!m_process->waitForFinished(10000)) {
        m_process->kill();
        m_process->waitForFinished(10000);
    }
}

// The child writes straight to this file, so it can be read while the server runs and after it has
// ended; a file that cannot be opened gives an empty text.
QByteArray VeldaServer::standardError() const
{
    QFile file(m_dir.file(QStringLiteral("server.err")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace testsupport
