#pragma once

#include "data/QueryFragment.h"
#include "reports/incidents/report/FiltroIncidencias.h"

#include <QtCore/QString>

// The filter of "Informe de incidencias" (TfInfIncidencias) as its pages leave it, and the whole
// statement it sends as "AddSQL" of INF_INCIDENCIAS: one row per action of each listed incident
// (aliases: E shipment, I incident, A action, S last state, EIAU the last action "00" with its
// creator, SE last follow-up note, SD second address, IE and IF_T delivery attempts, ER
// references, REP courier, ETU last reading).
namespace informes {

enum class TInfIncidenciasModoApertura { iemaIncNormal, iemaAlertaEnvActuaciones };

// The date kinds of cbbFechas, in item order.
enum class FechaInfIncidencias { Transito, Entrega, AltaIncidencia, AltaActuacion, Servicio };

struct FiltroInfIncidencias : FiltroIncidencias {
    FechaInfIncidencias fecha = FechaInfIncidencias::Transito;
};

// The session's shipment visibility is FiltroVisibilidadEnvios under "E".
using UsuarioInfIncidencias = UsuarioIncidencias;

// The condition texts of the statement: the actions' (X, under "WHERE 1 = 1 " of their table),
// the incidents' (N), the incident, action and state joins' (J1 to J3) and the main one with the
// visibility after " where 1 = 1 ".
struct CondicionesInfIncidencias {
    QString x, n, j1, j2, j3, w;
};
// The whole statement around them.
QString SentenciaInfIncidencias(const CondicionesInfIncidencias& condiciones);

// The steps of the filter in the report's order, each failing check leaving its message (the later
// ones still run); the fragment's text is the whole statement, empty while a check failed.
QueryFragment ConsultaInfIncidencias(const FiltroInfIncidencias& filtro, TInfIncidenciasModoApertura modo,
                                     const UsuarioInfIncidencias& usuario);

// The print's caption of the date kind ("Fecha tránsito" …).
QString TituloFechaInfIncidencias(FechaInfIncidencias fecha);
// The items of cbbFechas, in order.
QStringList TextosFechaInfIncidencias();

} // namespace informes
