#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/ListaConTodos.h"

#include <QtCore/QDate>

#include <optional>

namespace liquidaciones {

// What "Liquidación de repartidores" prints: the delivery days, the couriers and the branch.
struct FiltroLiqRep {
    std::optional<QDate> desde;
    std::optional<QDate> hasta;
    SeleccionConTodos repartidores;
    QString agencia;
};

// " where (FR.D_FEC_REP between 'yyyymmdd' and 'yyyymmdd') and FR.V_COD_AGE = 'branch'" and, unless
// every courier, " and (FR.V_COD_REP = 'a' or FR.V_COD_REP = 'b')"; a missing day and no courier
// ticked leave their messages, both when both fail.
QueryFragment ConsultaLiqRep(const FiltroLiqRep& filtro);

} // namespace liquidaciones
