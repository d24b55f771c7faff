// The new-row and computed-field handlers of TfcdmSincFactu.
#include "data/TfcdmSincFactu.h"

#include "data/DataModuleHandlers.h"
#include "base/appGlobales.h"

using dataset::MemTable;
using namespace datamodule;

void TfcdmSincFactu::DataModuleCreate()
{
    attachModule(rsSincFactu, {&rdaSincFactu, &rdaSincFactuAddSQL});
}

// A staff login leaves the customer empty.
void TfcdmSincFactu::tbServiciosNewRecord(MemTable& table)
{
    if (SesionActiva.TipoLogin == LoginKind::Branch)
        return;
    setIfPresent(table, "V_COD_CLI", SesionActiva.CodCliente);
    setIfPresent(table, "V_COD_CLI_ALTA", SesionActiva.CodCliente);
    if (SesionActiva.TipoLogin == LoginKind::Department) {
        setIfPresent(table, "V_COD_CLI_DEP", SesionActiva.CodDepartamento);
        setIfPresent(table, "V_COD_CLI_DEP_ALTA", SesionActiva.CodDepartamento);
    }
}

// The id counts down over the module's whole life, across services, so that no two new lines of
// a session share one; the server gives the real ids.
void TfcdmSincFactu::tbServUrbNewRecord(MemTable& table)
{
    temporaryId(table);
    setIfPresent(table, "V_COD_CLI_ALTA", SesionActiva.CodCliente);
    if (SesionActiva.TipoLogin == LoginKind::Department)
        setIfPresent(table, "V_COD_CLI_DEP_ALTA", SesionActiva.CodDepartamento);
}

void TfcdmSincFactu::tbServUrbCalcFields(MemTable& table)
{
    auto empty = [](const core::Variant& v) { return v.toString().trimmed().isEmpty(); };
    const char* estado = "En curso";
    if (!table.value(QStringLiteral("D_FEC_HORA_ENTR")).isEmpty())
        estado = "Completado";
    else if (!empty(table.value(QStringLiteral("V_OBS_INCI"))))
        estado = "Incidencia";
    else if (table.value(QStringLiteral("B_ACEPTADO_REP")).toBool())
        estado = "Aceptado por repartidor";
    else if (empty(table.value(QStringLiteral("V_COD_REP"))) &&
             (!tbServicios.isActive() || tbServicios.isEmpty() || empty(tbServicios.value(QStringLiteral("V_COD_REP")))))
        estado = "Pendiente";
    setIfPresent(table, "CV_ESTADO", QString::fromUtf8(estado));
}
