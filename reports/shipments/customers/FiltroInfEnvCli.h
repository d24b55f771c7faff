#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"
#include "framework/forms/ListaConTodos.h"
#include "framework/forms/RejillaCondiciones.h"
#include "reports/shipments/customers/ModosInfEnvCli.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The filter of the customers' shipments window (TfInfEnvCli) as its controls leave it, and the
// fragment ("AddSQL" of the mode's table) it gives.
namespace informes {

// " Buscar por fecha de ".
enum class FechaInfEnvCli { Documentacion, Transito, Entrega };

struct FiltroInfEnvCli : FiltroRangoFechas {
    FechaInfEnvCli fecha = FechaInfEnvCli::Transito;
    // "Rango de &clientes" (a branch login's).
    QString cliDesde, cliHasta;
    // "De&partamento" (a customer's or department's).
    QString departamento;
    SeleccionConTodos estadoUlt, ageOri, ageDes, tipoServ, inci;
    bool sinInci = true, conInciRes = true, conInciSinRes = true;
    // " Tránsito ".
    bool puente = true, recogida = true, interciudad = true;
    ThreeWay trazabilidad = ThreeWay::All;
    QList<FilaCondicion> campos;
    ThreeWay campo5 = ThreeWay::All;
};

// What the fragment takes of the session.
struct SesionInfEnvCli {
    // A branch login narrows by the customers' range; any other by its own customer.
    bool agencia = true;
    QString codAgencia;
    QString codCliente;
    // The visibility of shipments under "E" (FiltroVisibilidadEnvios).
    QString visibilidad;
};

// The column searched ("E.D_FEC_HORA_ALTA", "E.D_FECHA", "E.D_FEC_ENTR") and the caption the print
// shows ("Fecha documentación", "Fecha tránsito", "Fecha entrega").
QString ColumnaFechaInfEnvCli(FechaInfEnvCli fecha);
QString TituloFechaInfEnvCli(FechaInfEnvCli fecha);

// The date range (the last day taken whole), the customers or the department, the last state, the
// incidents, the traceability, the origin and destination branches, the service types, the kinds
// of transit and the custom fields; then the customers' shipments, the mode's condition, the
// visibility and the session's charge branch. Every check that fails leaves its message and the
// later ones still run.
QueryFragment ConsultaInfEnvCli(const FiltroInfEnvCli& filtro, TModo modo, const SesionInfEnvCli& sesion);

} // namespace informes
