#pragma once

#include "platform/core/Registry.h"
#include "session/AbridorDialogosLogin.h"

// The login's dialogs as the program shows them: TfPassWordNuevo and TfCodigoVerificacion.
class DialogosLogin final : public AbridorDialogosLogin {
public:
    QString PideNuevaPassword(const QString& OldPass) override;
    QString PideCodigoVerificacion() override;
};

// Registers them as the login window's AbridorDialogosLogin.
[[nodiscard]] core::Registration RegistraDialogosLogin();
