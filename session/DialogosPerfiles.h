#pragma once

#include "framework/forms/appPerfiles.h"
#include "platform/core/Registry.h"

// The profile dialogs of the session layer as the framework's openers show them: TfAsigPerfUsuario
// and TfConfPerfVentana, each made for one showing, shown modally and freed.
class DialogosPerfiles final : public AbridorDialogosPerfiles {
public:
    bool MuestraAsigPerfUsuario(const QString& nomMenu, const QString& captionMenu, dataset::MemTable& perfiles,
                                dataset::MemTable& tbAsigPerf, const QStringList& soloLectura) override;
    void MuestraConfPerfVentana(const ConfPerfVentana& datos, dataset::MemTable& tbConfPerf, const QStringList& soloLectura) override;
};

// Registers them as the framework's AbridorDialogosPerfiles.
[[nodiscard]] core::Registration RegistraDialogosPerfiles();
