/*
 * Turns the toolbar actions into steps on the row held by RecFijaMostrada, leaving the server
 * calls and the redrawing to the callbacks in Contexto. Crea ties the actions to their handlers,
 * and from then on reglas sets their enabling from the shared editing flag. Starting an entry puts
 * the table in insert or edit before ActivaEdicion raises that flag; a stored save, a cancel or a
 * deletion attempt lowers it. Most callbacks are optional and skipped when empty, but a missing
 * grabaServidor counts as a failed save.
 */
#include "pickups/standing/EdicionRecFija.h"

#include "data/TableOperations.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/ComandosFormulario.h"
#include "pickups/standing/RecFijaMostrada.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QWidget>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

EdicionRecFija::EdicionRecFija(RecFijaMostrada& recfija, Contexto contexto, QObject* padre)
    : QObject(padre), m_recfija(recfija), m_contexto(std::move(contexto))
{
}

QAction* EdicionRecFija::accion(const char16_t* nombre) const
{
    // Matches by object name and gives null for an action the toolbar lacks, so callers test the
    // result.
    for (QAction* a : m_acciones)
        if (a->objectName() == QStringView(nombre))
            return a;
    return nullptr;
}

void EdicionRecFija::Crea(ComandosFormulario& comandos, const QList<QAction*>& acciones)
{
    m_acciones = acciones;
    const std::pair<const char16_t*, void (EdicionRecFija::*)()> ordenes[]{
        {Nuevo, &EdicionRecFija::tbtnNuevoClick},         {Editar, &EdicionRecFija::tbtnEditarClick},
        {Borrar, &EdicionRecFija::tbtnBorrarClick},       {Refrescar, &EdicionRecFija::tbtnRefrescarClick},
        {Grabar, &EdicionRecFija::tbtnGrabarClick},       {Cancelar, &EdicionRecFija::tbtnCancelarClick},
    };
    // The lambda copies the member pointer, because the local array is gone by the time an action
    // fires.
    for (const auto& [nombre, orden] : ordenes)
        if (QAction* a = accion(nombre))
            comandos.registra(a, [this, o = orden] { (this->*o)(); });
    connect(&m_recfija, &RecFijaMostrada::edicionCambiada, this, [this] { reglas(); });
    // Sets the initial enabling, before any edicionCambiada arrives.
    reglas();
}

void EdicionRecFija::reglas()
{
    // Example: browsing without the writing right gives puede false, so only Refrescar stays
    // enabled.
    const bool editando = m_recfija.Editando();
    const bool puede = m_recfija.PuedeEditar() && !editando;
    for (const char16_t* n : {Nuevo, Editar, Borrar})
        if (QAction* a = accion(n))
            a->setEnabled(puede);
    if (QAction* a = accion(Refrescar))
        a->setEnabled(!editando);
    for (const char16_t* n : {Grabar, Cancelar})
        if (QAction* a = accion(n))
            a->setEnabled(editando);
}

void EdicionRecFija::ActivaEdicion(bool editando)
{
    m_recfija.setEditando(editando);
    // Focus moves only on entering an edit, and primerFoco may answer null.
    if (editando && m_contexto.primerFoco)
        if (QWidget* w = m_contexto.primerFoco())
            w->setFocus();
}

void EdicionRecFija::tbtnNuevoClick()
{
    if (m_contexto.preparaDesplegables)
        m_contexto.preparaDesplegables();
    if (m_contexto.focoComando)
        m_contexto.focoComando->setFocus();
    // append needs an open table: an active one is emptied, a closed one is opened with a blank
    // code.
    MemTable& t = m_recfija.Tabla();
    if (t.isActive())
        VaciaTablaSinRegistrar(t, {u"V_COD"_s});
    else
        m_recfija.AbreTablaRecFija(QString());
    t.append();
    // Written after append so that it lands in the new row: true in the Tralvo mode, false
    // otherwise.
    t.setValue(u"B_REC_PROG_WEB"_s, m_recfija.Tralvo());
    m_recfija.setOperacion(OperacionRecFija::Nueva);
    if (m_contexto.guardaValoresEdicion)
        m_contexto.guardaValoresEdicion();
    ActivaEdicion(true);
    if (m_contexto.muestra)
        m_contexto.muestra();
}

void EdicionRecFija::tbtnEditarClick()
{
    // Cargado is asked only once PreparaComando has accepted the command.
    if (!ComandosFormulario::PreparaComando(m_contexto.focoComando, m_recfija.Tabla()) || !m_recfija.Cargado())
        return;
    if (m_contexto.preparaDesplegables)
        m_contexto.preparaDesplegables();
    m_recfija.Tabla().edit();
    m_recfija.setOperacion(OperacionRecFija::Edicion);
    if (m_contexto.guardaValoresEdicion)
        m_contexto.guardaValoresEdicion();
    ActivaEdicion(true);
}

void EdicionRecFija::tbtnBorrarClick()
{
    if (!ComandosFormulario::PreparaComando(m_contexto.focoComando, m_recfija.Tabla()) || !m_recfija.Cargado())
        return;
    if (MuestraMensaje(rsgConfirmacion, u"¿Desea eliminar el registro activo?"_s, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    m_recfija.setOperacion(OperacionRecFija::Borrado);
    // The local table closes only when the server deletion succeeded; after a false answer it
    // stays open and is shown again.
    if (m_contexto.borraServidor && m_contexto.borraServidor())
        m_recfija.Tabla().close();
    ActivaEdicion(false);
    if (m_contexto.muestra)
        m_contexto.muestra();
    if (m_contexto.refrescaBusqueda)
        m_contexto.refrescaBusqueda();
}

void EdicionRecFija::tbtnRefrescarClick()
{
    m_recfija.AbreTablaRecFija(m_contexto.codigoEscrito ? m_contexto.codigoEscrito() : QString());
    if (m_contexto.muestra)
        m_contexto.muestra();
}

bool EdicionRecFija::AceptaCambios()
{
    MemTable& t = m_recfija.Tabla();
    // Posting first gives grabaServidor a row that already holds the typed values.
    if (t.state() == MemTable::State::Edit || t.state() == MemTable::State::Insert)
        t.post();
    if (!m_contexto.grabaServidor || !m_contexto.grabaServidor()) {
        // The row stays in edit with what was typed, for the user to correct.
        if (t.isActive() && !t.isEmpty() && t.state() == MemTable::State::Browse)
            t.edit();
        // The editing flag is untouched here, so Grabar and Cancelar remain enabled for another
        // try.
        return false;
    }
    ActivaEdicion(false);
    if (m_contexto.muestra)
        m_contexto.muestra();
    return true;
}

void EdicionRecFija::tbtnGrabarClick()
{
    if (m_contexto.focoComando)
        m_contexto.focoComando->setFocus();
    // Whatever the outcome: the search list and both branches shown again.
    const auto despues = qScopeGuard([this] {
        // Runs on leaving the function, even when AceptaCambios throws, so neither callback may
        // let an exception out.
        if (m_contexto.refrescaBusqueda)
            m_contexto.refrescaBusqueda();
        if (m_contexto.muestraAgencias)
            m_contexto.muestraAgencias();
    });
    AceptaCambios();
}

void EdicionRecFija::tbtnCancelarClick()
{
    // The table is cancelled before muestra, which would otherwise draw the discarded values.
    CancelaTabla(m_recfija.Tabla());
    ActivaEdicion(false);
    if (m_contexto.muestra)
        m_contexto.muestra();
}
