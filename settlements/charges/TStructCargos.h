#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QString>

// A charge as the window hands it to its modal opener, copied just before a save.
struct TStructCargos {
    QString Cod;
    QString AgeCarga;
    QString AgeSop;
    QString TipoCargo;
    QString DesTipoCargo;
    core::DateTime Fecha;
    double PrecioRep = 0;
    double PrecioSop = 0;
    QString CodEnvio;
    QString CodRecog;
    bool Reclam = false;
    bool Anulado = false;
    QString CodRep;
    QString CodAgeRep;
};
