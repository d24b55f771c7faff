#pragma once

#include "framework/forms/TfFormBase.h"
#include "service/EnvIncidenciasMarcaActuStructArray.h"

class QTableWidget;

// "Información sobre solucionar actuaciones": the incidents whose actions could not be marked
// solved, with the reason of each.
class TfEnvMarcaActuInciError : public TfFormBase {
    Q_OBJECT

public:
    explicit TfEnvMarcaActuInciError(QWidget* parent = nullptr);

    void setArrInciOutRej(const EnvIncidenciasMarcaActuStructArray& rechazadas);

    QTableWidget* grdIncidencias = nullptr;
};
