/*
 * Shows the pickup incidents in a grid, fetched through a filter edited on tab pages, and offers
 * jumps to a pickup or its shipment, marking actions as solved, and printing. The constructor
 * builds pages, grid and buttons, FormCreate fills the lists, and FormShow presets the filter and
 * runs it. Filtro gathers the settings, ConsultaInfInciRecogidas turns them into the query tail,
 * and the data module's table is reopened with that tail as AddSQL. The model carries the alert
 * flag, the query and the printing texts between these steps, so the opening mode must be set
 * before the window is shown.
 */
#include "reports/incidents/pickups/TfInfInciRecogidas.h"

#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "data/DataModuleHandlers.h"
#include "data/FiltrosVisibilidad.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/RangoFechas.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/appReports.h"
#include "pickups/routines/SolucionaActuacionesRecogida.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/incidents/report/PaginasIncidencias.h"

#include <QtCore/QDate>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;
using namespace informes;
using widgets::ColumnTag::Entero;
using widgets::ColumnTag::FechaHora;

namespace {

const QString kIrRecogidaInc = u"[F11] Ir a recogida asociada"_s;
const QString kTeclasRec = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString kMarcarRec = u"[Espacio] Marcar/Desmarcar"_s;
// The two filters differ in their column: incident and action types carry B_ACTIVA, states carry
// B_ACTIVO, so neither text can stand in for the other.
const QString kFiltroTiposRec = u"B_ACTIVA <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'R')"_s;
const QString kFiltroEstadosRec = u"B_ACTIVO <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'R')"_s;

// One grid column: the table's field, its title in UTF-8, the tag for integers and date-times (0
// for the rest) and whether it starts visible.
struct ColumnaRec {
    const char* campo;
    const char* titulo;
    int tag;
    bool visible = true;
};
// The order here is the order in which the grid gets its columns. A field may appear only once,
// since it also ends the column's name ("grdInfBase" plus the field), and V_COD must stay because
// the footer count hangs on it.
const ColumnaRec kColumnasRec[] = {
    {"V_COD", "Código", 0},
    {"V_COD_AGE_ORI", "Agencia ori.", 0},
    {"V_NOM_AGE_ORI", "Nombre age. ori.", 0},
    {"V_COD_AGE_DES", "Agencia des.", 0},
    {"V_NOM_AGE_DES", "Nombre age. des.", 0},
    {"V_COD_AGE_SOL", "Agencia sol.", 0},
    {"V_NOM_AGE_SOL", "Nombre age. sol.", 0},
    {"V_COD_TIPO_EST", "Cod. tipo estado", 0},
    {"V_DES_TIPO_EST", "Desc. estado", 0},
    {"D_FEC_HORA_ALTA", "Fecha/hora alta", FechaHora},
    {"D_FEC_REC", "Fecha rec.", FechaHora},
    {"V_COD_TIPO_SERV", "Cod. tipo serv.", 0},
    {"V_COD_CLI", "Cód. cliente", 0},
    {"V_NOM_DES", "Destinatario", 0},
    {"V_COD_TIPO_INC", "Cód. tipo inc.", 0},
    {"V_DES", "Desc. incidencia", 0},
    {"B_RESUELTA", "Resuelta", 0},
    {"D_FEC_HORA_ALTA_INCI", "Fecha/hora alta inc.", FechaHora},
    {"T_OBS", "Observaciones", 0},
    {"B_ULT_INCI", "Última incidencia", 0},
    {"I_BUL", "Bultos", Entero},
    {"V_NOM_ORI", "Remitente", 0},
    {"V_POB_ORI", "Población origen", 0},
    {"V_TIPO_VIA_ORI", "Vía origen", 0},
    {"V_DIR_ORI", "Dirección origen", 0},
    {"V_NUM_ORI", "Número origen", 0},
    {"V_PISO_ORI", "Piso origen", 0},
    {"V_ULT_CP", "Últ. código postal", 0},
    {"V_ULT_TIPO_VIA", "Últ. vía", 0},
    {"V_ULT_DIR", "Últ. dirección", 0},
    {"V_ULT_NUM", "Últ. número", 0},
    {"V_ULT_PISO", "Últ. piso", 0},
    {"V_REF", "Referencia", 0},
    {"V_REF_2", "Referencia 2", 0},
    {"V_REF_3", "Referencia 3", 0},
    {"V_COD_TIPO_ACTU", "Cód. tipo actu.", 0},
    {"V_DES_TIPO_ACTU", "Des. tipo actu.", 0},
    {"T_OBS_ACTU", "Observaciones actuación", 0},
    {"V_TIPO", "Tipo cargo", 0},
    {"V_COD_CARGO_A", "Cargo a", 0},
    {"V_COD_AGE", "Agencia receptora", 0},
    {"V_COD_AGE_USU", "Agencia emisora", 0},
    {"B_LEIDA", "Leida", 0},
    {"B_ULT_ACTU", "Última actu.", 0},
    {"SD_HORA_INC", "Hora incidencia", FechaHora},
    {"D_FEC_HORA_CONCERT", "Fecha/hora de recogida concertada", FechaHora},
    {"B_LLAMADA_VERIFICADA", "Llamada verificada", 0},
    {"V_COD_PUN_LEC", "Cód. punto lectura", 0},
    {"V_DES_PUN_LEC", "Punto lectura", 0},
    {"V_COD_AGE_PUN_LEC", "Cód. agencia punto lectura", 0},
    {"V_NOM_AGE_PUN_LEC", "Agencia punto lectura", 0},
    {"D_FEC_HORA_LEC", "Fecha/Hora lectura", FechaHora},
    {"B_ALMACEN", "Almacén", 0},
    {"D_FEC_ESTACIONAMIENTO", "Fecha Estacionamiento", FechaHora},
    {"V_COD_REP", "Cód. Repartidor", 0},
    {"V_NOM_REP", "Nombre repartidor", 0},
    {"V_CP_ORI", "Cód. Postal origen", 0},
    {"V_CP_DES", "Cód. Postal destino", 0},
    {"I_ID_INCI", "Id incidencia", Entero, false},
    {"V_COD_USU_GESTOR", "Cód. Usu. Gestor", 0},
    {"V_NOM_USU_GESTOR", "Nom. Usu. Gestor", 0},
    {"B_SOLUCIONADO", "Solucionado", 0},
    {"V_COD_USU_ALTA", "Cód. Usu. Alta actu.", 0},
    {"V_NOM_USU_ALTA", "Nom. Usu. Alta actu.", 0},
    {"B_PARTE_SINIESTRO", "Parte siniestro", 0},
};

// Exact comparison, case included and without trimming: "1" matches {"1", "3"}, while "1 " or an
// empty type does not.
bool esTipo(const QString& tipo, std::initializer_list<const char*> tipos)
{
    for (const char* t : tipos)
        if (tipo == QLatin1StringView(t))
            return true;
    return false;
}

} // namespace

// The pages come first, as they take the model by reference, then the grid, which gives the model
// its table. The buttons come last; the grid's double-click handler reads m_otros only when it
// runs, so it may be installed before m_otros is set.
TfInfInciRecogidas::TfInfInciRecogidas(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfInciRecogidas"_s);
    setWindowTitle(u"Informe de incidencias de recogidas"_s);
    creaFiltros();
    creaRejilla();
    m_otros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s,
                             {{u"bbtnRecogidas"_s, u"Ir a recogida"_s},
                              {u"bbtnIrAEnvio"_s, u"Ir a envío"_s},
                              {u"bbtnSolucionado"_s, u"Marcar como solucionado"_s}});
    m_otros->action(u"bbtnSolucionado"_s)->setToolTip(u"Marcar actuaciones como solucionadas"_s);
    // The bar reports a button by name, so a renamed button must be renamed here and wherever
    // action() looks it up.
    connect(m_otros, &widgets::BarManager::triggered, this, [this](const QString& nombre) {
        QAction* boton = m_otros->action(nombre);
        // Both tests are needed for "bbtnSolucionado": FormShow hides it outside the central
        // branch, while CompruebaPermisos enables it by profile, so it can be enabled and hidden
        // at once.
        if (!boton->isVisible() || !boton->isEnabled())
            return;
        if (nombre == u"bbtnRecogidas")
            EjecutaComando([this] { acIrRecogidaExecute(); });
        else if (nombre == u"bbtnIrAEnvio")
            EjecutaComando([this] { acIrEnvioExecute(); });
        else if (nombre == u"bbtnSolucionado")
            EjecutaComando([this] { bbtnSolucionadoClick(); });
    });
    // The form's own actions end in the same methods as the buttons, and those methods do nothing
    // on an empty grid.
    connect(accion(u"acIrEnvio"_s), &QAction::triggered, this, [this] { EjecutaComando([this] { acIrEnvioExecute(); }); });
    connect(accion(u"acIrRecogida"_s), &QAction::triggered, this, [this] { EjecutaComando([this] { acIrRecogidaExecute(); }); });
}

TfInfInciRecogidas::~TfInfInciRecogidas() = default;

// Builds two tab widgets side by side: the dates alone in the first, the remaining pages in the
// second, which takes the spare width.
void TfInfInciRecogidas::creaFiltros()
{
    pnFiltro()->setFixedHeight(250);
    auto* capa = new QHBoxLayout(pnFiltro());
    const ContextoPagina<ModeloInfIncidencias> contexto{*this, m_modelo};

    auto* pcFechas = new QTabWidget(pnFiltro());
    pcFechas->setObjectName(u"pcFechas"_s);
    m_fechas = new PaginaFechasInc(contexto, TextosFechaInfInciRecogidas(), pcFechas);
    m_fechas->AnadeA(*pcFechas);
    capa->addWidget(pcFechas);

    m_pcRangoAgencias = new QTabWidget(pnFiltro());
    m_pcRangoAgencias->setObjectName(u"pcRangoAgencias"_s);
    capa->addWidget(m_pcRangoAgencias, 1);
    QTabWidget* p = m_pcRangoAgencias;
    m_cargo = new PaginaCargoInc(contexto, p);
    // The list pages share one class; the pointer to member tells each which selection of the
    // filter is its own, so a wrong member would silently filter by another list.
    m_ageOri = new PaginaListaInc({u"tsAgeOri"_s, u"&Origen"_s, u"chlbAgeOri"_s, u"chbAgeOri"_s, u"Todas"_s}, &FiltroIncidencias::ageOri, contexto, p);
    m_ageDes = new PaginaListaInc({u"tsAgeDes"_s, u"Desti&no"_s, u"chlbAgeDes"_s, u"chbAgeDes"_s, u"Todas"_s}, &FiltroIncidencias::ageDes, contexto, p);
    m_ageSol = new PaginaListaInc({u"tsAgeSol"_s, u"Solicitud"_s, u"chlbAgeSol"_s, u"chbAgeSol"_s, u"Todas"_s}, &FiltroIncidencias::ageSol, contexto, p);
    m_estadoUlt = new PaginaListaInc({u"tsEstadoUlt"_s, u"&Últ. estado"_s, u"chlbEstadoUlt"_s, u"chbEstadoUlt"_s, u"Todos"_s},
                                     &FiltroIncidencias::estadoUlt, contexto, p);
    m_incidencias = new PaginaIncidenciasInc(contexto, {u"chbRecogidasPropias"_s, u"Recogidas propias"_s},
                                             {u"chbRecogidasRecibidas"_s, u"Recogidas recibidas"_s}, p);
    m_actuaciones = new PaginaActuacionesInc(contexto, false, p);
    m_tiposRec = new PaginaCasillasInc(u"tsTipoRec"_s, u"Tipo de recogida"_s, PaginaCasillasInc::TiposRegistro(), contexto, p);
    m_tipos = new PaginaCasillasInc(u"tsTipo"_s, u"Tipo"_s, PaginaCasillasInc::TiposCargo(), contexto, p);
    // This list drives tab order, list loading, profile, keyboard help and reading the filter. A
    // page left out of it would show no tab and its settings would never reach the query.
    m_paginas = {m_fechas, m_cargo, m_ageOri, m_ageDes, m_ageSol, m_estadoUlt, m_incidencias, m_actuaciones, m_tiposRec, m_tipos};
    for (PaginaFiltroInc* pagina : m_paginas)
        if (pagina != m_fechas)
            pagina->AnadeA(*p);
    // Every box starts checked.
    for (QCheckBox* c : {m_incidencias->chbResueltas, m_actuaciones->chbLeidas, m_actuaciones->chbSolucionadas})
        c->setChecked(true);
}

// The grid works directly on a table owned by the data module, not on a copy, so the rows outlive
// a showing of the window until the table is closed.
void TfInfInciRecogidas::creaRejilla()
{
    m_tabla = &fcdmConsultas->tbInfIncidenciasRec;
    m_modelo.setTabla(m_tabla);
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(m_tabla);
    for (const ColumnaRec& c : kColumnasRec) {
        widgets::GridColumn* columna =
            vista->addColumn(u"grdInfBase"_s + QString::fromUtf8(c.campo), QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo), c.tag);
        columna->setVisible(c.visible);
    }
    vista->setFooterSummary(vista->columnByField(u"V_COD"_s), widgets::SummaryKind::Count, u"Total: 0 incidencia/s"_s);
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de incidencias: 0"_s);
    // A double click obeys the state of the "Ir a recogida" button, so hiding or disabling that
    // button turns off this way in as well.
    vista->setCellDoubleClickHandler([this] {
        if (QAction* ir = m_otros->action(u"bbtnRecogidas"_s); ir && ir->isEnabled() && ir->isVisible())
            acIrRecogidaExecute();
    });
}

// The base class goes first, then the lists are filled, and only then marked, since the marks are
// set on items that must already exist.
void TfInfInciRecogidas::FormCreate()
{
    TfInfBase::FormCreate();
    m_cargo->Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s);
    // The branches are read from the table once, for m_cargo; the other three lists copy them, so
    // m_cargo has to be loaded before this loop.
    for (PaginaListaInc* l : {m_ageOri, m_ageDes, m_ageSol})
        l->CopiaDe(*m_cargo);
    m_estadoUlt->Carga(fcdmConsultas->tbConsTipoEstados, u"V_DES"_s, kFiltroEstadosRec);
    m_incidencias->Carga(fcdmConsultas->tbConsTipoInc, u"V_DES"_s, kFiltroTiposRec);
    m_actuaciones->Carga(fcdmConsultas->tbConsTipoActu, u"V_DES"_s, kFiltroTiposRec);
    for (const PaginaFiltroInc* p : m_paginas)
        for (const ListaConTodos* l : p->Listas()) {
            MarcaListaChequeo(*l->lista, l->todos->isChecked());
            GuardaListaChequeo(*l->lista, QString(), DirectorioUsuario(u"ini"_s));
        }
    m_cargo->HabilitaClientes();
}

// The profile keeps every box but "Solucionadas" and "No solucionadas".
void TfInfInciRecogidas::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    RegistraPropiedades(m_fechas->cbbFechas, {u"currentIndex"_s});
    for (widgets::RadioGroup* g : {m_incidencias->rgInciMostrar, m_actuaciones->rgActuMostrar})
        for (int i = 0; i < g->itemCount(); ++i) {
            // The buttons are named before being registered, with the group's name plus the
            // position, such as rgInciMostrar0 and rgInciMostrar1 for a group named rgInciMostrar.
            // Reordering the items would therefore shift which choice a stored name refers to.
            g->button(i)->setObjectName(g->objectName() + QString::number(i));
            RegistraPropiedades(g->button(i), {u"checked"_s});
        }
    for (const PaginaFiltroInc* p : m_paginas)
        for (QCheckBox* c : p->CasillasPerfil())
            RegistraPropiedades(c, {u"checked"_s});
    for (QLineEdit* e : {m_cargo->edCliDesde, m_cargo->edCliHasta})
        RegistraPropiedades(e, {u"text"_s, u"enabled"_s});
}

// Reads a general variable as text, opening the table on first use and leaving it open, so later
// calls reuse the same rows. A missing variable and a null one both give a null text, which
// callers can't tell apart.
QString TfInfInciRecogidas::variable(const QString& nombre) const
{
    if (!fcdmConsultas->tbConsVarGen.isActive())
        fcdmConsultas->tbConsVarGen.open();
    const core::Variant v = datamodule::generalVariable(fcdmConsultas->tbConsVarGen, nombre);
    return v.isUnassigned() || v.isNull() ? QString() : v.toString();
}

// Runs at every showing. The central branch must reach the model before presets() and before the
// last line, because both ask EsCentral.
void TfInfInciRecogidas::FormShow()
{
    TfInfBase::FormShow();
    m_modelo.setCodAgeCentral(variable(u"CodAgeCentral"_s));
    m_pcRangoAgencias->setCurrentIndex(0);
    RangoFechasHoy(*m_fechas->cdeDesde, *m_fechas->cdeHasta);
    // Hiding the page doesn't take it out of m_paginas, so Filtro still reads its boxes for the
    // other user types.
    m_tiposRec->setVisibleEnPaginas(esTipo(SesionActiva.TipoUsuario, {"1", "3"}));
    // Drops the rows of an earlier showing, so that they don't remain on screen if the preset
    // filter fails a check.
    if (m_tabla->isActive())
        m_tabla->close();
    presets();
    m_otros->action(u"bbtnSolucionado"_s)->setVisible(m_modelo.EsCentral(SesionActiva.CodAgencia));
}

// The alert filter, run at once in either opening.
void TfInfInciRecogidas::presets()
{
    // A missing or unreadable "DiasMaxAlertas" is 0 days, so that "Desde" never falls after "Hasta".
    bool numero = false;
    // With "7" the range runs from seven days ago to today; " 7 " gives the same after trimming,
    // while "-3", "abc" or an empty text give today alone.
    const int dias = variable(u"DiasMaxAlertas"_s).trimmed().toInt(&numero);
    const QDate hoy = QDate::currentDate();
    m_fechas->cdeDesde->setDate(core::DateTime::fromDate(hoy.addDays(numero && dias > 0 ? -dias : 0)));
    m_fechas->cdeHasta->setDate(core::DateTime::fromDate(hoy));
    // The enum value serves as the item index (AltaActuacion is 4), which holds only while
    // TextosFechaInfInciRecogidas lists the kinds in enum order.
    m_fechas->cbbFechas->setCurrentIndex(int(FechaInfInciRecogidas::AltaActuacion));
    PaginaActuacionesInc& a = *m_actuaciones;
    // Only the alert opening touches these two boxes; in the normal one they keep the state they
    // had. The central branch sees its own and the received actions, another branch starts with
    // the received ones only.
    if (m_modelo.Alerta()) {
        a.chbActuPropias->setChecked(m_modelo.EsCentral(SesionActiva.CodAgencia));
        a.chbActuRecibidas->setChecked(true);
    }
    m_incidencias->rgInciMostrar->setItemIndex(1);
    m_incidencias->chbResueltas->setChecked(false);
    m_incidencias->chbSinResolver->setChecked(true);
    // Everything is unchecked first, so that just the alert's types end up checked.
    a.chbTodas()->setChecked(false);
    a.chlbLista()->checkAll(false);
    dataset::MemTable& alertas = fcdmConsultas->tbConsVarGenTipoActuAlertas;
    if (alertas.isActive())
        alertas.close();
    // Reopened at each showing, so a change in the alert types is picked up without creating the
    // window again.
    alertas.open();
    // Codes are trimmed before the search, and one that isn't in the list (index -1) is skipped.
    // With no rows here, no action type stays checked.
    for (alertas.first(); !alertas.eof(); alertas.next())
        if (const int i = a.chlbLista()->indexOfCode(alertas.value(u"V_COD_TIPO_ACTU"_s).toString().trimmed()); i >= 0)
            a.chlbLista()->setItemChecked(i, true);
    a.chbLeidas->setChecked(true);
    a.chbNoLeidas->setChecked(true);
    a.chbSolucionadas->setChecked(false);
    a.chbNoSolucionadas->setChecked(true);
    // Must come after all the settings above, as it reads them from the controls, and before the
    // flag is cleared, as ModoApertura reads it.
    bbtnAplicarFiltroClick();
    // The alert mode covers this one run. When the user applies the filter again, or the window is
    // shown again without setModoApertura, the query goes out as iemaIncRecNormal.
    m_modelo.setAlerta(false);
}

// Takes a snapshot of the controls: each page writes its own part of one struct, and nothing is
// validated here. The date kind is added apart because it belongs to this report's struct, not to
// the shared one.
FiltroInfInciRecogidas TfInfInciRecogidas::Filtro() const
{
    FiltroInfInciRecogidas f;
    for (const PaginaFiltroInc* p : m_paginas)
        p->Lee(f);
    // A combo without a selection has index -1, which is raised to 0 and so read as Alta; index 4
    // gives AltaActuacion.
    f.fecha = FechaInfInciRecogidas(std::max(0, m_fechas->cbbFechas->currentIndex()));
    return f;
}

// A failed check keeps the rows and the printing texts of the last fetch.
void TfInfInciRecogidas::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    const FiltroInfInciRecogidas filtro = Filtro();
    // The visibility text is built for alias "R", the pickup's alias in the query, and must change
    // along with it.
    const UsuarioIncidencias usuario{SesionActiva.TipoUsuario, SesionActiva.CodAgencia, m_modelo.CodAgeCentral(), FiltroVisibilidadRecogidas(u"R"_s)};
    const QueryFragment consulta = ConsultaInfInciRecogidas(filtro, ModoApertura(), usuario);
    // Leaving here, before the model or the table is touched, is what keeps grid and printed texts
    // in step. The dates dereferenced below rely on a valid query having both of them.
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    m_modelo.setTextosImpresion(TituloFechaInfInciRecogidas(filtro.fecha), filtro.desde->toString(u"dd/MM/yyyy"_s),
                                filtro.hasta->toString(u"dd/MM/yyyy"_s));
    // The text is stored in the model first because the parameter is read back from there; the
    // parameter in turn must be set while the table is closed, before open() runs the query.
    m_modelo.setConsultaEnviada(consulta.text());
    m_tabla->close();
    m_tabla->setParam(u"AddSQL"_s, m_modelo.Consulta());
    m_tabla->open();
    AvisaMaxRegistros(*m_tabla);
}

// One element per selected row, read from the grid's rows; the rows are read again afterwards.
void TfInfInciRecogidas::bbtnSolucionadoClick()
{
    // With the table closed the list stays empty, and the call below is still made with it.
    QList<IncidenciaASolucionarRecogida> filas;
    if (m_tabla->isActive()) {
        widgets::GridTableView& vista = *grdInfBase();
        // Reads by record position instead of from the current record, so several rows can be
        // collected without moving the cursor.
        const auto valor = [this](int registro, const char* campo) {
            return m_tabla->valueAt(registro, m_tabla->fieldIndex(QString::fromLatin1(campo)));
        };
        for (const int fila : vista.selectedRows()) {
            // Sorting or grouping can make a grid row differ from its table position; a negative
            // one has no record behind it and is skipped.
            const int r = vista.tablePositionOfRow(fila);
            if (r < 0)
                continue;
            filas.append({valor(r, "V_COD").toString(), valor(r, "I_ID_INCI").toInt(), valor(r, "V_COD_TIPO_INC").toString(),
                          valor(r, "D_FEC_HORA_ALTA_INCI").toDateTime()});
        }
    }
    // Only a true result fetches again, with the settings now in the pages; if those fail a check,
    // the old rows stay in view.
    if (MarcaActuacionesSolucionadasRecogida(filas, *this))
        bbtnAplicarFiltroClick();
}

// The associated shipment: characters 1-6, 7-12 and 13-22 of V_COD_ENV.
void TfInfInciRecogidas::acIrEnvioExecute()
{
    // The values below come from the current record, so there has to be one.
    if (!m_tabla->isActive() || m_tabla->recordCount() == 0)
        return;
    // V_COD_ENV isn't among the grid's columns; the query must deliver it all the same. It's blank
    // for a pickup without a shipment, and then nothing opens.
    const QString envio = m_tabla->value(u"V_COD_ENV"_s).toString();
    if (envio.trimmed().isEmpty())
        return;
    // "0001010002021234567890" splits into "000101", "000202" and "1234567890". A shorter code
    // gives shortened or empty parts, as mid() doesn't fail past the end.
    AbreEnvio(envio.mid(0, 6), envio.mid(6, 6), envio.mid(12, 10), TModoApertura::moaEnvio, u"tsEnvio"_s);
}

// Opens the pickup of the current record on its incidents tab; several selected rows still open
// just that one.
void TfInfInciRecogidas::acIrRecogidaExecute()
{
    if (!m_tabla->isActive() || m_tabla->recordCount() == 0)
        return;
    AbreRecogidas(m_tabla->value(u"V_COD"_s).toString(), moaRecIncidencia, u"tsIncidencias"_s, 0);
}

// The texts come from the model, not from the date controls, so a print describes the rows in the
// grid even if the user has since changed the filter without applying it. The report is loaded
// before its memos are filled.
void TfInfInciRecogidas::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    CargaInforme(u"InfInciRec"_s, 0, false);
    AsignaTextoInforme(u"mMemoDesde"_s, m_modelo.TextoDesde());
    AsignaTextoInforme(u"mMemoHasta"_s, m_modelo.TextoHasta());
    AsignaTextoInforme(u"mMemoFecha"_s, m_modelo.TextoFecha());
    ImprimeInforme(u"InfInciRec"_s, grdInfBase(), 0, false, true, true, true);
}

// Marking solved writes: the window's profile must give "LE".
void TfInfInciRecogidas::CompruebaPermisos()
{
    // The alert opening has no menu entry of its own: the report's profile decides.
    if (NomMenu().isEmpty() || NomMenu() == u"-")
        setNomMenu(u"bbtnInfInciRecogidas"_s);
    // The menu name is settled before this call, so that the base class checks with it; the
    // profile is then read afterwards.
    TfInfBase::CompruebaPermisos();
    m_otros->action(u"bbtnSolucionado"_s)->setEnabled(TienePerfil() && DerechoPerfil() == u"LE"_s);
}

// Sets the key hints control by control from shared pieces, going through m_paginas so that a new
// page gets its hints without changes here.
void TfInfInciRecogidas::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    const QString inicio = kIrRecogidaInc + u", "_s;
    setAyudaTeclado(m_fechas->cbbFechas, inicio + kTeclasRec);
    for (widgets::DateEdit* d : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(d, inicio + u"[F3] Buscar fecha, "_s + kTeclasRec);
    for (const PaginaFiltroInc* p : m_paginas) {
        for (QWidget* w : p->Casillas())
            setAyudaTeclado(w, inicio + kMarcarRec + u", "_s + kTeclasRec);
        for (const ListaConTodos* l : p->Listas())
            setAyudaTeclado(l->lista, inicio + kMarcarRec + u", [Esc] Cerrar"_s);
    }
    setAyudaTeclado(grInfBase(), inicio + u"[F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s);
}

// The mode isn't stored by itself but derived from the model's alert flag, so it reads as normal
// once presets() has run.
TInfIncRecogidasModoApertura TfInfInciRecogidas::ModoApertura() const
{
    return m_modelo.Alerta() ? TInfIncRecogidasModoApertura::iemaAlertaRecActuaciones : TInfIncRecogidasModoApertura::iemaIncRecNormal;
}

// Call it before showing the window: the flag is used up by the first run of the filter, and
// setting it later affects the next run only.
void TfInfInciRecogidas::setModoApertura(TInfIncRecogidasModoApertura modo)
{
    m_modelo.setAlerta(modo == TInfIncRecogidasModoApertura::iemaAlertaRecActuaciones);
}
