#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayList>
#include <QtCore/QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

struct MHD_Connection;
struct MHD_Daemon;

namespace server {

class Faults;

// The server's HTTP end (libmicrohttpd, one internal thread for the connections), listening on
// 127.0.0.1 only, HTTPS when given a certificate and key:
//   POST /bin      the body is a request of the binary message; the reply is the service's
//                  answer (200), 400 for a body that is no CBOR array, 413 beyond the body limit
//                  (answered from its Content-Length at once: nothing of it is read), 503 while
//                  the bodies being read would pass the bound of all bodies buffered. The service
//                  runs on a bounded pool of threads, so a slow request delays only its own
//                  client; heavy requests wait their turn outside the pool within their bounds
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
        int threads = 8;                              // that serve /bin
        bool controlEndpoints = false;
        // Heavy requests (the classifier's) run at most this many at once per client id; all
        // clients' together leave at least one thread of the pool, two when it has more than
        // three, to the others, so that logins and saves always find one.
        int heavyPerClient = 2;
    };
    // Never throws: every failure is an exception reply, in pieces sent one after the other.
    // Called on any thread of the pool.
    using ServiceHandler = std::function<QByteArrayList(const QByteArray& request)>;
    // The status and text to answer.
    using ControlHandler = std::function<std::pair<int, QByteArray>(const QByteArray& commands)>;
    using LogHandler = std::function<QByteArray()>;
    // The client id of a heavy request, none for any other; called on the connections' thread.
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
    void hold(MHD_Connection* connection);
    void resumeHeld();
    // Runs the request's service on the pool; the connection waits, suspended, for its reply.
    void serve(MHD_Connection* connection, Request& request);
    struct Idle;
    void work(Idle& idle);
    int heavyLimit() const;

    Options m_options;
    Faults& m_faults;
    ServiceHandler m_service;
    ControlHandler m_control;
    LogHandler m_log;
    MHD_Daemon* m_daemon = nullptr;
    quint16 m_port = 0;
    std::mutex m_heldMutex;
    std::vector<MHD_Connection*> m_held;
    std::atomic<qint64> m_buffered{0};

    struct Job {
        std::function<void()> run;
        std::optional<QString> heavy; // its client id
    };
    HeavyClassifier m_heavy;
    // A worker waiting for a job. The last to wait is woken first, so that a quiet server serves
    // its requests on one thread, whose connections keep their caches warm.
    // Each worker's, kept as long as the server, so that a worker is woken after the lock that
    // guards its flag is let go: it then finds the lock free rather than waiting for it again.
    struct Idle {
        std::condition_variable wake;
        bool woken = false;
    };
    // Under m_jobsMutex. wakeOne marks the last idle worker woken and returns it, to be notified
    // once the lock is let go; none when every worker is busy.
    Idle* wakeOne();
    void wakeAll();
    std::mutex m_jobsMutex;
    std::vector<Idle*> m_idle; // the latest last
    std::vector<std::unique_ptr<Idle>> m_idlers;
    std::deque<Job> m_jobs;
    int m_heavyRunning = 0;
    std::map<QString, int> m_heavyByClient;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

} // namespace server
