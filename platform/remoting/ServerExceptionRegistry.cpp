#include "platform/remoting/ServerExceptionRegistry.h"

#include <mutex>

namespace remoting {

UnregisteredServerException::UnregisteredServerException(QString serverClassName, const QString& serverMessage)
    : core::Exception(QStringLiteral("An exception of type %1 was raised on the server: %2")
                          .arg(serverClassName, serverMessage))
    , m_serverClassName(std::move(serverClassName))
{
}

ServerExceptionRegistry& ServerExceptionRegistry::instance()
{
    static ServerExceptionRegistry registry;
    return registry;
}

void ServerExceptionRegistry::registerClass(const QString& className, Factory factory)
{
    std::unique_lock lock(m_mutex);
    for (auto& entry : m_classes) {
        if (entry.first.compare(className, Qt::CaseInsensitive) == 0) {
            entry.second = std::move(factory);
            return;
        }
    }
    m_classes.append({className, std::move(factory)});
}

bool ServerExceptionRegistry::isRegistered(const QString& className) const
{
    std::shared_lock lock(m_mutex);
    for (const auto& entry : m_classes) {
        if (entry.first.compare(className, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QStringList ServerExceptionRegistry::classNames() const
{
    std::shared_lock lock(m_mutex);
    QStringList names;
    for (const auto& entry : m_classes)
        names.append(entry.first);
    return names;
}

void ServerExceptionRegistry::raise(const QString& className, const QString& message) const
{
    Factory factory;
    {
        std::shared_lock lock(m_mutex);
        for (const auto& entry : m_classes) {
            if (entry.first.compare(className, Qt::CaseInsensitive) == 0) {
                factory = entry.second;
                break;
            }
        }
    }
    if (factory)
        std::rethrow_exception(factory(QStringLiteral("An exception was raised on the server: ") + message));
    throw UnregisteredServerException(className, message);
}

} // namespace remoting
