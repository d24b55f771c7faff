/*
 * Shows a pickup's tracking entries in a grid and lets one be typed in the panel below it, with
 * the remarks and the check box bound straight to the entries table. The constructor builds the
 * panels and editors; Crea adds the grid, binds the editors and ties the toolbar buttons to their
 * handlers. HabilitaEdicionSeguimiento is the single switch between browsing and entering, and
 * m_editando holds the current state. New and edit turn it on after opening a row, save and cancel
 * turn it off once the row is closed.
 */
#include "pickups/form/PaginaSeguimiento.h"

#include "data/TableOperations.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appStrs.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/SigueTabla.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TeclasRejillaRecogida.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Editor.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/PaintBox.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace recogidas {

namespace {

// The page must already have its layout, as the panel is appended to it: the order of the calls is
// the order on screen, grid above editors. The panel's own layout is a QVBoxLayout, which the cast
// to QBoxLayout in Crea relies on.
QWidget* panelSeguimientoRec(QWidget* pagina, const QString& nombre)
{
    auto* panel = new QWidget(pagina);
    panel->setObjectName(nombre);
    auto* capa = new QVBoxLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    pagina->layout()->addWidget(panel);
    return panel;
}

} // namespace

PaginaSeguimiento::PaginaSeguimiento(ContextoPagina<RecogidaMostrada>& contexto, Contexto propio, QWidget* padre)
    : PaginaFormularioRecogida(nombreSistema(Nombre), u"&Seguimiento"_s, contexto, padre), m_propio(std::move(propio))
{
    ConBarra(nombreSistema(Barra), {{nombreSistema(Nuevo), u"Nuevo"_s},
                                    {nombreSistema(Editar), u"Editar"_s},
                                    {nombreSistema(Borrar), u"Borrar"_s},
                                    {nombreSistema(Grabar), u"Grabar"_s},
                                    {nombreSistema(Cancelar), u"Cancelar"_s},
                                    {nombreSistema(Refrescar), u"Refrescar"_s}});
    setVisibleBoton(nombreSistema(Editar), false);
    setVisibleBoton(nombreSistema(Borrar), false);
    m_panelRejilla = panelSeguimientoRec(this, nombreSistema(PanelRejilla));
    m_panelDatos = panelSeguimientoRec(this, nombreSistema(PanelDatos));
    m_observaciones = new widgets::Memo(m_panelDatos);
    m_observaciones->setObjectName(nombreSistema(Observaciones));
    m_observaciones->setMaximumHeight(80);
    m_panelDatos->layout()->addWidget(m_observaciones);
    m_grave = new widgets::CheckBox(u"Grave"_s, m_panelDatos);
    m_grave->setObjectName(nombreSistema(Grave));
    m_panelDatos->layout()->addWidget(m_grave);
}

MemTable& PaginaSeguimiento::seguimiento() const
{
    return mantenimientos().tbRecSeguimiento;
}

void PaginaSeguimiento::Crea(ComandosFormulario& comandos)
{
    auto* capa = static_cast<QBoxLayout*>(m_panelRejilla->layout());
    capa->addWidget(CajaTitulo(m_panelRejilla, nombreSistema(Titulo), u"Seguimiento"_s, 47));
    m_rejilla = RejillaFuente(m_panelRejilla, nombreSistema(Rejilla), FuenteRecogida::Seguimiento,
                              u"D_FEC_HORA_ALTA:Fecha/Hora;T_OBS:Observaciones;B_GRAVE:Grave;CV_COD_ALTA:Alta"_s, true);
    capa->addWidget(m_rejilla, 1);
    // The grid panel takes the spare height of the page, while the remarks box keeps its limit of
    // 80.
    static_cast<QBoxLayout*>(layout())->setStretchFactor(m_panelRejilla, 1);
    m_observaciones->bind(&seguimiento(), u"T_OBS"_s);
    m_grave->bind(&seguimiento(), u"B_GRAVE"_s);
    RegistraCargador({{FuenteRecogida::Seguimiento, std::nullopt}});

    comandos.registra(Boton(nombreSistema(Nuevo)), [this] { NuevoSeguimiento(); });
    comandos.registra(Boton(nombreSistema(Editar)), [this] { EditaSeguimiento(); });
    comandos.registra(Boton(nombreSistema(Borrar)), [this] { BorraSeguimiento(); });
    comandos.registra(Boton(nombreSistema(Grabar)), [this] { GrabaSeguimiento(); });
    comandos.registra(Boton(nombreSistema(Cancelar)), [this] { CancelaSeguimiento(); });
    comandos.registra(Boton(nombreSistema(Refrescar)), [this] { CargaSeguimientoRecogida(); });
    for (const widgets::GridLevel* nivel : m_rejilla->levels())
        if (auto* vista = qobject_cast<widgets::GridTableView*>(nivel->view()))
            vista->setCellDoubleClickHandler([this] { m_contexto.comandos->pulsa(nombreSistema(Editar)); });
    TeclasRejillaRecogida(*m_rejilla, comandos, {{Qt::Key_Plus, nombreSistema(Nuevo)}, {Qt::Key_Delete, nombreSistema(Borrar)}});
    // The buttons depend on the table's rows as well as on the mode, so the table is followed too.
    // The call after it sets the starting state and needs the grid, already built above.
    SigueTabla(this, seguimiento(), [this] { HabilitaBotones(); });
    HabilitaEdicionSeguimiento(false);
}

void PaginaSeguimiento::Muestra()
{
    CargaSiCerrada();
}

void PaginaSeguimiento::PasoMostrar(bool)
{
    if (recogida().Tralvo())
        setVisibleEnPaginas(false);
    HabilitaEdicionSeguimiento(false);
}

// Entering and browsing exclude each other: "Grabar" and "Cancelar" work only while entering, the
// rest only outside it. For example, a loaded pickup with write permission and an open but empty
// table enables "Nuevo" and "Refrescar", while "Editar" and "Borrar" wait for a row.
void PaginaSeguimiento::HabilitaBotones()
{
    const bool E = m_editando;
    const bool w = recogida().PermisoEscritura();
    const bool cargado = recogida().Cargado();
    const MemTable& t = seguimiento();
    const bool filas = t.isActive() && !t.isEmpty();
    decide(Nuevo, !E && cargado);
    decide(Refrescar, !E);
    decide(Editar, !E && w && filas);
    decide(Borrar, !E && w && filas);
    decide(Grabar, E);
    decide(Cancelar, E);
}

void PaginaSeguimiento::HabilitaEdicionSeguimiento(bool E)
{
    // Set first, because HabilitaBotones below reads it.
    m_editando = E;
    if (m_propio.habilitaCabecera)
        m_propio.habilitaCabecera(!E);
    m_panelRejilla->setEnabled(!E);
    m_panelDatos->setEnabled(E);
    HabilitaBotones();
    if (QTabWidget* paginas = Paginas()) {
        paginas->tabBar()->setFocusPolicy(E ? Qt::NoFocus : Qt::TabFocus);
        for (int i = 0; i < paginas->count(); ++i)
            if (paginas->widget(i) != this)
                paginas->setTabEnabled(i, !E);
    }
    // The focus moves last: the remarks box counts as enabled only once its panel has been enabled
    // above. The pointer is null while Crea has not yet built the grid.
    QWidget* foco = E ? static_cast<QWidget*>(m_observaciones) : m_rejilla;
    // Never into a hidden tab: the focus would leave the controls the user sees.
    if (foco && foco->isEnabled() && foco->isVisible())
        foco->setFocus();
}

void PaginaSeguimiento::CargaSeguimientoRecogida()
{
    m_contexto.cargador->Carga(this);
}

void PaginaSeguimiento::NuevoSeguimiento()
{
    // The check is made on the pickup table, since a first entry has no tracking row to stand on;
    // EditaSeguimiento passes the tracking table itself.
    if (!ComandosFormulario::PreparaComando(m_contexto.focoComandos, recogida().Recogidas()))
        return;
    // A table that is still closed is loaded before the append, so that the new row joins the
    // pickup's entries.
    if (!seguimiento().isActive())
        CargaSeguimientoRecogida();
    seguimiento().append();
    HabilitaEdicionSeguimiento(true);
}

void PaginaSeguimiento::EditaSeguimiento()
{
    if (!ComandosFormulario::PreparaComando(m_contexto.focoComandos, seguimiento()))
        return;
    seguimiento().edit();
    HabilitaEdicionSeguimiento(true);
}

void PaginaSeguimiento::BorraSeguimiento()
{
    MemTable& t = seguimiento();
    // Tested before the question, so the user is not asked to confirm a deletion with no pickup or
    // no row behind it.
    if (!recogida().Cargado() || !TablaConFila(t))
        return;
    if (MuestraMensaje(rsgConfirmacion, rsEliminarRegistro, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    if (t.state() == MemTable::State::Insert) {
        t.cancel();
        return;
    }
    t.deleteRecord();
    GrabaTabla(t);
}

void PaginaSeguimiento::GrabaSeguimiento()
{
    // The toolbar takes no focus: the remarks being typed are written first.
    widgets::Editor::commitFocused();
    // Only a successful save leaves the entry mode. On failure m_editando stays true, so the
    // editors remain enabled and the user can correct the entry or cancel it.
    if (GrabaTabla(seguimiento()))
        HabilitaEdicionSeguimiento(false);
}

void PaginaSeguimiento::CancelaSeguimiento()
{
    // The row is cancelled before the mode changes, so the buttons are worked out from the table
    // without the abandoned entry.
    CancelaTabla(seguimiento());
    HabilitaEdicionSeguimiento(false);
}

} // namespace recogidas
