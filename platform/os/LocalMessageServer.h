#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace os {

// The stand-in of a message pipe: a local socket, reachable by its owner only (mode 0600 in a
// folder of the user's), on which every connection carries one message, ended by the peer closing
// its side. Connections of a peer running as another user are dropped unread, and so are messages
// longer than MaxMessage. Runs on the thread that owns it, from its event loop.
class LocalMessageServer {
public:
    static constexpr qsizetype MaxMessage = 4096;

    using Handler = std::function<void(const QByteArray& message)>;

    LocalMessageServer();
    ~LocalMessageServer();
    LocalMessageServer(const LocalMessageServer&) = delete;
    LocalMessageServer& operator=(const LocalMessageServer&) = delete;

    // Receives every accepted message, whole and in arrival order of completion.
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Called for each connection dropped without a message (another user, too long).
    void setRefusedHandler(std::function<void()> handler) { m_refused = std::move(handler); }

    // Listens on the socket of that name (localSocketPath), replacing a stale one; false when the
    // socket cannot be made.
    bool listen(const QString& name);
    void close();
    bool isListening() const;
    QString path() const;

private:
    void accept();
    void read(QLocalSocket* socket);

    std::unique_ptr<QLocalServer> m_server;
    Handler m_handler;
    std::function<void()> m_refused;
};

// The path of the local socket of that name: in $XDG_RUNTIME_DIR when set, else in a folder
// "velda-<uid>" of the temporary folder, made with mode 0700 when missing and refused (empty
// path) when it belongs to another user or others can enter it. Names are plain file names.
QString localSocketPath(const QString& name);

// The user the peer of a connected local socket runs as; none when the system cannot tell.
std::optional<uid_t> peerUserId(int socketDescriptor);
// Whether a peer may talk to this process: it runs as the same effective user.
bool isOwnUser(std::optional<uid_t> peer);

enum class LocalSendResult { Sent, NotListening, Busy, Failed };

// Writes one message to the local socket of that name and closes the connection; no answer is
// read. NotListening when nobody serves the name; Busy when the connection did not complete in
// waitMs.
LocalSendResult sendLocalMessage(const QString& name, const QByteArray& message, int waitMs);

} // namespace os
