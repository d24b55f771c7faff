/*
 * Forwards procedures and SQL texts to the server through a proxy obtained from the service for
 * each call, so a channel bound later is used by the next command.
 */
#include "data/RemoteCommand.h"

#include "data/RemoteService.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/TDataAbstractService_Proxy.h"

#include <utility>

RemoteCommand::RemoteCommand(RemoteService& service) : m_service(service)
{
}

remoting::DataParameterArray RemoteCommand::ExecuteCommandEx(const QString& commandName, remoting::DataParameterArray inputs)
{
    // The proxy takes optional arrays, and an unset output becomes an empty array here.
    const std::optional<remoting::DataParameterArray> held(std::move(inputs));
    std::optional<remoting::DataParameterArray> outputs;
    m_service.dataService()->ExecuteCommandEx(commandName, held, outputs);
    return outputs ? std::move(*outputs) : remoting::DataParameterArray();
}

void RemoteCommand::SQLExecuteCommand(const QString& sqlText)
{
    m_service.dataService()->SQLExecuteCommand(sqlText);
}
