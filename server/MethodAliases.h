#pragma once

#include "platform/remoting/BinMessage.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "server/SessionGate.h"

#include <QtCore/QHash>

#include <memory>

namespace server {

// The extra-filter adapters send TraeRegAddSQL under the name "TraeRegAddSql"; the server takes
// both spellings for the one method (same parameters, same reply).
template <class Service>
QHash<QString, SessionGate::Handler> tableMethodAliases(std::shared_ptr<Service> service)
{
    using namespace Qt::Literals::StringLiterals;
    return {{QStringLiteral("TraeRegAddSql"), [service](remoting::BinMessage& msg) {
                 QString Tabla;
                 std::optional<remoting::StringArray> NomParams;
                 std::optional<remoting::VariantArray> ValorParams;
                 QString AddSQL;
                 msg.readAnsiString("Tabla"_L1, Tabla);
                 msg.readArray("NomParams"_L1, NomParams);
                 msg.readArray("ValorParams"_L1, ValorParams);
                 msg.readAnsiString("AddSQL"_L1, AddSQL);
                 msg.finishReading();
                 const std::optional<QByteArray> result = service->TraeRegAddSQL(Tabla, NomParams, ValorParams, AddSQL);
                 msg.initializeReply();
                 msg.writeBinary("Result"_L1, result);
                 msg.finalizeMessage();
             }}};
}

} // namespace server
