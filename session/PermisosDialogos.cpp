/*
 * Shared steps of the permission dialogs: the grid set-up, the question asked on closing and the
 * sending of the SQL batch. Each function works only on what it is given, apart from the global
 * client data module that EnviaSentencias takes its command from.
 */
#include "session/PermisosDialogos.h"

#include "data/EjecutaServidor.h"
#include "data/TfClientDataModule.h"
#include "base/gorbSistema.h"
#include "base/gorbvisual.h"
#include "framework/forms/TfFormBase.h"
#include "base/AppCom.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"

#include <QtWidgets/QPushButton>

using namespace Qt::Literals::StringLiterals;

void PreparaRejillaPermisos(widgets::Grid& rejilla)
{
    widgets::GridTableView& vista = *rejilla.activeTableView();
    ConfiguraRejilla(vista, false, true, false, false);
    // Read after ConfiguraRejilla and written back whole, so the options not named here keep the
    // values it left.
    widgets::GridTableView::Options opciones = vista.options();
    opciones.inserting = false;
    opciones.appending = false;
    opciones.deleting = false;
    opciones.cancelOnExit = false;
    vista.setOptions(opciones);
}

bool CierrePermitido(bool aceptar, const QPushButton& bAcepta, const dataset::MemTable& tabla)
{
    if (aceptar && !bAcepta.isEnabled())
        return false;
    if (!tabla.hasChanges())
        return true;
    const QString pregunta = aceptar ? u"Se van a aplicar los cambios realizados. ¿Desea continuar?"_s
                                     : u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s;
    return MuestraMensaje(u"Confirmación"_s, pregunta, MB_ICONQUESTION, MB_YESNO) == IDYES;
}

bool EnviaSentencias(const QString& sql)
{
    bool enviado = false;
    TfFormBase::EjecutaComando([&] {
        // Thrown inside the callback so that EjecutaComando deals with a missing connection like
        // any other failure; enviado turns true only once the batch call has returned.
        RemoteCommand* comando = fClientDataModule ? fClientDataModule->ComandoRemoto() : nullptr;
        if (!comando)
            throw EgoNoHayConexion(u"No hay conexión"_s);
        EjecutaSQLServidor(sql, *comando);
        enviado = true;
    });
    return enviado;
}
