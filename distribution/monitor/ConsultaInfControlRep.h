#pragma once

#include "data/QueryFragment.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>

// What the courier monitor (TfInfControlRep) queries its couriers with, and the fragment ("AddSQL"
// of CONS_CONTROL_REP) built from it: the select list's counters after the server's first columns,
// the joins of the couriers' mobile sessions (RM, RMC, RMD, RMS), positions (RGPS), closings (CR)
// and settled marks (RL), the agency's active couriers, the route groups and the grouping.
struct FiltroInfControlRep {
    QDate fecha;
    QString agencia;
    bool todosGrupos = true;
    // The checked route groups' codes, in the list's order.
    QStringList grupos;
};

// With "Todos" off and no group checked: the message "Debe indicar al menos un grupo de ruta de
// distribución" (titled "Error") and no text to run.
QueryFragment ConsultaInfControlRep(const FiltroInfControlRep& filtro);
