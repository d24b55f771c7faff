#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"
#include "framework/forms/ListaConTodos.h"
#include "framework/forms/RejillaCondiciones.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The pickup validation (TfInfRecCli) as its filter tabs leave it; ConsultaInfRecCli.h builds the
// fragment ("AddSQL" of INF_VAL_REC) from it.

// "Buscar por fecha de": "Solicitud" or "Recogida".
enum class FechaInfRecCli { Solicitud, Recogida };

struct FiltroInfRecCli : FiltroRangoFechas {
    FechaInfRecCli tipoFecha = FechaInfRecCli::Recogida;
    // The "Rango de clientes" codes (a branch user's) and the department.
    QString clienteDesde, clienteHasta, departamento;
    SeleccionConTodos estados, tiposInc, origen, destino, tiposServ;
    // "Sin incidencias", "Con incidencias resueltas", "Con incidencias sin resolver".
    bool sinIncidencias = true, incResueltas = true, incSinResolver = true;
    // The rows of the conditions grid over custom fields 1 to 4.
    QList<FilaCondicion> condiciones;
    ThreeWay campo5 = ThreeWay::All;
};

// The caption of the date searched, as the print shows it: "Fecha recogida" or "Fecha solicitud".
QString TituloFechaInfRecCli(FechaInfRecCli tipo);
