#pragma once

#include "data/SessionDialogs.h"

class TfClientDataModule;

// The session layer's dialogs as the client data module opens them: the reconnection window
// TfReconexion and the short login TfLoginSimple, each made for one showing, shown modally and
// freed.
class DialogosSesion final : public SessionDialogs {
public:
    bool MuestraReconexion() override;
    bool MuestraLoginSimple() override;
};

// Registers the session dialogs with the client data module (start-up).
void RegistraDialogosSesion(TfClientDataModule& modulo);

// One of the two dialogs is open: the alerts start no check meanwhile.
bool DialogoSesionAbierto();
