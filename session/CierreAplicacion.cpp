/*
 * Ends the program from a dialog once the user confirms, and passes the dialog's minimising on to
 * the main window.
 */
#include "session/CierreAplicacion.h"

#include "data/TfClientDataModule.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbvisual.h"

#include <QtCore/QEvent>
#include <QtWidgets/QDialog>

#include <cstdlib>

bool ConfirmaCierreAplicacion(QDialog& dialogo)
{
    if (MuestraMensaje(rsgConfirmacion, rsgCerrarAplicacion.text(), MB_ICONQUESTION, MB_YESNO) != IDYES)
        return false;
    // Without a data module, _Exit ends the process directly, running no destructors or exit
    // handlers.
    if (fClientDataModule)
        fClientDataModule->FinProceso(0);
    else
        std::_Exit(0);
    dialogo.done(QDialog::Rejected);
    return true;
}

void MinimizaAplicacion(QDialog& dialogo, const QEvent* event)
{
    // Restoring raises the same event, so the minimised flag is checked as well.
    if (event->type() != QEvent::WindowStateChange || !(dialogo.windowState() & Qt::WindowMinimized))
        return;
    if (QWidget* principal = mainForm(); principal && principal != &dialogo)
        principal->showMinimized();
}
