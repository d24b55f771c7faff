#include "platform/remoting/ServerExceptionRegistry.h"

namespace remoting {

UnregisteredServerException::UnregisteredServerException(QString serverClassName, QString serverMessage)
    : core::Exception(QStringLiteral("An exception of type %1 was raised on the server: %2")
                          .arg(serverClassName, serverMessage))
    , m_serverClassName(std::move(serverClassName))
    , m_serverMessage(std::move(serverMessage))
{
}

QString refusalMessage(const QString& detail, const QString& userText)
{
    return detail + QLatin1Char('\n') + userText;
}

std::optional<QString> refusalUserText(const QString& serverMessage)
{
    const qsizetype lineBreak = serverMessage.lastIndexOf(QLatin1Char('\n'));
    if (lineBreak < 0 || lineBreak + 1 == serverMessage.size())
        return std::nullopt;
    return serverMessage.mid(lineBreak + 1);
}

ServerExceptionRegistry::ServerExceptionRegistry()
    : m_own(std::make_unique<core::Registry<ExceptionClass>>(core::registryOptions<ExceptionClass>)), m_classes(*m_own)
{
}

ServerExceptionRegistry::ServerExceptionRegistry(core::Registry<ExceptionClass>& classes) : m_classes(classes)
{
}

ServerExceptionRegistry& ServerExceptionRegistry::instance()
{
    static ServerExceptionRegistry registry(core::Registry<ExceptionClass>::global());
    return registry;
}

void ServerExceptionRegistry::registerClass(const QString& className, Factory factory)
{
    m_classes.insert(className, {std::move(factory)});
}

bool ServerExceptionRegistry::isRegistered(const QString& className) const
{
    return m_classes.contains(className);
}

QStringList ServerExceptionRegistry::classNames() const
{
    return m_classes.names();
}

void ServerExceptionRegistry::raise(const QString& className, const QString& message) const
{
    if (const std::optional<ExceptionClass> cls = m_classes.find(className); cls && cls->factory)
        std::rethrow_exception(cls->factory(QStringLiteral("An exception was raised on the server: ") + message));
    throw UnregisteredServerException(className, message);
}

} // namespace remoting
