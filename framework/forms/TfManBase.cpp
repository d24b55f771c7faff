#include "framework/forms/TfManBase.h"

#include "data/FrozenControls.h"
#include "data/GridOperations.h"
#include "data/TableOperations.h"
#include "framework/base/appStrs.h"
#include "framework/base/gorbSistema.h"
#include "framework/base/gorbStrs.h"
#include "framework/base/gorbvisual.h"
#include "framework/forms/EditDialog.h"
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

const char* const kEscritura[] = {"bbtnNuevo", "bbtnBorrar", "bbtnCopiar"};

// The drop-down entries that run an action of the base form.
const std::pair<const char*, const char*> kAccionesBase[] = {
    {"bbtnExpExcel", "acExpExcel"},           {"bbtnExpHtml", "acExpHTML"},     {"bbtnExpTexto", "acExpTexto"},
    {"bbtnExpXML", "acExpXML"},               {"bbtnSelMultiple", "acSeleccionMultiple"},
    {"bbtnAutoajustar", "acAutoajustar"},     {"bbtnAjustarAncAdec", "acAjustarAncAdec"},
};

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
    auto item = [](const char* name, Kind kind, const char* parent, const QString& caption) {
        widgets::BarItem i;
        i.name = QLatin1String(name);
        i.kind = kind;
        i.parent = QLatin1String(parent);
        i.caption = caption;
        i.hint = caption;
        return i;
    };
    m_barras->build({
        item("barBotones", Kind::Bar, "", u"Principal"_s),
        item("bbtnNuevo", Kind::Button, "barBotones", u"Nuevo"_s),
        item("bbtnEditar", Kind::Button, "barBotones", u"Editar"_s),
        item("bbtnBorrar", Kind::Button, "barBotones", u"Borrar"_s),
        item("bbtnCopiar", Kind::Button, "barBotones", u"Copiar"_s),
        item("bbtnImprimir", Kind::Button, "barBotones", u"Imprimir"_s),
        item("bbtnRefrescar", Kind::Button, "barBotones", u"Refrescar"_s),
        item("sepFiltros", Kind::Separator, "barBotones", {}),
        item("bbtnFiltroAv", Kind::Button, "barBotones", u"Filtro avanzado"_s),
        item("bbtnBorraFiltros", Kind::Button, "barBotones", u"Eliminar filtros"_s),
        item("sepExportar", Kind::Separator, "barBotones", {}),
        item("barpumExport", Kind::SubMenu, "barBotones", u"Exportar"_s),
        item("bbtnExpExcel", Kind::Button, "barpumExport", u"Excel"_s),
        item("bbtnExpHtml", Kind::Button, "barpumExport", u"HTML"_s),
        item("bbtnExpTexto", Kind::Button, "barpumExport", u"Texto"_s),
        item("bbtnExpXML", Kind::Button, "barpumExport", u"XML"_s),
        item("sepRejilla", Kind::Separator, "barBotones", {}),
        item("barpumRejilla", Kind::SubMenu, "barBotones", u"Configuración rejilla"_s),
        item("bbtnAgrupar", Kind::CheckButton, "barpumRejilla", u"Agrupar"_s),
        item("bbtnColapsar", Kind::Button, "barpumRejilla", u"Colapsar Grupos"_s),
        item("bbtnExpandir", Kind::Button, "barpumRejilla", u"Expandir Grupos"_s),
        item("sepSeleccion", Kind::Separator, "barpumRejilla", {}),
        item("bbtnSelMultiple", Kind::Button, "barpumRejilla", u"Selección múltiple"_s),
        item("bbtnAutoajustar", Kind::Button, "barpumRejilla", u"Autoajustar"_s),
        item("bbtnAjustarAncAdec", Kind::Button, "barpumRejilla", u"Ajustar ancho adecuado"_s),
        item("sepMovimientos", Kind::Separator, "barBotones", {}),
        item("bbtnPrimero", Kind::Button, "barBotones", u"Ir al primer registro"_s),
        item("bbtnAnterior", Kind::Button, "barBotones", u"Ir al registro anterior"_s),
        item("bbtnSiguiente", Kind::Button, "barBotones", u"Ir al registro siguiente"_s),
        item("bbtnUltimo", Kind::Button, "barBotones", u"Ir al último registro"_s),
        item("sepCerrar", Kind::Separator, "barBotones", {}),
        item("bbtnCerrar", Kind::Button, "barBotones", u"Cerrar"_s),
        item("bbtnOK", Kind::Button, "barBotones", u"OK"_s),
        item("bbtnCancela", Kind::Button, "barBotones", u"Cancelar"_s),
    });
    boton(u"bbtnOK"_s)->setVisible(false);
    boton(u"bbtnCancela"_s)->setVisible(false);
    for (QToolBar* bar : m_barras->bars()) {
        bar->setParent(contenido);
        bar->setMovable(false);
        bar->setFloatable(false);
        layout->addWidget(bar);
    }
    connect(m_barras->menu(u"barpumRejilla"_s), &QMenu::aboutToShow, this, [this] { barpumRejillaPopup(); });
    connect(m_barras, &widgets::BarManager::triggered, this, [this](const QString& nombre) {
        EjecutaComando([this, nombre] { ejecuta(nombre); });
    });

    m_grManBase = new widgets::Grid(contenido);
    m_grManBase->setObjectName(u"grManBase"_s);
    m_vista = new widgets::GridTableView;
    m_vista->setObjectName(u"grdManBaseDatos"_s);
    m_vista->setFilterRowVisible(true);
    auto opciones = m_vista->options();
    opciones.deletingConfirmation = false;
    m_vista->setOptions(opciones);
    m_vista->setCellDoubleClickHandler([this] { EjecutaComando([this] { grdManBaseDatosCellDblClick(); }); });
    m_grManBase->addLevel(m_vista, u"grlManBaseVista"_s);
    layout->addWidget(m_grManBase, 1);
    setContenido(contenido);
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
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    return exec() == QDialog::Accepted;
}

bool TfManBase::isDirectListForm() const
{
    return metaObject()->superClass() == &TfManBase::staticMetaObject;
}

bool TfManBase::hayFilas() const
{
    return m_vista->rowCount() > 0;
}

// --- operations ---

bool TfManBase::AbreEdForm(TModoDatos modo)
{
    Q_ASSERT(m_claseEdForm);
    std::unique_ptr<EditDialog> dialogo(m_claseEdForm(this));
    m_edForm = dialogo.get();
    auto libera = qScopeGuard([this] { m_edForm = nullptr; });
    dialogo->setNomMenu(NomMenu());
    dialogo->setCaptionMenu(CaptionMenu());
    dialogo->dsDADataSource()->setTable(tabla());
    dialogo->setModo(modo);
    dialogo->setRejillaManBase(m_grManBase);
    return dialogo->muestraModal();
}

bool TfManBase::NuevoRegistro()
{
    tabla()->append();
    return AbreEdForm(TModoDatos::moInsercion);
}

bool TfManBase::EditaRegistro()
{
    if (!hayFilas())
        return false;
    const bool consulta = m_modo == TModo::moCons || m_modo == TModo::moBusqCons;
    if (!consulta)
        tabla()->edit();
    return AbreEdForm(consulta ? TModoDatos::moConsulta : TModoDatos::moEdicion);
}

bool TfManBase::CopiaRegistro()
{
    if (!hayFilas())
        return false;
    return AbreEdForm(TModoDatos::moCopia);
}

bool TfManBase::BorraRegistro()
{
    if (!hayFilas())
        return false;
    if (MuestraMensaje(rsgConfirmacion, rsEliminarRegistro, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return false;
    MemTable& t = *tabla();
    const MemTable::Bookmark fila = t.bookmark();
    t.deleteRecord();
    if (GrabaTabla(t))
        return true;
    // The server still has the row: it comes back instead of waiting in the change log for the
    // next save of the table.
    CancelaTabla(t);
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
    if (!a || !a->isVisible() || !a->isEnabled())
        return;
    widgets::GridTableView* vista = VistaActiva() ? VistaActiva() : m_vista;
    if (nombre == u"bbtnNuevo"_s) {
        NuevoRegistro();
    } else if (nombre == u"bbtnEditar"_s) {
        EditaRegistro();
    } else if (nombre == u"bbtnBorrar"_s) {
        BorraRegistro();
    } else if (nombre == u"bbtnCopiar"_s) {
        if (tabla() && EsTablaLocal(*tabla()))
            MuestraMensaje(rsgError, rsNoDisponibleTablasLocales, MB_ICONINFORMATION, MB_OK);
        else
            CopiaRegistro();
    } else if (nombre == u"bbtnRefrescar"_s) {
        RefrescaTabla(*tabla());
    } else if (nombre == u"bbtnBorraFiltros"_s) {
        vista->clearFilter();
    } else if (nombre == u"bbtnAgrupar"_s) {
        MuestraAgrupacion(*vista, a->isChecked());
    } else if (nombre == u"bbtnColapsar"_s) {
        vista->collapseAll();
    } else if (nombre == u"bbtnExpandir"_s) {
        vista->expandAll();
    } else if (nombre == u"bbtnPrimero"_s) {
        m_vista->goFirst();
    } else if (nombre == u"bbtnAnterior"_s) {
        m_vista->goPrior();
    } else if (nombre == u"bbtnSiguiente"_s) {
        m_vista->goNext();
    } else if (nombre == u"bbtnUltimo"_s) {
        m_vista->goLast();
    } else if (nombre == u"bbtnCerrar"_s) {
        close();
    } else if (nombre == u"bbtnOK"_s) {
        if (hayFilas())
            accept();
    } else if (nombre == u"bbtnCancela"_s) {
        reject();
    } else {
        for (const auto& [entrada, accionBase] : kAccionesBase)
            if (nombre == QLatin1String(entrada))
                if (QAction* base = accion(QLatin1String(accionBase)); base && base->isEnabled())
                    base->trigger();
    }
}

void TfManBase::grdManBaseDatosCellDblClick()
{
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
        const FrozenControls congelada(*tabla());
        if (!tabla()->isActive())
            tabla()->open();
        if (m_modo == TModo::moMant || m_modo == TModo::moCons)
            OrdenaRejillaPorClave(*m_vista);
    }
    const bool consulta = m_modo == TModo::moCons || m_modo == TModo::moBusqCons;
    if (consulta)
        for (const char* nombre : kEscritura)
            boton(QLatin1String(nombre))->setVisible(false);
    const bool busqueda = m_modo == TModo::moBusqMant || m_modo == TModo::moBusqCons;
    boton(u"bbtnCerrar"_s)->setVisible(!busqueda);
    boton(u"bbtnOK"_s)->setVisible(busqueda);
    boton(u"bbtnCancela"_s)->setVisible(busqueda);
}

void TfManBase::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(m_grManBase, rsgTeclasManBase.text());
}

void TfManBase::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    if (TipoLogin >= 3)
        return;
    const bool escritura = TienePerfil() && DerechoPerfil() == u"LE"_s;
    for (const char* nombre : kEscritura)
        boton(QLatin1String(nombre))->setEnabled(escritura);
}
