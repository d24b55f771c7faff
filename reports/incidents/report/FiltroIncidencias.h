#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"
#include "framework/forms/ListaConTodos.h"

#include <QtCore/QString>

// The filter settings the two incidents reports (shipments and pickups) share, as their pages
// leave them, and the steps of the query both build alike.
namespace informes {

// Each report adds its own date kinds (the items of cbbFechas).
struct FiltroIncidencias : FiltroRangoFechas {
    // The branch lists ("Solicitud" only for the pickups), last states, incident and action types.
    SeleccionConTodos ageCargo, ageOri, ageDes, ageSol, estadoUlt, incidencias, actuaciones;
    // " Filtro de clientes ": "Todos", or "Desde", "Hasta" and the "Lista" of codes.
    bool todosClientes = true;
    QString cliDesde, cliHasta, cliLista;
    // "Incidencias a mostrar" and "Actuaciones a mostrar": "Solo la última" (else "Todas").
    bool soloUltimaInci = true, soloUltimaActu = true;
    bool resueltas = false, sinResolver = true;
    // " Tipo de incidencias ": the records' own and received ("Envíos …" or "Recogidas …").
    bool propios = true, recibidos = true;
    bool leidas = false, noLeidas = true, solucionadas = false, noSolucionadas = true;
    bool actuPropias = true, actuRecibidas = true, sinActuPropias = false, sinActuRecibidas = false;
    // The records' kinds (user types "1" and "3") and the actions' charge kinds ("Tipo").
    bool local = true, regional = true, nacional = true;
    bool interno = true, agencia = true, repartidor = true, cliente = true, ruta = true;
};

// Who asks: the user type ("1" to "5"), the session's branch, the central branch ("CodAgeCentral",
// empty when missing) and the session's visibility of the records under the report's alias.
struct UsuarioIncidencias {
    QString tipo;
    QString codAgencia;
    QString codAgeCentral;
    QString visibilidad;

    bool EsCentral() const { return !codAgencia.isEmpty() && codAgencia == codAgeCentral; }
    // The user types that must name their actions ("1", "4" and "5").
    bool DebeIndicarActuacion() const { return tipo == u"1" || tipo == u"4" || tipo == u"5"; }
};

// Moves a step's messages into the query's, keeping their order; returns the step's text.
QString PasoIncidencias(QueryFragment& consulta, const QueryFragment& paso);

// " and I.B_RESUELTA = 1" or "= 0" for one of the two boxes; neither fails the query.
QString CondicionResolucion(const FiltroIncidencias& filtro, QueryFragment& consulta);
// " and A.B_LEIDA = 1" or "= 0"; neither fails the query.
QString CondicionLectura(const FiltroIncidencias& filtro, QueryFragment& consulta);
// " and A.B_SOLUCIONADO = 1" or "= 0"; neither fails the query.
QString CondicionSolucion(const FiltroIncidencias& filtro, QueryFragment& consulta);
// The checked charge kinds on A.V_TIPO in the order Interno, Agencia, Cliente, Repartidor, Ruta,
// nothing when all five are; none fails the query with "Debe marcar al menos un tipo".
QString CondicionTiposCargo(const FiltroIncidencias& filtro, QueryFragment& consulta);
// The customers on the column unless "Todos".
QString CondicionClientes(const FiltroIncidencias& filtro, const QString& columna, QueryFragment& consulta);

} // namespace informes
