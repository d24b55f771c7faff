#pragma once

#include "platform/remoting/ServerLocator.h"
#include "platform/remoting/TransportChannel.h"

#include <QtCore/QByteArray>
#include <QtCore/QFlags>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace remoting {

// The message encryption a channel is configured with. The channel keeps and hands these on as
// the system sets them; what protects the wire is TLS, so nothing is encrypted with them here.
enum class EncryptionMethod { None, DES, Blowfish, TwoFish, Rijndael };
struct ChannelEncryption {
    EncryptionMethod method = EncryptionMethod::None;
    QString sendKey;
    QString receiveKey;
    bool compress = false;

    bool operator==(const ChannelEncryption& other) const = default;
};

// The HTTP transport over libcurl: each request is one POST of the message's bytes to the target
// address, blocking the calling thread. HTTPS is verified against the system's authorities (or
// the CA file set); plain HTTP is refused for any host but a loopback one, and redirects are not
// followed.
//
// A dispatch runs the request until it succeeds or a handler lets its failure through:
//   - a reply carrying the server's session-not-found exception goes to the login-needed handler;
//   - any other failure (transport or server exception) goes to the exception handler;
//   - either sets retry to send the same request bytes again; without handlers nothing is retried.
// With fault tolerance, a transport failure disables the locator when it is to be disabled on
// failure, and the retry goes to the next enabled locator when the current one is disabled;
// failOver() moves the call under way to a locator it has not tried yet. With load balancing each
// new call goes to the next enabled balancing locator. Probing asks every locator for an answer
// (a GET; any HTTP answer counts) and enables or disables it; periodic probing runs on a thread of its
// own and the after-probing handler then runs at the start of the owner's next call.
//
// An attempt that moves no byte either way for the no-answer time fails as a timed-out connection
// (a ConnectionError, "Timeout was reached"), whatever the time-out of the whole transfer; the
// slow-call handler hears when an attempt has lasted its time and, on every path, when it ends.
//
// A channel belongs to one thread; its settings and locators may be read from others (worker
// channels copy them, the prober thread probes).
class HttpChannel final : public TransportChannel {
public:
    enum class DispatchOption : unsigned { FaultTolerant = 0x1, LoadBalanced = 0x2 };
    Q_DECLARE_FLAGS(DispatchOptions, DispatchOption)
    enum class Direction { Send, Receive };

    using ExceptionHandler = std::function<void(HttpChannel& sender, const std::exception& error, bool& retry)>;
    using ChannelHandler = std::function<void(HttpChannel& sender)>;
    using ProgressHandler = std::function<void(HttpChannel& sender, Direction direction, qint64 total, qint64 transferred)>;
    using SlowCallHandler = std::function<void(HttpChannel& sender, bool slow)>;

    static constexpr int defaultTimeoutMs = 43'200'000;
    static constexpr int defaultProbeFrequencyMs = 60'000;
    static constexpr int probeTimeoutMs = 5'000;

    explicit HttpChannel(QString name = QString());
    HttpChannel(const HttpChannel&) = delete;
    HttpChannel& operator=(const HttpChannel&) = delete;
    ~HttpChannel() override;

    QString name() const override;
    void setName(const QString& name);

    int timeoutMs() const;
    void setTimeoutMs(int ms);
    // 0: no limit (the default).
    int noAnswerTimeoutMs() const;
    void setNoAnswerTimeoutMs(int ms);
    QString userAgent() const;
    void setUserAgent(const QString& agent);
    // A PEM file of the authorities to trust instead of the system's; empty: the system's.
    QString caFile() const;
    void setCaFile(const QString& file);
    DispatchOptions dispatchOptions() const;
    void setDispatchOptions(DispatchOptions options);
    bool probeServers() const;
    void setProbeServers(bool on);
    int probeFrequencyMs() const;
    void setProbeFrequencyMs(int ms);

    // A worker channel whose failures are not retried.
    bool givesUp() const;
    void setGivesUp(bool on);
    // While on, a request leaves at most once (a call that must not run twice). libcurl sends a
    // request again, by itself, when the kept connection it went on closes before any reply byte;
    // that second send is refused and the call fails with a ConnectionError after which the
    // request may have arrived. A kept connection found closed before the request left is
    // replaced as usual.
    bool sendsOnce() const;
    void setSendsOnce(bool on);
    // The login applied the session's encryption to this channel.
    bool encryptionApplied() const;
    void setEncryptionApplied(bool on);
    ChannelEncryption encryption() const;
    void setEncryption(const ChannelEncryption& encryption);

    QList<ServerLocator> serverLocators() const;
    // Replaces the locators; none is current then.
    void setServerLocators(const QList<ServerLocator>& locators);
    // -1 when none is current.
    int currentLocatorIndex() const;
    void setCurrentLocatorIndex(int index);
    std::optional<ServerLocator> currentLocator() const;
    bool hasEnabledLocator() const;

    // Probes every locator now, drops the kept connection and runs the after-probing handler.
    void probeAllServers();
    // Drops the kept connection: the next request opens a new one.
    void resetConnection();
    // Inside a handler of a call: moves the call to the next enabled locator (after the current
    // one, wrapping) that the call has not failed on. False when there is none, outside a call and
    // without fault tolerance.
    bool failOver();
    // Inside a handler of a call: the message being dispatched; null outside a call.
    BinMessage* dispatchingMessage() const { return m_call ? m_call->message : nullptr; }

    void setExceptionHandler(ExceptionHandler handler);
    void setLoginNeededHandler(ExceptionHandler handler);
    ChannelHandler afterProbingHandler() const;
    void setAfterProbingHandler(ChannelHandler handler);
    void setProgressHandler(ProgressHandler handler);
    // Before the request is sent; when its reply has begun to arrive (also when it was then cut).
    void setSendStreamHandler(ChannelHandler handler);
    void setReceiveStreamHandler(ChannelHandler handler);
    // Runs with true once an attempt has lasted afterMs, then with false when that attempt ends.
    // On the calling thread, inside the call; it must not call the channel.
    void setSlowCallHandler(int afterMs, SlowCallHandler handler);

    void dispatch(BinMessage& message) override;

    // The texts of the transport failures that mean the server could not be reached or the
    // connection was lost (ConnectionError carries exactly one of them), in the order of the
    // transport's codes.
    static QStringList connectionFailureTexts();
    // The server no longer knows the request's session.
    static bool isSessionNotFound(const std::exception& error);
    // What is wrong with an address: it must be http or https with a host, and https unless the
    // host is a loopback one. checkAddress raises it as a RemotingError.
    static std::optional<QString> addressProblem(const QString& url);
    static void checkAddress(const QString& url);

protected:
    // One attempt to the target address, without handlers.
    QByteArray transmit(const QByteArray& request) override;

private:
    struct CallState {
        BinMessage* message = nullptr;
        QSet<QString> failedHosts;
    };
    struct Transfer;
    struct Settings {
        QString userAgent;
        QString caFile;
        int timeoutMs = 0;
    };
    struct Connection;

    // With the generation of the settings, which each change of one moves on.
    Settings settings(quint64* generation) const;
    // A member's value read, and one written, under the mutex.
    template <class T>
    T locked(const T& member) const
    {
        std::lock_guard lock(m_mutex);
        return member;
    }
    template <class T>
    void setLocked(T& member, T value)
    {
        std::lock_guard lock(m_mutex);
        member = std::move(value);
    }
    QByteArray attempt(const QByteArray& request, bool& replyStarted);
    // Runs the connection's transfer to its end, watching the no-answer time and the slow call.
    int perform(Connection& connection, bool& noAnswer);
    void chooseLocator(bool newCall);
    void noteTransportFailure(CallState& call);
    void moveTarget(int index);
    void runDeferredProbing();
    // Probes a snapshot of the locators and writes the results back when they did not change.
    void probeRound(const std::atomic<bool>* stop);
    void restartProber();
    void stopProber();
    void proberLoop();

    mutable std::mutex m_mutex;
    QString m_name;
    int m_timeoutMs = defaultTimeoutMs;
    int m_noAnswerTimeoutMs = 0;
    quint64 m_settingsGeneration = 0;
    QString m_userAgent;
    QString m_caFile;
    DispatchOptions m_options;
    bool m_probeServers = false;
    int m_probeFrequencyMs = defaultProbeFrequencyMs;
    bool m_givesUp = false;
    bool m_sendsOnce = false;
    bool m_encryptionApplied = false;
    ChannelEncryption m_encryption;
    QList<ServerLocator> m_locators;
    quint64 m_locatorsGeneration = 0;
    int m_current = -1;
    bool m_balanceStarted = false;
    // Written under the mutex; read without it first, so that a call with no probing pending
    // takes no lock for it.
    std::atomic<bool> m_probedPending{false};

    ExceptionHandler m_exceptionHandler;
    ExceptionHandler m_loginNeededHandler;
    ChannelHandler m_afterProbingHandler;
    ProgressHandler m_progressHandler;
    ChannelHandler m_sendStreamHandler;
    ChannelHandler m_receiveStreamHandler;
    SlowCallHandler m_slowCallHandler;
    int m_slowCallAfterMs = 0;

    // The kept connection, used by the owner thread only.
    std::unique_ptr<Connection> m_connection;
    CallState* m_call = nullptr;

    std::thread m_prober;
    std::mutex m_proberMutex;
    std::condition_variable m_proberWake;
    std::atomic<bool> m_proberStop{false};
};

Q_DECLARE_OPERATORS_FOR_FLAGS(HttpChannel::DispatchOptions)

} // namespace remoting
