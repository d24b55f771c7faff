/*
 * Declares a client-side proxy that gives the remote table service the face of a local
 * IDataAbstractService. A derived proxy hands its service name, a message and a transport channel
 * to the constructor, and callers then use the operations as plain virtual calls. The optional
 * byte arrays and lists let a missing value be told from an empty one.
 */
#pragma once

#include "platform/remoting/IDataAbstractService.h"
#include "platform/remoting/ROProxy.h"

namespace remoting {

// The base of the proxies of Data Abstract services: the fourteen table operations, sent under
// the library "DataAbstract4" and the derived service's name (never "DataAbstractService").
class TDataAbstractService_Proxy : public ROProxy, public virtual IDataAbstractService {
public:
    // Message and channel are held through shared pointers, so other owners may use the same ones.
    // ownServiceName is a view that owns no characters.
    TDataAbstractService_Proxy(std::shared_ptr<BinMessage> message, std::shared_ptr<TransportChannel> channel,
                               QLatin1StringView ownServiceName, QString serviceNameOverride = QString());

    QString GetSchema(const QString& aFilter) override;
    // Test the returned optional before using it: no value and an empty QByteArray are different
    // answers.
    std::optional<QByteArray> GetData(const std::optional<StringArray>& aTableNameArray,
                                      const std::optional<TableRequestInfoArray>& aTableRequestInfoArray) override;
    std::optional<QByteArray> UpdateData(const std::optional<QByteArray>& aDelta) override;
    int ExecuteCommand(const QString& aCommandName, const std::optional<DataParameterArray>& aParameterArray) override;
    // aOutputParameters is a non-const reference, so the call can replace what the caller's
    // variable held.
    int ExecuteCommandEx(const QString& aCommandName, const std::optional<DataParameterArray>& aInputParameters,
                         std::optional<DataParameterArray>& aOutputParameters) override;
    QString GetTableSchema(const std::optional<StringArray>& aTableNameArray) override;
    QString GetCommandSchema(const std::optional<StringArray>& aCommandNameArray) override;
    std::optional<QByteArray> SQLGetData(const QString& aSQLText, bool aIncludeSchema, int aMaxRecords) override;
    std::optional<QByteArray> SQLGetDataEx(const QString& aSQLText, bool aIncludeSchema, int aMaxRecords,
                                           const QString& aDynamicWhereXML) override;
    int SQLExecuteCommand(const QString& aSQLText) override;
    int SQLExecuteCommandEx(const QString& aSQLText, const QString& aDynamicWhereXML) override;
    QString GetDatasetScripts(const QString& DatasetNames) override;
    void RegisterForDataChangeNotification(const QString& aTableName) override;
    void UnregisterForDataChangeNotification(const QString& aTableName) override;
};

} // namespace remoting
