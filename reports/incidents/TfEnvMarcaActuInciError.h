#pragma once

#include "framework/forms/TfMarcaActuInciErrorBase.h"
#include "service/EnvIncidenciasMarcaActuStructArray.h"

// "Información sobre solucionar actuaciones": the shipment incidents whose actions could not be
// marked solved, with the reason of each.
class TfEnvMarcaActuInciError : public TfMarcaActuInciErrorBase {
    Q_OBJECT

public:
    explicit TfEnvMarcaActuInciError(QWidget* parent = nullptr);

    void setArrInciOutRej(const EnvIncidenciasMarcaActuStructArray& rechazadas);
};
