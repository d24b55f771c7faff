#include "platform/remoting/ROEventWriter.h"

#include "platform/remoting/BinMessage.h"
#include "platform/remoting/EventRepository.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QUuid>

namespace remoting {

ROEventWriter::ROEventWriter(std::shared_ptr<BinMessage> message, EventRepository& repository)
    : m_message(std::move(message)), m_repository(repository)
{
    Q_ASSERT(m_message);
}

ROEventWriter::~ROEventWriter() = default;

void ROEventWriter::publish(const QUuid& senderSessionId, QLatin1StringView library, QLatin1StringView sink, QLatin1StringView event,
                            const std::function<void(BinMessage&)>& writeParameters)
{
    const auto release = qScopeGuard([this] {
        m_message->unsetAttributes();
        m_message->releaseBody();
    });
    m_message->initializeRequest(QString(library), QString(sink), QString(event));
    writeParameters(*m_message);
    m_message->finalizeMessage();
    const QByteArray stream = m_message->body();
    m_repository.storeEvent(senderSessionId, stream, m_excludeSender, m_excludeSessionList, m_sessionList.join(u','));
}

} // namespace remoting
