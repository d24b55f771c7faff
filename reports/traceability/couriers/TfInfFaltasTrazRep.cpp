/*
 * Runs the missing readings report from filter to print. The constructor builds the pages and the
 * grid over the model's table, FormCreate fills the lists, and applying the filter makes the pages
 * write into the model, which builds the query and fetches the rows that the grid shows. Printing
 * and opening a shipment work from that last fetch, not from the pages. The toolbar button, the
 * action and a double click on a cell all end in acIrEnvioExecute, under the permissions that
 * CompruebaPermisos sets.
 */
#include "reports/traceability/couriers/TfInfFaltasTrazRep.h"

#include "data/TfcdmConsultas.h"
#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/PaginaRangoFechas.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "reports/traceability/couriers/ModeloInfFaltasTrazRep.h"
#include "reports/traceability/couriers/PaginaEstadoFaltasRep.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// One grid column. campo serves twice, as the table's field and, after "grdInfBase", as the
// column's own name, so V_ALBARAN becomes grdInfBaseV_ALBARAN; renaming a field renames its column
// too.
struct ColumnaFaltasRep {
    const char* campo;
    const char* titulo;
    int tag;
};

// The columns are added in this order. creaRejilla looks up V_COD_AGE_CARGO and I_BUL by field for
// its summaries, so those two rows have to stay.
constexpr ColumnaFaltasRep kColumnasFaltasRep[] = {
    {"V_COD_AGE_CARGO", "A. Cargo", 0},
    {"V_NOM_AGE_CARGO", "Nombre agencia cargo", 0},
    {"V_COD_AGE_ORI", "A. Origen", 0},
    {"V_NOM_AGE_ORI", "Nombre agencia origen", 0},
    {"V_ALBARAN", "Albarán", 0},
    {"V_COD_AGE_DES", "A. Destino", 0},
    {"V_NOM_AGE_DES", "Nombre agencia destino", 0},
    {"V_COD_TIPO_EST", "Tipo estado", 0},
    {"V_COD_REP", "Repartidor", 0},
    {"V_NOM_REP", "Nombre repartidor", 0},
    {"D_FEC_ENTR", "Fecha entrega", widgets::ColumnTag::FechaHora},
    {"I_BUL", "Total bultos", 0},
    {"V_BUL", "Nº de bulto", 0},
    {"V_NOM_ORI", "Remitente", 0},
    {"V_NOM_DES", "Destinatario", 0},
    {"V_POB_DES", "Población destino", 0},
};

const QString kInformeFaltasRep = u"InfFaltasRep"_s;
const QString kIrAsociadoFaltasRep = u"[F9] Ir a envío asociado"_s;
const QString kMarcarFaltasRep = u"[Espacio] Marcar/Desmarcar"_s;
const QString kMueveFaltasRep = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

PaginaListaConTodos<>* paginaListaFaltasRep(const NombresListaConTodos& nombres, QWidget* padre)
{
    return new PaginaListaConTodos<>(nombres, {}, padre);
}

} // namespace

TfInfFaltasTrazRep::TfInfFaltasTrazRep(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfFaltasTrazRep"_s);
    setWindowTitle(u"Informe de faltas de trazabilidades de repartidores"_s);
    setMinimumSize(756, 566);
    // Created before creaRejilla runs, which takes the grid's table from the model.
    m_modelo = new ModeloInfFaltasTrazRep(fcdmConsultas->tbInfFaltasTrazRep, this);

    auto* fila = new QHBoxLayout(pnFiltro());
    PaginaRangoFechas::Disposicion fechas;
    fechas.enGrupo = true;
    m_fechas = new PaginaRangoFechas(u"tsFechas"_s, u"Fechas de entrega"_s, fechas, pnFiltro());
    fila->addWidget(m_fechas);
    pcRangoAgencias = new QTabWidget(pnFiltro());
    pcRangoAgencias->setObjectName(u"pcRangoAgencias"_s);
    m_ageCar = paginaListaFaltasRep({u"tsAgeCar"_s, u"&Cargo"_s, u"chlbAgeCar"_s, u"chbAgeCar"_s, u"Todas"_s}, pcRangoAgencias);
    m_ageOri = paginaListaFaltasRep({u"tsAgeOri"_s, u"&Origen"_s, u"chlbAgeOri"_s, u"chbAgeOri"_s, u"Todas"_s}, pcRangoAgencias);
    m_ageDes = paginaListaFaltasRep({u"tsAgeDes"_s, u"&Destino"_s, u"chlbAgeDes"_s, u"chbAgeDes"_s, u"Todas"_s}, pcRangoAgencias);
    m_estadoUlt = paginaListaFaltasRep({u"tsEstadoUlt"_s, u"&Último estado"_s, u"chlbEstadoUlt"_s, u"chbEstadoUlt"_s, u"Todos"_s},
                                       pcRangoAgencias);
    m_estadoPasado = new trazarep::PaginaEstadoFaltasRep(pcRangoAgencias);
    // The element type is spelled out because the pages are of different classes and a braced list
    // could not deduce their common base.
    for (PaginaFormulario* p : std::initializer_list<PaginaFormulario*>{m_ageCar, m_ageOri, m_ageDes, m_estadoUlt, m_estadoPasado})
        p->AnadeA(*pcRangoAgencias);
    fila->addWidget(pcRangoAgencias, 1);
    creaRejilla();

    barmngOtros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s, {{u"bbtnEnvios"_s, u"Ir a envío"_s}});
    connect(barmngOtros, &widgets::BarManager::triggered, this, [this](const QString& nombre) {
        // The name is compared before the button is dereferenced, so an entry with another name
        // does nothing. The visible and enabled tests repeat the permissions for this route, which
        // does not go through acIrEnvio.
        if (QAction* boton = barmngOtros->action(nombre); nombre == u"bbtnEnvios" && boton->isVisible() && boton->isEnabled())
            EjecutaComando([this] { acIrEnvioExecute(); });
    });
    connect(accion(u"acIrEnvio"_s), &QAction::triggered, this, [this] { EjecutaComando([this] { acIrEnvioExecute(); }); });
}

void TfInfFaltasTrazRep::creaRejilla()
{
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(&m_modelo->Tabla());
    for (const ColumnaFaltasRep& c : kColumnasFaltasRep) {
        const QString campo = QString::fromUtf8(c.campo);
        vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf8(c.titulo), c.tag);
    }
    vista->setFooterSummary(vista->columnByField(u"V_COD_AGE_CARGO"_s), widgets::SummaryKind::Count, u"Total: 0 envío/s"_s);
    vista->setFooterSummary(vista->columnByField(u"I_BUL"_s), widgets::SummaryKind::Sum);
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de envíos: 0"_s);
    vista->addGroupSummary(vista->columnByField(u"I_BUL"_s), widgets::SummaryKind::Sum);
    // Triggering the action instead of calling acIrEnvioExecute keeps the double click under the
    // same permission and inside the same EjecutaComando wrapper.
    vista->setCellDoubleClickHandler([this] {
        if (QAction* ir = accion(u"acIrEnvio"_s); ir && ir->isEnabled())
            ir->trigger();
    });
}

void TfInfFaltasTrazRep::FormCreate()
{
    TfInfBase::FormCreate();
    // Filled as the profile's "Todas"/"Todos" boxes say, then the ticks the profile kept.
    m_ageCar->Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s);
    // The branches are loaded once, into the charge list; the other two copy it, so its load has
    // to come first.
    m_ageOri->CopiaDe(*m_ageCar);
    m_ageDes->CopiaDe(*m_ageCar);
    // The parentheses keep both V_APLICABLE tests under B_ACTIVO. Without them an inactive state
    // with "E" would pass, because and binds tighter than or.
    const QString aplicables = u"B_ACTIVO <> 0 and (V_APLICABLE = "_s + querytext::quoted(u"A"_s) + u" or V_APLICABLE = "_s
                               + querytext::quoted(u"E"_s) + u')';
    m_estadoUlt->Carga(fcdmConsultas->tbConsTipoEstados, u"V_DES"_s, aplicables);
    // Needs the last-state list already filled. The ticks are dealt with after this, once the five
    // lists have their items.
    m_estadoPasado->CopiaEstados(*m_estadoUlt->chlbLista());
    for (widgets::CheckList* lista : {m_ageCar->chlbLista(), m_ageOri->chlbLista(), m_ageDes->chlbLista(), m_estadoUlt->chlbLista(),
                                      m_estadoPasado->chlbEstadoPasado})
        GuardaListaChequeo(*lista, QString(), DirectorioUsuario(u"ini"_s));
}

void TfInfFaltasTrazRep::FormShow()
{
    TfInfBase::FormShow();
    pcRangoAgencias->setCurrentWidget(m_ageCar);
    m_fechas->PasoMostrar();
    // A branch user does not see the destination page: ConsultaInfFaltasTrazRep fixes that user's
    // destination to the session's branch without reading the list.
    m_ageDes->setVisibleEnPaginas(SesionActiva.TipoUsuario != u"1");
}

// Sets both ways into a shipment, the action and the toolbar button, from the profile row of the
// menu bbtnEnviosAge. "LE" and "SL" leave them visible and enabled, "NV" hides and disables them,
// and another value shows them disabled. With no such row, or no open profile table, they stay as
// the base left them.
void TfInfFaltasTrazRep::CompruebaPermisos()
{
    TfInfBase::CompruebaPermisos();
    dataset::MemTable* perfiles = tablaPerfiles();
    if (!perfiles || !perfiles->isActive())
        return;
    // The search moves the table's current row, so the position is kept here and restored at the
    // end if it is still valid.
    const dataset::MemTable::Bookmark actual = perfiles->bookmark();
    for (perfiles->first(); !perfiles->eof(); perfiles->next()) {
        if (perfiles->value(u"V_NOM_MENU"_s).toString() != u"bbtnEnviosAge")
            continue;
        const QString tipo = perfiles->value(u"V_TIPO"_s).toString();
        for (QAction* a : {accion(u"acIrEnvio"_s), barmngOtros->action(u"bbtnEnvios"_s)}) {
            a->setEnabled(tipo == u"LE" || tipo == u"SL");
            a->setVisible(tipo != u"NV");
        }
        // The first matching row decides; later ones are not looked at.
        break;
    }
    if (perfiles->bookmarkValid(actual))
        perfiles->gotoBookmark(actual);
}

void TfInfFaltasTrazRep::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    for (widgets::DateEdit* fecha : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(fecha, kIrAsociadoFaltasRep + u", [F3] Buscar fecha, "_s + kMueveFaltasRep);
    for (const PaginaListaConTodos<>* p : {m_ageCar, m_ageOri, m_ageDes, m_estadoUlt}) {
        setAyudaTeclado(p->chbTodas(), kIrAsociadoFaltasRep + u", "_s + kMarcarFaltasRep + u", "_s + kMueveFaltasRep);
        setAyudaTeclado(p->chlbLista(), kIrAsociadoFaltasRep + u", "_s + kMarcarFaltasRep + u", [Esc] Cerrar"_s);
    }
    for (QCheckBox* caja : {m_estadoPasado->chbEstadoPasado, m_estadoPasado->chbEstadoNoPasado})
        setAyudaTeclado(caja, kMarcarFaltasRep + u", "_s + kIrAsociadoFaltasRep + u", "_s + kMueveFaltasRep);
    setAyudaTeclado(m_estadoPasado->chlbEstadoPasado,
                    kMarcarFaltasRep + u", "_s + kIrAsociadoFaltasRep + u", [F5] Aplicar filtro, [Esc] Cerrar"_s);
    setAyudaTeclado(grInfBase(),
                    kIrAsociadoFaltasRep + u", [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s);
}

void TfInfFaltasTrazRep::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    // The two boxes of the passed-states page are not registered here, although their list is
    // among those FormCreate gives to GuardaListaChequeo.
    for (const PaginaListaConTodos<>* p : {m_ageCar, m_ageDes, m_ageOri, m_estadoUlt})
        RegistraPropiedades(p->chbTodas(), {u"checked"_s});
}

// Each page overwrites its own part of the model's filter before Consulta reads it, so nothing
// from an earlier run remains. Rows are fetched just for a valid fragment.
void TfInfFaltasTrazRep::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    FiltroInfFaltasTrazRep& filtro = m_modelo->Filtro();
    m_fechas->Lee(filtro);
    filtro.ageCar = m_ageCar->Seleccion();
    filtro.ageOri = m_ageOri->Seleccion();
    filtro.ageDes = m_ageDes->Seleccion();
    filtro.estadoUlt = m_estadoUlt->Seleccion();
    m_estadoPasado->Lee(filtro);
    const QueryFragment consulta = m_modelo->Consulta();
    // Returning here leaves the rows and the print texts of the previous fetch untouched, so the
    // two still agree.
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    // The dates go along as the editors show them, for the print. The result is not needed, as
    // Aplica has already told the user about the cap.
    m_modelo->Aplica(consulta, m_fechas->cdeDesde->lineEdit()->text(), m_fechas->cdeHasta->lineEdit()->text());
}

void TfInfFaltasTrazRep::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    CargaInforme(kInformeFaltasRep, 0, false);
    // Taken from the model and not from the date editors, so dates changed since the last fetch do
    // not appear over rows they did not select.
    AsignaTextoInforme(u"mMemoDesde"_s, m_modelo->TextoDesde());
    AsignaTextoInforme(u"mMemoHasta"_s, m_modelo->TextoHasta());
    AsignaTextoInforme(u"mMemoFecha"_s, m_modelo->TextoFecha());
    ImprimeInforme(kInformeFaltasRep, grdInfBase(), 0, false, true, true, true);
}

void TfInfFaltasTrazRep::acIrEnvioExecute()
{
    const dataset::MemTable& tabla = m_modelo->Tabla();
    // With no fetch yet, or one that found nothing, there is no current row to take the key from.
    if (!tabla.isActive() || tabla.isEmpty())
        return;
    // Charge branch, origin branch and albarán together identify the shipment, the same three
    // columns the query's state condition matches on.
    AbreEnvio(tabla.value(u"V_COD_AGE_CARGO"_s).toString(), tabla.value(u"V_COD_AGE_ORI"_s).toString(),
              tabla.value(u"V_ALBARAN"_s).toString(), TModoApertura::moaTrazabilidadRep, u"tsEnvio"_s);
}
