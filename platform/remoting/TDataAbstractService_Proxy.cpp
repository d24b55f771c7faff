#include "platform/remoting/TDataAbstractService_Proxy.h"

#include "platform/remoting/BinMessage.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"

using namespace Qt::Literals::StringLiterals;

namespace remoting {

TDataAbstractService_Proxy::TDataAbstractService_Proxy(std::shared_ptr<BinMessage> message, std::shared_ptr<TransportChannel> channel,
                                                       QLatin1StringView ownServiceName, QString serviceNameOverride)
    : ROProxy(std::move(message), std::move(channel), ownServiceName, std::move(serviceNameOverride))
{
}

QString TDataAbstractService_Proxy::GetSchema(const QString& aFilter)
{
    Call call(*this, DataAbstractLibrary, "GetSchema"_L1);
    BinMessage& msg = call.message();
    msg.writeUtf8String("aFilter"_L1, aFilter);
    return call.completeUtf8String();
}

std::optional<QByteArray> TDataAbstractService_Proxy::GetData(const std::optional<StringArray>& aTableNameArray,
                                                              const std::optional<TableRequestInfoArray>& aTableRequestInfoArray)
{
    Call call(*this, DataAbstractLibrary, "GetData"_L1);
    BinMessage& msg = call.message();
    msg.writeArray("aTableNameArray"_L1, aTableNameArray);
    msg.writeArray("aTableRequestInfoArray"_L1, aTableRequestInfoArray);
    return call.completeBinary();
}

std::optional<QByteArray> TDataAbstractService_Proxy::UpdateData(const std::optional<QByteArray>& aDelta)
{
    Call call(*this, DataAbstractLibrary, "UpdateData"_L1);
    BinMessage& msg = call.message();
    msg.writeBinary("aDelta"_L1, aDelta);
    return call.completeBinary();
}

int TDataAbstractService_Proxy::ExecuteCommand(const QString& aCommandName, const std::optional<DataParameterArray>& aParameterArray)
{
    Call call(*this, DataAbstractLibrary, "ExecuteCommand"_L1);
    BinMessage& msg = call.message();
    msg.writeUtf8String("aCommandName"_L1, aCommandName);
    msg.writeArray("aParameterArray"_L1, aParameterArray);
    return call.completeInteger();
}

int TDataAbstractService_Proxy::ExecuteCommandEx(const QString& aCommandName, const std::optional<DataParameterArray>& aInputParameters,
                                                 std::optional<DataParameterArray>& aOutputParameters)
{
    aOutputParameters.reset();
    Call call(*this, DataAbstractLibrary, "ExecuteCommandEx"_L1);
    BinMessage& msg = call.message();
    msg.writeUtf8String("aCommandName"_L1, aCommandName);
    msg.writeArray("aInputParameters"_L1, aInputParameters);
    call.dispatch();
    int result = 0;
    msg.readInteger("Result"_L1, result);
    msg.readArray("aOutputParameters"_L1, aOutputParameters);
    call.finish();
    return result;
}

QString TDataAbstractService_Proxy::GetTableSchema(const std::optional<StringArray>& aTableNameArray)
{
    Call call(*this, DataAbstractLibrary, "GetTableSchema"_L1);
    BinMessage& msg = call.message();
    msg.writeArray("aTableNameArray"_L1, aTableNameArray);
    return call.completeUtf8String();
}

QString TDataAbstractService_Proxy::GetCommandSchema(const std::optional<StringArray>& aCommandNameArray)
{
    Call call(*this, DataAbstractLibrary, "GetCommandSchema"_L1);
    BinMessage& msg = call.message();
    msg.writeArray("aCommandNameArray"_L1, aCommandNameArray);
    return call.completeUtf8String();
}

std::optional<QByteArray> TDataAbstractService_Proxy::SQLGetData(const QString& aSQLText, bool aIncludeSchema, int aMaxRecords)
{
    Call call(*this, DataAbstractLibrary, "SQLGetData"_L1);
    BinMessage& msg = call.message();
    msg.writeUtf8String("aSQLText"_L1, aSQLText);
    msg.writeBoolean("aIncludeSchema"_L1, aIncludeSchema);
    msg.writeInteger("aMaxRecords"_L1, aMaxRecords);
    return call.completeBinary();
}

std::optional<QByteArray> TDataAbstractService_Proxy::SQLGetDataEx(const QString& aSQLText, bool aIncludeSchema, int aMaxRecords,
                                                                   const QString& aDynamicWhereXML)
{
    Call call(*this, DataAbstractLibrary, "SQLGetDataEx"_L1);
    BinMessage& msg = call.message();
    msg.writeUtf8String("aSQLText"_L1, aSQLText);
    msg.writeBoolean("aIncludeSchema"_L1, aIncludeSchema);
    msg.writeInteger("aMaxRecords"_L1, aMaxRecords);
    msg.writeWideString("aDynamicWhereXML"_L1, aDynamicWhereXML);
    return call.completeBinary();
}

int TDataAbstractService_Proxy::SQLExecuteCommand(const QString& aSQLText)
{
    Call call(*this, DataAbstractLibrary, "SQLExecuteCommand"_L1);
    BinMessage& msg = call.message();
    msg.writeUtf8String("aSQLText"_L1, aSQLText);
    return call.completeInteger();
}

int TDataAbstractService_Proxy::SQLExecuteCommandEx(const QString& aSQLText, const QString& aDynamicWhereXML)
{
    Call call(*this, DataAbstractLibrary, "SQLExecuteCommandEx"_L1);
    BinMessage& msg = call.message();
    msg.writeUtf8String("aSQLText"_L1, aSQLText);
    msg.writeWideString("aDynamicWhereXML"_L1, aDynamicWhereXML);
    return call.completeInteger();
}

QString TDataAbstractService_Proxy::GetDatasetScripts(const QString& DatasetNames)
{
    Call call(*this, DataAbstractLibrary, "GetDatasetScripts"_L1);
    BinMessage& msg = call.message();
    msg.writeUtf8String("DatasetNames"_L1, DatasetNames);
    return call.completeUtf8String();
}

void TDataAbstractService_Proxy::RegisterForDataChangeNotification(const QString& aTableName)
{
    Call call(*this, DataAbstractLibrary, "RegisterForDataChangeNotification"_L1);
    BinMessage& msg = call.message();
    msg.writeUtf8String("aTableName"_L1, aTableName);
    call.complete();
}

void TDataAbstractService_Proxy::UnregisterForDataChangeNotification(const QString& aTableName)
{
    Call call(*this, DataAbstractLibrary, "UnregisterForDataChangeNotification"_L1);
    BinMessage& msg = call.message();
    msg.writeUtf8String("aTableName"_L1, aTableName);
    call.complete();
}

} // namespace remoting
