#include "service/TEventosServer_Writer.h"

#include "platform/remoting/BinMessage.h"
#include "platform/remoting/StringArray.h"
#include "service/IEventosServer.h"

using namespace Qt::Literals::StringLiterals;

std::unique_ptr<remoting::ROEventWriter> TEventosServer_Writer::create(std::shared_ptr<remoting::BinMessage> message,
                                                                       remoting::EventRepository& repository)
{
    return std::make_unique<TEventosServer_Writer>(std::move(message), repository);
}

void TEventosServer_Writer::RecargaTablasLocales(const QUuid& senderSessionId, const std::optional<remoting::StringArray>& arrLogicalNames,
                                                 const QString& strServicio, const QString& strCodAge, const QString& strCodUsu,
                                                 const QString& strCodCli, const QString& strCodCliDep)
{
    publish(senderSessionId, "Velda"_L1, IEventosServer::SinkName, "RecargaTablasLocales"_L1, [&](remoting::BinMessage& msg) {
        msg.writeArray("arrLogicalNames"_L1, arrLogicalNames);
        msg.writeAnsiString("strServicio"_L1, strServicio);
        msg.writeAnsiString("strCodAge"_L1, strCodAge);
        msg.writeAnsiString("strCodUsu"_L1, strCodUsu);
        msg.writeAnsiString("strCodCli"_L1, strCodCli);
        msg.writeAnsiString("strCodCliDep"_L1, strCodCliDep);
    });
}

void TEventosServer_Writer::RefrescaTablonAnun(const QUuid& senderSessionId, const QString& strCodAge)
{
    publish(senderSessionId, "Velda"_L1, IEventosServer::SinkName, "RefrescaTablonAnun"_L1,
            [&](remoting::BinMessage& msg) { msg.writeAnsiString("strCodAge"_L1, strCodAge); });
}
