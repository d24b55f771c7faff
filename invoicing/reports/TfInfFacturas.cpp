/*
 * Builds the invoices report window and runs its commands. The constructor lays out two filter
 * pages, the main grid, the detail tabs and the mark-all bar, over tables reached through the
 * model. Applying the filter lets both pages write into the model's filter, turns that into a
 * query and loads it only when the query is valid. Marks are then reset while the detail tables
 * are unlinked from the invoices, and the link is restored afterwards. Printing asks for a mode in
 * a dialog and hands the model and the main grid to the print job.
 */
#include "invoicing/reports/TfInfFacturas.h"

#include "base/gorbvisual.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/MarcadoRejilla.h"
#include "framework/forms/ReportOtherBar.h"
#include "invoicing/reports/ImpresionInfFacturas.h"
#include "invoicing/reports/ModeloInfFacturas.h"
#include "invoicing/reports/PaginasInfFacturas.h"
#include "invoicing/reports/TfImprFacturas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace facturacion;
using widgets::ColumnTag::Fecha;
using widgets::ColumnTag::Moneda;
using widgets::ColumnTag::Porcentaje;

namespace {

// One grid column: the table field, the caption shown above it and a display tag, 0 where none of
// the date, money or percentage tags applies.
struct ColumnaInfFacturas {
    const char16_t* campo;
    const char16_t* titulo;
    int tag;
};

// The invoices grid's columns in their order.
constexpr ColumnaInfFacturas kColumnasInfFacturas[] = {
    {u"CB_MARCAR", u"Marcar", 0},
    {u"I_NUM", u"Nº de factura", 0},
    {u"V_SERIE", u"Serie", 0},
    {u"V_TIPO", u"Tipo", 0},
    {u"V_COD_CONF_FACT", u"Cód. empresa fact.", 0},
    {u"V_RAZ_SOC_FACT", u"Razón social de empresa facturación", 0},
    {u"D_FECHA", u"Fecha", Fecha},
    {u"V_COD_FORMA_PAGO", u"Cód. forma pago", 0},
    {u"V_DES_FORMA_PAGO", u"Descripción forma pago", 0},
    {u"V_COD_CLI", u"Cliente", 0},
    {u"V_NOM_CLI", u"Nombre cliente", 0},
    {u"V_COD_CLI_DEP", u"Departamento", 0},
    {u"V_NOM_CLI_DEP", u"Nombre departamento", 0},
    {u"F_PORC_REC", u"Porc. recargo", Porcentaje},
    {u"V_DES_REC", u"Descripción recargo", 0},
    {u"F_PORC_DESC", u"Porc. descuento", Porcentaje},
    {u"F_BRUTO", u"Bruto", Moneda},
    {u"F_RECARGO", u"Recargo", Moneda},
    {u"F_DESCUENTO", u"Descuento", Moneda},
    {u"F_PORC_RET", u"Porc. retención", Porcentaje},
    {u"F_RETENCION", u"Retención", Moneda},
    {u"F_PORC_CARBURANTE", u"Porcentaje tasa carburante", Porcentaje},
    {u"F_CARBURANTE", u"Importe tasa carburante", Moneda},
    {u"F_BASE_IMP", u"Base imponible", Moneda},
    {u"F_IMPUESTO", u"Impuesto", Moneda},
    {u"F_TOTAL", u"Total", Moneda},
};

// Fields that get a sum both in the footer and in the group rows. Each must also stand in
// kColumnasInfFacturas, because creaRejilla() finds its column by field name. The percentage
// fields are left out: adding up the rates of different invoices gives no useful figure.
constexpr const char16_t* kSumasInfFacturas[] = {u"F_BASE_IMP", u"F_BRUTO",     u"F_DESCUENTO", u"F_IMPUESTO",
                                                 u"F_RECARGO",  u"F_RETENCION", u"F_TOTAL",     u"F_CARBURANTE"};

// The detail pages: sheet, caption, grid and its visible columns (the invoice key is hidden).
struct DetalleInfFacturas {
    const char16_t* hoja;
    const char16_t* caption;
    const char16_t* rejilla;
    QList<ColumnaInfFacturas> columnas;
};

// The list is built on the first call and shared afterwards, so the reference stays good while the
// program runs. Its order is the tab order, and creaDetalles() pairs it by position with a list of
// tables: a page added or moved here needs the same change there.
const QList<DetalleInfFacturas>& detallesInfFacturas()
{
    static const QList<DetalleInfFacturas> detalles{
        {u"tsAlbaranes", u"Albaranes", u"grdInfFactAlbaranes",
         {{u"V_ALBARAN", u"Albarán", 0}, {u"V_SUBALBARAN", u"Subalbarán", 0}, {u"D_FECHA", u"Fecha", Fecha},
          {u"F_DESCUENTO", u"Descuento", Moneda}, {u"F_BASE_IMP", u"Base imponible", Moneda}, {u"F_IMPUESTO", u"Impuesto", Moneda},
          {u"F_TOTAL", u"Total", Moneda}}},
        {u"tsAlbArticulos", u"Servicios de albarán", u"grdInfFactAlbArticulos",
         {{u"V_COD_ARTI", u"Cód. servicio", 0}, {u"V_DES_ARTI", u"Descripción servicio", 0}, {u"F_UNIDADES", u"Unidades", 0},
          {u"F_PRECIO", u"Precio", Moneda}, {u"F_PORC_DESC", u"Porc. descuento", Porcentaje},
          {u"F_PORC_IMP", u"Porc. impuesto", Porcentaje}, {u"F_DESCUENTO", u"Descuento", Moneda}, {u"F_IMPUESTO", u"Impuesto", Moneda},
          {u"F_BASE_IMP", u"Base imponible", Moneda}, {u"F_TOTAL", u"Total", Moneda}}},
        {u"tsAlbPorcImp", u"Porcentajes de impuestos", u"grdInfFactAlbPorcImp",
         {{u"F_PORC_IMP", u"Porc. impuesto", Porcentaje}, {u"F_BRUTO_ANT", u"Bruto anticipo", Moneda}, {u"F_BRUTO", u"Bruto", Moneda},
          {u"F_RECARGO", u"Recargo", Moneda}, {u"F_DESCUENTO", u"Descuento", Moneda}, {u"F_BASE_IMP", u"Base imponible", Moneda},
          {u"F_IMPUESTO", u"Impuesto", Moneda}, {u"F_TOTAL", u"Total", Moneda}}},
        {u"tsVencimientos", u"Vencimientos", u"grdInfFactVencimientos",
         {{u"I_NUM_COBRO", u"Cobro", 0}, {u"F_IMPORTE", u"Importe", Moneda}, {u"V_CONCEPTO", u"Concepto", 0},
          {u"D_FEC_VENC", u"Fecha vencimiento", Fecha}, {u"D_FEC_COBRO", u"Fecha cobro", Fecha},
          {u"D_FEC_COBRO_BANCO", u"Fecha cobro banco", Fecha}, {u"V_COD_BANCO", u"Banco", 0}}},
    };
    return detalles;
}

const QString kTeclasInfFacturas = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString kTeclasRejillaInfFacturas =
    u"[F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Doble clic] Marcar/Desmarcar, [Ctrl+Tab] Siguiente detalle, [Esc] Cerrar"_s;

} // namespace

// The data module must exist before this form is made, since the initializer list dereferences its
// global pointer to build the model.
TfInfFacturas::TfInfFacturas(QWidget* parent)
    : TfInfBase(parent), m_modelo(new ModeloInfFacturas(*fcdmSincFactu, this)), m_comandos(new ComandosFormulario(this))
{
    setObjectName(u"fInfFacturas"_s);
    setWindowTitle(u"Informe de facturas"_s);
    auto* fila = new QHBoxLayout(pnFiltro());
    const ContextoPagina<ModeloInfFacturas> contexto{*this, *m_modelo};
    m_fechas = new PaginaFechasInfFacturas(contexto, pnFiltro());
    m_factura = new PaginaFacturaInfFacturas(contexto, pnFiltro());
    fila->addWidget(m_fechas);
    fila->addWidget(m_factura);
    fila->addStretch(1);
    creaRejilla();
    creaDetalles();
    m_otros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s,
                             {{MarcadoRejilla::MarcarTodos.toString(), u"Marcar todos"_s}});
    // The marking takes the main grid and the bar's action, so it is made after both. It works on
    // the CB_MARCAR field, the grid's first column.
    m_marcado = std::make_unique<MarcadoRejilla>(*grdInfBase(), *m_otros->action(MarcadoRejilla::MarcarTodos.toString()),
                                                 u"CB_MARCAR"_s, m_modelo->TodosMarcados());
    m_comandos->registra(m_otros->action(MarcadoRejilla::MarcarTodos.toString()), [this] { bbtnMarcarTodosClick(); });
}

// Defaulted here and not in the header: to delete the object it owns, the unique_ptr needs the
// full MarcadoRejilla type, which the header only forward-declares.
TfInfFacturas::~TfInfFacturas() = default;

void TfInfFacturas::creaRejilla()
{
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(&m_modelo->Facturas());
    for (const ColumnaInfFacturas& c : kColumnasInfFacturas) {
        const QString campo = QString::fromUtf16(c.campo);
        // A column's name is the grid's name plus the field, e.g. grdInfBaseI_NUM for the invoice
        // number.
        vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf16(c.titulo), c.tag);
    }
    vista->setFooterSummary(vista->columnByField(u"I_NUM"_s), widgets::SummaryKind::Count, u"Total: 0 factura/s"_s);
    // The group count is tied to no column, while the sums below belong to the column they add up.
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de facturas: 0"_s);
    for (const char16_t* suma : kSumasInfFacturas) {
        widgets::GridColumn* columna = vista->columnByField(QString::fromUtf16(suma));
        vista->setFooterSummary(columna, widgets::SummaryKind::Sum);
        vista->addGroupSummary(columna, widgets::SummaryKind::Sum);
    }
    vista->setCellDoubleClickHandler([this] { grdInfBaseCellDblClick(); });
}

void TfInfFacturas::creaDetalles()
{
    m_detalles = new QTabWidget(pnRejillas());
    m_detalles->setObjectName(u"pcDetalles"_s);
    // The tabs are a child of the panel in any case, but they join its layout, with stretch 1,
    // only if that layout is a vertical box.
    if (auto* capa = qobject_cast<QVBoxLayout*>(pnRejillas()->layout()))
        capa->addWidget(m_detalles, 1);
    TfcdmSincFactu& m = m_modelo->Modulo();
    // Same order as detallesInfFacturas(), because index i picks from both lists: i = 2 joins the
    // tsAlbPorcImp page to tbInfFactAlbPorcImp. The two lists must also stay equally long, as the
    // loop runs to the size of the other one.
    const QList<dataset::MemTable*> tablas{&m.tbInfFactAlbaranes, &m.tbInfFactAlbArticulos, &m.tbInfFactAlbPorcImp,
                                           &m.tbInfFactVencimientos};
    for (qsizetype i = 0; i < detallesInfFacturas().size(); ++i) {
        const DetalleInfFacturas& d = detallesInfFacturas()[i];
        auto* hoja = new QWidget(m_detalles);
        hoja->setObjectName(QString::fromUtf16(d.hoja));
        auto* capa = new QVBoxLayout(hoja);
        auto* vista = new widgets::GridTableView(hoja);
        const QString nombre = QString::fromUtf16(d.rejilla);
        vista->setObjectName(nombre);
        vista->setTable(tablas[i]);
        for (const ColumnaInfFacturas& c : d.columnas) {
            const QString campo = QString::fromUtf16(c.campo);
            // The grid's name in front keeps equal fields apart: F_TOTAL becomes
            // grdInfFactAlbaranesF_TOTAL on the first page and grdInfFactAlbArticulosF_TOTAL on
            // the second.
            vista->addColumn(nombre + campo, campo, QString::fromUtf16(c.titulo), c.tag);
        }
        capa->addWidget(vista);
        m_detalles->addTab(hoja, QString::fromUtf16(d.caption));
        // Appended in step with addTab(), so a tab's index is also its grid's index in m_grids.
        // TeclaPrevia() relies on this.
        m_grids.append(vista);
    }
}

// --- life cycle ---

void TfInfFacturas::FormCreate()
{
    TfInfBase::FormCreate();
    // The print tables look the customer's province up in the provinces lookup.
    if (fcdmConsultas && !fcdmConsultas->tbConsProvincias.isActive())
        fcdmConsultas->tbConsProvincias.open();
    for (widgets::GridTableView* vista : std::as_const(m_grids))
        ConfiguraRejilla(*vista, true, false, true, false);
}

// The focus is set last, so that neither the base's show step nor the date page's can leave it
// somewhere else.
void TfInfFacturas::FormShow()
{
    TfInfBase::FormShow();
    m_fechas->PasoMostrar();
    m_fechas->cdeDesde->setFocus();
}

void TfInfFacturas::FormClose()
{
    TfInfBase::FormClose();
    // When CierraTabla() returns false the four detail tables are left as they are.
    if (!CierraTabla())
        return;
    TfcdmSincFactu& m = m_modelo->Modulo();
    for (dataset::MemTable* t : {&m.tbInfFactAlbaranes, &m.tbInfFactAlbArticulos, &m.tbInfFactAlbPorcImp, &m.tbInfFactVencimientos})
        t->close();
}

void TfInfFacturas::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    // Without the date page there are no filter boxes to label yet, so only the base's texts are
    // set.
    if (!m_fechas)
        return;
    // The search takes in nested children too, so each widget of the filter panel gets the general
    // text. The date boxes are among them and must be set after this loop, so that their longer
    // text with F3 is the one that stays.
    for (QWidget* w : pnFiltro()->findChildren<QWidget*>())
        setAyudaTeclado(w, kTeclasInfFacturas);
    for (widgets::DateEdit* fecha : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(fecha, u"[F3] Buscar fecha, "_s + kTeclasInfFacturas);
    setAyudaTeclado(grInfBase(), kTeclasRejillaInfFacturas);
    for (widgets::GridTableView* vista : std::as_const(m_grids))
        setAyudaTeclado(vista, u"[Ctrl+Tab] Siguiente detalle, [Esc] Cerrar"_s);
}

// Ctrl+Tab (Ctrl+Mayús+Tab back) walks the detail pages, before the window switcher takes it.
bool TfInfFacturas::TeclaPrevia(const QKeyEvent& key)
{
    // Qt usually reports Shift+Tab as Key_Backtab, but it can also arrive as Key_Tab with the
    // Shift modifier; both spellings are accepted and both mean backwards.
    const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    if (tab && (key.modifiers() & Qt::ControlModifier) && m_detalles) {
        const int n = m_detalles->count();
        const bool atras = key.key() == Qt::Key_Backtab || (key.modifiers() & Qt::ShiftModifier);
        // Going back adds n - 1 instead of subtracting 1, so the value never turns negative before
        // the remainder is taken. With four pages, back from page 0 gives (0 + 3) % 4 = 3, and
        // forward from page 3 gives (3 + 1) % 4 = 0.
        m_detalles->setCurrentIndex((m_detalles->currentIndex() + (atras ? n - 1 : 1)) % n);
        // The index is read again after the change, so the focus lands in the grid of the page now
        // shown.
        m_grids[m_detalles->currentIndex()]->setFocus(Qt::TabFocusReason);
        // True tells the caller that the key is used up; other keys go on to the base class.
        return true;
    }
    return TfInfBase::TeclaPrevia(key);
}

// --- commands ---

void TfInfFacturas::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    // This is a reference to the model's own filter: what the two pages write here is what
    // Consulta() reads, so both must be read before it is called.
    FiltroInfFacturas& filtro = m_modelo->Filtro();
    m_fechas->Lee(filtro);
    m_factura->Lee(filtro);
    const QueryFragment consulta = m_modelo->Consulta();
    // A rejected filter shows its messages and ends here, before Aplica() and before the marks are
    // touched.
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    m_modelo->Aplica(consulta);
    // Every invoice starts unmarked and the button reads "Marcar todos".
    m_modelo->DesligaDetalles();
    m_marcado->Reinicia();
    // The unlink above and this call form a pair. A return placed between them would leave the
    // detail pages no longer following the current invoice.
    m_modelo->LigaDetalles();
}

// The details stop following the invoices while every row is marked, and follow the current one
// again afterwards: each mark written would otherwise filter them anew.
void TfInfFacturas::bbtnMarcarTodosClick()
{
    m_modelo->DesligaDetalles();
    m_marcado->Marca();
    m_modelo->LigaDetalles();
}

// Works on the same m_marcado object as the mark-all command. The details stay linked here, since
// the unlinking is meant for the run over all the rows.
void TfInfFacturas::grdInfBaseCellDblClick()
{
    m_marcado->Invierte();
}

void TfInfFacturas::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    dataset::MemTable& facturas = m_modelo->Facturas();
    // With no filter applied yet, or one that found no invoices, the print dialog is not even
    // opened.
    if (!facturas.isActive() || facturas.recordCount() == 0)
        return;
    // The unique_ptr deletes the dialog on each way out of the method. The dialog is still alive
    // in the last line, where its chosen mode is read after exec() has returned.
    const std::unique_ptr<TfImprFacturas> dialogo(TfFormBase::Nuevo<TfImprFacturas>(this));
    dialogo->setNomMenu(NomMenu());
    dialogo->setCaptionMenu(CaptionMenu());
    if (dialogo->exec() != QDialog::Accepted)
        return;
    // The print object is a temporary that lives for this one statement, so the references it
    // takes to the model and the grid need not outlast the call.
    ImpresionInfFacturas(*m_modelo, *grdInfBase()).Imprime(dialogo->Modo());
}
