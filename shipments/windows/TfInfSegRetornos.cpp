/*
 * Builds the return-tracking report: the filter panel becomes one query fragment, the query fills
 * a table shared through the data module, and each row pairs an origin shipment with its return
 * shipment. The constructor creates the controls and their rules; FormCreate then adds the grid
 * columns, fills the check lists and registers the user's choices; FormShow sets the dates and the
 * legend's width. Applying the filter passes Filtro's text to the table as "AddSQL" and keeps the
 * period's texts for printing. The buttons work on the table's current row, and ActualizaBotones
 * recalculates which of them it permits.
 */
#include "shipments/windows/TfInfSegRetornos.h"

#include "data/FiltrosVisibilidad.h"
#include "data/QueryFragment.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "base/appStrs.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/FormStatusBar.h"
#include "framework/forms/PaginaListaConTodos.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "shipments/routines/ServiciosEnvio.h"
#include "platform/widgets/TextEdit.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The associated services that GeneraServicioAsociado generates.
constexpr int ServicioRetorno = 1;
constexpr int ServicioAcuse = 2;

// The grid's columns: field, caption, whether the origin shipment's.
struct ColumnaSeguimiento {
    // Must match a field of the result table, since FormCreate binds the column by this name. It
    // is a literal pointer so that the array can be constexpr; FormCreate converts it with
    // fromUtf16.
    const char16_t* campo;
    const char16_t* titulo;
    // Chooses the cell colour only. The double click consults columnasOrigen instead, so a new
    // column may need an entry in both places.
    bool origen;
};
// The array's order is the order in which FormCreate adds the columns to the grid.
constexpr ColumnaSeguimiento columnas[] = {
    {u"V_COD_AGE_CARGO", u"A. Cargo", true},
    {u"V_COD_AGE_ORI", u"A. Origen", true},
    {u"V_ALBARAN", u"Albarán", true},
    {u"V_POB_ORI", u"Pob. Origen", true},
    {u"D_FECHA", u"Fec. Tránsito", true},
    {u"D_FEC_ENTR", u"Fec. Entrega", true},
    {u"D_FEC_HORA_ASIG_REP", u"Fecha/Hora asignación", true},
    {u"V_COD_AGE_DES", u"A. Destino", true},
    {u"V_POB_DES", u"Pob. Destino", true},
    {u"V_COD_TIPO_EST", u"Últ. Estado", true},
    {u"B_ACUSE", u"Acuse", true},
    {u"B_RETORNO", u"Retorno", true},
    {u"V_COD_CLI", u"Cliente", true},
    {u"V_REF", u"Referencia", true},
    {u"V_NOM_DES", u"Destinatario", true},
    {u"V_OBS", u"Observaciones", true},
    {u"V_COD_AGE_CARGO_RET", u"A. Cargo Ret.", false},
    {u"V_COD_AGE_ORI_RET", u"A. Origen Ret.", false},
    {u"V_ALBARAN_RET", u"Albarán Ret.", false},
    {u"V_POB_ORI_RET", u"Pob. Origen Ret.", false},
    {u"D_FECHA_RET", u"Fec. Tránsito Ret.", false},
    {u"D_FEC_ENTR_RET", u"Fec. Entrega Ret.", false},
    {u"V_COD_TIPO_EST_RET", u"Últ. Estado Ret.", false},
    {u"V_COD_AGE_DES_RET", u"A. Destino Ret.", false},
    {u"V_POB_DES_RET", u"Pob. Destino Ret.", false},
    {u"V_OBS_RET", u"Observaciones retorno", false},
};
// The columns whose double click opens the origin shipment.
const QStringList columnasOrigen = {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s, u"V_POB_ORI"_s, u"V_COD_AGE_DES"_s,
                                    u"V_POB_DES"_s,       u"D_FECHA"_s,       u"D_FEC_ENTR"_s, u"V_COD_TIPO_EST"_s, u"B_ACUSE"_s,
                                    u"B_RETORNO"_s};

// Both the legend and the cell painting read these two colours, so a change here keeps them in
// agreement.
const QColor colorOrigen(205, 229, 253);
const QColor colorRetorno(255, 234, 188);

// Takes the font by value, so the caller's stays as it is. Painting and the width calculation in
// FormShow both go through here; with different sizes the names would not fit their panel.
QFont fuenteLeyenda(QFont fuente)
{
    fuente.setPointSize(7);
    return fuente;
}

// A framed 9 by 9 square of each colour, each followed by its name.
void pintaLeyenda(QPainter& p, const QRect& r)
{
    // The font is set before the metrics are taken from it, because the second square's position
    // depends on the measured width of the first name.
    p.setFont(fuenteLeyenda(p.font()));
    const QFontMetrics fm(p.font());
    // The offsets are 3 before the first square, 12 from a square's left edge to its name, and 6
    // after a name. FormShow repeats these numbers in the panel's width, so the two must change
    // together.
    int x = r.left() + 3;
    for (const auto& [color, nombre] : {std::pair{colorOrigen, u"Origen"_s}, std::pair{colorRetorno, u"Retorno"_s}}) {
        // Centres the square in the panel's height: with a height of 21, (21 - 9) / 2 leaves 6
        // pixels above it.
        const QRect cuadro(x, r.top() + (r.height() - 9) / 2, 9, 9);
        p.fillRect(cuadro, color);
        p.setPen(QApplication::palette().color(QPalette::WindowText));
        // A one-pixel pen draws a rectangle one pixel wider and taller than its size, so the
        // outline is shrunk by one to stay on the edge of the 9 by 9 fill.
        p.drawRect(cuadro.adjusted(0, 0, -1, -1));
        x += 12;
        p.drawText(QRect(x, r.top(), r.right() - x, r.height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, nombre);
        x += fm.horizontalAdvance(nombre) + 6;
    }
}

// The table belongs to the data module, not to the form, so its rows and parameters do not depend
// on the form's lifetime.
MemTable& resultado()
{
    return fcdmConsultas->tbSegRetornos;
}

QString texto(const char* campo)
{
    // Reads the current row, so callers first check that the table is active and not empty. A null
    // value gives an empty string, as does one of blanks alone, which lets callers test for a
    // missing code with isEmpty.
    return resultado().value(QLatin1StringView(campo)).toString().trimmed();
}

QCheckBox* casilla(QWidget* padre, const QString& nombre, const QString& caption, bool marcada)
{
    auto* c = new QCheckBox(caption, padre);
    c->setObjectName(nombre);
    // The starting mark is set before conectaReglas connects anything, so it triggers none of the
    // rules between boxes.
    c->setChecked(marcada);
    return c;
}

// A tab with a check list and its "Todas"/"Todos" box.
widgets::CheckList* pestanaLista(QTabWidget& pestanas, const QString& hoja, const QString& caption, const QString& lista,
                                 const QString& caja, const QString& todos, QCheckBox*& todosBox)
{
    auto* pagina = new PaginaListaConTodos<>({hoja, caption, lista, caja, todos}, {}, &pestanas);
    pestanas.addTab(pagina, caption);
    todosBox = pagina->chbTodas();
    return pagina->chlbLista();
}

// Unchecking the box when none of the others is checked checks another instead.
void unoAlMenos(QCheckBox* caja, const QList<QCheckBox*>& otras, QCheckBox* sustituta)
{
    // Listens to toggled, not clicked, so marks changed by code obey the rule too. The lambda
    // keeps its own copy of the list of boxes, and the connection ends with the box.
    QObject::connect(caja, &QCheckBox::toggled, caja, [otras, sustituta](bool marcada) {
        // Only unchecking matters. This also stops the chain: when the substitute gets checked,
        // its own handler returns here.
        if (marcada)
            return;
        for (QCheckBox* otra : otras)
            if (otra->isChecked())
                return;
        sustituta->setChecked(true);
    });
}

} // namespace

TfInfSegRetornos::TfInfSegRetornos(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfSegRetornos"_s);
    setWindowTitle(u"Informe de seguimiento de retornos"_s);
    // The width starts at 0 and is calculated in FormShow from the status bar's font.
    m_panelLeyenda = sbBase()->addPanel(0);
    sbBase()->setPanelPainter(m_panelLeyenda, [](QPainter& p, const QRect& r, const QString&) { pintaLeyenda(p, r); });

    auto* filtro = new QVBoxLayout(pnFiltro());
    auto* botones = new QHBoxLayout;
    // Each tuple holds the address of the member pointer, so the loop can store the new button in
    // the form's field as well as name it and place it.
    for (auto [boton, nombre, caption] : {std::tuple{&bbtnEnvios, u"bbtnEnvios"_s, u"Ir a envío"_s},
                                          std::tuple{&bbtnEnviosRet, u"bbtnEnviosRet"_s, u"Ir a envío de retorno"_s},
                                          std::tuple{&bbtnGeneraAcuse, u"bbtnGeneraAcuse"_s, u"Generar acuse"_s},
                                          std::tuple{&bbtnGeneraRetorno, u"bbtnGeneraRetorno"_s, u"Generar retorno"_s}}) {
        *boton = new QPushButton(caption, pnFiltro());
        (*boton)->setObjectName(nombre);
        botones->addWidget(*boton);
    }
    botones->addStretch(1);
    filtro->addLayout(botones);

    auto* fechas = new QGroupBox(pnFiltro());
    fechas->setObjectName(u"gbFechas"_s);
    auto* filaFechas = new QHBoxLayout(fechas);
    cdeDesde = new widgets::DateEdit(fechas);
    cdeDesde->setObjectName(u"cdeDesde"_s);
    cdeHasta = new widgets::DateEdit(fechas);
    cdeHasta->setObjectName(u"cdeHasta"_s);
    rgBusqFecha = new widgets::RadioGroup(fechas);
    rgBusqFecha->setObjectName(u"rgBusqFecha"_s);
    rgBusqFecha->setTitle(u" Buscar por Fecha de "_s);
    // The positions are a contract: 0, 1 and 2 index columnasFecha in Filtro and titulos in
    // bbtnAplicarFiltroClick. A reordered or inserted kind must move in those arrays too.
    for (const QString& tipo : {u"Tránsito"_s, u"Entrega"_s, u"Asignación"_s})
        rgBusqFecha->addItem(tipo);
    rgBusqFecha->setItemIndex(0);
    rgBusqFecha->setColumns(3);
    filaFechas->addWidget(new QLabel(u"Desde"_s, fechas));
    filaFechas->addWidget(cdeDesde);
    filaFechas->addWidget(new QLabel(u"Hasta"_s, fechas));
    filaFechas->addWidget(cdeHasta);
    filaFechas->addWidget(rgBusqFecha);
    filtro->addWidget(fechas);

    pcFiltros = new QTabWidget(pnFiltro());
    pcFiltros->setObjectName(u"pcFiltros"_s);
    auto* principal = new QWidget;
    principal->setObjectName(u"tsPrincipal"_s);
    auto* rejilla = new QGridLayout(principal);
    // The table is passed as a function, so fcdmMantenimientos is read at each call and no
    // reference to its table is stored here.
    m_desdeCli = new CampoCodigo(*this, *principal, u"beDesdeCli"_s, u"edDesdeCli"_s, u"Buscar cliente"_s,
                                 []() -> MemTable& { return fcdmMantenimientos->tbClientes; }, u"TfManClientes"_s, [] { return QString(); });
    m_hastaCli = new CampoCodigo(*this, *principal, u"beHastaCli"_s, u"edHastaCli"_s, u"Buscar cliente"_s,
                                 []() -> MemTable& { return fcdmMantenimientos->tbClientes; }, u"TfManClientes"_s, [] { return QString(); });
    for (CampoCodigo* c : {m_desdeCli, m_hastaCli}) {
        c->setCampoDescripcion(u"V_NOM"_s);
        c->codigo()->setMaxLength(5);
    }
    // These are the code edits inside the two fields, not further widgets. Filtro reads their
    // text, while enabling goes through the fields themselves.
    beDesdeCli = m_desdeCli->codigo();
    beHastaCli = m_hastaCli->codigo();
    rejilla->addWidget(new QLabel(u"Desde cliente"_s, principal), 0, 0);
    rejilla->addLayout(m_desdeCli->fila(), 0, 1);
    rejilla->addWidget(new QLabel(u"Hasta cliente"_s, principal), 1, 0);
    rejilla->addLayout(m_hastaCli->fila(), 1, 1);
    auto* tipo = new QGroupBox(u" Tipo "_s, principal);
    tipo->setObjectName(u"gbTipo"_s);
    auto* filaTipo = new QHBoxLayout(tipo);
    chbPropios = casilla(tipo, u"chbPropios"_s, u"Propios"_s, true);
    chbARealizar = casilla(tipo, u"chbARealizar"_s, u"A realizar"_s, false);
    filaTipo->addWidget(chbPropios);
    filaTipo->addWidget(chbARealizar);
    rejilla->addWidget(tipo, 2, 0, 1, 2);
    auto* retorno = new QGroupBox(u"Tipo de retorno"_s, principal);
    retorno->setObjectName(u"gbTipoRetorno"_s);
    auto* filaRetorno = new QGridLayout(retorno);
    chbAcuse = casilla(retorno, u"chbAcuse"_s, u"Acuse"_s, true);
    chbRetorno = casilla(retorno, u"chbRetorno"_s, u"Retorno"_s, true);
    chbDevuelto = casilla(retorno, u"chbDevuelto"_s, u"Devuelto"_s, true);
    chbRecanalizado = casilla(retorno, u"chbRecanalizado"_s, u"Recanalizado"_s, true);
    chbSinServRet = casilla(retorno, u"chbSinServRet"_s, u"Sin servicio retorno"_s, true);
    chbConServRet = casilla(retorno, u"chbConServRet"_s, u"Con servicio retorno"_s, true);
    // Four boxes to a row: the sixth, with i = 5, lands in row 1, column 1.
    int i = 0;
    for (QCheckBox* c : {chbAcuse, chbRetorno, chbDevuelto, chbRecanalizado, chbSinServRet, chbConServRet}) {
        filaRetorno->addWidget(c, i / 4, i % 4);
        ++i;
    }
    rejilla->addWidget(retorno, 3, 0, 1, 2);
    pcFiltros->addTab(principal, u"&Principal"_s);
    // The order of these calls fixes the tab indexes that conectaReglas uses: Cargo is 1 and
    // Destino is 3, after Principal at 0. A tab inserted before them would shift those numbers.
    chlbAgeCargo = pestanaLista(*pcFiltros, u"tsCargo"_s, u"&Cargo"_s, u"chlbAgeCargo"_s, u"chbAgeCargo"_s, u"Todas"_s, chbAgeCargo);
    chlbAgeOri = pestanaLista(*pcFiltros, u"tsOrigen"_s, u"&Origen"_s, u"chlbAgeOri"_s, u"chbAgeOri"_s, u"Todas"_s, chbAgeOri);
    chlbAgeDes = pestanaLista(*pcFiltros, u"tsDestino"_s, u"Desti&no"_s, u"chlbAgeDes"_s, u"chbAgeDes"_s, u"Todas"_s, chbAgeDes);
    chlbEstados = pestanaLista(*pcFiltros, u"tsEstado"_s, u"&Último Estado"_s, u"chlbEstados"_s, u"chbEstados"_s, u"Todos"_s, chbEstados);
    chlbRepartidores =
        pestanaLista(*pcFiltros, u"tsRepartidor"_s, u"&Repartidor"_s, u"chlbRepartidores"_s, u"chbRepartidores"_s, u"Todos"_s, chbRepartidores);
    // Matches the starting mark of chbPropios by hand, because the rule that disables the Cargo
    // tab is not connected yet. Destino needs nothing, as chbARealizar starts unchecked.
    pcFiltros->setTabEnabled(1, false);
    filtro->addWidget(pcFiltros);
    // As tall as the buttons, the period and the tabs' rows ask.
    pnFiltro()->setFixedHeight(pnFiltro()->sizeHint().height());

    auto* comandos = new ComandosFormulario(this);
    comandos->registra(bbtnEnvios, [this] { bbtnEnviosClick(); });
    comandos->registra(bbtnEnviosRet, [this] { bbtnEnviosRetClick(); });
    comandos->registra(bbtnGeneraAcuse, [this] { bbtnGeneraAcuseClick(); });
    comandos->registra(bbtnGeneraRetorno, [this] { bbtnGeneraRetornoClick(); });
    // There is no row to act on yet; ActualizaBotones enables these two later if the current row
    // allows it.
    bbtnGeneraAcuse->setEnabled(false);
    bbtnGeneraRetorno->setEnabled(false);
    // Comes last because the rules refer to the boxes, tabs and client fields created above.
    conectaReglas();
}

void TfInfSegRetornos::conectaReglas()
{
    // With "Propios" checked, Filtro fixes the charged agency to the session's, so choosing from
    // the Cargo tab would have no effect and the tab is disabled. The client range is the reverse
    // case: Filtro reads it only while this box is checked, so its fields follow the mark.
    connect(chbPropios, &QCheckBox::toggled, this, [this](bool marcada) {
        pcFiltros->setTabEnabled(1, !marcada);
        for (CampoCodigo* c : {m_desdeCli, m_hastaCli})
            c->setHabilitado(marcada);
    });
    // The same arrangement for the destination agency: "A realizar" fixes it to the session's, so
    // the Destino tab is disabled.
    connect(chbARealizar, &QCheckBox::toggled, this, [this](bool marcada) { pcFiltros->setTabEnabled(3, !marcada); });
    // At least one box of each pair stays checked, so Filtro always gets an agency condition from
    // the first pair and a service condition from the second.
    unoAlMenos(chbPropios, {chbARealizar}, chbARealizar);
    unoAlMenos(chbARealizar, {chbPropios}, chbPropios);
    unoAlMenos(chbSinServRet, {chbConServRet}, chbConServRet);
    unoAlMenos(chbConServRet, {chbSinServRet}, chbSinServRet);
    // Devuelto and Recanalizado describe an existing return service, so they lose their meaning
    // without it. Clearing them fires their own rules: if Devuelto was the only kind checked,
    // unchecking "Con servicio retorno" clears it and chbAcuse is checked in its place.
    connect(chbConServRet, &QCheckBox::toggled, this, [this](bool marcada) {
        for (QCheckBox* c : {chbDevuelto, chbRecanalizado}) {
            if (!marcada)
                c->setChecked(false);
            // Checking the box again only re-enables the two; the marks they had before are not
            // restored.
            c->setEnabled(marcada);
        }
    });
    // Among the four kinds, Acuse falls back to Retorno and the other three fall back to Acuse, so
    // no box is ever its own substitute.
    unoAlMenos(chbAcuse, {chbRetorno, chbDevuelto, chbRecanalizado}, chbRetorno);
    for (QCheckBox* c : {chbRetorno, chbDevuelto, chbRecanalizado}) {
        QList<QCheckBox*> otras = {chbAcuse, chbRetorno, chbDevuelto, chbRecanalizado};
        otras.removeOne(c);
        unoAlMenos(c, otras, chbAcuse);
    }
}

void TfInfSegRetornos::FormCreate()
{
    TfInfBase::FormCreate();
    widgets::GridTableView& vista = *grdInfBase();
    // From here on the grid shows the shared result table; the columns added below refer to its
    // fields by name.
    vista.setTable(&resultado());
    for (const ColumnaSeguimiento& c : columnas) {
        widgets::GridColumn* columna =
            vista.addColumn(u"grdInfBase"_s + QString::fromUtf16(c.campo), QString::fromUtf16(c.campo), QString::fromUtf16(c.titulo));
        const QColor color = c.origen ? colorOrigen : colorRetorno;
        // The colour is copied into the lambda because the loop variable is gone when the cells
        // are painted. Selected cells are not filled, so the origin or return colour does not
        // cover the selection.
        columna->setCustomDraw([color](const widgets::GridColumn::CellPaint& p) {
            if (!p.selected)
                p.painter->fillRect(p.rect, color);
            return false;
        });
    }
    // The lookup works only once the loop has added the columns. The count hangs on the charged
    // agency's column in both the footer and the groups.
    widgets::GridColumn* cargo = vista.columnByField(u"V_COD_AGE_CARGO"_s);
    vista.setFooterSummary(cargo, widgets::SummaryKind::Count, u"Total: 0 envío/s"_s);
    vista.addGroupSummary(cargo, widgets::SummaryKind::Count, u"Nº de envíos: 0"_s);
    // Whether a service can be generated depends on the row, so the buttons are recalculated at
    // each change of focus.
    connect(&vista, &widgets::GridTableView::focusedRowChanged, this, [this] { ActualizaBotones(); });
    // The column is taken before the command starts and decides which shipment opens. Without a
    // focused column the origin shipment opens, since the return one may not exist.
    connect(vista.site(), &QAbstractItemView::doubleClicked, this, [this, &vista] {
        const widgets::GridColumn* columna = vista.focusedColumn();
        EjecutaComando([this, columna] {
            if (columna && !columnasOrigen.contains(columna->fieldName()))
                bbtnEnviosRetClick();
            else
                bbtnEnviosClick();
        });
    });

    const QString ini = DirectorioUsuario(u"ini"_s);
    CargaListaChequeo(fcdmConsultas->tbConsAgencias, *chlbAgeCargo, u"V_COD"_s, u"V_NOM"_s, m_agencias, u"B_ACTIVA <> 0"_s, QString(),
                      QString(), true, false, 0, false);
    // The origin and destination lists copy the items already loaded for the charged agency
    // instead of reading the agencies again, so this has to follow that load.
    for (widgets::CheckList* lista : {chlbAgeOri, chlbAgeDes})
        for (int i = 0; i < chlbAgeCargo->count(); ++i)
            lista->addItem(chlbAgeCargo->itemCode(i), chlbAgeCargo->itemText(i), true);
    // Only active states are offered, and of those only the ones whose V_APLICABLE is "A" or "E".
    CargaListaChequeo(fcdmConsultas->tbConsTipoEstados, *chlbEstados, u"V_COD"_s, u"V_DES"_s, m_estados,
                      u"B_ACTIVO <> 0 and (V_APLICABLE = "_s + querytext::quoted(u"A"_s) + u" or V_APLICABLE = "_s
                          + querytext::quoted(u"E"_s) + u')',
                      QString(), QString(), true, false, 0, false);
    CargaListaChequeo(fcdmMantenimientos->tbRepartidores, *chlbRepartidores, u"V_COD"_s, u"V_NOM"_s, m_repartidores, u"B_ACTIVO <> 0"_s,
                      QString(), QString(), true, false, 0, false);
    for (auto [lista, caja] : {std::pair{chlbAgeCargo, chbAgeCargo}, std::pair{chlbAgeOri, chbAgeOri}, std::pair{chlbAgeDes, chbAgeDes},
                               std::pair{chlbEstados, chbEstados}, std::pair{chlbRepartidores, chbRepartidores}}) {
        MarcaListaChequeo(*lista, caja->isChecked());
        GuardaListaChequeo(*lista, QString(), ini);
    }
    // "checked" is the Qt property of the box, so setting it to a different value emits toggled
    // and the rules of conectaReglas apply to it as they do to a click.
    for (QObject* caja : {static_cast<QObject*>(chbPropios), static_cast<QObject*>(chbARealizar), static_cast<QObject*>(chbAcuse),
                          static_cast<QObject*>(chbRetorno), static_cast<QObject*>(chbDevuelto), static_cast<QObject*>(chbRecanalizado),
                          static_cast<QObject*>(chbSinServRet), static_cast<QObject*>(chbConServRet), static_cast<QObject*>(chbAgeCargo),
                          static_cast<QObject*>(chbAgeOri), static_cast<QObject*>(chbAgeDes), static_cast<QObject*>(chbEstados),
                          static_cast<QObject*>(chbRepartidores)})
        RegistraPropiedades(caja, {u"checked"_s});
    RegistraPropiedades(rgBusqFecha, {u"ItemIndex"_s});
    // The descriptions are registered beside the codes so that both parts of each client field are
    // kept. The dates are not registered; FormShow supplies them.
    for (QObject* edit : {static_cast<QObject*>(beDesdeCli), static_cast<QObject*>(beHastaCli),
                          static_cast<QObject*>(m_desdeCli->descripcion()), static_cast<QObject*>(m_hastaCli->descripcion())})
        RegistraPropiedades(edit, {u"text"_s});
}

void TfInfSegRetornos::FormShow()
{
    TfInfBase::FormShow();
    const QFontMetrics fm(fuenteLeyenda(sbBase()->font()));
    // 33 is the sum of pintaLeyenda's fixed offsets: 3 + 12 + 6 + 12, that is the margin, the
    // first square, the gap after "Origen" and the second square. The measured widths of the two
    // names complete the panel.
    sbBase()->setPanelWidth(m_panelLeyenda, 33 + fm.horizontalAdvance(u"Origen"_s) + fm.horizontalAdvance(u"Retorno"_s));
    pcFiltros->setCurrentIndex(0);
    // Only an empty date becomes today, so a period that is already set survives showing the form
    // again.
    for (widgets::DateEdit* fecha : {cdeDesde, cdeHasta})
        if (!fecha->date())
            fecha->setDate(core::DateTime::today());
    ActualizaBotones();
}

void TfInfSegRetornos::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    const QString irAsociado = u"[F9] Ir a envío asociado"_s;
    const QString comun = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    // Puts the control's own keys between the two shared parts. An empty text has its own branch,
    // as otherwise two separators would meet: "[F9] Ir a envío asociado, , [F5]".
    const auto ayuda = [&](const QString& propia) -> QString {
        if (propia.isEmpty())
            return irAsociado + u", "_s + comun;
        return irAsociado + u", "_s + propia + u", "_s + comun;
    };
    // The grid has its own text because Intro selects there, while in the shared text it moves to
    // the next control.
    setAyudaTeclado(grdInfBase()->site(), irAsociado + u", [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s);
    setAyudaTeclado(rgBusqFecha, ayuda(rsTeclasMarcar.text()));
    for (QWidget* fecha : {cdeDesde, cdeHasta})
        setAyudaTeclado(fecha, ayuda(rsTeclasFecha.text()));
    for (QWidget* cliente : {beDesdeCli, beHastaCli})
        setAyudaTeclado(cliente, ayuda(rsTeclasCliente.text()));
    for (QWidget* nombre : {static_cast<QWidget*>(m_desdeCli->descripcion()), static_cast<QWidget*>(m_hastaCli->descripcion())})
        setAyudaTeclado(nombre, ayuda(QString()));
    for (QWidget* caja : {chbPropios, chbARealizar, chbAcuse, chbRetorno, chbDevuelto, chbRecanalizado, chbSinServRet, chbConServRet,
                          chbAgeCargo, chbAgeOri, chbAgeDes, chbEstados, chbRepartidores})
        setAyudaTeclado(caja, ayuda(rsTeclasMarcar.text()));
    // The lists do not use the shared text either, so no next or previous control keys are
    // announced for them.
    for (QWidget* lista : {chlbAgeCargo, chlbAgeOri, chlbAgeDes, chlbEstados, chlbRepartidores})
        setAyudaTeclado(lista, irAsociado + u", "_s + rsTeclasMarcar.text() + u", [Esc] Cerrar"_s);
}

// Translates the controls into conditions on the origin shipment (EORI), its state (ESTORI) and
// the return shipment (ERET). It changes no control and opens nothing; the caller must check
// isValid before using the text.
QueryFragment TfInfSegRetornos::Filtro()
{
    using querytext::equals;
    using querytext::quoted;
    QueryFragment f;
    static const QString columnasFecha[] = {u"EORI.D_FECHA"_s, u"EORI.D_FEC_ENTR"_s, u"EORI.D_FEC_HORA_ASIG_REP"_s};
    // The clamp keeps the index inside the array: with nothing selected, -1 becomes 0 and the
    // transit date is used.
    f.addDateRange(columnasFecha[std::clamp(rgBusqFecha->itemIndex(), 0, 2)], *cdeDesde, *cdeHasta, DateRange::DayTimes);
    // The last argument is the message for a list with nothing checked, which
    // bbtnAplicarFiltroClick shows instead of running the query.
    f.addChecked(u"ESTORI.V_COD_TIPO_EST"_s, *chlbEstados, u"Debe indicar al menos un estado"_s);
    // While "Propios" is checked the agency comes from the session further down, so the marks on
    // the disabled Cargo tab must not narrow the result. The destination list is skipped for the
    // same reason under "A realizar".
    if (!chbPropios->isChecked())
        f.addChecked(u"EORI.V_COD_AGE_CARGO"_s, *chlbAgeCargo, u"Debe indicar al menos una agencia de cargo"_s);
    f.addChecked(u"EORI.V_COD_AGE_ORI"_s, *chlbAgeOri, u"Debe indicar al menos una agencia de origen"_s);
    if (!chbARealizar->isChecked())
        f.addChecked(u"EORI.V_COD_AGE_DES"_s, *chlbAgeDes, u"Debe indicar al menos una agencia de destino"_s);

    // With both boxes checked, a shipment qualifies if the session's agency is either the charged
    // one or the destination; it need not be both.
    QStringList propios;
    if (chbPropios->isChecked())
        propios.append(equals(u"EORI.V_COD_AGE_CARGO"_s, SesionActiva.CodAgencia));
    if (chbARealizar->isChecked())
        propios.append(equals(u"EORI.V_COD_AGE_DES"_s, SesionActiva.CodAgencia));
    f.addAnyOf(propios);
    // Either end may be empty and then leaves that side open: with only "Desde cliente" filled,
    // just the >= condition is added. With both empty, nothing is added.
    if (chbPropios->isChecked()) {
        QStringList clientes;
        if (const QString desde = beDesdeCli->text().trimmed(); !desde.isEmpty())
            clientes.append(u"EORI.V_COD_CLI >= "_s + quoted(desde));
        if (const QString hasta = beHastaCli->text().trimmed(); !hasta.isEmpty())
            clientes.append(u"EORI.V_COD_CLI <= "_s + quoted(hasta));
        if (!clientes.isEmpty())
            f.add(u'(' + clientes.join(u" and "_s) + u')');
    }

    // What the origin shipment asks for. Both service branches below use it, and it stays empty
    // when neither Acuse nor Retorno is checked.
    QStringList pide;
    if (chbAcuse->isChecked())
        pide.append(u"EORI.B_ACUSE <> 0"_s);
    if (chbRetorno->isChecked())
        pide.append(u"EORI.B_RETORNO <> 0"_s);
    // Two alternatives joined by "or". With Acuse, Devuelto and both service boxes checked the
    // result is: no return shipment and an acuse requested, or a return shipment and either an
    // acuse requested or type "DEV".
    QString servicio;
    if (chbSinServRet->isChecked()) {
        // Null and the empty string both count as having no return shipment; the other branch
        // excludes both, so no row satisfies the two at once.
        servicio = u"((ERET.V_ASOCIADO_RET is null or ERET.V_ASOCIADO_RET = "_s + quoted(QString()) + u')';
        // If neither Acuse nor Retorno is checked, this alternative accepts any shipment without a
        // return service.
        if (!pide.isEmpty())
            servicio += u" and ("_s + pide.join(u" or "_s) + u')';
        servicio += u')';
    }
    if (chbConServRet->isChecked()) {
        // Starts from a copy of the requested kinds and adds those read from the return shipment.
        // "DEV" and "REC" belong only here, as the first alternative has no return shipment to
        // carry them.
        QStringList tipos = pide;
        if (chbDevuelto->isChecked())
            tipos.append(u"ERET.V_TIPO_ASOC = "_s + quoted(u"DEV"_s));
        if (chbRecanalizado->isChecked())
            tipos.append(u"ERET.V_TIPO_ASOC = "_s + quoted(u"REC"_s));
        // Opens with "or" only if the first alternative was written; otherwise the text would
        // begin with a stray operator.
        servicio += (servicio.isEmpty() ? u"("_s : u" or ("_s) + u"ERET.V_ASOCIADO_RET is not null and ERET.V_ASOCIADO_RET <> "_s
            + quoted(QString());
        if (!tipos.isEmpty())
            servicio += u" and ("_s + tipos.join(u" or "_s) + u')';
        servicio += u')';
    }
    // The outer parentheses hold the "or" together, so it cannot mix with the conditions joined
    // around it.
    if (!servicio.isEmpty())
        f.add(u'(' + servicio + u')');

    if (!chbRepartidores->isChecked()) {
        f.addChecked(u"EORI.V_COD_REP"_s, *chlbRepartidores, u"Debe indicar al menos un repartidor"_s);
        if (!chlbRepartidores->checkedCodes().isEmpty())
            f.add(equals(u"EORI.V_COD_AGE_DES"_s, SesionActiva.CodAgencia));
    }
    // Applied whatever the user chose. The alias must be the one the conditions above use for the
    // origin shipment.
    f.setVisibility(FiltroVisibilidadEnvios(u"EORI"_s));
    return f;
}

void TfInfSegRetornos::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    const QueryFragment f = Filtro();
    // Leaving here keeps both the rows on screen and the texts for printing as the last valid
    // filter left them.
    if (!f.isValid()) {
        f.showMessages();
        return;
    }
    static const QString titulos[] = {u"Fecha tránsito"_s, u"Fecha entrega"_s, u"Fecha asignación"_s};
    // The heading and the two dates are stored now rather than read when printing, so the report
    // describes the rows shown even if the user has since changed the controls.
    m_tituloFecha = titulos[std::clamp(rgBusqFecha->itemIndex(), 0, 2)];
    m_desde = cdeDesde->lineEdit()->text();
    m_hasta = cdeHasta->lineEdit()->text();
    MemTable& tabla = resultado();
    // The table is closed before its parameter changes and opened afterwards, so the query runs
    // with the new fragment.
    tabla.close();
    tabla.setParam(u"AddSQL"_s, f.text());
    tabla.open();
    ActualizaBotones();
}

void TfInfSegRetornos::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    const QString clave = u"InfSegRetornos"_s;
    CargaInforme(clave, 0, false);
    // The texts go in after CargaInforme has loaded the report and before ImprimeInforme prints
    // it. They are empty until a filter has been applied.
    AsignaTextoInforme(u"mMemoDesde"_s, m_desde);
    AsignaTextoInforme(u"mMemoHasta"_s, m_hasta);
    AsignaTextoInforme(u"mMemoFecha"_s, m_tituloFecha);
    ImprimeInforme(clave, grdInfBase(), 0, false, true, true, true);
}

void TfInfSegRetornos::bbtnEnviosClick()
{
    // Nothing happens before the first query or when it returned no rows, as there is no current
    // row to take the key from.
    if (!resultado().isActive() || resultado().isEmpty())
        return;
    AbreEnvio(texto("V_COD_AGE_CARGO"), texto("V_COD_AGE_ORI"), texto("V_ALBARAN"), TModoApertura::moaEnvio, u"tsEnvio"_s);
}

void TfInfSegRetornos::bbtnEnviosRetClick()
{
    if (!resultado().isActive() || resultado().isEmpty())
        return;
    const QString cargo = texto("V_COD_AGE_CARGO_RET");
    const QString ori = texto("V_COD_AGE_ORI_RET");
    const QString albaran = texto("V_ALBARAN_RET");
    // A shipment is identified by the three values together, so a row without a complete return
    // key opens nothing.
    if (!cargo.isEmpty() && !ori.isEmpty() && !albaran.isEmpty())
        AbreEnvio(cargo, ori, albaran, TModoApertura::moaEnvio, u"tsEnvio"_s);
}

void TfInfSegRetornos::ActualizaBotones()
{
    const MemTable& tabla = resultado();
    const bool fila = tabla.isActive() && !tabla.isEmpty();
    // A service can be generated only if the row has no return shipment yet and its destination is
    // the session's agency. Testing fila first keeps texto from being called without a row.
    const bool pendiente = fila && texto("V_COD_AGE_CARGO_RET").isEmpty() && texto("V_COD_AGE_DES") == SesionActiva.CodAgencia;
    // The row must also have asked for that service: with B_ACUSE set and B_RETORNO not, only
    // "Generar acuse" is enabled.
    bbtnGeneraAcuse->setEnabled(pendiente && tabla.value(u"B_ACUSE"_s).toBool());
    bbtnGeneraRetorno->setEnabled(pendiente && tabla.value(u"B_RETORNO"_s).toBool());
}

void TfInfSegRetornos::bbtnGeneraAcuseClick()
{
    generaServicio(ServicioAcuse);
}

void TfInfSegRetornos::bbtnGeneraRetornoClick()
{
    generaServicio(ServicioRetorno);
}

// Shared by both buttons, with tipo choosing the service. It generates the shipment from the
// current row's key and then completes that row's return columns.
void TfInfSegRetornos::generaServicio(int tipo)
{
    MemTable& tabla = resultado();
    if (!tabla.isActive() || tabla.isEmpty())
        return;
    const std::optional<TEnvioGuardado> guardado =
        GeneraServicioAsociado(texto("V_COD_AGE_CARGO"), texto("V_COD_AGE_ORI"), texto("V_ALBARAN"), tipo);
    // Both an empty result and one not marked as saved leave the row untouched.
    if (guardado && guardado->Guardado) {
        // The two lists below pair by position, so a field added to one needs its value at the
        // same place in the other.
        const TEnvioGuardado& e = *guardado;
        // The row shows the new shipment at once; nothing goes to the server.
        EscribeSinRegistrar(tabla,
                            {u"V_COD_AGE_CARGO_RET"_s, u"V_COD_AGE_ORI_RET"_s, u"V_ALBARAN_RET"_s, u"V_POB_ORI_RET"_s, u"D_FECHA_RET"_s,
                             u"D_FEC_ENTR_RET"_s, u"V_COD_TIPO_EST_RET"_s, u"V_COD_AGE_DES_RET"_s, u"V_POB_DES_RET"_s},
                            {e.CodAgeCargo, e.CodAgeOri, e.Albaran, e.PobOri, e.FechaTransito, e.FechaEntrega, e.Estado, e.CodAgeDes, e.PobDes});
    }
    // After a successful save the row has a return agency, so both generate buttons turn off and
    // the same row cannot generate a second service.
    ActualizaBotones();
}
