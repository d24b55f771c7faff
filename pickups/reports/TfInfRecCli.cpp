/*
 * Lists the pickups that match a set of filter pages and lets the user validate all those shown,
 * open one or print them. Each page writes its part into the model's single filter;
 * bbtnAplicarFiltroClick turns that filter into a query and reopens the table behind the grid. The
 * grid's content signal then refreshes the buttons, which also depend on the right read in
 * CompruebaPermisos. The toolbar button, F11 and a double click share one path to the pickup
 * window. The constructor builds pages, grid and bar in that order, and registers the commands
 * last, since these need the bar's actions.
 */
#include "pickups/reports/TfInfRecCli.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/appReports.h"
#include "framework/forms/appTitulosCampos.h"
#include "framework/forms/gorbInformes.h"
#include "pickups/reports/ConsultaInfRecCli.h"
#include "pickups/reports/ModeloInfRecCli.h"
#include "pickups/reports/PaginaCamposValRec.h"
#include "pickups/reports/PaginaClientesValRec.h"
#include "pickups/reports/PaginaFechasValRec.h"
#include "pickups/reports/PaginaIncidenciasValRec.h"
#include "pickups/reports/PaginaValRec.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/StringArray.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "service/IMantenimientosService.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;
using namespace recogidas;
using widgets::ColumnTag::Fecha;
using widgets::ColumnTag::FechaHora;
using widgets::ColumnTag::Moneda;

namespace {

// Plain character pointers keep the table constexpr; creaRejilla makes the QStrings when it adds
// the columns.
struct ColumnaInfRecCli {
    const char16_t* campo;
    const char16_t* titulo;
    // Handed to addColumn as it is; 0 stands for a column with neither a date nor a money tag.
    int tag;
};

// The grid's columns in their order.
constexpr ColumnaInfRecCli infRecCliColumnas[] = {
    {u"V_COD", u"Recogida", 0},
    {u"V_COD_AGE_CARGO", u"Agencia cargo", 0},
    {u"V_NOM_AGE_CARGO", u"Nombre age. cargo", 0},
    {u"V_COD_AGE_ORI", u"Agencia origen", 0},
    {u"V_NOM_AGE_ORI", u"Nombre age. origen", 0},
    {u"V_COD_AGE_DES", u"Agencia destino", 0},
    {u"V_NOM_AGE_DES", u"Nombre age. destino", 0},
    {u"D_FEC_HORA_ALTA", u"Fecha solicitud", FechaHora},
    {u"D_FEC_REC", u"Fecha recogida", Fecha},
    {u"V_COD_CLI", u"Cliente", 0},
    {u"V_COD_CLI_DEP", u"Departamento", 0},
    {u"V_NOM_DEP", u"Nombre dep.", 0},
    {u"V_REF", u"Referencia", 0},
    {u"V_COD_TIPO_SERV", u"Tipo servicio", 0},
    {u"V_DES_TIPO_SERV", u"Desc. tipo serv.", 0},
    {u"V_NOM_ORI", u"Remitente", 0},
    {u"V_NOM_DES", u"Destinatario", 0},
    {u"V_POB_ORI", u"Población origen", 0},
    {u"I_BUL", u"Bultos", 0},
    {u"F_PESO", u"Kilos", 0},
    {u"F_REEMBOLSO", u"Reembolso", Moneda},
    {u"F_VALOR", u"Valor", Moneda},
    {u"F_PORTE_DEB", u"Porte debido", Moneda},
    {u"V_CAMPO_1", u"V_CAMPO_1", 0},
    {u"V_CAMPO_2", u"V_CAMPO_2", 0},
    {u"V_CAMPO_3", u"V_CAMPO_3", 0},
    {u"V_CAMPO_4", u"V_CAMPO_4", 0},
    {u"B_CAMPO_5", u"B_CAMPO_5", 0},
};

// The footer and group sums with their captions.
constexpr std::pair<const char16_t*, const char16_t*> infRecCliSumas[] = {
    {u"I_BUL", u"Total bultos: 0"},          {u"F_PESO", u"Total kilos: 0"},
    {u"F_REEMBOLSO", u"Total reembolso: 0"}, {u"F_VALOR", u"Total valor: 0"},
    {u"F_PORTE_DEB", u"Total porte debido: 0"},
};

const QString kTeclasGridInfRecCli =
    u"[F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar, [F11] Ir a recogida asociada"_s;

// The caller's text must end inside an open parenthesis, which is closed here. "B_ACTIVA <> 0 and
// (V_APLICABLE = " becomes "B_ACTIVA <> 0 and (V_APLICABLE = A or V_APLICABLE = R)" with both
// letters quoted. Without the parentheses the "or" would let inactive types through.
QString filtroTiposAplicables(const QString& inicio)
{
    return inicio + querytext::quoted(u"A"_s) + u" or V_APLICABLE = "_s + querytext::quoted(u"R"_s) + u")"_s;
}

} // namespace

TfInfRecCli::TfInfRecCli(QWidget* parent)
    : TfInfBase(parent), m_modelo(new ModeloInfRecCli(this)), m_comandos(new ComandosFormulario(this))
{
    setObjectName(u"fInfRecCli"_s);
    setWindowTitle(u"Validación de recogidas"_s);
    // The table belongs to the data module, not to this window, so fcdmConsultas must exist before
    // the window is built.
    m_modelo->setTabla(&fcdmConsultas->tbInfValRec);

    auto* layout = new QHBoxLayout(pnFiltro());
    m_pcFiltros = new QTabWidget(pnFiltro());
    m_pcFiltros->setObjectName(u"pcFiltros"_s);
    layout->addWidget(m_pcFiltros);
    pnFiltro()->setFixedHeight(190);

    // Every page receives the same model, which is how their separate entries end up in one
    // filter.
    const ContextoPagina<ModeloInfRecCli> contexto{*this, *m_modelo};
    // Makes a loader to be run later, not a load. The table comes as a function, so fcdmConsultas
    // is read only when the loader runs, and the two texts are captured by copy because the loader
    // outlives this constructor.
    const auto carga = [](dataset::MemTable& (*tabla)(), const QString& descripcion, const QString& filtro) {
        return [tabla, descripcion, filtro](PaginaListaConTodos<>& p) { p.Carga(tabla(), descripcion, filtro, false); };
    };
    // Kept in a local because the destination page copies its list from this one instead of
    // loading the agencies a second time.
    auto* origen = new PaginaListaValRec(kListaOrigenValRec, contexto,
                                         carga([]() -> dataset::MemTable& { return fcdmConsultas->tbConsAgencias; }, u"V_NOM"_s,
                                               u"B_ACTIVA <> 0"_s));
    m_fechas = new PaginaFechasValRec(contexto);
    m_clientes = new PaginaClientesValRec(contexto);
    m_departamento = new PaginaDepartamentoValRec(contexto);
    m_incidencias = new PaginaIncidenciasValRec(
        contexto, carga([]() -> dataset::MemTable& { return fcdmConsultas->tbConsTipoInc; }, u"V_DES"_s,
                        filtroTiposAplicables(u"B_ACTIVA <> 0 and (V_APLICABLE = "_s)));
    m_campos = new PaginaCamposValRec(contexto);
    // The order here is the order of the tabs and of every loop over the pages. The origin page
    // must stay ahead of the destination page, whose loader copies from it.
    m_paginas = {
        m_fechas,
        m_clientes,
        m_departamento,
        origen,
        new PaginaListaValRec(kListaDestinoValRec, contexto, [origen](PaginaListaConTodos<>& p) { p.CopiaDe(*origen); }),
        new PaginaListaValRec(kListaEstadosValRec, contexto,
                              carga([]() -> dataset::MemTable& { return fcdmConsultas->tbConsTipoEstados; }, u"V_DES"_s,
                                    filtroTiposAplicables(u"B_ACTIVO <> 0 and (V_APLICABLE = "_s))),
        m_incidencias,
        new PaginaListaValRec(kListaTiposServValRec, contexto,
                              carga([]() -> dataset::MemTable& { return fcdmConsultas->tbConsTipoServ; }, u"V_DES"_s, QString())),
        m_campos,
    };
    for (PaginaValRec* p : std::as_const(m_paginas))
        p->Hoja().AnadeA(*m_pcFiltros);

    creaRejilla();
    m_otros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s,
                             {{ValTodos.toString(), u"Validar todos"_s}, {IrRecogida.toString(), u"Ir a recogida asociada"_s}});
    accion(u"acIrRecogida"_s)->setText(u"Ir a recogida asociada"_s);
    registraComandos();
}

TfInfRecCli::~TfInfRecCli() = default;

// Columns come first, because the summaries find theirs by field name; a field listed in
// infRecCliSumas must therefore also be in infRecCliColumnas.
void TfInfRecCli::creaRejilla()
{
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(m_modelo->Tabla());
    for (const ColumnaInfRecCli& c : infRecCliColumnas) {
        const QString campo = QString::fromUtf16(c.campo);
        vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf16(c.titulo), c.tag);
    }
    vista->setFooterSummary(vista->columnByField(u"V_COD"_s), widgets::SummaryKind::Count, u"Total: 0 recogida/s"_s);
    // The row count of a group belongs to no column, hence the null.
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de recogidas: 0"_s);
    for (const auto& [campo, formato] : infRecCliSumas) {
        widgets::GridColumn* columna = vista->columnByField(QString::fromUtf16(campo));
        vista->setFooterSummary(columna, widgets::SummaryKind::Sum, QString::fromUtf16(formato));
        vista->addGroupSummary(columna, widgets::SummaryKind::Sum, QString::fromUtf16(formato));
    }
    // Filtering or reloading can leave the grid empty or fill it, so the buttons are worked out
    // again on each change of content.
    connect(vista, &widgets::GridTableView::contentChanged, this, [this] { habilitaBotones(); });
    // Enter or a double click on a row opens its pickup.
    vista->setCellDoubleClickHandler([this] { m_comandos->pulsa(IrRecogida.toString()); });
}

void TfInfRecCli::registraComandos()
{
    m_comandos->registra(m_otros->action(ValTodos.toString()), [this] { bbtnValTodosClick(); });
    m_comandos->registra(m_otros->action(IrRecogida.toString()), [this] { acIrRecogidaExecute(); });
    m_comandos->abreVentana(IrRecogida.toString(), u"TfRecogidas"_s);
    // F11 presses the button, which runs only while visible and enabled.
    m_comandos->registra(accion(u"acIrRecogida"_s), [this] { m_comandos->pulsa(IrRecogida.toString()); });
}

// Looks only at pages whose sheet is a list with its "all" box; the cast passes over the rest.
// Gives null when no list has that object name, so the result must be checked.
PaginaListaConTodos<>* TfInfRecCli::PaginaLista(const QString& nombre) const
{
    for (PaginaValRec* p : m_paginas) {
        if (auto* lista = dynamic_cast<PaginaListaConTodos<>*>(&p->Hoja()); lista && lista->objectName() == nombre)
            return lista;
    }
    return nullptr;
}

const QString& TfInfRecCli::Consulta() const
{
    // The text last sent to the server, not what the controls say now: it changes only when a
    // valid filter is applied.
    return m_modelo->Consulta();
}

// --- create step ---

void TfInfRecCli::FormCreate()
{
    // Three separate passes: every page is created before any list's selection is dealt with, and
    // the buttons are set last because they may depend on those selections.
    TfInfBase::FormCreate();
    for (PaginaValRec* p : std::as_const(m_paginas))
        p->Hoja().Crea(*m_comandos);
    // Each list's selection as the window's preferences keep it.
    for (PaginaValRec* p : std::as_const(m_paginas))
        for (PaginaListaConTodos<>* l : p->ListasPerfil())
            GuardaListaChequeo(*l->chlbLista(), QString(), DirectorioUsuario(u"ini"_s));
    for (PaginaValRec* p : std::as_const(m_paginas))
        p->Hoja().HabilitaBotones();
}

void TfInfRecCli::RegistraPreferencias()
{
    // Covers just the "all" box of each list; the checked entries themselves are handled in
    // FormCreate.
    TfInfBase::RegistraPreferencias();
    for (PaginaValRec* p : std::as_const(m_paginas))
        for (PaginaListaConTodos<>* l : p->ListasPerfil())
            RegistraPropiedades(l->chbTodas(), {u"checked"_s});
}

void TfInfRecCli::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    if (!m_pcFiltros)
        return;
    for (PaginaValRec* p : std::as_const(m_paginas))
        p->CargaAyudas();
    setAyudaTeclado(grInfBase(), kTeclasGridInfRecCli);
}

// --- show step ---

void TfInfRecCli::FormShow()
{
    TfInfBase::FormShow();
    for (PaginaValRec* p : std::as_const(m_paginas))
        p->PasoMostrar();
    // The columns V_CAMPO_1 to B_CAMPO_5 are created with their field names as captions, so the
    // grid is passed on here for its titles at every show.
    TitulosCamposRecogida(*grdInfBase());
}

// --- commands ---

void TfInfRecCli::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    // A reference to the model's own filter, the one the pages write to. It is reset first so that
    // nothing from an earlier press survives in a field that a page leaves untouched.
    FiltroInfRecCli& filtro = m_modelo->Filtro();
    filtro = {};
    for (PaginaValRec* p : std::as_const(m_paginas))
        p->Escribe();
    const QueryFragment consulta = ConsultaInfRecCli(filtro);
    // A failed check ends here, before the table is touched: the grid keeps its rows and Consulta
    // still returns the query that produced them.
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    m_modelo->setConsultaEnviada(consulta.text(), filtro);
    dataset::MemTable& tabla = *m_modelo->Tabla();
    // Closed first so that opening it runs the query again with the new AddSQL.
    tabla.close();
    tabla.setParam(u"AddSQL"_s, m_modelo->Consulta());
    tabla.open();
}

// Reads the rows of the grid, not those of the table, so the codes come in the order shown and
// match what the user sees. The list is empty while the table is closed.
QStringList TfInfRecCli::CodigosMostrados() const
{
    QStringList codigos;
    const widgets::GridTableView* vista = grdInfBase();
    if (!m_modelo->Tabla()->isActive())
        return codigos;
    const widgets::GridColumn* cod = vista->columnByField(u"V_COD"_s);
    for (int fila = 0; fila < vista->rowCount(); ++fila)
        codigos.append(vista->cellValue(fila, cod).toString());
    return codigos;
}

// Every pickup the grid shows, after a question with their count; the list is then filtered
// again, so that they leave it.
void TfInfRecCli::bbtnValTodosClick()
{
    // Taken once, before the question: the number asked about, the codes sent and the number
    // reported all come from this list. With 12 rows shown, both messages say 12, even if the grid
    // changes in between.
    const QStringList codigos = CodigosMostrados();
    if (codigos.isEmpty())
        return;
    if (MuestraMensaje(rsgConfirmacion, u"Se van a validar %1 recogidas. ¿Desea continuar?"_s.arg(codigos.size()),
                       MB_ICONQUESTION, MB_YESNO)
        != IDYES)
        return;
    remoting::StringArray arrRecogidas;
    for (const QString& c : codigos)
        arrRecogidas.AddValue(c);
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    fClientDataModule->ServicioMantenimientos()->ValidaRecogidas(arrRecogidas);
    MuestraMensaje(rsgInformacion, u"Se han validado %1 recogidas."_s.arg(codigos.size()), MB_ICONINFORMATION, MB_OK);
    // Reads the filter pages again, so anything changed in them since the last press takes effect
    // in this reload.
    bbtnAplicarFiltroClick();
}

void TfInfRecCli::acIrRecogidaExecute()
{
    dataset::MemTable& tabla = *m_modelo->Tabla();
    // Works on the table's current row; with no row there is no code to open.
    if (!TablaConFila(tabla))
        return;
    AbreRecogidas(tabla.value(u"V_COD"_s).toString(), moaValRec, u"tsRecogida"_s, 0);
}

void TfInfRecCli::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    dataset::MemTable& tabla = *m_modelo->Tabla();
    if (!tabla.isActive())
        return;
    // The same key loads the report and prints it.
    const QString clave = u"InfRecCli"_s;
    const QString ordenAnterior = tabla.indexFieldNames();
    // Sorts by client before anything else, then by the grid's own sorted fields: with the grid
    // sorted by D_FEC_REC the index is "V_COD_CLI;D_FEC_REC".
    QStringList orden{u"V_COD_CLI"_s};
    orden += grdInfBase()->sortedFields();
    tabla.setIndexFieldNames(orden.join(u';'));
    // The grid shows this same table, so its former order is put back once printing ends, even
    // through an exception.
    const auto restaura = qScopeGuard([&] { tabla.setIndexFieldNames(ordenAnterior); });
    // Must come before the texts, which are set on memos of the loaded report.
    CargaInforme(clave, 0, false);
    AsignaTextoInforme(u"mMemoDesde"_s, m_modelo->TextoDesde());
    AsignaTextoInforme(u"mMemoHasta"_s, m_modelo->TextoHasta());
    AsignaTextoInforme(u"mMemoFecha"_s, m_modelo->TextoFecha());
    ImprimeInforme(clave, grdInfBase(), 0, false, true, true, false);
}

// "Validar todos" only with the menu entry's writing right.
void TfInfRecCli::CompruebaPermisos()
{
    TfInfBase::CompruebaPermisos();
    // Both a profile and the exact right "LE" are needed. The result is kept in the model because
    // habilitaBotones runs again at every change of the grid.
    m_modelo->setPermisoValidar(TienePerfil() && DerechoPerfil() == u"LE");
    // A change of rights is not a change of content, so no signal would refresh the buttons.
    habilitaBotones();
}

void TfInfRecCli::habilitaBotones()
{
    // The grid is connected before the bar is created, so a content change in between finds no
    // actions to set.
    if (!m_otros)
        return;
    const bool filas = m_modelo->Tabla()->isActive() && grdInfBase()->rowCount() > 0;
    m_otros->action(ValTodos.toString())->setEnabled(m_modelo->PermisoValidar() && filas);
    m_otros->action(IrRecogida.toString())->setEnabled(filas);
    // Kept in step with the bar's button, since F11 does no more than press it.
    accion(u"acIrRecogida"_s)->setEnabled(filas);
}
