/*
 * Builds the charges report window: a row of filter tabs above a grid, all working on one model
 * that wraps the table tbInfCargos of the data module. Applying the filter has the tabs write into
 * the model's filter, turns that into a query and runs it if it is valid. The table's signals then
 * bring the "go to" buttons in line with the current row. The same window serves two callers, and
 * the model's Modal flag decides what choosing a row does: it either ends a search started by
 * Busca or opens the charge window. The model must exist before the grid, and the button bar
 * before the first HabilitaBotones.
 */
#include "settlements/charges/TfInfCargos.h"

#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/AbridorAuxiliares.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/CargosRegistro.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "settlements/charges/ModeloInfCargos.h"
#include "settlements/charges/PaginasInfCargos.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;
using namespace liquidaciones;

namespace {

using widgets::ColumnTag::Fecha;
using widgets::ColumnTag::FechaHora;
using widgets::ColumnTag::Moneda;
using widgets::ColumnTag::Real;
using widgets::ColumnTag::Entero;

// One grid column as creaRejilla builds it; the order of the table below is the order in which the
// columns are added.
struct ColumnaInfCargos {
    const char* campo;
    const char* titulo;
    // A widgets::ColumnTag value passed on to addColumn, or 0 for columns that need none, such as
    // codes, texts and the B_ flags.
    int tag;
    // Only the starting state: FormShow sets the visibility of F_PRECIO_REP and F_TOTAL_PRECIO_REP
    // again on each showing, according to the login.
    bool visible;
};

// The field names are also looked up by literal in creaRejilla, FormShow, HabilitaBotones and the
// acIr methods, so renaming one here means renaming it there. Two columns carry the title "Envío
// relacionado": V_COD_ENVIO starts hidden and holds the code the jumps cut up, while
// V_COD_AGE_CARGO_ALBARAN is the one on view.
constexpr ColumnaInfCargos kColumnasInfCargos[] = {
    {"V_COD", "Código", 0, true},
    {"V_COD_AGE_CARGA", "Age. Carga", 0, true},
    {"V_COD_AGE_SOP", "Age. Soporta", 0, true},
    {"V_COD_TIPO_CAR", "Tipo cargo", 0, true},
    {"V_DES", "Desc. tipo cargo", 0, true},
    {"F_UNIDADES", "Unidades", Real, true},
    {"F_PRECIO_REP", "Precio rep.", Moneda, true},
    {"F_PRECIO_SOP", "Precio sop.", Moneda, true},
    {"F_TOTAL_PRECIO_REP", "Total precio rep.", Moneda, true},
    {"F_TOTAL_PRECIO_SOP", "Total precio sop.", Moneda, true},
    {"D_FECHA", "Fecha", Fecha, true},
    {"V_COD_ENVIO", "Envío relacionado", 0, false},
    {"B_RECLAM", "Reclamado", 0, true},
    {"D_FEC_HORA_RECLAM", "Fecha/Hora reclam.", FechaHora, true},
    {"B_ANULADO", "Anulado", 0, true},
    {"D_FEC_HORA_RESOL", "Fecha/Hora resol.", FechaHora, true},
    {"V_COD_REC", "Recogida relacionada", 0, true},
    {"I_TIPO_AUTO", "Tipo auto", Entero, false},
    {"V_OBS", "Observaciones", 0, true},
    {"V_COD_TIPO_SERV_ASOC", "Tipo serv. asoc.", 0, true},
    {"V_COD_CLI_ASOC", "Cód. cliente", 0, true},
    {"V_NOM_CLI_ASOC", "Nombre cliente", 0, true},
    {"V_COD_AGE_CARGO_ALBARAN", "Envío relacionado", 0, true},
    {"D_FEC_ENV_REC", "Fecha env. / rec.", Fecha, true},
    {"V_COD_TIPO_EST_ULT", "Cód. tipo últ. estado", 0, true},
    {"V_DES_TIPO_EST_ULT", "Desc. tipo últ. estado", 0, true},
    {"D_FEC_HORA_ALTA_EST_ULT", "Fecha/Hora alta últ. estado", FechaHora, true},
    {"V_REF_ASOC", "Referencia", 0, true},
    {"V_COD_REP", "Cód. Rep", 0, true},
    {"V_NOM_REP", "Nom. Rep", 0, true},
    {"V_TIPO_VIA_ORI", "Vía remitente", 0, true},
    {"V_DIR_ORI", "Dirección remitente", 0, true},
    {"V_NUM_ORI", "Núm. remitente", 0, true},
    {"V_PISO_ORI", "Piso remitente", 0, true},
    {"V_POB_ORI", "Población remitente", 0, true},
    {"V_CP_ORI", "CP remitente", 0, true},
    {"V_TIPO_VIA_DES", "Vía destinatario", 0, true},
    {"V_DIR_DES", "Dirección destinatario", 0, true},
    {"V_NUM_DES", "Núm. destinatario", 0, true},
    {"V_PISO_DES", "Piso destinatario", 0, true},
    {"V_POB_DES", "Población destinatario", 0, true},
    {"V_CP_DES", "CP destinatario", 0, true},
    {"V_NOM_ORI", "Remitente", 0, true},
    {"V_NOM_DES", "Destinatario", 0, true},
    {"V_COD_REP_CARGO", "Cód. Rep. Cargo", 0, true},
    {"V_COD_AGE_REP_CARGO", "Cód. Age. Rep. Cargo", 0, true},
    {"V_NOM_REP_CARGO", "Nombre Rep. Cargo", 0, true},
    {"V_NOM_AGE_REP_CARGO", "Nombre Age. Rep. Cargo", 0, true},
};

// Pieces of hint text that CargaAyudasTeclado joins with commas. They bind no keys, so a changed
// shortcut has to be changed here as well.
const QString kIrEnvioInfCargos = u"[F9] Ir a envío asociado"_s;
const QString kIrRecInfCargos = u"[F11] Ir a recogida asociada"_s;
const QString kMarcarInfCargos = u"[Espacio] Marcar/Desmarcar"_s;
const QString kGruposInfCargos = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

// The titles hold accented letters as UTF-8 bytes; read as Latin-1, "Código" would come out as
// "CÃ³digo".
QString u8InfCargos(const char* texto)
{
    return QString::fromUtf8(texto);
}

} // namespace

TfInfCargos::TfInfCargos(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfCargos"_s);
    setWindowTitle(u"Informe de cargos"_s);
    setMinimumSize(756, 566);
    // Comes first because creaRejilla and the signal connections below use its table.
    // fcdmConsultas is dereferenced here, so the data module must already be there when the window
    // is built.
    m_modelo = new ModeloInfCargos(fcdmConsultas->tbInfCargos, this);

    auto* fila = new QHBoxLayout(pnFiltro());
    pcFiltros = new QTabWidget(pnFiltro());
    pcFiltros->setObjectName(u"pcFiltros"_s);
    m_fechas = new PaginaFechasInfCargos(pcFiltros);
    m_tipos = new PaginaTiposInfCargos(pcFiltros);
    m_ageCarga = new PaginaAgenciasInfCargos(PaginaAgenciasInfCargos::Lado::Carga, pcFiltros);
    m_ageSop = new PaginaAgenciasInfCargos(PaginaAgenciasInfCargos::Lado::Soporta, pcFiltros);
    m_clientes = new PaginaClientesInfCargos(pcFiltros);
    m_estados = new PaginaEstadoInfCargos(pcFiltros);
    m_otros = new PaginaOtrosInfCargos(pcFiltros);
    m_cargos = new PaginaCargosInfCargos(pcFiltros);
    // The tabs appear in the order of this list. Other code finds them with indexOf or by widget,
    // not by number, so the order can change without breaking HabilitaAgencias or FormShow.
    for (PaginaFormulario* p :
         std::initializer_list<PaginaFormulario*>{m_fechas, m_tipos, m_ageCarga, m_ageSop, m_clientes, m_estados, m_otros, m_cargos})
        p->AnadeA(*pcFiltros);
    fila->addWidget(pcFiltros, 1);
    // Only the choice of charges can change which branch tabs apply while the window is open;
    // FormShow does the first pass.
    connect(m_cargos->rgCargos, &widgets::RadioGroup::itemIndexChanged, this, [this] { HabilitaAgencias(); });
    creaRejilla();

    barmngOtros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s,
                                 {{u"bbtnIrEnvio"_s, u"Ir a envío"_s},
                                  {u"bbtnIrRecogida"_s, u"Ir a recogida"_s},
                                  {u"bbtnIrAuxiliares"_s, u"Ir a auxiliares"_s}});
    // The bar reports a click by the button's name, so the button is looked up again and a hidden
    // or disabled one is ignored. The acIr methods repeat their own checks on the row, since the
    // actions connected below reach them without passing through here.
    connect(barmngOtros, &widgets::BarManager::triggered, this, [this](const QString& nombre) {
        QAction* boton = barmngOtros->action(nombre);
        if (!boton || !boton->isVisible() || !boton->isEnabled())
            return;
        if (nombre == u"bbtnIrEnvio")
            EjecutaComando([this] { acIrEnvioExecute(); });
        else if (nombre == u"bbtnIrRecogida")
            EjecutaComando([this] { acIrRecogidaExecute(); });
        else if (nombre == u"bbtnIrAuxiliares")
            EjecutaComando([this] { acIrAuxiliaresExecute(); });
    });
    connect(accion(u"acIrEnvio"_s), &QAction::triggered, this, [this] { EjecutaComando([this] { acIrEnvioExecute(); }); });
    connect(accion(u"acIrRecogida"_s), &QAction::triggered, this, [this] { EjecutaComando([this] { acIrRecogidaExecute(); }); });
    // Opening or closing the table, moving to another row and a reset can each change the shipment
    // and pickup codes the buttons depend on. The connections come after barmngOtros is created
    // because HabilitaBotones dereferences it.
    connect(&m_modelo->Tabla(), &dataset::MemTable::stateChanged, this, [this] { HabilitaBotones(); });
    connect(&m_modelo->Tabla(), &dataset::MemTable::currentChanged, this, [this] { HabilitaBotones(); });
    connect(&m_modelo->Tabla(), &dataset::MemTable::reset, this, [this] { HabilitaBotones(); });
    HabilitaBotones();
}

TfInfCargos::~TfInfCargos() = default;

bool TfInfCargos::Modal() const
{
    return m_modelo->Modal();
}

// Hides QDialog::setModal, which is not virtual: called on this class it passes the flag to the
// model and leaves Qt's window modality alone, while a call through a QDialog pointer reaches Qt's
// version. Modal() and isModal() can therefore differ.
void TfInfCargos::setModal(bool on)
{
    m_modelo->setModal(on);
}

// Summaries are attached through columnByField, so the columns have to be added first. Column
// names are the grid's name plus the field, for example "grdInfBaseV_COD".
void TfInfCargos::creaRejilla()
{
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(&m_modelo->Tabla());
    for (const ColumnaInfCargos& c : kColumnasInfCargos) {
        const QString campo = u8InfCargos(c.campo);
        widgets::GridColumn* columna = vista->addColumn(u"grdInfBase"_s + campo, campo, u8InfCargos(c.titulo), c.tag);
        columna->setVisible(c.visible);
    }
    vista->setFooterSummary(vista->columnByField(u"V_COD"_s), widgets::SummaryKind::Count, u"Total: 0 cargo/s"_s);
    vista->addGroupSummary(vista->columnByField(u"V_COD"_s), widgets::SummaryKind::Count, u"Nº de cargos: 0"_s);
    // Each of these gets a sum in the footer and another per group; unit prices are summed just
    // like the totals.
    for (const char* campo : {"F_PRECIO_REP", "F_PRECIO_SOP", "F_TOTAL_PRECIO_REP", "F_TOTAL_PRECIO_SOP", "F_UNIDADES"}) {
        vista->setFooterSummary(vista->columnByField(u8InfCargos(campo)), widgets::SummaryKind::Sum);
        vista->addGroupSummary(vista->columnByField(u8InfCargos(campo)), widgets::SummaryKind::Sum);
    }
    // The flags summed as counts.
    for (const char* campo : {"B_ANULADO", "B_RECLAM"}) {
        vista->setFooterSummary(vista->columnByField(u8InfCargos(campo)), widgets::SummaryKind::Sum, u"0;0;"_s);
        vista->addGroupSummary(vista->columnByField(u8InfCargos(campo)), widgets::SummaryKind::Sum, u"0;0"_s);
    }
    vista->setCellDoubleClickHandler([this] { EjecutaComando([this] { SeleccionaFila(); }); });
}

void TfInfCargos::FormCreate()
{
    TfInfBase::FormCreate();
    // Filled as the profile's "Todas"/"Todos" boxes say, then the ticks the profile kept.
    m_ageCarga->Carga();
    // Copies the list just loaded instead of loading it a second time, so m_ageCarga must be
    // filled before this line.
    m_ageSop->CopiaDe(*m_ageCarga);
    m_tipos->Carga();
    m_estados->Carga();
    for (widgets::CheckList* lista : {m_tipos->chlbLista(), m_ageCarga->chlbLista(), m_ageSop->chlbLista(), m_estados->chlbLista()})
        GuardaListaChequeo(*lista, QString(), DirectorioUsuario(u"ini"_s));
    // Resets the flag last, so a caller that wants a search has to set Modal after FormCreate has
    // run; a value set earlier is lost here.
    m_modelo->setModal(false);
}

void TfInfCargos::FormShow()
{
    TfInfBase::FormShow();
    pcFiltros->setCurrentWidget(m_tipos);
    m_fechas->PasoMostrar();
    // A branch login gets the extra tab for choosing charges and loses the two "rep." price
    // columns. With only one price left, the "sop." columns drop that word from their captions.
    // Both captions are set in either case, so nothing remains from an earlier showing.
    const bool agencia = ModeloInfCargos::Usuario().agencia;
    m_cargos->setVisibleEnPaginas(agencia);
    widgets::GridTableView* vista = grdInfBase();
    for (const char* campo : {"F_PRECIO_REP", "F_TOTAL_PRECIO_REP"})
        vista->columnByField(u8InfCargos(campo))->setVisible(!agencia);
    vista->columnByField(u"F_PRECIO_SOP"_s)->setCaption(agencia ? u"Precio"_s : u"Precio sop."_s);
    vista->columnByField(u"F_TOTAL_PRECIO_SOP"_s)->setCaption(agencia ? u"Total precio"_s : u"Total precio sop."_s);
    HabilitaAgencias();
}

void TfInfCargos::HabilitaAgencias()
{
    const bool agencia = ModeloInfCargos::Usuario().agencia;
    const CargosInfCargos cargos = agencia ? m_cargos->Cargos() : CargosInfCargos::Todos;
    pcFiltros->setTabEnabled(pcFiltros->indexOf(m_ageCarga), cargos != CargosInfCargos::Repercutidos);
    pcFiltros->setTabEnabled(pcFiltros->indexOf(m_ageSop), cargos != CargosInfCargos::Soportados);
}

void TfInfCargos::HabilitaBotones()
{
    const dataset::MemTable& tabla = m_modelo->Tabla();
    // Tested first so that the && below never reads a field from a closed or empty table.
    const bool fila = tabla.isActive() && !tabla.isEmpty();
    const bool envio = fila && !tabla.value(u"V_COD_ENVIO"_s).toString().trimmed().isEmpty();
    const bool recogida = fila && !tabla.value(u"V_COD_REC"_s).toString().trimmed().isEmpty();
    barmngOtros->action(u"bbtnIrEnvio"_s)->setEnabled(envio);
    barmngOtros->action(u"bbtnIrRecogida"_s)->setEnabled(recogida);
    // Collections are reached through the shipment code, so this needs a shipment as well as a
    // registered opener.
    barmngOtros->action(u"bbtnIrAuxiliares"_s)->setEnabled(envio && HayAbridorAuxiliares());
    accion(u"acIrEnvio"_s)->setEnabled(envio);
    accion(u"acIrRecogida"_s)->setEnabled(recogida);
}

void TfInfCargos::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    const QString irAsociados = kIrEnvioInfCargos + u", "_s + kIrRecInfCargos;
    setAyudaTeclado(grInfBase(),
                    irAsociados + u", [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s);
    // The hint goes on the radio buttons inside each group, because they take the keyboard focus,
    // not the group box around them.
    for (widgets::RadioGroup* grupo : {m_fechas->rgBuscarFecha, m_tipos->rgTipo})
        for (QWidget* w : grupo->findChildren<QRadioButton*>())
            setAyudaTeclado(w, kGruposInfCargos);
    for (widgets::DateEdit* fecha : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(fecha, irAsociados + u", [F3] Buscar fecha, "_s + kGruposInfCargos);
    QList<QWidget*> marcables{m_tipos->chbTodas(), m_ageCarga->chbTodas(), m_ageSop->chbTodas(), m_estados->chbTodas()};
    for (widgets::RadioGroup* grupo : {m_otros->rgReclamados, m_otros->rgAnulados, m_otros->rgResolucion, m_cargos->rgCargos})
        for (QWidget* w : grupo->findChildren<QRadioButton*>())
            marcables.append(w);
    for (QWidget* w : marcables)
        setAyudaTeclado(w, irAsociados + u", "_s + kMarcarInfCargos + u", "_s + kGruposInfCargos);
    for (widgets::CheckList* lista : {m_tipos->chlbLista(), m_ageCarga->chlbLista(), m_ageSop->chlbLista(), m_estados->chlbLista()})
        setAyudaTeclado(lista, irAsociados + u", "_s + kMarcarInfCargos + u", [F5] Aplicar filtro, [Esc] Cerrar"_s);
    setAyudaTeclado(m_clientes->chbTodosCli, kMarcarInfCargos + u", "_s + kIrEnvioInfCargos + u", "_s + kGruposInfCargos);
    for (QLineEdit* edit : {m_clientes->edCliDesde, m_clientes->edCliHasta, m_clientes->edCliLista})
        setAyudaTeclado(edit, kIrEnvioInfCargos + u", "_s + kGruposInfCargos);
}

void TfInfCargos::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    for (QCheckBox* caja : {m_tipos->chbTodas(), m_ageCarga->chbTodas(), m_ageSop->chbTodas()})
        RegistraPropiedades(caja, {u"checked"_s});
    // A group's choice is kept as the "checked" state of its separate buttons, not as an index.
    for (widgets::RadioGroup* grupo :
         {m_tipos->rgTipo, m_tipos->rgAutoManual, m_otros->rgReclamados, m_otros->rgAnulados, m_otros->rgResolucion, m_cargos->rgCargos})
        for (QRadioButton* opcion : grupo->findChildren<QRadioButton*>())
            RegistraPropiedades(opcion, {u"checked"_s});
}

void TfInfCargos::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    // A reference to the model's own filter, which the pages fill in one after another. If the
    // query then proves invalid, the filter already holds the new values while the table still
    // shows the earlier rows.
    FiltroInfCargos& filtro = m_modelo->Filtro();
    m_fechas->Lee(filtro);
    m_tipos->Lee(filtro);
    m_ageCarga->Lee(filtro);
    m_ageSop->Lee(filtro);
    m_clientes->Lee(filtro);
    m_estados->Lee(filtro);
    m_otros->Lee(filtro);
    m_cargos->Lee(filtro);
    const ConsultaCargos consulta = m_modelo->Consulta();
    // Leaves before Aplica, so a refused filter shows its messages and does not touch the rows on
    // screen.
    if (!consulta.isValid()) {
        consulta.donde.showMessages();
        return;
    }
    m_modelo->Aplica(consulta, m_fechas->cdeDesde->lineEdit()->text(), m_fechas->cdeHasta->lineEdit()->text());
    HabilitaBotones();
}

void TfInfCargos::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    // Branch logins have their own report layout. The same name must go to CargaInforme and
    // ImprimeInforme, and the memo texts are set between the two calls, once the layout is loaded.
    const QString informe = ModeloInfCargos::Usuario().agencia ? u"InfCargosAge"_s : u"InfCargos"_s;
    CargaInforme(informe, 0, false);
    // The period is taken from the model and not from the date boxes, which the user may have
    // edited since the filter was applied.
    AsignaTextoInforme(u"mMemoDesde"_s, m_modelo->TextoDesde());
    AsignaTextoInforme(u"mMemoHasta"_s, m_modelo->TextoHasta());
    AsignaTextoInforme(u"mMemoFecha"_s, m_modelo->TextoFecha());
    ImprimeInforme(informe, grdInfBase(), 0, false, true, true, true);
}

void TfInfCargos::acIrEnvioExecute()
{
    const dataset::MemTable& tabla = m_modelo->Tabla();
    if (!tabla.isActive() || tabla.isEmpty())
        return;
    const QString codigo = tabla.value(u"V_COD_ENVIO"_s).toString();
    if (codigo.trimmed().isEmpty())
        return;
    // The code is cut by position into 6, 6 and 10 characters: "0001230004560000000789" gives
    // "000123", "000456" and "0000000789". A shorter code does not fail; mid returns shorter or
    // empty parts.
    AbreEnvio(codigo.mid(0, 6), codigo.mid(6, 6), codigo.mid(12, 10), TModoApertura::moaCargo, u"tsEnvio"_s);
}

void TfInfCargos::acIrRecogidaExecute()
{
    const dataset::MemTable& tabla = m_modelo->Tabla();
    if (!tabla.isActive() || tabla.isEmpty())
        return;
    const QString codigo = tabla.value(u"V_COD_REC"_s).toString();
    if (codigo.trimmed().isEmpty())
        return;
    AbreRecogidas(codigo, moaRecCargo, u"tsRecogida"_s, 0);
}

void TfInfCargos::acIrAuxiliaresExecute()
{
    const dataset::MemTable& tabla = m_modelo->Tabla();
    if (!tabla.isActive() || tabla.isEmpty() || !HayAbridorAuxiliares())
        return;
    const QString codigo = tabla.value(u"V_COD_ENVIO"_s).toString();
    if (codigo.trimmed().isEmpty())
        return;
    AbreAuxiliares(codigo.mid(0, 6), codigo.mid(6, 6), codigo.mid(12, 10), u"R"_s, false);
}

std::optional<TfInfCargos::FilaCargo> TfInfCargos::Busca(const TfFormBase& origen)
{
    const QString clase = QString::fromUtf16(Clase);
    // A report already open is ended first. A modal one is closed as rejected, so the search
    // waiting on it ends without a row.
    if (TfFormBase* previo = RegistroVentanas::global().instancia(clase)) {
        if (previo->isModal())
            previo->done(QDialog::Rejected);
        else
            previo->close();
    }
    std::optional<FilaCargo> fila;
    // fila is captured by reference, which holds because the modal call returns only after the
    // dialog has ended. The row is read inside the finished signal, while the form and its model
    // still exist.
    const std::optional<int> resultado = AbreModalRegistrada(clase, origen, [&fila](const VentanaAbierta& ventana) {
        ventana.asigna(props::Modal, true);
        auto* informe = qobject_cast<TfInfCargos*>(&ventana.form());
        if (!informe)
            return;
        connect(informe, &QDialog::finished, informe, [informe, &fila](int r) {
            const ModeloInfCargos& m = informe->Modelo();
            if (r == QDialog::Accepted && !m.CodCargo().isEmpty())
                fila = FilaCargo{m.CodCargo(), m.AgeCarga(), m.AgeSop()};
        });
    });
    // An empty optional is not equal to Accepted, so an unregistered report gives no row, just
    // like a cancelled one. An accepted search with an empty charge code also returns nothing, as
    // fila was never set.
    return resultado == QDialog::Accepted ? fila : std::nullopt;
}

void TfInfCargos::SeleccionaFila()
{
    const dataset::MemTable& tabla = m_modelo->Tabla();
    if (!tabla.isActive() || tabla.isEmpty())
        return;
    // Must come before done: that call emits finished, whose handler in Busca reads the chosen
    // codes from the model. The non-modal path reads the same codes in prepara.
    m_modelo->EligeFila();
    if (m_modelo->Modal()) {
        done(QDialog::Accepted);
        return;
    }
    RegistroVentanas& ventanas = RegistroVentanas::global();
    const QString clase = QString::fromUtf16(CargosRegistro::Dialogo);
    // Checked before closing anything, so an unregistered charge window leaves things as they are.
    const std::optional<RegistroVentanas::Registro> registro = ventanas.registro(clase);
    if (!registro)
        return;
    if (TfFormBase* previo = ventanas.instancia(clase)) {
        previo->close();
        // Lets the events pending from the close run before the same window class is opened again.
        QApplication::processEvents();
    }
    RegistroVentanas::Apertura apertura;
    apertura.clase = clase;
    apertura.tipo = TipoApertura::NoModal;
    apertura.nomMenu = NomMenu();
    apertura.captionMenu = CaptionMenu();
    // The property list is copied into the lambda because registro is a local of this method; the
    // chosen codes are read from the model when prepara runs.
    apertura.prepara = [this, propiedades = registro->propiedades](TfFormBase& form) {
        const VentanaAbierta ventana(form, propiedades);
        ventana.asigna(props::CodCargo, m_modelo->CodCargo());
        ventana.asigna(props::AgeCarga, m_modelo->AgeCarga());
        ventana.asigna(props::AgeSop, m_modelo->AgeSop());
        ventana.asigna(props::ModoCargos, TModoAperturaCargos::moacConsulta);
        ventana.asigna(props::Modal, false);
    };
    ventanas.abre(apertura);
}
