#include "data/BusquedasTablas.h"

#include "data/BusquedasTablasDatos.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"

void AsignaBusquedasTablas(TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas)
{
    for (const datamodule::LookupFieldEntry& e : datamodule::lookupFields) {
        dataset::MemTable* table = e.module == 'M' ? mantenimientos.findTable(QLatin1String(e.table))
                                                   : consultas.findTable(QLatin1String(e.table));
        dataset::MemTable* source = e.sourceModule == 'M' ? mantenimientos.dataSource(QLatin1String(e.dataSource))
                                                          : consultas.dataSource(QLatin1String(e.dataSource));
        // The generator checked every name against the table catalogue.
        Q_ASSERT(table && source);
        table->setLookupSource(QLatin1String(e.field), source, QLatin1String(e.keyFields),
                               QLatin1String(e.lookupKeyFields), QLatin1String(e.resultField));
    }
}
