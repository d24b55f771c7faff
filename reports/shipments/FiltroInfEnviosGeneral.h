#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"
#include "framework/forms/RejillaCondiciones.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The filter of "Informe general de envíos" (TfInfEnviosGeneral) as its controls leave it, and the
// fragment ("AddSQL" of INF_ENVIOS_GENERAL) it gives.
namespace informes {

// " Envíos ": how the session's branch stands to the shipment.
enum class EnviosInfGeneral { Propios, Recibidos, ConEsteOrigen };
// " Tipo de envíos ".
enum class TipoEnviosInfGeneral { ConIncidencias, Interciudades, EnReparto, EnTransito, ConCargosAdic, Todos };

struct FiltroInfEnviosGeneral : FiltroRangoFechas {
    EnviosInfGeneral envios = EnviosInfGeneral::Propios;
    TipoEnviosInfGeneral tipoEnvios = TipoEnviosInfGeneral::ConIncidencias;
    // " Tipo de inc. ": "Resueltas" (true) or "Sin resolver"; read only with "Con incidencias".
    bool resueltas = true;
    ThreeWay tecleDes = ThreeWay::All;
    QString tipoServ;
    QString ageCargo;
    QList<FilaCondicion> campos;
    ThreeWay campo5 = ThreeWay::All;
};

// What the fragment takes of the session: its branch, the states of the general variables
// "EstAsigRep" and "EstAltaEnv" (empty without them) and the visibility of shipments under "E".
struct SesionInfEnviosGeneral {
    QString codAgencia;
    QString estAsigRep;
    QString estAltaEnv;
    QString visibilidad;
};

// The custom-field columns of a shipment under "E", in the "Campo" list's order.
QStringList ColumnasCamposEnvio();

// The date range of the delivery date, the branch's relation, the kind of shipment, " Tec. dest. ",
// the service type, the charge branch, the custom fields and the fifth one, then the visibility
// and the order by delivery date and key. A missing date leaves its message.
QueryFragment ConsultaInfEnviosGeneral(const FiltroInfEnviosGeneral& filtro, const SesionInfEnviosGeneral& sesion);

} // namespace informes
