#pragma once

#include "session/LoginDialogs.h"

// The login's dialogs as the program shows them: TfPassWordNuevo and TfCodigoVerificacion.
class DialogosLogin final : public LoginDialogs {
public:
    QString PideNuevaPassword(const QString& OldPass) override;
    QString PideCodigoVerificacion() override;
};
