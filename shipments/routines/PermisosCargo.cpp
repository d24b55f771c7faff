/*
 * Decides from the session's user type whether charges may be edited. Both public checks hand the
 * supporting branch to puedeEditar: one takes it from the current charge, the other from each row
 * until one is refused.
 */
#include "shipments/routines/PermisosCargo.h"

#include "data/BranchLookups.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;

bool PermisosCargo::puedeEditar(const QString& agenciaSoporte, const QString& tipoRegistro, const QString& agenciaCargo,
                                dataset::MemTable& agencias)
{
    bool numero = false;
    const int tipo = SesionActiva.TipoUsuario.toInt(&numero);
    switch (numero ? tipo : 0) {
    case 1:
        return agenciaSoporte == SesionActiva.CodAgencia;
    case 2:
        // The kind is tested first, so the branches table is searched only for records of kind
        // "R".
        return tipoRegistro == u"R" && CodigoCentroRegional(agencias, agenciaCargo) == SesionActiva.CodCentroRegional;
    default:
        return true;
    }
}

bool PermisosCargo::PuedeEditarCargo(const dataset::MemTable& cargos, const QString& tipoRegistro, const QString& agenciaCargo,
                                     dataset::MemTable& agencias)
{
    return puedeEditar(cargos.value(u"V_COD_AGE_SOP"_s).toString(), tipoRegistro, agenciaCargo, agencias);
}

bool PermisosCargo::PuedeEditarCargos(const dataset::MemTable& cargos, const QString& tipoRegistro, const QString& agenciaCargo,
                                      dataset::MemTable& agencias)
{
    // The column is looked up once, and the rows are then read by index, which leaves the current
    // charge where it is.
    const int soporte = cargos.fieldIndex(u"V_COD_AGE_SOP"_s);
    for (int i = 0; i < cargos.recordCount(); ++i)
        if (!puedeEditar(cargos.valueAt(i, soporte).toString(), tipoRegistro, agenciaCargo, agencias))
            return false;
    return true;
}
