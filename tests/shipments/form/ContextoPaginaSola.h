#pragma once

#include "data/TableOperations.h"
#include "tests/shipments/ContextoSinHost.h"

#include <QtGui/QAction>

namespace shipmentstest {

// A page of the shipment form alone: a window of its own, the shown shipment on local tables, the
// commands, and a tab loader whose fetch only notes the tables it is given and opens them empty.
// The session is put back afterwards.
struct ContextoPaginaSola : ContextoSinHost {
    ContextoPaginaSola() { SesionActiva.CodAgencia = QStringLiteral("000001"); }

    // The shown shipment: one row of these fields (its key is 000001 000002 0000000007).
    void muestraEnvio(const QStringList& campos = {}, const QList<core::Variant>& valores = {})
    {
        dataset::MemTable& envios = dm.mantenimientos.tbEnvios;
        envios.close();
        DataModules::openLocal(envios);
        AnadeSinRegistrar(envios,
                          QStringList{QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN")} + campos,
                          QList<core::Variant>{QStringLiteral("000001"), QStringLiteral("000002"), QStringLiteral("0000000007")} + valores);
    }
};

} // namespace shipmentstest
