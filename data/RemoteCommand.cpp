#include "data/RemoteCommand.h"

#include "data/RemoteService.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/TDataAbstractService_Proxy.h"

RemoteCommand::RemoteCommand(RemoteService& service) : m_service(service)
{
}

remoting::DataParameterArray RemoteCommand::ExecuteCommandEx(const QString& commandName, const remoting::DataParameterArray& inputs)
{
    std::optional<remoting::DataParameterArray> outputs;
    m_service.dataService()->ExecuteCommandEx(commandName, inputs, outputs);
    return outputs ? std::move(*outputs) : remoting::DataParameterArray();
}

void RemoteCommand::SQLExecuteCommand(const QString& sqlText)
{
    m_service.dataService()->SQLExecuteCommand(sqlText);
}
