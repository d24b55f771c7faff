/*
 * Shows invoices by family in tabs, filtered by dates and customers, and prints the tab on view.
 * Applying the filter copies the controls into the model's filter, asks the model for a query and,
 * if it is valid, lets the model run it while BloqueaRejillas holds the grids still. The rows live
 * in tables of fcdmConsultas, which the form only points to, so they are closed both when it is
 * shown and when it closes.
 */
#include "invoicing/reports/TfImprFact.h"

#include "base/appGlobales.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/PaginaRangoFechas.h"
#include "framework/forms/RangoClientes.h"
#include "framework/forms/appReports.h"
#include "invoicing/reports/ModeloImprFact.h"
#include "invoicing/reports/PaginaFamiliaImprFact.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kTeclasImprFact = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

// The order must match FamiliasImprFact(), because the constructor pairs the two lists by index; a
// swap would put one family's rows under another's tab. The second table holds the tax bases and
// is null for the three families that have none. fcdmConsultas must exist before the form is
// built.
QList<TablasFamiliaImprFact> TablasImprFact()
{
    TfcdmConsultas& q = *fcdmConsultas;
    return {
        {&q.tbConsFacturasCli, &q.tbConsFactCliBaseImp},
        {&q.tbConsFacturasProve, &q.tbConsFactProveBaseImp},
        {&q.tbConsFacturasMateriales, &q.tbConsFactMatBaseImp},
        {&q.tbConsFacturasMaterialesMan, nullptr},
        {&q.tbConsFacturasCliFinal, &q.tbConsFactCliFinalBaseImp},
        {&q.tbConsFacturasAbonos, nullptr},
        {&q.tbConsFacturasExternas, nullptr},
    };
}

} // namespace

TfImprFact::TfImprFact(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fImprFact"_s);
    setWindowTitle(u"Informe de facturas"_s);
    m_modelo = new ModeloImprFact(TablasImprFact(), this);

    auto* fila = new QHBoxLayout(pnFiltro());
    m_fechas = new PaginaRangoFechas(u"pnFechas"_s, u" Rango de fecha "_s, PaginaRangoFechas::Disposicion{.textoDesde = u"&Desde"_s, .enGrupo = true},
                                     pnFiltro());
    fila->addWidget(m_fechas);
    creaClientes();
    fila->addWidget(gbClientes);
    fila->addStretch(1);

    // The grid inherited from the base form is hidden, since the tabs take its place.
    grInfBase()->hide();
    pcFacturas = new QTabWidget(pnRejillas());
    pcFacturas->setObjectName(u"pcFacturas"_s);
    const QList<TablasFamiliaImprFact>& tablas = m_modelo->Tablas();
    for (qsizetype i = 0; i < tablas.size(); ++i) {
        auto* pagina = new facturacion::PaginaFamiliaImprFact(FamiliasImprFact()[i], tablas[i], pcFacturas);
        pagina->AnadeA(*pcFacturas);
        m_familias.append(pagina);
    }
    pnRejillas()->layout()->addWidget(pcFacturas);
}

void TfImprFact::creaClientes()
{
    gbClientes = new QGroupBox(u" Clientes "_s, pnFiltro());
    gbClientes->setObjectName(u"gbClientes"_s);
    auto* rejilla = new QGridLayout(gbClientes);
    chbCli = new QCheckBox(u"Todos"_s, gbClientes);
    chbCli->setObjectName(u"chbCli"_s);
    chbCli->setChecked(true);
    rejilla->addWidget(chbCli, 0, 0, 1, 2);
    const RangoClientes rango = CreaRangoClientes(*rejilla, gbClientes, u"&Desde"_s);
    lbCliDesde = rango.lbCliDesde;
    edCliDesde = rango.edCliDesde;
    lbCliHasta = rango.lbCliHasta;
    edCliHasta = rango.edCliHasta;
    lbCliLista = rango.lbCliLista;
    edCliLista = rango.edCliLista;
    connect(chbCli, &QCheckBox::toggled, this, [this] { chbCliClick(); });
    // The box was checked before the signal was connected, so this call sets the initial disabled
    // state.
    chbCliClick();
}

void TfImprFact::chbCliClick()
{
    const bool habilitado = !chbCli->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{lbCliDesde, lbCliHasta, lbCliLista, edCliDesde, edCliHasta, edCliLista})
        w->setEnabled(habilitado);
}

void TfImprFact::FormCreate()
{
    TfInfBase::FormCreate();
    for (facturacion::PaginaFamiliaImprFact* p : std::as_const(m_familias))
        p->Configura();
}

void TfImprFact::FormShow()
{
    TfInfBase::FormShow();
    // Closing the tables first keeps rows from an earlier query from appearing before a filter is
    // applied.
    m_modelo->CierraTablas();
    m_fechas->PasoMostrar();
    for (facturacion::PaginaFamiliaImprFact* p : std::as_const(m_familias))
        if (p->Familia().oculta)
            p->setVisibleEnPaginas(false);
    pcFacturas->setCurrentWidget(m_familias.first());
}

void TfImprFact::FormClose()
{
    m_modelo->CierraTablas();
    TfInfBase::FormClose();
}

void TfImprFact::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    for (widgets::DateEdit* fecha : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(fecha, u"[F3] Buscar fecha, "_s + kTeclasImprFact);
    setAyudaTeclado(chbCli, u"[Espacio] Marcar/Desmarcar, "_s + kTeclasImprFact);
    for (QLineEdit* edit : {edCliDesde, edCliHasta, edCliLista})
        setAyudaTeclado(edit, kTeclasImprFact);
}

// A page counts only if its tab is visible and current; bbtnImprimirClick prints nothing when this
// returns null.
facturacion::PaginaFamiliaImprFact* TfImprFact::FamiliaMostrada() const
{
    for (facturacion::PaginaFamiliaImprFact* p : m_familias)
        if (p->VisibleEnPaginas() && p->Actual())
            return p;
    return nullptr;
}

// Locks or releases the views of every family, not just the one shown. Each call with true needs a
// later one with false. Release runs in reverse order: the table's controls come back while the
// view is still suspended, so the view catches up once, at endUpdate.
void TfImprFact::BloqueaRejillas(bool bloquear)
{
    for (facturacion::PaginaFamiliaImprFact* p : std::as_const(m_familias))
        for (widgets::GridTableView* vista : p->Vistas()) {
            if (bloquear) {
                vista->beginUpdate();
                vista->table()->disableControls();
            } else {
                vista->table()->enableControls();
                vista->endUpdate();
            }
        }
}

void TfImprFact::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    // Focus goes to the first family's grid, whichever tab is shown, before the filter controls
    // are read.
    m_familias.first()->Facturas()->setFocus(Qt::OtherFocusReason);
    // This is a reference into the model, so it must be filled before Consulta(), which takes no
    // arguments. A query that is then refused still leaves the new values in the filter.
    FiltroImprFact& filtro = m_modelo->Filtro();
    m_fechas->Lee(filtro);
    filtro.todosClientes = chbCli->isChecked();
    filtro.clienteDesde = edCliDesde->text();
    filtro.clienteHasta = edCliHasta->text();
    filtro.listaClientes = edCliLista->text();
    filtro.agencia = SesionActiva.CodAgencia;
    const ConsultaImprFact consulta = m_modelo->Consulta();
    // Returning here skips Aplica, so the rows of the previous query stay on view.
    if (!consulta.Valida()) {
        consulta.MuestraMensajes();
        return;
    }
    // The locking is passed as a callback, so the model can freeze the grids around its work
    // without knowing them.
    m_modelo->Aplica(consulta, [this](bool bloquear) { BloqueaRejillas(bloquear); });
}

void TfImprFact::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    facturacion::PaginaFamiliaImprFact* pagina = FamiliaMostrada();
    if (!pagina)
        return;
    dataset::MemTable& empresas = fcdmConsultas->tbConsConfFactura;
    // Opened on the first print that needs it and left open, so later prints reuse its rows.
    if (!empresas.isActive())
        empresas.open();
    const QString clave = pagina->Familia().informe;
    // The template is loaded under the family's key before printing under that same key.
    CargaInforme(clave, 0, false);
    ImprimeInforme(clave, pagina->Facturas(), 0, false, true, true, true);
}
