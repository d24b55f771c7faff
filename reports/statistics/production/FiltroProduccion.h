#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"
#include "framework/forms/ListaConTodos.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The filter of "Estadística de producción" (TfInfProduccion) and the "AddSQL" texts of
// EST_PRODUCCION_LIQ (L the settlement lines of the charge branches) and of EST_PRODUCCION_CARGOS
// (C the charges per branch that bears them and charge type).
namespace informes {

struct FiltroProduccion : FiltroRangoFechas {
    // " Agencia cargo ".
    SeleccionConTodos agencias;
};

// The production's text of a valid filter; none, with the messages of the checks that failed in
// order, else.
struct ConsultaProduccion {
    QString addSql;
    QList<FilterMessage> mensajes;
    bool valida() const { return mensajes.isEmpty(); }
};

// The dates ('yyyymmdd' days, the last bounded by "<" the day after it) and the charge branches;
// every check runs.
ConsultaProduccion ConsultaInfProduccion(const FiltroProduccion& filtro);
// The charges of every branch from the first fetched to the last (both empty without rows), by
// branch and charge type.
QString ConsultaCargosProduccion(const QString& primera, const QString& ultima);

} // namespace informes
