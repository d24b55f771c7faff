#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"
#include "framework/forms/ListaConTodos.h"

#include <QtCore/QString>

// What both delivery-days windows filter the shipments by, and the steps of their queries built
// from it, E the shipment.
namespace informes {

// " Buscar por fecha de ".
enum class FechaDiasEntrega { Transito, Entrega };

struct FiltroDiasEntrega : FiltroRangoFechas {
    FechaDiasEntrega fecha = FechaDiasEntrega::Transito;
    SeleccionConTodos tipoServ, ageCar, ageOri, ageDes;
    // " Filtro de clientes ": "Todos", or the codes from "Desde" (empty allowed) to "Hasta".
    bool todosClientes = true;
    QString cliDesde, cliHasta;
    // " Tipo de envío ".
    bool local = false, regional = true, nacional = true;
    // FiltroVisibilidadEnvios of the session under the alias E.
    QString visibilidad;
};

// The range of the chosen date, which must be complete: the days of D_FECHA, or D_FEC_ENTR (a
// date-time) to the end of its last day, as 'yyyymmdd'.
void AnadeFechasDiasEntrega(QueryFragment& consulta, const FiltroDiasEntrega& filtro);

// The steps after the dates: the service types, the branches (the charge ones only with
// agenciasCargo) and the customers, checked together; only when all passed, the kinds of
// shipment, then the session's visibility. False, the messages in the query, when a check failed.
bool AnadeEnviosDiasEntrega(QueryFragment& consulta, const FiltroDiasEntrega& filtro, bool agenciasCargo);

} // namespace informes
