#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"
#include "framework/forms/ListaConTodos.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// The couriers' missing readings report (TfInfFaltasTrazRep) as its filter tabs leave it, and the
// fragment ("AddSQL" of INF_FALTAS_TRAZ_REP: E the shipment, S its last state; the server's query
// has its own where part, so every condition begins with " and") built from it.

// "Haya pasado por", "No haya pasado por" or neither ticked.
enum class PasoEstadoFaltasRep { Ninguno, Haya, NoHaya };

struct FiltroInfFaltasTrazRep : FiltroRangoFechas {
    SeleccionConTodos ageCar, ageOri, ageDes, estadoUlt;
    PasoEstadoFaltasRep paso = PasoEstadoFaltasRep::Ninguno;
    QStringList estadosPaso;
};

// The dates, the states and the branches in that order, each step run after an earlier failure;
// a branch user (tipoUsuario "1") always gets the destination of its branch (agencia), whatever
// the destination list holds; visibilidad: the session's visibility fragment for "E".
QueryFragment ConsultaInfFaltasTrazRep(const FiltroInfFaltasTrazRep& filtro, const QString& tipoUsuario, const QString& agencia,
                                       const QString& visibilidad);
