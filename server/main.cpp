// velda-server: the stand-in of the application server, for development, the demo and tests.
// Prints the port it listens on as the first line of its standard output, then serves until
// SIGINT or SIGTERM, or until its time limit.

#include "platform/core/Exception.h"
#include "platform/core/NumericLocale.h"
#include "platform/remoting/BinMessage.h"
#include "platform/remoting/ServiceDispatcher.h"
#include "server/Control.h"
#include "server/DeliveryNotesBackup.h"
#include "server/HttpServer.h"
#include "server/ImageTables.h"
#include "server/LoginService.h"
#include "server/SeedFile.h"
#include "server/ServerContext.h"
#include "server/SessionGate.h"
#include "server/ConsultasService.h"
#include "server/MantenimientosService.h"
#include "server/ReportsService.h"
#include "server/MethodAliases.h"
#include "server/SincFactuService.h"
#include "service/ComunicacionesServiceSkeleton.h"
#include "service/ImgServiceSkeleton.h"
#include "service/ImpExpServiceSkeleton.h"
#include "service/RegistraClasesServicio.h"
#include "service/ReportsServiceSkeleton.h"
#include "service/TComunicacionesService_Invoker.h"
#include "service/TConsultasService_Invoker.h"
#include "service/TImgService_Invoker.h"
#include "service/TImpExpService_Invoker.h"
#include "service/TLoginService_Invoker.h"
#include "service/TMantenimientosService_Invoker.h"
#include "service/TReportsService_Invoker.h"
#include "service/TSincFactuService_Invoker.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

#include <malloc.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>

namespace {

// Reads the whole file at once, and takes Qt resource paths such as ":/server/rights.tsv" as well
// as files on disk. A file that does not open throws, which ends the start with status 2; an empty
// file gives an empty array.
QByteArray readFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw core::IoError(QStringLiteral("Cannot read \"%1\"").arg(fileName));
    return file.readAll();
}

// What the command line asked for, with numbers already checked against their ranges. The string
// lists hold one entry for each time their option was given, in that order, and run() applies them
// in the same order.
struct Options {
    QString database;
    QStringList catalogues;
    QStringList rights;
    QStringList procedures;
    QStringList windows;
    QStringList seeds;
    bool demo = false;
    bool demoLookups = false;
    QString deliveryBackup;
    server::HttpServer::Options http;
    server::ServerSettings settings;
    QStringList faults;
    // 0 makes run() wait for a signal with no end of its own.
    int timeLimitSeconds = 0;
    int logPages = server::Database::checkpointFrames;
};

// Declares the options, lets Qt read the command line, then copies the values into Options. Qt's
// process() ends the program by itself on --help or an unknown option; a value out of range throws
// core::FormatError instead, which main() turns into exit status 2.
Options parseOptions(const QCoreApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in of the application server for development, the demo and tests."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: any free port)."), QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("SQLite file (default: a temporary database)."), QStringLiteral("FILE"));
    const QCommandLineOption files(QStringLiteral("files"),
                                   QStringLiteral("Folder of the uploaded document files (default: \"<database name>-files\" beside the database)."),
                                   QStringLiteral("DIR"));
    const QCommandLineOption catalogue(QStringLiteral("catalogue"), QStringLiteral("More tables, in the format of the built-in table list."), QStringLiteral("FILE"));
    const QCommandLineOption rights(QStringLiteral("rights"), QStringLiteral("More table rights, in the format of the built-in rights; a table's lines replace its built-in ones."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption procedures(QStringLiteral("procedures"), QStringLiteral("More stored procedures, in the format of the built-in declarations."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption windows(QStringLiteral("windows"),
                                     QStringLiteral("More roads' windows, in the format of the built-in list; a road's line replaces its built-in one."),
                                     QStringLiteral("FILE"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Rows and logins for a new database."), QStringLiteral("FILE"));
    const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("The built-in demo data for a new database."));
    const QCommandLineOption demoLookups(QStringLiteral("demo-lookups"),
                                         QStringLiteral("With --demo: also the demo's second branch and user, towns, streets and cached lookups."));
    const QCommandLineOption deliveryBackup(QStringLiteral("delivery-backup"),
                                            QStringLiteral("Write each branch's delivery notes due today as its backup file \"<branch>.dmt\" in DIR."),
                                            QStringLiteral("DIR"));
    const QCommandLineOption cert(QStringLiteral("cert"), QStringLiteral("PEM certificate: serve HTTPS."), QStringLiteral("FILE"));
    const QCommandLineOption key(QStringLiteral("key"), QStringLiteral("PEM private key of the certificate."), QStringLiteral("FILE"));
    const QCommandLineOption version(QStringLiteral("version-text"), QStringLiteral("Version the logins answer."), QStringLiteral("TEXT"), QStringLiteral("0.09.04"));
    const QCommandLineOption updater(QStringLiteral("updater-url"), QStringLiteral("Package address the logins answer."), QStringLiteral("URL"));
    const QCommandLineOption timeout(QStringLiteral("session-timeout"), QStringLiteral("Seconds a session lives unused."), QStringLiteral("SECONDS"), QStringLiteral("3600"));
    const QCommandLineOption deleteDays(QStringLiteral("delete-days"), QStringLiteral("Days after its date that a shipment may be deleted."),
                                        QStringLiteral("DAYS"), QStringLiteral("30"));
    // The defaults are 64 MiB for one body and 256 MiB for the bodies being read together, so four
    // of the largest fit at once.
    const QCommandLineOption maxBody(QStringLiteral("max-body"), QStringLiteral("Largest request body in bytes."), QStringLiteral("BYTES"), QStringLiteral("67108864"));
    const QCommandLineOption maxBuffered(QStringLiteral("max-buffered"), QStringLiteral("Largest total of the request bodies being read, in bytes."),
                                         QStringLiteral("BYTES"), QStringLiteral("268435456"));
    const QCommandLineOption threads(QStringLiteral("threads"), QStringLiteral("Requests served at once."), QStringLiteral("N"), QStringLiteral("8"));
    const QCommandLineOption heavy(QStringLiteral("heavy-per-session"), QStringLiteral("Table reads of one session served at once."),
                                   QStringLiteral("N"), QStringLiteral("2"));
    const QCommandLineOption control(QStringLiteral("control"), QStringLiteral("Serve the control endpoints /control and /log."));
    const QCommandLineOption fault(QStringLiteral("fault"), QStringLiteral("A control command run at start."), QStringLiteral("COMMAND"));
    const QCommandLineOption logPages(QStringLiteral("log-pages"), QStringLiteral("Pages of the database's log past which a commit's thread copies it back."),
                                      QStringLiteral("N"), QString::number(server::Database::checkpointFrames));
    const QCommandLineOption limit(QStringLiteral("time-limit"), QStringLiteral("End after this many seconds (0: never)."), QStringLiteral("SECONDS"), QStringLiteral("0"));
    // An option declared above but left out of this list is unknown to the parser, and a command
    // line that uses it is refused.
    parser.addOptions({port, database, files, catalogue, rights, procedures, windows, seed, demo, demoLookups, deliveryBackup, cert, key, version, updater, timeout, deleteDays, maxBody, maxBuffered, threads, heavy, control, fault, logPages, limit});
    parser.process(app);

    // Reads an option as a whole number within min and max, both included. Empty text, "12x" or a
    // number too large for 64 bits leaves ok false; "70000" for the port converts but exceeds
    // 65535, and both cases throw. The ranges given below also keep the callers' narrowing casts
    // from losing digits.
    const auto number = [&parser](const QCommandLineOption& option, qint64 min, qint64 max) {
        bool ok = false;
        const qint64 value = parser.value(option).toLongLong(&ok);
        if (!ok || value < min || value > max)
            throw core::FormatError(QStringLiteral("Bad value of --%1").arg(option.names().constFirst()));
        return value;
    };
    Options options;
    options.http.port = quint16(number(port, 0, 65535));
    options.database = parser.value(database);
    options.catalogues = parser.values(catalogue);
    options.rights = parser.values(rights);
    options.procedures = parser.values(procedures);
    options.windows = parser.values(windows);
    options.seeds = parser.values(seed);
    options.demo = parser.isSet(demo);
    options.demoLookups = parser.isSet(demoLookups);
    options.deliveryBackup = parser.value(deliveryBackup);
    // One of the pair alone is refused. With neither, the certificate stays empty, which run()
    // reads as plain http when it prints the address.
    if (parser.isSet(cert) != parser.isSet(key))
        throw core::FormatError(QStringLiteral("--cert and --key go together"));
    if (parser.isSet(cert)) {
        options.http.certificatePem = readFile(parser.value(cert));
        options.http.keyPem = readFile(parser.value(key));
    }
    // The upper bound is 1 TiB. The shift is made on a qint64 because 1 << 40 does not fit an int.
    options.http.maxBodyBytes = number(maxBody, 1, qint64(1) << 40);
    options.http.maxBufferedBytes = number(maxBuffered, 1, qint64(1) << 40);
    options.http.threads = int(number(threads, 1, 256));
    options.http.heavyPerClient = int(number(heavy, 1, 256));
    options.http.controlEndpoints = parser.isSet(control);
    options.settings.version = parser.value(version);
    options.settings.updaterUrl = parser.value(updater);
    options.settings.sessionTimeout = std::chrono::seconds(number(timeout, 1, 365LL * 24 * 3600));
    options.settings.daysToDelete = int(number(deleteDays, 0, 100000));
    // The flag is kept twice: run() uses its own copy to choose the seeds, and the services see
    // the one in the settings.
    options.settings.demo = options.demo;
    options.settings.filesRoot = parser.value(files);
    options.faults = parser.values(fault);
    // At most 365 days, 31,536,000 seconds, which fits an int and leaves the nanosecond arithmetic
    // of run() far from overflow.
    options.timeLimitSeconds = int(number(limit, 0, 365LL * 24 * 3600));
    options.logPages = int(number(logPages, 1, 1 << 30));
    return options;
}

// The client id of a request that reads tables, whose cost the client's filters and fragments set,
// or computes the couriers' invoicing (FacturasRep, long by its range); none for any other (logins,
// saves, procedures) or a body that is no request.
std::optional<QString> heavyRequest(const QByteArray& body)
{
    // The names are in upper case because the slow path below looks up the upper-cased method
    // name. A new entry must be too, or that path misses it.
    static const QSet<QString> reads = {QStringLiteral("GETDATA"), QStringLiteral("GETDATATABLAS"),
                                        QStringLiteral("GETDATATABLASENVIOSDETCARGOALBARAN"), QStringLiteral("TRAEREGADDSQL"),
                                        QStringLiteral("TRAEREGPAGINACION"), QStringLiteral("ACTUALIZATABLA"),
                                        QStringLiteral("FACTURASREP")};
    // A method named in ASCII, none of the reads whatever its case: no header is read.
    if (const std::optional<QByteArrayView> method = remoting::BinMessage::requestMethod(body);
        method && std::all_of(method->cbegin(), method->cend(), [](char c) { return quint8(c) < 0x80; })) {
        const bool read = std::any_of(reads.cbegin(), reads.cend(), [&method](const QString& name) {
            return QLatin1StringView(*method).compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!read)
            return std::nullopt;
        // A listed read whose client id cannot be picked out directly is not given up: it falls
        // through to the full header reading.
        if (std::optional<QString> clientId = remoting::BinMessage::requestClientId(body))
            return clientId;
    }
    // The slow path parses the header as a message. A body that fails to parse counts as not
    // heavy, and the exception stops here instead of reaching the HTTP server.
    try {
        remoting::BinMessage message;
        message.readRequestHeader(body);
        if (reads.contains(message.methodName().toUpper()))
            return message.clientId();
    } catch (const core::Exception&) {
    }
    return std::nullopt;
}

// Every Data Abstract service of the contract, behind the session gate; the services based on the
// plain proxy have no caller here and stay unknown.
void registerServices(remoting::ServiceDispatcher& dispatcher, server::ServerContext& context)
{
    using server::DataAbstractServer;
    using server::SessionGate;
    // Wraps an invoker in a SessionGate before it is registered, so no service reaches the
    // dispatcher without one. The open methods and the aliases default to none; a service that
    // needs them passes its own.
    const auto add = [&](std::shared_ptr<remoting::ServiceInvoker> invoker, QSet<QString> open = {},
                         QHash<QString, SessionGate::Handler> aliases = {}) {
        dispatcher.registerService(std::make_shared<SessionGate>(context, std::move(invoker), std::move(open), std::move(aliases)));
    };
    // The login service is the one that names open methods, since a client has no session before
    // it logs in.
    add(std::make_shared<TLoginService_Invoker>(std::make_shared<server::LoginService>(context)), server::LoginService::openMethods());
    // The object is held in a variable because the invoker and the aliases must share one
    // instance. The same holds for consultas and sincFactu below.
    const auto mantenimientos = std::make_shared<server::MantenimientosService>(context);
    add(std::make_shared<TMantenimientosService_Invoker>(mantenimientos), {}, server::tableMethodAliases(mantenimientos));
    const auto consultas = std::make_shared<server::ConsultasService>(context);
    add(std::make_shared<TConsultasService_Invoker>(consultas), {}, server::tableMethodAliases(consultas));
    // These services have no class of their own here: the DataAbstractServer template over the
    // contract's skeleton serves them.
    add(std::make_shared<TComunicacionesService_Invoker>(std::make_shared<DataAbstractServer<ComunicacionesServiceSkeleton>>(context)));
    add(std::make_shared<TReportsService_Invoker>(std::make_shared<server::ReportsService>(context)));
    add(std::make_shared<TImpExpService_Invoker>(std::make_shared<DataAbstractServer<ImpExpServiceSkeleton>>(context)));
    add(std::make_shared<TImgService_Invoker>(std::make_shared<DataAbstractServer<ImgServiceSkeleton>>(context)));
    const auto sincFactu = std::make_shared<server::SincFactuService>(context);
    add(std::make_shared<TSincFactuService_Invoker>(sincFactu), {}, server::tableMethodAliases(sincFactu));
}

// Builds the server in the order its parts depend on each other: tables and rights, the context
// that takes them over, the data, procedures and windows, then the dispatcher and the HTTP server.
// After that the main thread does nothing but wait for a signal or the time limit. An exception on
// the way leaves through main().
int run(const QCoreApplication& app)
{
    const Options options = parseOptions(app);

    server::TableCatalog catalog = server::TableCatalog::parse(QString::fromUtf8(readFile(QStringLiteral(":/server/tables.tsv"))),
                                                               QStringLiteral("tables.tsv"));
    catalog.mergeColumns(server::TableCatalog::parse(QString::fromUtf8(readFile(QStringLiteral(":/server/datamodule_tables.tsv"))),
                                                     QStringLiteral("datamodule_tables.tsv")));
    catalog.merge(server::ImageTables::catalog());
    // The files of the command line come after the built-in tables, in the order given.
    for (const QString& file : options.catalogues)
        catalog.merge(server::TableCatalog::load(file));

    RegistraClasesServicio();
    server::TableRights rights = server::TableRights::parse(QString::fromUtf8(readFile(QStringLiteral(":/server/rights.tsv"))),
                                                            QStringLiteral("rights.tsv"));
    for (const QString& file : options.rights)
        rights.merge(server::TableRights::parse(QString::fromUtf8(readFile(file)), file));
    // The catalogue and the rights are moved into the context, so every merge into these two
    // locals has to come before this line.
    server::ServerContext context(options.database, std::move(catalog), std::move(rights), options.settings);
    // Set before the seeding, so that the seeding's own writes already run under the chosen limit.
    context.db.setCheckpointFrames(options.logPages);
    // The log is kept when the control endpoints are served, as /log is what reads it. It is
    // enabled before the seeding.
    if (options.http.controlEndpoints)
        context.log.enable();
    // A database is seeded once. The flag is set even when no seed was asked for, so --demo or
    // --seed on a later start with the same file has no effect. It is written inside the savepoint
    // with the rows: a seed file that fails takes back both, and the next start begins again.
    if (!context.db.flag(QStringLiteral("seeded"))) {
        server::Database::Savepoint seeding(context.db);
        if (options.demo)
            server::SeedFile::apply(context, QString::fromUtf8(readFile(QStringLiteral(":/server/demo.seed"))), QStringLiteral("demo.seed"));
        // --demo-lookups without --demo does nothing: its rows add to those of demo.seed, which
        // must be there first.
        if (options.demo && options.demoLookups)
            server::SeedFile::apply(context, QString::fromUtf8(readFile(QStringLiteral(":/server/demo-lookups.seed"))),
                                    QStringLiteral("demo-lookups.seed"));
        for (const QString& file : options.seeds)
            server::SeedFile::load(context, file);
        context.db.setFlag(QStringLiteral("seeded"));
        seeding.commit();
    }
    // Comes after the seeding so that the notes of a new database are in the backups too. The day
    // is the one of the start; the files are not written again while the server runs.
    if (!options.deliveryBackup.isEmpty())
        server::writeDeliveryNotesBackups(context, options.deliveryBackup, QDate::currentDate());
    // Unlike the seeds, the procedures and windows are not marked as done in the database: their
    // files must be given at each start.
    for (const QString& file : options.procedures)
        context.procedures.merge(server::Procedures::parse(QString::fromUtf8(readFile(file)), file));
    for (const QString& file : options.windows)
        context.windows.merge(server::WindowRights::parse(QString::fromUtf8(readFile(file)), file));
    // No road names a method the services lack or a procedure no file declares.
    context.windows.checkNames(server::WindowRights::contractMethods(),
                               [&context](const QString& name) { return context.procedures.find(name) != nullptr; });
    // The commands go through the same Control::run as the lines sent to /control, and run even
    // without --control. One that throws here ends the start, whereas at the endpoint it answers
    // 400.
    for (const QString& command : options.faults)
        server::Control::run(context, command);

    // Declared after the context and before the HTTP server, whose callbacks hold references to
    // both. Locals are destroyed in reverse order, so the server goes first and no callback
    // outlives what it refers to.
    remoting::ServiceDispatcher dispatcher;
    registerServices(dispatcher, context);

    // The callbacks are, in order, the answer to a request, the control commands, the text of the
    // log and the test for heavy requests.
    server::HttpServer http(
        options.http, context.faults, [&dispatcher](const QByteArray& request) { return dispatcher.dispatchPieces(request); },
        [&context](const QByteArray& commands) -> std::pair<int, QByteArray> {
            try {
                // Commands run one by one and the first that throws ends the loop. Of three lines
                // with a bad second one, the first has taken effect, the third is not run and the
                // reply is 400 with the message. Empty lines are skipped.
                for (const QString& line : QString::fromUtf8(commands).split(u'\n', Qt::SkipEmptyParts))
                    server::Control::run(context, line);
            } catch (const core::Exception& e) {
                return {400, e.message().toUtf8() + '\n'};
            }
            return {200, "ok\n"};
        },
        [&context] { return context.log.text(); }, &heavyRequest);
    // Has to come before the port is printed: with --port 0 the system picks the number when the
    // server starts to listen.
    http.start();
    std::printf("%u\n", unsigned(http.port()));
    // Standard output is buffered in blocks when it is a pipe, so without the flush a program
    // waiting for the port would not get it. The address goes to standard error, which keeps the
    // port alone on standard output.
    std::fflush(stdout);
    std::fprintf(stderr, "velda-server: serving %s://127.0.0.1:%u/bin\n", options.http.certificatePem.isEmpty() ? "http" : "https",
                 unsigned(http.port()));

    // The same two signals that main() blocked. They must be blocked for the waits below to
    // receive them; otherwise their default action would end the process before http.stop().
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    if (options.timeLimitSeconds > 0) {
        // A wait that a stop and continue (SIGSTOP, SIGCONT) interrupts goes on to the same end.
        timespec end{};
        // The end is a fixed point on the monotonic clock, so a change of the system's date
        // neither shortens nor lengthens the run.
        clock_gettime(CLOCK_MONOTONIC, &end);
        end.tv_sec += options.timeLimitSeconds;
        for (;;) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            // The time left in nanoseconds, where a negative difference of the tv_nsec parts evens
            // out. With the end at 100 s 200,000,000 ns and now at 98 s 700,000,000 ns, it is
            // 2,000,000,000 - 500,000,000 = 1,500,000,000, which the next line splits into 1 s and
            // 500,000,000 ns.
            const long long left = (end.tv_sec - now.tv_sec) * 1'000'000'000LL + (end.tv_nsec - now.tv_nsec);
            // Held at 0 or more because a timespec with a negative part is not a valid timeout.
            const timespec limit{time_t(std::max(0LL, left) / 1'000'000'000LL), long(std::max(0LL, left) % 1'000'000'000LL)};
            // A result of 0 or more is the number of the signal that came, and ends the wait
            // without the time limit's message.
            if (left > 0 && sigtimedwait(&signals, nullptr, &limit) >= 0)
                break;
            // With no time left the wait was skipped and errno says nothing, so left is tested
            // first. After a failed wait, EINTR goes round again with the time recomputed; another
            // error, such as EAGAIN when the time ran out, ends the run.
            if (left <= 0 || errno != EINTR) {
                std::fprintf(stderr, "velda-server: time limit reached\n");
                break;
            }
        }
    } else {
        int signal = 0;
        // Without a limit, this blocks until one of the two signals arrives; which one makes no
        // difference.
        sigwait(&signals, &signal);
    }
    // Stopped while the dispatcher and the context are still alive. A signal and the time limit
    // both end with status 0.
    http.stop();
    return 0;
}

} // namespace

// Settles what concerns the whole process (heap, signals, locale) before run() starts any thread,
// then turns the outcome into an exit status: 0 after a normal end, 2 when a core::Exception
// stopped the server, with its text on standard error. If the start fails before the server
// listens, no port is printed.
int main(int argc, char* argv[])
{
    // Request bodies and replies of a megabyte or more are mapped on their own and unmapped when
    // freed, not left in the threads' heaps: a fixed threshold, which glibc otherwise raises
    // after each such block is freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // Up to 8 MiB left free at the heap's top stay there: otherwise each reply's buffers are given
    // back to the system when freed and their pages faulted in again at the next request.
    mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024);
    // One heap for all the threads: the threads that serve connections come and go, and what a
    // heap of its own freed (the expired sessions it had allocated) stayed in its half-used pages.
    mallopt(M_ARENA_MAX, 1);
    // The signals that end the server wait for the main thread; the server's threads inherit the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // A client that goes away mid-reply must not end the server.
    std::signal(SIGPIPE, SIG_IGN);

    QCoreApplication app(argc, argv);
    // Must follow the QCoreApplication, whose constructor on Unix takes the locale from the
    // environment and would undo an earlier setting. Under a locale with a decimal comma, the C
    // functions would otherwise read and write 1.5 as "1,5".
    core::useCNumericLocale();
    QCoreApplication::setApplicationName(QStringLiteral("velda-server"));
    try {
        return run(app);
    } catch (const core::Exception& e) {
        std::fprintf(stderr, "velda-server: %s\n", e.what());
        return 2;
    }
}
