/*
 * Builds the services report window, a grid of services with their lines as a second level, and
 * runs its commands. The three filter pages write into the model's filter, from which one request
 * is made; the model applies it and is given the date texts that go with it. Printing takes its
 * dates back from the model and its rows from the main grid. Going to a service is one named
 * action, shared by the bar button and the double click. Both tables come from the global data
 * module, which must exist before the window does.
 */
#include "invoicing/reports/TfInfServicios.h"

#include "base/gorbvisual.h"
#include "data/TableOperations.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PaginaFormulario.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/appReports.h"
#include "invoicing/reports/ModeloInfServicios.h"
#include "invoicing/reports/PaginaEstadosInfServicios.h"
#include "invoicing/reports/PaginaFechasInfServicios.h"
#include "invoicing/reports/PaginaHorasInfServicios.h"
#include "invoicing/routines/appServicios.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/TimeEdit.h"

#include <QtGui/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// One column of either level: the table field, the caption and a display tag, 0 for a field that
// is neither a time nor a date with time.
struct ColumnaInfServicios {
    const char16_t* campo;
    const char16_t* titulo;
    int tag;
};

using widgets::ColumnTag::FechaHora;
using widgets::ColumnTag::Hora;

// The services' columns in display order. V_COD and I_NUM_SERV_DET must stay in the list, because
// creaRejillas() looks them up by field name for the counts and sums.
constexpr ColumnaInfServicios kColumnasInfServicios[] = {
    {u"V_COD", u"Código", 0},
    {u"V_COD_CLI", u"Cliente", 0},
    {u"V_NOM_CLI", u"Nombre cliente", 0},
    {u"V_TLF_CLI", u"Tlf. cliente", 0},
    {u"V_COD_CLI_DEP", u"Departamento", 0},
    {u"V_NOM_DEP", u"Nombre depar.", 0},
    {u"V_COD_PRIOR", u"Prioridad", 0},
    {u"V_DES_PRIOR", u"Descripción prioridad", 0},
    {u"V_COD_VEH", u"Vehículo", 0},
    {u"V_COD_REP", u"Repartidor", 0},
    {u"V_NOM_REP", u"Nombre rep.", 0},
    {u"SD_HORA_INI_MANN", u"Hora inicio mañana", Hora},
    {u"SD_HORA_FIN_MANN", u"Hora fin mañana", Hora},
    {u"SD_HORA_INI_TARDE", u"Hora inicio tarde", Hora},
    {u"SD_HORA_FIN_TARDE", u"Hora fin tarde", Hora},
    {u"D_FEC_HORA_ALTA", u"Fecha alta", FechaHora},
    {u"D_FEC_HORA_ASIG_REP", u"Fecha asignación rep.", FechaHora},
    {u"D_FEC_HORA_COMPLETO", u"Fecha completo", FechaHora},
    {u"V_ESTADO", u"Estado", 0},
    {u"V_HORAS_ALTA_REP", u"De recepción a asignación", 0},
    {u"V_HORAS_REP_COMP", u"De asignación a finalización", 0},
    {u"V_OBS", u"Observaciones", 0},
    {u"I_NUM_SERV_DET", u"Nº servicios", 0},
};

// The columns of the lines under each service. Some fields, such as V_COD_REP, V_OBS and V_ESTADO,
// also exist in the services; the view name put before each field keeps the column names
// different.
constexpr ColumnaInfServicios kColumnasInfServUrb[] = {
    {u"V_EMPRESA", u"Empresa", 0},
    {u"V_POB", u"Población", 0},
    {u"V_DIR", u"Dirección", 0},
    {u"V_TIPO_VIA", u"Tipo vía", 0},
    {u"V_NUM", u"Número", 0},
    {u"V_PISO", u"Piso", 0},
    {u"V_CP", u"C.P.", 0},
    {u"V_PERS_CONTACTO", u"Contacto", 0},
    {u"V_TLF", u"Tlf.", 0},
    {u"F_KMS", u"Kms.", 0},
    {u"V_COD_REP", u"Cód. repartidor", 0},
    {u"V_NOM_REP", u"Nombre repartidor", 0},
    {u"V_OBS", u"Observaciones", 0},
    {u"V_OBS_INCI", u"Incidencia", 0},
    {u"V_ESTADO", u"Estado", 0},
    {u"V_NOM_ENTR", u"Nombre entr.", 0},
    {u"V_DNI_ENTR", u"D.N.I. entr.", 0},
    {u"D_FEC_HORA_ENTR", u"Fecha/Hora entr.", FechaHora},
    {u"V_OBS_ENTR", u"Obs. entr.", 0},
};

// The one name that ties the bar's action to its handler, its enabled state and the double click.
// A changed spelling has to reach all of them, so it is written only here.
constexpr auto kIrServicio = u"bbtnIrServicio";
const QString kTeclasInfServicios = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

} // namespace

TfInfServicios::TfInfServicios(QWidget* parent) : TfInfBase(parent), m_comandos(new ComandosFormulario(this))
{
    setObjectName(u"fInfServicios"_s);
    setWindowTitle(u"Informe de servicios"_s);
    // The model comes before the pages and the grids, as the page context and creaRejillas() both
    // dereference it.
    m_modelo = new ModeloInfServicios(fcdmSincFactu->tbInfServicios, fcdmSincFactu->tbInfServUrb, this);

    auto* fila = new QHBoxLayout(pnFiltro());
    const ContextoPagina<ModeloInfServicios> contexto{*this, *m_modelo};
    m_fechas = new facturacion::PaginaFechasInfServicios(contexto, pnFiltro());
    m_horas = new facturacion::PaginaHorasInfServicios(contexto, pnFiltro());
    m_estados = new facturacion::PaginaEstadosInfServicios(contexto, pnFiltro());
    fila->addWidget(m_fechas);
    fila->addWidget(m_horas);
    // With stretch 1 the states page takes the width that the other two pages leave over.
    fila->addWidget(m_estados, 1);
    creaRejillas();
    m_otros =
        CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s, {{QString::fromUtf16(kIrServicio), u"Ir a servicio"_s}});
    m_comandos->registra(m_otros->action(QString::fromUtf16(kIrServicio)), [this] { IrAServicio(); });
    // The class name is the same one that AbreServicios() opens through the window registry.
    m_comandos->abreVentana(QString::fromUtf16(kIrServicio), u"TfServicios"_s);
    // "Ir a servicio" is offered while the grid lists a service.
    const auto habilitaIrServicio = [this] {
        m_otros->action(QString::fromUtf16(kIrServicio))->setEnabled(TablaConFila(m_modelo->Servicios()));
    };
    // Passing the form as context ends the connection when the form is destroyed, so the lambda
    // cannot run with a dead pointer.
    connect(grdInfBase(), &widgets::GridTableView::contentChanged, this, habilitaIrServicio);
    // The signal reports later changes only; this first call gives the action its right state
    // before any filter has been applied.
    habilitaIrServicio();
}

void TfInfServicios::creaRejillas()
{
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(&m_modelo->Servicios());
    for (const ColumnaInfServicios& c : kColumnasInfServicios) {
        const QString campo = QString::fromUtf16(c.campo);
        vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf16(c.titulo), c.tag);
    }
    // Services are counted on V_COD, while their lines are added up from I_NUM_SERV_DET. Three
    // services with 2, 1 and 4 lines give a count of 3 and a sum of 7, in the footer and likewise
    // within a group.
    vista->setFooterSummary(vista->columnByField(u"V_COD"_s), widgets::SummaryKind::Count, u"Total: 0 servicio/s"_s);
    vista->addGroupSummary(vista->columnByField(u"V_COD"_s), widgets::SummaryKind::Count, u"Nº de servicios: 0"_s);
    widgets::GridColumn* detalles = vista->columnByField(u"I_NUM_SERV_DET"_s);
    vista->setFooterSummary(detalles, widgets::SummaryKind::Sum);
    vista->addGroupSummary(detalles, widgets::SummaryKind::Sum);
    // The double click presses the registered command instead of calling IrAServicio() itself, so
    // it takes the same route as the bar button.
    vista->setCellDoubleClickHandler([this] { m_comandos->pulsa(QString::fromUtf16(kIrServicio)); });

    m_locales = new widgets::GridTableView;
    m_locales->setObjectName(u"tvServUrb"_s);
    m_locales->setTable(&m_modelo->Locales());
    // The lines' view is not fitted by the base: each column as wide as its caption or its usual text.
    const QFontMetrics fm(grInfBase()->font());
    for (const ColumnaInfServicios& c : kColumnasInfServUrb) {
        const QString campo = QString::fromUtf16(c.campo);
        const QString titulo = QString::fromUtf16(c.titulo);
        // The first column also holds the row indicator.
        const int indicador = m_locales->columns().isEmpty() ? m_locales->site()->indentation() : 0;
        // The first column, V_EMPRESA, gets its fitted width plus the indicator's; from V_POB on
        // the extra is 0. The extra is worked out before addColumn() runs, because afterwards the
        // view would no longer be empty.
        m_locales->addColumn(u"tvServUrb"_s + campo, campo, titulo, c.tag)
            ->setWidth(PaginaFormulario::AnchoColumna(fm, m_modelo->Locales(), campo, titulo) + indicador);
    }
    // The level hangs from the base's own level, which is what places the lines beneath their
    // service.
    m_nivelLocales = grInfBase()->addLevel(m_locales, u"grlServUrb"_s, u"Servicios urbanos"_s, grlInfBase());
}

void TfInfServicios::FormCreate()
{
    TfInfBase::FormCreate();
    ConfiguraRejilla(*m_locales, true, false, false, false);
    // Set after ConfiguraRejilla(), so that this value is the one that holds for the lines' view.
    m_locales->setGroupByBoxVisible(false);
}

// The focus comes last, after the steps that prepare the form and the date page, so it ends up in
// the start date.
void TfInfServicios::FormShow()
{
    TfInfBase::FormShow();
    m_fechas->PasoMostrar();
    m_fechas->cdeDesde->setFocus();
}

void TfInfServicios::FormClose()
{
    // The lines are closed before the services they belong to, and both before the base does its
    // own closing. The filter command closes them in the same order.
    m_modelo->Locales().close();
    m_modelo->Servicios().close();
    TfInfBase::FormClose();
}

void TfInfServicios::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    for (widgets::DateEdit* fecha : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(fecha, u"[F3] Buscar fecha, "_s + kTeclasInfServicios);
    for (widgets::TimeEdit* hora : {m_horas->teManIni, m_horas->teManFin, m_horas->teTarIni, m_horas->teTarFin})
        setAyudaTeclado(hora, u"[F3] Buscar fecha, "_s + kTeclasInfServicios);
    // In a radio group it is the single buttons that take the keyboard focus, so each button needs
    // the text as well as the group around it.
    for (widgets::RadioGroup* grupo : {m_estados->rgVisualizar, m_estados->rgVisualizarLocales}) {
        setAyudaTeclado(grupo, kTeclasInfServicios);
        for (QRadioButton* opcion : grupo->findChildren<QRadioButton*>())
            setAyudaTeclado(opcion, kTeclasInfServicios);
    }
}

void TfInfServicios::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    // The pages write straight into the model's filter through this reference, so no copy has to
    // be stored back.
    FiltroInfServicios& filtro = m_modelo->Filtro();
    m_fechas->Lee(filtro);
    m_horas->Lee(filtro);
    m_estados->Lee(filtro);
    // Both tables are closed before the filter is checked. If it is then rejected, the grid stands
    // empty instead of showing rows that belong to an earlier filter.
    m_modelo->Locales().close();
    m_modelo->Servicios().close();
    QueryFragment mensajes;
    const std::optional<PeticionInfServicios> peticion = ConsultaInfServicios(filtro, mensajes);
    // No request means that the filter was not accepted; the reasons have been gathered in
    // mensajes. The remembered dates keep their earlier values in that case.
    if (!peticion) {
        mensajes.showMessages();
        return;
    }
    m_modelo->Aplica(*peticion);
    // The texts are taken from the boxes only once a request has been applied. Dates typed later
    // without applying the filter are therefore not handed to the model, from which the printout
    // reads them.
    m_modelo->RecuerdaFechas(m_fechas->cdeDesde->lineEdit()->text(), m_fechas->cdeHasta->lineEdit()->text());
}

void TfInfServicios::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    ReabreInformesSincFactu();
    const QString clave = u"InfServicios"_s;
    CargaInformeSincFactu(clave, 0);
    // The two texts go in after the report has been loaded and before it is printed; the same key
    // is used for both of those calls.
    AsignaTextoInforme(u"mMemoDesde"_s, m_modelo->TextoDesde());
    AsignaTextoInforme(u"mMemoHasta"_s, m_modelo->TextoHasta());
    ImprimeInformeSincFactu(clave, grdInfBase(), 0, false, true, true);
}

void TfInfServicios::IrAServicio()
{
    dataset::MemTable& servicios = m_modelo->Servicios();
    // The action's enabled state depends on the same test, but this method is public and can be
    // called without going through the action.
    if (!TablaConFila(servicios))
        return;
    // The code is that of the current row. This mode opens the form non-modally, so the call does
    // not wait for the user, and its result is not used.
    AbreServicios(servicios.value(u"V_COD"_s).toString(), TModoAperturaServ::moaServicio);
}
