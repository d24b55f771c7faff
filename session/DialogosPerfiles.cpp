/*
 * Gives each profile dialog its tables and menu identity, creates its content with Crea and runs
 * it with exec, owned by a unique_ptr for the length of the call. Only the user assignment reports
 * back, with true on acceptance. One static object is registered for the framework's openers.
 */
#include "session/DialogosPerfiles.h"

#include "session/TfAsigPerfUsuario.h"
#include "session/TfConfPerfVentana.h"

#include <memory>

bool DialogosPerfiles::MuestraAsigPerfUsuario(const QString& nomMenu, const QString& captionMenu, dataset::MemTable& perfiles,
                                              dataset::MemTable& tbAsigPerf, const QStringList&)
{
    const std::unique_ptr<TfAsigPerfUsuario> dialogo(new TfAsigPerfUsuario(perfiles, tbAsigPerf));
    dialogo->setNomMenu(nomMenu);
    dialogo->setCaptionMenu(captionMenu);
    // Crea comes after the setters, so the identity is in place when it runs.
    dialogo->Crea();
    return dialogo->exec() == QDialog::Accepted;
}

void DialogosPerfiles::MuestraConfPerfVentana(const ConfPerfVentana& datos, dataset::MemTable& tbConfPerf, const QStringList&)
{
    const std::unique_ptr<TfConfPerfVentana> dialogo(new TfConfPerfVentana(tbConfPerf));
    dialogo->setNomMenu(datos.NomMenu);
    dialogo->setCaptionMenu(datos.CaptionMenu);
    dialogo->setTipoPerf(datos.TipoPerf);
    dialogo->setNomMenuAcceso(datos.NomMenuAcceso);
    dialogo->setCaptionMenuAcceso(datos.CaptionMenuAcceso);
    dialogo->Crea();
    dialogo->exec();
}

core::Registration RegistraDialogosPerfiles()
{
    static DialogosPerfiles dialogos;
    return core::registerOne<AbridorDialogosPerfiles*>(&dialogos);
}
