/*
 * Runs the commands on the actions of a pickup's incidents. The commands prepare a row in the
 * actions table, and abre then lends that table to the modal action dialog and tidies up whatever
 * the dialog left unfinished. Marking an action as read bypasses the dialog: the server is called
 * first and the row is updated after it agrees. The tables belong to the page's model and are
 * shared with the grid and the dialog, so row state and filter must be left consistent after each
 * command.
 */
#include "pickups/form/ActuacionesRecogida.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/VentanaAbierta.h"
#include "pickups/form/PaginaFormularioRecogida.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/routines/ErroresRecogida.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridTableView.h"
#include "service/IMantenimientosService.h"

#include <QtGui/QAction>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace recogidas {

// Contexto holds the page by reference, so the page must outlive this object.
ActuacionesRecogida::ActuacionesRecogida(Contexto contexto, Botones botones, QObject* padre)
    : QObject(padre), m_c(std::move(contexto)), m_b(std::move(botones))
{
}

// Looked up on each call and not cached; the commands test for null before they call abre, which
// does not.
MemTable* ActuacionesRecogida::actuaciones() const
{
    return m_c.pagina.modelo.Tabla(FuenteRecogida::IncActuaciones);
}

MemTable* ActuacionesRecogida::incidencias() const
{
    return m_c.pagina.modelo.Tabla(FuenteRecogida::Incidencias);
}

// Keeps the address of comandos and registers lambdas that capture this, so both objects must stay
// alive while the commands can fire.
void ActuacionesRecogida::Registra(ComandosFormulario& comandos, widgets::GridTableView* vista)
{
    m_comandos = &comandos;
    comandos.registra(m_c.boton(m_b.nueva), [this] { NuevaActuacion(); });
    comandos.registra(m_c.boton(m_b.editar), [this] { EditaActuacion(); });
    comandos.registra(m_c.boton(m_b.leida), [this] { MarcaLeida(); });
    comandos.registra(m_c.boton(m_b.nuevaSobreIncidencia), [this] { NuevaActuacionSobreIncidencia(); });
    // The read command is left out because it opens no window.
    for (const QString& b : {m_b.nueva, m_b.editar, m_b.nuevaSobreIncidencia})
        comandos.abreVentana(b, QString::fromUtf16(Dialogo));
    if (vista)
        vista->setCellDoubleClickHandler([this] { DobleClic(); });
}

QString ActuacionesRecogida::FiltroActuaciones(const MemTable* incidencias)
{
    // An incident with I_ID 42 gives "I_ID_REC_INC = 42"; a null, closed or empty table gives
    // "I_ID_REC_INC = -1".
    const bool hay = incidencias && incidencias->isActive() && incidencias->recordCount() > 0;
    return u"I_ID_REC_INC = "_s + (hay ? QString::number(incidencias->value(u"I_ID"_s).toInt()) : u"-1"_s);
}

void ActuacionesRecogida::FiltraActuacionesIncidencia()
{
    MemTable* act = actuaciones();
    if (!act)
        return;
    const QString filtro = FiltroActuaciones(incidencias());
    // The second test matters after NuevaActuacionSobreIncidencia, which switches the filter off
    // but leaves its text unchanged.
    if (act->filter() != filtro || !act->isFiltered()) {
        act->setFilter(filtro);
        act->setFiltered(true);
    }
}

// Expects the current row to be already in insert or edit state, as the callers leave it.
void ActuacionesRecogida::abre(bool insercion, bool sinIncidencia)
{
    MemTable* act = actuaciones();
    const RecogidaMostrada& r = m_c.pagina.modelo;
    const std::optional<int> resultado = AbreModalRegistrada(QString::fromUtf16(Dialogo), m_c.pagina.ventana, [&](const VentanaAbierta& v) {
        if (!insercion) {
            v.form().setNomMenu(QString());
            v.form().setCaptionMenu(QString());
        }
        v.asigna(props::DataSource, act);
        v.asigna(props::Modo, insercion ? TModoDatos::moInsercion : TModoDatos::moEdicion);
        // Moving between records is offered for an existing action and hidden while a new one is
        // entered.
        v.asigna(props::CambioRegistroVisible, !insercion);
        v.asigna(props::GenerarActuacionSinIncidencia, sinIncidencia);
        v.asigna(props::TablaRecogida, &r.Recogidas());
        v.asigna(props::TablaIncidencias, incidencias());
    });
    // A dialog closed without saving leaves the row open; cancelling drops the half-made insert or
    // edit.
    if (act->state() == MemTable::State::Insert || act->state() == MemTable::State::Edit)
        act->cancel();
    // A new action the server refused was posted for its save: it leaves unsent.
    if (insercion && act->hasChanges() && TablaConFila(*act))
        BorraSinRegistrar(*act);
    // An empty result never equals Accepted, so the follow-up is skipped when no dialog result
    // came back.
    if (resultado == QDialog::Accepted && m_c.trasActuacion)
        m_c.trasActuacion();
}

void ActuacionesRecogida::NuevaActuacion()
{
    MemTable* inc = incidencias();
    MemTable* act = actuaciones();
    // With no incident to attach to, the command stops before a row is appended.
    if (!ComandosFormulario::PreparaComando(m_c.pagina.focoComandos, m_c.pagina.modelo.Recogidas()) || !act || !inc
        || !inc->isActive() || inc->recordCount() == 0)
        return;
    act->append();
    act->setValue(u"V_COD_REC"_s, m_c.pagina.modelo.Clave());
    act->setValue(u"I_ID_REC_INC"_s, inc->value(u"I_ID"_s));
    abre(true);
}

void ActuacionesRecogida::NuevaActuacionSobreIncidencia()
{
    MemTable* inc = incidencias();
    MemTable* act = actuaciones();
    if (!ComandosFormulario::PreparaComando(m_c.pagina.focoComandos, m_c.pagina.modelo.Recogidas()) || !act || !inc
        || !inc->isActive() || !act->isActive())
        return;
    // The new action's incident does not exist yet: the row leaves the focused incident's filter.
    act->setFiltered(false);
    act->append();
    act->setValue(u"V_COD_REC"_s, m_c.pagina.modelo.Clave());
    // -1 stands in for both ids until the incident and its action have been stored.
    act->setValue(u"I_ID_REC_INC"_s, -1);
    act->setValue(u"I_ID"_s, -1);
    abre(true, true);
    if (m_c.refrescaIncidencias)
        m_c.refrescaIncidencias();
}

void ActuacionesRecogida::EditaActuacion()
{
    MemTable* act = actuaciones();
    if (!ComandosFormulario::PreparaComando(m_c.pagina.focoComandos, m_c.pagina.modelo.Recogidas()) || !act || !TablaConFila(*act))
        return;
    act->edit();
    abre(false);
}

void ActuacionesRecogida::MarcaLeida()
{
    MemTable* act = actuaciones();
    // An action already read returns here, which lets DobleClic press this command
    // unconditionally.
    if (!m_c.pagina.modelo.Cargado() || !act || !act->isActive() || act->recordCount() == 0 || act->value(u"B_LEIDA"_s).toBool())
        return;
    int codigo = 0;
    core::Variant leida;
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    fClientDataModule->ServicioMantenimientos()->LeeActuacionRecogida(act->value(u"V_COD_REC"_s).toString(),
                                                                     act->value(u"I_ID_REC_INC"_s).toInt(), act->value(u"I_ID"_s).toInt(),
                                                                     codigo, leida);
    // Any code other than 0 is a refusal: the message is shown and the row stays unread.
    if (codigo != 0) {
        MuestraMensaje(rsgInformacion, TextoErrorLeeActuacionRec(codigo), MB_ICONINFORMATION, MB_OK);
        return;
    }
    EscribeSinRegistrar(*act, {u"B_LEIDA"_s, u"V_COD_USU_LEIDA"_s, u"D_FEC_HORA_LEIDA"_s},
                        {core::Variant(true), core::Variant(SesionActiva.CodUsuario), leida});
    // Leaves no pending change behind for a mark the server already has; abre consults hasChanges
    // later.
    act->clearChanges();
}

void ActuacionesRecogida::DobleClic()
{
    if (!m_comandos)
        return;
    m_comandos->pulsa(m_b.leida);
    // B_LEIDA is checked after the press, so a refused mark opens no dialog.
    const MemTable* act = actuaciones();
    if (act && act->isActive() && act->recordCount() > 0 && act->value(u"B_LEIDA"_s).toBool())
        m_comandos->pulsa(m_b.editar);
}

} // namespace recogidas
