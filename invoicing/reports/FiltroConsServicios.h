#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The services search (TfConsServicios) as its controls leave it, and the fragment ("AddSQL" of
// CONS_SERVICIOS, S the service) built from it.
struct FiltroConsServicios : FiltroRangoFechas {
    QString agencia;
    QString cliente;
    // A department login's department; none for the other logins.
    std::optional<QString> departamento;
    // "Completo": "Todos", "Sí" or "No".
    ThreeWay completo = ThreeWay::All;
    // " Filtro de repartidores": its "Todos" box and the couriers ticked, in list order.
    bool todosRepartidores = true;
    QStringList repartidores;
};

// " where S.V_COD_AGE = … and S.V_COD_CLI = …", the department, the date range, "Completo" and the couriers'
// group; "Debe indicar un rango de fechas" while a date is missing.
QueryFragment ConsultaConsServicios(const FiltroConsServicios& filtro);
