#pragma once

#include "tests/support/HttpClient.h"
#include "tests/support/TempDir.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class QProcess;

namespace remoting {
class TransportChannel;
}

namespace testsupport {

// The stand-in server (velda-server) as a child process on 127.0.0.1, for tests that talk to a
// real server over HTTP(S). The constructor starts it on a free port with its control endpoints
// and a time limit, and returns once the server has printed its port; the destructor ends it.
// Failures (no program, no port in time, a refused control command) throw std::runtime_error,
// which GoogleTest reports as a failure of the test.
//
//   testsupport::VeldaServer::Options options;
//   options.seed = "login\tu1\tkind=user\tcod=USU1\tpass=x\tage=000001\n...";   // or options.demo = true
//   testsupport::VeldaServer server(options);
//   auto channel = server.channel();                 // an HTTP channel to server.binUrl()
//   auto login = CoLoginService::Create(message, channel);
//   server.expireAllSessions();                      // a fault, through POST /control
//   server.callLog();                                // what the server was asked, via GET /log
//
// The program is the build's velda-server, or the one named by the environment variable
// VELDA_SERVER_PROGRAM. A test executable that uses the fixture links velda_server_fixture.
class VeldaServer {
public:
    struct Options {
        bool demo = false;             // the built-in demo data
        QString seed;                  // seed text (server/SeedFile.h), applied to the new database
        QString catalogue;             // more tables (server/TableCatalog.h)
        QString rights;                // their rights, or other rights of built-in tables (server/TableRights.h)
        QString procedures;            // more stored procedures (service/catalogues/procedures.tsv)
        QString windows;               // more roads' windows (server/WindowRights.h)
        bool https = false;            // a self-signed certificate for 127.0.0.1 is made and trusted
        bool databaseFile = false;     // the database in a file of the server's folder (databaseFile())
        bool controlEndpoints = true;  // /control and /log (the control API below needs them)
        QStringList arguments;         // further command-line options ("--fault", "refuse-logins 1", ...)
        int timeLimitSeconds = 120;    // the server ends by itself after this
        // The server is terminated when the thread that started it ends, however it ends (an abort
        // or a kill included), so that a crashed benchmark leaves no server running.
        bool endsWithCaller = false;
        int startTimeoutMs = 20000;
    };

    struct CallLogEntry {
        QString library;
        QString service;
        QString method;
        QString clientId;
        QString detail; // what the method noted of its request
    };

    // Served: the request is served and its connection closed before any reply byte.
    enum class Drop { BeforeReply, AfterFirstByte, Served };

    VeldaServer();
    explicit VeldaServer(const Options& options);
    VeldaServer(const VeldaServer&) = delete;
    VeldaServer& operator=(const VeldaServer&) = delete;
    ~VeldaServer();

    static QString program();

    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>" or "https://..."
    QString baseUrl() const;
    QString binUrl() const { return baseUrl() + QStringLiteral("/bin"); }
    // The certificate to trust (HTTPS), else empty; HTTP options that trust it.
    const QString& caFile() const { return m_caFile; }
    HttpOptions httpOptions() const;
    // A new HTTP channel to binUrl().
    std::shared_ptr<remoting::TransportChannel> channel() const;

    // Control commands (server/Control.h), one a line.
    void control(const QString& commands);
    void refuseLogins(int code);   // 0: logins checked as usual
    void expireSession(const QString& clientId);
    void expireAllSessions();
    // The next count service requests (-1: all until dropNext(when, 0)).
    void dropNext(Drop when, int count = 1);
    // The replies of the next count requests served (-1: all until delayReplies(0, 0)) wait ms.
    void delayReplies(int ms, int count = 1);
    void answerVersion(const QString& version); // empty: the configured one
    void setUnreachable(bool on);
    void setDatabaseDown(bool on);
    void resetFaults();

    QList<CallLogEntry> callLog() const;
    void clearCallLog();

    bool isRunning() const;
    // The server's process id, 0 when it does not run.
    qint64 processId() const;
    // Waits for the server to end by itself; false when it still runs after the time-out.
    bool waitForExit(int timeoutMs);
    int exitCode() const;
    // Stops the server's process where it is (SIGSTOP): connections are accepted by the system and
    // nothing answers them until resume() (SIGCONT); stop() resumes it first.
    void pause();
    void resume();
    // Paused while it lives.
    class Paused {
    public:
        explicit Paused(VeldaServer& server) : m_server(server) { m_server.pause(); }
        ~Paused() { m_server.resume(); }
        Paused(const Paused&) = delete;
        Paused& operator=(const Paused&) = delete;

    private:
        VeldaServer& m_server;
    };
    // Ends the server (SIGTERM, then SIGKILL) and waits for it.
    void stop();
    // What the server wrote on its standard error.
    QByteArray standardError() const;
    const TempDir& folder() const { return m_dir; }
    // The server's SQLite file with Options::databaseFile, which a test reads or writes beside the
    // running server (tests/support/StoredImage.h); else empty.
    const QString& databaseFile() const { return m_databaseFile; }
    // The folder of the documents the server stores (--files): a folder of its own unless the
    // arguments name one.
    const QString& filesRoot() const { return m_filesRoot; }

private:
    TempDir m_dir;
    std::unique_ptr<QProcess> m_process;
    quint16 m_port = 0;
    bool m_paused = false;
    QString m_caFile;
    QString m_filesRoot;
    QString m_databaseFile;
};

} // namespace testsupport
