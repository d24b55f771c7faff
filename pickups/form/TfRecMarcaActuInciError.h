#pragma once

#include "framework/forms/TfMarcaActuInciErrorBase.h"
#include "service/RecIncidenciasMarcaActuStructArray.h"

// "Listado de errores al solucionar actuaciones": the pickup incidents whose actions could not be
// marked solved, with the reason of each.
class TfRecMarcaActuInciError : public TfMarcaActuInciErrorBase {
    Q_OBJECT

public:
    explicit TfRecMarcaActuInciError(QWidget* parent = nullptr);

    void setArrInciOutRej(const RecIncidenciasMarcaActuStructArray& rechazadas);
};
