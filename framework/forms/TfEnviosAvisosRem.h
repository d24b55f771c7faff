#pragma once

#include "framework/forms/DialogoAvisos.h"

// "Avisos remitente": the sender's notice flags of the shipment, with its mobile numbers and
// e-mail addresses.
class TfEnviosAvisosRem : public DialogoAvisos {
    Q_OBJECT

public:
    explicit TfEnviosAvisosRem(QWidget* parent = nullptr);
    ~TfEnviosAvisosRem() override;
};

inline TfEnviosAvisosRem* fEnviosAvisosRem = nullptr;
