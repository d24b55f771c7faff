/*
 * Lists the average delivery days by charge, origin or destination branch with the shipments of
 * each below, or the shipments alone, together with a chart and a print. The tabs are read into
 * the model's filter; the model builds the query texts and fetches both tables, and only then are
 * the grid levels laid out for the grouping. Chart, shipments level and print go through the
 * helpers built in the constructor. The print uses the grouping and the texts the model kept from
 * the last fetch, not what the tabs show at that moment. A run that is refused leaves tables and
 * layout as they were.
 */
#include "reports/statistics/deliverydays/TfInfEstDiasEntrega.h"

#include "base/DirectorioUsuario.h"
#include "base/appListasChequeo.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/GraficoEstadistica.h"
#include "framework/forms/NivelEnviosEstadistica.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/statistics/deliverydays/ModeloInfEstDiasEntrega.h"
#include "reports/statistics/deliverydays/PaginasInfEstDiasEntrega.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;
using namespace informes;
using widgets::ColumnTag::Entero;
using widgets::ColumnTag::Fecha;
using widgets::ColumnTag::Porcentaje;
using widgets::ColumnTag::Real;

namespace {

// A column of the branch grid. The texts are plain char literals, turned into QString by fromUtf8
// when the grid is built, and tag 0 stands for a column without one of the ColumnTag formats.
struct ColumnaDiasEntrega {
    const char* campo;
    const char* titulo;
    int tag;
};

// The chart, ConfiguraTotales and OrganizaNiveles look these columns up by field name, so a field
// renamed here has to be renamed there too.
constexpr ColumnaDiasEntrega kColumnasDiasEntrega[] = {
    {"V_COD_AGE", "Agencia", 0},
    {"LV_NOM_AGE", "Nombre agencia", 0},
    {"I_ENVIOS", "Envíos", Entero},
    {"F_DIAS_ENTREGA", "Días entrega", Real},
    {"I_TOTAL_ENVIOS", "Total envíos", Entero},
    {"CF_POR_SEL", "Porc. de seleccionados", Porcentaje},
};

// Each branch has a code and a name field that differ only in V_COD and V_NOM; OrganizaNiveles
// builds the second name from the first.
const QList<NivelEnviosEstadistica::Columna> kColumnasDiasEntregaDet = {
    {"V_ALBARAN", "Albarán", 0},
    {"V_COD_AGE_CARGO", "Cod. age. cargo", 0},
    {"V_NOM_AGE_CARGO", "Nom. age. cargo", 0},
    {"V_COD_AGE_ORI", "Cod. age. ori.", 0},
    {"V_NOM_AGE_ORI", "Nom. age. ori.", 0},
    {"V_COD_AGE_DES", "Cod. age. des.", 0},
    {"V_NOM_AGE_DES", "Nom. age. des.", 0},
    {"V_COD_ENV", "Código envío", 0},
    {"D_FECHA", "Fecha envío", Fecha},
    {"D_FEC_ENTR", "Fecha entrega", Fecha},
    {"B_SABADO", "Entrega sábado", 0},
    {"I_DIAS", "Días de entrega", Entero},
};

const QString kTeclasDiasEntrega = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString kMarcarDiasEntrega = u"[Espacio] Marcar/Desmarcar"_s;
const QString kIrEnvioDiasEntrega = u"[F9] Ir a envío asociado"_s;
const QString kFiltroAgenciasDiasEntrega = u"B_ACTIVA = 'True'"_s;

// The captions of the branch columns by grouping, and the print of each.
struct TextosAgrupacion {
    const char* codigo;
    const char* nombre;
    const char* informe;
};
// By shipment the captions are empty because OrganizaNiveles hides both branch columns and sets no
// caption then; only the name of the print is used.
TextosAgrupacion textosAgrupacion(AgrupacionDiasEntrega agrupacion)
{
    switch (agrupacion) {
    case AgrupacionDiasEntrega::AgenciaCargo: return {"Código agencia cargo", "Nombre agencia cargo", "InfEstDiasEntC"};
    case AgrupacionDiasEntrega::AgenciaOrigen: return {"Código agencia origen", "Nombre agencia origen", "InfEstDiasEntO"};
    case AgrupacionDiasEntrega::AgenciaDestino: return {"Código agencia destino", "Nombre agencia destino", "InfEstDiasEntD"};
    case AgrupacionDiasEntrega::Envio: break;
    }
    return {"", "", "InfEstDiasEntE"};
}

} // namespace

// The order of the steps matters: the filter tabs and the grid come after the model, whose table
// the grid is bound to, the chart after the grid, and the shipments level after the chart it is
// given. OrganizaNiveles comes last because it uses all of them.
TfInfEstDiasEntrega::TfInfEstDiasEntrega(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfEstDiasEntrega"_s);
    setWindowTitle(u"Estadística de días de entrega"_s);
    m_modelo = new ModeloInfEstDiasEntrega(fcdmConsultas->tbInfEstDiasEntrega, fcdmConsultas->tbInfEstDiasEntregaDet, this);
    creaFiltros();
    creaRejilla();
    m_grafico = new GraficoEstadistica(*grInfBase(), *grdInfBase(), *pnRejillas(), *pnFiltro(), u"V_COD_AGE"_s,
                                       {u"F_DIAS_ENTREGA"_s, u"I_ENVIOS"_s, u"I_TOTAL_ENVIOS"_s, u"CF_POR_SEL"_s});
    m_envios = new NivelEnviosEstadistica(*this, *m_grafico, m_modelo->Detalle(),
                                          {u"grdInfBaseDetalle"_s, u"grlInfBaseDetalle"_s, u"Envíos"_s, u"barmngGrafico"_s, u"bbtnEnvios"_s},
                                          kColumnasDiasEntregaDet,
                                          [](const dataset::MemTable& detalle) {
                                              return NivelEnviosEstadistica::ClaveEnvio{detalle.value(u"V_COD_AGE_CARGO"_s).toString(),
                                                                                        detalle.value(u"V_COD_AGE_ORI"_s).toString(),
                                                                                        detalle.value(u"V_ALBARAN"_s).toString()};
                                          },
                                          [this] { bbtnVerGraficoClick(); });
    grdInfBaseDetalle = m_envios->Vista();
    grlInfBaseDetalle = m_envios->Nivel();
    // Hidden here, and OrganizaNiveles never shows it, not even when grouping by shipment.
    grdInfBaseDetalle->columnByField(u"V_COD_ENV"_s)->setVisible(false);
    grdInfBaseDetalle->setFooterSummary(grdInfBaseDetalle->columnByField(u"V_ALBARAN"_s), widgets::SummaryKind::Count, u"Total: 0 envío/s"_s);
    // With no column given, the count belongs to the group as a whole.
    grdInfBaseDetalle->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de envíos: 0"_s);
    // Lays out the branch view before any query. With false the neutral captions "Agencia" and
    // "Nombre agencia" stay until a fetched grouping says which branch they are.
    OrganizaNiveles(AgrupacionDiasEntrega::AgenciaCargo, false);
}

void TfInfEstDiasEntrega::creaFiltros()
{
    pnFiltro()->setFixedHeight(190);
    auto* fila = new QHBoxLayout(pnFiltro());
    pcRangoFechas = new QTabWidget(pnFiltro());
    pcRangoFechas->setObjectName(u"pcRangoFechas"_s);
    m_fechas = new PaginaFechasDiasEntrega(pcRangoFechas);
    m_fechas->AnadeA(*pcRangoFechas);
    fila->addWidget(pcRangoFechas);

    pcRangoAgencias = new QTabWidget(pnFiltro());
    pcRangoAgencias->setObjectName(u"pcRangoAgencias"_s);
    m_cargo = new PaginaCargoDiasEntrega(pcRangoAgencias);
    m_origen = new PaginaListaDiasEntrega(NombresOrigenDiasEntrega(), DisposicionDiasEntrega(), pcRangoAgencias);
    m_destino = new PaginaListaDiasEntrega(NombresDestinoDiasEntrega(), DisposicionDiasEntrega(), pcRangoAgencias);
    m_tipoServ = new PaginaListaDiasEntrega(NombresTipoServDiasEntrega(), DisposicionDiasEntrega(), pcRangoAgencias);
    // The kinds of shipment have a tab of their own here, so applying the filter reads them
    // separately through Tipos().
    m_otrasTablas = new PaginaOtrasTablasDiasEntrega(pcRangoAgencias);
    for (PaginaFormulario* p : std::initializer_list<PaginaFormulario*>{m_cargo, m_origen, m_destino, m_tipoServ, m_otrasTablas})
        p->AnadeA(*pcRangoAgencias);
    fila->addWidget(pcRangoAgencias, 1);

    pcResultados = new QTabWidget(pnFiltro());
    pcResultados->setObjectName(u"pcResultados"_s);
    m_resultados = new PaginaResultadosDiasEntrega(pcResultados);
    m_resultados->AnadeA(*pcResultados);
    fila->addWidget(pcResultados);
}

void TfInfEstDiasEntrega::creaRejilla()
{
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(&m_modelo->Maestro());
    for (const ColumnaDiasEntrega& c : kColumnasDiasEntrega) {
        const QString campo = QString::fromUtf8(c.campo);
        // The column's object name is the grid's name with the field behind it,
        // "grdInfBaseI_ENVIOS" for example.
        vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf8(c.titulo), c.tag);
    }
}

// Sets the totals of the branch grid and the average days in the shipments' footer, with the
// number formats in force when it is called. It needs the columns of both views to exist.
void TfInfEstDiasEntrega::ConfiguraTotales()
{
    const widgets::DisplayFormats& formatos = widgets::displayFormats();
    const QString media = u"Media: "_s;
    widgets::GridTableView* vista = grdInfBase();
    const struct {
        const char* campo;
        widgets::SummaryKind tipo;
        QString pie, grupo;
    } totales[] = {
        {"V_COD_AGE", widgets::SummaryKind::Count, u"Total: 0 agencia/s"_s, u"Nº de agencias: 0"_s},
        {"F_DIAS_ENTREGA", widgets::SummaryKind::Average, media + formatos.real, media + formatos.real},
        {"CF_POR_SEL", widgets::SummaryKind::Average, media + formatos.porcentaje, media + formatos.porcentaje},
        {"I_TOTAL_ENVIOS", widgets::SummaryKind::Sum, QString(), QString()},
        {"I_ENVIOS", widgets::SummaryKind::Sum, QString(), QString()},
    };
    // FormShow runs this each time, and group summaries are added rather than set, so without
    // clearing them they would pile up with every showing. The shipments' own group count belongs
    // to the other view and stays.
    vista->clearGroupSummaries();
    for (const auto& t : totales) {
        widgets::GridColumn* columna = vista->columnByField(QString::fromUtf8(t.campo));
        vista->setFooterSummary(columna, t.tipo, t.pie);
        // Only the count of branches goes to the group as a whole; averages and sums stay tied to
        // their column.
        vista->addGroupSummary(t.tipo == widgets::SummaryKind::Count ? nullptr : columna, t.tipo, t.grupo);
    }
    widgets::GridColumn* dias = grdInfBaseDetalle->columnByField(u"I_DIAS"_s);
    grdInfBaseDetalle->setFooterSummary(dias, widgets::SummaryKind::Average, media + formatos.real);
}

// Lays out both levels, the visible columns and the chart's values for a grouping. The captions of
// the branch columns change only when titulos is set, as it is after a fetch.
void TfInfEstDiasEntrega::OrganizaNiveles(AgrupacionDiasEntrega agrupacion, bool titulos)
{
    const bool porEnvio = agrupacion == AgrupacionDiasEntrega::Envio;
    // The call exchanges the two views, so it must run only when passing between branch and
    // shipment grouping; repeated for the same kind it would turn the levels round again. From
    // charge to origin branch, for example, nothing is swapped.
    if (porEnvio != m_porEnvio) {
        grInfBase()->swapLevelViews(grlInfBase(), grlInfBaseDetalle);
        m_porEnvio = porEnvio;
    }
    // By shipment the list of shipments is the table, the branch rows a hidden level under it.
    grlInfBaseDetalle->setVisible(!porEnvio);
    // Under branch rows the shipments go without a footer; it shows only when they are the main
    // table.
    grdInfBaseDetalle->setFooterVisible(porEnvio);
    const QString columna = ColumnaAgrupacionDiasEntrega(agrupacion);
    // All shipments under a branch row share its code, so the grouped code and name are hidden
    // below it. For "V_COD_AGE_ORI", mid(5) leaves "_AGE_ORI" and the name field becomes
    // "V_NOM_AGE_ORI". By shipment the column is "V_COD_ENV", which equals none of the three, so
    // all six columns show.
    for (const QString& campo : {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_COD_AGE_DES"_s}) {
        const bool agrupada = campo == columna;
        grdInfBaseDetalle->columnByField(campo)->setVisible(!agrupada);
        grdInfBaseDetalle->columnByField(u"V_NOM"_s + campo.mid(5))->setVisible(!agrupada);
    }
    // By shipment only the average days are offered to the chart; the counts and the percentage
    // are kept for the branch groupings.
    m_grafico->AsignaValores(porEnvio ? QStringList{u"F_DIAS_ENTREGA"_s}
                                      : QStringList{u"F_DIAS_ENTREGA"_s, u"I_ENVIOS"_s, u"I_TOTAL_ENVIOS"_s, u"CF_POR_SEL"_s});
    const TextosAgrupacion textos = textosAgrupacion(agrupacion);
    for (const auto& [campo, titulo] : {std::pair{u"V_COD_AGE"_s, textos.codigo}, std::pair{u"LV_NOM_AGE"_s, textos.nombre}}) {
        widgets::GridColumn* c = grdInfBase()->columnByField(campo);
        c->setVisible(!porEnvio);
        if (!porEnvio && titulos)
            c->setCaption(QString::fromUtf8(titulo));
    }
}

void TfInfEstDiasEntrega::FormCreate()
{
    TfInfBase::FormCreate();
    m_cargo->Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s, kFiltroAgenciasDiasEntrega);
    // Copied from the charge list, which therefore has to be loaded before.
    m_origen->CopiaDe(*m_cargo);
    m_destino->CopiaDe(*m_cargo);
    m_tipoServ->Carga(fcdmConsultas->tbConsTipoServ, u"V_DES"_s);
    for (PaginaListaConTodos<>* p : {static_cast<PaginaListaConTodos<>*>(m_cargo), m_origen, m_destino, m_tipoServ}) {
        // The ticks are first made to agree with the box above the list, so what is saved next is
        // that state.
        MarcaListaChequeo(*p->chlbLista(), p->chbTodas()->isChecked());
        GuardaListaChequeo(*p->chlbLista(), QString(), DirectorioUsuario(u"ini"_s));
    }
    // The profile registers the tick and the enabled state of the code boxes separately; this call
    // makes the boxes follow the tick, whatever was restored.
    m_cargo->HabilitaClientes();
}

void TfInfEstDiasEntrega::FormShow()
{
    TfInfBase::FormShow();
    // Done at showing rather than in the constructor, so that the formats are read at that moment.
    ConfiguraTotales();
    m_fechas->PasoMostrar();
    pcRangoAgencias->setCurrentWidget(m_cargo);
    m_grafico->Oculta();
}

void TfInfEstDiasEntrega::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    // Each choice by a name of its own, so that the profile tells them apart.
    for (widgets::RadioGroup* g : {m_fechas->rgBusqFecha, m_resultados->rgAgr})
        for (int i = 0; i < g->itemCount(); ++i) {
            // The name must be given before the button is registered on the next line; the groups
            // yield "rgAgr0" to "rgAgr3", for example.
            g->button(i)->setObjectName(g->objectName() + QString::number(i));
            RegistraPropiedades(g->button(i), {u"checked"_s});
        }
    const TipoEnvioDiasEntrega& tipos = m_otrasTablas->Tipos();
    for (QCheckBox* c : {m_cargo->chbTodas(), m_origen->chbTodas(), m_destino->chbTodas(), m_tipoServ->chbTodas(), m_cargo->chbCli,
                         tipos.chbLocal, tipos.chbReg, tipos.chbNac})
        RegistraPropiedades(c, {u"checked"_s});
    for (QLineEdit* e : {m_cargo->edCliDesde, m_cargo->edCliHasta})
        RegistraPropiedades(e, {u"text"_s, u"enabled"_s});
}

void TfInfEstDiasEntrega::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    const QString marcar = kMarcarDiasEntrega + u", "_s + kTeclasDiasEntrega;
    const TipoEnvioDiasEntrega& tipos = m_otrasTablas->Tipos();
    for (const QObject* c : std::initializer_list<const QObject*>{m_fechas->rgBusqFecha, m_resultados->rgAgr, m_cargo->chbTodas(),
                                                                   m_origen->chbTodas(), m_destino->chbTodas(), m_tipoServ->chbTodas(),
                                                                   tipos.chbLocal, tipos.chbReg, tipos.chbNac})
        setAyudaTeclado(c, marcar);
    for (widgets::RadioGroup* g : {m_fechas->rgBusqFecha, m_resultados->rgAgr})
        for (int i = 0; i < g->itemCount(); ++i)
            setAyudaTeclado(g->button(i), marcar);
    for (widgets::DateEdit* fecha : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(fecha, u"[F3] Buscar fecha, "_s + kTeclasDiasEntrega);
    for (PaginaListaConTodos<>* p : {static_cast<PaginaListaConTodos<>*>(m_cargo), m_origen, m_destino, m_tipoServ})
        setAyudaTeclado(p->chlbLista(), kMarcarDiasEntrega + u", [Esc] Cerrar"_s);
    // The cut keeps the mark hint with the comma and blank behind it, hence the 2, so that the F9
    // hint goes between "[Espacio] Marcar/Desmarcar, " and the general keys.
    setAyudaTeclado(m_cargo->chbCli, marcar.left(kMarcarDiasEntrega.size() + 2) + kIrEnvioDiasEntrega + u", "_s + kTeclasDiasEntrega);
    for (QLineEdit* e : {m_cargo->edCliDesde, m_cargo->edCliHasta})
        setAyudaTeclado(e, kIrEnvioDiasEntrega + u", "_s + kTeclasDiasEntrega);
}

// Reads the tabs, has the model check and build the texts, fetches, and lays out the levels last.
// The focus and the earlier rows are not touched when a check fails.
void TfInfEstDiasEntrega::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    m_grafico->Oculta();
    // A reference to the model's own filter, which lives on between runs, so each tab has to be
    // read again here; a field left out would keep its value from the run before.
    FiltroInfEstDiasEntrega& filtro = m_modelo->Filtro();
    m_fechas->Lee(filtro);
    m_cargo->Lee(filtro);
    filtro.ageOri = m_origen->Seleccion();
    filtro.ageDes = m_destino->Seleccion();
    filtro.tipoServ = m_tipoServ->Seleccion();
    m_otrasTablas->Tipos().Lee(filtro);
    filtro.agrupacion = m_resultados->Agrupacion();
    // Comes after the last tab has been read, since it builds both texts from the filter as it
    // stands now.
    const ConsultaDiasEntrega consulta = m_modelo->Consulta();
    if (!consulta.valida()) {
        for (const FilterMessage& m : consulta.mensajes)
            showFilterMessage(m);
        return;
    }
    dataset::MemTable& maestro = m_modelo->Maestro();
    // Holds the grid back while its rows are replaced and the master link is taken off and set
    // again.
    maestro.disableControls();
    // The grid's controls come back on every way out, a failing fetch included.
    const std::unique_ptr<dataset::MemTable, void (*)(dataset::MemTable*)> habilita(&maestro, [](dataset::MemTable* t) { t->enableControls(); });
    // The date caption and both ends of the range are taken now and kept with the rows, so a later
    // print shows the range they were fetched for even if the tabs have changed since.
    m_modelo->Aplica(consulta, filtro.agrupacion,
                     {TituloFechaDiasEntrega(filtro.fecha), m_fechas->TextoDesde(), m_fechas->TextoHasta()});
    // The levels follow the grouping only once its rows came: a refused or failed run keeps the last layout.
    OrganizaNiveles(filtro.agrupacion, true);
}

void TfInfEstDiasEntrega::bbtnVerGraficoClick()
{
    m_grafico->Muestra();
}

void TfInfEstDiasEntrega::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    const dataset::MemTable& maestro = m_modelo->Maestro();
    // Nothing is printed from a closed or empty table, nor before the first fetch, when the
    // grouping is still unset and could not be dereferenced below.
    if (!maestro.isActive() || maestro.isEmpty() || !m_modelo->Agrupacion())
        return;
    // The print of the grouping the rows were fetched by.
    const AgrupacionDiasEntrega agrupacion = *m_modelo->Agrupacion();
    m_envios->Imprime(QString::fromUtf8(textosAgrupacion(agrupacion).informe), m_modelo->TextosInforme(),
                      agrupacion == AgrupacionDiasEntrega::Envio);
}

void TfInfEstDiasEntrega::acIrEnvioExecute()
{
    m_envios->IrEnvio();
}
