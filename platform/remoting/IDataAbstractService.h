/*
 * Declares a service's data access as pure virtual calls, so all behaviour comes from the
 * implementing class. Arguments and results wrapped in std::optional can be absent, which differs
 * from present but empty. Interface is a virtual base, so an object that implements several
 * interfaces derived this way holds one Interface subobject.
 */
#pragma once

#include "platform/remoting/Interface.h"

#include <QtCore/QByteArray>
#include <QtCore/QLatin1StringView>
#include <QtCore/QString>

#include <optional>

namespace remoting {

// Forward declarations are enough because the signatures only name std::optional of these types;
// code that builds or reads such an argument needs the full definition.
class DataParameterArray;
class StringArray;
class TableRequestInfoArray;

// The library under which the Data Abstract operations travel.
inline constexpr QLatin1StringView DataAbstractLibrary{"DataAbstract4"};

// The fourteen table operations that every Data Abstract service answers before its own methods.
class IDataAbstractService : public virtual Interface {
public:
    virtual QString GetSchema(const QString& aFilter) = 0;
    virtual std::optional<QByteArray> GetData(const std::optional<StringArray>& aTableNameArray,
                                              const std::optional<TableRequestInfoArray>& aTableRequestInfoArray) = 0;
    virtual std::optional<QByteArray> UpdateData(const std::optional<QByteArray>& aDelta) = 0;
    virtual int ExecuteCommand(const QString& aCommandName, const std::optional<DataParameterArray>& aParameterArray) = 0;
    // aOutputParameters is passed by non-const reference, so an implementation can hand values
    // back through it beside the returned int; the caller must supply a variable of its own.
    virtual int ExecuteCommandEx(const QString& aCommandName, const std::optional<DataParameterArray>& aInputParameters,
                                 std::optional<DataParameterArray>& aOutputParameters) = 0;
    virtual QString GetTableSchema(const std::optional<StringArray>& aTableNameArray) = 0;
    virtual QString GetCommandSchema(const std::optional<StringArray>& aCommandNameArray) = 0;
    virtual std::optional<QByteArray> SQLGetData(const QString& aSQLText, bool aIncludeSchema, int aMaxRecords) = 0;
    virtual std::optional<QByteArray> SQLGetDataEx(const QString& aSQLText, bool aIncludeSchema, int aMaxRecords,
                                                   const QString& aDynamicWhereXML) = 0;
    virtual int SQLExecuteCommand(const QString& aSQLText) = 0;
    virtual int SQLExecuteCommandEx(const QString& aSQLText, const QString& aDynamicWhereXML) = 0;
    virtual QString GetDatasetScripts(const QString& DatasetNames) = 0;
    virtual void RegisterForDataChangeNotification(const QString& aTableName) = 0;
    virtual void UnregisterForDataChangeNotification(const QString& aTableName) = 0;
};

} // namespace remoting
