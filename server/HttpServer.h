#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayList>
#include <QtCore/QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

struct MHD_Connection;
struct MHD_Daemon;

namespace server {

class Faults;

// The server's HTTP end (libmicrohttpd, a thread for each connection), listening on 127.0.0.1
// only, HTTPS when given a certificate and key:
//   POST /bin      the body is a request of the binary message; the reply is the service's
//                  answer (200), 400 for a body that is no CBOR array, 413 beyond the body limit
//                  (answered from its Content-Length at once: nothing of it is read), 503 while
//                  the bodies being read would pass the bound of all bodies buffered. The service
//                  runs on its connection's thread in one of a bounded number of slots
//                  (Options::threads), so a slow request delays only its own client; heavy
//                  requests wait their turn for a slot within their bounds
//                  (Options::heavyPerClient), light ones go first.
//   GET  /log      the call log (text), with control endpoints only
//   POST /control  control commands, one a line; 200 "ok" or 400 with the error, with control
//                  endpoints only, from loopback peers only
// The connection faults of Faults apply to /bin: a request dropped before its reply is not
// served; one dropped after the first byte is served and its reply cut after half its bytes;
// while unreachable, requests are held unanswered and closed without an answer when the fault
// ends.
class HttpServer {
public:
    struct Options {
        quint16 port = 0; // 0: any free port
        QByteArray certificatePem;
        QByteArray keyPem;
        qint64 maxBodyBytes = 64 * 1024 * 1024;
        qint64 maxBufferedBytes = 256 * 1024 * 1024; // every body being read or served
        int threads = 8;                              // requests of /bin served at once
        bool controlEndpoints = false;
        // Heavy requests (the classifier's) run at most this many at once per client id; all
        // clients' together leave at least one slot, two of more than three, to the others, so
        // that logins and saves always find one.
        int heavyPerClient = 2;
    };
    // Never throws: every failure is an exception reply, in pieces sent one after the other.
    // Called on a connection's thread, within a slot (requestSlot()).
    using ServiceHandler = std::function<QByteArrayList(const QByteArray& request)>;
    // The status and text to answer; called within a slot.
    using ControlHandler = std::function<std::pair<int, QByteArray>(const QByteArray& commands)>;
    using LogHandler = std::function<QByteArray()>;
    // The client id of a heavy request, none for any other; called before the request's turn.
    using HeavyClassifier = std::function<std::optional<QString>(const QByteArray& request)>;

    HttpServer(Options options, Faults& faults, ServiceHandler service, ControlHandler control, LogHandler log,
               HeavyClassifier heavy = {});
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;
    ~HttpServer();

    // ServerError when it cannot listen.
    void start();
    quint16 port() const { return m_port; }
    void stop();

private:
    friend struct HttpCallbacks;
    struct Request;

    bool handle(MHD_Connection* connection, const char* url, const char* method, const char* upload, size_t* uploadSize,
                Request*& request);
    bool finish(MHD_Connection* connection, Request& request);
    // Waits, on the connection's thread, until the fault that holds requests ends.
    void hold();
    void resumeHeld(bool stopping = false);
    // The request's service, run in its turn.
    QByteArrayList serve(Request& request);

    // A request waiting for a slot.
    struct Turn {
        std::optional<QString> heavy; // its client id
        int slot = -1;
        std::condition_variable granted;
    };
    // Takes a slot for the turn (waiting while the bounds keep it out) and gives it back.
    class Slot;
    int enter(Turn& turn);
    void leave(const Turn& turn);
    // Under m_turnsMutex.
    bool mayRun(const Turn& turn) const;
    void take(Turn& turn);
    int heavyLimit() const;

    Options m_options;
    Faults& m_faults;
    ServiceHandler m_service;
    ControlHandler m_control;
    LogHandler m_log;
    HeavyClassifier m_heavy;
    MHD_Daemon* m_daemon = nullptr;
    quint16 m_port = 0;
    std::atomic<qint64> m_buffered{0};

    std::mutex m_heldMutex;
    std::condition_variable m_heldEnd;
    quint64 m_heldReleases = 0; // counted by resumeHeld
    bool m_stopping = false;

    std::mutex m_turnsMutex;
    // The slots in use; the lowest free one is taken, so that a quiet server serves in one slot
    // whose database connections keep their caches warm.
    std::vector<bool> m_busy;
    int m_running = 0;
    std::deque<Turn*> m_waiting; // in their order of arrival
    int m_heavyRunning = 0;
    std::map<QString, int> m_heavyByClient;
};

} // namespace server
