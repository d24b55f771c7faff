#pragma once

#include "framework/forms/TfManBase.h"

// "Consulta de tipos de cargo": the charge types of tbConsTipoCar (V_COD and V_DES go back to the
// caller, under the caller's filter); no edit dialog.
class TfManConsTipoCar : public TfManBase {
    Q_OBJECT

public:
    explicit TfManConsTipoCar(QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
