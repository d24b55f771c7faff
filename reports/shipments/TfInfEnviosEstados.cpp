/*
 * Shows shipment state records for a date range and further filters, fetched into a table of the
 * shared query module, and prints them or opens the shipment of the current row. The constructor
 * lays out filters, grid and extra bar; FormCreate fills the check lists, and FormShow resets the
 * dates and closes rows left from before. Applying the filter turns the controls into a filter
 * value, that value into a query fragment, and a valid fragment into the table's AddSQL parameter.
 * A successful check also stores the printing texts, and printing reads those instead of the
 * controls.
 */
#include "reports/shipments/TfInfEnviosEstados.h"

#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "data/FiltrosVisibilidad.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/ColumnasAlta.h"
#include "framework/forms/RangoFechas.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/appReports.h"
#include "framework/forms/appTitulosCampos.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/shipments/PaginaCamposEnvios.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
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

namespace {

const QString kIrEnvioInfEst = u"[F9] Ir a envío asociado"_s;
const QString kTeclasInfEst = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString kMarcarInfEst = u"[Espacio] Marcar/Desmarcar"_s;
const QString kFiltroAgenciasInfEst = u"B_ACTIVA = 'True'"_s;
// The parentheses matter: "and" binds tighter than "or", so without them a state with V_APLICABLE
// 'E' would be listed even when B_ACTIVO is not 'True'.
const QString kFiltroEstadosInfEst = u"B_ACTIVO = 'True' and (V_APLICABLE = 'A' or V_APLICABLE = 'E')"_s;

// One grid column. campo is the table field and also the tail of the column's name; tag is a
// ColumnTag, or 0 for a field without one; visible is just the initial state, since a column with
// false is still added to the grid.
struct ColumnaInfEst {
    const char* campo;
    const char* titulo;
    int tag;
    bool visible;
};
// The array order is the order in which creaRejilla adds the columns. V_CAMPO_1 to V_CAMPO_4 and
// B_CAMPO_5 carry their bare field name as title, and FormShow passes the grid to
// TitulosCamposEnvio.
const ColumnaInfEst kColumnasInfEst[] = {
    {"V_COD_AGE_CARGO", "Agencia cargo", 0, true}, {"V_COD_AGE_ORI", "Agencia origen", 0, true},
    {"V_ALBARAN", "Albarán", 0, true}, {"I_ID", "Id estado", Entero, true}, {"V_COD_TIPO_EST", "Tipo estado", 0, true},
    {"LV_DES_TIPO_EST", "Descripción estado", 0, true}, {"CV_COD_ALTA", "Código alta", 0, true},
    {"D_FEC_HORA_ALTA_EST", "Fecha/hora alta estado", FechaHora, true}, {"B_ULT", "Último", 0, true},
    {"D_FECHA", "Fecha tránsito", Fecha, true}, {"V_COD_AGE_DES", "Agencia destino", 0, true},
    {"V_COD_TIPO_SERV", "Tipo servicio", 0, true}, {"V_NOM_DES", "Destinatario", 0, true}, {"V_COD_CLI", "Cliente", 0, true},
    {"V_OBS", "Observaciones", 0, true}, {"V_REF", "Referencia", 0, true}, {"V_COD_TIPO_EST_ULT", "Último tipo estado", 0, true},
    {"D_FEC_ENTR", "Fecha entrega", Fecha, true}, {"V_COD_USU_ALTA_EST", "Usuario alta estado", 0, false},
    {"V_COD_AGE_ALTA_EST", "Agencia alta estado", 0, false}, {"V_COD_CLI_ALTA_EST", "Cliente alta estado", 0, false},
    {"V_COD_CLI_DEP_ALTA_EST", "Departamento alta estado", 0, false}, {"V_COD_REP_ALTA_EST", "Repartidor alta estado", 0, false},
    {"CI_TIPO_ALTA", "Tipo alta", 0, false}, {"V_CAMPO_1", "V_CAMPO_1", 0, true}, {"V_CAMPO_2", "V_CAMPO_2", 0, true},
    {"V_CAMPO_3", "V_CAMPO_3", 0, true}, {"V_CAMPO_4", "V_CAMPO_4", 0, true}, {"B_CAMPO_5", "B_CAMPO_5", 0, true},
};

} // namespace

// The grid's double-click handler is installed before m_otros is assigned; that works because the
// handler reads the member when it runs, not when it is created. The row limit starts at
// MaxRegistrosConsulta, and setMaxRegistros can replace it.
TfInfEnviosEstados::TfInfEnviosEstados(QWidget* parent) : TfInfBase(parent), m_maxRegistros(MaxRegistrosConsulta)
{
    setObjectName(u"fInfEnviosEstados"_s);
    setWindowTitle(u"Informe de envíos por estados"_s);
    creaFiltros();
    creaRejilla();
    m_otros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s, {{u"bbtnEnvios"_s, u"Ir a envío"_s}});
    connect(m_otros, &widgets::BarManager::triggered, this, [this](const QString& nombre) {
        // CompruebaPermisos hides or disables this button according to the user's profile, so its
        // state is tested again here and a trigger on a forbidden button opens nothing.
        QAction* boton = m_otros->action(nombre);
        if (nombre == u"bbtnEnvios" && boton->isVisible() && boton->isEnabled())
            EjecutaComando([this] { acIrEnvioExecute(); });
    });
    connect(accion(u"acIrEnvio"_s), &QAction::triggered, this, [this] { EjecutaComando([this] { acIrEnvioExecute(); }); });
}

TfInfEnviosEstados::~TfInfEnviosEstados() = default;

// Dates go on the left and the narrowing pages on the right, where the stretch factor gives them
// the spare width. The defaults set here are transit date, every customer and shipments with or
// without proof of delivery.
void TfInfEnviosEstados::creaFiltros()
{
    pnFiltro()->setFixedHeight(230);
    auto* capa = new QHBoxLayout(pnFiltro());

    m_pcRangoFechas = new QTabWidget(pnFiltro());
    m_pcRangoFechas->setObjectName(u"pcRangoFechas"_s);
    auto* fechas = new QWidget(m_pcRangoFechas);
    fechas->setObjectName(u"tsRangoFechas"_s);
    auto* fl = new QVBoxLayout(fechas);
    m_rgBusqFecha = new widgets::RadioGroup(u" Buscar por fecha de "_s, fechas);
    m_rgBusqFecha->setObjectName(u"rgBusqFecha"_s);
    m_rgBusqFecha->addItem(u"Tránsito"_s);
    m_rgBusqFecha->addItem(u"Entrega"_s);
    m_rgBusqFecha->setColumns(2);
    m_rgBusqFecha->setItemIndex(0);
    fl->addWidget(m_rgBusqFecha);
    // The group box is what goes into the layout; its two edits are kept as members because Filtro
    // and FormShow work on them directly.
    const RangoFechas rango = CreaRangoFechas(fechas, QString(), Qt::Vertical);
    m_cdeDesde = rango.desde;
    m_cdeHasta = rango.hasta;
    for (widgets::DateEdit* d : {m_cdeDesde, m_cdeHasta})
        d->setMinimumWidth(110);
    fl->addWidget(rango.grupo);
    fl->addStretch(1);
    m_pcRangoFechas->addTab(fechas, u"Rango de fechas"_s);
    capa->addWidget(m_pcRangoFechas);

    m_pcRangoAgencias = new QTabWidget(pnFiltro());
    m_pcRangoAgencias->setObjectName(u"pcRangoAgencias"_s);
    capa->addWidget(m_pcRangoAgencias, 1);
    const DisposicionListaConTodos disposicion{.cajaAlLado = false, .cajaCentrada = false, .fuenteFija = true};
    // Creates a page and adds it as a tab at once, so the tabs appear in the order of the calls.
    // The returned widget is the parent for the controls the caller adds.
    const auto hoja = [this](const QString& nombre, const QString& titulo) {
        auto* w = new QWidget(m_pcRangoAgencias);
        w->setObjectName(nombre);
        m_pcRangoAgencias->addTab(w, titulo);
        return w;
    };

    QWidget* cargo = hoja(u"tsAgeCar"_s, u"&Cargo"_s);
    auto* cargoFila = new QHBoxLayout(cargo);
    auto* cargoLista = new QVBoxLayout;
    cargoFila->addLayout(cargoLista, 1);
    m_ageCar = ListaConTodos::Nueva(cargo, *cargoLista, u"chlbAgeCar"_s, u"chbAgeCar"_s, u"Todas"_s, disposicion);
    auto* clientes = new QGroupBox(u" Filtro de clientes "_s, cargo);
    clientes->setObjectName(u"gbClientes"_s);
    auto* cl = new QGridLayout(clientes);
    m_chbCli = new QCheckBox(u"Todos"_s, clientes);
    m_chbCli->setObjectName(u"chbCli"_s);
    m_chbCli->setChecked(true);
    cl->addWidget(m_chbCli, 0, 0, 1, 2);
    // Adds one row with an edit of at most 5 characters and its label. The label's name swaps the
    // prefix of the edit's: "edCliDesde" from position 2 is "CliDesde", which gives "lbCliDesde".
    // The buddy link lets the mnemonic in "&Desde" move the focus to the edit, and the labels are
    // collected so that habilitaClientes can grey them with their edits.
    const auto edit = [&](const QString& nombre, const QString& etiqueta, int fila) {
        auto* e = new QLineEdit(clientes);
        e->setObjectName(nombre);
        e->setMaxLength(5);
        auto* l = new QLabel(etiqueta, clientes);
        l->setObjectName(u"lb"_s + nombre.mid(2));
        l->setBuddy(e);
        cl->addWidget(l, fila, 0);
        cl->addWidget(e, fila, 1);
        m_etiquetasCli.append(l);
        return e;
    };
    m_edCliDesde = edit(u"edCliDesde"_s, u"&Desde"_s, 1);
    m_edCliHasta = edit(u"edCliHasta"_s, u"Hasta"_s, 2);
    cargoFila->addWidget(clientes);
    // toggled also fires when code changes the box, so the bounds follow a value that did not come
    // from a click. The box was ticked before this connection existed, hence the explicit
    // habilitaClientes at the end of the method.
    connect(m_chbCli, &QCheckBox::toggled, this, [this] { habilitaClientes(); });

    const auto lista = [&](const QString& nombre, const QString& titulo, const QString& nombreLista, const QString& caja) {
        QWidget* w = hoja(nombre, titulo);
        auto* l = new QVBoxLayout(w);
        return ListaConTodos::Nueva(w, *l, nombreLista, caja, u"Todas"_s, disposicion);
    };
    m_ageOri = lista(u"tsAgeOri"_s, u"&Origen"_s, u"chlbAgeOri"_s, u"chbAgeOri"_s);
    m_ageDes = lista(u"tsAgeDes"_s, u"Desti&no"_s, u"chlbAgeDes"_s, u"chbAgeDes"_s);

    QWidget* estado = hoja(u"tsEstado"_s, u"&Estado"_s);
    auto* ef = new QHBoxLayout(estado);
    auto* ultimo = new QVBoxLayout;
    auto* lbUltimo = new QLabel(u"Último estado"_s, estado);
    lbUltimo->setObjectName(u"lbEstadoUlt"_s);
    ultimo->addWidget(lbUltimo);
    m_estadoUlt = ListaConTodos::Nueva(estado, *ultimo, u"chlbEstadoUlt"_s, u"chbEstadoUlt"_s, u"Todos"_s, disposicion);
    ef->addLayout(ultimo, 1);
    auto* pasado = new QVBoxLayout;
    m_chbEstadoPasado = new QCheckBox(u"Haya pasado por"_s, estado);
    m_chbEstadoPasado->setObjectName(u"chbEstadoPasado"_s);
    m_chbEstadoNoPasado = new QCheckBox(u"No haya pasado por"_s, estado);
    m_chbEstadoNoPasado->setObjectName(u"chbEstadoNoPasado"_s);
    // This list has no "all" box of its own. It borrows the font of the last-state list so that
    // both columns match, and starts disabled because neither of the two boxes above it is ticked
    // yet.
    m_chlbEstadoPasado = new widgets::CheckList(estado);
    m_chlbEstadoPasado->setObjectName(u"chlbEstadoPasado"_s);
    m_chlbEstadoPasado->setFont(m_estadoUlt.lista->font());
    m_chlbEstadoPasado->setEnabled(false);
    pasado->addWidget(m_chbEstadoPasado);
    pasado->addWidget(m_chbEstadoNoPasado);
    pasado->addWidget(m_chlbEstadoPasado, 1);
    ef->addLayout(pasado, 1);
    // clicked, unlike toggled, is not emitted by setChecked, so when pasadoPulsado clears the
    // other box the handler does not run a second time for that box.
    connect(m_chbEstadoPasado, &QCheckBox::clicked, this, [this] { pasadoPulsado(m_chbEstadoPasado); });
    connect(m_chbEstadoNoPasado, &QCheckBox::clicked, this, [this] { pasadoPulsado(m_chbEstadoNoPasado); });

    QWidget* comprobante = hoja(u"tsComprobante"_s, u"Co&mprobante"_s);
    auto* cf = new QVBoxLayout(comprobante);
    m_rgPOD = new widgets::RadioGroup(u" Con comprobante"_s, comprobante);
    m_rgPOD->setObjectName(u"rgPOD"_s);
    for (const QString& item : {u"Sí"_s, u"No"_s, u"Todos"_s})
        m_rgPOD->addItem(item);
    m_rgPOD->setColumns(3);
    m_rgPOD->setItemIndex(2);
    cf->addWidget(m_rgPOD);
    cf->addStretch(1);

    m_campos = new PaginaCamposEnvios(m_pcRangoAgencias);
    m_pcRangoAgencias->addTab(m_campos, u"Campos &personalizados"_s);
    habilitaClientes();
}

void TfInfEnviosEstados::habilitaClientes()
{
    const bool rango = !m_chbCli->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(m_edCliDesde), static_cast<QWidget*>(m_edCliHasta)})
        w->setEnabled(rango);
    for (QLabel* l : m_etiquetasCli)
        l->setEnabled(rango);
}

// The two boxes exclude each other; the list is enabled while the one clicked is ticked.
void TfInfEnviosEstados::pasadoPulsado(QCheckBox* pulsado)
{
    // With "No haya pasado por" ticked, a click on "Haya pasado por" clears the first box and
    // enables the list. A second click on the same box leaves both clear and the list disabled,
    // with its ticks untouched.
    QCheckBox* otro = pulsado == m_chbEstadoPasado ? m_chbEstadoNoPasado : m_chbEstadoPasado;
    otro->setChecked(false);
    m_chlbEstadoPasado->setEnabled(pulsado->isChecked());
}

void TfInfEnviosEstados::creaRejilla()
{
    // The table is a member of the shared query module and not of this window, so it can still
    // hold rows from an earlier use; closing it in FormShow keeps them out of sight.
    m_tabla = &fcdmConsultas->tbInfEnviosEstados;
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(m_tabla);
    for (const ColumnaInfEst& c : kColumnasInfEst) {
        // fromUtf8 is needed because titles such as "Albarán" hold accented letters in plain char
        // strings. The column name joins prefix and field: V_ALBARAN becomes
        // "grdInfBaseV_ALBARAN".
        widgets::GridColumn* columna =
            vista->addColumn(u"grdInfBase"_s + QString::fromUtf8(c.campo), QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo), c.tag);
        columna->setVisible(c.visible);
    }
    vista->setFooterSummary(vista->columnByField(u"V_COD_AGE_CARGO"_s), widgets::SummaryKind::Count, u"Total: 0 envío/s"_s);
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de envíos: 0"_s);
    // "Código alta": the picture of who entered the state, its code beside it.
    DibujaColumnaAlta(*vista, TextoAlta::Caja, false);
    vista->setCellDoubleClickHandler([this] {
        // The bar button stands for the permission here: CompruebaPermisos sets it together with
        // acIrEnvio, so a double click opens nothing that the button would refuse.
        if (QAction* ir = m_otros->action(u"bbtnEnvios"_s); ir && ir->isEnabled() && ir->isVisible())
            acIrEnvioExecute();
    });
}

void TfInfEnviosEstados::FormCreate()
{
    TfInfBase::FormCreate();
    // The branches are loaded once, into the charge list, and copied from there. Carga must
    // therefore run before both CopiaDe calls, or the copies would be taken from an unfilled list.
    m_ageCar.Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s, kFiltroAgenciasInfEst);
    m_ageOri.CopiaDe(m_ageCar);
    m_ageDes.CopiaDe(m_ageCar);
    m_estadoUlt.Carga(fcdmConsultas->tbConsTipoEstados, u"V_DES"_s, kFiltroEstadosInfEst);
    // The passed states offer the same codes and texts as the last-state list, added unticked, so
    // this loop has to follow that list's Carga.
    for (int i = 0; i < m_estadoUlt.lista->itemCount(); ++i)
        m_chlbEstadoPasado->addItem(m_estadoUlt.lista->itemCode(i), m_estadoUlt.lista->itemText(i), false);
    // These four lists take their ticks from their "all" box. m_chlbEstadoPasado has none, so it
    // is left out here and joins in the next loop.
    for (const ListaConTodos* l : {&m_ageCar, &m_ageOri, &m_ageDes, &m_estadoUlt})
        MarcaListaChequeo(*l->lista, l->todos->isChecked());
    for (widgets::CheckList* l : {m_ageCar.lista, m_ageOri.lista, m_ageDes.lista, m_estadoUlt.lista, m_chlbEstadoPasado})
        GuardaListaChequeo(*l, QString(), DirectorioUsuario(u"ini"_s));
    // A box changed from code emits no clicked and so does not reach pasadoPulsado; the enabling
    // is worked out again from the boxes as they now stand.
    m_chlbEstadoPasado->setEnabled(m_chbEstadoPasado->isChecked() || m_chbEstadoNoPasado->isChecked());
    habilitaClientes();
}

void TfInfEnviosEstados::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    // Each choice by a name of its own, so that the profile tells them apart.
    for (widgets::RadioGroup* g : {m_rgBusqFecha, m_rgPOD})
        for (int i = 0; i < g->itemCount(); ++i) {
            // The name is the group's plus the item's position, so rgPOD gives rgPOD0, rgPOD1 and
            // rgPOD2. Renaming a group or reordering its items changes which choice a name refers
            // to.
            g->button(i)->setObjectName(g->objectName() + QString::number(i));
            RegistraPropiedades(g->button(i), {u"checked"_s});
        }
    for (QCheckBox* c : {m_ageCar.todos, m_ageOri.todos, m_ageDes.todos, m_estadoUlt.todos, m_chbCli, m_chbEstadoPasado, m_chbEstadoNoPasado})
        RegistraPropiedades(c, {u"checked"_s});
    for (QLineEdit* e : {m_edCliDesde, m_edCliHasta})
        RegistraPropiedades(e, {u"text"_s});
}

void TfInfEnviosEstados::FormShow()
{
    TfInfBase::FormShow();
    // The dates are set at each showing and are not among the properties registered in
    // RegistraPreferencias, unlike the other filter choices.
    RangoFechasHoy(*m_cdeDesde, *m_cdeHasta);
    TitulosCamposEnvio(*grdInfBase());
    m_campos->Muestra();
    if (m_tabla->isActive())
        m_tabla->close();
}

FiltroInfEnviosEstados TfInfEnviosEstados::Filtro() const
{
    FiltroInfEnviosEstados f;
    f.desde = DiaFecha(*m_cdeDesde);
    f.hasta = DiaFecha(*m_cdeHasta);
    f.focoDesde = m_cdeDesde;
    f.focoHasta = m_cdeHasta;
    // Index 1 is "Entrega"; any other index, including -1 for no choice, counts as transit.
    f.fecha = m_rgBusqFecha->itemIndex() == 1 ? FechaInfEnviosEstados::Entrega : FechaInfEnviosEstados::Transito;
    f.ageCargo = m_ageCar.Seleccion();
    f.ageOri = m_ageOri.Seleccion();
    f.ageDes = m_ageDes.Seleccion();
    f.estadoUlt = m_estadoUlt.Seleccion();
    f.todosClientes = m_chbCli->isChecked();
    f.cliDesde = m_edCliDesde->text();
    f.cliHasta = m_edCliHasta->text();
    // "Haya" is tested first, but the order has no effect after a click, because pasadoPulsado
    // leaves at most one of the two boxes ticked.
    f.pasado = m_chbEstadoPasado->isChecked()     ? PasadoInfEnviosEstados::Haya
               : m_chbEstadoNoPasado->isChecked() ? PasadoInfEnviosEstados::NoHaya
                                                  : PasadoInfEnviosEstados::Ninguno;
    f.estadosPasados = m_chlbEstadoPasado->checkedCodes();
    const int pod = m_rgPOD->itemIndex();
    f.comprobante = pod == 0 ? ThreeWay::Yes : pod == 1 ? ThreeWay::No : ThreeWay::All;
    f.campos = m_campos->Filas();
    f.campo5 = m_campos->Campo5();
    return f;
}

// The printing texts are taken only when the fetch runs, so that a failed check keeps those of the
// last rows fetched.
void TfInfEnviosEstados::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    const FiltroInfEnviosEstados filtro = Filtro();
    const QueryFragment consulta = ConsultaInfEnviosEstados(filtro, FiltroVisibilidadEnvios(u"E"_s));
    // An invalid fragment ends the method before the table, m_consulta or the printing texts are
    // touched, so the rows on screen stay together with the texts that describe them.
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    // Both dates are dereferenced, so this relies on a valid fragment implying that both are
    // present. bbtnImprimirClick reads the texts by position: 0 is the caption of the date kind, 1
    // the start and 2 the end.
    m_textosImpresion = {TituloFechaInfEnviosEstados(filtro.fecha), filtro.desde->toString(u"dd/MM/yyyy"_s),
                         filtro.hasta->toString(u"dd/MM/yyyy"_s)};
    m_consulta = consulta.text();
    // The table is closed before the parameter changes and opened afterwards, so that its rows
    // come from the new text. The warning about the row limit needs the opened table and therefore
    // comes last.
    m_tabla->close();
    m_tabla->setParam(u"AddSQL"_s, m_consulta);
    m_tabla->open();
    AvisaMaxRegistros(*m_tabla, m_maxRegistros);
}

void TfInfEnviosEstados::acIrEnvioExecute()
{
    // A closed or empty table has no current row to take the keys from, so the command does
    // nothing.
    if (!m_tabla->isActive() || m_tabla->recordCount() == 0)
        return;
    // The three values together identify the shipment. As the rows are state records, several rows
    // can lead to the same shipment.
    AbreEnvio(m_tabla->value(u"V_COD_AGE_CARGO"_s).toString(), m_tabla->value(u"V_COD_AGE_ORI"_s).toString(),
              m_tabla->value(u"V_ALBARAN"_s).toString(), TModoApertura::moaEnvio, u"tsEnvio"_s);
}

void TfInfEnviosEstados::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    CargaInforme(u"InfEnvEst"_s, 0, false);
    // These are the texts of the last fetch, so dates edited since then without applying the
    // filter do not appear on the printout. Before a first fetch they are the three empty strings
    // set in the header, which keeps the indexes valid.
    AsignaTextoInforme(u"mMemoDesde"_s, m_textosImpresion[1]);
    AsignaTextoInforme(u"mMemoHasta"_s, m_textosImpresion[2]);
    AsignaTextoInforme(u"mMemoFecha"_s, m_textosImpresion[0]);
    ImprimeInforme(u"InfEnvEst"_s, grdInfBase(), 0, false, true, true, true);
}

// Looks up the profile row for the shipments menu entry of the login's kind and applies its type
// to both ways of opening a shipment. Other kinds of login, a closed profile table or no matching
// row leave the two actions as they were.
void TfInfEnviosEstados::CompruebaPermisos()
{
    const QString boton = SesionActiva.TipoLogin == LoginKind::Branch ? u"bbtnEnviosAge"_s
                          : SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department
                              ? u"bbtnEnviosCli"_s
                              : QString();
    dataset::MemTable* perfiles = tablaPerfiles();
    if (boton.isEmpty() || !perfiles || !perfiles->isActive())
        return;
    // The search moves the cursor of a table obtained from the base window, so the position is
    // remembered and restored at the end if the bookmark is still valid.
    const dataset::MemTable::Bookmark actual = perfiles->bookmark();
    for (perfiles->first(); !perfiles->eof(); perfiles->next()) {
        if (perfiles->value(u"V_NOM_MENU"_s).toString() != boton)
            continue;
        const QString tipo = perfiles->value(u"V_TIPO"_s).toString();
        for (QAction* a : {accion(u"acIrEnvio"_s), m_otros->action(u"bbtnEnvios"_s)}) {
            // "LE" and "SL" give an enabled, visible action; "NV" gives a disabled, hidden one;
            // any other type leaves it visible but disabled. The first matching row decides,
            // because the loop stops there.
            a->setEnabled(tipo == u"LE" || tipo == u"SL");
            a->setVisible(tipo != u"NV");
        }
        break;
    }
    if (perfiles->bookmarkValid(actual))
        perfiles->gotoBookmark(actual);
}

void TfInfEnviosEstados::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    const QString filtro = kIrEnvioInfEst + u", "_s + kTeclasInfEst;
    for (QWidget* w : {static_cast<QWidget*>(m_rgBusqFecha), static_cast<QWidget*>(m_edCliDesde), static_cast<QWidget*>(m_edCliHasta),
                       static_cast<QWidget*>(m_rgPOD)})
        setAyudaTeclado(w, filtro);
    // findChildren searches the whole tree below the page, which includes the controls nested in
    // its grid, but does not return the page itself; that is why m_campos gets its text
    // separately.
    for (QWidget* w : m_campos->findChildren<QWidget*>())
        setAyudaTeclado(w, filtro);
    setAyudaTeclado(m_campos, filtro);
    for (widgets::DateEdit* d : {m_cdeDesde, m_cdeHasta})
        setAyudaTeclado(d, u"[F3] Buscar fecha, "_s + filtro);
    for (QCheckBox* c : {m_ageCar.todos, m_ageOri.todos, m_ageDes.todos, m_estadoUlt.todos, m_chbEstadoPasado, m_chbEstadoNoPasado, m_chbCli})
        setAyudaTeclado(c, kMarcarInfEst + u", "_s + filtro);
    // The lists get a shorter text than the boxes, without the [Intro, Abajo] and [Arriba] hints
    // for moving between controls.
    for (widgets::CheckList* l : {m_ageCar.lista, m_ageOri.lista, m_ageDes.lista, m_estadoUlt.lista, m_chlbEstadoPasado})
        setAyudaTeclado(l, kMarcarInfEst + u", "_s + kIrEnvioInfEst + u", [F5] Aplicar filtro, [Esc] Cerrar"_s);
    setAyudaTeclado(grInfBase(), kIrEnvioInfEst + u", [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s);
}
