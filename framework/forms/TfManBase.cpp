/*
 * Builds a list form over one table: a tool bar, a grid, and an edit dialog that works on the
 * list's own table. Bar clicks and double clicks end in ejecuta, which drops commands whose button
 * is hidden or disabled and sends the rest to a record operation, the grid helpers or a base form
 * action. The mode decides which buttons FormShow leaves visible and how the dialog opens.
 * FormCreate resets that mode, so an opener sets it between creation and showing.
 */
#include "framework/forms/TfManBase.h"

#include "data/GridOperations.h"
#include "data/TableOperations.h"
#include "base/appStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "base/gorbvisual.h"
#include "framework/forms/ComandosRejilla.h"
#include "framework/forms/EditDialog.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// Hidden in the consultation modes and disabled without write permission. bbtnEditar is left out
// because EditaRegistro opens the dialog read-only in those modes.
const char* const kEscritura[] = {"bbtnNuevo", "bbtnBorrar", "bbtnCopiar"};
// What a list without an edit dialog does not offer.
const char* const kMantenimiento[] = {"bbtnNuevo", "bbtnEditar", "bbtnBorrar", "bbtnCopiar"};

} // namespace

TfManBase::TfManBase(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fManBase"_s);
    setMinimumSize(746, 566);

    auto* contenido = new QWidget(this);
    contenido->setObjectName(u"pnContenido"_s);
    auto* layout = new QVBoxLayout(contenido);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_barras = new widgets::BarManager(this, u"barmngManBase"_s);
    using Kind = widgets::BarItem::Kind;
    // Each name is a key: boton looks the action up by it, ejecuta compares against it, and
    // children name their bar or submenu with it. Renaming an entry means changing those places
    // too.
    m_barras->build({
        widgets::barItem(u"barBotones"_s, Kind::Bar, {}, u"Principal"_s),
        widgets::barItem(u"bbtnNuevo"_s, Kind::Button, u"barBotones"_s, u"Nuevo"_s),
        widgets::barItem(u"bbtnEditar"_s, Kind::Button, u"barBotones"_s, u"Editar"_s),
        widgets::barItem(u"bbtnBorrar"_s, Kind::Button, u"barBotones"_s, u"Borrar"_s),
        widgets::barItem(u"bbtnCopiar"_s, Kind::Button, u"barBotones"_s, u"Copiar"_s),
        widgets::barItem(u"bbtnImprimir"_s, Kind::Button, u"barBotones"_s, u"Imprimir"_s),
        widgets::barItem(u"bbtnRefrescar"_s, Kind::Button, u"barBotones"_s, u"Refrescar"_s),
        widgets::barItem(u"sepFiltros"_s, Kind::Separator, u"barBotones"_s, {}),
        widgets::barItem(u"bbtnFiltroAv"_s, Kind::Button, u"barBotones"_s, u"Filtro avanzado"_s),
        widgets::barItem(u"bbtnBorraFiltros"_s, Kind::Button, u"barBotones"_s, u"Eliminar filtros"_s),
        widgets::barItem(u"sepExportar"_s, Kind::Separator, u"barBotones"_s, {}),
        widgets::barItem(u"barpumExport"_s, Kind::SubMenu, u"barBotones"_s, u"Exportar"_s),
        widgets::barItem(u"bbtnExpExcel"_s, Kind::Button, u"barpumExport"_s, u"Excel"_s),
        widgets::barItem(u"bbtnExpHtml"_s, Kind::Button, u"barpumExport"_s, u"HTML"_s),
        widgets::barItem(u"bbtnExpTexto"_s, Kind::Button, u"barpumExport"_s, u"Texto"_s),
        widgets::barItem(u"bbtnExpXML"_s, Kind::Button, u"barpumExport"_s, u"XML"_s),
        widgets::barItem(u"sepRejilla"_s, Kind::Separator, u"barBotones"_s, {}),
        widgets::barItem(u"barpumRejilla"_s, Kind::SubMenu, u"barBotones"_s, u"Configuración rejilla"_s),
        widgets::barItem(u"bbtnAgrupar"_s, Kind::CheckButton, u"barpumRejilla"_s, u"Agrupar"_s),
        widgets::barItem(u"bbtnColapsar"_s, Kind::Button, u"barpumRejilla"_s, u"Colapsar Grupos"_s),
        widgets::barItem(u"bbtnExpandir"_s, Kind::Button, u"barpumRejilla"_s, u"Expandir Grupos"_s),
        widgets::barItem(u"sepSeleccion"_s, Kind::Separator, u"barpumRejilla"_s, {}),
        widgets::barItem(u"bbtnSelMultiple"_s, Kind::Button, u"barpumRejilla"_s, u"Selección múltiple"_s),
        widgets::barItem(u"bbtnAutoajustar"_s, Kind::Button, u"barpumRejilla"_s, u"Autoajustar"_s),
        widgets::barItem(u"bbtnAjustarAncAdec"_s, Kind::Button, u"barpumRejilla"_s, u"Ajustar ancho adecuado"_s),
        widgets::barItem(u"sepMovimientos"_s, Kind::Separator, u"barBotones"_s, {}),
        widgets::barItem(u"bbtnPrimero"_s, Kind::Button, u"barBotones"_s, u"Ir al primer registro"_s),
        widgets::barItem(u"bbtnAnterior"_s, Kind::Button, u"barBotones"_s, u"Ir al registro anterior"_s),
        widgets::barItem(u"bbtnSiguiente"_s, Kind::Button, u"barBotones"_s, u"Ir al registro siguiente"_s),
        widgets::barItem(u"bbtnUltimo"_s, Kind::Button, u"barBotones"_s, u"Ir al último registro"_s),
        widgets::barItem(u"sepCerrar"_s, Kind::Separator, u"barBotones"_s, {}),
        widgets::barItem(u"bbtnCerrar"_s, Kind::Button, u"barBotones"_s, u"Cerrar"_s),
        widgets::barItem(u"bbtnOK"_s, Kind::Button, u"barBotones"_s, u"OK"_s),
        widgets::barItem(u"bbtnCancela"_s, Kind::Button, u"barBotones"_s, u"Cancelar"_s),
    });
    boton(u"bbtnOK"_s)->setVisible(false);
    boton(u"bbtnCancela"_s)->setVisible(false);
    m_barras->addBarsTo(*layout);
    // The check marks are refreshed just before the menu opens, since the view they describe may
    // have changed since the last time.
    connect(m_barras->menu(u"barpumRejilla"_s), &QMenu::aboutToShow, this, [this] { barpumRejillaPopup(); });
    // The wrapping in EjecutaComando happens here and in the double-click handler. pulsa calls
    // ejecuta directly, so a double click is not wrapped twice.
    connect(m_barras, &widgets::BarManager::triggered, this, [this](const QString& nombre) {
        EjecutaComando([this, nombre] { ejecuta(nombre); });
    });

    m_grManBase = new widgets::Grid(contenido);
    m_grManBase->setObjectName(u"grManBase"_s);
    m_vista = new widgets::GridTableView;
    m_vista->setObjectName(u"grdManBaseDatos"_s);
    m_vista->setFilterRowVisible(true);
    auto opciones = m_vista->options();
    // BorraRegistro asks its own question before deleting.
    opciones.deletingConfirmation = false;
    m_vista->setOptions(opciones);
    m_vista->setCellDoubleClickHandler([this] { EjecutaComando([this] { grdManBaseDatosCellDblClick(); }); });
    m_grManBase->addLevel(m_vista, u"grlManBaseVista"_s);
    layout->addWidget(m_grManBase, 1);
    setContenido(contenido);
    ComandosRejilla::sigueVista(this, *m_vista, [this](const QString& nombre) { return boton(nombre); });
}

TfManBase::~TfManBase() = default;

MemTable* TfManBase::tabla() const
{
    return m_vista->table();
}

QAction* TfManBase::boton(const QString& nombre) const
{
    return m_barras->action(nombre);
}

dataset::GridView& TfManBase::grdManBaseDatos()
{
    return *m_vista;
}

bool TfManBase::muestraModal()
{
    // Qt hides a visible window when its flags change, so this comes before exec, which shows the
    // form.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    return exec() == QDialog::Accepted;
}

bool TfManBase::isDirectListForm() const
{
    // True just for a class whose immediate base in the meta-object chain is TfManBase. With A
    // derived from TfManBase and B from A, both with Q_OBJECT, A answers true and B false.
    return metaObject()->superClass() == &TfManBase::staticMetaObject;
}

bool TfManBase::hayFilas() const
{
    return m_vista->rowCount() > 0;
}

// --- operations ---

bool TfManBase::AbreEdForm(TModoDatos modo)
{
    // FormShow hides the buttons that lead here when no class is set, but a direct call to an
    // operation is not stopped by that.
    Q_ASSERT(m_claseEdForm);
    std::unique_ptr<EditDialog> dialogo(m_claseEdForm(this));
    m_edForm = dialogo.get();
    // Declared after dialogo, so it runs first on leaving: EdForm is already null when the dialog
    // is destroyed, also if an exception passes through.
    auto libera = qScopeGuard([this] { m_edForm = nullptr; });
    dialogo->setNomMenu(NomMenu());
    dialogo->setCaptionMenu(CaptionMenu());
    // The dialog shares the list's table, not a copy, so it works on the current record and in the
    // state the caller left. Table, mode and grid must all be set before muestraModal.
    dialogo->dsDADataSource()->setTable(tabla());
    dialogo->setModo(modo);
    dialogo->setRejillaManBase(m_grManBase);
    return dialogo->muestraModal();
}

bool TfManBase::NuevoRegistro()
{
    // The new record exists before the dialog opens, so the dialog starts on it rather than on the
    // row that was current.
    tabla()->append();
    return AbreEdForm(TModoDatos::moInsercion);
}

bool TfManBase::EditaRegistro()
{
    if (!hayFilas())
        return false;
    // In moBusqCons, for example, the table is not put in edit state and the dialog gets
    // moConsulta; in moBusqMant, edit is called first and it gets moEdicion.
    const bool consulta = m_modo == TModo::moCons || m_modo == TModo::moBusqCons;
    if (!consulta)
        tabla()->edit();
    return AbreEdForm(consulta ? TModoDatos::moConsulta : TModoDatos::moEdicion);
}

bool TfManBase::CopiaRegistro()
{
    if (!hayFilas())
        return false;
    // Unlike NuevoRegistro, nothing is appended here: the table stays on the source row and the
    // dialog learns from moCopia that it is a copy.
    return AbreEdForm(TModoDatos::moCopia);
}

bool TfManBase::BorraRegistro()
{
    if (!hayFilas())
        return false;
    if (MuestraMensaje(rsgConfirmacion, rsEliminarRegistro, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return false;
    MemTable& t = *tabla();
    // Taken before the deletion, while the row is still current, so a failed save can put the
    // cursor back on it.
    const MemTable::Bookmark fila = t.bookmark();
    t.deleteRecord();
    if (GrabaTabla(t))
        return true;
    // The server still has the row: it comes back instead of waiting in the change log for the
    // next save of the table.
    CancelaTabla(t);
    // Cancelling may leave the bookmark without a row, so it is checked before the jump.
    if (t.bookmarkValid(fila))
        t.gotoBookmark(fila);
    return false;
}

// --- commands ---

void TfManBase::pulsa(const QString& nombre)
{
    ejecuta(nombre);
}

void TfManBase::ejecuta(const QString& nombre)
{
    QAction* a = boton(nombre);
    // Also guards calls that come from pulsa: in a list without an edit dialog bbtnEditar is
    // hidden, so a double click there does nothing.
    if (!a || !a->isVisible() || !a->isEnabled())
        return;
    // Filter and group commands act on the active view, or the main one when there is none; row
    // moves further down use m_vista in either case.
    widgets::GridTableView* vista = VistaActiva() ? VistaActiva() : m_vista;
    if (nombre == u"bbtnNuevo"_s) {
        NuevoRegistro();
    } else if (nombre == u"bbtnEditar"_s) {
        EditaRegistro();
    } else if (nombre == u"bbtnBorrar"_s) {
        BorraRegistro();
    } else if (nombre == u"bbtnCopiar"_s) {
        // A local table is refused with a message before the copy dialog can open.
        if (tabla() && EsTablaLocal(*tabla()))
            MuestraMensaje(rsgError, rsNoDisponibleTablasLocales, MB_ICONINFORMATION, MB_OK);
        else
            CopiaRegistro();
    } else if (nombre == u"bbtnImprimir"_s) {
        if (m_imprime)
            m_imprime();
    } else if (nombre == u"bbtnRefrescar"_s) {
        RefrescaTabla(*tabla());
    } else if (nombre == u"bbtnCerrar"_s) {
        close();
    } else if (nombre == u"bbtnOK"_s) {
        // With no rows OK does nothing and the form stays open, so this button cannot report a
        // choice when there is none.
        if (hayFilas())
            accept();
    } else if (nombre == u"bbtnCancela"_s) {
        reject();
    } else if (!ComandosRejilla::ejecutaEnVista(nombre, *vista, a->isChecked(), this) && !ComandosRejilla::mueve(nombre, *m_vista)) {
        // Reached when neither grid helper took the name. accionBase gives the matching base form
        // action; an empty answer, a missing action or a disabled one ends the command silently.
        const QString base = ComandosRejilla::accionBase(nombre);
        if (QAction* b = base.isEmpty() ? nullptr : accion(base); b && b->isEnabled())
            b->trigger();
    }
}

void TfManBase::grdManBaseDatosCellDblClick()
{
    // Going through pulsa applies the button's own visible and enabled checks to the double click.
    const bool busqueda = m_modo == TModo::moBusqMant || m_modo == TModo::moBusqCons;
    pulsa(busqueda ? u"bbtnOK"_s : u"bbtnEditar"_s);
}

void TfManBase::barpumRejillaPopup()
{
    widgets::GridTableView* vista = VistaActiva() ? VistaActiva() : m_vista;
    boton(u"bbtnAgrupar"_s)->setChecked(vista->groupByBoxVisible());
    if (QAction* a = accion(u"acSeleccionMultiple"_s))
        a->setChecked(vista->multiSelect());
    if (QAction* a = accion(u"acAutoajustar"_s))
        a->setChecked(vista->columnAutoWidth());
}

// --- create and show ---

void TfManBase::FormCreate()
{
    m_vista->beginUpdate();
    // Ends the update on every way out, so an exception in the base's create step cannot leave the
    // view locked.
    auto reanuda = qScopeGuard([this] { m_vista->endUpdate(); });
    TfFormBase::FormCreate();
    m_modo = TModo::moMant;
    m_abreTabla = true;
    ConfiguraRejilla(*m_vista, true, true, true, false);
}

void TfManBase::FormShow()
{
    TfFormBase::FormShow();
    if (m_abreTabla && tabla()) {
        m_vista->beginUpdate();
        auto reanuda = qScopeGuard([this] { m_vista->endUpdate(); });
        // Destroyed before reanuda, as the later local: the table's controls are released first
        // and the view resumes updating after that.
        const dataset::FrozenControls congelada(*tabla());
        // A table the opener already opened is used as it is, with its rows and position.
        if (!tabla()->isActive())
            tabla()->open();
        // The lookup modes skip the sort by key and keep the order the view already has.
        if (m_modo == TModo::moMant || m_modo == TModo::moCons)
            OrdenaRejillaPorClave(*m_vista);
    }
    const bool consulta = m_modo == TModo::moCons || m_modo == TModo::moBusqCons;
    // Buttons are only hidden here, not shown again, so the mode has to be final before the first
    // show. A moBusqCons list without an edit dialog loses all four maintenance buttons and offers
    // OK and Cancelar.
    if (consulta)
        for (const char* nombre : kEscritura)
            boton(QLatin1String(nombre))->setVisible(false);
    // Without an edit dialog the list is one to look at and pick from: no deletion either.
    if (!m_claseEdForm)
        for (const char* nombre : kMantenimiento)
            boton(QLatin1String(nombre))->setVisible(false);
    const bool busqueda = m_modo == TModo::moBusqMant || m_modo == TModo::moBusqCons;
    boton(u"bbtnCerrar"_s)->setVisible(!busqueda);
    boton(u"bbtnOK"_s)->setVisible(busqueda);
    boton(u"bbtnCancela"_s)->setVisible(busqueda);
    // This only disables, so a print command given after the form is shown does not bring the
    // button back.
    if (!m_imprime)
        boton(u"bbtnImprimir"_s)->setEnabled(false);
    ComandosRejilla::habilitaSegunVista(*m_vista, [this](const QString& nombre) { return boton(nombre); });
}

void TfManBase::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(m_grManBase, rsgTeclasManBase.text());
}

void TfManBase::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    // From LoginKind::Other upwards the profile is not consulted and the buttons keep the state
    // they had.
    if (SesionActiva.TipoLogin >= LoginKind::Other)
        return;
    const bool escritura = TienePerfil() && DerechoPerfil() == u"LE"_s;
    // Enabled and visible are separate, and ejecuta asks for both: a profile with write permission
    // still cannot use these buttons in a consultation list, where FormShow hides them.
    for (const char* nombre : kEscritura)
        boton(QLatin1String(nombre))->setEnabled(escritura);
}
