#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// The mobility statistics window (TfInfEstMovilidad) as its filter tabs leave it, and the
// condition of EST_MOVILIDAD and EST_MOVILIDAD_DET built from it (E the shipment, EE its last
// state, A the destination branch).
struct FiltroInfEstMovilidad : FiltroRangoFechas {
    // "Buscar por fecha de".
    enum class Fecha { Transito, Entrega, Estado };
    Fecha fecha = Fecha::Transito;
    bool todasAgencias = true;
    QStringList agencias;
    // FiltroVisibilidadEnvios of the session under the alias E.
    QString visibilidad;
};

// The condition, "where " first; empty with the messages of the checks that failed.
QueryFragment ConsultaInfEstMovilidad(const FiltroInfEstMovilidad& filtro);
// The summary's "AddSQL": the condition grouped by destination branch.
QString AddSQLEstMovilidad(const QueryFragment& consulta);
// The detail's "AddSQL": the condition in the order of the destination branches.
QString AddSQLEstMovilidadDet(const QueryFragment& consulta);
