#include "server/DataAbstractOperations.h"

#include "platform/dataset/TableStream.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "platform/remoting/VariantArray.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"

namespace server::DataAbstractOperations {

Parameters parameters(const remoting::StringArray* names, const remoting::VariantArray* values)
{
    const int count = names ? names->Count() : 0;
    const int valueCount = values ? values->Count() : 0;
    if (valueCount != count)
        throw ServerError(QStringLiteral("%1 parameter names and %2 values").arg(count).arg(valueCount));
    Parameters list;
    for (int i = 0; i < count; ++i)
        list.append({names->ItemAt(i), values->ItemAt(i)});
    return list;
}

Parameters parameters(const remoting::DataParameterArray* list)
{
    Parameters pairs;
    for (int i = 0; list && i < list->Count(); ++i) {
        if (const remoting::DataParameter* p = list->ItemAt(i))
            pairs.append({p->Name, p->Value});
    }
    return pairs;
}

std::optional<QByteArray> getData(ServerContext& context, const std::optional<remoting::StringArray>& tableNames,
                                  const std::optional<remoting::TableRequestInfoArray>& requests)
{
    if (!tableNames || tableNames->Count() == 0)
        throw ServerError(QStringLiteral("GetData without table names"));
    QList<FetchRequest> fetches;
    for (int i = 0; i < tableNames->Count(); ++i) {
        FetchRequest fetch;
        fetch.table = tableNames->ItemAt(i);
        if (const remoting::TableRequestInfo* info = requests && i < requests->Count() ? requests->ItemAt(i) : nullptr) {
            fetch.params = parameters(info->Parameters.peek());
            fetch.fragment = info->UserFilter;
            if (info->MaxRecords > 0)
                fetch.limit = info->MaxRecords;
        }
        // Which change events a session gets is the server's choice: here every event after the
        // version it has seen, whoever caused it.
        if (fetch.table.compare(QLatin1StringView("EVENTOS"), Qt::CaseInsensitive) == 0)
            fetch.params.removeIf([](const auto& p) { return p.first.compare(QLatin1StringView("RV_VERSION"), Qt::CaseInsensitive) != 0; });
        fetches.append(fetch);
    }
    return context.tables.fetchStream(fetches);
}

std::optional<QByteArray> updateData(ServerContext& context, const std::optional<QByteArray>& delta)
{
    if (!delta)
        throw ServerError(QStringLiteral("UpdateData without a delta"));
    return dataset::TableStream::writeResults(context.tables.apply(dataset::TableStream::readDelta(*delta)));
}

int executeCommandEx(ServerContext& context, const QString& name, const std::optional<remoting::DataParameterArray>& inputs,
                     std::optional<remoting::DataParameterArray>& outputs)
{
    const Session session = context.currentSession();
    const remoting::DataParameterArray none;
    outputs = context.procedures.run(name, Procedures::Call{context.db, session, inputs ? *inputs : none});
    return 0;
}

} // namespace server::DataAbstractOperations
