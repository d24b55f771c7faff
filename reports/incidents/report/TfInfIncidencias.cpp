/*
 * Runs the incident report window: the filter pages are read into a FiltroInfIncidencias,
 * ConsultaInfIncidencias turns that into a query fragment, and the fragment's text goes as the
 * "AddSQL" parameter into the table that feeds the grid. The constructor builds the widgets,
 * FormCreate fills the lists, and every FormShow stores the central branch's code, presets the
 * filter and applies it. The model object carries the opening mode, the central branch and the
 * texts of the last accepted query, which printing reads instead of the controls. Opening a
 * shipment and marking actions solved both take their keys from the table's rows.
 */
#include "reports/incidents/report/TfInfIncidencias.h"

#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "data/DataModuleHandlers.h"
#include "data/FiltrosVisibilidad.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/RangoClientes.h"
#include "framework/forms/RangoFechas.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/incidents/report/PaginasIncidencias.h"
#include "shipments/routines/SolucionaActuaciones.h"

#include <QtCore/QDate>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace informes;
using widgets::ColumnTag::Entero;
using widgets::ColumnTag::Fecha;
using widgets::ColumnTag::FechaHora;
using widgets::ColumnTag::Hora;
using widgets::ColumnTag::Real;

namespace {

// CargaAyudasTeclado joins these three help texts with ", ", so none of them starts or ends with a
// separator.
const QString kIrEnvioInc = u"[F9] Ir a envío asociado"_s;
const QString kTeclasInc = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString kMarcarInc = u"[Espacio] Marcar/Desmarcar"_s;
// Serves both the incident types and the action types, whose active flag is B_ACTIVA; the states
// call theirs B_ACTIVO and so need a filter of their own. The parentheses matter: without them
// "and" would bind first and inactive rows with 'E' would pass.
const QString kFiltroTiposInc = u"B_ACTIVA <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'E')"_s;
const QString kFiltroEstadosInc = u"B_ACTIVO <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'E')"_s;

// A tag of 0 asks for no special column type. An entry that leaves out the last value is visible,
// so just the hidden columns spell out false.
struct ColumnaInc {
    const char* campo;
    const char* titulo;
    int tag;
    bool visible = true;
};
// The order here is the order in which creaRejilla adds the columns. Hiding a column does not take
// its field away: I_ID_INCI is hidden, yet bbtnSolucionadoClick reads it from the table for each
// selected row.
const ColumnaInc kColumnasInc[] = {
    {"V_COD_AGE_CARGO", "Agencia Cargo", 0},
    {"V_COD_AGE_ORI", "Agencia Origen", 0},
    {"V_ALBARAN", "Albarán", 0},
    {"V_COD_AGE_DES", "Agencia Destino", 0},
    {"V_COD_TIPO_EST", "Estado", 0},
    {"V_DES_TIPO_EST", "Desc. estados", 0},
    {"D_FECHA", "Fecha Tránsito", Fecha},
    {"D_FEC_ENTR", "Fecha Entrega", Fecha},
    {"V_COD_TIPO_SERV", "Tipo Servicio", 0},
    {"V_COD_CLI", "Cliente", 0},
    {"V_NOM_ORI", "Remitente", 0},
    {"V_NOM_AGE_CARGO", "Nombre age. cargo", 0},
    {"V_NOM_AGE_ORI", "Nombre age. origen", 0},
    {"V_NOM_AGE_DES", "Nombre age. destino", 0},
    {"V_COD_TIPO_INC", "Código Incidencia", 0},
    {"V_DES", "Descripción Incidencia", 0},
    {"B_RESUELTA", "Resuelta", 0},
    {"D_FEC_HORA_ALTA_INCI", "Fecha/hora alta incidencia", FechaHora},
    {"T_OBS", "Observaciones incidencias", 0},
    {"F_PESO_VOLPES", "Peso sorter", Real},
    {"D_FEC_HORA_CONCERT", "Fecha/hora de entrega concertada", FechaHora},
    {"B_LLAMADA_VERIFICADA", "Llamada verificada", 0},
    {"I_ID_INCI", "ID incidencia", Entero, false},
    {"B_ULT_INCI", "Última incidencia", 0},
    {"I_BUL", "Nº de Bultos", Entero},
    {"V_NOM_DES", "Destinatario", 0},
    {"V_POB_DES", "Población destinatario", 0},
    {"V_TIPO_VIA_DES", "Vía destinatario", 0},
    {"V_DIR_DES", "Dirección destinatario", 0},
    {"V_NUM_DES", "Núm. destinatario", 0},
    {"V_PISO_DES", "Piso destinatario", 0},
    {"V_REF", "Referencia", 0},
    {"V_ULT_CP", "Ult. código postal", 0},
    {"V_ULT_TIPO_VIA", "Últ. vía", 0},
    {"V_ULT_DIR", "Últ. dirección", 0},
    {"V_ULT_NUM", "Últ. número", 0},
    {"V_ULT_PISO", "Últ. piso", 0},
    {"V_COD_TIPO_ACTU", "Codigo Actuación", 0},
    {"V_DES_TIPO_ACTU", "Descripción actuación", 0},
    {"D_FEC_HORA_ALTA_ACTU", "Fecha/hora actuación ", FechaHora},
    {"T_OBS_ACTU", "Observaciones actuación", 0},
    {"V_TIPO", "Tipo de cargo", 0},
    {"V_COD_CARGO_A", "Cargo a", 0},
    {"V_COD_AGE", "Agencia receptora", 0, false},
    {"V_COD_AGE_USU", "Agencia Emisora", 0, false},
    {"B_LEIDA", "Leída", 0},
    {"B_ULT_ACTU", "Última actuación", 0},
    {"SD_HORA_INC", "Hora incidencia", Hora},
    {"V_PERS_CONTACTO", "Persona de contacto", 0},
    {"T_OBS_SEG", "Obs. de seguimiento", 0},
    {"B_GRAVE_SEG", "Seguimiento grave", 0},
    {"D_FEC_HORA_ALTA_SEG", "Fecha/hora de seguimiento", FechaHora},
    {"V_REF_2", "Referencia 2", 0},
    {"V_REF_3", "Referencia 3", 0},
    {"I_NUM_INTENTOS", "Nº. Intentos reparto", Entero},
    {"I_NUM_INTENTOS_REP_FALTA_TIEMPO", "Nº. Intentos reparto por falta de tiempo", Entero},
    {"B_ALMACEN", "Estacionado", 0},
    {"D_FEC_ESTACIONAMIENTO", "Fecha estacionamiento", FechaHora},
    {"V_COD_PUN_LEC", "Cód. Punto lectura", 0},
    {"V_DES_PUN_LEC", "Desc. Punto lectura", 0},
    {"V_COD_AGE_PUN_LEC", "Agencia punto lectura", 0},
    {"V_NOM_AGE_PUN_LEC", "Nombre agencia punto lectura", 0},
    {"D_FEC_HORA_LEC", "Fecha y hora última lectura", FechaHora},
    {"V_COD_REP", "Cód. Repartidor", 0},
    {"V_NOM_REP", "Nombre repartidor", 0},
    {"V_CP_ORI", "Cód. Postal origen", 0},
    {"V_CP_DES", "Cód. Postal destino", 0},
    {"V_COD_USU_GESTOR", "Cod. Usu. Gestor", 0},
    {"V_NOM_USU_GESTOR", "Nom. Usu. Gestor", 0},
    {"B_SOLUCIONADO", "Solucionado", 0},
    {"V_COD_USU_ALTA", "Cód. Usu. Alta actu", 0},
    {"V_NOM_USU_ALTA", "Nom. Usu. Alta actu", 0},
    {"B_PARTE_SINIESTRO", "Parte siniestro", 0},
};

// The comparison is exact and case-sensitive, so with the list {"1", "3"} the type "3" gives true,
// while "2", "13" and an empty type give false.
bool esTipo(const QString& tipo, std::initializer_list<const char*> tipos)
{
    for (const char* t : tipos)
        if (tipo == QLatin1StringView(t))
            return true;
    return false;
}

} // namespace

TfInfIncidencias::TfInfIncidencias(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfIncidencias"_s);
    setWindowTitle(u"Informe de incidencias"_s);
    creaFiltros();
    creaRejilla();
    m_otros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s,
                             {{u"bbtnEnvios"_s, u"Ir a envío"_s}, {u"bbtnSolucionado"_s, u"Marcar como solucionado"_s}});
    connect(m_otros, &widgets::BarManager::triggered, this, [this](const QString& nombre) {
        QAction* boton = m_otros->action(nombre);
        // The button's state is tested again here, so a trigger that arrives by name while the
        // button is hidden or disabled does nothing. This matters for "bbtnSolucionado", which
        // CompruebaPermisos enables and FormShow shows under separate conditions.
        if (!boton->isVisible() || !boton->isEnabled())
            return;
        if (nombre == u"bbtnEnvios")
            EjecutaComando([this] { acIrEnvioExecute(); });
        else if (nombre == u"bbtnSolucionado")
            EjecutaComando([this] { bbtnSolucionadoClick(); });
    });
    connect(accion(u"acIrEnvio"_s), &QAction::triggered, this, [this] { EjecutaComando([this] { acIrEnvioExecute(); }); });
}

TfInfIncidencias::~TfInfIncidencias() = default;

void TfInfIncidencias::creaFiltros()
{
    pnFiltro()->setFixedHeight(250);
    auto* capa = new QHBoxLayout(pnFiltro());
    const ContextoPagina<ModeloInfIncidencias> contexto{*this, m_modelo};

    m_pcFechas = new QTabWidget(pnFiltro());
    m_pcFechas->setObjectName(u"pcFechas"_s);
    // The dates have a tab widget of their own, apart from the one that holds the other pages, and
    // so stay in view whichever of those is selected.
    m_fechas = new PaginaFechasInc(contexto, TextosFechaInfIncidencias(), m_pcFechas);
    m_fechas->AnadeA(*m_pcFechas);
    capa->addWidget(m_pcFechas);

    m_pcRangoAgencias = new QTabWidget(pnFiltro());
    m_pcRangoAgencias->setObjectName(u"pcRangoAgencias"_s);
    capa->addWidget(m_pcRangoAgencias, 1);
    m_cargo = new PaginaCargoInc(contexto, m_pcRangoAgencias);
    // The member pointer tells this page which field of the filter it serves; the three list pages
    // share one class and differ in their names, titles and that pointer.
    m_ageOri = new PaginaListaInc({u"tsAgeOri"_s, u"&Origen"_s, u"chlbAgeOri"_s, u"chbAgeOri"_s, u"Todas"_s}, &FiltroIncidencias::ageOri, contexto,
                                  m_pcRangoAgencias);
    m_ageDes = new PaginaListaInc({u"tsAgeDes"_s, u"Desti&no"_s, u"chlbAgeDes"_s, u"chbAgeDes"_s, u"Todas"_s}, &FiltroIncidencias::ageDes, contexto,
                                  m_pcRangoAgencias);
    m_estadoUlt = new PaginaListaInc({u"tsEstadoUlt"_s, u"&Últ. estado"_s, u"chlbEstadoUlt"_s, u"chbEstadoUlt"_s, u"Todos"_s},
                                     &FiltroIncidencias::estadoUlt, contexto, m_pcRangoAgencias);
    m_incidencias = new PaginaIncidenciasInc(contexto, {u"chbEnviosPropios"_s, u"Envíos propios"_s}, {u"chbEnviosRecibidos"_s, u"Envíos recibidos"_s},
                                             m_pcRangoAgencias);
    m_actuaciones = new PaginaActuacionesInc(contexto, true, m_pcRangoAgencias);
    m_tiposEnvio = new PaginaCasillasInc(u"tsTiposEnvio"_s, u"Tipo de en&víos"_s, PaginaCasillasInc::TiposRegistro(), contexto, m_pcRangoAgencias);
    m_tipos = new PaginaCasillasInc(u"tsTipo"_s, u"Tipo"_s, PaginaCasillasInc::TiposCargo(), contexto, m_pcRangoAgencias);
    // Filtro, FormCreate, RegistraPreferencias and CargaAyudasTeclado all walk this list. A page
    // left out of it would be neither read into the filter nor given its tab by the loop below,
    // and the order here is also the order of the tabs.
    m_paginas = {m_fechas, m_cargo, m_ageOri, m_ageDes, m_estadoUlt, m_incidencias, m_actuaciones, m_tiposEnvio, m_tipos};
    for (PaginaFiltroInc* p : m_paginas)
        if (p != m_fechas)
            p->AnadeA(*m_pcRangoAgencias);
}

void TfInfIncidencias::creaRejilla()
{
    // The table belongs to the data module and not to this window, which just keeps its address.
    // Whatever else uses the same table sees the same rows and the same current record.
    m_tabla = &fcdmConsultas->tbInfIncidencias;
    m_modelo.setTabla(m_tabla);
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(m_tabla);
    for (const ColumnaInc& c : kColumnasInc) {
        // The column's name is "grdInfBase" followed by the field, so V_ALBARAN becomes
        // "grdInfBaseV_ALBARAN". The titles hold accented letters in plain char strings, hence
        // fromUtf8.
        widgets::GridColumn* columna =
            vista->addColumn(u"grdInfBase"_s + QString::fromUtf8(c.campo), QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo), c.tag);
        columna->setVisible(c.visible);
    }
    // The footer looks up its column by field, so it has to come after the loop that adds the
    // columns.
    vista->setFooterSummary(vista->columnByField(u"V_COD_AGE_CARGO"_s), widgets::SummaryKind::Count, u"Total: 0 incidencia/s"_s);
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de incidencias: 0"_s);
    // The constructor creates m_otros after the grid. The handler captures the window and reads
    // the member when a cell is double-clicked, by which time the bar exists; capturing the
    // pointer's value here would keep a null.
    vista->setCellDoubleClickHandler([this] {
        if (QAction* ir = m_otros->action(u"bbtnEnvios"_s); ir && ir->isEnabled() && ir->isVisible())
            acIrEnvioExecute();
    });
}

void TfInfIncidencias::FormCreate()
{
    TfInfBase::FormCreate();
    // The charged-branch page loads the branches first because the origin and destination pages
    // copy their lists from it; copying before this line would find nothing loaded.
    m_cargo->Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s);
    m_ageOri->CopiaDe(*m_cargo);
    m_ageDes->CopiaDe(*m_cargo);
    m_estadoUlt->Carga(fcdmConsultas->tbConsTipoEstados, u"V_DES"_s, kFiltroEstadosInc);
    m_incidencias->Carga(fcdmConsultas->tbConsTipoInc, u"V_DES"_s, kFiltroTiposInc);
    m_actuaciones->Carga(fcdmConsultas->tbConsTipoActu, u"V_DES"_s, kFiltroTiposInc);
    for (const PaginaFiltroInc* p : m_paginas)
        for (const ListaConTodos* l : p->Listas()) {
            // Each list starts out marked according to its own "all" box. The lists must have been
            // filled by the loads above, or there would be no items to mark.
            MarcaListaChequeo(*l->lista, l->todos->isChecked());
            GuardaListaChequeo(*l->lista, QString(), DirectorioUsuario(u"ini"_s));
        }
    m_cargo->HabilitaClientes();
}

void TfInfIncidencias::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    RegistraPropiedades(m_fechas->cbbFechas, {u"currentIndex"_s});
    for (widgets::RadioGroup* g : {m_incidencias->rgInciMostrar, m_actuaciones->rgActuMostrar})
        for (int i = 0; i < g->itemCount(); ++i) {
            // Each radio button gets its group's object name plus its index, so the first ends in
            // 0 and the third in 2. The name is set before the button is registered, which gives
            // every button a distinct one; reordering the items would shift the names to other
            // options.
            g->button(i)->setObjectName(g->objectName() + QString::number(i));
            RegistraPropiedades(g->button(i), {u"checked"_s});
        }
    // The boxes of the shipment types page are the ones kept out of the registered preferences.
    for (const PaginaFiltroInc* p : m_paginas)
        if (p != m_tiposEnvio)
            for (QCheckBox* c : p->CasillasPerfil())
                RegistraPropiedades(c, {u"checked"_s});
    for (QLineEdit* e : {m_cargo->edCliDesde, m_cargo->edCliHasta})
        RegistraPropiedades(e, {u"text"_s, u"enabled"_s});
}

QString TfInfIncidencias::variable(const QString& nombre) const
{
    // The table of general variables is opened at the first request and left open, so later
    // requests read the rows already fetched.
    if (!fcdmConsultas->tbConsVarGen.isActive())
        fcdmConsultas->tbConsVarGen.open();
    const core::Variant v = datamodule::generalVariable(fcdmConsultas->tbConsVarGen, nombre);
    // An unassigned or null value comes back as an empty string, so callers have one case to
    // handle: presets() turns it into 0 days.
    return v.isUnassigned() || v.isNull() ? QString() : v.toString();
}

void TfInfIncidencias::FormShow()
{
    TfInfBase::FormShow();
    // This has to precede presets() and the button's visibility below, since EsCentral is asked in
    // both and the query's user data also takes the central branch from the model.
    m_modelo.setCodAgeCentral(variable(u"CodAgeCentral"_s));
    m_pcRangoAgencias->setCurrentIndex(0);
    RangoFechasHoy(*m_fechas->cdeDesde, *m_fechas->cdeHasta);
    m_tiposEnvio->setVisibleEnPaginas(esTipo(SesionActiva.TipoUsuario, {"1", "3"}));
    // Rows left from an earlier showing are dropped first. bbtnAplicarFiltroClick keeps the old
    // rows when its check fails, so without this a rejected preset would leave them on screen.
    if (m_tabla->isActive())
        m_tabla->close();
    presets();
    m_otros->action(u"bbtnSolucionado"_s)->setVisible(m_modelo.EsCentral(SesionActiva.CodAgencia));
}

// The alert filter, run at once; the alert opening keeps to the actions addressed to the branch.
void TfInfIncidencias::presets()
{
    // A missing or unreadable "DiasMaxAlertas" is 0 days, so that "Desde" never falls after "Hasta".
    bool numero = false;
    // With "7" and today 15 March the range runs from 8 to 15 March. With "abc", "0" or "-3" it is
    // today alone.
    const int dias = variable(u"DiasMaxAlertas"_s).trimmed().toInt(&numero);
    const QDate hoy = QDate::currentDate();
    m_fechas->cdeDesde->setDate(core::DateTime::fromDate(hoy.addDays(numero && dias > 0 ? -dias : 0)));
    m_fechas->cdeHasta->setDate(core::DateTime::fromDate(hoy));
    // The index is cast from the enum here and back to it in Filtro(), so the combo's entries must
    // stay in the order of FechaInfIncidencias.
    m_fechas->cbbFechas->setCurrentIndex(int(FechaInfIncidencias::AltaActuacion));
    PaginaActuacionesInc& a = *m_actuaciones;
    // These boxes are touched just for the alert opening; a normal one leaves them as they are.
    // The central branch also gets its own actions, any other branch only the received ones.
    if (m_modelo.Alerta()) {
        a.chbActuPropias->setChecked(m_modelo.EsCentral(SesionActiva.CodAgencia));
        a.chbActuRecibidas->setChecked(true);
        a.chbSinActuRecibidas->setChecked(false);
    }
    m_incidencias->rgInciMostrar->setItemIndex(1);
    m_incidencias->chbResueltas->setChecked(true);
    m_incidencias->chbSinResolver->setChecked(true);
    a.chbTodas()->setChecked(false);
    a.chlbLista()->checkAll(false);
    dataset::MemTable& alertas = fcdmConsultas->tbConsVarGenTipoActuAlertas;
    // Closing and reopening reads the alert types anew at each showing instead of reusing rows
    // fetched earlier.
    if (alertas.isActive())
        alertas.close();
    alertas.open();
    // The list was loaded through kFiltroTiposInc, so an alert type that is inactive or not
    // applicable has no item there; indexOfCode then gives a negative index and the code is passed
    // over. Codes are trimmed because padding would prevent a match.
    for (alertas.first(); !alertas.eof(); alertas.next())
        if (const int i = a.chlbLista()->indexOfCode(alertas.value(u"V_COD_TIPO_ACTU"_s).toString().trimmed()); i >= 0)
            a.chlbLista()->setItemChecked(i, true);
    a.chbLeidas->setChecked(true);
    a.chbNoLeidas->setChecked(true);
    // Read and unread actions are both wanted, but just the unsolved ones: they are what an alert
    // is about.
    a.chbSolucionadas->setChecked(false);
    a.chbNoSolucionadas->setChecked(true);
    bbtnAplicarFiltroClick();
    // The query above reads the mode through ModoApertura(), so the flag may be cleared only after
    // it has run. From here on, filters the user applies run in normal mode, and the next showing
    // is a normal one unless setModoApertura is called again.
    m_modelo.setAlerta(false);
}

FiltroInfIncidencias TfInfIncidencias::Filtro() const
{
    FiltroInfIncidencias f;
    for (const PaginaFiltroInc* p : m_paginas)
        p->Lee(f);
    // A combo without a selection reports -1; the lower bound of 0 turns that into the first kind
    // of date rather than a value outside the enum.
    f.fecha = FechaInfIncidencias(std::max(0, m_fechas->cbbFechas->currentIndex()));
    return f;
}

// A failed check keeps the rows and the printing texts of the last fetch.
void TfInfIncidencias::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    const FiltroInfIncidencias filtro = Filtro();
    const UsuarioInfIncidencias usuario{SesionActiva.TipoUsuario, SesionActiva.CodAgencia, m_modelo.CodAgeCentral(), FiltroVisibilidadEnvios(u"E"_s)};
    // The filter, the opening mode and the user's type, branch and visibility all go in together,
    // so the query depends on the session as well as on the controls.
    const QueryFragment consulta = ConsultaInfIncidencias(filtro, ModoApertura(), usuario);
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    // Both dates are dereferenced here, after the validity check, so ConsultaInfIncidencias must
    // not accept a filter that lacks either of them. The texts are stored now so that a later
    // change of the controls, not yet applied, cannot reach the printout.
    m_modelo.setTextosImpresion(TituloFechaInfIncidencias(filtro.fecha), filtro.desde->toString(u"dd/MM/yyyy"_s),
                                filtro.hasta->toString(u"dd/MM/yyyy"_s));
    m_modelo.setConsultaEnviada(consulta.text());
    // The table is closed before its parameter changes, so that open() runs the query with the new
    // text.
    m_tabla->close();
    m_tabla->setParam(u"AddSQL"_s, m_modelo.Consulta());
    m_tabla->open();
    AvisaMaxRegistros(*m_tabla);
}

// One element per selected row, read from the grid's rows; the rows are read again afterwards.
void TfInfIncidencias::bbtnSolucionadoClick()
{
    // The list stays empty when the table is closed or no row is selected, and it is still handed
    // to the routine below, which decides what follows.
    QList<IncidenciaASolucionarEnvio> filas;
    if (m_tabla->isActive()) {
        widgets::GridTableView& vista = *grdInfBase();
        const auto valor = [this](int registro, const char* campo) {
            return m_tabla->valueAt(registro, m_tabla->fieldIndex(QString::fromLatin1(campo)));
        };
        for (const int fila : vista.selectedRows()) {
            // A row number of the view is not a position in the table once the grid sorts or
            // groups, so it is translated first; a negative result has no record behind it and is
            // skipped.
            const int r = vista.tablePositionOfRow(fila);
            if (r < 0)
                continue;
            // The values are assigned by position, so their order must match the members of
            // IncidenciaASolucionarEnvio: two of the same type swapped here would still compile.
            filas.append({valor(r, "V_COD_AGE_CARGO").toString(), valor(r, "V_COD_AGE_ORI").toString(), valor(r, "V_ALBARAN").toString(),
                          valor(r, "I_ID_INCI").toInt(), valor(r, "V_COD_TIPO_INC").toString(), valor(r, "D_FEC_HORA_ALTA_INCI").toDateTime()});
        }
    }
    // The filter is applied again only if the routine reports success. That run takes the controls
    // as they stand now, which may differ from those of the query that gave the rows.
    if (MarcaActuacionesSolucionadasEnvio(filas, *this))
        bbtnAplicarFiltroClick();
}

void TfInfIncidencias::acIrEnvioExecute()
{
    // Without this test the bar button, the action and the double click could ask for field values
    // when there is no current record.
    if (!m_tabla->isActive() || m_tabla->recordCount() == 0)
        return;
    // The shipment is identified by three fields together: charged branch, origin branch and
    // shipment number. They come from the table's current record, not from the grid's selection,
    // so one shipment opens even if several rows are selected.
    AbreEnvio(m_tabla->value(u"V_COD_AGE_CARGO"_s).toString(), m_tabla->value(u"V_COD_AGE_ORI"_s).toString(),
              m_tabla->value(u"V_ALBARAN"_s).toString(), TModoApertura::moaIncidencia, u"tsEnvio"_s);
}

void TfInfIncidencias::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    // The report has to be loaded before its text fields can be filled, and they must be filled
    // before it is printed.
    CargaInforme(u"InfIncidencias"_s, 0, false);
    AsignaTextoInforme(u"mMemoDesde"_s, m_modelo.TextoDesde());
    AsignaTextoInforme(u"mMemoHasta"_s, m_modelo.TextoHasta());
    AsignaTextoInforme(u"mMemoFecha"_s, m_modelo.TextoFecha());
    ImprimeInforme(u"InfIncidencias"_s, grdInfBase(), 0, false, true, true, true);
}

// Marking solved writes: the window's profile must give "LE".
void TfInfIncidencias::CompruebaPermisos()
{
    // The alert opening has no menu entry of its own: the report's profile decides.
    if (NomMenu().isEmpty() || NomMenu() == u"-")
        setNomMenu(u"bbtnInfIncidencias"_s);
    // The menu name is settled above, before the base class checks permissions, so that the alert
    // opening is judged by the report's own entry.
    TfInfBase::CompruebaPermisos();
    // Both parts are needed: a profile must exist and its right must be exactly "LE". This enables
    // the button, whereas FormShow shows it to the central branch, so a user must meet both
    // conditions to mark anything solved.
    m_escritura = TienePerfil() && DerechoPerfil() == u"LE"_s;
    m_otros->action(u"bbtnSolucionado"_s)->setEnabled(m_escritura);
}

void TfInfIncidencias::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    const QString filtro = kIrEnvioInc + u", "_s + kTeclasInc;
    setAyudaTeclado(m_fechas->cbbFechas, filtro);
    for (widgets::DateEdit* d : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(d, kIrEnvioInc + u", [F3] Buscar fecha, "_s + kTeclasInc);
    for (const PaginaFiltroInc* p : m_paginas) {
        // Boxes and lists take their help from the pages themselves, so a page added to m_paginas
        // gets its texts without a change here.
        for (QWidget* w : p->Casillas())
            setAyudaTeclado(w, kIrEnvioInc + u", "_s + kMarcarInc + u", "_s + kTeclasInc);
        for (const ListaConTodos* l : p->Listas())
            setAyudaTeclado(l->lista, kIrEnvioInc + u", "_s + kMarcarInc + u", [Esc] Cerrar"_s);
    }
    setAyudaTeclado(grInfBase(), kIrEnvioInc + u", [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s);
}

TInfIncidenciasModoApertura TfInfIncidencias::ModoApertura() const
{
    // The mode is kept as a single flag in the model. presets() clears it once its query has run,
    // so after a showing this reports the normal mode even if the window was opened for the alert.
    return m_modelo.Alerta() ? TInfIncidenciasModoApertura::iemaAlertaEnvActuaciones : TInfIncidenciasModoApertura::iemaIncNormal;
}

void TfInfIncidencias::setModoApertura(TInfIncidenciasModoApertura modo)
{
    m_modelo.setAlerta(modo == TInfIncidenciasModoApertura::iemaAlertaEnvActuaciones);
}

QStringList TfInfIncidencias::TextosImpresion() const
{
    // The order is date kind, start, end. The texts change only with an accepted query, so after a
    // rejected one they still describe the rows in the grid.
    return {m_modelo.TextoFecha(), m_modelo.TextoDesde(), m_modelo.TextoHasta()};
}

// This and the accessors below return widgets owned by the filter pages; the pages are created in
// the constructor, so the references can be used before FormCreate.
QComboBox& TfInfIncidencias::cbbFechas() const
{
    return *m_fechas->cbbFechas;
}

widgets::DateEdit& TfInfIncidencias::cdeDesde() const
{
    return *m_fechas->cdeDesde;
}

widgets::DateEdit& TfInfIncidencias::cdeHasta() const
{
    return *m_fechas->cdeHasta;
}

QLineEdit& TfInfIncidencias::edCliLista() const
{
    return *m_cargo->edCliLista;
}

QCheckBox& TfInfIncidencias::chbCli() const
{
    return *m_cargo->chbCli;
}
