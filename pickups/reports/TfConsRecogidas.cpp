/*
 * Runs the pickup search: the filter pages write into the model, the model's conditions become the
 * AddSQL parameter of the result table, and the grid shows that table. The constructor builds the
 * controls, FormCreate prepares the pages, and FormShow binds the table, which depends on the
 * Tralvo flag. Rows arrive in pages, and two paths ask for the next one: the focus reaching the
 * last row, and the last row scrolling into view. Both share m_pidiendo and m_filasPedidas, so
 * that they neither overlap nor repeat a request that brought nothing.
 */
#include "pickups/reports/TfConsRecogidas.h"

#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/gorbvisual.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RejillaCondiciones.h"
#include "framework/forms/appTitulosCampos.h"
#include "pickups/reports/ConsultaConsRecogidas.h"
#include "pickups/reports/ModeloConsRecogidas.h"
#include "pickups/reports/PaginaAgenciasCons.h"
#include "pickups/reports/PaginaAvanzadoCons.h"
#include "pickups/reports/PaginaFechasCons.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"

#include <QtCore/QScopedValueRollback>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <utility>

using namespace Qt::Literals::StringLiterals;
using namespace recogidas;

namespace {

// One entry of the grid's column table; the tag is a ColumnTag for the two date columns and 0 for
// the others.
struct ColumnaConsRecogidas {
    const char16_t* campo;
    const char16_t* titulo;
    int tag;
};

// The grid's columns in their order; B_CAMPO_5 is hidden.
constexpr ColumnaConsRecogidas consRecogidasColumnas[] = {
    {u"V_COD", u"Recogida", 0},
    {u"V_COD_AGE_CARGO", u"Agencia cargo", 0},
    {u"V_COD_AGE_ORI", u"Agencia origen", 0},
    {u"V_COD_AGE_DES", u"Agencia destino", 0},
    {u"D_FEC_HORA_ALTA", u"Fecha solicitud", widgets::ColumnTag::FechaHora},
    {u"D_FEC_REC", u"Fecha recogida", widgets::ColumnTag::Fecha},
    {u"V_NOM_ORI", u"Remitente", 0},
    {u"V_POB_ORI", u"Población remitente", 0},
    {u"V_DIR_ORI", u"Dirección remitente", 0},
    {u"V_NOM_DES", u"Destinatario", 0},
    {u"V_COD_CLI", u"Código cliente", 0},
    {u"V_REF", u"Referencia", 0},
    {u"V_REF_2", u"Referencia 2", 0},
    {u"V_REF_3", u"Referencia 3", 0},
    {u"V_PERS_CONTACTO", u"Persona contacto", 0},
    {u"V_CAMPO_1", u"V_CAMPO_1", 0},
    {u"V_CAMPO_2", u"V_CAMPO_2", 0},
    {u"V_CAMPO_3", u"V_CAMPO_3", 0},
    {u"V_CAMPO_4", u"V_CAMPO_4", 0},
    {u"B_CAMPO_5", u"B_CAMPO_5", 0},
};

const QString kTeclasComunesCons = u"[F5] Aplicar filtro, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString kMarcarCons = u"[Espacio] Marcar/Desmarcar"_s;

} // namespace

TfConsRecogidas::TfConsRecogidas(QWidget* parent)
    : TfFormBase(parent), m_modelo(new ModeloConsRecogidas(this)), m_comandos(new ComandosFormulario(this))
{
    setObjectName(u"fConsRecogidas"_s);
    setWindowTitle(u"Búsqueda de recogidas"_s);
    setMinimumSize(772, 560);
    auto* contenido = new QWidget(this);
    // creaRejilla and creaFiltros add their widgets through contenido's layout, so it must exist
    // before they are called. Their call order puts the grid above the filters.
    auto* columna = new QVBoxLayout(contenido);
    creaRejilla(contenido);
    creaFiltros(contenido);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    bAplicar = new QPushButton(u"&Aplicar"_s, contenido);
    bAplicar->setObjectName(u"bAplicar"_s);
    bAcepta = new QPushButton(u"Aceptar"_s, contenido);
    bAcepta->setObjectName(u"bAcepta"_s);
    bCancela = new QPushButton(u"Cancelar"_s, contenido);
    bCancela->setObjectName(u"bCancela"_s);
    for (QPushButton* b : {bAplicar, bAcepta, bCancela})
        botones->addWidget(b);
    columna->addLayout(botones);
    // F5 and a double click on a row press these buttons instead of calling the handlers, so each
    // action has a single route.
    m_comandos->registra(bAplicar, [this] { bAplicarClick(); });
    m_comandos->registra(bAcepta, [this] { accept(); });
    m_comandos->registra(bCancela, [this] { reject(); });
    setContenido(contenido);
}

bool TfConsRecogidas::BusquedaTralvo() const
{
    return m_modelo->BusquedaTralvo();
}

void TfConsRecogidas::setBusquedaTralvo(bool tralvo)
{
    m_modelo->setBusquedaTralvo(tralvo);
}

const QString& TfConsRecogidas::Consulta() const
{
    return m_modelo->Consulta();
}

TfConsRecogidas::~TfConsRecogidas()
{
    // The grid's scroll bar changes as the children go: no page is asked for any more.
    m_vista->site()->verticalScrollBar()->disconnect(this);
}

void TfConsRecogidas::creaRejilla(QWidget* padre)
{
    m_grid = new widgets::Grid(padre);
    m_grid->setObjectName(u"grdConsRecogidas"_s);
    m_vista = new widgets::GridTableView;
    m_vista->setObjectName(u"tvConsRecogidas"_s);
    m_grid->addLevel(m_vista, u"lvConsRecogidas"_s);
    for (const ColumnaConsRecogidas& c : consRecogidasColumnas) {
        const QString campo = QString::fromUtf16(c.campo);
        m_vista->addColumn(u"tvConsRecogidas"_s + campo, campo, QString::fromUtf16(c.titulo), c.tag);
    }
    m_vista->columnByField(u"B_CAMPO_5"_s)->setVisible(false);
    padre->layout()->addWidget(m_grid);
    // The grid takes the spare height. The cast relies on the constructor having given this parent
    // a QVBoxLayout.
    static_cast<QVBoxLayout*>(padre->layout())->setStretchFactor(m_grid, 1);
    // Enter or a double click on a row accepts it.
    m_vista->setCellDoubleClickHandler([this] {
        // With no current row the double click is ignored, as the caller would have no V_COD to
        // read.
        if (TablaConFila(TablaResultado()))
            bAcepta->click();
    });
    // The server sorts: a new order searches again.
    connect(m_vista, &widgets::GridTableView::sortingChanged, this, [this] {
        // Before the first search there is no open table, so choosing an order only marks the
        // column; escribeOrden picks it up when the search is applied.
        if (m_vista->table() && m_vista->table()->isActive())
            EjecutaComando([this] { bAplicarClick(); });
    });
    connect(m_vista, &widgets::GridTableView::focusedRowChanged, this, [this] { EjecutaComando([this] { siguePagina(); }); });
    // Scrolled until the last row fetched shows: the next page, the focus and the scroll kept. Once
    // the events of the scroll are done, so that a key that moves the focus there fetches once.
    const auto alDesplazar = [this] {
        // exchange returns the old value: the first signal arms the timer, and further ones return
        // here until it has fired.
        if (std::exchange(m_desplazado, true))
            return;
        QTimer::singleShot(0, this, [this] {
            // Cleared before the check, so that scroll changes caused by the fetch itself can
            // queue another one. A tall grid thus goes on filling until the last row is out of
            // sight or no page is left.
            m_desplazado = false;
            EjecutaComando([this] { siguePaginaAlDesplazar(); });
        });
    };
    QScrollBar* barra = m_vista->site()->verticalScrollBar();
    connect(barra, &QScrollBar::valueChanged, this, alDesplazar);
    // The range is watched as well, because a change of size or of row count can bring the last
    // row into view without moving the scroll value.
    connect(barra, &QScrollBar::rangeChanged, this, alDesplazar);
}

void TfConsRecogidas::creaFiltros(QWidget* padre)
{
    auto* filtros = new QWidget(padre);
    filtros->setObjectName(u"pnFiltros"_s);
    auto* fila = new QHBoxLayout(filtros);
    fila->setContentsMargins(0, 0, 0, 0);

    auto* agencias = new QGroupBox(u" Filtro de agencias "_s, filtros);
    agencias->setObjectName(u"gbAgencias"_s);
    auto* la = new QVBoxLayout(agencias);
    m_pcAgencias = new QTabWidget(agencias);
    m_pcAgencias->setObjectName(u"pcAgencias"_s);
    la->addWidget(m_pcAgencias);
    const ContextoPagina<ModeloConsRecogidas> contexto{*this, *m_modelo};
    for (const PaginaAgenciasCons::Definicion& d : PaginaAgenciasCons::Definiciones()) {
        // The list is still empty when the first tab is built, so value(0) gives it null; each
        // later tab receives the first one.
        auto* pagina = new PaginaAgenciasCons(d, contexto, m_agencias.value(0), m_pcAgencias);
        pagina->AnadeA(*m_pcAgencias);
        m_agencias.append(pagina);
    }
    fila->addWidget(agencias, 1);
    m_fechas = new PaginaFechasCons(contexto, filtros);
    fila->addWidget(m_fechas);
    m_avanzado = new PaginaAvanzadoCons(contexto, filtros);
    fila->addWidget(m_avanzado, 2);
    padre->layout()->addWidget(filtros);
}

PaginaAgenciasCons* TfConsRecogidas::Agencias(int indice) const
{
    // value() returns null for a position outside the list, so callers must check an index they
    // are not sure of.
    return m_agencias.value(indice);
}

PaginaListaConTodos<>* TfConsRecogidas::Pagina(int indice) const
{
    return m_agencias.value(indice);
}

RejillaCondiciones* TfConsRecogidas::grdFiltroDatos() const
{
    return m_avanzado->grdFiltroDatos();
}

QCheckBox* TfConsRecogidas::chbIncluirFechasAgencias() const
{
    return m_avanzado->chbIncluirFechasAgencias();
}

widgets::DateEdit* TfConsRecogidas::cdeDesde() const
{
    return m_fechas->cdeDesde;
}

widgets::DateEdit* TfConsRecogidas::cdeHasta() const
{
    return m_fechas->cdeHasta;
}

QRadioButton* TfConsRecogidas::rbFechaSolicitud() const
{
    return m_fechas->rbFechaSolicitud();
}

QComboBox* TfConsRecogidas::cbbCampo5() const
{
    return m_avanzado->cbbCampo5();
}

dataset::MemTable& TfConsRecogidas::TablaResultado() const
{
    // Chosen anew at each call. After setBusquedaTralvo this may differ from the table the view
    // holds until FormShow binds it, which is why quedanPaginas compares the two.
    return BusquedaTralvo() ? fcdmConsultas->tbConsTralvo : fcdmConsultas->tbConsRecogidas;
}

// --- create step ---

void TfConsRecogidas::FormCreate()
{
    TfFormBase::FormCreate();
    m_vista->setColumnAutoWidth(false);
    for (PaginaAgenciasCons* p : std::as_const(m_agencias))
        p->Crea(*m_comandos);
    m_fechas->Crea(*m_comandos);
    m_avanzado->Crea(*m_comandos);
    ConfiguraRejilla(*m_vista, true, false, false, false);
    // Called last, so that the search for child widgets also covers those present once the pages
    // have been created.
    CargaAyudasTeclado();
}

void TfConsRecogidas::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    // m_grid is null until creaRejilla has run; before that there are no controls to describe.
    if (!m_grid)
        return;
    // The common text goes to every child first, and the controls with keys of their own get
    // theirs afterwards. In the opposite order this loop would have the last word.
    for (QWidget* w : findChildren<QWidget*>())
        setAyudaTeclado(w, kTeclasComunesCons);
    setAyudaTeclado(m_grid, u"[F5] Aplicar filtro, [F12, Intro] Aceptar, [Esc] Cancelar"_s);
    for (PaginaListaConTodos<>* p : std::as_const(m_agencias)) {
        setAyudaTeclado(p->chlbLista(), kMarcarCons + u", [F5] Aplicar filtro, [F12] Aceptar, [Esc] Cancelar"_s);
        setAyudaTeclado(p->chbTodas(), kMarcarCons + u", "_s + kTeclasComunesCons);
    }
    setAyudaTeclado(chbIncluirFechasAgencias(), kMarcarCons + u", "_s + kTeclasComunesCons);
    for (widgets::DateEdit* d : {cdeDesde(), cdeHasta()})
        setAyudaTeclado(d, u"[F3] Buscar fecha, "_s + kTeclasComunesCons);
}

// --- show step ---

void TfConsRecogidas::FormShow()
{
    TfFormBase::FormShow();
    dataset::MemTable& tabla = TablaResultado();
    // The view is bound again only when the kind of search has changed the table.
    if (m_vista->table() != &tabla)
        m_vista->setTable(&tabla);
    TitulosCamposRecogida(*m_vista);
    setWindowTitle(BusquedaTralvo() ? u"Búsqueda de tralvo"_s : u"Búsqueda de recogidas"_s);
    for (PaginaAgenciasCons* p : std::as_const(m_agencias))
        p->Muestra();
    m_fechas->Muestra();
    m_avanzado->Muestra();
    m_modelo->setMostrado(true);
    m_pcAgencias->setCurrentIndex(0);
}

// --- commands ---

void TfConsRecogidas::escribeOrden()
{
    // The first sorted column in column order.
    const QList<widgets::GridColumn*> orden = m_vista->sortedColumns();
    // The walk follows columns(), not the order of sortedColumns(). If V_REF and V_COD are both
    // sorted and the columns stand as they were added, V_COD is the one sent.
    const widgets::GridColumn* primera = nullptr;
    for (widgets::GridColumn* c : m_vista->columns()) {
        if (orden.contains(c)) {
            primera = c;
            break;
        }
    }
    m_modelo->Escribe([primera](FiltroConsRecogidas& f) {
        // With no sorted column the order is an empty string and descendente is false.
        f.orden = primera ? primera->fieldName() : QString();
        f.descendente = primera && primera->sortOrder() == dataset::GridView::SortOrder::Descending;
    });
}

const FiltroConsRecogidas& TfConsRecogidas::Filtro()
{
    // What an editor holds uncommitted, then the sort.
    for (PaginaAgenciasCons* p : std::as_const(m_agencias))
        p->Escribe();
    // Every page must write before the model is read; one left out would keep its earlier settings
    // in the search.
    m_fechas->Escribe();
    m_avanzado->Escribe();
    escribeOrden();
    return m_modelo->Filtro();
}

void TfConsRecogidas::bAplicarClick()
{
    // Called for its effect on the model, which the next line reads.
    Filtro();
    const QueryFragment condiciones = CondicionesConsRecogidas(m_modelo->Filtro());
    // A rejected filter returns before the table is closed, so the rows of the previous search
    // stay in the grid.
    if (!condiciones.isValid()) {
        condiciones.showMessages();
        return;
    }
    dataset::MemTable& tabla = TablaResultado();
    tabla.close();
    tabla.setParam(u"AddSQL"_s, m_modelo->Texto(condiciones));
    // Forgets the count of the previous search. If that one stopped asking at 100 rows and the new
    // one reached 100 too, quedanPaginas would wrongly see a repeated request. It is reset before
    // open(), whose row changes may already trigger the paging handlers.
    m_filasPedidas = -1;
    tabla.open();
    // The first showing fitted the columns to an empty grid: the first rows fit them again.
    if (!m_ajustada && tabla.recordCount() > 0 && !DisenoDelUsuario(*m_vista)) {
        m_ajustada = true;
        m_vista->applyBestFit();
    }
}

bool TfConsRecogidas::quedanPaginas() const
{
    const dataset::MemTable& tabla = TablaResultado();
    // No page is asked for during another fetch, while the table is closed or in a state other
    // than Browse, or while the view shows a different table.
    if (m_pidiendo || !tabla.isActive() || tabla.state() != dataset::MemTable::State::Browse || m_vista->table() != &tabla)
        return false;
    // Supposing a page of 50 rows, 130 rows mean the last page came short and paging ends, while
    // 100 may have more behind them. If a request made at 100 brings nothing, the count still
    // equals m_filasPedidas and no other is made.
    const int filas = tabla.recordCount();
    // A page that came short was the last one.
    return filas > 0 && filas % TfClientDataModule::TamPagina == 0 && filas != m_filasPedidas;
}

void TfConsRecogidas::siguePagina()
{
    // Rows count from 0, so the last one is rowCount() - 1.
    if (!quedanPaginas() || m_vista->focusedRow() != m_vista->rowCount() - 1)
        return;
    m_filasPedidas = TablaResultado().recordCount();
    // last() moves the focus, which raises focusedRowChanged again; the flag makes that nested
    // call return at quedanPaginas. The rollback clears it even if the fetch throws.
    const QScopedValueRollback pidiendo(m_pidiendo, true);
    // At the end of the rows, the table's after-scroll handler asks for the next page.
    TablaResultado().last();
}

void TfConsRecogidas::siguePaginaAlDesplazar()
{
    // This runs from a timer, so the form may have been hidden since the scroll took place.
    if (!quedanPaginas() || !isVisible())
        return;
    widgets::GridSite& site = *m_vista->site();
    const QRect ultima = site.visualRect(site.model()->index(m_vista->rowCount() - 1, 0));
    // The last row need not show whole: any overlap with the viewport is enough.
    if (!ultima.isValid() || !site.viewport()->rect().intersects(ultima))
        return;
    dataset::MemTable& tabla = TablaResultado();
    m_filasPedidas = tabla.recordCount();
    const QScopedValueRollback pidiendo(m_pidiendo, true);
    // The scroll value is read before the fetch and put back after it, so that added rows do not
    // shift what the user is looking at. Unlike siguePagina, this path does not call last(), which
    // would move the current row.
    const int desplazamiento = site.verticalScrollBar()->value();
    fClientDataModule->TraeSiguientePagina(tabla);
    site.verticalScrollBar()->setValue(desplazamiento);
}

bool TfConsRecogidas::TeclaPrevia(const QKeyEvent& key)
{
    // click() does nothing on a disabled button, so F5 follows the button's state. The key counts
    // as handled either way.
    if (key.key() == Qt::Key_F5 && key.modifiers() == Qt::NoModifier) {
        bAplicar->click();
        return true;
    }
    // Ctrl+A does nothing in the result grid.
    if (key.key() == Qt::Key_A && key.modifiers() == Qt::ControlModifier && m_grid->isAncestorOf(focusWidget()))
        return true;
    return TfFormBase::TeclaPrevia(key);
}
