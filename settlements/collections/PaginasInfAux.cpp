/*
 * Builds the tabs of the collections window and copies their controls into the shared
 * FiltroInfAux. Each filter page's Lee writes just its own fields, so the pages can be read in any
 * order, but all of them must be read before the filter is turned into a query. Several combos and
 * boxes are matched to enum values by position, which ties the order of their items to the order
 * of the enums. The data page has no Lee: the window reads its controls directly, after AplicaModo
 * has shown those the mode uses.
 */
#include "settlements/collections/PaginasInfAux.h"

#include "data/TfcdmConsultas.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "settlements/collections/OperacionInfAux.h"

#include <QtGui/QIcon>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace liquidaciones {

namespace {

QCheckBox* cajaInfAux(QWidget* padre, const QString& nombre, const QString& texto, bool marcada)
{
    auto* caja = new QCheckBox(texto, padre);
    caja->setObjectName(nombre);
    caja->setChecked(marcada);
    return caja;
}

QLabel* etiquetaInfAux(QWidget* padre, const QString& texto, QWidget* editor)
{
    auto* etiqueta = new QLabel(texto, padre);
    etiqueta->setBuddy(editor);
    return etiqueta;
}

} // namespace

// The range goes in grid row 1, which leaves row 0 to the combo. With diferida set, the
// constructor places the range boxes itself through ColocaCajas once the combo is in the grid.
PaginaFechasInfAux::PaginaFechasInfAux(QWidget* padre)
    : PaginaRangoFechas(u"tsFechas"_s, u"&Fechas"_s, Disposicion{.fila = 1, .textoDesde = u"&Desde"_s, .diferida = true}, padre)
{
    cbbTipoFecha = new QComboBox(this);
    cbbTipoFecha->setObjectName(u"cbbTipoFecha"_s);
    // Lee casts the index to FechaInfAux, so these items must follow the enum's order.
    for (const char* item : {"Tránsito", "Entrega", "Ingreso", "Valor", "Pago", "POD", "Estado", "Asignación", "Servicio"})
        cbbTipoFecha->addItem(QString::fromUtf8(item));
    Rejilla().addWidget(cbbTipoFecha, 0, 0, 1, 2);
    ColocaCajas();
    Rejilla().setColumnStretch(2, 1);
    Rejilla().setRowStretch(3, 1);
}

void PaginaFechasInfAux::Lee(FiltroInfAux& filtro) const
{
    PaginaRangoFechas::Lee(filtro);
    // An empty selection has index -1, which qBound turns into 0, that is Transito.
    filtro.tipoFecha = FechaInfAux(qBound(0, cbbTipoFecha->currentIndex(), int(FechaInfAux::Servicio)));
}

namespace {

NombresListaConTodos nombresAgenciasInfAux(PaginaAgenciasInfAux::Lado lado)
{
    // Cargo breaks out to the last return, so the function returns names on every path.
    switch (lado) {
    case PaginaAgenciasInfAux::Lado::Origen: return {u"tsOrigen"_s, u"&Origen"_s, u"chlbAgeOrigen"_s, u"chbTodasOrigen"_s, u"Todas"_s};
    case PaginaAgenciasInfAux::Lado::Destino: return {u"tsDestino"_s, u"Desti&no"_s, u"chlbAgeDestino"_s, u"chbTodasDestino"_s, u"Todas"_s};
    case PaginaAgenciasInfAux::Lado::Cargo: break;
    }
    return {u"tsCargo"_s, u"&Cargo"_s, u"chlbAgeCargo"_s, u"chbTodasCargo"_s, u"Todas"_s};
}

} // namespace

PaginaAgenciasInfAux::PaginaAgenciasInfAux(Lado lado, QWidget* padre)
    : PaginaListaConTodos(nombresAgenciasInfAux(lado), {}, padre), m_lado(lado)
{
}

void PaginaAgenciasInfAux::Carga()
{
    PaginaListaConTodos::Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s, QString(), false);
}

void PaginaAgenciasInfAux::FijaAgencia(const QString& codigo)
{
    // Each box is then set to the result of the comparison, which also clears earlier checks. A
    // code that is not in the list leaves nothing checked.
    chbTodas()->setChecked(false);
    widgets::CheckList* l = chlbLista();
    for (int i = 0; i < l->itemCount(); ++i)
        l->setItemChecked(i, l->itemCode(i) == codigo);
}

void PaginaAgenciasInfAux::Lee(FiltroInfAux& filtro) const
{
    // The side picks the one field written, so three instances of this class can share a filter
    // without overwriting each other.
    switch (m_lado) {
    case Lado::Cargo: filtro.cargo = Seleccion(); break;
    case Lado::Origen: filtro.origen = Seleccion(); break;
    case Lado::Destino: filtro.destino = Seleccion(); break;
    }
}

PaginaUltEstadoInfAux::PaginaUltEstadoInfAux(QWidget* padre)
    : PaginaListaConTodos({u"tsUltEstado"_s, QString::fromUtf8("&Últ. estado"), u"chlbUltEstado"_s, u"chbTodosUltEstado"_s, u"Todos"_s}, {},
                          padre)
{
    auto* columna = new QVBoxLayout;
    chbHayaPasado = cajaInfAux(this, u"chbHayaPasado"_s, u"Haya pasado por"_s, false);
    chbNoHayaPasado = cajaInfAux(this, u"chbNoHayaPasado"_s, u"No haya pasado por"_s, false);
    chlbPasado = new widgets::CheckList(this);
    chlbPasado->setObjectName(u"chlbPasado"_s);
    columna->addWidget(chbHayaPasado);
    columna->addWidget(chbNoHayaPasado);
    columna->addWidget(chlbPasado, 1);
    Fila().addLayout(columna, 1);
    // The two boxes exclude each other but may both be clear. Checking one unchecks the other,
    // whose handler then runs with on = false and changes no box, so the signals stop there.
    connect(chbHayaPasado, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chbNoHayaPasado->setChecked(false);
        HabilitaBotones();
    });
    connect(chbNoHayaPasado, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chbHayaPasado->setChecked(false);
        HabilitaBotones();
    });
    // Both boxes start clear, so this first call disables the second list.
    HabilitaBotones();
}

void PaginaUltEstadoInfAux::Carga()
{
    // The parentheses keep the "or" inside the "and"; without them inactive types with "E" would
    // be let in.
    const QString filtro = u"B_ACTIVO = "_s + querytext::quoted(u"True"_s) + u" and (V_APLICABLE = "_s + querytext::quoted(u"A"_s) + u" or V_APLICABLE = "_s
                           + querytext::quoted(u"E"_s) + u')';
    PaginaListaConTodos::Carga(fcdmConsultas->tbConsTipoEstados, u"V_DES"_s, filtro, false);
    // Filled from the first list, so the base class must have loaded that one before. Clearing
    // first keeps a second load from duplicating items.
    chlbPasado->clearItems();
    for (int i = 0; i < chlbLista()->itemCount(); ++i)
        chlbPasado->addItem(chlbLista()->itemCode(i), chlbLista()->itemText(i), false);
}

void PaginaUltEstadoInfAux::HabilitaBotones()
{
    chlbPasado->setEnabled(chbHayaPasado->isChecked() || chbNoHayaPasado->isChecked());
}

void PaginaUltEstadoInfAux::Lee(FiltroInfAux& filtro) const
{
    filtro.ultEstado = Seleccion();
    filtro.pasadoPor = chbHayaPasado->isChecked()     ? PasadoInfAux::HayaPasado
                       : chbNoHayaPasado->isChecked() ? PasadoInfAux::NoHayaPasado
                                                      : PasadoInfAux::Ninguno;
    filtro.pasado = {false, chlbPasado->checkedCodes()};
}

PaginaEstadoInfAux::PaginaEstadoInfAux(QWidget* padre) : PaginaFormulario(u"tsEstado"_s, u"&Estado"_s, padre)
{
    auto* capa = new QVBoxLayout(this);
    gbEstadoAux = new QGroupBox(u" Estado auxiliar "_s, this);
    gbEstadoAux->setObjectName(u"gbEstadoAux"_s);
    auto* rejilla = new QGridLayout(gbEstadoAux);
    // Indexed by EstadoAux, like chbEstados, so names, captions and boxes must keep the same
    // order.
    static const char* const nombres[NumEstadosAux] = {"chbIngresado", "chbPendIngreso", "chbValidado",
                                                       "chbPendValidacion", "chbPagado", "chbPendPago"};
    // Shown as the system lays them out: the done states in the first column, the pending ones beside.
    static const int filas[NumEstadosAux] = {0, 0, 1, 1, 2, 2};
    for (int i = 0; i < NumEstadosAux; ++i) {
        chbEstados[size_t(i)] = cajaInfAux(gbEstadoAux, QString::fromLatin1(nombres[i]), TextoEstadoAux(EstadoAux(i)), true);
        // i % 2 gives the column: Validado (2) goes to row 1, column 0, and PendValidacion (3)
        // beside it in column 1.
        rejilla->addWidget(chbEstados[size_t(i)], filas[i], i % 2);
    }
    capa->addWidget(gbEstadoAux);
    capa->addStretch(1);
}

void PaginaEstadoInfAux::MarcaEstadosAuxiliares(bool todos, const EstadosAux& estados)
{
    int dadas = 0;
    for (int i = 0; i < NumEstadosAux; ++i) {
        const bool activa = todos || estados[size_t(i)];
        chbEstados[size_t(i)]->setChecked(activa);
        chbEstados[size_t(i)]->setEnabled(activa);
        dadas += estados[size_t(i)] ? 1 : 0;
    }
    gbEstadoAux->setEnabled(todos || dadas > 1);
}

void PaginaEstadoInfAux::Lee(FiltroInfAux& filtro) const
{
    for (int i = 0; i < NumEstadosAux; ++i)
        filtro.estados[size_t(i)] = chbEstados[size_t(i)]->isChecked();
    // Held in a QPointer, which becomes null if the page is destroyed before the message is shown.
    filtro.focoEstados = chbEstados[0];
}

PaginaNumDocInfAux::PaginaNumDocInfAux(QWidget* padre) : PaginaFormulario(u"tsNumDoc"_s, QString::fromUtf8("Nº &Doc."), padre)
{
    auto* rejilla = new QGridLayout(this);
    cbbNumDoc = new QComboBox(this);
    cbbNumDoc->setObjectName(u"cbbNumDoc"_s);
    // Fija selects these items by position and Lee reads them by text, so both order and wording
    // matter.
    cbbNumDoc->addItems({u"Todos"_s, QString::fromUtf8("Sí"), u"No"_s});
    rejilla->addWidget(etiquetaInfAux(this, QString::fromUtf8("Número de documento"), cbbNumDoc), 0, 0);
    rejilla->addWidget(cbbNumDoc, 0, 1);
    rejilla->setColumnStretch(2, 1);
    rejilla->setRowStretch(1, 1);
}

void PaginaNumDocInfAux::Fija(ThreeWay valor)
{
    cbbNumDoc->setCurrentIndex(valor == ThreeWay::Yes ? 1 : valor == ThreeWay::No ? 2 : 0);
}

void PaginaNumDocInfAux::Lee(FiltroInfAux& filtro) const
{
    filtro.numDoc = threeWayOf(cbbNumDoc->currentText());
}

PaginaTiposEnvioInfAux::PaginaTiposEnvioInfAux(QWidget* padre) : PaginaFormulario(u"tsTiposEnvio"_s, QString::fromUtf8("Tipo de en&víos"), padre)
{
    auto* capa = new QVBoxLayout(this);
    chbLocal = cajaInfAux(this, u"chbLocal"_s, u"Local"_s, true);
    chbRegional = cajaInfAux(this, u"chbRegional"_s, u"Regional"_s, true);
    chbNacional = cajaInfAux(this, u"chbNacional"_s, u"Nacional"_s, true);
    for (QCheckBox* caja : {chbLocal, chbRegional, chbNacional})
        capa->addWidget(caja);
    capa->addStretch(1);
}

void PaginaTiposEnvioInfAux::Lee(FiltroInfAux& filtro) const
{
    filtro.local = chbLocal->isChecked();
    filtro.regional = chbRegional->isChecked();
    filtro.nacional = chbNacional->isChecked();
}

PaginaDatosInfAux::PaginaDatosInfAux(QWidget* padre) : PaginaFormulario(u"tsDatos"_s, u"Datos de ingreso"_s, padre)
{
    auto* rejilla = new QGridLayout(this);
    cbbFormaPago = new QComboBox(this);
    cbbFormaPago->setObjectName(u"cbbFormaPago"_s);
    cbbFormaPago->addItems({u"Cheque"_s, u"Transferencia"_s});
    // Selected before the signal is connected below, so HabilitaBotones does not run during
    // construction.
    cbbFormaPago->setCurrentIndex(1);
    m_lbFormaPago = etiquetaInfAux(this, u"Forma pago"_s, cbbFormaPago);
    cdeFecha = new widgets::DateEdit(this);
    cdeFecha->setObjectName(u"cdeFecha"_s);
    cdeFecVenc = new widgets::DateEdit(this);
    cdeFecVenc->setObjectName(u"cdeFecVenc"_s);
    lbFecVenc = etiquetaInfAux(this, u"F. Venc."_s, cdeFecVenc);
    meObs = new widgets::TextEdit(this);
    meObs->setObjectName(u"meObs"_s);
    // The same limit by which EntradasOperacionAux cuts the text it sends.
    meObs->setMaxLength(MaxObsAux);
    beNomBan = new widgets::ButtonEdit(this);
    beNomBan->setObjectName(u"beNomBan"_s);
    beNomBan->setMaxLength(60);
    beNomBan->addButton(QIcon(), u"Buscar banco"_s);
    m_lbBanco = etiquetaInfAux(this, u"Banco"_s, beNomBan);
    // Hidden on purpose: it holds the id of the bank whose name is in beNomBan. The window's bank
    // search fills both together and the operations read the id from here.
    edIdBan = new QLineEdit(this);
    edIdBan->setObjectName(u"edIdBan"_s);
    edIdBan->hide();
    chbAgruparCli = cajaInfAux(this, u"chbAgruparCli"_s, u"Agrupar por cliente"_s, true);
    rejilla->addWidget(m_lbFormaPago, 0, 0);
    rejilla->addWidget(cbbFormaPago, 0, 1);
    rejilla->addWidget(etiquetaInfAux(this, u"Fecha"_s, cdeFecha), 1, 0);
    rejilla->addWidget(cdeFecha, 1, 1);
    rejilla->addWidget(lbFecVenc, 2, 0);
    rejilla->addWidget(cdeFecVenc, 2, 1);
    rejilla->addWidget(etiquetaInfAux(this, u"Observ."_s, meObs), 3, 0);
    rejilla->addWidget(meObs, 3, 1);
    rejilla->addWidget(m_lbBanco, 4, 0);
    rejilla->addWidget(beNomBan, 4, 1);
    rejilla->addWidget(edIdBan, 4, 2);
    rejilla->addWidget(chbAgruparCli, 5, 0, 1, 2);
    rejilla->setRowStretch(6, 1);
    connect(cbbFormaPago, &QComboBox::currentIndexChanged, this, [this] { HabilitaBotones(); });
}

void PaginaDatosInfAux::AplicaModo(const ReglasModoInfAux& reglas)
{
    // The page may not be in a tab widget yet; then there is no caption to set.
    if (QTabWidget* paginas = Paginas())
        paginas->setTabText(paginas->indexOf(this), reglas.datos);
    // Kept as a flag because isVisible() on the combo also depends on its parents being shown.
    // HabilitaBotones reads it, so it is set before the call at the end.
    m_formaPago = reglas.formaPago;
    for (QWidget* w : std::initializer_list<QWidget*>{m_lbFormaPago, cbbFormaPago})
        w->setVisible(reglas.formaPago);
    for (QWidget* w : std::initializer_list<QWidget*>{m_lbBanco, beNomBan})
        w->setVisible(reglas.banco);
    chbAgruparCli->setVisible(reglas.agrupar);
    HabilitaBotones();
}

void PaginaDatosInfAux::HabilitaBotones()
{
    // Index 0 is "Cheque", by the order in which the constructor adds the items.
    const bool cheque = m_formaPago && cbbFormaPago->currentIndex() == 0;
    lbFecVenc->setVisible(cheque);
    cdeFecVenc->setVisible(cheque);
}

} // namespace liquidaciones
