#include "settlements/reports/settlement/PaginasInformesLiq.h"

#include "base/gorbTextos.h"
#include "framework/forms/PaginaRangoFechas.h"
#include "framework/forms/RangoClientes.h"
#include "platform/widgets/CheckList.h"
#include "settlements/reports/settlement/ModeloInformesLiq.h"

#include <QtCore/QDate>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace liquidaciones {

namespace {

// The box starts ticked, before a caller can connect to it, so this first tick reaches no handler.
QCheckBox* nuevaCaja(QWidget* padre, const QString& nombre, const QString& texto)
{
    auto* caja = new QCheckBox(texto, padre);
    caja->setObjectName(nombre);
    caja->setChecked(true);
    return caja;
}

QRadioButton* nuevoRadio(QWidget* padre, const QString& nombre, const QString& texto)
{
    auto* radio = new QRadioButton(texto, padre);
    radio->setObjectName(nombre);
    return radio;
}

} // namespace

// --- the data panel ---

PaginaDatosLiq::PaginaDatosLiq(ContextoPagina<ModeloInformesLiq>& contexto, QWidget* padre)
    : PaginaFormulario(u"pnDatos"_s, QString(), padre), m_contexto(contexto)
{
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    auto* izquierda = new QVBoxLayout;
    m_fechas = new PaginaRangoFechas(u"pnFechas"_s, u" Rango de fechas "_s, PaginaRangoFechas::Disposicion{.enGrupo = true}, this);
    cdeDesde = m_fechas->cdeDesde;
    cdeHasta = m_fechas->cdeHasta;
    izquierda->addWidget(m_fechas);

    gbPeriodo = new QGroupBox(u" Periodo Cánones "_s, this);
    gbPeriodo->setObjectName(u"gbPeriodo"_s);
    auto* periodo = new QHBoxLayout(gbPeriodo);
    edMes = new QLineEdit(gbPeriodo);
    edMes->setObjectName(u"edMes"_s);
    edMes->setMaxLength(2);
    edAnno = new QLineEdit(gbPeriodo);
    edAnno->setObjectName(u"edAnno"_s);
    edAnno->setMaxLength(4);
    // Both edits get the width of five digits plus 16 pixels, so the two-digit month box is as
    // wide as the four-digit year box.
    const int ancho = edAnno->fontMetrics().horizontalAdvance(u"00000"_s) + 16;
    edMes->setMaximumWidth(ancho);
    edAnno->setMaximumWidth(ancho);
    periodo->addWidget(edMes);
    periodo->addWidget(new QLabel(u"/"_s, gbPeriodo));
    periodo->addWidget(edAnno);
    periodo->addStretch(1);
    izquierda->addWidget(gbPeriodo);

    // Choices the window keeps fixed: never shown, never read.
    rgDatos = new QGroupBox(u" Datos "_s, this);
    rgDatos->setObjectName(u"rgDatos"_s);
    auto* datos = new QVBoxLayout(rgDatos);
    rbtnLiqAgencias = nuevoRadio(rgDatos, u"rbtnLiqAgencias"_s, u"Liquidación agencias"_s);
    rbtnLiqCliFinal = nuevoRadio(rgDatos, u"rbtnLiqCliFinal"_s, u"Liquidación cliente final"_s);
    rbtnLiqAgencias->setChecked(true);
    datos->addWidget(rbtnLiqAgencias);
    datos->addWidget(rbtnLiqCliFinal);
    izquierda->addWidget(rgDatos);
    rgbLiquidacion = new QGroupBox(u" Liquidación "_s, this);
    rgbLiquidacion->setObjectName(u"rgbLiquidacion"_s);
    auto* liquidacion = new QVBoxLayout(rgbLiquidacion);
    auto* central = nuevoRadio(rgbLiquidacion, u"rbtnCentral"_s, u"Central"_s);
    central->setChecked(true);
    liquidacion->addWidget(central);
    liquidacion->addWidget(nuevoRadio(rgbLiquidacion, u"rbtnCentralRegional"_s, u"Central regional"_s));
    // This group is hidden for good here, while rgDatos stays visible until PasoMostrar hides it.
    rgbLiquidacion->hide();
    izquierda->addWidget(rgbLiquidacion);
    izquierda->addStretch(1);
    fila->addLayout(izquierda);

    auto* modos = new QVBoxLayout;
    gbResumido = new QGroupBox(this);
    gbResumido->setObjectName(u"gbResumido"_s);
    auto* resumido = new QGridLayout(gbResumido);
    rbtnResumido = nuevoRadio(gbResumido, u"rbtnResumido"_s, u"Resumido"_s);
    rbtnResumido->setChecked(true);
    resumido->addWidget(rbtnResumido, 0, 0, 1, 2);
    // "Resumen agencias" takes the place of the customer summary, which stays hidden with its
    // provider peer.
    chbResCli = nuevaCaja(gbResumido, u"chbResCli"_s, QString());
    chbResProve = nuevaCaja(gbResumido, u"chbResProve"_s, QString());
    chbResAge = nuevaCaja(gbResumido, u"chbResAge"_s, u"Resumen agencias"_s);
    // These two get no place in the layout and are left out of CajasInforme and Lee, so their
    // state has no effect on a print.
    for (QCheckBox* oculta : {chbResCli, chbResProve}) {
        oculta->setChecked(false);
        oculta->hide();
    }
    resumido->addWidget(chbResAge, 1, 1);
    // The empty first column indents the box under its radio button, which spans both columns.
    resumido->setColumnMinimumWidth(0, 16);
    modos->addWidget(gbResumido);

    gbDetallado = new QGroupBox(this);
    gbDetallado->setObjectName(u"gbDetallado"_s);
    auto* detallado = new QGridLayout(gbDetallado);
    rbtnDetallado = nuevoRadio(gbDetallado, u"rbtnDetallado"_s, u"Detallado"_s);
    detallado->addWidget(rbtnDetallado, 0, 0, 1, 3);
    // Each side's report beside its peer, the collections and payments last.
    const DetalleLiq orden[NumDetallesLiq] = {DetalleLiq::Cliente,         DetalleLiq::Proveedora,       DetalleLiq::CargosCliente,
                                              DetalleLiq::CargosProveedora, DetalleLiq::CanonesClientes, DetalleLiq::CanonesProveedores,
                                              DetalleLiq::CobrosPagos};
    // The position in orden sets the place on screen and the enum value sets the slot in
    // m_detalles. Two boxes go to a row: i = 3 lands in row 2, column 2, and i = 6 alone in row 4,
    // column 1. A value missing from orden would leave a null pointer that HabilitaBotones
    // dereferences.
    for (int i = 0; i < NumDetallesLiq; ++i) {
        const CajaDetalleLiq& c = CajaDetalle(orden[i]);
        QCheckBox* caja = nuevaCaja(gbDetallado, c.nombre, c.texto);
        caja->setEnabled(false);
        m_detalles[std::size_t(orden[i])] = caja;
        detallado->addWidget(caja, 1 + i / 2, 1 + i % 2);
    }
    detallado->setColumnMinimumWidth(0, 16);
    modos->addWidget(gbDetallado);
    modos->addStretch(1);
    fila->addLayout(modos, 1);

    // The two modes lie in groups of their own: each is reached by Tab and chosen by Space, the
    // other cleared.
    for (QRadioButton* modo : {rbtnResumido, rbtnDetallado})
        modo->setAutoExclusive(false);
    // The handlers listen to clicked, not toggled, so the setChecked calls in eligeModo do not
    // bring them back in. Without auto-exclusion a click on the mode already chosen unchecks it,
    // and the handler then checks it again.
    connect(rbtnResumido, &QRadioButton::clicked, this, [this] { rbtnResumidoClick(); });
    connect(rbtnDetallado, &QRadioButton::clicked, this, [this] { rbtnDetalladoClick(); });
    connect(edMes, &QLineEdit::editingFinished, this, [this] { edMesExit(); });
    connect(edAnno, &QLineEdit::editingFinished, this, [this] { edAnnoExit(); });
    connect(&m_contexto.modelo, &ModeloInformesLiq::todosClientesCambiado, this, [this](bool todos) { todosClientesCambiado(todos); });
    // Needs both radios and every slot of m_detalles filled, so it comes last.
    HabilitaBotones();
}

// Month and year are overwritten on every call, both from a single reading of the date so that
// they belong to the same day. The mode and the ticks of the report boxes are left as the user had
// them.
void PaginaDatosLiq::PasoMostrar()
{
    m_fechas->PasoMostrar();
    const QDate hoy = QDate::currentDate();
    edMes->setText(RellenaIzquierda(QString::number(hoy.month()), u"0"_s, 2));
    edAnno->setText(QString::number(hoy.year()));
    rbtnLiqAgencias->setChecked(true);
    rgDatos->hide();
}

// The summary box comes first, then the detailed ones by enum value, whatever their place on
// screen.
QList<QCheckBox*> PaginaDatosLiq::CajasInforme() const
{
    QList<QCheckBox*> cajas{chbResAge};
    for (QCheckBox* c : m_detalles)
        cajas.append(c);
    return cajas;
}

void PaginaDatosLiq::HabilitaBotones()
{
    const HabilitacionInformesLiq h = Habilitacion(rbtnResumido->isChecked(), m_contexto.modelo.TodosClientes());
    rbtnResumido->setEnabled(h.resumido);
    chbResAge->setEnabled(h.resumenAgencias);
    for (int i = 0; i < NumDetallesLiq; ++i)
        m_detalles[std::size_t(i)]->setEnabled(h.detalles[std::size_t(i)]);
}

// Sets both radios outright, since nothing else clears the other one, and only then refreshes the
// boxes, whose rules depend on the mode.
void PaginaDatosLiq::eligeModo(bool resumido)
{
    rbtnResumido->setChecked(resumido);
    rbtnDetallado->setChecked(!resumido);
    HabilitaBotones();
}

void PaginaDatosLiq::rbtnResumidoClick()
{
    eligeModo(true);
}

void PaginaDatosLiq::rbtnDetalladoClick()
{
    eligeModo(false);
}

// Unchecking "Todos" chooses the detailed reports and clears those no customer narrows; checking
// it again makes them usable, still unchecked.
void PaginaDatosLiq::todosClientesCambiado(bool todos)
{
    if (!todos) {
        eligeModo(false);
        // Disabling alone would keep the tick, and it would count again once the box became
        // usable; clearing drops it.
        for (int i = 0; i < NumDetallesLiq; ++i)
            if (SoloTodosClientes(DetalleLiq(i)))
                m_detalles[std::size_t(i)]->setChecked(false);
    }
    HabilitaBotones();
}

// Runs on Return or when the focus leaves. The text is replaced only if SalidaMes changed it,
// which spares the cursor and undo history of an edit that was already right; setText does not
// emit editingFinished, so this does not repeat.
void PaginaDatosLiq::edMesExit()
{
    const QString mes = SalidaMes(edMes->text());
    if (mes != edMes->text())
        edMes->setText(mes);
}

void PaginaDatosLiq::edAnnoExit()
{
    const QString anno = SalidaAnno(edAnno->text());
    if (anno != edAnno->text())
        edAnno->setText(anno);
}

// Fills the date range, period and report choices and leaves the customer fields to
// PaginaClientesLiq::Lee. A report counts only when its box is both enabled and ticked: one ticked
// earlier but disabled by the current mode reads as false.
void PaginaDatosLiq::Lee(FiltroInformesLiq& filtro) const
{
    m_fechas->Lee(filtro.rango);
    filtro.mes = edMes->text();
    filtro.anno = edAnno->text();
    filtro.resumido = rbtnResumido->isChecked();
    filtro.resumenAgencias = chbResAge->isEnabled() && chbResAge->isChecked();
    for (int i = 0; i < NumDetallesLiq; ++i) {
        const QCheckBox* caja = m_detalles[std::size_t(i)];
        filtro.detalles[std::size_t(i)] = caja->isEnabled() && caja->isChecked();
    }
}

// --- "&Agencias" ---

PaginaAgenciasLiq::PaginaAgenciasLiq(ContextoPagina<ModeloInformesLiq>& contexto, QWidget* padre)
    : PaginaFormulario(QString::fromUtf16(Nombre), u"&Agencias"_s, padre), m_contexto(contexto)
{
    auto* fila = new QHBoxLayout(this);
    const auto lista = [&](const QString& titulo, const QString& nombre, const QString& caja) {
        auto* grupo = new QGroupBox(titulo, this);
        // Drops the four letters "chlb" from the list's name: "chlbAgeCli" gives the group
        // "gbAgeCli".
        grupo->setObjectName(u"gb"_s + nombre.mid(4));
        auto* columna = new QVBoxLayout(grupo);
        ListaConTodos l = ListaConTodos::Nueva(grupo, *columna, nombre, caja, u"Todas"_s, DisposicionListaConTodos{.fuenteFija = true});
        l.grupo = grupo;
        fila->addWidget(grupo, 1);
        return l;
    };
    AgeCli = lista(u" Agencias clientes "_s, u"chlbAgeCli"_s, u"chbAgeCli"_s);
    AgeProve = lista(u" Agencias proveedoras "_s, u"chlbAgeProve"_s, u"chbAgeProve"_s);
    AgeCli.asignaHabilitada(false);
    AgeProve.asignaHabilitada(false);
}

// The lookup must be open by now, which the window sees to in FormCreate. Only the first list
// reads it; the second copies the first, so their order matters, and the model is marked as loaded
// once both are filled.
void PaginaAgenciasLiq::Carga()
{
    ModeloInformesLiq& m = m_contexto.modelo;
    AgeCli.Carga(m.Agencias(), u"V_NOM"_s, m.FiltroLista());
    AgeProve.CopiaDe(AgeCli);
    m.setCargado(true);
}

// --- "&Clientes" ---

PaginaClientesLiq::PaginaClientesLiq(ContextoPagina<ModeloInformesLiq>& contexto, QWidget* padre)
    : PaginaFormulario(QString::fromUtf16(Nombre), u"&Clientes"_s, padre), m_contexto(contexto)
{
    auto* rejilla = new QGridLayout(this);
    chbCli = nuevaCaja(this, u"chbCli"_s, u"Todos"_s);
    rejilla->addWidget(chbCli, 0, 0, 1, 2);
    const RangoClientes rango = CreaRangoClientes(*rejilla, this, u"Desde"_s);
    lbCliDesde = rango.lbCliDesde;
    edCliDesde = rango.edCliDesde;
    lbCliHasta = rango.lbCliHasta;
    edCliHasta = rango.edCliHasta;
    lbCliLista = rango.lbCliLista;
    edCliLista = rango.edCliLista;
    rejilla->setColumnStretch(2, 1);
    rejilla->setRowStretch(4, 1);
    connect(chbCli, &QCheckBox::toggled, this, [this] { chbCliClick(); });
    // chbCli was ticked before the connection, so the handler is called by hand to disable the
    // range edits. The model already holds true, and no signal goes out.
    chbCliClick();
}

void PaginaClientesLiq::chbCliClick()
{
    const bool todos = chbCli->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{lbCliDesde, lbCliHasta, lbCliLista, edCliDesde, edCliHasta, edCliLista})
        w->setEnabled(!todos);
    m_contexto.modelo.setTodosClientes(todos);
}

void PaginaClientesLiq::Lee(FiltroInformesLiq& filtro) const
{
    filtro.todosClientes = chbCli->isChecked();
    filtro.cliDesde = edCliDesde->text();
    filtro.cliHasta = edCliHasta->text();
    filtro.cliLista = edCliLista->text();
}

} // namespace liquidaciones
