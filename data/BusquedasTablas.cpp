#include "data/BusquedasTablas.h"

#include "data/BusquedasTablasDatos.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "data/TfcdmSincFactu.h"

void AsignaBusquedasTablas(TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas, TfcdmSincFactu* sincFactu)
{
    auto table = [&](char module, const char* name) -> dataset::MemTable* {
        switch (module) {
        case 'M': return mantenimientos.findTable(QLatin1String(name));
        case 'Q': return consultas.findTable(QLatin1String(name));
        default: return sincFactu ? sincFactu->findTable(QLatin1String(name)) : nullptr;
        }
    };
    auto source = [&](char module, const char* name) -> dataset::MemTable* {
        switch (module) {
        case 'M': return mantenimientos.dataSource(QLatin1String(name));
        case 'Q': return consultas.dataSource(QLatin1String(name));
        default: return sincFactu ? sincFactu->dataSource(QLatin1String(name)) : nullptr;
        }
    };
    for (const datamodule::LookupFieldEntry& e : datamodule::lookupFields) {
        if (!sincFactu && (e.module == 'S' || e.sourceModule == 'S'))
            continue;
        dataset::MemTable* t = table(e.module, e.table);
        dataset::MemTable* s = source(e.sourceModule, e.dataSource);
        // The generator checked every name against the table catalogue.
        Q_ASSERT(t && s);
        t->setLookupSource(QLatin1String(e.field), s, QLatin1String(e.keyFields), QLatin1String(e.lookupKeyFields),
                           QLatin1String(e.resultField));
    }
}
