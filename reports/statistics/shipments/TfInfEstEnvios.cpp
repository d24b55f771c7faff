/*
 * Runs the shipment statistics window: filter tabs, branch grid, shipments under each branch,
 * graphs and print. The constructor builds the model, tabs, grid, graph and shipment level in that
 * order, because later steps use the earlier ones; FormCreate then fills the lists and brings back
 * the kept choices. Applying the filter copies the tabs into the model's filter, asks the model
 * for a query and, if it is valid, fetches both tables and lays out the columns for the grouping.
 * Printing works from the grouping and texts the model kept at the last fetch, not from what the
 * tabs show now.
 */
#include "reports/statistics/shipments/TfInfEstEnvios.h"

#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/GraficoEstadistica.h"
#include "framework/forms/NivelEnviosEstadistica.h"
#include "framework/forms/PaginaAgenciasEst.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/statistics/deliverydays/PaginasInfEstDiasEntrega.h"
#include "reports/statistics/shipments/ModeloInfEstEnvios.h"
#include "reports/statistics/shipments/PaginasInfEstEnvios.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace informes;
using widgets::ColumnTag::Entero;
using widgets::ColumnTag::Fecha;
using widgets::ColumnTag::Hora;
using widgets::ColumnTag::Moneda;
using widgets::ColumnTag::Porcentaje;
using widgets::ColumnTag::Real;

namespace {

// One column of the branch grid. Both strings are UTF-8, since the captions carry accents, and tag
// is 0 for the text columns.
struct ColumnaEstEnvios {
    const char* campo;
    const char* titulo;
    int tag;
};

// The columns are added to the grid in this order. ConfiguraTotales, OrganizaNiveles and
// MuestraMedias look them up by field later, so a field they name has to stay in this table.
constexpr ColumnaEstEnvios kColumnasEstEnvios[] = {
    {"V_COD_AGE", "Código agencia", 0},
    {"LV_NOM_AGE", "Nombre agencia", 0},
    {"I_TOTAL_BULTOS", "Total bultos", Entero},
    {"F_TOTAL_PESO", "Total peso", Real},
    {"F_TOTAL_REEMB", "Total reembolso", Real},
    {"F_TOTAL_PORTE_DEB", "Total porte debido", Real},
    {"F_MEDIA_BULTOS", "Media bultos", Real},
    {"F_MEDIA_PESO", "Media peso", Real},
    {"F_MEDIA_REEMB", "Media reembolso", Real},
    {"F_MEDIA_PORTE_DEB", "Media porte debido", Real},
    {"I_ENVIOS", "Envíos seleccionados", Entero},
    {"I_TOTAL_ENVIOS", "Total envíos", Entero},
    {"CF_POR_SEL", "Porc. de seleccionados", Porcentaje},
};

// The columns that "Ver medias" shows and hides.
const QStringList kMediasEstEnvios = {u"F_MEDIA_BULTOS"_s, u"F_MEDIA_PESO"_s, u"F_MEDIA_REEMB"_s, u"F_MEDIA_PORTE_DEB"_s};
// The series of the two graph sets. Both end in the same three, so the shipment counts and the
// percentage appear beside the totals and the averages alike.
const QStringList kSeriesTotales = {u"I_TOTAL_BULTOS"_s, u"F_TOTAL_PESO"_s, u"F_TOTAL_PORTE_DEB"_s, u"F_TOTAL_REEMB"_s,
                                    u"I_ENVIOS"_s,       u"I_TOTAL_ENVIOS"_s, u"CF_POR_SEL"_s};
const QStringList kSeriesMedias = {u"F_MEDIA_BULTOS"_s, u"F_MEDIA_PESO"_s, u"F_MEDIA_PORTE_DEB"_s, u"F_MEDIA_REEMB"_s,
                                   u"I_ENVIOS"_s,       u"I_TOTAL_ENVIOS"_s, u"CF_POR_SEL"_s};

// The shipment columns. The branch codes and names come in pairs whose fields differ in V_COD and
// V_NOM alone; OrganizaNiveles derives the second from the first, so a new pair has to keep that
// pattern.
const QList<NivelEnviosEstadistica::Columna> kColumnasEstEnviosDet = {
    {"V_COD_AGE_CARGO", "Código agencia cargo", 0},
    {"V_NOM_AGE_CARGO", "Nombre agencia cargo", 0},
    {"V_COD_AGE_ORI", "Código agencia origen", 0},
    {"V_NOM_AGE_ORI", "Nombre agencia origen", 0},
    {"V_COD_AGE_DES", "Código agencia destino", 0},
    {"V_NOM_AGE_DES", "Nombre agencia destino", 0},
    {"V_ENVIO", "Envío", 0},
    {"D_FECHA", "Fecha alta", Fecha},
    {"F_PESO", "Peso", Real},
    {"I_BUL", "Bultos", Entero},
    {"F_REEMBOLSO", "Reembolso", Moneda},
    {"F_PORTE_DEB", "Porte debido", Moneda},
    {"V_COD_TIPO_EST", "Último estado", 0},
    {"V_COD_TIPO_SERV", "Tipo servicio", 0},
    {"V_FRANJA_HORARIA", "Franja horaria", 0},
    {"SD_HORA_ENV_INI", "Horario concertado inicio", Hora},
    {"SD_HORA_ENV_FIN", "Horario concertado fin", Hora},
    {"V_COD_REP", "Repartidor", 0},
};

const QString kTeclasEstEnvios = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString kMarcarEstEnvios = u"[Espacio] Marcar/Desmarcar"_s;
// The active flag is B_ACTIVO for the states and B_ACTIVA for the incident types, so the two
// filters cannot be exchanged. The parentheses keep the flag applied to both V_APLICABLE values,
// since "and" binds tighter than "or".
const QString kFiltroEstadosEstEnvios = u"B_ACTIVO <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'E')"_s;
const QString kFiltroIncEstEnvios = u"B_ACTIVA <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'E')"_s;

// The captions of the branch columns by grouping, and the print of each.
struct TextosAgrupacion {
    const char* codigo;
    const char* nombre;
    const char* informe;
};
// The pointers refer to string literals and stay valid after the return. AgenciasCargo leaves the
// switch for the last return, which also answers for a value outside the enumeration.
TextosAgrupacion textosAgrupacion(AgrupacionEstEnvios agrupacion)
{
    switch (agrupacion) {
    case AgrupacionEstEnvios::AgenciasOrigen: return {"Código agencia origen", "Nombre agencia origen", "InfEstEnviosOri"};
    case AgrupacionEstEnvios::AgenciasDestino: return {"Código agencia destino", "Nombre agencia destino", "InfEstEnviosDes"};
    case AgrupacionEstEnvios::AgenciasCargo: break;
    }
    return {"Código agencia cargo", "Nombre agencia cargo", "InfEstEnviosCar"};
}

} // namespace

TfInfEstEnvios::TfInfEstEnvios(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfEstEnvios"_s);
    setWindowTitle(u"Estadística de envíos"_s);
    // The model is a child of the form, but it holds the two tables by reference: they belong to
    // fcdmConsultas, which has to outlive it.
    m_modelo = new ModeloInfEstEnvios(fcdmConsultas->tbEstEnvios, fcdmConsultas->tbEstEnviosDet, this);
    creaFiltros();
    creaRejilla();
    m_grafico = new GraficoEstadistica(*grInfBase(), *grdInfBase(), *pnRejillas(), *pnFiltro(), u"V_COD_AGE"_s, kSeriesTotales);
    m_grafico->NombraPrimero(u"grdInfBaseGrafTotales"_s, u"grlInfBaseGrafTotales"_s, u"Gráfico Totales"_s);
    // The result is kept because chbVerMediasClick needs it to show or hide this set.
    m_medias = m_grafico->AnadeConjunto(u"grdInfBaseGrafMedias"_s, u"grlInfBaseGrafMedias"_s, u"Gráfico medias"_s, kSeriesMedias);
    // The key of a shipment is its charge branch, its origin branch and its delivery note. mid
    // counts from zero, so 12 is the thirteenth character; a code of 12 characters or fewer gives
    // an empty note, and one of 15 gives three characters.
    m_envios = new NivelEnviosEstadistica(*this, *m_grafico, m_modelo->Detalle(),
                                          {u"grdInfBaseDetalle"_s, u"grlInfBaseDetalle"_s, QString(), u"barGraficos"_s, u"bbtnEnvios"_s},
                                          kColumnasEstEnviosDet,
                                          [](const dataset::MemTable& detalle) {
                                              // The delivery note is the shipment code's characters 13 to 22.
                                              return NivelEnviosEstadistica::ClaveEnvio{detalle.value(u"V_COD_AGE_CARGO"_s).toString(),
                                                                                        detalle.value(u"V_COD_AGE_ORI"_s).toString(),
                                                                                        detalle.value(u"V_ENVIO"_s).toString().mid(12, 10)};
                                          },
                                          [this] { bbtnVerGraficoClick(); });
    grdInfBaseDetalle = m_envios->Vista();
    grlInfBaseDetalle = m_envios->Nivel();
    grdInfBaseDetalle->setFooterVisible(false);
    // The field stores M or T, and the grid shows the word for it.
    grdInfBaseDetalle->columnByField(u"V_FRANJA_HORARIA"_s)->setImageItems({{u"M"_s, u"Mañana"_s, 0}, {u"T"_s, u"Tarde"_s, -1}});
    // Hides the charge branch's columns among the shipments, as the default grouping does, but
    // also sets the branch captions to that grouping. The neutral captions therefore have to be
    // put back after this call and not before it.
    OrganizaNiveles(AgrupacionEstEnvios::AgenciasCargo);
    // Until the first query the branch columns keep their own captions.
    grdInfBase()->columnByField(u"V_COD_AGE"_s)->setCaption(u"Código agencia"_s);
    grdInfBase()->columnByField(u"LV_NOM_AGE"_s)->setCaption(u"Nombre agencia"_s);
    // The box starts unchecked, so the average columns start hidden.
    MuestraMedias();
    // clicked does not fire when code checks the box, which is why FormCreate calls MuestraMedias
    // itself.
    connect(m_resultados->chbVerMedias, &QCheckBox::clicked, this, [this] { EjecutaComando([this] { chbVerMediasClick(); }); });
}

// Lays out three tab widgets side by side: dates, the conditions on the shipments, and results.
// The middle one alone has a stretch factor and takes the width left over.
void TfInfEstEnvios::creaFiltros()
{
    // The combo tabs split their combos into two columns to fit this height.
    pnFiltro()->setFixedHeight(210);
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
    m_tipoServ = new PaginaListaDiasEntrega(NombresTipoServEstEnvios(), DisposicionDiasEntrega(), pcRangoAgencias);
    m_estado = new PaginaEstadoEstEnvios(pcRangoAgencias);
    m_incidencias = new PaginaIncidenciasEstEnvios(pcRangoAgencias);
    m_otras = PaginaCombosEstEnvios::Otras(pcRangoAgencias);
    m_otrasTablas = PaginaCombosEstEnvios::OtrasTablas(pcRangoAgencias);
    // The tabs appear in the order of this list. Its type is written out because the pages are of
    // different classes and a bare braced list could not deduce a common one.
    for (PaginaFormulario* p : std::initializer_list<PaginaFormulario*>{m_cargo, m_origen, m_destino, m_tipoServ, m_estado, m_incidencias,
                                                                         m_otras, m_otrasTablas})
        p->AnadeA(*pcRangoAgencias);
    fila->addWidget(pcRangoAgencias, 1);

    pcAgrupar = new QTabWidget(pnFiltro());
    pcAgrupar->setObjectName(u"pcAgrupar"_s);
    m_resultados = new PaginaResultadosEstEnvios(pcAgrupar);
    m_resultados->AnadeA(*pcAgrupar);
    fila->addWidget(pcAgrupar);
}

// Needs the model, whose branch table feeds the grid, and has to run before anything looks up a
// column by its field.
void TfInfEstEnvios::creaRejilla()
{
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(&m_modelo->Maestro());
    for (const ColumnaEstEnvios& c : kColumnasEstEnvios) {
        const QString campo = QString::fromUtf8(c.campo);
        // The column's name is the grid's name followed by the field, as in grdInfBaseV_COD_AGE,
        // which keeps it unique within the form.
        vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf8(c.titulo), c.tag);
    }
}

// Sets the footer and group summaries of the branch grid. It reads the display formats on each
// call, and FormShow calls it, so each showing uses the formats then in force.
void TfInfEstEnvios::ConfiguraTotales()
{
    const widgets::DisplayFormats& formatos = widgets::displayFormats();
    const QString media = u"Media: "_s;
    widgets::GridTableView* vista = grdInfBase();
    using widgets::SummaryKind;
    // Averages are averaged and totals are summed; the percentage is averaged too, as adding the
    // branches' percentages would mean nothing. That average gives each branch the same weight: 50
    // % of 10 shipments and 100 % of 1000 show 75 %.
    const struct {
        const char* campo;
        SummaryKind tipo;
        QString pie, grupo;
    } totales[] = {
        {"V_COD_AGE", SummaryKind::Count, u"Total: 0 agencia/s"_s, u"Nº de agencias: 0"_s},
        {"CF_POR_SEL", SummaryKind::Average, media + formatos.porcentaje, media + formatos.porcentaje},
        {"F_MEDIA_BULTOS", SummaryKind::Average, media + formatos.real, media + formatos.real},
        {"F_MEDIA_PESO", SummaryKind::Average, media + formatos.real, media + formatos.real},
        {"F_MEDIA_PORTE_DEB", SummaryKind::Average, media + formatos.real, media + formatos.real},
        {"F_MEDIA_REEMB", SummaryKind::Average, media + formatos.real, media + formatos.real},
        {"F_TOTAL_PESO", SummaryKind::Sum, QString(), QString()},
        {"F_TOTAL_PORTE_DEB", SummaryKind::Sum, QString(), QString()},
        {"F_TOTAL_REEMB", SummaryKind::Sum, QString(), QString()},
        {"I_ENVIOS", SummaryKind::Sum, QString(), QString()},
        {"I_TOTAL_BULTOS", SummaryKind::Sum, QString(), QString()},
        {"I_TOTAL_ENVIOS", SummaryKind::Sum, QString(), QString()},
    };
    // FormShow can run more than once, and the loop below adds a group summary for each entry, so
    // the earlier ones are removed first.
    vista->clearGroupSummaries();
    for (const auto& t : totales) {
        widgets::GridColumn* columna = vista->columnByField(QString::fromUtf8(t.campo));
        vista->setFooterSummary(columna, t.tipo, t.pie);
        // The count is of rows and not of one column's values, so it is added without a column.
        vista->addGroupSummary(t.tipo == SummaryKind::Count ? nullptr : columna, t.tipo, t.grupo);
    }
}

// Shapes both levels for a grouping: the shipments lose the code and name of the branch they are
// grouped under, which the row above already shows, and the branch columns take its captions. The
// other two pairs are made visible again, so a change of grouping leaves nothing hidden from the
// one before. It needs the columns of both grids to exist.
void TfInfEstEnvios::OrganizaNiveles(AgrupacionEstEnvios agrupacion)
{
    const QString columna = ColumnaAgrupacionEstEnvios(agrupacion);
    for (const QString& campo : {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_COD_AGE_DES"_s}) {
        const bool agrupada = campo == columna;
        grdInfBaseDetalle->columnByField(campo)->setVisible(!agrupada);
        // mid(5) drops "V_COD", so V_COD_AGE_ORI leaves _AGE_ORI and gives V_NOM_AGE_ORI.
        grdInfBaseDetalle->columnByField(u"V_NOM"_s + campo.mid(5))->setVisible(!agrupada);
    }
    const TextosAgrupacion textos = textosAgrupacion(agrupacion);
    grdInfBase()->columnByField(u"V_COD_AGE"_s)->setCaption(QString::fromUtf8(textos.codigo));
    grdInfBase()->columnByField(u"LV_NOM_AGE"_s)->setCaption(QString::fromUtf8(textos.nombre));
}

// Reads the box instead of taking a parameter, so it can be called at any point after the tabs and
// the grid exist and gives the same result when repeated.
void TfInfEstEnvios::MuestraMedias()
{
    const bool medias = m_resultados->chbVerMedias->isChecked();
    for (const QString& campo : kMediasEstEnvios)
        grdInfBase()->columnByField(campo)->setVisible(medias);
}

// The lists have to be filled before any kept code can be checked in them, and the enabled states
// are set last, from the choices then in place.
void TfInfEstEnvios::FormCreate()
{
    TfInfBase::FormCreate();
    // The branches are limited to those the session's user may see. Origin and destination copy
    // this list, so it has to be loaded before them, and the same limit then holds for all three.
    m_cargo->Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s, FiltroAgenciasActivasUsuario(SesionActiva.TipoUsuario, SesionActiva.CodCentroRegional));
    m_origen->CopiaDe(*m_cargo);
    m_destino->CopiaDe(*m_cargo);
    m_tipoServ->Carga(fcdmConsultas->tbConsTipoServ, u"V_DES"_s);
    m_estado->Carga(fcdmConsultas->tbConsTipoEstados, u"V_DES"_s, kFiltroEstadosEstEnvios);
    // Copies the items just loaded, so it cannot come before the line above.
    m_estado->CopiaEstados();
    m_incidencias->Carga(fcdmConsultas->tbConsTipoInc, u"V_DES"_s, kFiltroIncEstEnvios);
    // The lists as their boxes were kept, then the codes the profile kept checked again.
    for (PaginaListaConTodos<>* p : {static_cast<PaginaListaConTodos<>*>(m_cargo), m_origen, m_destino, m_tipoServ,
                                     static_cast<PaginaListaConTodos<>*>(m_estado), static_cast<PaginaListaConTodos<>*>(m_incidencias)}) {
        // The order matters: marking the whole list after its kept codes were checked would
        // overwrite them.
        MarcaListaChequeo(*p->chlbLista(), p->chbTodas()->isChecked());
        GuardaListaChequeo(*p->chlbLista(), QString(), DirectorioUsuario(u"ini"_s));
    }
    GuardaListaChequeo(*m_estado->chlbEstadoPasado, QString(), DirectorioUsuario(u"ini"_s));
    // Boxes checked by code do not emit clicked, so pulsado has not run for them and the list is
    // enabled here by the same rule.
    m_estado->chlbEstadoPasado->setEnabled(m_estado->chbEstadoPasado->isChecked() || m_estado->chbEstadoNoPasado->isChecked());
    // The same rule as the tab's own connection, applied outright so that it holds even if the
    // index never changed.
    m_otrasTablas->Combo(ComboEstEnvios::Grave)->setEnabled(m_otrasTablas->Combo(ComboEstEnvios::Seguimto)->currentIndex() != 2);
    m_cargo->HabilitaClientes();
    // The constructor hid the averages for an unchecked box; this follows the box as it stands
    // now.
    MuestraMedias();
}

// Each showing starts on the charge branch tab with the graph hidden, whatever was left open
// before.
void TfInfEstEnvios::FormShow()
{
    TfInfBase::FormShow();
    ConfiguraTotales();
    m_fechas->PasoMostrar();
    pcRangoAgencias->setCurrentWidget(m_cargo);
    m_grafico->Oculta();
}

// Registers the properties that carry the user's choices. The check lists are not here: FormCreate
// handles their codes through GuardaListaChequeo.
void TfInfEstEnvios::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    // Each choice by a name of its own, so that the profile tells them apart.
    for (widgets::RadioGroup* g : {m_fechas->rgBusqFecha, m_resultados->rgAgr})
        for (int i = 0; i < g->itemCount(); ++i) {
            // The number is the item's position, so rgAgr gives rgAgr0, rgAgr1 and rgAgr2.
            // Reordering the items would make a kept choice point to another one.
            g->button(i)->setObjectName(g->objectName() + QString::number(i));
            RegistraPropiedades(g->button(i), {u"checked"_s});
        }
    // The kinds of shipment exist on the "Otras tablas" tab alone, so they are taken from there.
    const TipoEnvioDiasEntrega& tipos = m_otrasTablas->Tipos();
    for (QCheckBox* c : {m_cargo->chbTodas(), m_origen->chbTodas(), m_destino->chbTodas(), m_tipoServ->chbTodas(), m_cargo->chbCli,
                         m_estado->chbTodas(), m_estado->chbEstadoPasado, m_estado->chbEstadoNoPasado, m_incidencias->chbTodas(),
                         m_incidencias->chbResueltas, m_incidencias->chbSinResolver, tipos.chbLocal, tipos.chbReg, tipos.chbNac,
                         m_resultados->chbVerMedias})
        RegistraPropiedades(c, {u"checked"_s});
    // The enabled state is registered with the text, as the two customer fields can be disabled.
    for (QLineEdit* e : {m_cargo->edCliDesde, m_cargo->edCliHasta})
        RegistraPropiedades(e, {u"text"_s, u"enabled"_s});
    // The index is kept and not the text, so the order of the combos' items also matters to kept
    // profiles.
    for (PaginaCombosEstEnvios* p : {m_otras, m_otrasTablas})
        for (const auto& [combo, cbb] : p->Combos())
            RegistraPropiedades(cbb, {u"currentIndex"_s});
}

// Gives each filter control the line of keys that work on it. A control added to a tab needs its
// entry here as well as in RegistraPreferencias.
void TfInfEstEnvios::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    const QString marcar = kMarcarEstEnvios + u", "_s + kTeclasEstEnvios;
    const TipoEnvioDiasEntrega& tipos = m_otrasTablas->Tipos();
    for (const QObject* c : std::initializer_list<const QObject*>{
             m_fechas->rgBusqFecha, m_resultados->rgAgr, m_resultados->chbVerMedias, m_cargo->chbTodas(), m_origen->chbTodas(),
             m_destino->chbTodas(), m_tipoServ->chbTodas(), m_cargo->chbCli, m_estado->chbTodas(), m_estado->chbEstadoPasado,
             m_estado->chbEstadoNoPasado, m_incidencias->chbTodas(), m_incidencias->chbResueltas, m_incidencias->chbSinResolver,
             tipos.chbLocal, tipos.chbReg, tipos.chbNac})
        setAyudaTeclado(c, marcar);
    // The groups have their text from the loop above; their buttons are widgets of their own and
    // get the same one.
    for (widgets::RadioGroup* g : {m_fechas->rgBusqFecha, m_resultados->rgAgr})
        for (int i = 0; i < g->itemCount(); ++i)
            setAyudaTeclado(g->button(i), marcar);
    for (widgets::DateEdit* fecha : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(fecha, u"[F3] Buscar fecha, "_s + kTeclasEstEnvios);
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    // These lists get a shorter text, without the filter key or the keys for moving between
    // fields.
    for (PaginaListaConTodos<>* p : {static_cast<PaginaListaConTodos<>*>(m_cargo), m_origen, m_destino, m_tipoServ,
                                     static_cast<PaginaListaConTodos<>*>(m_estado), static_cast<PaginaListaConTodos<>*>(m_incidencias)})
        setAyudaTeclado(p->chlbLista(), kMarcarEstEnvios + u", [Esc] Cerrar"_s);
    setAyudaTeclado(m_estado->chlbEstadoPasado, kMarcarEstEnvios + u", [Esc] Cerrar"_s);
    for (QLineEdit* e : {m_cargo->edCliDesde, m_cargo->edCliHasta})
        setAyudaTeclado(e, u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    for (PaginaCombosEstEnvios* p : {m_otras, m_otrasTablas})
        for (const auto& [combo, cbb] : p->Combos())
            setAyudaTeclado(cbb, kTeclasEstEnvios);
}

// Reads the tabs, checks the query and fetches. A query that is not valid shows its messages and
// ends before the tables are touched, so the rows and the layout of the last fetch stay, while the
// graph is already hidden.
void TfInfEstEnvios::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    m_grafico->Oculta();
    // A reference to the model's own filter, so the reads below change it at once, even if the
    // query is then refused. That is why the grouping of the rows shown is kept apart, in the
    // model's Agrupacion.
    FiltroInfEstEnvios& filtro = m_modelo->Filtro();
    m_fechas->Lee(filtro);
    m_cargo->Lee(filtro);
    filtro.ageOri = m_origen->Seleccion();
    filtro.ageDes = m_destino->Seleccion();
    filtro.tipoServ = m_tipoServ->Seleccion();
    m_estado->Lee(filtro);
    m_incidencias->Lee(filtro);
    m_otras->Lee(filtro);
    m_otrasTablas->Lee(filtro);
    // Consulta builds its texts from the filter, so each tab has to be read before it is called.
    filtro.agrupacion = m_resultados->Agrupacion();
    const ConsultaEstEnvios consulta = m_modelo->Consulta();
    if (!consulta.valida()) {
        for (const FilterMessage& m : consulta.mensajes)
            showFilterMessage(m);
        return;
    }
    dataset::MemTable& maestro = m_modelo->Maestro();
    // Keeps the grid from following the table while its rows are replaced. The controls come back
    // when the function returns, after OrganizaNiveles on a successful run, so the new rows and
    // the new captions appear together.
    maestro.disableControls();
    // The grid's controls come back on every way out, a failing fetch included.
    const std::unique_ptr<dataset::MemTable, void (*)(dataset::MemTable*)> habilita(&maestro, [](dataset::MemTable* t) { t->enableControls(); });
    // The title and the date texts are taken now, with the query they describe, so a later print
    // still matches the rows if the user has changed the dates since.
    m_modelo->Aplica(consulta, filtro.agrupacion, {TituloFechaEstEnvios(filtro.fecha), m_fechas->TextoDesde(), m_fechas->TextoHasta()});
    // The shipments' columns follow the grouping only once its rows came: a refused or failed run
    // keeps the last layout.
    OrganizaNiveles(filtro.agrupacion);
}

void TfInfEstEnvios::bbtnVerGraficoClick()
{
    m_grafico->Muestra();
}

// Keeps the grid and the graph in step: the average columns and the set of average series appear
// and disappear together.
void TfInfEstEnvios::chbVerMediasClick()
{
    MuestraMedias();
    m_grafico->MuestraConjunto(m_medias, m_resultados->chbVerMedias->isChecked());
}

// Does nothing beyond the base's step unless a query was fetched and left rows. The test of
// Agrupacion also protects the dereference below, as it is empty until the first fetch.
void TfInfEstEnvios::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    const dataset::MemTable& maestro = m_modelo->Maestro();
    if (!maestro.isActive() || maestro.isEmpty() || !m_modelo->Agrupacion())
        return;
    // The print of the grouping the rows were fetched by.
    m_envios->Imprime(QString::fromUtf8(textosAgrupacion(*m_modelo->Agrupacion()).informe), m_modelo->TextosInforme(), false);
}

void TfInfEstEnvios::acIrEnvioExecute()
{
    m_envios->IrEnvio();
}
