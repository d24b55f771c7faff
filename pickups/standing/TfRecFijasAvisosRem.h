#pragma once

#include "framework/forms/DialogoAvisos.h"

// "Avisos remitente": the sender's mobile numbers and e-mail addresses of a standing pickup, bound
// to its row (V_REM_MOVILES, V_REM_DIR_EMAILS); what is typed goes straight into the row.
class TfRecFijasAvisosRem : public DialogoAvisos {
    Q_OBJECT

public:
    explicit TfRecFijasAvisosRem(QWidget* parent = nullptr);
    ~TfRecFijasAvisosRem() override;
};

inline TfRecFijasAvisosRem* fRecFijasAvisosRem = nullptr;
