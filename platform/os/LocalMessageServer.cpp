#include "platform/os/LocalMessageServer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace os {

namespace {

// Set on a connection once its message was taken or it was refused.
constexpr const char* ReadProperty = "messageTaken";

// A folder of the user's that nobody else may enter; empty when it cannot be had.
QString privateFolder(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)
        return QString();
    return folder;
}

} // namespace

QString localSocketPath(const QString& name)
{
    if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..")
        return QString();
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty())
        folder = privateFolder(QDir(QDir::tempPath()).filePath(QStringLiteral("velda-%1").arg(::geteuid())));
    if (folder.isEmpty())
        return QString();
    return QDir(folder).filePath(name);
}

std::optional<uid_t> peerUserId(int socketDescriptor)
{
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    if (::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

bool isOwnUser(std::optional<uid_t> peer)
{
    return peer && *peer == ::geteuid();
}

LocalMessageServer::LocalMessageServer() = default;

LocalMessageServer::~LocalMessageServer()
{
    close();
}

bool LocalMessageServer::listen(const QString& name)
{
    close();
    const QString path = localSocketPath(name);
    if (path.isEmpty())
        return false;
    m_server = std::make_unique<QLocalServer>();
    // Made in a private folder with the owner's rights alone, then moved into place.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(path);
    if (!m_server->listen(path)) {
        m_server.reset();
        return false;
    }
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        close();
        return false;
    }
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] { accept(); });
    return true;
}

void LocalMessageServer::close()
{
    if (!m_server)
        return;
    m_server->close();
    m_server.reset();
}

bool LocalMessageServer::isListening() const
{
    return m_server && m_server->isListening();
}

QString LocalMessageServer::path() const
{
    return m_server ? m_server->fullServerName() : QString();
}

void LocalMessageServer::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
            read(socket);
            socket->deleteLater();
        });
        if (!isOwnUser(peerUserId(int(socket->socketDescriptor())))) {
            socket->setProperty(ReadProperty, true);
            socket->abort();
            if (m_refused)
                m_refused();
            continue;
        }
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            if (socket->bytesAvailable() <= MaxMessage)
                return;
            socket->setProperty(ReadProperty, true);
            socket->abort();
            if (m_refused)
                m_refused();
        });
        QObject::connect(socket, &QLocalSocket::readChannelFinished, socket, [this, socket] { read(socket); });
        if (socket->state() != QLocalSocket::ConnectedState)
            read(socket);
    }
}

void LocalMessageServer::read(QLocalSocket* socket)
{
    if (socket->property(ReadProperty).toBool())
        return;
    socket->setProperty(ReadProperty, true);
    const QByteArray message = socket->readAll();
    socket->disconnectFromServer();
    if (message.size() > MaxMessage) {
        if (m_refused)
            m_refused();
        return;
    }
    if (m_handler)
        m_handler(message);
}

LocalSendResult sendLocalMessage(const QString& name, const QByteArray& message, int waitMs)
{
    const QString path = localSocketPath(name);
    if (path.isEmpty())
        return LocalSendResult::Failed;
    QLocalSocket socket;
    socket.connectToServer(path, QIODevice::WriteOnly);
    if (!socket.waitForConnected(waitMs)) {
        switch (socket.error()) {
        case QLocalSocket::ServerNotFoundError:
        case QLocalSocket::ConnectionRefusedError:
            return LocalSendResult::NotListening;
        case QLocalSocket::SocketTimeoutError:
            return LocalSendResult::Busy;
        default:
            return LocalSendResult::Failed;
        }
    }
    socket.write(message);
    socket.flush();
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(waitMs)) {
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(waitMs);
    return LocalSendResult::Sent;
}

} // namespace os
