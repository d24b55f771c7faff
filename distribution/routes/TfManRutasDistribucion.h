#pragma once

#include "framework/forms/TfManBase.h"

// "Mantenimientos rutas de distribución": the session's branch's routes, edited in
// TfEdRutasDistribucion and printed as the list report "MantRutasDis".
class TfManRutasDistribucion : public TfManBase {
    Q_OBJECT

public:
    explicit TfManRutasDistribucion(QWidget* parent = nullptr);

    void bbtnImprimirClick();

protected:
    void FormCreate() override;
    void FormShow() override;
};
