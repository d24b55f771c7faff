#pragma once

#include "framework/forms/DialogoAvisos.h"

// "Avisos destinatario": the recipient's notice flags of the shipment or of one of its extra
// destinations, with the recipient's mobile numbers and e-mail addresses.
class TfEnviosAvisosDes : public DialogoAvisos {
    Q_OBJECT

public:
    explicit TfEnviosAvisosDes(QWidget* parent = nullptr);
    ~TfEnviosAvisosDes() override;
};

inline TfEnviosAvisosDes* fEnviosAvisosDes = nullptr;
