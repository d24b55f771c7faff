/*
 * Answers HTTP requests on libmicrohttpd's connection threads, from the headers to the queued
 * reply. The access callback enters handle() several times for a request: first with the headers,
 * when the Request is made and routed, then with pieces of the body, and at last with no bytes,
 * when finish() answers. The service and control handlers run inside a Slot, which bounds how many
 * work at once. The connection threads share an atomic count of buffered body bytes, the state of
 * held requests under m_heldMutex, and the slots and waiting turns under m_turnsMutex.
 */
#include "server/HttpServer.h"

#include "server/Faults.h"
#include "server/HttpDaemon.h"
#include "server/RequestSlot.h"
#include "server/ServerError.h"

#include <QtCore/QByteArrayView>

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

namespace server {

// The state of one request between calls of the access callback. It is made when the headers
// arrive and deleted by HttpCallbacks::completed, and its destructor gives back whatever the body
// still counts in the shared total.
struct HttpServer::Request {
    enum class Route { Service, Log, Control, Answered };

    explicit Request(std::atomic<qint64>& buffered) : buffered(buffered) {}
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;
    ~Request() { release(); }

    // Counts bytes more against the bound of all bodies; false when they would pass it.
    bool reserve(qint64 bytes, qint64 bound)
    {
        // Adds first and checks afterwards, so that two threads cannot both see room for the same
        // bytes. With a bound of 256 and 250 counted, a reserve of 10 reaches 260, is taken back
        // and fails, leaving reserved as it was.
        if (buffered.fetch_add(bytes) + bytes > bound) {
            buffered.fetch_sub(bytes);
            return false;
        }
        reserved += bytes;
        return true;
    }
    void release()
    {
        // The exchange sets reserved to zero, so a second call subtracts nothing: serve() releases
        // early and the destructor calls this again.
        buffered.fetch_sub(std::exchange(reserved, 0));
        body = QByteArray();
    }

    std::atomic<qint64>& buffered;
    qint64 reserved = 0;
    // Stays Answered when the request is refused at its headers; handle() then drops any body that
    // still comes and never reaches finish().
    Route route = Route::Answered;
    QByteArray body;
    bool tooLarge = false;
    bool busy = false;
};

namespace {

void freeBody(void* cls)
{
    delete static_cast<QByteArrayList*>(cls);
}

// The response holds a share of the body's pieces until it is sent: large replies are not copied
// again.
bool queue(MHD_Connection* connection, unsigned status, const char* contentType, const QByteArrayList& body)
{
    // The list copy shares the bytes of its QByteArrays, which keeps the pointers in pieces valid
    // after the caller's list is gone. MHD owns it once the response exists and frees it through
    // freeBody; the array of pieces itself is copied by MHD and may die with this function.
    auto* held = new QByteArrayList(body);
    std::vector<MHD_IoVec> pieces;
    pieces.reserve(size_t(held->size()));
    for (const QByteArray& piece : std::as_const(*held))
        if (!piece.isEmpty())
            pieces.push_back({piece.constData(), size_t(piece.size())});
    MHD_Response* response = MHD_create_response_from_iovec(pieces.data(), unsigned(pieces.size()), &freeBody, held);
    if (!response) {
        // Without a response nobody will call freeBody, so the list is freed here.
        delete held;
        return false;
    }
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, contentType);
    const MHD_Result result = MHD_queue_response(connection, status, response);
    // Drops only this function's reference. A queued response keeps its own until it is sent, so
    // freeBody may run well after the return.
    MHD_destroy_response(response);
    return result == MHD_YES;
}

bool queueText(MHD_Connection* connection, unsigned status, const QByteArray& text)
{
    return queue(connection, status, "text/plain; charset=utf-8", {text});
}

// A reply whose connection closes after its first half.
struct CutReply {
    QByteArray bytes;
    qsizetype cut = 0;
};

// MHD's content reader for a cut reply: hands out bytes from position up to the cut, then ends
// with an error, which makes MHD close the connection. For a body of 1000 bytes the cut is 500, so
// a call at position 400 gives at most 100 bytes and one at 500 gives the error.
ssize_t readCut(void* cls, uint64_t position, char* buffer, size_t max)
{
    const auto* reply = static_cast<const CutReply*>(cls);
    if (position >= uint64_t(reply->cut))
        return MHD_CONTENT_READER_END_WITH_ERROR;
    const size_t n = std::min(max, size_t(uint64_t(reply->cut) - position));
    std::memcpy(buffer, reply->bytes.constData() + position, n);
    return ssize_t(n);
}

void freeCut(void* cls)
{
    delete static_cast<CutReply*>(cls);
}

bool queueCut(MHD_Connection* connection, const QByteArray& body)
{
    auto* reply = new CutReply{body, std::max<qsizetype>(1, body.size() / 2)};
    // Announces the full size of the body although readCut stops earlier, so the client can tell
    // that the reply is incomplete.
    MHD_Response* response = MHD_create_response_from_callback(uint64_t(body.size()), 4096, &readCut, reply, &freeCut);
    if (!response) {
        delete reply;
        return false;
    }
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "application/cbor");
    const MHD_Result result = MHD_queue_response(connection, MHD_HTTP_OK, response);
    MHD_destroy_response(response);
    return result == MHD_YES;
}

bool fromLoopback(MHD_Connection* connection)
{
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    // A peer whose address is unknown counts as remote.
    if (!info || !info->client_addr)
        return false;
    const sockaddr* address = info->client_addr;
    if (address->sa_family == AF_INET)
        return (ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr) >> 24) == 127;
    if (address->sa_family == AF_INET6)
        return IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
    return false;
}

// The body of a request of the binary message is one CBOR array.
bool looksLikeMessage(const QByteArray& body)
{
    // The top three bits of a CBOR item's first byte are its major type, and 4 is an array: 0x83,
    // an array of three, masks to 0x80, while a map such as 0xa1 masks to 0xa0. Only this byte is
    // looked at; the rest is left to the service.
    return !body.isEmpty() && (quint8(body.front()) & 0xe0) == 0x80;
}

} // namespace

struct HttpCallbacks {
    static MHD_Result access(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*,
                             const char* upload, size_t* uploadSize, void** state)
    {
        auto* request = static_cast<HttpServer::Request*>(*state);
        // A null state marks the first call of a request. The pointer is stored back even when
        // handle() fails, so that completed() can free the Request. True without a queued reply
        // tells MHD to go on reading; false makes it close the connection.
        const bool go = static_cast<HttpServer*>(cls)->handle(connection, url, method, upload, uploadSize, request);
        *state = request;
        return go ? MHD_YES : MHD_NO;
    }

    static void completed(void*, MHD_Connection*, void** state, MHD_RequestTerminationCode)
    {
        delete static_cast<HttpServer::Request*>(*state);
        *state = nullptr;
    }
};

HttpServer::HttpServer(Options options, Faults& faults, ServiceHandler service, ControlHandler control, LogHandler log,
                       HeavyClassifier heavy)
    : m_options(std::move(options)), m_faults(faults), m_service(std::move(service)), m_control(std::move(control)), m_log(std::move(log)),
      m_heavy(std::move(heavy))
{
}

int HttpServer::heavyLimit() const
{
    const int threads = std::max(1, m_options.threads);
    // Leaves slots for light requests, but never sinks below one, or heavy requests could not run
    // at all: 8 threads give 6, 4 give 2, 3 give 2, and both 2 and 1 give 1.
    return std::max(1, threads - (threads > 3 ? 2 : 1));
}

HttpServer::~HttpServer()
{
    stop();
}

bool HttpServer::mayRun(const Turn& turn) const
{
    // m_busy has one entry per slot, so its size is the bound on all requests. A light turn needs
    // only a free slot; a heavy one must also fit the bound of all heavy ones and that of its
    // client. With 8 threads and 2 per client, a client's third heavy request waits even while
    // slots are free.
    if (m_running >= int(m_busy.size()))
        return false;
    if (!turn.heavy)
        return true;
    const auto running = m_heavyByClient.find(*turn.heavy);
    return m_heavyRunning < heavyLimit() && (running == m_heavyByClient.end() || running->second < std::max(1, m_options.heavyPerClient));
}

// Needs m_turnsMutex held and mayRun() true for this turn, which ensures that a free slot is
// found. Setting turn.slot is also what ends the wait in enter().
void HttpServer::take(Turn& turn)
{
    const auto free = std::find(m_busy.begin(), m_busy.end(), false);
    Q_ASSERT(free != m_busy.end());
    *free = true;
    turn.slot = int(free - m_busy.begin());
    ++m_running;
    if (turn.heavy) {
        ++m_heavyRunning;
        ++m_heavyByClient[*turn.heavy];
    }
}

int HttpServer::enter(Turn& turn)
{
    std::unique_lock lock(m_turnsMutex);
    // Every waiting turn that may run was let in when a slot was last given back: none may now,
    // so a turn that may run goes first, a light one before the heavy ones beyond their bounds.
    if (mayRun(turn)) {
        take(turn);
        return turn.slot;
    }
    // The queue holds a pointer to the caller's Turn, which must stay where it is until leave() on
    // another thread has granted it and taken it out.
    m_waiting.push_back(&turn);
    // The slot number is the condition, so a spurious wake just waits again. By the time this
    // returns, leave() has already done the counting through take().
    turn.granted.wait(lock, [&turn] { return turn.slot >= 0; });
    return turn.slot;
}

void HttpServer::leave(const Turn& turn)
{
    std::lock_guard lock(m_turnsMutex);
    m_busy[size_t(turn.slot)] = false;
    --m_running;
    if (turn.heavy) {
        --m_heavyRunning;
        // A client's entry goes with its last running request, so the map holds only clients that
        // have heavy work running.
        if (--m_heavyByClient[*turn.heavy] == 0)
            m_heavyByClient.erase(*turn.heavy);
    }
    // The first waiting turns in order that may run now. Each is woken under the lock: its
    // condition lives on its thread, which returns (and ends it) only once the lock is let go.
    for (auto it = m_waiting.begin(); it != m_waiting.end() && m_running < int(m_busy.size());) {
        // A turn beyond its bounds keeps its place while later ones are tried: if the first in
        // line is a third heavy request of one client, a light one behind it can take the slot.
        if (!mayRun(**it)) {
            ++it;
            continue;
        }
        take(**it);
        (*it)->granted.notify_one();
        it = m_waiting.erase(it);
    }
}

// Holds a slot for the lifetime of the object. Construction blocks the connection's thread until
// the turn is granted.
class HttpServer::Slot {
public:
    Slot(HttpServer& server, std::optional<QString> heavy) : m_server(server)
    {
        m_turn.heavy = std::move(heavy);
        m_scope.emplace(m_server.enter(m_turn));
    }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot()
    {
        // The scope must end before the slot is given back, since leave() may hand the same slot
        // number to another thread at once.
        m_scope.reset();
        m_server.leave(m_turn);
    }

private:
    HttpServer& m_server;
    Turn m_turn;
    std::optional<RequestSlotScope> m_scope;
};

QByteArrayList HttpServer::serve(Request& request)
{
    // The classifier runs before the wait for a slot, on the connection's thread; without a
    // classifier every request is light. The slot is held until the return, so a reply delay from
    // Faults occupies it too.
    const Slot slot(*this, m_heavy ? m_heavy(request.body) : std::nullopt);
    QByteArrayList reply = m_service(request.body);
    if (const int delay = m_faults.takeReplyDelay())
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    // The body is no longer needed once the service has answered. Freeing it here makes room for
    // other bodies while the reply is still being sent.
    request.release();
    return reply;
}

void HttpServer::start()
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(m_options.port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Must be set before the daemon starts, as connection threads size their bounds by it. At
    // least one slot exists even when threads is zero or negative.
    m_busy.assign(size_t(std::max(1, m_options.threads)), false);
    {
        std::lock_guard lock(m_heldMutex);
        m_stopping = false;
    }

    unsigned flags = kHttpDaemonFlags;
    const bool tls = !m_options.certificatePem.isEmpty() || !m_options.keyPem.isEmpty();
    if (tls) {
        // Either one of the two asks for HTTPS, so a lone certificate or key is an error rather
        // than a silent fall back to plain HTTP.
        if (m_options.certificatePem.isEmpty() || m_options.keyPem.isEmpty())
            throw ServerError(QStringLiteral("HTTPS needs both a certificate and a key"));
        if (MHD_is_feature_supported(MHD_FEATURE_TLS) != MHD_YES)
            throw ServerError(QStringLiteral("This libmicrohttpd has no TLS support"));
        flags |= MHD_USE_TLS;
    }
    if (tls) {
        m_daemon = MHD_start_daemon(flags, m_options.port, nullptr, nullptr, &HttpCallbacks::access, this,
                                    MHD_OPTION_SOCK_ADDR, &address,
                                    MHD_OPTION_NOTIFY_COMPLETED, &HttpCallbacks::completed, this,
                                    MHD_OPTION_CONNECTION_TIMEOUT, kHttpConnectionTimeoutSeconds,
                                    MHD_OPTION_HTTPS_MEM_KEY, m_options.keyPem.constData(),
                                    MHD_OPTION_HTTPS_MEM_CERT, m_options.certificatePem.constData(),
                                    MHD_OPTION_END);
    } else {
        m_daemon = MHD_start_daemon(flags, m_options.port, nullptr, nullptr, &HttpCallbacks::access, this,
                                    MHD_OPTION_SOCK_ADDR, &address,
                                    MHD_OPTION_NOTIFY_COMPLETED, &HttpCallbacks::completed, this,
                                    MHD_OPTION_CONNECTION_TIMEOUT, kHttpConnectionTimeoutSeconds,
                                    MHD_OPTION_END);
    }
    if (!m_daemon)
        throw ServerError(QStringLiteral("Cannot listen on 127.0.0.1:%1").arg(m_options.port));
    // With port 0 the system picks the port, so the one really bound is asked for.
    const MHD_DaemonInfo* info = MHD_get_daemon_info(m_daemon, MHD_DAEMON_INFO_BIND_PORT);
    m_port = info ? info->port : m_options.port;
}

void HttpServer::stop()
{
    if (!m_daemon)
        return;
    // The held requests end, and those that come until the connections close; those being served
    // end on their own.
    resumeHeld(true);
    // Waits for the connection threads to finish. A request still in hold() would block it for
    // ever, hence the resume before.
    MHD_stop_daemon(m_daemon);
    m_daemon = nullptr;
}

void HttpServer::hold()
{
    std::unique_lock lock(m_heldMutex);
    // Comparing with the count at entry catches a release even when the fault has begun again
    // before this thread wakes; unreachable() alone would miss that and keep the request held.
    const quint64 releases = m_heldReleases;
    // The fault may have ended before the wait began.
    m_heldEnd.wait(lock, [&] { return m_heldReleases != releases || m_stopping || !m_faults.unreachable(); });
}

void HttpServer::resumeHeld(bool stopping)
{
    {
        std::lock_guard lock(m_heldMutex);
        ++m_heldReleases;
        // Once set, stopping stays set until start() clears it, so requests that reach hold()
        // during the shutdown pass straight through.
        m_stopping = m_stopping || stopping;
    }
    m_heldEnd.notify_all();
}

bool HttpServer::handle(MHD_Connection* connection, const char* url, const char* method, const char* upload, size_t* uploadSize,
                        Request*& request)
{
    if (!request) {
        // The headers have arrived: route the request, answer the ones refused at once.
        request = new Request(m_buffered);
        const QByteArrayView path(url);
        const QByteArrayView verb(method);
        const bool control = m_options.controlEndpoints;
        if (path == "/bin") {
            if (m_faults.down())
                return false;
            if (verb != "POST")
                return queueText(connection, MHD_HTTP_METHOD_NOT_ALLOWED, "Method Not Allowed\n");
            // A body too large by its length is answered at once, before any byte of it is read
            // (a client that waits for "100 Continue" sends none); the connection closes after.
            const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
            const qint64 size = length ? QByteArray(length).toLongLong() : 0;
            if (size > m_options.maxBodyBytes)
                return queueText(connection, MHD_HTTP_CONTENT_TOO_LARGE, "Request body too large\n");
            // A known length is reserved whole before the body is read. When it does not fit, the
            // request is only marked: its body is read and dropped, and finish() answers 503.
            if (size > 0 && !request->reserve(size, m_options.maxBufferedBytes))
                request->busy = true;
            else if (size > 0)
                request->body.reserve(size);
            if (m_faults.unreachable()) {
                // Held unanswered, then closed without an answer.
                hold();
                return false;
            }
            if (m_faults.takeDropBeforeReply())
                return false;
            request->route = Request::Route::Service;
        } else if (control && path == "/log") {
            if (verb != "GET")
                return queueText(connection, MHD_HTTP_METHOD_NOT_ALLOWED, "Method Not Allowed\n");
            request->route = Request::Route::Log;
        } else if (control && path == "/control") {
            if (verb != "POST")
                return queueText(connection, MHD_HTTP_METHOD_NOT_ALLOWED, "Method Not Allowed\n");
            if (!fromLoopback(connection))
                return queueText(connection, MHD_HTTP_FORBIDDEN, "Forbidden\n");
            request->route = Request::Route::Control;
        } else {
            return queueText(connection, MHD_HTTP_NOT_FOUND, "Not Found\n");
        }
        return true;
    }
    if (request->route == Request::Route::Answered) {
        *uploadSize = 0;
        return true;
    }
    // MHD passes the body in pieces and takes a size set to zero as all consumed; the call that
    // finds no bytes comes after the last piece.
    if (*uploadSize > 0) {
        const qint64 size = request->body.size() + qint64(*uploadSize);
        if (request->tooLarge || request->busy) {
            // The rest of a refused body is read and dropped.
        } else if (size > m_options.maxBodyBytes) {
            request->tooLarge = true;
            request->release();
        } else if (size > request->reserved && !request->reserve(size - request->reserved, m_options.maxBufferedBytes)) {
            request->busy = true;
            request->release();
        } else {
            request->body.append(upload, qsizetype(*uploadSize));
        }
        *uploadSize = 0;
        return true;
    }
    return finish(connection, *request);
}

bool HttpServer::finish(MHD_Connection* connection, Request& request)
{
    // Marks the request as answered before the work begins, so a further call for it cannot run
    // the service or a command twice.
    const Request::Route route = std::exchange(request.route, Request::Route::Answered);
    switch (route) {
    case Request::Route::Service: {
        if (request.tooLarge)
            return queueText(connection, MHD_HTTP_CONTENT_TOO_LARGE, "Request body too large\n");
        if (request.busy)
            return queueText(connection, MHD_HTTP_SERVICE_UNAVAILABLE, "Server busy: too many bodies being read\n");
        if (!looksLikeMessage(request.body))
            return queueText(connection, MHD_HTTP_BAD_REQUEST, "Bad Request: the body is no message\n");
        const QByteArrayList reply = serve(request);
        // The service has already run here, so its effects stay although the client gets no reply.
        if (m_faults.takeDropServedReply())
            return false;
        // The pieces are joined because readCut needs one continuous buffer.
        if (m_faults.takeDropAfterFirstByte())
            return queueCut(connection, reply.join());
        return queue(connection, MHD_HTTP_OK, "application/cbor", reply);
    }
    case Request::Route::Log:
        return queueText(connection, MHD_HTTP_OK, m_log());
    case Request::Route::Control: {
        const auto [status, text] = [&] {
            // The slot lives only inside the lambda and is given back before held requests are
            // woken and the reply is queued. Without a client id the command counts as light.
            const Slot slot(*this, std::nullopt);
            return m_control(request.body);
        }();
        // Held requests are let go only if the command left the fault ended; otherwise they wait
        // on.
        if (!m_faults.unreachable())
            resumeHeld();
        return queueText(connection, unsigned(status), text);
    }
    case Request::Route::Answered:
        break;
    }
    return true;
}

} // namespace server
