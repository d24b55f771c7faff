/*
 * Answers the table fetches of the services: it turns the caller's table names, parameters and
 * fragments into FetchRequests and returns what the context's tables stream back. The tree fetches
 * first flatten nested requests into one list, so a table and its details travel in one stream.
 * The refresh decides per table between changes and a whole copy, and writes its stream from the
 * parts it fetched. No state is kept between calls; a missing table list or entry ends in a
 * ServerError.
 */
#include "server/TableMethods.h"

#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/ServiceDispatcher.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "server/DataAbstractOperations.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "service/Int64Array.h"
#include "service/TablaStructArray.h"

#include <algorithm>

namespace server::TableMethods {

namespace {

FetchRequest requestOf(const TablaStruct& table)
{
    FetchRequest request;
    request.table = table.strTabla;
    request.params = DataAbstractOperations::parameters(table.arrParams.peek(), table.arrValores.peek());
    request.fragment = table.strAddSQL;
    return request;
}

// Puts a table before its details, and those before its next sibling: A with details B and C, then
// D, gives A, B, C, D. A null entry throws, which ends the whole call and not just that table; a
// table without details ends the recursion.
void flatten(const TablaStructArray& tables, QList<FetchRequest>& requests)
{
    for (int i = 0; i < tables.Count(); ++i) {
        const TablaStruct* table = tables.ItemAt(i);
        if (!table)
            throw ServerError(QStringLiteral("A table request is missing"));
        requests.append(requestOf(*table));
        if (const TablaStructArray* details = table->arrTablasDet.peek())
            flatten(*details, requests);
    }
}

std::optional<QByteArray> tableMethodsFetchTree(ServerContext& context, const std::optional<TablaStructArray>& tables, bool byShortCode,
                                                QLatin1StringView service);

} // namespace

std::optional<QByteArray> traeRegPaginacion(ServerContext& context, const QString& table, int rowsPerPage, int page,
                                            const std::optional<remoting::StringArray>& names,
                                            const std::optional<remoting::VariantArray>& values, const QString& fragment)
{
    if (rowsPerPage <= 0 || page < 0)
        throw ServerError(QStringLiteral("Bad page %1 of %2 rows").arg(page).arg(rowsPerPage));
    FetchRequest request;
    request.table = table;
    request.params = DataAbstractOperations::parameters(names ? &*names : nullptr, values ? &*values : nullptr);
    request.fragment = fragment;
    // Page 2 of 50 rows gives (2 + 1) * 50 = 150. The page is widened to qint64 before the sum and
    // the product, as both could overflow an int.
    request.limit = (qint64(page) + 1) * rowsPerPage;
    return context.tables.fetchStream({request});
}

std::optional<QByteArray> traeRegAddSQL(ServerContext& context, const QString& table,
                                        const std::optional<remoting::StringArray>& names,
                                        const std::optional<remoting::VariantArray>& values, const QString& fragment,
                                        QLatin1StringView service)
{
    FetchRequest request;
    request.table = table;
    request.params = DataAbstractOperations::parameters(names ? &*names : nullptr, values ? &*values : nullptr);
    request.fragment = fragment;
    DataAbstractOperations::serveTable(context, service, request);
    // The fragment as it came, byte for byte, after the table's name.
    context.log.addDetail(remoting::ServiceDispatcher::currentClientId(), table + u':' + fragment);
    return context.tables.fetchStream({request});
}

std::optional<QByteArray> getDataTablas(ServerContext& context, const std::optional<TablaStructArray>& tables, QLatin1StringView service)
{
    return tableMethodsFetchTree(context, tables, false, service);
}

std::optional<QByteArray> getDataTablasPorEnvio(ServerContext& context, const std::optional<TablaStructArray>& tables)
{
    return tableMethodsFetchTree(context, tables, true, {});
}

namespace {

std::optional<QByteArray> tableMethodsFetchTree(ServerContext& context, const std::optional<TablaStructArray>& tables, bool byShortCode,
                                                QLatin1StringView service)
{
    if (!tables)
        throw ServerError(QStringLiteral("GetDataTablas without tables"));
    QList<FetchRequest> requests;
    flatten(*tables, requests);
    if (byShortCode) {
        const QString flag = QStringLiteral("B_BUSCA_CARGO_ALBARAN");
        for (FetchRequest& request : requests) {
            // A flag the client sent itself keeps its value, even false. The name is compared
            // without regard to case, so that another spelling of it does not get a second flag
            // beside it.
            const bool sent = std::any_of(request.params.cbegin(), request.params.cend(),
                                          [&flag](const auto& p) { return p.first.compare(flag, Qt::CaseInsensitive) == 0; });
            if (!sent)
                request.params.append({flag, core::Variant(true)});
        }
    }
    QStringList names;
    for (FetchRequest& request : requests) {
        // Noted before serveTable gets the request, so the log shows the name the client asked
        // for.
        names.append(request.table);
        DataAbstractOperations::serveTable(context, service, request);
    }
    context.log.addDetail(remoting::ServiceDispatcher::currentClientId(), names.join(u','));
    return context.tables.fetchStream(requests);
}

} // namespace

std::optional<QByteArray> actualizaTabla(ServerContext& context, std::optional<TablaStructArray>& tables,
                                         std::optional<Int64Array>& versions)
{
    if (!tables)
        throw ServerError(QStringLiteral("ActualizaTabla without tables"));
    if (!versions)
        versions.emplace();
    const int count = tables->Count();
    const int given = versions->Count();
    // Brings the versions to one per table, since the main loop reads and writes them by the
    // table's index. With 3 tables and 1 version the last two become 0 and are sent whole; surplus
    // versions are cut off.
    if (given != count)
        versions->Resize(count);
    for (int i = given; i < count; ++i)
        versions->SetItemAt(i, 0);

    // Read once, before the first fetch: a row changed while the tables are being read gets a
    // later version than the one handed back, so the next refresh sends it again instead of
    // missing it.
    const qint64 current = context.db.currentVersion();
    std::vector<std::unique_ptr<dataset::MemTable>> parts;
    for (int i = 0; i < count; ++i) {
        TablaStruct* table = tables->ItemAt(i);
        if (!table)
            throw ServerError(QStringLiteral("A table request is missing"));
        const TableDef& def = context.db.catalog().table(table->strTabla);
        if (!table->strTablaVersion.isEmpty() && table->strTablaVersion.compare(def.versionColumn, Qt::CaseInsensitive) != 0)
            throw ServerError(QStringLiteral("Table \"%1\" keeps its row version in %2, not %3")
                                  .arg(def.name, def.versionColumn, table->strTablaVersion));
        const qint64 since = versions->ItemAt(i);
        // With the current version at 500, a client at 450 gets the changes after 450, while one
        // at 0 or at 700 gets the whole table.
        const bool whole = since <= 0 || since > current;
        FetchRequest request = requestOf(*table);
        if (!whole)
            request.changedAfter = since;
        parts.push_back(context.tables.fetch(request));
        if (!whole) {
            // Only a partial refresh needs the deletions; a table sent whole already lacks those
            // rows.
            auto deleted = context.tables.deletedAfter(def.name, since);
            if (!deleted->isEmpty())
                parts.push_back(std::move(deleted));
        }
        table->boTodosRegistros = whole;
        versions->SetItemAt(i, current);
    }
    // The list only borrows the tables; parts owns them and has to outlive the write.
    QList<const dataset::MemTable*> list;
    for (const auto& part : parts)
        list.append(part.get());
    return dataset::TableStream::write(list, {});
}

} // namespace server::TableMethods
