#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"
#include "framework/forms/ListaConTodos.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// The courier assignment (TfInfAsigRep) as its filter tabs leave it, the two fragments ("AddSQL"
// of INF_ASIG_REP, aliases E the shipment and EE its last state) built from it, and the in-memory
// filter of the assignable list that an assignment re-applies.

// " Buscar por fecha de ": "Tránsito", "Entrega" or "Asignación".
enum class FechaInfAsigRep { Transito, Entrega, Asignacion };
// "Estado repartidor": "Todos", "Asignado", "Sin asignar".
enum class EstadoRepInfAsigRep { Todos, Asignado, SinAsignar };
// "Franja horaria": "Todos", "(Sin franja)", "Mañana", "Tarde".
enum class FranjaInfAsigRep { Todos, SinFranja, Manana, Tarde };

struct FiltroInfAsigRep : FiltroRangoFechas {
    FechaInfAsigRep tipoFecha = FechaInfAsigRep::Entrega;
    SeleccionConTodos tiposServ, salidasRuta, estados;
    EstadoRepInfAsigRep estadoRep = EstadoRepInfAsigRep::SinAsignar;
    FranjaInfAsigRep franja = FranjaInfAsigRep::Todos;
    ThreeWay concertado = ThreeWay::All;
    ThreeWay modificados = ThreeWay::All;
};

// The fragments of both lists; the messages of a failed check are the assignable one's.
struct ConsultasInfAsigRep {
    QueryFragment asignable;
    QueryFragment noAsignable;
};
// agencia: the session's branch; visibilidad: the session's visibility fragment for "E".
ConsultasInfAsigRep ConsultaInfAsigRep(const FiltroInfAsigRep& filtro, const QString& agencia,
                                       const QString& visibilidad);

// The print's caption of the date searched: "Fecha tránsito" or "Fecha entrega".
QString TituloFechaInfAsigRep(FechaInfAsigRep tipo);

// The values of the state variables the list filter and the row update read (absent: empty).
struct EstadosInfAsigRep {
    QString asigRep, altaEnv, transito, recCenDis, penNuevoRep, crearInci;
};

// The in-memory filter of the assignable list for the last applied filter.
QString FiltroListaAsignacion(const FiltroInfAsigRep& aplicado, const EstadosInfAsigRep& estados);
