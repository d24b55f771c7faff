#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The reception of shipments from couriers (TfInfRecepEnvRep) as its filter tabs leave it, the
// fragment ("AddSQL" of INF_RECEP_ENV_REP: E the shipment, S its last state, R its reception) built
// from it, and what a reception does to the shipment's row in the list.

// " Buscar por fecha de ": "Entrega" or "Asignación".
enum class FechaInfRecepEnvRep { Entrega, Asignacion };

struct FiltroInfRecepEnvRep : FiltroRangoFechas {
    FechaInfRecepEnvRep tipoFecha = FechaInfRecepEnvRep::Asignacion;
    ThreeWay recibido = ThreeWay::No;
    bool todosRepartidores = true;
    QStringList repartidores;
    bool todosEstados = true;
    QStringList estados;
    // "Con alguna de las siguientes opciones verdadera": the six choices below count only unticked.
    bool algunaVerdadera = true;
    ThreeWay reembolso = ThreeWay::All, anticipo = ThreeWay::All, porteDebido = ThreeWay::All, cobroCliente = ThreeWay::All,
             retorno = ThreeWay::All, acuse = ThreeWay::All;
};

// agencia: the session's branch; visibilidad: the session's visibility fragment for "E".
QueryFragment ConsultaInfRecepEnvRep(const FiltroInfRecepEnvRep& filtro, const QString& agencia, const QString& visibilidad);

// What a reception that the server took does to its row, by the filter last applied.
struct CambioFilaRecepcion {
    enum class Fecha { Deja, Pone, Quita };
    bool Borra = false;      // the row no longer matches the filter
    QString Estado;          // the delivered state the row takes; empty: none
    Fecha FechaRecep = Fecha::Deja;
    bool operator==(const CambioFilaRecepcion&) const = default;
};
// pasarEntregado: "Pasar a estado "Entregado"" ticked; marcar: "Marcar" (else "Desmarcar");
// estEntregado: the value of "EstEntregado", none when the variable is missing.
CambioFilaRecepcion CambioFilaTrasRecepcion(const FiltroInfRecepEnvRep& aplicado, bool pasarEntregado, bool marcar,
                                            const std::optional<QString>& estEntregado);
