#pragma once

#include "platform/core/Exception.h"
#include "platform/core/Registry.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace remoting {

// A server exception whose class the client has not registered.
class UnregisteredServerException : public core::Exception {
public:
    UnregisteredServerException(QString serverClassName, QString serverMessage);

    const QString& serverClassName() const { return m_serverClassName; }
    // The message as the server sent it, without the prefix.
    const QString& serverMessage() const { return m_serverMessage; }
    QString className() const override { return QStringLiteral("EUnregisteredServerException"); }

private:
    QString m_serverClassName;
    QString m_serverMessage;
};

// A refusal that a server sends for its user to read: the message is the detail, a line break and
// the text for the user, which stays the last line when a caller prefixes the message.
QString refusalMessage(const QString& detail, const QString& userText);
// The text for the user of a refusal's message; none for a message of one line.
std::optional<QString> refusalUserText(const QString& serverMessage);

// The classes under which exceptions named in a server reply are raised on the client, kept in a
// core::Registry. Class names are compared without regard to case. Registration happens at
// start-up; lookups may run on any thread.
class ServerExceptionRegistry {
public:
    // Builds the exception for a message (already prefixed).
    using Factory = std::function<std::exception_ptr(const QString& message)>;
    struct ExceptionClass {
        Factory factory;
    };

    // Over classes of its own.
    ServerExceptionRegistry();
    explicit ServerExceptionRegistry(core::Registry<ExceptionClass>& classes);
    ServerExceptionRegistry(const ServerExceptionRegistry&) = delete;
    ServerExceptionRegistry& operator=(const ServerExceptionRegistry&) = delete;

    // Over the process's classes.
    static ServerExceptionRegistry& instance();

    // A class registered again replaces the earlier factory and keeps its place in the order.
    void registerClass(const QString& className, Factory factory);
    template <class E>
    void registerClass()
    {
        registerClass(E(QString()).className(),
                      [](const QString& message) { return std::make_exception_ptr(E(message)); });
    }

    bool isRegistered(const QString& className) const;
    // In registration order.
    QStringList classNames() const;

    // Throws the registered class with "An exception was raised on the server: <message>", or
    // UnregisteredServerException with "An exception of type <class> was raised on the server:
    // <message>".
    [[noreturn]] void raise(const QString& className, const QString& message) const;

private:
    std::unique_ptr<core::Registry<ExceptionClass>> m_own;
    core::Registry<ExceptionClass>& m_classes;
};

} // namespace remoting

template <>
inline constexpr core::RegistryOptions core::registryOptions<remoting::ServerExceptionRegistry::ExceptionClass>{Qt::CaseInsensitive,
                                                                                                               core::Duplicates::Replace};
