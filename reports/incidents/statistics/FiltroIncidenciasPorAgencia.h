#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"
#include "framework/forms/ListaConTodos.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The filter of "Estadística de incidencias" (TfInfIncidenciasPorAgencia) as its tabs leave it, and
// the "AddSQL" text of EST_INCIDENCIAS_POR_AGENCIA built from it: E the shipment, I its incidents,
// A their actions, grouped by destination branch.
namespace informes {

// " Buscar por fecha de ", in the order of its items.
enum class FechaIncidenciasPorAgencia { Transito, Entrega };

struct FiltroIncidenciasPorAgencia : FiltroRangoFechas {
    FechaIncidenciasPorAgencia fecha = FechaIncidenciasPorAgencia::Transito;
    SeleccionConTodos ageDes;
    SeleccionConTodos tiposInc;
    bool resueltas = false;
    bool sinResolver = true;
    // " Número de incidencias ": "Sólo una" (else "Más de una").
    bool unaIncidencia = true;
    SeleccionConTodos tiposActu;
    bool leidas = false;
    bool sinLeer = true;
    bool unaActuacion = true;
    // "Porcentaje mínimo a mostrar", as a number.
    double porcentaje = 0;
    bool local = false;
    bool regional = true;
    bool nacional = true;
    // The session's visibility of shipments on E, after every condition.
    QString visibilidad;
};

// "Fecha tránsito" or "Fecha entrega", as the print shows the range.
QString TituloFechaIncidenciasPorAgencia(FechaIncidenciasPorAgencia fecha);
// The minimum percentage as the statement takes it: a plain number with "." as its decimal point,
// whatever the session's locale ("2,5" typed is 2.5).
QString TextoPorcentajeMinimo(double porcentaje);

// The text of a valid filter; none, with the messages of the checks that failed in order, else.
struct ConsultaIncidenciasPorAgencia {
    QString addSql;
    QList<FilterMessage> mensajes;
    bool valida() const { return mensajes.isEmpty(); }
};

// Every check runs, each failing one leaving its message: the dates, the destinations, the incident
// types and states, the action types and states, the kinds of shipment. A state group with both boxes
// unchecked is refused, since its condition could match nothing. Dates go as 'yyyymmdd'.
ConsultaIncidenciasPorAgencia ConsultaInfIncidenciasPorAgencia(const FiltroIncidenciasPorAgencia& filtro);

} // namespace informes
