#pragma once

#include <QtCore/QString>

namespace dataset {
class MemTable;
}

// Who may edit a charge of a shipment or a pickup, by the session's user type.
class PermisosCargo {
public:
    // A branch user (type 1) edits the charges its branch supports; a regional user (type 2) those
    // of a record of kind "R" whose charge branch belongs to the user's regional centre; any other
    // type every charge. The record's kind and charge branch are given (V_TIPO_ENV or V_TIPO_REC,
    // V_COD_AGE_CARGO); the regional centre is looked up in the branches table. The current charge.
    static bool PuedeEditarCargo(const dataset::MemTable& cargos, const QString& tipoRegistro, const QString& agenciaCargo,
                                 dataset::MemTable& agencias);
    // The same rule over every charge the table shows; true for none.
    static bool PuedeEditarCargos(const dataset::MemTable& cargos, const QString& tipoRegistro, const QString& agenciaCargo,
                                  dataset::MemTable& agencias);

private:
    static bool puedeEditar(const QString& agenciaSoporte, const QString& tipoRegistro, const QString& agenciaCargo,
                            dataset::MemTable& agencias);
};
