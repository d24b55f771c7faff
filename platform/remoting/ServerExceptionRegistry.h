#pragma once

#include "platform/core/Exception.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <exception>
#include <functional>
#include <shared_mutex>
#include <utility>

namespace remoting {

// A server exception whose class the client has not registered.
class UnregisteredServerException : public core::Exception {
public:
    UnregisteredServerException(QString serverClassName, const QString& serverMessage);

    const QString& serverClassName() const { return m_serverClassName; }
    QString className() const override { return QStringLiteral("EUnregisteredServerException"); }

private:
    QString m_serverClassName;
};

// The classes under which exceptions named in a server reply are raised on the client. Class
// names are compared without regard to case. Registration happens at start-up; lookups may run
// on any thread.
class ServerExceptionRegistry {
public:
    // Builds the exception for a message (already prefixed).
    using Factory = std::function<std::exception_ptr(const QString& message)>;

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
    mutable std::shared_mutex m_mutex;
    QList<std::pair<QString, Factory>> m_classes;
};

} // namespace remoting
