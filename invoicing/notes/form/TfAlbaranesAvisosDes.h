#pragma once

#include "framework/forms/DialogoAvisos.h"

// "Avisos destinatario": the recipient's notice flags of the delivery note (FilasAvisosAlbaran,
// no delivery), with the recipient's mobile numbers and e-mail addresses.
class TfAlbaranesAvisosDes : public DialogoAvisos {
    Q_OBJECT

public:
    explicit TfAlbaranesAvisosDes(QWidget* parent = nullptr);
    ~TfAlbaranesAvisosDes() override;
};

inline TfAlbaranesAvisosDes* fAlbaranesAvisosDes = nullptr;
