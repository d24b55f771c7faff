#pragma once

#include "data/QueryFragment.h"
#include "pickups/reports/PaginaListaFiltro.h"
#include "pickups/reports/RejillaCondiciones.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

class QWidget;

// The pickup validation (TfInfRecCli) as its filter tabs leave it, and the fragment ("AddSQL" of
// INF_VAL_REC) it gives.

// "Buscar por fecha de": "Solicitud" or "Recogida".
enum class FechaInfRecCli { Solicitud, Recogida };

struct FiltroInfRecCli {
    FechaInfRecCli tipoFecha = FechaInfRecCli::Recogida;
    std::optional<QDate> desde, hasta;
    // The "Rango de clientes" codes (a branch user's) and the department.
    QString clienteDesde, clienteHasta, departamento;
    ListaFiltroRecogidas estados, tiposInc, origen, destino, tiposServ;
    // "Sin incidencias", "Con incidencias resueltas", "Con incidencias sin resolver".
    bool sinIncidencias = true, incResueltas = true, incSinResolver = true;
    // The rows of the conditions grid over custom fields 1 to 4.
    QList<FilaCondicion> condiciones;
    ThreeWay campo5 = ThreeWay::All;
    // The editors the date message focuses.
    QWidget* focoDesde = nullptr;
    QWidget* focoHasta = nullptr;
};

// The caption of the date searched, as the print shows it: "Fecha recogida" or "Fecha solicitud".
QString TituloFechaInfRecCli(FechaInfRecCli tipo);

// The whole fragment for the session (its login kind, customer and agency): dates, customer,
// last state, incidents, agencies, service types, custom fields and field 5, then the pickups not
// validated and of the session's charge agency, and the pickup visibility for the alias R. Each
// check that fails leaves its message and the later ones still run.
QueryFragment ConsultaInfRecCli(const FiltroInfRecCli& filtro);
