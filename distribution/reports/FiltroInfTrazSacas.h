#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTime>

// The sacks traceability report (TfInfTrazSacas) as its filter tabs leave it, and the fragment
// ("AddSQL" of INF_TRAZ_SACAS, TS the readings) built from it.
struct FiltroInfTrazSacas : FiltroRangoFechas {
    QTime de{0, 0}, a{23, 59};
    // "Sacas leidas" and "Leida otras agencias".
    ThreeWay leidas = ThreeWay::All;
    ThreeWay otrasAgencias = ThreeWay::All;
    bool todasAgencias = true;
    QStringList agencias;
};

// The fragment with its order, each reading of the range (and, unless only read sacks are asked,
// the sacks without a reading).
QueryFragment ConsultaInfTrazSacas(const FiltroInfTrazSacas& filtro);
