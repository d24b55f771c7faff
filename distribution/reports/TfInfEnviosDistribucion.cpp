/*
 * Builds the distribution report screen: five filter tabs above one wide grid of shipments, with
 * an action that opens the focused one. The constructor creates the model, the tabs, the grid and
 * the extra button bar in that order, because each later piece is handed or reads an earlier one.
 * Applying the filter makes the tabs write into the single filter object held by the model, which
 * turns it into a query and runs it if valid. Printing and opening a shipment then read back from
 * the model, not from the tabs.
 */
#include "distribution/reports/TfInfEnviosDistribucion.h"

#include "data/TfcdmConsultas.h"
#include "distribution/reports/ModeloInfEnviosDistribucion.h"
#include "distribution/reports/PaginaEstadoDis.h"
#include "distribution/reports/PaginaFechasDis.h"
#include "distribution/reports/PaginaOpcionesDis.h"
#include "distribution/reports/PaginaTipoServDis.h"
#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/appReports.h"
#include "framework/forms/appTitulosCampos.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

using widgets::ColumnTag::FechaHora;
using widgets::ColumnTag::Hora;
using widgets::ColumnTag::Moneda;

// Describes one grid column: the dataset field, its heading, the display tag passed to the grid
// and whether it starts visible. Tag 0 marks the columns that use none of the date, time or money
// tags. Both texts are UTF-8 and are converted with fromUtf8, which keeps the accented headings
// intact.
struct ColumnaEnviosDis {
    const char* campo;
    const char* titulo;
    int tag;
    bool visible;
};

// Rows are added to the grid from top to bottom, so their order here is the initial column order.
// Fields such as V_TRANSITO, V_FRANJA_HORARIA and V_TIPO_ASOC are looked up again by name in
// creaRejilla and used at once, so renaming or removing one here means changing it there too.
constexpr ColumnaEnviosDis kColumnasEnviosDis[] = {
    {"V_COD_AGE_CARGO", "Agencia cargo", 0, true},
    {"V_COD_AGE_ORI", "Agencia origen", 0, true},
    {"V_ALBARAN", "Albarán", 0, true},
    {"D_FECHA", "Fecha tránsito", FechaHora, true},
    {"V_COD_AGE_DES", "Agencia destino", 0, true},
    {"V_NOM_ORI", "Remitente", 0, true},
    {"V_DIR_ORI", "Dirección remitente", 0, true},
    {"V_POB_ORI", "Población remitente", 0, true},
    {"V_CP_ORI", "CP remitente", 0, true},
    {"V_NOM_DES", "Destinatario", 0, true},
    {"V_TIPO_VIA_DES", "Vía destinatario", 0, true},
    {"V_DIR_DES", "Dirección destinatario", 0, true},
    {"V_NUM_DES", "Núm. destinatario", 0, true},
    {"V_PISO_DES", "Piso destinatario", 0, true},
    {"V_POB_DES", "Población destinatario", 0, true},
    {"V_CP_DES", "CP destinatario", 0, true},
    {"V_TLF_DES", "Teléfono destinatario", 0, true},
    {"D_FEC_ENTR", "Fecha entrega", FechaHora, true},
    {"I_BUL", "Bultos", 0, true},
    {"V_COD_TIPO_EST", "Código estado", 0, true},
    {"V_DES_TIPO_EST", "Descripción estado", 0, true},
    {"D_FEC_HORA_ALTA_TIPO_EST", "Fecha/hora alta estado", FechaHora, true},
    {"V_OBS", "Observaciones", 0, true},
    {"V_REF", "Referencia", 0, true},
    {"V_RECEPTOR_POD", "Receptor POD", 0, true},
    {"V_DNI_POD", "DNI POD", 0, true},
    {"D_FEC_HORA_ENTR_POD", "Fecha/hora entrega POD", FechaHora, true},
    {"F_REEMBOLSO", "Reembolso", Moneda, true},
    {"F_COB_CLI", "Cobro cta. cliente", Moneda, false},
    {"F_PORTE_DEB", "Porte debido", Moneda, false},
    {"F_ANTICIPO", "Anticipo", Moneda, false},
    {"F_VALOR", "Valor", Moneda, false},
    {"V_COD_CLI", "Código de cliente", 0, true},
    {"V_COD_CLI_DEP", "Departamento", 0, true},
    {"V_NOM_DEP", "Nombre Dep.", 0, true},
    {"V_COD_TIPO_SERV", "Tipo servicio", 0, true},
    {"V_DES_TIPO_SERV", "Descripción tipo serv.", 0, true},
    {"V_COD_TIPO_INC", "Cód. últ. incidencia", 0, true},
    {"V_DES_ULT_INC", "Desc. últ. incidencia", 0, true},
    {"V_NOM_AGE_CARGO", "Nombre age. cargo", 0, true},
    {"V_NOM_AGE_ORI", "Nombre age. origen", 0, true},
    {"V_NOM_AGE_DES", "Nombre age. destino", 0, true},
    {"V_COD_TIPO_ACTU", "Cód. últ. actuación", 0, true},
    {"V_DES_ULT_ACTU", "Desc. ult. actuación", 0, true},
    {"F_PESO_VOLPES", "Peso Sorter", 0, true},
    {"V_ULT_TIPO_VIA", "Últ. vía", 0, true},
    {"V_ULT_DIR", "Últ. dirección", 0, true},
    {"V_ULT_NUM", "Últ. número", 0, true},
    {"V_ULT_PISO", "Últ. piso", 0, true},
    {"V_PERS_CONTACTO", "Persona de contacto", 0, true},
    {"V_COD_REP", "Cód. repartidor", 0, true},
    {"V_NOM_REP", "Nombre repartidor", 0, true},
    {"F_PESO_ORI", "Peso origen", 0, true},
    {"F_ALTO_VOLPES", "Alto sorter", 0, false},
    {"F_ANCHO_VOLPES", "Ancho sorter", 0, false},
    {"F_LARGO_VOLPES", "Largo sorter", 0, false},
    {"V_FRANJA_HORARIA", "Franja horaria", 0, true},
    {"SD_HORA_ENV_INI", "Hora inicio concertada", Hora, false},
    {"SD_HORA_ENV_FIN", "Hora fin concertada", Hora, false},
    {"F_M3_VOLPES", "M3 sorter", 0, true},
    {"F_M3_ORI", "M3 origen", 0, true},
    {"V_ASOCIADO_RET", "Envío asociado", 0, true},
    {"V_TIPO_ASOC", "Tipo de envío asociado", 0, true},
    {"V_COD_REC_ASOC", "Recogida asociada", 0, true},
    {"V_ULT_CP", "Últ. código postal", 0, true},
    {"V_TIPO_MOD_DES", "Modificación destinatario", 0, true},
    {"B_TIENE_DOC", "Con documentación", 0, false},
    {"D_FEC_HORA_ALTA_ULT_DOC", "Fecha/hora alta últ. doc.", FechaHora, false},
    {"B_KMC_DES", "Kilómetro cero destino", 0, false},
    {"V_COD_RUTA_DIS", "Cód. ruta distribución", 0, true},
    {"V_DES_RUTA_DIS", "Desc. ruta distribución", 0, true},
    {"V_COD_GRUPO_RUTA_DIS", "Cód. zona distribución", 0, true},
    {"V_DES_GRUPO_RUTA_DIS", "Desc. zona distribución", 0, true},
    {"B_ALMACEN", "Almacén", 0, true},
    {"V_COD_PUN_LEC", "Cód. punto lectura", 0, true},
    {"V_DES_PUN_LEC", "Punto lectura", 0, true},
    {"V_COD_AGE_PUN_LEC", "Cód. agencia punto lectura", 0, true},
    {"V_NOM_AGE_PUN_LEC", "Agencia punto lectura", 0, true},
    {"D_FEC_HORA_LEC", "Fecha/Hora lectura", FechaHora, true},
    {"D_FEC_HORA_ALTA", "Fecha documentación", FechaHora, true},
    {"V_REF_2", "Referencia 2", 0, true},
    {"V_REF_3", "Referencia 3", 0, true},
    {"D_FEC_ESTACIONAMIENTO", "F. Estacionamiento", FechaHora, true},
    {"V_TRANSITO", "Tránsito", 0, true},
    {"I_NUM_INTENTOS", "Nº. Intentos reparto", 0, true},
    {"I_NUM_INTENTOS_VERAZ", "Nº. Intentos reparto veraz", 0, true},
    {"D_FEC_ENTR_PREVISTA", "Fecha de servicio", FechaHora, true},
    {"V_CAMPO_1", "", 0, false},
    {"V_CAMPO_2", "", 0, false},
    {"V_CAMPO_3", "", 0, false},
    {"V_CAMPO_4", "", 0, false},
    {"B_CAMPO_5", "", 0, false},
};

// The same name loads the report and prints it, so both calls in bbtnImprimirClick refer to one
// layout.
const QString kInformeEnviosDis = u"InfEnviosDis"_s;
const QString kTeclasFiltroDis = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString kIrAsociadoDis = u"[F9] Ir a envío asociado"_s;
const QString kMarcarDis = u"[Espacio] Marcar/Desmarcar"_s;

} // namespace

// fcdmConsultas must exist before this form is built, because its table pointer is read here and
// handed to the model. The model in turn must exist before the pages and the grid, which both take
// references from it.
TfInfEnviosDistribucion::TfInfEnviosDistribucion(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfEnviosDistribucion"_s);
    setWindowTitle(u"Informe de distribución"_s);
    setMinimumSize(756, 566);
    m_modelo = new ModeloInfEnviosDistribucion(fcdmConsultas->tbInfEnviosDistribucion, this);

    // Passing the panel to the layout installs it there, which Qt accepts only while the panel has
    // no other layout.
    auto* fila = new QHBoxLayout(pnFiltro());
    pcFiltros = new QTabWidget(pnFiltro());
    pcFiltros->setObjectName(u"pcFiltros"_s);
    // The pages receive references to the form and the model, so m_modelo has to be assigned
    // before this line dereferences it.
    const ContextoPagina<ModeloInfEnviosDistribucion> contexto{*this, *m_modelo};
    m_fechas = new distribucion::PaginaFechasDis(contexto, pcFiltros);
    m_tiposServ = new distribucion::PaginaTipoServDis(contexto, pcFiltros);
    m_estados = new distribucion::PaginaEstadoDis(contexto, pcFiltros);
    m_otrasTablas = new distribucion::PaginaOtrasTablasDis(contexto, pcFiltros);
    m_otras = new distribucion::PaginaOtrasDis(contexto, pcFiltros);
    // The list fixes the order in which the pages join the tab widget: dates, service types,
    // states, then the two option pages. Its explicit element type is needed because the pointers
    // have different classes and no common type could be deduced.
    for (PaginaFormulario* p : std::initializer_list<PaginaFormulario*>{m_fechas, m_tiposServ, m_estados, m_otrasTablas, m_otras})
        p->AnadeA(*pcFiltros);
    fila->addWidget(pcFiltros, 1);
    creaRejilla();

    // The bar is placed in the parent of the grids' panel, not in the panel itself.
    // CompruebaPermisos later looks up its button by this same name.
    barmngOtros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s, {{u"bbtnIrEnvio"_s, u"Ir a envío"_s}});
    connect(barmngOtros, &widgets::BarManager::triggered, this, [this](const QString& nombre) {
        // The bar reports only a button name. The name is compared first, so boton is dereferenced
        // only for bbtnIrEnvio, and a hidden or disabled button does nothing even if the signal
        // arrives.
        if (QAction* boton = barmngOtros->action(nombre); nombre == u"bbtnIrEnvio" && boton->isVisible() && boton->isEnabled())
            EjecutaComando([this] { acIrEnvioExecute(); });
    });
    // The form's own action takes the same route through EjecutaComando as the bar button, so both
    // entrances behave alike.
    connect(accion(u"acIrEnvio"_s), &QAction::triggered, this, [this] { EjecutaComando([this] { acIrEnvioExecute(); }); });
}

// Binds the view to the model's table, adds the columns from the array and then decorates some of
// them. The decoration has to come last because it finds columns by field name.
void TfInfEnviosDistribucion::creaRejilla()
{
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(&m_modelo->Tabla());
    for (const ColumnaEnviosDis& c : kColumnasEnviosDis) {
        const QString campo = QString::fromUtf8(c.campo);
        // The column name is the view name followed by the field, so V_ALBARAN becomes
        // grdInfBaseV_ALBARAN. Field names must therefore stay unique in the array if column names
        // are to be unique.
        widgets::GridColumn* columna = vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf8(c.titulo), c.tag);
        columna->setVisible(c.visible);
    }
    // Stored codes are shown as words: a row holding P reads "Envío" and one holding R reads
    // "Recogida". The single space is listed as a code of its own so that a blank mark shows no
    // text.
    vista->columnByField(u"V_TRANSITO"_s)
        ->setImageItems({{u" "_s, QString(), -1}, {u"P"_s, u"Envío"_s, -1}, {u"R"_s, u"Recogida"_s, -1}, {u"I"_s, u"Inter."_s, -1}});
    vista->columnByField(u"V_FRANJA_HORARIA"_s)->setImageItems({{u" "_s, QString(), -1}, {u"M"_s, u"Mañana"_s, -1}, {u"T"_s, u"Tarde"_s, -1}});
    vista->columnByField(u"V_TIPO_ASOC"_s)
        ->setImageItems({{u"RET"_s, u"Retorno"_s, -1}, {u"ACU"_s, u"Acuse"_s, -1}, {u"DEV"_s, u"Devuelto"_s, -1}, {u"REC"_s, u"Recanalizado"_s, -1}});
    // Volumes are small, so they get four decimals: 0.01234 is displayed as 0.0123. The stored
    // value is not touched.
    for (const char* campo : {"F_M3_VOLPES", "F_M3_ORI"})
        vista->columnByField(QString::fromUtf8(campo))->setDisplayFormat(u"0.0000"_s);
    // The shipment count sits under the delivery note column, while the group count below is given
    // no column and so belongs to the group as a whole.
    vista->setFooterSummary(vista->columnByField(u"V_ALBARAN"_s), widgets::SummaryKind::Count, u"Total: 0 envío/s"_s);
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de envíos: 0"_s);
    // Each of these fields gets a total in the footer and another per group. The other money
    // columns, such as F_ANTICIPO and F_PORTE_DEB, are shown without totals.
    for (const char* campo : {"F_REEMBOLSO", "F_VALOR", "I_BUL", "F_PESO_VOLPES", "F_PESO_ORI", "F_M3_VOLPES", "F_M3_ORI"}) {
        vista->setFooterSummary(vista->columnByField(QString::fromUtf8(campo)), widgets::SummaryKind::Sum);
        vista->addGroupSummary(vista->columnByField(QString::fromUtf8(campo)), widgets::SummaryKind::Sum);
    }
    // Called once the columns exist, since it receives the finished view.
    TitulosCamposEnvio(*vista);
    // The action is looked up at the moment of the double click, so a later change made by
    // CompruebaPermisos is respected: with the action disabled, the double click does nothing.
    vista->setCellDoubleClickHandler([this] {
        if (QAction* ir = accion(u"acIrEnvio"_s); ir && ir->isEnabled())
            ir->trigger();
    });
}

// The base class prepares the form first, then the lists are filled, and only then are their ticks
// handled, because a tick needs an existing entry to belong to.
void TfInfEnviosDistribucion::FormCreate()
{
    TfInfBase::FormCreate();
    // Filled as the profile's "Todos" boxes say, then the ticks the profile kept.
    m_tiposServ->Carga();
    m_estados->Carga();
    // Three lists share this treatment: service types, current states and states passed through.
    // Their ticks are kept under the user's "ini" directory, apart from the properties listed in
    // RegistraPreferencias.
    for (widgets::CheckList* lista : {m_tiposServ->chlbLista(), m_estados->chlbEstados, m_estados->chlbEstadosPaso})
        GuardaListaChequeo(*lista, QString(), DirectorioUsuario(u"ini"_s));
    // Comes after the loading and the ticks so that the page works from lists that are already
    // complete.
    m_estados->HabilitaBotones();
}

// Every time the form is shown the dates page runs its own show step and becomes the current tab,
// whichever tab was open before.
void TfInfEnviosDistribucion::FormShow()
{
    TfInfBase::FormShow();
    m_fechas->PasoMostrar();
    pcFiltros->setCurrentWidget(m_fechas);
}

// Adjusts the open-shipment action and its bar button from the profile row for bbtnEnviosAge. With
// no profile table, an inactive one or no such row, both keep the state the base class left. The
// constructor must have created barmngOtros beforehand.
void TfInfEnviosDistribucion::CompruebaPermisos()
{
    TfInfBase::CompruebaPermisos();
    dataset::MemTable* perfiles = tablaPerfiles();
    if (!perfiles || !perfiles->isActive())
        return;
    // The scan moves the cursor of a table this form does not own alone, so the current position
    // is remembered and put back at the end.
    const dataset::MemTable::Bookmark actual = perfiles->bookmark();
    for (perfiles->first(); !perfiles->eof(); perfiles->next()) {
        if (perfiles->value(u"V_NOM_MENU"_s).toString() != u"bbtnEnviosAge")
            continue;
        const QString tipo = perfiles->value(u"V_TIPO"_s).toString();
        // LE and SL give a visible, enabled action; NV gives a hidden, disabled one; any other
        // type leaves it visible but greyed out. Both actions are set together so that the bar
        // never offers what the form's action refuses.
        for (QAction* a : {accion(u"acIrEnvio"_s), barmngOtros->action(u"bbtnIrEnvio"_s)}) {
            a->setEnabled(tipo == u"LE" || tipo == u"SL");
            a->setVisible(tipo != u"NV");
        }
        // The first matching row decides; later rows for the same menu name are not read.
        break;
    }
    // The bookmark is checked before the jump, so an invalid one leaves the cursor where the scan
    // stopped.
    if (perfiles->bookmarkValid(actual))
        perfiles->gotoBookmark(actual);
}

// Works from the general to the particular: every widget in the filter panel gets the common text,
// then dates, buttons and check lists get a second call with their extra keys. Reversing the order
// would make the common text the last one assigned to them.
void TfInfEnviosDistribucion::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    const QString resto = kIrAsociadoDis + u", "_s + kTeclasFiltroDis;
    for (QWidget* w : pnFiltro()->findChildren<QWidget*>())
        setAyudaTeclado(w, resto);
    for (widgets::DateEdit* fecha : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(fecha, u"[F3] Buscar fecha, "_s + resto);
    // QAbstractButton covers check boxes and radio buttons alike, so pages can add either without
    // being listed here.
    for (QAbstractButton* caja : pnFiltro()->findChildren<QAbstractButton*>())
        setAyudaTeclado(caja, kMarcarDis + u", "_s + resto);
    for (widgets::CheckList* lista : pnFiltro()->findChildren<widgets::CheckList*>())
        setAyudaTeclado(lista, kMarcarDis + u", "_s + resto);
    setAyudaTeclado(grInfBase(), kIrAsociadoDis + u", [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s);
}

// Names the widget properties that belong to the user's preferences, after the base class has
// registered its own.
void TfInfEnviosDistribucion::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    // Combos are registered by index, not by text. Reordering or inserting entries in a combo
    // therefore changes what an already stored number selects.
    for (const distribucion::PaginaOpcionesDis* pagina : std::initializer_list<const distribucion::PaginaOpcionesDis*>{m_otrasTablas, m_otras})
        for (QComboBox* combo : pagina->Combos())
            RegistraPropiedades(combo, {u"currentIndex"_s});
    for (QAbstractButton* caja : std::initializer_list<QAbstractButton*>{m_fechas->rbServicio, m_fechas->rbAltaUltEstado,
                                                                          m_tiposServ->chbTodas(), m_estados->chbTodosEstados,
                                                                          m_estados->chbHayaPasado, m_estados->chbNoHayaPasado})
        RegistraPropiedades(caja, {u"checked"_s});
    // Only the enabled state of this list is registered here; its ticks go through
    // GuardaListaChequeo in FormCreate.
    RegistraPropiedades(m_estados->chlbEstadosPaso, {u"enabled"_s});
}

// Collects the filter from the five pages, asks the model for a query and applies it. The pages
// write into the model's own filter, so its values are already replaced even when the query turns
// out invalid.
void TfInfEnviosDistribucion::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    FiltroInfEnviosDistribucion& filtro = m_modelo->Filtro();
    m_fechas->Lee(filtro);
    m_tiposServ->Lee(filtro);
    m_estados->Lee(filtro);
    m_otrasTablas->Lee(filtro);
    m_otras->Lee(filtro);
    const QueryFragment consulta = m_modelo->Consulta();
    // An invalid query carries its own messages; they are shown and Aplica is not reached.
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    // The two dates travel as the text seen in the edits, alongside the query that was built from
    // the filter.
    m_modelo->Aplica(consulta, m_fechas->cdeDesde->lineEdit()->text(), m_fechas->cdeHasta->lineEdit()->text());
}

// The layout is loaded first because the three memos being filled belong to it. Their texts come
// from the model, so dates typed after the last filter are not read here.
void TfInfEnviosDistribucion::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    CargaInforme(kInformeEnviosDis, 0, false);
    AsignaTextoInforme(u"mMemoDesde"_s, m_modelo->TextoDesde());
    AsignaTextoInforme(u"mMemoHasta"_s, m_modelo->TextoHasta());
    AsignaTextoInforme(u"mMemoFecha"_s, m_modelo->TextoFecha());
    ImprimeInforme(kInformeEnviosDis, grdInfBase(), 0, false, true, true, true);
}

// Opens the focused row's shipment on its "tsEnvio" tab. Charge branch, origin branch and delivery
// note are passed together as the identification. An inactive or empty table has no focused row,
// so the call returns quietly.
void TfInfEnviosDistribucion::acIrEnvioExecute()
{
    const dataset::MemTable& tabla = m_modelo->Tabla();
    if (!tabla.isActive() || tabla.isEmpty())
        return;
    AbreEnvio(tabla.value(u"V_COD_AGE_CARGO"_s).toString(), tabla.value(u"V_COD_AGE_ORI"_s).toString(),
              tabla.value(u"V_ALBARAN"_s).toString(), TModoApertura::moaEnvio, u"tsEnvio"_s);
}
