#pragma once

#include "distribution/closing/TfInfLecturaBase.h"

class QLabel;

// "Reintroducción de mercancía a reparto": the goods parked at the branch
// (ConsultasService.InfEstacionados); each parcel label scanned goes back into delivery
// ("PA_REINTRODUCE_REPARTO"), which names its distribution route.
class TfReintroduccionMercancia : public TfInfLecturaBase {
    Q_OBJECT

public:
    explicit TfReintroduccionMercancia(QWidget* parent = nullptr);

    void bbtnImprimirClick() override;
    void meEnvioEnter() override;

    QLabel* lbReintroduccion = nullptr;

protected:
    void cargaTabla(const QString& filtro) override;
};
