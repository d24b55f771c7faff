#pragma once

#include "data/QueryFragment.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class QWidget;

// The mobility statistics window (TfInfEstMovilidad) as its filter tabs leave it, and the
// condition of EST_MOVILIDAD and EST_MOVILIDAD_DET built from it (E the shipment, EE its last
// state, A the destination branch).
struct FiltroInfEstMovilidad {
    // "Buscar por fecha de".
    enum class Fecha { Transito, Entrega, Estado };
    Fecha fecha = Fecha::Transito;
    std::optional<QDate> desde, hasta;
    bool todasAgencias = true;
    QStringList agencias;
    // FiltroVisibilidadEnvios of the session under the alias E.
    QString visibilidad;
    QWidget* focoDesde = nullptr;
    QWidget* focoHasta = nullptr;
};

// The condition, "where " first; empty with the messages of the checks that failed.
QueryFragment ConsultaInfEstMovilidad(const FiltroInfEstMovilidad& filtro);
// The summary's "AddSQL": the condition grouped by destination branch.
QString AddSQLEstMovilidad(const QueryFragment& consulta);
// The detail's "AddSQL": the condition in the order of the destination branches.
QString AddSQLEstMovilidadDet(const QueryFragment& consulta);
