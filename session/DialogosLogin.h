#pragma once

#include "platform/core/Registry.h"
#include "session/LoginDialogs.h"

// The login's dialogs as the program shows them: TfPassWordNuevo and TfCodigoVerificacion.
class DialogosLogin final : public LoginDialogs {
public:
    QString PideNuevaPassword(const QString& OldPass) override;
    QString PideCodigoVerificacion() override;
};

// Registers them as the login window's LoginDialogs.
[[nodiscard]] core::Registration RegistraDialogosLogin();
