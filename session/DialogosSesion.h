#pragma once

#include "data/AbridorDialogosSesion.h"
#include "platform/core/Registry.h"

// The session layer's dialogs as the client data module opens them: the reconnection window
// TfReconexion and the short login TfLoginSimple, each made for one showing, shown modally and
// freed.
class DialogosSesion final : public AbridorDialogosSesion {
public:
    bool MuestraReconexion() override;
    bool MuestraLoginSimple() override;
};

// Registers them as the client data module's AbridorDialogosSesion.
[[nodiscard]] core::Registration RegistraDialogosSesion();

// One of the two dialogs is open: the alerts start no check meanwhile.
bool DialogoSesionAbierto();
