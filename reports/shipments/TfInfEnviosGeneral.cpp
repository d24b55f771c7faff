/*
 * Filters shipments by delivery date, kind, codes and custom fields, shows them in a grid, and
 * lets the user open, print or send a message about them. Filter values and session values are
 * gathered separately and combined into a query fragment; if it is valid, its text goes to the
 * table as AddSQL and the table is reopened. That table sits in the shared query module, so
 * showing the window closes it first. The message button depends on the current row and is worked
 * out again on showing, after a fetch and when the focused row changes. Printing uses the texts
 * stored by the last successful fetch.
 */
#include "reports/shipments/TfInfEnviosGeneral.h"

#include "base/appGlobales.h"
#include "base/gorbTextos.h"
#include "data/DataModuleHandlers.h"
#include "data/FiltrosVisibilidad.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/MensajeEnvios.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RangoFechas.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/appReports.h"
#include "framework/forms/appTitulosCampos.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/TextEdit.h"
#include "reports/shipments/PaginaCamposEnvios.h"

#include <QtGui/QAction>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace informes;
using widgets::ColumnTag::Fecha;
using widgets::ColumnTag::Hora;
using widgets::ColumnTag::Moneda;

namespace {

const QString kIrEnvioInfGen = u"[F9] Ir a envío asociado"_s;
const QString kTeclasInfGen = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

// One grid column: the table field, its title, and a ColumnTag or 0 for a field without one. There
// is no visibility member, so creaRejilla adds the columns without hiding any.
struct ColumnaInfGen {
    const char* campo;
    const char* titulo;
    int tag;
};
// The order here is the order of the columns in the grid. The titles hold accented letters in
// plain char strings, so they have to be read with fromUtf8.
const ColumnaInfGen kColumnasInfGen[] = {
    {"V_COD_AGE_CARGO", "Agencia cargo", 0}, {"V_COD_AGE_ORI", "Agencia origen", 0}, {"V_ALBARAN", "Albarán", 0},
    {"V_COD_AGE_DES", "Agencia destino", 0}, {"D_FEC_ENTR", "Fecha entrega", Fecha}, {"V_COD_TIPO_EST", "Código estado", 0},
    {"V_DIR_ORI", "Dirección remitente", 0}, {"V_NOM_ORI", "Remitente", 0}, {"V_POB_ORI", "Población remitente", 0},
    {"V_NOM_DES", "Destinatario", 0}, {"V_TIPO_VIA_DES", "Vía destinatario", 0}, {"V_DIR_DES", "Dirección destinatario", 0},
    {"V_NUM_DES", "Núm. destinatario", 0}, {"V_PISO_DES", "Piso destinatario", 0}, {"V_POB_DES", "Población destinatario", 0},
    {"V_CP_DES", "CP destinatario", 0}, {"V_TLF_DES", "Teléfono destinatario", 0}, {"F_REEMBOLSO", "Reembolso", Moneda},
    {"F_VALOR", "Valor", Moneda}, {"V_REF", "Referencia", 0}, {"V_CAMPO_1", "V_CAMPO_1", 0}, {"V_CAMPO_2", "V_CAMPO_2", 0},
    {"V_CAMPO_3", "V_CAMPO_3", 0}, {"V_CAMPO_4", "V_CAMPO_4", 0}, {"B_CAMPO_5", "B_CAMPO_5", 0},
    {"V_FRANJA_HORARIA", "Franja horaria", 0}, {"SD_HORA_ENV_INI", "Horario concertado inicio", Hora},
    {"SD_HORA_ENV_FIN", "Horario concertado fin", Hora}, {"V_COD_REP", "Repartidor", 0},
};

// Builds a radio group with its items on a single row and the given one chosen. The caller places
// the group in a layout.
widgets::RadioGroup* gruposInfGen(QWidget* padre, const QString& nombre, const QString& titulo, const QStringList& items, int inicial)
{
    auto* g = new widgets::RadioGroup(titulo, padre);
    g->setObjectName(nombre);
    // The button is obtained before the argument is evaluated, so itemCount() already includes the
    // new item: the first item of rgEnvios is named rgEnvios0, the second rgEnvios1.
    for (const QString& item : items)
        g->button(g->addItem(item))->setObjectName(nombre + QString::number(g->itemCount() - 1));
    g->setColumns(g->itemCount());
    g->setItemIndex(inicial);
    return g;
}

} // namespace

TfInfEnviosGeneral::TfInfEnviosGeneral(QWidget* parent) : TfInfBase(parent), m_maxRegistros(MaxRegistrosConsulta)
{
    setObjectName(u"fInfEnviosGeneral"_s);
    setWindowTitle(u"Informe general de envíos"_s);
    creaFiltros();
    creaRejilla();
    m_otros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s,
                             {{u"bbtnEnvios"_s, u"Ir a envío"_s}, {u"bbtnGenerarMensaje"_s, u"Enviar mensaje"_s}});
    // There are no rows yet, so no message can be sent; habilitaMensaje enables the button once
    // the current row allows it.
    m_otros->action(u"bbtnGenerarMensaje"_s)->setEnabled(false);
    connect(m_otros, &widgets::BarManager::triggered, this, [this](const QString& nombre) {
        QAction* boton = m_otros->action(nombre);
        // One test covers both buttons: a hidden or disabled one runs nothing, whichever name the
        // signal brings.
        if (!boton->isVisible() || !boton->isEnabled())
            return;
        // nombre is captured by copy, so the command does not depend on the signal's argument
        // still existing when it runs.
        EjecutaComando([this, nombre] {
            if (nombre == u"bbtnEnvios")
                acIrEnvioExecute();
            else if (nombre == u"bbtnGenerarMensaje")
                bbtnGenerarMensajeClick();
        });
    });
    connect(accion(u"acIrEnvio"_s), &QAction::triggered, this, [this] { EjecutaComando([this] { acIrEnvioExecute(); }); });
}

TfInfEnviosGeneral::~TfInfEnviosGeneral() = default;

// The general page is a grid: dates in column 0 over three rows, radio groups in columns 1 and 2,
// code fields in column 3. The custom fields have a page of their own after it.
void TfInfEnviosGeneral::creaFiltros()
{
    pnFiltro()->setFixedHeight(210);
    auto* capa = new QHBoxLayout(pnFiltro());
    m_pcFiltros = new QTabWidget(pnFiltro());
    m_pcFiltros->setObjectName(u"pcFiltros"_s);
    capa->addWidget(m_pcFiltros, 1);

    auto* general = new QWidget(m_pcFiltros);
    general->setObjectName(u"tsGeneral"_s);
    auto* rejilla = new QGridLayout(general);
    // Each radio group on one row, so that the arrows move along its items ("Abajo" is the next control).
    const RangoFechas fechas = CreaRangoFechas(general, u" Fecha entrega "_s, Qt::Vertical);
    m_cdeDesde = fechas.desde;
    m_cdeHasta = fechas.hasta;
    for (widgets::DateEdit* d : {m_cdeDesde, m_cdeHasta})
        d->setMinimumWidth(110);
    rejilla->addWidget(fechas.grupo, 0, 0, 3, 1);
    m_rgEnvios = gruposInfGen(general, u"rgEnvios"_s, u" Envíos "_s, {u"Propios"_s, u"Recibidos"_s, u"Con este origen"_s}, 0);
    rejilla->addWidget(m_rgEnvios, 0, 1, 1, 2);
    // Filtro casts the chosen position straight to TipoEnviosInfGeneral, so the order of these
    // items must match the order of that enumeration; the same holds for rgEnvios and
    // EnviosInfGeneral.
    m_rgTipoEnvios = gruposInfGen(general, u"rgTipoEnvios"_s, u" Tipo de envíos "_s,
                                  {u"Con incidencias"_s, u"Interciudades"_s, u"En reparto"_s, u"En tránsito"_s, u"Con cargos adic."_s, u"Todos"_s}, 0);
    rejilla->addWidget(m_rgTipoEnvios, 1, 1, 1, 2);
    m_rgTipoInc = gruposInfGen(general, u"rgTipoInc"_s, u" Tipo de inc. "_s, {u"Resueltas"_s, u"Sin resolver"_s}, 0);
    rejilla->addWidget(m_rgTipoInc, 2, 1);
    m_rgTecDest = gruposInfGen(general, u"rgTecDest"_s, u" Tec. dest. "_s, {u"Sí"_s, u"No"_s, u"Todos"_s}, 2);
    rejilla->addWidget(m_rgTecDest, 2, 2);
    // The kind of incidence applies just to "Con incidencias", so its group is disabled for other
    // choices. The signal reports changes only, which is why FormShow works out the same condition
    // for the state at opening.
    connect(m_rgTipoEnvios, &widgets::RadioGroup::itemIndexChanged, this,
            [this](int indice) { m_rgTipoInc->setEnabled(indice == int(TipoEnviosInfGeneral::ConIncidencias)); });

    // Builds a titled box with a code field and its description, and puts it in column 3 of the
    // given row. The box's name replaces the first 2 characters of the field's: "beCodTipoServ"
    // gives "gbCodTipoServ". The table comes as a function, so fcdmConsultas is read when the
    // field asks for the table and not while the window is being built.
    const auto codigo = [&](const QString& titulo, const QString& nombre, const QString& descripcion, const QString& pista,
                            std::function<dataset::MemTable&()> tabla, const QString& lista, int ancho, int fila) {
        auto* grupo = new QGroupBox(titulo, general);
        grupo->setObjectName(u"gb"_s + nombre.mid(2));
        auto* c = new CampoCodigo(*this, *grupo, nombre, descripcion, pista, std::move(tabla), lista, [] { return QString(); });
        c->codigo()->setMaxLength(ancho);
        c->descripcion()->setMinimumWidth(180);
        auto* dentro = new QVBoxLayout(grupo);
        dentro->addLayout(c->fila());
        rejilla->addWidget(grupo, fila, 3);
        return c;
    };
    m_tipoServ = codigo(u" Tipo de servicio "_s, u"beCodTipoServ"_s, u"edCodTipoServ"_s, u"Buscar tipo de servicio"_s,
                        []() -> dataset::MemTable& { return fcdmConsultas->tbConsTipoServ; }, u"TfManConsTipoServ"_s, 3, 0);
    m_ageCargo = codigo(u" Agencia de cargo "_s, u"beCodAgeCargo"_s, u"edCodAgeCargo"_s, u"Buscar agencia"_s,
                        []() -> dataset::MemTable& { return fcdmConsultas->tbConsAgencias; }, u"TfManConsAgencias"_s, 6, 1);
    m_ageCargo->setCampoDescripcion(u"V_NOM"_s);
    // On leaving the field, a code is filled with zeros on the left up to 6 characters, the
    // field's maximum length: 123 becomes 000123. An empty field is skipped, since padding it
    // would turn "no branch given" into a code of zeros.
    m_ageCargo->setAlSalir([this] {
        widgets::ButtonEdit* e = m_ageCargo->codigo();
        if (!e->text().isEmpty())
            e->setText(RellenaIzquierda(e->text(), u"0"_s, 6));
    });
    // The empty column 4 takes the spare width, so the controls keep their size and stay together
    // on the left.
    rejilla->setColumnStretch(4, 1);
    m_pcFiltros->addTab(general, u"&General"_s);

    m_campos = new PaginaCamposEnvios(m_pcFiltros);
    m_pcFiltros->addTab(m_campos, u"&Campos personalizados"_s);
}

void TfInfEnviosGeneral::creaRejilla()
{
    m_tabla = &fcdmConsultas->tbInfEnviosGeneral;
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(m_tabla);
    for (const ColumnaInfGen& c : kColumnasInfGen)
        vista->addColumn(u"grdInfBase"_s + QString::fromUtf8(c.campo), QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo), c.tag);
    // The stored codes are shown as words: "M" as "Mañana", "T" as "Tarde" and a single space as
    // an empty text. The -1 gives each item no picture.
    vista->columnByField(u"V_FRANJA_HORARIA"_s)->setImageItems({{u" "_s, QString(), -1}, {u"M"_s, u"Mañana"_s, -1}, {u"T"_s, u"Tarde"_s, -1}});
    vista->setFooterSummary(vista->columnByField(u"V_COD_AGE_CARGO"_s), widgets::SummaryKind::Count, u"Total: 0 envío/s"_s);
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de envíos: 0"_s);
    // The two money columns get a sum both in the footer and in each group, beside the counts of
    // shipments above.
    for (const QString& suma : {u"F_REEMBOLSO"_s, u"F_VALOR"_s}) {
        vista->setFooterSummary(vista->columnByField(suma), widgets::SummaryKind::Sum);
        vista->addGroupSummary(vista->columnByField(suma), widgets::SummaryKind::Sum);
    }
    // Several rows can be selected because the message command works on the grid's selection,
    // whereas opening a shipment uses the table's current row.
    vista->setMultiSelect(true);
    vista->setCellDoubleClickHandler([this] {
        if (QAction* ir = m_otros->action(u"bbtnEnvios"_s); ir && ir->isEnabled() && ir->isVisible())
            acIrEnvioExecute();
    });
    // Moving to another row can change the charge branch, and with it whether the message button
    // is available.
    connect(vista, &widgets::GridTableView::focusedRowChanged, this, [this] { habilitaMensaje(); });
}

void TfInfEnviosGeneral::habilitaMensaje()
{
    // The button needs a current row whose charge branch is the session's own. The tests run from
    // left to right, so the field is read only from an open table with rows.
    const bool propia = m_tabla->isActive() && m_tabla->recordCount() > 0
                        && m_tabla->value(u"V_COD_AGE_CARGO"_s).toString() == SesionActiva.CodAgencia;
    m_otros->action(u"bbtnGenerarMensaje"_s)->setEnabled(propia);
}

void TfInfEnviosGeneral::FormShow()
{
    TfInfBase::FormShow();
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    m_cdeDesde->setDate(hoy);
    m_cdeHasta->setDate(hoy);
    // Nothing guarantees an index change before the window is shown, so the enabling is set here
    // from the present choice.
    m_rgTipoInc->setEnabled(m_rgTipoEnvios->itemIndex() == int(TipoEnviosInfGeneral::ConIncidencias));
    TitulosCamposEnvio(*grdInfBase());
    m_campos->Muestra();
    // Rows left in the shared table from an earlier use are dropped. habilitaMensaje has to come
    // after this, so that it finds the table closed and disables the button.
    if (m_tabla->isActive())
        m_tabla->close();
    habilitaMensaje();
}

void TfInfEnviosGeneral::FormClose()
{
    TfInfBase::FormClose();
}

FiltroInfEnviosGeneral TfInfEnviosGeneral::Filtro() const
{
    FiltroInfEnviosGeneral f;
    f.desde = DiaFecha(*m_cdeDesde);
    f.hasta = DiaFecha(*m_cdeHasta);
    f.focoDesde = m_cdeDesde;
    f.focoHasta = m_cdeHasta;
    // With nothing chosen the index is -1; std::max raises it to 0, so the first item applies and
    // the cast gets no negative value.
    f.envios = EnviosInfGeneral(std::max(0, m_rgEnvios->itemIndex()));
    f.tipoEnvios = TipoEnviosInfGeneral(std::max(0, m_rgTipoEnvios->itemIndex()));
    // Only index 1, "Sin resolver", gives false; no choice counts as "Resueltas". The value is
    // filled in even when the group is disabled, so it has to be read together with tipoEnvios.
    f.resueltas = m_rgTipoInc->itemIndex() != 1;
    const int tec = m_rgTecDest->itemIndex();
    f.tecleDes = tec == 0 ? ThreeWay::Yes : tec == 1 ? ThreeWay::No : ThreeWay::All;
    f.tipoServ = m_tipoServ->codigo()->text();
    f.ageCargo = m_ageCargo->codigo()->text();
    f.campos = m_campos->Filas();
    f.campo5 = m_campos->Campo5();
    return f;
}

// Collects what the query needs from the login and the general variables, apart from the user's
// choices in Filtro. The result is filled by position, so the values must stay in the order of the
// members of SesionInfEnviosGeneral.
SesionInfEnviosGeneral TfInfEnviosGeneral::Sesion() const
{
    const auto variable = [](const QString& nombre) {
        const core::Variant v = datamodule::generalVariable(fcdmConsultas->tbConsVarGen, nombre);
        // An unassigned variable becomes an empty string, so the query builder receives text in
        // both cases.
        return v.isUnassigned() ? QString() : v.toString();
    };
    return {SesionActiva.CodAgencia, variable(u"EstAsigRep"_s), variable(u"EstAltaEnv"_s), FiltroVisibilidadEnvios(u"E"_s)};
}

void TfInfEnviosGeneral::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    const QueryFragment consulta = ConsultaInfEnviosGeneral(Filtro(), Sesion());
    // A failed check shows its messages and returns with the table, m_consulta and the printing
    // texts as they were, so the previous rows can still be printed with their own dates.
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    // The dates are dereferenced after the validity check, which relies on a valid fragment
    // implying that both are present. The caption is fixed, as this report filters by delivery
    // date alone.
    m_textosImpresion = {u"Fecha entrega"_s, DiaFecha(*m_cdeDesde)->toString(u"dd/MM/yyyy"_s), DiaFecha(*m_cdeHasta)->toString(u"dd/MM/yyyy"_s)};
    m_consulta = consulta.text();
    m_tabla->close();
    m_tabla->setParam(u"AddSQL"_s, m_consulta);
    m_tabla->open();
    // Reopening replaces the current row, so the button is worked out again here without waiting
    // for a focus change in the grid.
    habilitaMensaje();
    AvisaMaxRegistros(*m_tabla, m_maxRegistros);
}

void TfInfEnviosGeneral::acIrEnvioExecute()
{
    // Without an open table and at least one row there are no keys to open a shipment with.
    if (!m_tabla->isActive() || m_tabla->recordCount() == 0)
        return;
    AbreEnvio(m_tabla->value(u"V_COD_AGE_CARGO"_s).toString(), m_tabla->value(u"V_COD_AGE_ORI"_s).toString(),
              m_tabla->value(u"V_ALBARAN"_s).toString(), TModoApertura::moaEnvio, u"tsEnvio"_s);
}

void TfInfEnviosGeneral::bbtnGenerarMensajeClick()
{
    if (m_tabla->isActive())
        AbreMensajeEnviosSeleccionados(*this, *grdInfBase());
}

void TfInfEnviosGeneral::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    CargaInforme(u"InfEnvGeneral"_s, 0, false);
    // The positions are those filled by bbtnAplicarFiltroClick: 0 caption, 1 start, 2 end. Dates
    // changed after the fetch do not reach the printout, which keeps it in step with the rows in
    // the grid.
    AsignaTextoInforme(u"mMemoDesde"_s, m_textosImpresion[1]);
    AsignaTextoInforme(u"mMemoHasta"_s, m_textosImpresion[2]);
    AsignaTextoInforme(u"mMemoFecha"_s, m_textosImpresion[0]);
    ImprimeInforme(u"InfEnvGeneral"_s, grdInfBase(), 0, false, true, true, true);
}

// The shipments entry of the login's kind rules "Ir a envío" (F9, a double click): enabled with
// "LE" or "SL", hidden with "NV"; no entry keeps it as designed.
void TfInfEnviosGeneral::CompruebaPermisos()
{
    const QString boton = SesionActiva.TipoLogin == LoginKind::Branch ? u"bbtnEnviosAge"_s
                          : SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department
                              ? u"bbtnEnviosCli"_s
                              : QString();
    dataset::MemTable* perfiles = tablaPerfiles();
    if (boton.isEmpty() || !perfiles || !perfiles->isActive())
        return;
    // The search below moves the table's cursor, so the position is kept here and restored after
    // the loop, provided the bookmark is still valid.
    const dataset::MemTable::Bookmark actual = perfiles->bookmark();
    for (perfiles->first(); !perfiles->eof(); perfiles->next()) {
        if (perfiles->value(u"V_NOM_MENU"_s).toString() != boton)
            continue;
        const QString tipo = perfiles->value(u"V_TIPO"_s).toString();
        for (QAction* a : {accion(u"acIrEnvio"_s), m_otros->action(u"bbtnEnvios"_s)}) {
            a->setEnabled(tipo == u"LE" || tipo == u"SL");
            a->setVisible(tipo != u"NV");
        }
        // The first row with the entry's name decides; later rows with the same name are not
        // looked at.
        break;
    }
    if (perfiles->bookmarkValid(actual))
        perfiles->gotoBookmark(actual);
}

void TfInfEnviosGeneral::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    const QString filtro = kIrEnvioInfGen + u", "_s + kTeclasInfGen;
    // The search covers nested controls as well but leaves out the page itself, which gets the
    // same text in the next statement.
    for (QWidget* w : m_campos->findChildren<QWidget*>())
        setAyudaTeclado(w, filtro);
    setAyudaTeclado(m_campos, filtro);
    // The date edits get the [F3] hint in front of the common text.
    for (widgets::DateEdit* d : {m_cdeDesde, m_cdeHasta})
        setAyudaTeclado(d, u"[F3] Buscar fecha, "_s + filtro);
    setAyudaTeclado(grInfBase(), kIrEnvioInfGen + u", [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s);
}
