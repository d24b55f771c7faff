/*
 * Runs the charge commands against the shared table tbCargosEnvio of fcdmMantenimientos, whose
 * current row is the charge that an edit or a single deletion works on. New and edit meet in one
 * modal opening, and only an accepted result leads on to the reload of the charges and the
 * settlement charges. Both deletions meet in one routine that removes rows locally, sends them to
 * the server and cancels them when the sending fails. The handlers are reached only through the
 * callbacks of RegistraComandos, so that call has to come before any button works.
 */
#include "shipments/form/CargosEnvio.h"

#include "data/BranchLookups.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/base/gorbStrs.h"
#include "framework/base/gorbSistema.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/WindowRegistry.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/CargasPestanasEnvio.h"
#include "shipments/form/LiquidacionEnvio.h"
#include "shipments/form/TfEnvios.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

const QString rsSinPermisos = u"No tiene permisos para realizar esta acción."_s;
const QString rsEliminarCargo = u"¿Desea eliminar el cargo?"_s;
const QString rsEliminarTodos = u"¿Desea eliminar todos los registros?"_s;

} // namespace

CargosEnvio::CargosEnvio(TfEnvios& form) : m_form(form) {}

QString CargosEnvio::Dialogo()
{
    return u"TfCargos"_s;
}

void CargosEnvio::RegistraComandos()
{
    ComandosFormulario& c = m_form.Comandos();
    // The callbacks hold a bare this, so this object must outlive the form's use of its commands.
    c.registra(m_form.Boton(u"tbtnNuevoCargo"_s), [this] { Nuevo(); });
    c.registra(m_form.Boton(u"tbtnEditarCargo"_s), [this] { Edita(); });
    c.registra(m_form.Boton(u"tbtnBorrarCargo"_s), [this] { Borra(); });
    c.registra(m_form.Boton(u"tbtnBorrarTodosCargo"_s), [this] { BorraTodos(); });
    c.registra(m_form.Boton(u"tbtnRefrescarCargos"_s), [this] { Refresca(); });
    for (const QString& b : {u"tbtnNuevoCargo"_s, u"tbtnEditarCargo"_s})
        c.abreVentana(b, Dialogo());
}

// Reads the current rows of the charges and shipments tables, so both must already stand on the
// right record.
bool CargosEnvio::PuedeEditarCargo(const MemTable& cargos, const MemTable& envios, MemTable& agencias)
{
    bool numero = false;
    const int tipo = SesionActiva.TipoUsuario.toInt(&numero);
    switch (numero ? tipo : 0) {
    case 1:
        return cargos.value(u"V_COD_AGE_SOP"_s).toString() == SesionActiva.CodAgencia;
    // Both conditions must hold: a shipment type other than "R" refuses without looking up the
    // branch, and for "R" the charge branch is turned into its regional centre before comparing.
    case 2:
        return envios.value(u"V_TIPO_ENV"_s).toString() == u"R"
               && CodigoCentroRegional(agencias, envios.value(u"V_COD_AGE_CARGO"_s).toString()) == SesionActiva.CodCentroRegional;
    default:
        return true;
    }
}

bool CargosEnvio::abreCargos(bool insercion)
{
    // The registry finds the form by class name. One still running modally is ended with a
    // rejected result, so whoever opened it does not take it for a saved charge.
    if (TfFormBase* previo = WindowRegistry::global().instance(Dialogo())) {
        if (previo->isModal())
            previo->done(QDialog::Rejected);
        else
            previo->close();
    }
    const MemTable& cargos = fcdmMantenimientos->tbCargosEnvio;
    // The three parts are joined without a separator: "000123", "000456" and "0000000789" give
    // "0001230004560000000789".
    const QString envio = m_form.meCodAgeCargo->text().trimmed() + m_form.meCodAgeOri->text().trimmed() + m_form.meAlbaran->text().trimmed();
    // The codes are copied out of the current row before the form opens, so the setup below does
    // not depend on where the table stands by then.
    const QString codigo = insercion ? QString() : cargos.value(u"V_COD"_s).toString();
    const QString ageCarga = insercion ? QString() : cargos.value(u"V_COD_AGE_CARGA"_s).toString();
    const QString ageSop = insercion ? QString() : cargos.value(u"V_COD_AGE_SOP"_s).toString();
    const std::optional<int> resultado = AbreModalRegistrada(Dialogo(), m_form, [&](const VentanaAbierta& ventana) {
        ventana.asigna(props::ModoCargos, insercion ? TModoAperturaCargos::moacInsercion : TModoAperturaCargos::moacEdicion);
        ventana.asigna(props::Modal, true);
        ventana.asigna(props::Envio, envio);
        // A new charge has no codes to identify it, so only the mode, the modal flag and the
        // shipment are handed over.
        if (insercion)
            return;
        ventana.asigna(props::CodCargo, codigo);
        ventana.asigna(props::AgeCarga, ageCarga);
        ventana.asigna(props::AgeSop, ageSop);
        // Modal, it has no use for its other windows.
        if (auto* otros = ventana.form().findChild<QToolBar*>(u"barOtros"_s))
            otros->setVisible(false);
    });
    // An empty optional is unequal to Accepted, so an opening without a result counts as nothing
    // saved.
    return resultado == QDialog::Accepted;
}

void CargosEnvio::Nuevo()
{
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, fcdmMantenimientos->tbEnvios))
        return;
    if (abreCargos(true))
        trasGrabar();
}

void CargosEnvio::Edita()
{
    const MemTable& cargos = fcdmMantenimientos->tbCargosEnvio;
    // The row test must pass before the permission check below, which reads the charge's current
    // row.
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, fcdmMantenimientos->tbEnvios) || !TablaConFila(cargos))
        return;
    if (!PuedeEditarCargo(cargos, fcdmMantenimientos->tbEnvios, fcdmConsultas->tbConsAgencias)) {
        MuestraMensaje(rsgError, rsSinPermisos, MB_ICONINFORMATION, MB_OK);
        return;
    }
    if (abreCargos(false))
        trasGrabar();
}

void CargosEnvio::trasGrabar()
{
    // The reload goes through the button's command instead of calling Refresca, so it obeys the
    // same conditions as a click.
    m_form.Comandos().pulsa(u"tbtnRefrescarCargos"_s);
    m_form.Liquidacion().CargaLiqCargos();
}

void CargosEnvio::borraYGraba(bool todos)
{
    MemTable& cargos = fcdmMantenimientos->tbCargosEnvio;
    // The previous state is remembered, not assumed, and the guard puts it back on every way out,
    // including an exception.
    const bool soloLectura = cargos.isReadOnly();
    cargos.setReadOnly(false);
    const auto restaura = qScopeGuard([&] { cargos.setReadOnly(soloLectura); });
    // Every row goes with the grid and the table's controls quiet until the server has answered.
    auto* vista = todos ? m_form.findChild<widgets::GridTableView*>(u"tvCargos"_s) : nullptr;
    if (vista)
        vista->beginUpdate();
    const auto reanuda = qScopeGuard([vista] {
        if (vista)
            vista->endUpdate();
    });
    // Declared after the two guards, so it is destroyed first: the controls come back to life,
    // then the grid ends its update, and the read-only state returns last, after any cancellation.
    std::optional<dataset::FrozenControls> quieta;
    if (todos) {
        quieta.emplace(cargos);
        // The first row is deleted until none is left, so three charges take three passes and no
        // position has to be tracked while the table shrinks.
        while (!cargos.isEmpty()) {
            cargos.first();
            cargos.deleteRecord();
        }
    } else {
        // Deletes the current row; Borra has made sure there is one.
        cargos.deleteRecord();
    }
    // The server keeps the charges: their deletions must not wait in the log for a later apply.
    if (!GrabaTabla(cargos))
        CancelaTabla(cargos);
}

void CargosEnvio::Borra()
{
    // The row test comes first, so an empty table asks no question. Any answer other than yes
    // leaves the charge alone.
    if (!TablaConFila(fcdmMantenimientos->tbCargosEnvio)
        || MuestraMensaje(rsgConfirmacion, rsEliminarCargo, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    borraYGraba(false);
}

void CargosEnvio::BorraTodos()
{
    if (!TablaConFila(fcdmMantenimientos->tbCargosEnvio)
        || MuestraMensaje(rsgConfirmacion, rsEliminarTodos, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    borraYGraba(true);
}

void CargosEnvio::Refresca()
{
    m_form.CargasPestanas().CargaCargosEnvio();
}
