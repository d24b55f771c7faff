/*
 * Opens the charge form modally and deletes one or all charges of a record, sending the deletion
 * at once. Both deletions share a path: confirma asks, borraYGraba deletes locally and applies,
 * and a refused apply is cancelled. AbreCargos first gets rid of an open form of the same class,
 * then gives the new window its mode, its record and, for an edit, the codes of the current
 * charge.
 */
#include "framework/forms/CargosRegistro.h"

#include "data/TableOperations.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/GridView.h"
#include "platform/dataset/MemTable.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/RegistroVentanas.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QToolBar>

#include <QtCore/QScopeGuard>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

const QString rsEliminarCargo = u"¿Desea eliminar el cargo?"_s;
const QString rsEliminarTodos = u"¿Desea eliminar todos los registros?"_s;

bool borraYGraba(MemTable& cargos, bool todos, dataset::GridView* vista)
{
    const bool soloLectura = cargos.isReadOnly();
    cargos.setReadOnly(false);
    // Puts back the flag found on entry, whichever return is taken. Being declared first, this
    // guard runs last, after the controls are thawed and the view's update has ended.
    const auto restaura = qScopeGuard([&] { cargos.setReadOnly(soloLectura); });
    if (vista)
        vista->beginUpdate();
    const auto reanuda = qScopeGuard([vista] {
        if (vista)
            vista->endUpdate();
    });
    // Filled only when every row goes. Living at function level, it keeps the controls frozen
    // through the apply and a possible cancel, not just through the loop.
    std::optional<dataset::FrozenControls> quieta;
    if (todos) {
        quieta.emplace(cargos);
        // Each pass deletes the first row, so three charges take three passes and no position has
        // to be tracked.
        while (!cargos.isEmpty()) {
            cargos.first();
            cargos.deleteRecord();
        }
    } else {
        cargos.deleteRecord();
    }
    if (GrabaTabla(cargos))
        return true;
    CancelaTabla(cargos);
    return false;
}

bool confirma(const MemTable& cargos, const QString& pregunta)
{
    // Without a current row the question is not even shown and the answer is no.
    return TablaConFila(cargos) && MuestraMensaje(rsgConfirmacion, pregunta, MB_ICONQUESTION, MB_YESNO) == IDYES;
}

} // namespace

bool CargosRegistro::BorraCargo(MemTable& cargos)
{
    return confirma(cargos, rsEliminarCargo) && borraYGraba(cargos, false, nullptr);
}

bool CargosRegistro::BorraTodosCargos(MemTable& cargos, dataset::GridView* vista)
{
    return confirma(cargos, rsEliminarTodos) && borraYGraba(cargos, true, vista);
}

bool CargosRegistro::AbreCargos(const TfFormBase& origen, bool insercion, const MemTable& cargos,
                                const std::function<void(const VentanaAbierta&)>& registro)
{
    const QString clase = QString::fromUtf16(Dialogo);
    if (TfFormBase* previo = RegistroVentanas::global().instancia(clase)) {
        // A modal form is ended through done, with a rejected result; any other is simply closed.
        if (previo->isModal())
            previo->done(QDialog::Rejected);
        else
            previo->close();
    }
    // The codes are copied before the new window is set up. For an insertion they stay empty and
    // cargos is not read.
    const QString cargo = insercion ? QString() : cargos.value(u"V_COD"_s).toString();
    const QString ageCarga = insercion ? QString() : cargos.value(u"V_COD_AGE_CARGA"_s).toString();
    const QString ageSop = insercion ? QString() : cargos.value(u"V_COD_AGE_SOP"_s).toString();
    const std::optional<int> resultado = AbreModalRegistrada(clase, origen, [&](const VentanaAbierta& ventana) {
        ventana.asigna(props::ModoCargos, insercion ? TModoAperturaCargos::moacInsercion : TModoAperturaCargos::moacEdicion);
        ventana.asigna(props::Modal, true);
        registro(ventana);
        if (insercion)
            return;
        ventana.asigna(props::CodCargo, cargo);
        ventana.asigna(props::AgeCarga, ageCarga);
        ventana.asigna(props::AgeSop, ageSop);
        // Modal, it has no use for its other windows.
        if (auto* otros = ventana.form().findChild<QToolBar*>(u"barOtros"_s))
            otros->setVisible(false);
    });
    // An empty result compares unequal to Accepted, so it counts as nothing saved, just like a
    // rejected dialog.
    return resultado == QDialog::Accepted;
}
