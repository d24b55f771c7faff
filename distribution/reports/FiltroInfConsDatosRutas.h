#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// The route data report (TfInfConsDatosRutas) as its filter tabs leave it, and the fragment
// ("AddSQL" of INF_RUTAS_VEHICULO_DIARIOS, RVD the vehicle, R its route) built from it.
struct FiltroInfConsDatosRutas : FiltroRangoFechas {
    bool todasRutas = true;
    QStringList rutas;
    ThreeWay doblaje = ThreeWay::All;
    // " Plataformas ": all, departures (Yes) or arrivals (No) of the session's branch.
    ThreeWay plataformas = ThreeWay::All;
    QString agencia;
    // An administrator at a branch that is no platform reads every branch's routes.
    bool administrador = false;
    bool plataforma = false;
};

QueryFragment ConsultaInfConsDatosRutas(const FiltroInfConsDatosRutas& filtro);
