/*
 * Sends binary request messages to a server as HTTP POSTs through libcurl and spreads the calls
 * over a list of server locators. dispatch picks a locator, sends through attempt and perform,
 * hands the reply to the message, and lets the handlers decide after a failure whether to go round
 * again. A kept Connection carries the curl handles between calls, while an optional prober thread
 * tests the locators and updates their enabled flags. Settings, handlers and locators are read and
 * written under m_mutex. The Connection has no lock, so calls that use or reset it must not
 * overlap.
 */
#include "platform/remoting/HttpChannel.h"

#include "platform/remoting/BinMessage.h"
#include "platform/remoting/RemotingError.h"
#include "platform/remoting/ServerExceptionRegistry.h"
#include "platform/remoting/SessionNotFoundError.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <chrono>

namespace remoting {

namespace {

// The failures that mean no server could be reached or the connection broke, in code order.
constexpr CURLcode connectionFailureCodes[] = {
    CURLE_COULDNT_RESOLVE_PROXY, CURLE_COULDNT_RESOLVE_HOST, CURLE_COULDNT_CONNECT, CURLE_WEIRD_SERVER_REPLY,
    CURLE_HTTP2, CURLE_PARTIAL_FILE, CURLE_OPERATION_TIMEDOUT, CURLE_SSL_CONNECT_ERROR, CURLE_INTERFACE_FAILED,
    CURLE_GOT_NOTHING, CURLE_SEND_ERROR, CURLE_RECV_ERROR, CURLE_SSL_CERTPROBLEM, CURLE_SSL_CIPHER,
    CURLE_PEER_FAILED_VERIFICATION, CURLE_SSL_CACERT_BADFILE, CURLE_SSL_SHUTDOWN_FAILED, CURLE_SSL_CRL_BADFILE,
    CURLE_SSL_ISSUER_ERROR, CURLE_SSL_PINNEDPUBKEYNOTMATCH, CURLE_SSL_INVALIDCERTSTATUS, CURLE_HTTP2_STREAM,
    CURLE_HTTP3, CURLE_QUIC_CONNECT_ERROR, CURLE_PROXY, CURLE_SSL_CLIENTCERT, CURLE_UNRECOVERABLE_POLL,
};

// The constructor of HttpChannel runs this before the channel creates a curl handle. call_once
// keeps the global setup to a single run even when channels are built on several threads at once.
void initCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QString curlText(CURLcode code)
{
    return QString::fromUtf8(curl_easy_strerror(code));
}

// Decides the exception type in attempt: a listed code becomes a ConnectionError, which dispatch
// may count against the locator, and any other code a plain RemotingError.
bool isConnectionFailure(CURLcode code)
{
    return std::find(std::begin(connectionFailureCodes), std::end(connectionFailureCodes), code) != std::end(connectionFailureCodes);
}

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || host == QLatin1String("::1"))
        return true;
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok);
        if (!ok || value < 0 || value > 255 || part.isEmpty() || part.size() > 3)
            return false;
    }
    return parts[0].toInt() == 127;
}

// The index of the first locator after from (wrapping, from included last) that passes.
template <class Pred>
int nextLocator(const QList<ServerLocator>& locators, int from, Pred pred)
{
    const int n = int(locators.size());
    for (int step = 1; step <= n; ++step) {
        // With three locators and from = 1 the order is 2, 0, 1; with from = -1 it is 0, 1, 2. An
        // empty list never enters the loop, so the modulo by zero cannot occur, and the result is
        // -1.
        const int i = ((from < 0 ? -1 : from) + step) % n;
        if (pred(locators[i]))
            return i;
    }
    return -1;
}

// Owns an easy handle for one probe, so each early return of probeAddress frees it. Copying is
// deleted because two owners would clean up the same handle twice.
struct Handle {
    CURL* curl = nullptr;
    Handle() : curl(curl_easy_init()) {}
    ~Handle()
    {
        if (curl)
            curl_easy_cleanup(curl);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
};

// Claims the whole block as consumed: libcurl treats a smaller count as a write error and would
// fail a probe that did get its answer.
size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// libcurl aborts the transfer on a nonzero return, so stopProber need not wait out the timeout of
// a probe in flight. The flag is null when the round was started by probeAllServers, and such a
// probe runs to its end.
int probeProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* stop = static_cast<const std::atomic<bool>*>(user);
    return stop && stop->load() ? 1 : 0;
}

// A GET of the address: the server serves no message on it, but any HTTP answer means it is
// there, and no request of the binary message is spent on it.
bool probeAddress(const QString& url, const QString& userAgent, const QString& caFile, int timeoutMs, const std::atomic<bool>* stop)
{
    if (HttpChannel::addressProblem(url))
        return false;
    Handle handle;
    if (!handle.curl)
        return false;
    CURL* curl = handle.curl;
    const QByteArray urlBytes = url.toUtf8();
    const QByteArray agent = userAgent.toUtf8();
    const QByteArray ca = caFile.toLocal8Bit();
    curl_easy_setopt(curl, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());
    // Probes can run on the prober thread, and this keeps libcurl from using signals for its
    // timeouts, which does not suit a process with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(timeoutMs));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &discard);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    // Without this a proxy set in the environment would be asked for a loopback address, which on
    // the proxy's side means the proxy's own machine.
    if (isLoopbackHost(QUrl(url).host()))
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    // Progress is off by default in libcurl; unless it is switched on, probeProgress is never
    // called and the stop flag goes unseen.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &probeProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, stop);
    if (curl_easy_perform(curl) != CURLE_OK)
        return false;
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // A status of 404 or 500 counts as an answer, since libcurl reports CURLE_OK for it when not
    // told to fail on HTTP errors.
    return status > 0;
}

} // namespace

// The state of one request, filled in by the libcurl callbacks while perform runs and read by
// attempt afterwards. The callbacks hold a pointer to it, so it sits inside Connection and attempt
// resets its fields for each request instead of making a new one.
struct HttpChannel::Transfer {
    HttpChannel* channel = nullptr;
    ProgressHandler progress;
    QByteArray reply;
    bool started = false;
    // The last reported pairs: send total and count, then receive total and count. Starting at -1
    // lets a first report of 0 bytes through: (100, 0) is passed on, a repeated (100, 0) is
    // skipped, (100, 60) is passed on.
    qint64 last[4] = {-1, -1, -1, -1};
    std::exception_ptr error;
    // Requests libcurl made for this call: more than one is its own resend.
    int requests = 0;
    bool sendOnce = false;
    bool resendRefused = false;

    static size_t write(char* data, size_t size, size_t count, void* user)
    {
        auto* t = static_cast<Transfer*>(user);
        t->started = true;
        t->reply.append(data, qsizetype(size * count));
        return size * count;
    }
    // A header line already proves that the server began to reply, even if no body byte follows;
    // dispatch uses this to decide whether the receive handler runs after a broken connection.
    static size_t header(char*, size_t size, size_t count, void* user)
    {
        static_cast<Transfer*>(user)->started = true;
        return size * count;
    }
    // libcurl calls this once the connection stands and just before it sends the request. With
    // sendOnce a second pass is aborted, and resendRefused tells attempt that the abort came from
    // here and not from a network error.
    static int prerequest(void* user, char*, char*, int, int)
    {
        auto* t = static_cast<Transfer*>(user);
        if (++t->requests > 1 && t->sendOnce) {
            t->resendRefused = true;
            return CURL_PREREQFUNC_ABORT;
        }
        return CURL_PREREQFUNC_OK;
    }
    static int info(void* user, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow)
    {
        auto* t = static_cast<Transfer*>(user);
        if (!t->progress)
            return 0;
        try {
            if (upTotal > 0 && (upTotal != t->last[0] || upNow != t->last[1])) {
                t->last[0] = upTotal;
                t->last[1] = upNow;
                t->progress(*t->channel, Direction::Send, upTotal, upNow);
            }
            if (downTotal > 0 && (downTotal != t->last[2] || downNow != t->last[3])) {
                t->last[2] = downTotal;
                t->last[3] = downNow;
                t->progress(*t->channel, Direction::Receive, downTotal, downNow);
            }
        } catch (...) {
            // An exception must not unwind through libcurl's C frames. It is parked here, the
            // return of 1 aborts the transfer, and attempt rethrows it on the caller's side.
            t->error = std::current_exception();
            return 1;
        }
        return 0;
    }
};

// A libcurl easy handle, whose live connection later requests reuse, and what its options were set
// for: they are set again only when the address or a setting changes. The transfer state and the
// error buffer live as long as the handle, so only the request itself is set on each call.
struct HttpChannel::Connection {
    // The transfer runs on a multi handle of its own, which keeps the live connection between
    // calls, so that the channel can watch it while it waits.
    CURLM* multi = nullptr;
    CURL* curl = nullptr;
    // libcurl keeps a pointer to the list: it lives as long as the handle.
    curl_slist* headers = nullptr;
    // The address parsed once: given as a text, libcurl parses it again for every request.
    CURLU* address = nullptr;
    QString url;
    // The value of m_settingsGeneration the options were built from; a difference makes attempt
    // call configure again.
    quint64 settingsGeneration = 0;
    bool configured = false;
    // Mirrors the handle's CURLOPT_NOPROGRESS option, so that attempt sets it only when a handler
    // appears or goes away.
    bool progress = false;
    Transfer transfer;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Connection() : multi(curl_multi_init()), curl(curl_easy_init()) { setHeaders(QString()); }
    ~Connection()
    {
        // The easy handle goes first because it still refers to the header list and the parsed
        // address, which are freed last. perform has taken it off the multi handle by then.
        if (curl)
            curl_easy_cleanup(curl);
        if (multi)
            curl_multi_cleanup(multi);
        curl_slist_free_all(headers);
        curl_url_cleanup(address);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The user agent goes with the other headers: as an option libcurl formats its line again
    // for every request, which costs a tenth of a small call.
    void setHeaders(const QString& userAgent)
    {
        curl_slist_free_all(headers);
        headers = curl_slist_append(nullptr, "Content-Type: application/octet-stream");
        // No 100-continue round trip before the body.
        if (headers)
            headers = curl_slist_append(headers, "Expect:");
        // A CR or LF would end the header line and start another one, so both are dropped:
        // "a\r\nb" is sent as "ab". An empty agent adds no line at all.
        QByteArray agent = userAgent.toUtf8();
        agent.replace('\r', "").replace('\n', "");
        if (headers && !agent.isEmpty())
            headers = curl_slist_append(headers, QByteArray("User-Agent: " + agent).constData());
    }

    // Rebuilds all options from nothing. If the address cannot be parsed it returns with
    // configured still false, which attempt turns into an exception.
    void configure(const QString& target, const Settings& s, quint64 generation)
    {
        // The reset has to come before the old address and header list are freed below, since
        // until then the handle points to both. It also restores libcurl's default of no progress,
        // which is why the progress flag returns to false.
        curl_easy_reset(curl);
        configured = false;
        progress = false;
        // libcurl copies the texts it is given, but not the parsed address.
        curl_url_cleanup(address);
        address = curl_url();
        if (!address || curl_url_set(address, CURLUPART_URL, target.toUtf8().constData(), 0) != CURLUE_OK)
            return;
        curl_easy_setopt(curl, CURLOPT_CURLU, address);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect is not followed, so the request goes only to the address that checkAddress
        // accepted. A 3xx answer ends in attempt as a status other than 200.
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        setHeaders(s.userAgent);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_TCP_NODELAY, 1L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(s.timeoutMs));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::write);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Transfer::header);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::info);
        curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, &Transfer::prerequest);
        curl_easy_setopt(curl, CURLOPT_PREREQDATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!s.caFile.isEmpty())
            curl_easy_setopt(curl, CURLOPT_CAINFO, s.caFile.toLocal8Bit().constData());
        if (isLoopbackHost(QUrl(target).host()))
            curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
        // Recorded only after the options are set: these three values are what attempt compares to
        // decide whether the handle can be used as it is.
        url = target;
        settingsGeneration = generation;
        configured = true;
    }
};

HttpChannel::HttpChannel(QString name) : m_name(std::move(name)), m_userAgent(QStringLiteral("RemObjects SDK"))
{
    initCurl();
}

// The prober thread uses this object's members, so it has to be joined before they are destroyed.
HttpChannel::~HttpChannel()
{
    stopProber();
}

QString HttpChannel::name() const
{
    return locked(m_name);
}

void HttpChannel::setName(const QString& name)
{
    setLocked(m_name, name);
}

int HttpChannel::noAnswerTimeoutMs() const
{
    return locked(m_noAnswerTimeoutMs);
}

// A negative value becomes 0, which switches the watch in perform off. The settings generation
// stays as it is, because perform reads this limit afresh for each request and no curl option
// depends on it.
void HttpChannel::setNoAnswerTimeoutMs(int ms)
{
    setLocked(m_noAnswerTimeoutMs, std::max(0, ms));
}

int HttpChannel::timeoutMs() const
{
    return locked(m_timeoutMs);
}

// Raising the generation makes the next attempt configure its handle again. An unchanged value
// returns early and spares that work; the user agent and the CA file follow the same pattern.
void HttpChannel::setTimeoutMs(int ms)
{
    std::lock_guard lock(m_mutex);
    if (m_timeoutMs == ms)
        return;
    m_timeoutMs = ms;
    ++m_settingsGeneration;
}

QString HttpChannel::userAgent() const
{
    return locked(m_userAgent);
}

void HttpChannel::setUserAgent(const QString& agent)
{
    std::lock_guard lock(m_mutex);
    if (m_userAgent == agent)
        return;
    m_userAgent = agent;
    ++m_settingsGeneration;
}

QString HttpChannel::caFile() const
{
    return locked(m_caFile);
}

void HttpChannel::setCaFile(const QString& file)
{
    std::lock_guard lock(m_mutex);
    if (m_caFile == file)
        return;
    m_caFile = file;
    ++m_settingsGeneration;
}

HttpChannel::DispatchOptions HttpChannel::dispatchOptions() const
{
    return locked(m_options);
}

void HttpChannel::setDispatchOptions(DispatchOptions options)
{
    setLocked(m_options, options);
}

bool HttpChannel::probeServers() const
{
    return locked(m_probeServers);
}

void HttpChannel::setProbeServers(bool on)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_probeServers == on)
            return;
        m_probeServers = on;
    }
    // The prober is started or stopped after m_mutex is released. stopProber joins a thread that
    // itself needs m_mutex for its round, so joining under the lock could wait forever.
    if (on)
        restartProber();
    else
        stopProber();
}

int HttpChannel::probeFrequencyMs() const
{
    return locked(m_probeFrequencyMs);
}

void HttpChannel::setProbeFrequencyMs(int ms)
{
    bool running = false;
    {
        std::lock_guard lock(m_mutex);
        if (m_probeFrequencyMs == ms)
            return;
        m_probeFrequencyMs = ms;
        running = m_probeServers;
    }
    // A restart makes the new interval count from now; otherwise the thread would first sleep out
    // the old one.
    if (running)
        restartProber();
}

bool HttpChannel::givesUp() const
{
    return locked(m_givesUp);
}

void HttpChannel::setGivesUp(bool on)
{
    setLocked(m_givesUp, on);
}

bool HttpChannel::sendsOnce() const
{
    return locked(m_sendsOnce);
}

void HttpChannel::setSendsOnce(bool on)
{
    setLocked(m_sendsOnce, on);
}

bool HttpChannel::encryptionApplied() const
{
    return locked(m_encryptionApplied);
}

void HttpChannel::setEncryptionApplied(bool on)
{
    setLocked(m_encryptionApplied, on);
}

ChannelEncryption HttpChannel::encryption() const
{
    return locked(m_encryption);
}

void HttpChannel::setEncryption(const ChannelEncryption& encryption)
{
    setLocked(m_encryption, encryption);
}

QList<ServerLocator> HttpChannel::serverLocators() const
{
    return locked(m_locators);
}

// A new list starts with no current locator, and chooseLocator does nothing until an index is set.
// The raised generation makes a probe round that is still running throw away its results, which
// belong to the positions of the old list.
void HttpChannel::setServerLocators(const QList<ServerLocator>& locators)
{
    std::lock_guard lock(m_mutex);
    m_locators = locators;
    m_current = -1;
    m_balanceStarted = false;
    ++m_locatorsGeneration;
}

int HttpChannel::currentLocatorIndex() const
{
    return locked(m_current);
}

// An index outside the list becomes -1. Together with the reset in setServerLocators and the check
// in moveTarget this keeps m_current either -1 or valid, which other methods rely on when they
// index m_locators. The target address is not touched here.
void HttpChannel::setCurrentLocatorIndex(int index)
{
    std::lock_guard lock(m_mutex);
    m_current = index >= 0 && index < m_locators.size() ? index : -1;
}

std::optional<ServerLocator> HttpChannel::currentLocator() const
{
    std::lock_guard lock(m_mutex);
    if (m_current < 0)
        return std::nullopt;
    return m_locators[m_current];
}

bool HttpChannel::hasEnabledLocator() const
{
    std::lock_guard lock(m_mutex);
    return std::any_of(m_locators.begin(), m_locators.end(), [](const ServerLocator& l) { return l.enabled; });
}

void HttpChannel::setExceptionHandler(ExceptionHandler handler)
{
    setLocked(m_exceptionHandler, std::move(handler));
}

void HttpChannel::setLoginNeededHandler(ExceptionHandler handler)
{
    setLocked(m_loginNeededHandler, std::move(handler));
}

HttpChannel::ChannelHandler HttpChannel::afterProbingHandler() const
{
    return locked(m_afterProbingHandler);
}

void HttpChannel::setAfterProbingHandler(ChannelHandler handler)
{
    setLocked(m_afterProbingHandler, std::move(handler));
}

void HttpChannel::setProgressHandler(ProgressHandler handler)
{
    setLocked(m_progressHandler, std::move(handler));
}

void HttpChannel::setSendStreamHandler(ChannelHandler handler)
{
    setLocked(m_sendStreamHandler, std::move(handler));
}

void HttpChannel::setReceiveStreamHandler(ChannelHandler handler)
{
    setLocked(m_receiveStreamHandler, std::move(handler));
}

// The delay and the handler change under one lock, so perform reads a matching pair. An empty
// handler turns the notice off, and a negative delay counts as 0, which gives the notice on the
// first pass of a transfer still running.
void HttpChannel::setSlowCallHandler(int afterMs, SlowCallHandler handler)
{
    std::lock_guard lock(m_mutex);
    m_slowCallAfterMs = std::max(0, afterMs);
    m_slowCallHandler = std::move(handler);
}

QStringList HttpChannel::connectionFailureTexts()
{
    QStringList texts;
    for (CURLcode code : connectionFailureCodes)
        texts.append(curlText(code));
    return texts;
}

// Recognises the error in two forms: the typed exception, or an unregistered server exception that
// carries the same class name, compared without case. dispatch uses the answer to choose between
// the login handler and the general one.
bool HttpChannel::isSessionNotFound(const std::exception& error)
{
    static const QString name = SessionNotFoundError(QString()).className();
    if (dynamic_cast<const SessionNotFoundError*>(&error))
        return true;
    const auto* server = dynamic_cast<const UnregisteredServerException*>(&error);
    return server && server->serverClassName().compare(name, Qt::CaseInsensitive) == 0;
}

// Returns the reason for refusing an address, or nothing when it is acceptable. https passes for
// any host, http only for a loopback one. Probes treat a problem as no answer, whereas
// checkAddress throws it.
std::optional<QString> HttpChannel::addressProblem(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || parsed.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QStringLiteral("Not an http or https address: \"%1\"").arg(url);
    if (scheme == QLatin1String("http") && !isLoopbackHost(parsed.host()))
        return QStringLiteral("Plain HTTP is refused for \"%1\": only a loopback host may be reached without TLS").arg(url);
    return std::nullopt;
}

void HttpChannel::checkAddress(const QString& url)
{
    if (const std::optional<QString> problem = addressProblem(url))
        throw RemotingError(*problem);
}

// The values and their generation are read under one lock, so the number always describes exactly
// the returned settings.
HttpChannel::Settings HttpChannel::settings(quint64* generation) const
{
    std::lock_guard lock(m_mutex);
    if (generation)
        *generation = m_settingsGeneration;
    return {m_userAgent, m_caFile, m_timeoutMs};
}

// Drops the handles together with any live connection. References into m_connection dangle
// afterwards, and the next attempt builds a new one.
void HttpChannel::resetConnection()
{
    m_connection.reset();
}

// Makes one POST and returns the body of a 200 answer; everything else is thrown. A lost
// connection is a ConnectionError, other transport errors and statuses are a RemotingError, and an
// exception of the progress handler comes out unchanged.
QByteArray HttpChannel::attempt(const QByteArray& request, bool& replyStarted)
{
    const QString url = targetUrl();
    if (url.isEmpty())
        throw RemotingError(QStringLiteral("The channel %1 has no target address").arg(name()));
    if (!m_connection)
        m_connection = std::make_unique<Connection>();
    Connection& connection = *m_connection;
    CURL* curl = connection.curl;
    Transfer& transfer = connection.transfer;
    quint64 generation = 0;
    ProgressHandler progress;
    bool sendOnce = false;
    {
        std::lock_guard lock(m_mutex);
        generation = m_settingsGeneration;
        progress = m_progressHandler;
        sendOnce = m_sendsOnce;
    }
    if (curl && (!connection.configured || connection.url != url || connection.settingsGeneration != generation)) {
        checkAddress(url);
        // The generation is read again with the settings: had a setter run since the first read,
        // pairing the older number with newer values would cause a needless second configure.
        const Settings s = settings(&generation);
        connection.configure(url, s, generation);
    }
    if (!curl || !connection.multi || !connection.headers || !connection.configured) {
        resetConnection();
        throw RemotingError(QStringLiteral("The HTTP transport cannot start"));
    }

    transfer.channel = this;
    transfer.progress = std::move(progress);
    transfer.reply = QByteArray();
    transfer.started = false;
    std::fill(std::begin(transfer.last), std::end(transfer.last), -1);
    transfer.error = nullptr;
    transfer.requests = 0;
    transfer.sendOnce = sendOnce;
    transfer.resendRefused = false;
    // libcurl writes the buffer only when it has something to say, so without this an earlier
    // error text could be attached to a later failure.
    connection.errorBuffer[0] = 0;
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.constData());
    // The request is binary and may contain zero bytes; without an explicit size libcurl would
    // measure it as a C string and stop at the first one.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.size()));
    if (connection.progress != bool(transfer.progress)) {
        connection.progress = bool(transfer.progress);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, connection.progress ? 0L : 1L);
    }
    CURLcode code;
    long status = 0;
    bool noAnswer = false;
    {
        // The request's bytes and the handler are the caller's: nothing keeps them once it returns.
        const auto detach = qScopeGuard([curl, &transfer] {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, nullptr);
            transfer.progress = nullptr;
        });
        code = CURLcode(perform(connection, noAnswer));
        if (code == CURLE_OK)
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    }
    // Copied out before the throws below, because dispatch reads it while handling the
    // ConnectionError.
    replyStarted = transfer.started;
    // Tested ahead of the result code: the abort requested by the progress callback is also an
    // error code, and would otherwise hide the handler's own exception.
    if (transfer.error)
        std::rethrow_exception(std::exchange(transfer.error, nullptr));
    if (transfer.resendRefused) {
        resetConnection();
        throw ConnectionError(int(CURLE_GOT_NOTHING), curlText(CURLE_GOT_NOTHING),
                              QStringLiteral("The connection closed before any reply byte; the request is not sent again"));
    }
    if (code != CURLE_OK) {
        // The text is copied here because the error buffer is destroyed with the connection a few
        // lines further down.
        const QString detail = noAnswer ? QStringLiteral("No answer for %1 ms").arg(noAnswerTimeoutMs())
                                        : QString::fromUtf8(connection.errorBuffer);
        // A broken transfer leaves nothing worth keeping on the connection.
        resetConnection();
        // The last argument is true for the three codes where no connection was made, so the
        // request cannot have reached the server; for a timeout or a receive error that is
        // unknown.
        if (isConnectionFailure(code))
            throw ConnectionError(int(code), curlText(code), detail,
                                  code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_RESOLVE_PROXY);
        throw RemotingError(QStringLiteral("HTTP transport error: %1%2").arg(curlText(code), detail.isEmpty() ? QString() : QStringLiteral(" (") + detail + QLatin1Char(')')));
    }
    if (status != 200)
        throw RemotingError(QStringLiteral("The server at %1 answered with HTTP status %2").arg(url).arg(status));
    return std::exchange(transfer.reply, QByteArray());
}

// Drives the transfer step by step instead of blocking in one libcurl call, which leaves room
// between steps to measure silence and announce a slow call. Returns a CURLcode as an int, and
// sets noAnswer only when its own silence limit ended the transfer, so attempt can tell that apart
// from libcurl's overall timeout.
int HttpChannel::perform(Connection& connection, bool& noAnswer)
{
    using Clock = std::chrono::steady_clock;
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    int limitMs = 0;
    int slowAfterMs = 0;
    SlowCallHandler slowHandler;
    {
        std::lock_guard lock(m_mutex);
        limitMs = m_noAnswerTimeoutMs;
        slowAfterMs = m_slowCallAfterMs;
        slowHandler = m_slowCallHandler;
    }
    CURLM* multi = connection.multi;
    CURL* curl = connection.curl;
    if (curl_multi_add_handle(multi, curl) != CURLM_OK)
        return CURLE_FAILED_INIT;
    bool slow = false;
    // Runs on each way out, including exceptions. The easy handle must leave the multi handle
    // before the next request can add it again, and a slow notice that was given is always matched
    // by a closing one.
    const auto end = qScopeGuard([&] {
        curl_multi_remove_handle(multi, curl);
        if (slow)
            slowHandler(*this, false);
    });
    const Clock::time_point start = Clock::now();
    Clock::time_point moved = start;
    curl_off_t seen = -1;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK)
            return CURLE_FAILED_INIT;
        if (running == 0)
            break;
        const Clock::time_point now = Clock::now();
        curl_off_t sent = 0;
        curl_off_t received = 0;
        long headers = 0;
        curl_easy_getinfo(curl, CURLINFO_SIZE_UPLOAD_T, &sent);
        curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &received);
        curl_easy_getinfo(curl, CURLINFO_HEADER_SIZE, &headers);
        // Any growth in bytes sent, body bytes or header bytes restarts the silence clock, so a
        // long transfer that keeps moving is not cut off. seen starts at -1 so that the first pass
        // counts as movement.
        if (sent + received + headers != seen) {
            seen = sent + received + headers;
            moved = now;
        }
        const long long elapsed = duration_cast<milliseconds>(now - start).count();
        if (slowHandler && !slow && elapsed >= slowAfterMs) {
            // Set before the handler runs: the notice is given once per transfer, and the closing
            // call still follows if this one throws.
            slow = true;
            slowHandler(*this, true);
        }
        long long waitMs = 1000;
        if (limitMs > 0) {
            const long long quiet = duration_cast<milliseconds>(now - moved).count();
            if (quiet >= limitMs) {
                noAnswer = true;
                return CURLE_OPERATION_TIMEDOUT;
            }
            // Sleeps no longer than the next deadline. With a limit of 30000 ms and 29400 ms of
            // silence the wait is 600 ms instead of 1000; a pending slow notice shortens it
            // likewise. Network activity ends the poll earlier.
            waitMs = std::min(waitMs, limitMs - quiet);
        }
        if (slowHandler && !slow)
            waitMs = std::min(waitMs, slowAfterMs - elapsed);
        // At least 1 ms, so that a deadline already reached does not pass zero or a negative wait
        // to the poll.
        curl_multi_poll(multi, nullptr, 0, int(std::max(1LL, waitMs)), nullptr);
    }
    int left = 0;
    // The result has to be read while the easy handle is still attached, as removing it from the
    // multi handle discards its message. The guard above runs only after the return value is
    // taken.
    while (CURLMsg* message = curl_multi_info_read(multi, &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == curl)
            return message->data.result;
    return CURLE_GOT_NOTHING;
}

QByteArray HttpChannel::transmit(const QByteArray& request)
{
    bool started = false;
    return attempt(request, started);
}

// The index is checked again because the list may have been replaced after the caller picked it
// under an earlier lock. The target address is set only when it differs from the locator's host.
void HttpChannel::moveTarget(int index)
{
    QString host;
    {
        std::lock_guard lock(m_mutex);
        if (index < 0 || index >= m_locators.size())
            return;
        m_current = index;
        host = m_locators[index].host;
    }
    if (targetUrl() != host)
        setTargetUrl(host);
}

// Moves the target before an attempt, if at all. Only the first attempt of a call advances the
// load balancing; a retry stays on its locator unless fault tolerance finds it disabled.
void HttpChannel::chooseLocator(bool newCall)
{
    int target = -1;
    {
        std::lock_guard lock(m_mutex);
        if (m_locators.isEmpty() || m_current < 0)
            return;
        if (newCall && m_options.testFlag(DispatchOption::LoadBalanced)) {
            const auto balancing = [](const ServerLocator& l) { return l.enabled && l.loadBalance; };
            // The first balanced call stays on the current locator if that one takes part. With A,
            // B and C all balancing and A current, successive calls go to A, B, C, A.
            if (!m_balanceStarted && balancing(m_locators[m_current]))
                target = m_current;
            else
                target = nextLocator(m_locators, m_current, balancing);
            m_balanceStarted = true;
        }
        if (target < 0)
            target = m_current;
        // If no locator is enabled the disabled one is kept, so the call is still tried and fails
        // with a real error.
        if (m_options.testFlag(DispatchOption::FaultTolerant) && !m_locators[target].enabled) {
            const int enabled = nextLocator(m_locators, target, [](const ServerLocator& l) { return l.enabled; });
            if (enabled >= 0)
                target = enabled;
        }
        if (target == m_current)
            target = -1;
    }
    if (target >= 0)
        moveTarget(target);
}

// Remembers the host for the rest of this call, and with disableOnFailure switches the locator off
// for later calls too. Without fault tolerance or a current locator nothing is recorded.
void HttpChannel::noteTransportFailure(CallState& call)
{
    std::lock_guard lock(m_mutex);
    if (!m_options.testFlag(DispatchOption::FaultTolerant) || m_current < 0)
        return;
    ServerLocator& locator = m_locators[m_current];
    call.failedHosts.insert(locator.host);
    if (locator.disableOnFailure)
        locator.enabled = false;
}

// Moves to the next enabled locator whose host has not failed in this call, and returns false when
// none is left. Hosts are compared, not positions, so two entries with one host are both skipped
// after a single failure. Outside dispatch there is no call to judge by, and the answer is false.
bool HttpChannel::failOver()
{
    if (!m_call)
        return false;
    int target = -1;
    {
        std::lock_guard lock(m_mutex);
        if (!m_options.testFlag(DispatchOption::FaultTolerant) || m_locators.isEmpty())
            return false;
        const QSet<QString>& failed = m_call->failedHosts;
        target = nextLocator(m_locators, m_current, [&failed](const ServerLocator& l) { return l.enabled && !failed.contains(l.host); });
    }
    if (target < 0)
        return false;
    moveTarget(target);
    return true;
}

// Sends the message and reads its reply, repeating for as long as a handler sets retry. The body
// is taken once before the loop, so each attempt sends the same bytes.
void HttpChannel::dispatch(BinMessage& message)
{
    const QByteArray request = message.body();
    CallState call;
    call.message = &message;
    // A handler may dispatch another message on the same channel, such as a login. The outer call
    // is restored afterwards, so its list of failed hosts is not mixed with the inner one's.
    CallState* const outer = m_call;
    m_call = &call;
    const auto restore = qScopeGuard([this, outer] { m_call = outer; });

    runDeferredProbing();
    bool newCall = true;
    for (;;) {
        ChannelHandler sendStream;
        ChannelHandler receiveStream;
        {
            std::lock_guard lock(m_mutex);
            sendStream = m_sendStreamHandler;
            receiveStream = m_receiveStreamHandler;
        }
        try {
            chooseLocator(newCall);
            newCall = false;
            if (sendStream)
                sendStream(*this);
            bool started = false;
            QByteArray reply;
            try {
                reply = attempt(request, started);
            } catch (const ConnectionError&) {
                // Recorded before the error reaches the handler, so a failOver called from there
                // already passes over this host. An HTTP status error is no ConnectionError and
                // does not count against the locator.
                noteTransportFailure(call);
                if (started && receiveStream)
                    receiveStream(*this);
                throw;
            }
            if (receiveStream)
                receiveStream(*this);
            message.readReply(reply);
            return;
        } catch (const std::exception& error) {
            // Errors from readReply arrive here as well as transport errors. retry starts false,
            // so with no handler, or one that leaves it alone, the original exception goes on to
            // the caller.
            bool retry = false;
            ExceptionHandler handler;
            const bool loginNeeded = isSessionNotFound(error);
            {
                std::lock_guard lock(m_mutex);
                handler = loginNeeded ? m_loginNeededHandler : m_exceptionHandler;
            }
            if (handler)
                handler(*this, error, retry);
            if (!retry)
                throw;
        }
    }
}

// Works on a copy of the locators, so the lock is not held during network waits. The new enabled
// flags are written back together at the end.
void HttpChannel::probeRound(const std::atomic<bool>* stop)
{
    // With stop (the prober thread), the owner runs the after-probing handler at its next call.
    QList<ServerLocator> locators;
    quint64 generation = 0;
    {
        std::lock_guard lock(m_mutex);
        locators = m_locators;
        generation = m_locatorsGeneration;
    }
    const Settings s = settings(nullptr);
    // A probe waits no longer for its answer than a call would.
    const int limitMs = noAnswerTimeoutMs();
    const int timeoutMs = limitMs > 0 ? std::min(limitMs, probeTimeoutMs) : probeTimeoutMs;
    QList<bool> enabled;
    for (const ServerLocator& l : locators) {
        bool on = l.enabled;
        if (l.enabled ? l.probeWhenEnabled : l.probeWhenDisabled) {
            const bool answered = probeAddress(l.host, s.userAgent, s.caFile, timeoutMs, stop);
            // A stopped probe looks just like a failed one, so the round ends here before the
            // aborted result can disable a locator.
            if (stop && stop->load())
                return;
            // An answer can only enable and a silence can only disable, each if the locator allows
            // it. A disabled locator that answers with enableOnProbeSuccess off stays disabled.
            if (answered && l.enableOnProbeSuccess)
                on = true;
            else if (!answered && l.disableOnProbeFailure)
                on = false;
        }
        enabled.append(on);
    }
    std::lock_guard lock(m_mutex);
    if (stop)
        m_probedPending = true;
    // The list was replaced while probing, so position i may now be another server or lie beyond
    // the end.
    if (generation != m_locatorsGeneration)
        return;
    for (qsizetype i = 0; i < enabled.size(); ++i)
        m_locators[i].enabled = enabled[i];
}

void HttpChannel::probeAllServers()
{
    probeRound(nullptr);
    resetConnection();
    ChannelHandler handler;
    {
        std::lock_guard lock(m_mutex);
        // The handler is about to run here, so a notice left by the prober thread is cleared and
        // does not run it a second time at the next dispatch.
        m_probedPending = false;
        handler = m_afterProbingHandler;
    }
    if (handler)
        handler(*this);
}

// Called by dispatch, which brings the after-probing handler onto the calling thread. The first
// look at the flag spares the lock in the usual case; the second, under the lock, settles it.
void HttpChannel::runDeferredProbing()
{
    if (!m_probedPending.load(std::memory_order_acquire))
        return;
    ChannelHandler handler;
    {
        std::lock_guard lock(m_mutex);
        if (!m_probedPending)
            return;
        m_probedPending = false;
        handler = m_afterProbingHandler;
    }
    if (handler)
        handler(*this);
}

void HttpChannel::restartProber()
{
    // The old thread must be joined first: assigning to a std::thread that is still joinable ends
    // the process, and clearing the stop flag early could leave the old loop running.
    stopProber();
    m_proberStop = false;
    m_prober = std::thread([this] { proberLoop(); });
}

void HttpChannel::stopProber()
{
    if (!m_prober.joinable())
        return;
    {
        std::lock_guard lock(m_proberMutex);
        // Set under the mutex the prober waits with. Otherwise the flag and the wake-up could fall
        // between its check and its sleep, and the join would last until the interval ran out.
        m_proberStop = true;
    }
    m_proberWake.notify_all();
    m_prober.join();
}

// Waits one full interval before the first round and reads the interval again each time. A value
// of 0 or less becomes 1 ms, and a stop ends the wait at once.
void HttpChannel::proberLoop()
{
    for (;;) {
        const int frequency = std::max(1, probeFrequencyMs());
        {
            std::unique_lock lock(m_proberMutex);
            if (m_proberWake.wait_for(lock, std::chrono::milliseconds(frequency), [this] { return m_proberStop.load(); }))
                return;
        }
        probeRound(&m_proberStop);
        if (m_proberStop)
            return;
    }
}

} // namespace remoting
