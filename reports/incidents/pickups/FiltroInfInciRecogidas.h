#pragma once

#include "reports/incidents/report/FiltroIncidencias.h"

#include <QtCore/QStringList>

// The filter of "Informe de incidencias de recogidas" (TfInfInciRecogidas) and the tail it sends
// as "AddSQL" of INF_INCIDENCIAS_REC, from the expression of B_ULT_INCI in the select list to the
// last condition (aliases: R pickup, I incident, S last state, A action, A3 the actions a
// condition looks at, RIAU the last action "00" with its creator, SD second address, RR
// references, REP courier, ETU the associated shipment's last reading, EDA its additional data).
namespace informes {

enum class TInfIncRecogidasModoApertura { iemaIncRecNormal, iemaAlertaRecActuaciones };

// The date kinds of cbbFechas, in item order.
enum class FechaInfInciRecogidas { Alta, Recogida, AltaIncidencia, Servicio, AltaActuacion };

struct FiltroInfInciRecogidas : FiltroIncidencias {
    FechaInfInciRecogidas fecha = FechaInfInciRecogidas::Alta;
};

// The condition texts the tail is assembled from: the early main condition (F: dates but the
// actions', branches, visibility, pickup kinds), the final one (F2: F and the rest), the
// actions' dates (D, " 1 = 1 " for the other kinds) and the action types on A3 (X, " " for all).
struct CondicionesInfInciRecogidas {
    QString f, f2, d, x;
};

// The tail around the conditions for the choices: "Solo la última" incidents and actions, and
// whether the alert part applies (the alert opening).
QString TextoInfInciRecogidas(const CondicionesInfInciRecogidas& condiciones, FechaInfInciRecogidas fecha, bool soloUltimaInci,
                              bool soloUltimaActu, bool alerta, const UsuarioIncidencias& usuario);

// The steps of the filter in the report's order, each failing check leaving its message (the
// later ones still run, but for the pickup kinds, which end it); the text is the whole tail, empty
// while a check failed.
QueryFragment ConsultaInfInciRecogidas(const FiltroInfInciRecogidas& filtro, TInfIncRecogidasModoApertura modo,
                                       const UsuarioIncidencias& usuario);

// The print's label of the date kind ("Fecha solicitud", "Fecha recogida", "Fecha inci."); a
// null text for the kinds that keep the label of the run before.
QString TituloFechaInfInciRecogidas(FechaInfInciRecogidas fecha);
QStringList TextosFechaInfInciRecogidas();

} // namespace informes
