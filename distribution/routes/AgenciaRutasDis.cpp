/*
 * Keeps a table on the session's branch, leaving it alone when it is open for that branch; a table
 * without the parameter is fetched too.
 */
#include "distribution/routes/AgenciaRutasDis.h"

#include "data/TableOperations.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;

void AbreParaAgencia(dataset::MemTable& tabla)
{
    const std::optional<core::Variant> actual = tabla.param(u"V_COD_AGE"_s);
    if (tabla.isActive() && actual && actual->toString() == SesionActiva.CodAgencia)
        return;
    AbreTablaParametros(tabla, {u"V_COD_AGE"_s}, {SesionActiva.CodAgencia});
}
