/*
 * Shows each login dialog through its free function and turns a missing answer into a null
 * QString, so callers test for an empty string.
 */
#include "session/DialogosLogin.h"

#include "session/TfCodigoVerificacion.h"
#include "session/TfPassWordNuevo.h"

QString DialogosLogin::PideNuevaPassword(const QString& OldPass)
{
    return PidePassWordNuevo(OldPass).value_or(QString());
}

QString DialogosLogin::PideCodigoVerificacion()
{
    return ::PideCodigoVerificacion().value_or(QString());
}

core::Registration RegistraDialogosLogin()
{
    static DialogosLogin dialogos;
    return core::registerOne<AbridorDialogosLogin*>(&dialogos);
}
