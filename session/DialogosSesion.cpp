/*
 * Runs both session dialogs through one template, which refuses a second showing of the same
 * dialog and otherwise creates it and returns whether it was accepted.
 */
#include "session/DialogosSesion.h"

#include "session/TfLoginSimple.h"
#include "session/TfReconexion.h"

#include <memory>

namespace {

template <class Dialogo>
bool muestra(Dialogo* abierto)
{
    // A false here means nothing was shown, the same answer as a rejected dialog.
    if (abierto)
        return false;
    const std::unique_ptr<Dialogo> dialogo(TfFormBase::Nuevo<Dialogo>());
    return dialogo->exec() == QDialog::Accepted;
}

} // namespace

bool DialogosSesion::MuestraReconexion()
{
    return muestra<TfReconexion>(fReconexion);
}

bool DialogosSesion::MuestraLoginSimple()
{
    return muestra<TfLoginSimple>(fLoginSimple);
}

core::Registration RegistraDialogosSesion()
{
    static DialogosSesion dialogos;
    return core::registerOne<AbridorDialogosSesion*>(&dialogos);
}

bool DialogoSesionAbierto()
{
    return fLoginSimple || fReconexion;
}
