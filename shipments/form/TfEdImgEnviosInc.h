#pragma once

#include "framework/forms/TfEdImgBase.h"

// "Imagen de incidencia": the picture form of the images of a shipment incident, which hang from
// the incident by U_GUID_ENV_INC.
class TfEdImgEnviosInc : public TfEdImgBase {
    Q_OBJECT

public:
    explicit TfEdImgEnviosInc(QWidget* parent = nullptr);
    ~TfEdImgEnviosInc() override;
};

inline TfEdImgEnviosInc* fEdImgEnviosInc = nullptr;
