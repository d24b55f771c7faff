#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>
#include <utility>

namespace remoting {
class DataParameterArray;
class StringArray;
class TableRequestInfoArray;
class VariantArray;
} // namespace remoting

namespace server {

struct FetchRequest;
struct ServerContext;

// The Data Abstract operations the stand-in serves for every table service: GetData (a table
// stream of the named tables), UpdateData (a delta in, per-row results out), ExecuteCommand and
// ExecuteCommandEx (the registered procedures), SQLExecuteCommand (see below).
namespace DataAbstractOperations {

using Parameters = QList<std::pair<QString, core::Variant>>;

// The tables are those the service's clients name (TableCatalog::servedTable); the stream gives
// them the names asked for.
std::optional<QByteArray> getData(ServerContext& context, const std::optional<remoting::StringArray>& tableNames,
                                  const std::optional<remoting::TableRequestInfoArray>& requests, QLatin1StringView service = {});
std::optional<QByteArray> updateData(ServerContext& context, const std::optional<QByteArray>& delta, QLatin1StringView service = {});
// The request's table as the service's clients name it.
void serveTable(const ServerContext& context, QLatin1StringView service, FetchRequest& request);
// Notes the call in the call log's detail (procedureCallText) before running it.
int executeCommandEx(ServerContext& context, const QString& name, const std::optional<remoting::DataParameterArray>& inputs,
                     std::optional<remoting::DataParameterArray>& outputs);
// "NAME;input=Kind:value;…" with the inputs in the order sent, each value's kind as core::kindName
// gives it and no ":value" for unassigned and null: what a test compares with its golden list.
QString procedureCallText(const QString& name, const remoting::DataParameterArray* inputs);
// The same text for the named inputs of a service method.
QString callText(const QString& name, const Parameters& inputs);
// The profile administration's batches of SQL text: for an administrator's session only, and
// only rights rows (inserted, or V_TIPO updated) and the users' profile columns.
int sqlExecuteCommand(ServerContext& context, const QString& sql);

// Parallel lists of parameter names and values; a length mismatch is a ServerError.
Parameters parameters(const remoting::StringArray* names, const remoting::VariantArray* values);
Parameters parameters(const remoting::DataParameterArray* list);

} // namespace DataAbstractOperations

} // namespace server
