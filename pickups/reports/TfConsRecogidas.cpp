#include "pickups/reports/TfConsRecogidas.h"

#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/gorbvisual.h"
#include "framework/forms/appTitulosCampos.h"
#include "pickups/reports/PaginaListaFiltro.h"
#include "pickups/reports/RejillaCondiciones.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

struct ColumnaConsRecogidas {
    const char16_t* campo;
    const char16_t* titulo;
    int tag;
};

// The grid's columns in their order; B_CAMPO_5 is hidden.
constexpr ColumnaConsRecogidas consRecogidasColumnas[] = {
    {u"V_COD", u"Recogida", 0},
    {u"V_COD_AGE_CARGO", u"Agencia cargo", 0},
    {u"V_COD_AGE_ORI", u"Agencia origen", 0},
    {u"V_COD_AGE_DES", u"Agencia destino", 0},
    {u"D_FEC_HORA_ALTA", u"Fecha solicitud", widgets::ColumnTag::FechaHora},
    {u"D_FEC_REC", u"Fecha recogida", widgets::ColumnTag::Fecha},
    {u"V_NOM_ORI", u"Remitente", 0},
    {u"V_POB_ORI", u"Población remitente", 0},
    {u"V_DIR_ORI", u"Dirección remitente", 0},
    {u"V_NOM_DES", u"Destinatario", 0},
    {u"V_COD_CLI", u"Código cliente", 0},
    {u"V_REF", u"Referencia", 0},
    {u"V_REF_2", u"Referencia 2", 0},
    {u"V_REF_3", u"Referencia 3", 0},
    {u"V_PERS_CONTACTO", u"Persona contacto", 0},
    {u"V_CAMPO_1", u"V_CAMPO_1", 0},
    {u"V_CAMPO_2", u"V_CAMPO_2", 0},
    {u"V_CAMPO_3", u"V_CAMPO_3", 0},
    {u"V_CAMPO_4", u"V_CAMPO_4", 0},
    {u"B_CAMPO_5", u"B_CAMPO_5", 0},
};

const QString kTeclasComunesCons = u"[F5] Aplicar filtro, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString kMarcarCons = u"[Espacio] Marcar/Desmarcar"_s;

} // namespace

TfConsRecogidas::TfConsRecogidas(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fConsRecogidas"_s);
    setWindowTitle(u"Búsqueda de recogidas"_s);
    setMinimumSize(772, 560);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    creaRejilla(contenido);
    creaFiltros(contenido);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    bAplicar = new QPushButton(u"&Aplicar"_s, contenido);
    bAplicar->setObjectName(u"bAplicar"_s);
    bAcepta = new QPushButton(u"Aceptar"_s, contenido);
    bAcepta->setObjectName(u"bAcepta"_s);
    bCancela = new QPushButton(u"Cancelar"_s, contenido);
    bCancela->setObjectName(u"bCancela"_s);
    for (QPushButton* b : {bAplicar, bAcepta, bCancela})
        botones->addWidget(b);
    columna->addLayout(botones);
    connect(bAplicar, &QPushButton::clicked, this, [this] { EjecutaComando([this] { bAplicarClick(); }); });
    connect(bAcepta, &QPushButton::clicked, this, &QDialog::accept);
    connect(bCancela, &QPushButton::clicked, this, &QDialog::reject);
    setContenido(contenido);
}

TfConsRecogidas::~TfConsRecogidas() = default;

void TfConsRecogidas::creaRejilla(QWidget* padre)
{
    m_grid = new widgets::Grid(padre);
    m_grid->setObjectName(u"grdConsRecogidas"_s);
    m_vista = new widgets::GridTableView;
    m_vista->setObjectName(u"tvConsRecogidas"_s);
    m_grid->addLevel(m_vista, u"lvConsRecogidas"_s);
    for (const ColumnaConsRecogidas& c : consRecogidasColumnas) {
        const QString campo = QString::fromUtf16(c.campo);
        m_vista->addColumn(u"tvConsRecogidas"_s + campo, campo, QString::fromUtf16(c.titulo), c.tag);
    }
    m_vista->columnByField(u"B_CAMPO_5"_s)->setVisible(false);
    padre->layout()->addWidget(m_grid);
    static_cast<QVBoxLayout*>(padre->layout())->setStretchFactor(m_grid, 1);
    // Enter or a double click on a row accepts it.
    m_vista->setCellDoubleClickHandler([this] {
        if (TablaConFila(TablaResultado()))
            bAcepta->click();
    });
    // The server sorts: a new order searches again.
    connect(m_vista, &widgets::GridTableView::sortingChanged, this, [this] {
        if (m_vista->table() && m_vista->table()->isActive())
            EjecutaComando([this] { bAplicarClick(); });
    });
    connect(m_vista, &widgets::GridTableView::focusedRowChanged, this, [this] { EjecutaComando([this] { siguePagina(); }); });
}

void TfConsRecogidas::creaFiltros(QWidget* padre)
{
    auto* filtros = new QWidget(padre);
    filtros->setObjectName(u"pnFiltros"_s);
    auto* fila = new QHBoxLayout(filtros);
    fila->setContentsMargins(0, 0, 0, 0);

    auto* agencias = new QGroupBox(u" Filtro de agencias "_s, filtros);
    agencias->setObjectName(u"gbAgencias"_s);
    auto* la = new QVBoxLayout(agencias);
    m_pcAgencias = new QTabWidget(agencias);
    m_pcAgencias->setObjectName(u"pcAgencias"_s);
    la->addWidget(m_pcAgencias);
    const PaginaListaFiltro::Nombres nombres[] = {
        {u"tsCargo"_s, u"&Cargo"_s, u"chlbAgeCargo"_s, u"chbTodasAgeCargo"_s, u"Todas"_s},
        {u"tsOrigen"_s, u"&Origen"_s, u"chlbAgeOri"_s, u"chbTodasAgeOri"_s, u"Todas"_s},
        {u"tsDestino"_s, u"D&estino"_s, u"chlbAgeDes"_s, u"chbTodasAgeDes"_s, u"Todas"_s},
    };
    for (const PaginaListaFiltro::Nombres& n : nombres) {
        auto* pagina = new PaginaListaFiltro(n, m_pcAgencias);
        pagina->AnadeA(*m_pcAgencias);
        m_agencias.append(pagina);
    }
    fila->addWidget(agencias, 1);

    auto* fechas = new QGroupBox(u" Rango de fechas "_s, filtros);
    fechas->setObjectName(u"gbFechas"_s);
    auto* lf = new QGridLayout(fechas);
    m_cdeDesde = new widgets::DateEdit(fechas);
    m_cdeDesde->setObjectName(u"cdeDesde"_s);
    m_cdeHasta = new widgets::DateEdit(fechas);
    m_cdeHasta->setObjectName(u"cdeHasta"_s);
    lf->addWidget(new QLabel(u"Desde"_s, fechas), 0, 0);
    lf->addWidget(m_cdeDesde, 0, 1);
    lf->addWidget(new QLabel(u"Hasta"_s, fechas), 1, 0);
    lf->addWidget(m_cdeHasta, 1, 1);
    auto* buscar = new QGroupBox(u" Buscar por: "_s, fechas);
    buscar->setObjectName(u"rgBusqFecha"_s);
    auto* lb = new QVBoxLayout(buscar);
    m_rbRecogida = new QRadioButton(u"Fecha de recogida"_s, buscar);
    m_rbRecogida->setObjectName(u"rbFechaRecogida"_s);
    m_rbRecogida->setChecked(true);
    m_rbSolicitud = new QRadioButton(u"Fecha de solicitud"_s, buscar);
    m_rbSolicitud->setObjectName(u"rbFechaSolicitud"_s);
    lb->addWidget(m_rbRecogida);
    lb->addWidget(m_rbSolicitud);
    lf->addWidget(buscar, 2, 0, 1, 2);
    fila->addWidget(fechas);

    auto* avanzado = new QGroupBox(u" Filtro avanzado "_s, filtros);
    avanzado->setObjectName(u"gbFiltroAvanzado"_s);
    auto* lv = new QVBoxLayout(avanzado);
    m_condiciones = new RejillaCondiciones(u"grdFiltroDatos"_s, avanzado);
    lv->addWidget(m_condiciones, 1);
    m_incluir = new QCheckBox(u"Incluir rango de fechas y filtro de agencias"_s, avanzado);
    m_incluir->setObjectName(u"chbIncluirFechasAgencias"_s);
    m_incluir->setChecked(true);
    lv->addWidget(m_incluir);
    auto* campo5 = new QHBoxLayout;
    m_lbCampo5 = new QLabel(u"Campo pers. 5"_s, avanzado);
    m_lbCampo5->setObjectName(u"lbCampo5"_s);
    m_cbbCampo5 = new QComboBox(avanzado);
    m_cbbCampo5->setObjectName(u"cbbCampo5"_s);
    m_cbbCampo5->addItems({u"Todos"_s, u"Sí"_s, u"No"_s});
    m_lbCampo5->setBuddy(m_cbbCampo5);
    campo5->addWidget(m_lbCampo5);
    // The box stands 10 pixels to the right of its label.
    campo5->addSpacing(10);
    campo5->addWidget(m_cbbCampo5);
    campo5->addStretch(1);
    lv->addLayout(campo5);
    fila->addWidget(avanzado, 2);
    padre->layout()->addWidget(filtros);
}

PaginaListaFiltro* TfConsRecogidas::Pagina(int indice) const
{
    return m_agencias.value(indice);
}

dataset::MemTable& TfConsRecogidas::TablaResultado() const
{
    return m_tralvo ? fcdmConsultas->tbConsTralvo : fcdmConsultas->tbConsRecogidas;
}

// --- create step ---

void TfConsRecogidas::FormCreate()
{
    TfFormBase::FormCreate();
    m_vista->setColumnAutoWidth(false);
    m_agencias[0]->Carga(fcdmConsultas->tbConsAgencias, u"V_COD"_s, u"V_NOM"_s, QString());
    m_agencias[1]->CopiaDe(*m_agencias[0]);
    m_agencias[2]->CopiaDe(*m_agencias[0]);
    ConfiguraRejilla(*m_vista, true, false, false, false);
    // A new condition row starts with the first field, "Contiene:" and "Y".
    m_condiciones->setCampos(CamposFijosConsRecogidas());
    CargaAyudasTeclado();
}

void TfConsRecogidas::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    if (!m_grid)
        return;
    for (QWidget* w : findChildren<QWidget*>())
        setAyudaTeclado(w, kTeclasComunesCons);
    setAyudaTeclado(m_grid, u"[F5] Aplicar filtro, [F12, Intro] Aceptar, [Esc] Cancelar"_s);
    for (PaginaListaFiltro* p : std::as_const(m_agencias)) {
        setAyudaTeclado(p->chlbLista(), kMarcarCons + u", [F5] Aplicar filtro, [F12] Aceptar, [Esc] Cancelar"_s);
        setAyudaTeclado(p->chbTodas(), kMarcarCons + u", "_s + kTeclasComunesCons);
    }
    setAyudaTeclado(m_incluir, kMarcarCons + u", "_s + kTeclasComunesCons);
    for (widgets::DateEdit* d : {m_cdeDesde, m_cdeHasta})
        setAyudaTeclado(d, u"[F3] Buscar fecha, "_s + kTeclasComunesCons);
}

// --- show step ---

void TfConsRecogidas::FormShow()
{
    TfFormBase::FormShow();
    dataset::MemTable& tabla = TablaResultado();
    if (m_vista->table() != &tabla)
        m_vista->setTable(&tabla);
    TitulosCamposRecogida(*m_vista);
    TitulosControlesRecogida(nullptr, nullptr, nullptr, nullptr, m_lbCampo5, nullptr, nullptr, nullptr, nullptr, nullptr);
    setWindowTitle(m_tralvo ? u"Búsqueda de tralvo"_s : u"Búsqueda de recogidas"_s);
    // The ten fixed choices, then the customer's four custom-field names.
    QStringList campos = m_condiciones->Campos();
    if (m_mostrado)
        campos = campos.mid(0, qMax(0, int(campos.size()) - 4));
    campos += ListaCamposPersonalizados(fcdmMantenimientos->tbPrefRecogidas);
    m_condiciones->setCampos(campos);
    m_mostrado = true;
    m_pcAgencias->setCurrentIndex(0);
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    for (widgets::DateEdit* fecha : {m_cdeDesde, m_cdeHasta}) {
        if (!fecha->date())
            fecha->setDate(hoy);
    }
}

// --- commands ---

FiltroConsRecogidas TfConsRecogidas::Filtro() const
{
    FiltroConsRecogidas f;
    if (const QList<widgets::GridColumn*> orden = m_vista->sortedColumns(); !orden.isEmpty()) {
        // The first sorted column in column order.
        const widgets::GridColumn* primera = nullptr;
        for (widgets::GridColumn* c : m_vista->columns()) {
            if (orden.contains(c)) {
                primera = c;
                break;
            }
        }
        if (primera) {
            f.orden = primera->fieldName();
            f.descendente = primera->sortOrder() == dataset::GridView::SortOrder::Descending;
        }
    }
    f.condiciones = m_condiciones->Filas();
    f.incluirFechasAgencias = m_incluir->isChecked();
    f.tipoFecha = m_rbSolicitud->isChecked() ? FechaConsRecogidas::Solicitud : FechaConsRecogidas::Recogida;
    if (m_cdeDesde->date())
        f.desde = m_cdeDesde->date()->date();
    if (m_cdeHasta->date())
        f.hasta = m_cdeHasta->date()->date();
    f.focoDesde = m_cdeDesde->focusTarget();
    f.focoHasta = m_cdeHasta->focusTarget();
    f.cargo = m_agencias[0]->Lista();
    f.origen = m_agencias[1]->Lista();
    f.destino = m_agencias[2]->Lista();
    f.campo5 = threeWayOf(m_cbbCampo5->currentText());
    f.tralvo = m_tralvo;
    return f;
}

void TfConsRecogidas::bAplicarClick()
{
    const FiltroConsRecogidas filtro = Filtro();
    const QueryFragment condiciones = CondicionesConsRecogidas(filtro);
    if (!condiciones.isValid()) {
        condiciones.showMessages();
        return;
    }
    m_consulta = TextoConsRecogidas(filtro, condiciones);
    dataset::MemTable& tabla = TablaResultado();
    tabla.close();
    tabla.setParam(u"AddSQL"_s, m_consulta);
    m_filasPedidas = -1;
    tabla.open();
}

void TfConsRecogidas::siguePagina()
{
    dataset::MemTable& tabla = TablaResultado();
    if (!tabla.isActive() || tabla.state() != dataset::MemTable::State::Browse || m_vista->table() != &tabla)
        return;
    const int filas = tabla.recordCount();
    // A page that came short was the last one.
    const bool completa = filas > 0 && filas % TfClientDataModule::TamPagina == 0 && filas != m_filasPedidas;
    if (!completa || m_vista->focusedRow() != m_vista->rowCount() - 1)
        return;
    m_filasPedidas = filas;
    // At the end of the rows, the table's after-scroll handler asks for the next page.
    tabla.last();
}

bool TfConsRecogidas::TeclaPrevia(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_F5 && key.modifiers() == Qt::NoModifier) {
        bAplicar->click();
        return true;
    }
    // Ctrl+A does nothing in the result grid.
    if (key.key() == Qt::Key_A && key.modifiers() == Qt::ControlModifier && m_grid->isAncestorOf(focusWidget()))
        return true;
    return TfFormBase::TeclaPrevia(key);
}
