#pragma once

#include "framework/forms/DialogoAvisos.h"

// "Avisos remitente": the sender's notice flags of the delivery note (FilasAvisosAlbaran, the
// delivery among them), with its mobile numbers and e-mail addresses.
class TfAlbaranesAvisosRem : public DialogoAvisos {
    Q_OBJECT

public:
    explicit TfAlbaranesAvisosRem(QWidget* parent = nullptr);
    ~TfAlbaranesAvisosRem() override;
};

inline TfAlbaranesAvisosRem* fAlbaranesAvisosRem = nullptr;
