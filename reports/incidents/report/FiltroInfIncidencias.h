#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"
#include "framework/forms/ListaConTodos.h"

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

struct FiltroInfIncidencias : FiltroRangoFechas {
    FechaInfIncidencias fecha = FechaInfIncidencias::Transito;
    SeleccionConTodos ageCargo, ageOri, ageDes, estadoUlt, incidencias, actuaciones;
    // " Filtro de clientes ": "Todos", or "Desde", "Hasta" and the "Lista" of codes.
    bool todosClientes = true;
    QString cliDesde, cliHasta, cliLista;
    // "Incidencias a mostrar" and "Actuaciones a mostrar": "Solo la última" (else "Todas").
    bool soloUltimaInci = true, soloUltimaActu = true;
    bool resueltas = false, sinResolver = true;
    bool enviosPropios = true, enviosRecibidos = true;
    bool leidas = false, noLeidas = true, solucionadas = false, noSolucionadas = true;
    bool actuPropias = true, actuRecibidas = true, sinActuPropias = false, sinActuRecibidas = false;
    bool local = true, regional = true, nacional = true;
    bool interno = true, agencia = true, repartidor = true, cliente = true, ruta = true;
};

// Who asks: the user type ("1" to "5"), the session's branch, the central branch ("CodAgeCentral",
// empty when missing) and the session's shipment visibility (FiltroVisibilidadEnvios under "E").
struct UsuarioInfIncidencias {
    QString tipo;
    QString codAgencia;
    QString codAgeCentral;
    QString visibilidad;
};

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
