// The new-row and computed-field handlers of TfcdmSincFactu.
#include "data/TfcdmSincFactu.h"

#include "data/DataModuleHandlers.h"
#include "base/appGlobales.h"

using dataset::MemTable;
using namespace datamodule;
using namespace Qt::Literals::StringLiterals;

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
    enum { entrega, incidencia, aceptado, repartidor, estado };
    // The handler runs on the UI thread for every row a load brings.
    thread_local FieldIndexes campos({u"D_FEC_HORA_ENTR"_s, u"V_OBS_INCI"_s, u"B_ACEPTADO_REP"_s, u"V_COD_REP"_s, u"CV_ESTADO"_s});
    thread_local FieldIndexes servicio({u"V_COD_REP"_s});
    const std::vector<int>& c = campos.of(table);
    if (c[estado] < 0)
        return;
    const auto valor = [&table, &c](int campo) { return c[campo] < 0 ? core::Variant() : table.value(c[campo]); };
    auto empty = [](const core::Variant& v) { return v.toString().trimmed().isEmpty(); };
    QString texto = u"En curso"_s;
    if (!valor(entrega).isEmpty())
        texto = u"Completado"_s;
    else if (!empty(valor(incidencia)))
        texto = u"Incidencia"_s;
    else if (valor(aceptado).toBool())
        texto = u"Aceptado por repartidor"_s;
    else if (empty(valor(repartidor)) && (!tbServicios.isActive() || tbServicios.isEmpty() || empty(tbServicios.value(servicio.of(tbServicios)[0]))))
        texto = u"Pendiente"_s;
    table.setValue(c[estado], texto);
}
