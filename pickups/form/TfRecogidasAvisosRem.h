#pragma once

#include "framework/forms/DialogoAvisos.h"

// "Avisos remitente": the sender's notice flags of the pickup, with its mobile numbers and e-mail
// addresses.
class TfRecogidasAvisosRem : public DialogoAvisos {
    Q_OBJECT

public:
    explicit TfRecogidasAvisosRem(QWidget* parent = nullptr);
    ~TfRecogidasAvisosRem() override;
};

inline TfRecogidasAvisosRem* fRecogidasAvisosRem = nullptr;
