/*
 * Builds and runs a report window of messages: filter tabs, a grid of results, and a pane with the
 * current message's text beneath it. The constructor creates the model first, then the pages, the
 * grid, the text pane and the button bar, and near the end hooks the table so that a change in it
 * refreshes the text and the buttons. Applying the filter copies each page's settings into the
 * model's filter, turns that into a query and, if the query is valid, hands it to the model to
 * apply. The jumps to a shipment or pickup start from the codes the model gives.
 */
#include "settlements/reports/messages/TfInfMensajes.h"

#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "base/appMensPlantConsts.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/PaginaRangoFechas.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/SigueTabla.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/PaintBox.h"
#include "settlements/reports/messages/ModeloInfMensajes.h"
#include "settlements/reports/messages/PaginasInfMensajes.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace liquidaciones;

namespace {

using widgets::ColumnTag::FechaHora;

// One grid column: the table field it shows, its caption, a display tag and whether it starts
// visible. The texts are UTF-16 literals so that the array below can be constexpr; creaRejilla
// turns them into QString.
struct ColumnaInfMensajes {
    const char16_t* campo;
    const char16_t* titulo;
    int tag;
    bool visible;
};

// Columns are added in this order, and the last six start hidden. creaRejilla finds V_TIPO, V_VIA,
// V_RECEP, V_COD_AGE_ALTA and V_ERROR by field name once the columns exist, so renaming or
// dropping one of these means changing that method too.
constexpr ColumnaInfMensajes kColumnasInfMensajes[] = {
    {u"V_COD_AGE_ALTA", u"Código Agencia", 0, true},
    {u"V_TIPO", u"Tipo", 0, true},
    {u"V_VIA", u"Vía", 0, true},
    {u"V_RECEP", u"Receptor", 0, true},
    {u"V_MOVILES", u"Móviles", 0, true},
    {u"V_ASUNTO", u"Asunto", 0, true},
    {u"V_DIR_EMAIL_REMIT", u"Email remitente", 0, true},
    {u"V_DIR_EMAILS", u"Direcciones Emails", 0, true},
    {u"D_FEC_HORA_ALTA", u"Fecha/Hora Alta", FechaHora, true},
    {u"V_COD_USU_ALTA", u"Código Usuario", 0, true},
    {u"D_FEC_HORA_ENVIADO", u"Fecha/Hora enviado", FechaHora, true},
    {u"V_COD_ENVIO", u"Código del envío (Age. cargo + Age. origen + Albarán)", 0, true},
    {u"V_COD_REC", u"Código de recogida", 0, true},
    {u"B_VALIDADO", u"Validado", 0, true},
    {u"D_FEC_HORA_VALIDA", u"Fecha/Hora Validación", FechaHora, true},
    {u"V_COD_USU_VALIDA", u"Código usuario valida", 0, true},
    {u"V_ERROR", u"Error", 0, true},
    {u"I_ID", u"I_ID", 0, false},
    {u"I_ID_REC_DESTINO", u"I_ID_REC_DESTINO", 0, false},
    {u"IM_TEXTO", u"IM_TEXTO", 0, false},
    {u"V_COD_REP_ALTA", u"V_COD_REP_ALTA", 0, false},
    {u"V_COD_CLI_ALTA", u"V_COD_CLI_ALTA", 0, false},
    {u"V_COD_CLI_DEP_ALTA", u"V_COD_CLI_DEP_ALTA", 0, false},
};

// Fragments that CargaAyudasTeclado joins into the key help. The ", " between them is added there,
// so none of them starts or ends with a separator.
const QString kIrEnvioInfMensajes = u"[F9] Ir a envío asociado"_s;
const QString kMarcarInfMensajes = u"[Espacio] Marcar/Desmarcar"_s;
const QString kSiguienteInfMensajes = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

} // namespace

TfInfMensajes::TfInfMensajes(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfMensajes"_s);
    setWindowTitle(u"Informe de mensajes"_s);
    setMinimumSize(756, 566);
    // The table comes from fcdmConsultas, so that module must exist before this window is built.
    m_modelo = new ModeloInfMensajes(fcdmConsultas->tbInfMensajes, this);

    auto* fila = new QHBoxLayout(pnFiltro());
    pcFiltros = new QTabWidget(pnFiltro());
    pcFiltros->setObjectName(u"pcFiltros"_s);
    m_fechas = new PaginaRangoFechas(u"tsFechas"_s, u"Rango de fechas de alta"_s,
                                     PaginaRangoFechas::Disposicion{.textoDesde = u"&Desde"_s}, pcFiltros);
    m_agencias = new PaginaAgenciasInfMensajes(pcFiltros);
    m_tipos = new PaginaTiposInfMensajes(pcFiltros);
    m_otros = new PaginaOtrosInfMensajes(pcFiltros);
    for (PaginaFormulario* p : std::initializer_list<PaginaFormulario*>{m_fechas, m_agencias, m_tipos, m_otros})
        p->AnadeA(*pcFiltros);
    fila->addWidget(pcFiltros, 1);
    // Filled before the base creation, so that the profile's choice is restored on them.
    m_otros->LlenaCombos();
    creaRejilla();
    creaTexto();

    barmngOtros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s,
                                 {{u"bbtnIrEnvio"_s, u"Ir a envío"_s}, {u"bbtnIrRecogida"_s, u"Ir a recogida"_s}});
    // The bar reports a click by button name. A name whose action is missing, hidden or disabled
    // is dropped, so the bar obeys the state that HabilitaBotones sets.
    connect(barmngOtros, &widgets::BarManager::triggered, this, [this](const QString& nombre) {
        QAction* boton = barmngOtros->action(nombre);
        if (!boton || !boton->isVisible() || !boton->isEnabled())
            return;
        if (nombre == u"bbtnIrEnvio")
            EjecutaComando([this] { acIrEnvioExecute(); });
        else if (nombre == u"bbtnIrRecogida")
            EjecutaComando([this] { acIrRecogidaExecute(); });
    });
    // The base window's actions run the same two methods as the bar, also through EjecutaComando,
    // so both routes behave alike.
    connect(accion(u"acIrEnvio"_s), &QAction::triggered, this, [this] { EjecutaComando([this] { acIrEnvioExecute(); }); });
    connect(accion(u"acIrRecogida"_s), &QAction::triggered, this, [this] { EjecutaComando([this] { acIrRecogidaExecute(); }); });
    // Hooked up only now because the callback writes to mmTexto and barmngOtros, which the steps
    // above create.
    SigueTabla(this, m_modelo->Tabla(), [this] {
        MuestraTexto();
        HabilitaBotones();
    });
    HabilitaBotones();
}

TfInfMensajes::~TfInfMensajes() = default;

void TfInfMensajes::creaRejilla()
{
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(&m_modelo->Tabla());
    for (const ColumnaInfMensajes& c : kColumnasInfMensajes) {
        const QString campo = QString::fromUtf16(c.campo);
        // The column's name is the view's name plus the field, for example "grdInfBaseV_TIPO", so
        // it stays unique as long as no field is listed twice.
        widgets::GridColumn* columna = vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf16(c.titulo), c.tag);
        columna->setVisible(c.visible);
    }
    // Each item pairs a stored code with the text shown for it: a row with "S" in V_VIA reads
    // "SMS". The types come from ListaTiposMensaje, so a type added there shows up here with no
    // change.
    QList<widgets::GridColumn::ImageItem> tipos;
    for (const TCodDes& tipo : ListaTiposMensaje())
        tipos.append({tipo.Codigo, tipo.Descripcion, -1});
    const std::pair<const char16_t*, QList<widgets::GridColumn::ImageItem>> textos[] = {
        {u"V_TIPO", tipos},
        {u"V_VIA", {{u"S"_s, u"SMS"_s, -1}, {u"E"_s, u"Email"_s, -1}}},
        {u"V_RECEP", {{u"R"_s, u"Remitente"_s, -1}, {u"D"_s, u"Destinatario"_s, -1}}},
    };
    for (const auto& [campo, items] : textos) {
        widgets::GridColumn* columna = vista->columnByField(QString::fromUtf16(campo));
        columna->setKind(widgets::GridColumn::Kind::ImageCombo);
        columna->setImageItems(items);
    }
    widgets::GridColumn* agencia = vista->columnByField(u"V_COD_AGE_ALTA"_s);
    // The overall count and the count per group both hang from the branch column, so they depend
    // on that column staying in the array.
    vista->setFooterSummary(agencia, widgets::SummaryKind::Count, u"Total: 0 mensaje/s"_s);
    vista->addGroupSummary(agencia, widgets::SummaryKind::Count, u"Nº de mensajes: 0"_s);
    // A message the server could not send is drawn in red.
    const QPointer<widgets::GridColumn> error = vista->columnByField(u"V_ERROR"_s);
    // The handler outlives this method, so it holds the column through a QPointer: if the column
    // is destroyed the pointer turns null and rows get no colour. An empty V_ERROR also returns
    // nullopt, which leaves the row's usual colours.
    vista->setRowColorHandler([vista, error](int fila) -> std::optional<QColor> {
        if (!error || vista->cellValue(fila, error).toString().isEmpty())
            return std::nullopt;
        return QColor(Qt::red);
    });
}

// Rebuilds the results area: the grid leaves the panel's layout, goes into a vertical splitter
// with the text pane below it, and the splitter takes the grid's former place.
void TfInfMensajes::creaTexto()
{
    auto* capa = qobject_cast<QVBoxLayout*>(pnRejillas()->layout());
    splTexto = new QSplitter(Qt::Vertical, pnRejillas());
    splTexto->setObjectName(u"splTexto"_s);
    capa->removeWidget(grInfBase());
    // The grid goes in before the text pane to get index 0, which the stretch factors below count
    // on.
    splTexto->addWidget(grInfBase());
    auto* panel = new QWidget(splTexto);
    panel->setObjectName(u"pnTexto"_s);
    auto* columna = new QVBoxLayout(panel);
    columna->setContentsMargins(0, 0, 0, 0);
    pbxTexto = PaginaFormulario::CajaTitulo(panel, u"pbxTexto"_s, u"Texto"_s, 40);
    columna->addWidget(pbxTexto);
    mmTexto = new widgets::Memo(panel);
    mmTexto->setObjectName(u"mmTexto"_s);
    mmTexto->setReadOnly(true);
    columna->addWidget(mmTexto, 1);
    splTexto->addWidget(panel);
    // QSplitter weighs these factors with the panes' initial sizes, so the grid gets the larger
    // share of the height, though not exactly three quarters.
    splTexto->setStretchFactor(0, 3);
    splTexto->setStretchFactor(1, 1);
    capa->addWidget(splTexto, 1);
}

// Shows the current row's IM_TEXTO, whose bytes are decoded as UTF-8. With the table closed or
// without a row the memo gets a null value, so the text of an earlier message does not linger.
void TfInfMensajes::MuestraTexto()
{
    const dataset::MemTable& tabla = m_modelo->Tabla();
    mmTexto->setValue(tabla.isActive() && TablaConFila(tabla) ? core::Variant(QString::fromUtf8(tabla.value(u"IM_TEXTO"_s).toBytes()))
                                                              : core::Variant::null());
}

void TfInfMensajes::FormCreate()
{
    // The base creation comes first; the constructor has already filled the combos by then, while
    // the two check lists are loaded only after it.
    TfInfBase::FormCreate();
    m_agencias->Carga();
    // For user type "1" the branch page is disabled, not removed: it is still loaded here and
    // bbtnAplicarFiltroClick still reads it, so its settings keep reaching the filter.
    if (SesionActiva.TipoUsuario == u"1") {
        pcFiltros->setTabEnabled(pcFiltros->indexOf(m_agencias), false);
        pcFiltros->setCurrentWidget(m_tipos);
    }
    m_tipos->Carga();
    // Must follow both Carga calls, so that each list already holds its items when
    // GuardaListaChequeo receives it.
    for (widgets::CheckList* lista : {m_agencias->chlbLista(), m_tipos->chlbLista()})
        GuardaListaChequeo(*lista, QString(), DirectorioUsuario(u"ini"_s));
}

void TfInfMensajes::FormShow()
{
    TfInfBase::FormShow();
    m_fechas->PasoMostrar();
}

// One rule for both routes: a bar button and its matching action are enabled together, and only if
// the model gives a code that is not blank. A code made up of spaces counts as blank, the same
// test the two Execute methods repeat.
void TfInfMensajes::HabilitaBotones()
{
    const bool envio = !m_modelo->CodEnvio().trimmed().isEmpty();
    const bool recogida = !m_modelo->CodRecogida().trimmed().isEmpty();
    barmngOtros->action(u"bbtnIrEnvio"_s)->setEnabled(envio);
    barmngOtros->action(u"bbtnIrRecogida"_s)->setEnabled(recogida);
    accion(u"acIrEnvio"_s)->setEnabled(envio);
    accion(u"acIrRecogida"_s)->setEnabled(recogida);
}

void TfInfMensajes::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    setAyudaTeclado(grInfBase(), kIrEnvioInfMensajes + u", [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s);
    setAyudaTeclado(mmTexto, kIrEnvioInfMensajes + u", [F5] Aplicar filtro, [Esc] Cerrar"_s);
    for (widgets::DateEdit* fecha : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(fecha, kIrEnvioInfMensajes + u", [F3] Buscar fecha, "_s + kSiguienteInfMensajes);
    for (QCheckBox* caja : {m_agencias->chbTodas(), m_tipos->chbTodas()})
        setAyudaTeclado(caja, kIrEnvioInfMensajes + u", "_s + kMarcarInfMensajes + u", "_s + kSiguienteInfMensajes);
    // The check lists get a shorter help text than the other filter controls, without the keys for
    // applying the filter or moving to the next control.
    for (widgets::CheckList* lista : {m_agencias->chlbLista(), m_tipos->chlbLista()})
        setAyudaTeclado(lista, kIrEnvioInfMensajes + u", "_s + kMarcarInfMensajes + u", [Esc] Cerrar"_s);
    for (QComboBox* lista : m_otros->Listas())
        setAyudaTeclado(lista, kIrEnvioInfMensajes + u", "_s + kSiguienteInfMensajes);
}

// Registers the properties kept in the window profile. The combos are kept by currentIndex, a
// position and not a value, so inserting or reordering their items changes what a stored choice
// means. The check lists themselves are not registered here; FormCreate passes them to
// GuardaListaChequeo.
void TfInfMensajes::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    for (QCheckBox* caja : {m_agencias->chbTodas(), m_tipos->chbTodas()})
        RegistraPropiedades(caja, {u"checked"_s});
    for (QComboBox* lista : m_otros->Listas())
        RegistraPropiedades(lista, {u"currentIndex"_s});
}

void TfInfMensajes::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    // A reference, so the four pages write straight into the model's own filter, and Consulta then
    // builds the query from it.
    FiltroInfMensajes& filtro = m_modelo->Filtro();
    m_fechas->Lee(filtro);
    m_agencias->Lee(filtro);
    m_tipos->Lee(filtro);
    m_otros->Lee(filtro);
    const QueryFragment consulta = m_modelo->Consulta();
    // An invalid query shows its messages and stops before Aplica, so the new query is not
    // applied. The model's filter already holds the new settings by then.
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    // The date texts go along with the query because bbtnImprimirClick takes its header texts from
    // the model, not from the edits, which may have changed since.
    m_modelo->Aplica(consulta, m_fechas->cdeDesde->lineEdit()->text(), m_fechas->cdeHasta->lineEdit()->text());
    HabilitaBotones();
}

void TfInfMensajes::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    // The template has to be loaded before its memos can be given their texts, and both come
    // before printing.
    CargaInforme(u"InfMensajes"_s, 0, false);
    AsignaTextoInforme(u"mMemoDesde"_s, m_modelo->TextoDesde());
    AsignaTextoInforme(u"mMemoHasta"_s, m_modelo->TextoHasta());
    AsignaTextoInforme(u"mMemoFecha"_s, m_modelo->TextoFecha());
    ImprimeInforme(u"InfMensajes"_s, grdInfBase(), 0, false, true, true, true);
}

void TfInfMensajes::acIrEnvioExecute()
{
    const QString codigo = m_modelo->CodEnvio();
    if (codigo.trimmed().isEmpty())
        return;
    // The code is cut by position: 6 characters of charge branch, 6 of origin branch and up to 10
    // of delivery note. "000123000456789" gives "000123", "000456" and "789". The untrimmed code
    // is cut, since dropping leading spaces would shift each part.
    AbreEnvio(codigo.mid(0, 6), codigo.mid(6, 6), codigo.mid(12, 10), TModoApertura(0), u"tsEnvio"_s);
}

void TfInfMensajes::acIrRecogidaExecute()
{
    const QString codigo = m_modelo->CodRecogida();
    if (codigo.trimmed().isEmpty())
        return;
    // Unlike the shipment's, the pickup's code is passed whole, together with the id in
    // I_ID_REC_DESTINO of the table's current row.
    AbreRecogidas(codigo, 0, u"tsRecogida"_s, m_modelo->Tabla().value(u"I_ID_REC_DESTINO"_s).toInt());
}
