#pragma once

#include <QtCore/QString>

// The dialogs the login window opens when the server refuses a login for an expired password or
// asks for a verification code. The session's dialogs implement it and are registered as the one
// AbridorDialogosLogin* (core::Registry); without one both count as given up.
class AbridorDialogosLogin {
public:
    // The new password (the window's Pass); empty when the user gave up.
    virtual QString PideNuevaPassword(const QString& OldPass) = 0;
    // The verification code (the window's Codigo); empty when the user gave up.
    virtual QString PideCodigoVerificacion() = 0;

protected:
    ~AbridorDialogosLogin() = default;
};
