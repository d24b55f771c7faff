#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"
#include "framework/forms/ListaConTodos.h"
#include "framework/forms/RejillaCondiciones.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The filter of "Informe de envíos por estados" (TfInfEnviosEstados) as its controls leave it, and
// the fragment ("AddSQL" of INF_ENVIOS_ESTADOS) it gives.
namespace informes {

// " Buscar por fecha de ".
enum class FechaInfEnviosEstados { Transito, Entrega };
// "Haya pasado por" / "No haya pasado por" the states ticked in the second state list.
enum class PasadoInfEnviosEstados { Ninguno, Haya, NoHaya };

struct FiltroInfEnviosEstados : FiltroRangoFechas {
    FechaInfEnviosEstados fecha = FechaInfEnviosEstados::Transito;
    SeleccionConTodos ageCargo, ageOri, ageDes, estadoUlt;
    // " Filtro de clientes ": "Todos", or the range "Desde" to "Hasta".
    bool todosClientes = true;
    QString cliDesde, cliHasta;
    PasadoInfEnviosEstados pasado = PasadoInfEnviosEstados::Ninguno;
    QStringList estadosPasados;
    ThreeWay comprobante = ThreeWay::All;
    QList<FilaCondicion> campos;
    ThreeWay campo5 = ThreeWay::All;
};

// The date column searched ("E.D_FECHA", "E.D_FEC_ENTR") and the caption the print shows
// ("Fecha tránsito", "Fecha entrega").
QString ColumnaFechaInfEnviosEstados(FechaInfEnviosEstados fecha);
QString TituloFechaInfEnviosEstados(FechaInfEnviosEstados fecha);

// The date range, the charge, origin and destination branches, the customers, the last state, the
// passed states, the proof of delivery, the custom fields and the fifth one, then the visibility
// of shipments under "E". Every check that fails leaves its message and the later ones still run.
QueryFragment ConsultaInfEnviosEstados(const FiltroInfEnviosEstados& filtro, const QString& visibilidad);

} // namespace informes
