#pragma once

#include "framework/forms/DialogoAvisos.h"

// "Avisos destinatario": the recipient's mobile numbers and e-mail addresses of a standing pickup,
// bound to its row (V_DES_MOVILES, V_DES_DIR_EMAILS); what is typed goes straight into the row.
class TfRecFijasAvisosDes : public DialogoAvisos {
    Q_OBJECT

public:
    explicit TfRecFijasAvisosDes(QWidget* parent = nullptr);
    ~TfRecFijasAvisosDes() override;
};

inline TfRecFijasAvisosDes* fRecFijasAvisosDes = nullptr;
