/*
 * Lets a test point a client at a local port and choose each answer in a callback. One thread
 * accepts connections, records each parsed request under a mutex, then calls the handler and sends
 * what it returned as its fault asks. The test's thread reads the records as copies taken under
 * the same mutex. Stopping goes through a pipe polled beside the listening socket, and the
 * descriptors are closed once the thread has ended.
 */
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testsupport {

// A tiny HTTP/1.1 responder on 127.0.0.1 for transport tests: one connection at a time, each
// answered and closed. The handler runs on the server's thread; it may ask to close the connection
// before any reply byte or to cut the reply after its headers and half its body. After stop() the
// port refuses connections.
class MiniHttpServer {
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QList<std::pair<QByteArray, QByteArray>> headers; // names in lower case
        QByteArray body;

        // Stored names are in lower case, so lowering the argument makes the lookup ignore case.
        // The first of repeated headers wins; a missing one gives an empty array.
        QByteArray header(const QByteArray& name) const
        {
            for (const auto& [n, v] : headers)
                if (n == name.toLower())
                    return v;
            return {};
        }
    };
    enum class Fault { None, CloseBeforeReply, CutAfterHeaders };
    struct Response {
        int status = 200;
        QByteArray body;
        Fault fault = Fault::None;
    };
    using Handler = std::function<Response(const Request&)>;

    explicit MiniHttpServer(Handler handler) : m_handler(std::move(handler))
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        if (m_listen < 0)
            throw std::runtime_error("socket");
        const int one = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port; getsockname below reads back which.
        address.sin_port = 0;
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listen, 16) != 0)
            throw std::runtime_error("bind/listen");
        socklen_t length = sizeof address;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        if (::pipe(m_wake) != 0)
            throw std::runtime_error("pipe");
        // Started last, because serve() uses the listening socket and the pipe at once. Clients
        // may connect before the thread runs, as the socket already queues them.
        m_thread = std::thread([this] { serve(); });
    }
    MiniHttpServer(const MiniHttpServer&) = delete;
    MiniHttpServer& operator=(const MiniHttpServer&) = delete;
    ~MiniHttpServer() { stop(); }

    quint16 port() const { return m_port; }
    QString url(const QString& path = QStringLiteral("/bin")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
    }

    QList<Request> requests() const
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    int requestCount() const
    {
        std::lock_guard lock(m_mutex);
        return int(m_requests.size());
    }

    void stop()
    {
        // A second call, such as the destructor's after an explicit stop(), finds the thread
        // joined and returns. The handler must not call stop(): a thread can't join itself.
        if (!m_thread.joinable())
            return;
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = ::write(m_wake[1], &byte, 1);
        // Joined before the closes, because the thread uses these descriptors until it ends.
        m_thread.join();
        ::close(m_listen);
        ::close(m_wake[0]);
        ::close(m_wake[1]);
    }

private:
    static bool sendAll(int fd, const QByteArray& bytes)
    {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            // One send() may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a
            // vanished client into an error return instead of a SIGPIPE that would end the test
            // process.
            const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += n;
        }
        return true;
    }

    // Reads one request; false when the peer went away first.
    static bool readRequest(int fd, Request& request)
    {
        QByteArray data;
        char buffer[65536];
        qsizetype headerEnd = -1;
        while ((headerEnd = data.indexOf("\r\n\r\n")) < 0) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return false;
            data.append(buffer, n);
        }
        const QList<QByteArray> lines = data.left(headerEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = lines[i].left(colon).trimmed().toLower();
            const QByteArray value = lines[i].mid(colon + 1).trimmed();
            request.headers.append({name, value});
            if (name == "content-length")
                length = value.toLongLong();
        }
        // The reads above may have taken body bytes along with the headers. With a length of 10
        // and 4 bytes already here, the loop waits for the other 6; without a numeric
        // Content-Length the length stays 0 and nothing more is read.
        request.body = data.mid(headerEnd + 4);
        while (request.body.size() < length) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return false;
            request.body.append(buffer, n);
        }
        return true;
    }

    void serve()
    {
        for (;;) {
            pollfd fds[2] = {{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0)
                continue;
            // Checked before accepting, so a stop wins over connections still queued.
            if (fds[1].revents)
                return;
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd < 0)
                continue;
            Request request;
            if (readRequest(fd, request)) {
                {
                    // Recorded before the reply, so a client that has its answer finds the request
                    // in requests(). The lock ends before the handler runs, which lets the handler
                    // call requests() without a deadlock.
                    std::lock_guard lock(m_mutex);
                    m_requests.append(request);
                }
                const Response response = m_handler(request);
                if (response.fault != Fault::CloseBeforeReply) {
                    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " X\r\nContent-Type: application/octet-stream\r\n"
                                      "Connection: close\r\nContent-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n";
                    // The header above states the full size even for a cut reply: of a 10-byte
                    // body it promises 10 and 5 are sent, so the client can tell that the reply
                    // ended early.
                    const QByteArray body = response.fault == Fault::CutAfterHeaders ? response.body.left(response.body.size() / 2) : response.body;
                    sendAll(fd, head + body);
                }
            }
            ::shutdown(fd, SHUT_RDWR);
            ::close(fd);
        }
    }

    Handler m_handler;
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    quint16 m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    QList<Request> m_requests;
};

} // namespace testsupport
