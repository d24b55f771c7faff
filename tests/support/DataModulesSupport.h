#pragma once

#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/ClientModuleSupport.h"
#include "tests/support/SessionGuard.h"

#include <QtCore/QSet>

#include <array>

// The client data module with both data modules made on it, as the post-login set-up makes them;
// the globals and session values are put back afterwards.
struct DataModules {
    DataModules()
    {
        fcdmMantenimientos = &mantenimientos;
        fcdmConsultas = &consultas;
    }
    ~DataModules()
    {
        fcdmMantenimientos = nullptr;
        fcdmConsultas = nullptr;
    }

    // Opens a table without a fetch, on its declared fields.
    static void openLocal(dataset::MemTable& table)
    {
        const bool fetch = table.fetchEnabled();
        table.setFetchEnabled(false);
        table.open();
        table.setFetchEnabled(fetch);
    }
    // Opens a table without a fetch with these rows, as a fetch fills it: no posting checks.
    static void openLocal(dataset::MemTable& table, const QList<dataset::FieldValues>& rows)
    {
        table.close();
        openLocal(table);
        const dataset::MemTable::Handlers handlers = table.handlers();
        const bool readOnly = table.isReadOnly();
        table.setHandlers({});
        table.setReadOnly(false);
        table.insertRows(rows, true);
        table.setReadOnly(readOnly);
        table.setHandlers(handlers);
        table.first();
    }

    clienttest::ModuleGuard guard;
    SessionGuard session;
    TfClientDataModule client;
    TfcdmMantenimientos mantenimientos{client};
    TfcdmConsultas consultas{client, mantenimientos};
};

namespace datamodulestest {

using dataset::MemTable;

struct Totals {
    int tables = 0, logical = 0, standard = 0, paged = 0, filtered = 0, local = 0, readOnly = 0;
    int beforeOpen = 0, afterScroll = 0, beforePost = 0, beforeDelete = 0, timeFields = 0;
};

template <class Module>
Totals totals(Module& module)
{
    Totals t;
    QSet<QString> logical;
    for (MemTable* table : module.tables()) {
        ++t.tables;
        if (!table->logicalName().isEmpty())
            logical.insert(table->logicalName());
        t.readOnly += table->isReadOnly();
        t.beforeOpen += bool(table->beforeOpen());
        t.afterScroll += bool(table->afterScroll());
        t.beforePost += bool(table->beforePost());
        t.beforeDelete += bool(table->beforeDelete());
        t.timeFields += int(table->fieldChangeHandlers().size());
    }
    t.logical = int(logical.size());
    return t;
}

// The adapter kinds by the adapter each table fetches through.
template <class Module>
std::array<int, 4> adapterKinds(Module& m, dataset::TableFetcher* standard, dataset::TableFetcher* paged, dataset::TableFetcher* filtered)
{
    std::array<int, 4> kinds{};
    for (MemTable* table : m.tables()) {
        const dataset::TableFetcher* f = table->fetcher();
        kinds[f == standard ? 0 : f == paged ? 1 : f == filtered ? 2 : 3]++;
        EXPECT_TRUE(f == standard || f == paged || f == filtered || f == nullptr) << table->objectName().toStdString();
    }
    return kinds;
}

} // namespace datamodulestest
