#pragma once

#include "framework/forms/DialogoAvisos.h"

// "Avisos destinatario": the recipient's notice flags of the pickup or of its current destinations
// row, with the recipient's mobile numbers and e-mail addresses.
class TfRecogidasAvisosDes : public DialogoAvisos {
    Q_OBJECT

public:
    explicit TfRecogidasAvisosDes(QWidget* parent = nullptr);
    ~TfRecogidasAvisosDes() override;
};

inline TfRecogidasAvisosDes* fRecogidasAvisosDes = nullptr;
