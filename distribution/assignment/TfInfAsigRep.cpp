/*
 * Runs the courier assignment window: a filter made of a date range and several tab pages, above
 * two lists, one of shipments that accept a courier and one of those that do not. The pages write
 * their choices into one FiltroInfAsigRep, from which bbtnAplicarFiltroClick obtains two query
 * texts and reopens both tables. m_modelo is the shared state: it holds the tables, the manual
 * mode, the write right and the filter last applied, which printing uses. A double click on a row
 * either opens the shipment or assigns the courier through the assignment page, depending on that
 * mode. The pages must exist before FormCreate, which starts them.
 */
#include "distribution/assignment/TfInfAsigRep.h"

#include "data/DataModuleHandlers.h"
#include "data/FiltrosVisibilidad.h"
#include "data/TfcdmConsultas.h"
#include "distribution/assignment/FiltroInfAsigRep.h"
#include "distribution/assignment/ModeloInfAsigRep.h"
#include "distribution/assignment/PaginaAsignacionRep.h"
#include "distribution/assignment/PaginaEstadoRep.h"
#include "distribution/assignment/PaginaFiltroAsigRep.h"
#include "distribution/assignment/RepartidoresAgencia.h"
#include "distribution/assignment/TfAsigRepManual.h"
#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "base/gorbvisual.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/TextEdit.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtGui/QColor>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using widgets::ColumnTag::FechaHora;
using widgets::ColumnTag::Fecha;
using widgets::ColumnTag::Hora;
using widgets::ColumnTag::Real;

namespace {

// These names both create the bar's actions and find them again for registering and pressing, so
// each is spelled in one place.
const QString kAbrirEnvios = u"bbtnAbrirEnvios"_s;
const QString kAsigRepManual = u"bbtnAsigRepManual"_s;
const QString kHojasRutasRep = u"bbtnHojasRutasRep"_s;
const QString kInformeAsigRep = u"InfAsigRep"_s;

const QString kTeclasAsigRep = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString kIrEnvioAsigRep = u"[F9] Ir a envío asociado"_s;

// The lists' columns: field, caption, tag; hidden ones have no caption of their own.
struct ColumnaAsigRep {
    // Field name in the table. It also ends the column's object name, after the grid's prefix.
    const char* campo;
    const char* titulo;
    // Value type for the grid column, such as FechaHora or Real; 0 leaves the column without a
    // special one.
    int tag;
    // The column is created but starts invisible, so its field is still present in the view.
    bool oculta;
};
// Both lists are built from this table and show their columns in this order. The fields looked up
// by name in creaColumnas (V_FRANJA_HORARIA, V_TIPO_MOD_DES, V_COD_AGE_CARGO and I_BUL) must
// remain here.
const ColumnaAsigRep kColumnasAsigRep[] = {
    {"V_COD_AGE_CARGO", "Agencia Cargo", 0, false},
    {"V_COD_AGE_ORI", "Agencia Origen", 0, false},
    {"V_ALBARAN", "Albarán", 0, false},
    {"V_COD_TIPO_SERV", "Tipo Servicio", 0, false},
    {"V_NOM_DES", "Destinatario", 0, false},
    {"V_TIPO_VIA_DES", "Vía Destinatario", 0, false},
    {"V_DIR_DES", "Dirección Destinatario", 0, false},
    {"V_NUM_DES", "Número Destinatario", 0, false},
    {"V_PISO_DES", "Piso Destinatario", 0, false},
    {"V_POB_DES", "Población Destinatario", 0, false},
    {"V_CP_DES", "CP Destinatario", 0, false},
    {"I_BUL", "Bultos", 0, false},
    {"F_PESO_ORI", "Kilos", Real, false},
    {"V_COD_REP", "Código Repartidor", 0, false},
    {"D_FEC_ENTR", "Fecha entrega", FechaHora, true},
    {"V_COD_TIPO_EST", "Código estado", 0, false},
    {"V_FRANJA_HORARIA", "Franja horaria", 0, false},
    {"SD_HORA_ENV_INI", "Hora inicio concertada", Hora, false},
    {"SD_HORA_ENV_FIN", "Hora fin concertada", Hora, false},
    {"V_TIPO_MOD_DES", "Modificación destinatario/cliente", 0, false},
    {"V_COD_RUTA_DIS", "Cód. ruta distribución", 0, false},
    {"V_DES_RUTA_DIS", "Desc. ruta distribución", 0, false},
    {"V_COD_GRUPO_RUTA_DIS", "Cód. zona distribución", 0, false},
    {"V_DES_GRUPO_RUTA_DIS", "Desc. zona distribución", 0, false},
    {"V_COD_CLI", "Cód. cliente", 0, false},
    {"V_NOM_CLI", "Nombre cliente", 0, false},
    {"V_REF", "Referencia", 0, false},
    {"D_FEC_ENTR_PREVISTA", "Fecha de servicio", Fecha, false},
    {"V_DES_TIPO_EST", "Descripción estado", 0, false},
    {"V_COD_TIPO_INC", "Cód. últ. incidencia", 0, false},
    {"V_DES_TIPO_INC", "Desc. últ. incidencia", 0, false},
    {"D_FECHA", "", FechaHora, true},
    {"D_FEC_HORA_ASIG_REP", "", FechaHora, true},
};

// A general variable's Boolean text.
bool VerdaderoAsigRep(const QString& texto)
{
    // Spaces and case are dropped before comparing, so " Sí " counts as true; a text outside this
    // list, such as "0" or "no", is false.
    const QString t = texto.trimmed().toLower();
    return t == u"true" || t == u"1" || t == u"-1" || t == u"s" || t == u"sí" || t == u"si";
}

// Drops the time of day, since the range is compared by whole days; an edit without a date gives
// no value instead of a default one.
std::optional<QDate> DiaAsigRep(const widgets::DateEdit& e)
{
    if (const std::optional<core::DateTime> d = e.date())
        return d->date();
    return std::nullopt;
}

} // namespace

TfInfAsigRep::TfInfAsigRep(QWidget* parent)
    : TfInfBase(parent),
      m_modelo(new ModeloInfAsigRep(fcdmConsultas->tbInfAsigRep, fcdmConsultas->tbInfNoPermiteAsigRep, this)),
      m_comandos(new ComandosFormulario(this))
{
    setObjectName(u"fInfAsigRep"_s);
    setWindowTitle(u"Asignación de repartidores"_s);
    // The pages and the grids take references to m_modelo, so the model is created in the
    // initialiser list, ahead of both calls.
    creaFiltro();
    creaListas();
    m_otros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s,
                             {{kAbrirEnvios, u"Abrir envíos"_s},
                              {kAsigRepManual, u"Asignación manual de repartidores"_s},
                              {kHojasRutasRep, u"Hojas de rutas de reparto"_s}});
    m_comandos->registra(m_otros->action(kAbrirEnvios), [this] { bbtnAbrirEnviosClick(); });
    m_comandos->registra(m_otros->action(kAsigRepManual), [this] { bbtnAsigRepManualClick(); });
    m_comandos->registra(m_otros->action(kHojasRutasRep), [this] { AbreModalRegistrada(u"TfHojasRutasRep"_s, *this, {}); });
    m_comandos->abreVentana(kHojasRutasRep, u"TfHojasRutasRep"_s);
    // F9 presses "Abrir envíos".
    m_comandos->registra(accion(u"acIrEnvio"_s), [this] { m_comandos->pulsa(kAbrirEnvios); });
}

TfInfAsigRep::~TfInfAsigRep() = default;

void TfInfAsigRep::creaFiltro()
{
    pnFiltro()->setFixedHeight(230);
    auto* fila = new QHBoxLayout(pnFiltro());
    auto* fechas = new QGroupBox(u"Rango de fechas"_s, pnFiltro());
    fechas->setObjectName(u"gbRangoFechas"_s);
    auto* capaFechas = new QVBoxLayout(fechas);
    auto* tipo = new QGroupBox(u" Buscar por fecha de "_s, fechas);
    tipo->setObjectName(u"rgFechas"_s);
    auto* capaTipo = new QVBoxLayout(tipo);
    rgFechas = new QButtonGroup(this);
    // The position of each caption becomes the button's id, and Filtro() casts that id to
    // FechaInfAsigRep. The order must therefore match the enumeration's values: reordering the
    // captions alone would search by another date.
    const QStringList tipos{u"Tránsito"_s, u"Entrega"_s, u"Asignación"_s};
    for (int i = 0; i < tipos.size(); ++i) {
        auto* boton = new QRadioButton(tipos[i], tipo);
        boton->setObjectName(u"rbFecha"_s + QString::number(i));
        rgFechas->addButton(boton, i);
        capaTipo->addWidget(boton);
    }
    // One button has to be ticked from the start, because checkedId() returns -1 when none is, and
    // that would be cast to a date type.
    rgFechas->button(int(FechaInfAsigRep::Entrega))->setChecked(true);
    capaFechas->addWidget(tipo);
    auto* rango = new QFormLayout;
    cdeDesde = new widgets::DateEdit(fechas);
    cdeDesde->setObjectName(u"cdeDesde"_s);
    cdeHasta = new widgets::DateEdit(fechas);
    cdeHasta->setObjectName(u"cdeHasta"_s);
    rango->addRow(u"Desde"_s, cdeDesde);
    rango->addRow(u"Hasta"_s, cdeHasta);
    capaFechas->addLayout(rango);
    fila->addWidget(fechas);

    m_pcFiltros = new QTabWidget(pnFiltro());
    m_pcFiltros->setObjectName(u"pcFiltros"_s);
    fila->addWidget(m_pcFiltros, 1);
    const ContextoPagina<ModeloInfAsigRep> contexto{*this, *m_modelo};
    m_asignacion = new distribucion::PaginaAsignacionRep(contexto);
    m_estado = new distribucion::PaginaEstadoRep(contexto);
    using Def = distribucion::PaginaListaAsigRep::Definicion;
    // The three check list pages differ only in their definition: object names and captions, the
    // member of FiltroInfAsigRep that receives the choice, the table that supplies the rows, its
    // description field and a condition on them. For the states the condition asks for an active
    // row applicable as 'A' or 'E', so a row with 'A' and B_ACTIVO 0 is left out.
    m_listas = {
        new distribucion::PaginaListaAsigRep(Def{u"tsSalidaRuta"_s, u"Salida Ruta"_s, u"chlbSalRuta"_s, u"chbTodasSalRuta"_s, u"Todas"_s,
                                   &FiltroInfAsigRep::salidasRuta, [] () -> dataset::MemTable& { return fcdmConsultas->tbConsSalRuta; },
                                   u"V_DES"_s, QString()},
                               contexto),
        new distribucion::PaginaListaAsigRep(Def{u"tsUltEstado"_s, u"Últ. Estado Env."_s, u"chlbTipoEst"_s, u"chbTodosTipoEst"_s, u"Todos"_s,
                                   &FiltroInfAsigRep::estados, [] () -> dataset::MemTable& { return fcdmConsultas->tbConsTipoEstados; },
                                   u"V_DES"_s, u"B_ACTIVO <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'E')"_s},
                               contexto),
        new distribucion::PaginaListaAsigRep(Def{u"tsTipoServicio"_s, u"Tipo Servicio"_s, u"chlbTipoServ"_s, u"chbTodosTipoServ"_s, u"Todos"_s,
                                   &FiltroInfAsigRep::tiposServ, [] () -> dataset::MemTable& { return fcdmConsultas->tbConsTipoServ; },
                                   u"V_DES"_s, QString()},
                               contexto),
    };
    // This order is also the tab order. The assignment page must stay first, because FormShow
    // selects index 0 and then focuses a field of that page. Later loops reach the pages through
    // this list, so a new page has to be added to it.
    m_paginas = {m_asignacion, m_estado};
    for (distribucion::PaginaListaAsigRep* l : m_listas)
        m_paginas << l;
    for (distribucion::PaginaFiltroAsigRep* p : m_paginas)
        p->AnadeA(*m_pcFiltros);
}

void TfInfAsigRep::creaListas()
{
    m_pcResultados = new QTabWidget(pnRejillas());
    m_pcResultados->setObjectName(u"pcListas"_s);
    // Wraps a grid in a titled tab. The title box is named by replacing the two-letter prefix, so
    // "tsAsignables" gives "pbAsignables"; a name without such a prefix would lose two real
    // letters. Adding the grid to the layout also moves it from the panel to the tab.
    const auto pestana = [this](const QString& nombre, const QString& caption, const QString& titulo, QWidget& rejilla) {
        auto* hoja = new QWidget(m_pcResultados);
        hoja->setObjectName(nombre);
        auto* capa = new QVBoxLayout(hoja);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->addWidget(PaginaFormulario::CajaTitulo(hoja, u"pb"_s + nombre.mid(2), titulo));
        capa->addWidget(&rejilla, 1);
        m_pcResultados->addTab(hoja, caption);
    };
    grNoPermiteAsig = new widgets::Grid(pnRejillas());
    grNoPermiteAsig->setObjectName(u"grNoPermiteAsig"_s);
    grdNoPermiteAsig = new widgets::GridTableView;
    grdNoPermiteAsig->setObjectName(u"grdNoPermiteAsig"_s);
    grNoPermiteAsig->addLevel(grdNoPermiteAsig, u"grlNoPermiteAsig"_s);
    // The order of these two calls fixes the tab indexes: 0 for the assignable list and 1 for the
    // other, which vistaActual() relies on.
    pestana(u"tsAsignables"_s, u"&Asignación de envíos"_s, u"Envíos a los que se les puede asignar repartidor"_s, *grInfBase());
    pestana(u"tsNoAsignables"_s, u"&No permite asignación"_s, u"Envíos a los que no se les puede asignar repartidor"_s, *grNoPermiteAsig);
    pnRejillas()->layout()->addWidget(m_pcResultados);

    grdInfBase()->setTable(&m_modelo->Asignable());
    grdNoPermiteAsig->setTable(&m_modelo->NoAsignable());
    creaColumnas(*grdInfBase(), u"grdInfBase"_s, false);
    creaColumnas(*grdNoPermiteAsig, u"grdNoPermiteAsig"_s, true);
    // The view is captured as a pointer by value, so each handler keeps its own grid after the
    // loop ends. The work runs inside EjecutaComando, not directly in the grid's event.
    for (widgets::GridTableView* vista : {grdInfBase(), grdNoPermiteAsig})
        vista->setCellDoubleClickHandler([this, vista] { EjecutaComando([this, vista] { AsignacionManual(*vista); }); });
}

// Gives both grids the same columns, summaries and colours. The prefix keeps object names apart,
// as in grdInfBaseV_ALBARAN and grdNoPermiteAsigV_ALBARAN, and noAsignable changes a single
// caption.
void TfInfAsigRep::creaColumnas(widgets::GridTableView& vista, const QString& prefijo, bool noAsignable)
{
    for (const ColumnaAsigRep& c : kColumnasAsigRep) {
        const QString campo = QString::fromUtf8(c.campo);
        QString titulo = QString::fromUtf8(c.titulo);
        if (noAsignable && campo == u"V_TIPO_MOD_DES")
            titulo = u"Modificación destinatario"_s;
        // A column without a caption shows its field name, so it can still be recognised if it is
        // made visible.
        widgets::GridColumn* columna = vista.addColumn(prefijo + campo, campo, titulo.isEmpty() ? campo : titulo, c.tag);
        if (c.oculta)
            columna->setVisible(false);
    }
    // Has to follow the loop, since the column must exist to be found. The stored codes are shown
    // as words: "M" as Mañana, "T" as Tarde and a single space as nothing.
    widgets::GridColumn* franja = vista.columnByField(u"V_FRANJA_HORARIA"_s);
    franja->setKind(widgets::GridColumn::Kind::ImageCombo);
    franja->setImageItems({{u" "_s, QString()}, {u"M"_s, u"Mañana"_s}, {u"T"_s, u"Tarde"_s}});
    // A shipment whose consignee or client changed it is drawn in blue.
    const QPointer<widgets::GridColumn> modificacion = vista.columnByField(u"V_TIPO_MOD_DES"_s);
    // The handler is stored in the view it refers to, so capturing that view by reference is
    // enough. The column is held by QPointer, which turns null if the column is destroyed; rows
    // then keep their normal colour. A row with any text in the field is painted blue.
    vista.setRowColorHandler([&vista, modificacion](int fila) -> std::optional<QColor> {
        if (!modificacion || vista.cellValue(fila, modificacion).toString().isEmpty())
            return std::nullopt;
        return QColor(Qt::blue);
    });
    vista.setFooterSummary(vista.columnByField(u"V_COD_AGE_CARGO"_s), widgets::SummaryKind::Count, u"Total: 0 envío/s"_s);
    vista.setFooterSummary(vista.columnByField(u"I_BUL"_s), widgets::SummaryKind::Sum, u"Total bultos: 0"_s);
    // With no column given, this count belongs to the group as a whole; the parcel sum below is
    // tied to its own column.
    vista.addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de envíos: 0"_s);
    vista.addGroupSummary(vista.columnByField(u"I_BUL"_s), widgets::SummaryKind::Sum, u"Total bultos: 0"_s);
}

void TfInfAsigRep::FormCreate()
{
    TfInfBase::FormCreate();
    ConfiguraRejilla(*grdNoPermiteAsig, true, false, true, false);
    // Each page is created before the next loop asks it for its lists, so the check lists are
    // ready when they are handed to GuardaListaChequeo.
    for (distribucion::PaginaFiltroAsigRep* p : m_paginas)
        p->Crea(*m_comandos);
    for (distribucion::PaginaFiltroAsigRep* p : m_paginas)
        for (widgets::CheckList* l : p->ListasPerfil())
            GuardaListaChequeo(*l, QString(), DirectorioUsuario(u"ini"_s));
    dataset::MemTable& variables = fcdmConsultas->tbConsVarGen;
    // The general variables table is shared, so another window may have opened it already; it is
    // opened here only if needed, and before LeeEstados reads from it.
    if (!variables.isActive())
        variables.open();
    m_modelo->LeeEstados(variables);
    // The window starts outside manual mode, so a double click opens the shipment until the user
    // changes the mode.
    m_modelo->setManual(false);
}

void TfInfAsigRep::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    // Each page names its own objects and properties to remember, so this loop need not change
    // when a page gains a setting.
    for (distribucion::PaginaFiltroAsigRep* p : m_paginas)
        for (const auto& [objeto, propiedad] : p->PropiedadesPerfil())
            RegistraPropiedades(objeto, {propiedad});
}

void TfInfAsigRep::FormShow()
{
    TfInfBase::FormShow();
    // The tables belong to the shared data module and can still hold rows of an earlier use.
    // Closing them makes the window start with empty lists until a filter is applied.
    for (dataset::MemTable* t : {&m_modelo->Asignable(), &m_modelo->NoAsignable()})
        if (t->isActive())
            t->close();
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    // Only empty edits receive today's date; a date that is already there is kept.
    for (widgets::DateEdit* fecha : {cdeDesde, cdeHasta})
        if (!fecha->date())
            fecha->setDate(hoy);
    // The courier's list (F3) shows this branch's couriers, whatever another window left it on.
    RepartidoresDeLaAgencia(fcdmConsultas->tbConsRepartidores);
    // The first tab must be selected before the focus is set, because a field on a hidden tab
    // cannot take it.
    m_pcFiltros->setCurrentIndex(0);
    m_pcResultados->setCurrentIndex(0);
    m_asignacion->meEnvio->setFocus(Qt::OtherFocusReason);
}

void TfInfAsigRep::CompruebaPermisos()
{
    TfInfBase::CompruebaPermisos();
    const bool escritura = TienePerfil() && DerechoPerfil() == u"LE";
    // The right is kept in the model because AsignacionManual consults it later, on each double
    // click.
    m_modelo->setEscritura(escritura);
    const core::Variant cambioFecha = datamodule::generalVariable(fcdmConsultas->tbConsVarGen, u"InfAsiRepCamFec"_s);
    // The second argument is true only when the variable exists and its text is not affirmative. A
    // missing variable gives false, "S" gives false and "0" gives true, so the lack of the setting
    // counts the same as a yes.
    m_asignacion->AplicaPermisos(escritura, !cambioFecha.isUnassigned() && !VerdaderoAsigRep(cambioFecha.toString()));
}

void TfInfAsigRep::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    const QString inicio = kIrEnvioAsigRep + u", "_s;
    // The texts go from general to particular. This loop reaches all descendants, including check
    // boxes, lists and dates, which are visited again below with their own keys; the general text
    // must therefore be set first.
    for (QWidget* w : pnFiltro()->findChildren<QWidget*>())
        setAyudaTeclado(w, inicio + kTeclasAsigRep);
    for (QCheckBox* caja : pnFiltro()->findChildren<QCheckBox*>())
        setAyudaTeclado(caja, inicio + u"[Espacio] Marcar/Desmarcar, "_s + kTeclasAsigRep);
    for (widgets::CheckList* l : pnFiltro()->findChildren<widgets::CheckList*>())
        setAyudaTeclado(l, inicio + u"[Espacio] Marcar/Desmarcar, [Esc] Cerrar"_s);
    for (widgets::DateEdit* d : pnFiltro()->findChildren<widgets::DateEdit*>())
        setAyudaTeclado(d, inicio + u"[F3] Buscar fecha, "_s + kTeclasAsigRep);
    setAyudaTeclado(m_asignacion->meEnvio, u"[Intro] Realizar asignación, "_s + inicio + kTeclasAsigRep);
    setAyudaTeclado(m_asignacion->beCodPuntoLect, u"[F3] Buscar pto. de lectura, "_s + inicio + kTeclasAsigRep);
    setAyudaTeclado(m_asignacion->beCodRep, u"[F3] Buscar repartidor, "_s + inicio + kTeclasAsigRep);
    for (QWidget* rejilla : {static_cast<QWidget*>(grInfBase()), static_cast<QWidget*>(grNoPermiteAsig)})
        setAyudaTeclado(rejilla, u"[Intro] Realizar asignación, "_s + inicio + kTeclasAsigRep);
}

// Builds a fresh filter from the controls at each call. The date type and range are read here, and
// each page then fills its own members through Lee, so no page needs to know the others.
FiltroInfAsigRep TfInfAsigRep::Filtro() const
{
    FiltroInfAsigRep f;
    f.tipoFecha = FechaInfAsigRep(rgFechas->checkedId());
    f.desde = DiaAsigRep(*cdeDesde);
    f.hasta = DiaAsigRep(*cdeHasta);
    f.focoDesde = cdeDesde;
    f.focoHasta = cdeHasta;
    for (distribucion::PaginaFiltroAsigRep* p : m_paginas)
        p->Lee(f);
    return f;
}

void TfInfAsigRep::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    // A local filter left on either table would hide rows of the new result, so it is removed
    // before the query.
    for (dataset::MemTable* t : {&m_modelo->Asignable(), &m_modelo->NoAsignable()})
        t->setFiltered(false);
    const FiltroInfAsigRep filtro = Filtro();
    // Both texts come from one call with the same filter, branch and visibility condition, so the
    // two lists describe the same search.
    const ConsultasInfAsigRep consultas = ConsultaInfAsigRep(filtro, SesionActiva.CodAgencia, FiltroVisibilidadEnvios(u"E"_s));
    // A rejected filter returns before the tables are closed, so the rows of the previous search
    // and the filter recorded in the model stay as they were.
    if (!consultas.asignable.isValid()) {
        consultas.asignable.showMessages();
        return;
    }
    const std::pair<dataset::MemTable*, widgets::GridTableView*> listas[] = {{&m_modelo->Asignable(), grdInfBase()},
                                                                             {&m_modelo->NoAsignable(), grdNoPermiteAsig}};
    // Matched by position with listas: index 0 is the assignable list and index 1 the other.
    const QString textos[] = {consultas.asignable.text(), consultas.noAsignable.text()};
    for (int i = 0; i < 2; ++i) {
        dataset::MemTable* tabla = listas[i].first;
        widgets::GridTableView* vista = listas[i].second;
        // The query text is a parameter read on opening, so the table is closed, given the new
        // text and opened again, in that order.
        tabla->close();
        vista->beginUpdate();
        // Ends the update when the iteration is left, also through an exception from open();
        // without it the view could remain frozen.
        const auto fin = qScopeGuard([vista] { vista->endUpdate(); });
        tabla->setParam(u"AddSQL"_s, textos[i]);
        tabla->open();
    }
    // Recorded after both tables have opened, so the model describes the rows shown. The dates'
    // texts are stored as well, for the printed report.
    m_modelo->setAplicado(filtro, cdeDesde->lineEdit()->text(), cdeHasta->lineEdit()->text());
}

// Index 1 is the list of shipments that take no courier; any other index, including -1 when there
// is no tab, gives the main list.
widgets::GridTableView& TfInfAsigRep::vistaActual() const
{
    return m_pcResultados->currentIndex() == 1 ? *grdNoPermiteAsig : *grdInfBase();
}

void TfInfAsigRep::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    CargaInforme(kInformeAsigRep, 0, false);
    // The headings come from the model and not from the edits. If the user applies a filter for
    // one day and then types another date, the report still shows the day its rows belong to. They
    // are filled in after the report is loaded and before it is printed.
    AsignaTextoInforme(u"mMemoDesde"_s, m_modelo->TextoDesde());
    AsignaTextoInforme(u"mMemoHasta"_s, m_modelo->TextoHasta());
    AsignaTextoInforme(u"mMemoFecha"_s, m_modelo->TextoFecha());
    ImprimeInforme(kInformeAsigRep, &vistaActual(), 0, false, true, true, false);
}

// Answers a double click with one of three results. Outside manual mode the shipment is opened; in
// manual mode without the write right nothing happens; with the right, the row's shipment goes to
// the assignment page. A missing, closed or empty table ends it at once, since there is no current
// row to read.
void TfInfAsigRep::AsignacionManual(widgets::GridTableView& vista)
{
    dataset::MemTable* tabla = vista.table();
    if (!tabla || !tabla->isActive() || tabla->isEmpty())
        return;
    if (!m_modelo->Manual()) {
        // The command works on the visible list, which is the one that was double-clicked, so it
        // finds the same row.
        m_comandos->pulsa(kAbrirEnvios);
        return;
    }
    if (!m_modelo->Escritura())
        return;
    m_asignacion->AsignaFila(tabla->value(u"V_COD_AGE_CARGO"_s).toString(), tabla->value(u"V_COD_AGE_ORI"_s).toString(),
                             tabla->value(u"V_ALBARAN"_s).toString(), tabla->value(u"V_CP_DES"_s).toString(),
                             tabla->value(u"I_BUL"_s).toInt());
}

// Takes the current row of whichever list is in front, and does nothing if that list has no open
// table or no rows. Charge branch, origin branch and shipment number together identify the
// shipment to open.
void TfInfAsigRep::bbtnAbrirEnviosClick()
{
    const dataset::MemTable* tabla = vistaActual().table();
    if (!tabla || !tabla->isActive() || tabla->isEmpty())
        return;
    AbreEnvio(tabla->value(u"V_COD_AGE_CARGO"_s).toString(), tabla->value(u"V_COD_AGE_ORI"_s).toString(),
              tabla->value(u"V_ALBARAN"_s).toString(), TModoApertura::moaEnvio, u"tsEnvio"_s);
}

void TfInfAsigRep::bbtnAsigRepManualClick()
{
    // The dialog is created at its first use and kept for later ones, with this window as its
    // parent.
    if (!m_manual) {
        m_manual = TfFormBase::Nuevo<TfAsigRepManual>(this);
    }
    // Set at each call, not just on creation, so the kept dialog follows the window's present menu
    // data.
    m_manual->setNomMenu(NomMenu());
    m_manual->setCaptionMenu(CaptionMenu());
    // The current mode goes in as the starting answer and the reply replaces it, which decides
    // what the next double click does.
    m_modelo->setManual(m_manual->Pregunta(m_modelo->Manual()));
}
