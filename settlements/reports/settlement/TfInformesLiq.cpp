/*
 * Puts the settlement report panels in one dialog and runs a print from them. The window owns the
 * model and the context that the panels share, loads the agencies when it is created and resets
 * dates and period when it is shown. A click on print gathers the panels' values into the model's
 * filter, has Planifica turn them into a plan, and then either reports the faults or previews the
 * plan's reports.
 */
#include "settlements/reports/settlement/TfInformesLiq.h"

#include "base/appGlobales.h"
#include "data/QueryFragment.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DateEdit.h"
#include "settlements/reports/settlement/ImpresionInformesLiq.h"
#include "settlements/reports/settlement/ModeloInformesLiq.h"
#include "settlements/reports/settlement/PaginasInformesLiq.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace liquidaciones;

namespace {

const QString kTeclasMover = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

} // namespace

TfInformesLiq::TfInformesLiq(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fInformesLiq"_s);
    setWindowTitle(u"Informes de liquidación"_s);
    m_modelo = new ModeloInformesLiq(fcdmConsultas->tbConsAgencias, SesionActiva.CodAgencia, this);
    // The panels keep a reference to this context, so it must exist before the first of them is
    // built and stay at the same address; the unique_ptr sees to both.
    m_contexto = std::make_unique<ContextoPagina<ModeloInformesLiq>>(ContextoPagina<ModeloInformesLiq>{*this, *m_modelo});

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    m_datos = new PaginaDatosLiq(*m_contexto, contenido);
    columna->addWidget(m_datos);
    pcFiltros = new QTabWidget(contenido);
    pcFiltros->setObjectName(u"pcFiltros"_s);
    m_agencias = new PaginaAgenciasLiq(*m_contexto, pcFiltros);
    m_agencias->AnadeA(*pcFiltros);
    m_clientes = new PaginaClientesLiq(*m_contexto, pcFiltros);
    m_clientes->AnadeA(*pcFiltros);
    columna->addWidget(pcFiltros, 1);
    AnadeBotonesImprimirCerrar(contenido, *columna, bImprimir, bCerrar, [this] { bImprimirClick(); });
    bImprimir->setText(u"&Imprimir"_s);
    setContenido(contenido);
    resize(640, 520);
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

TfInformesLiq::~TfInformesLiq() = default;

// The lookup belongs to the shared query module and may already be open, so it is opened only if
// needed, and before Carga reads it.
void TfInformesLiq::FormCreate()
{
    TfFormBase::FormCreate();
    dataset::MemTable& agencias = m_modelo->Agencias();
    if (!agencias.isActive())
        agencias.open();
    m_agencias->Carga();
}

void TfInformesLiq::FormShow()
{
    TfFormBase::FormShow();
    m_datos->PasoMostrar();
}

// Unchecks the action that stands for this window, however the dialog finished. The QPointer turns
// null if the action is destroyed first.
void TfInformesLiq::FormClose()
{
    if (m_action && m_action->isChecked())
        m_action->setChecked(false);
}

void TfInformesLiq::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    for (widgets::DateEdit* fecha : {m_datos->cdeDesde, m_datos->cdeHasta})
        setAyudaTeclado(fecha, u"[F3] Buscar fecha"_s + u", "_s + kTeclasMover);
    for (QRadioButton* modo : {m_datos->rbtnResumido, m_datos->rbtnDetallado})
        setAyudaTeclado(modo, kTeclasMover);
    for (QCheckBox* caja : m_datos->CajasInforme())
        setAyudaTeclado(caja, u"[Espacio] Marcar/Desmarcar"_s + u", "_s + kTeclasMover);
    setAyudaTeclado(bImprimir, u"[Intro] Imprimir"_s + u", "_s + u"[Esc] Cerrar"_s);
    setAyudaTeclado(bCerrar, u"[Intro, Esc] Cerrar"_s);
}

// The filter lives in the model and is reused between prints, so both panels write their parts
// again on each click. The agencies panel has no say: the branch comes from the model.
void TfInformesLiq::bImprimirClick()
{
    FiltroInformesLiq& filtro = m_modelo->Filtro();
    m_datos->Lee(filtro);
    m_clientes->Lee(filtro);
    filtro.agencia = m_modelo->Agencia();
    const PlanInformesLiq plan = Planifica(filtro);
    if (!plan.valido()) {
        // Each fault with a text is shown with the control to correct; one about customers has no
        // control to focus. An invalid plan ends here, before anything is asked of the server.
        for (const FalloLiquidacion& fallo : plan.fallos) {
            if (fallo.texto.isEmpty())
                continue;
            QWidget* foco = nullptr;
            switch (fallo.campo) {
            case CampoLiquidacion::Desde: foco = m_datos->cdeDesde; break;
            case CampoLiquidacion::Hasta: foco = m_datos->cdeHasta; break;
            case CampoLiquidacion::Mes: foco = m_datos->edMes; break;
            case CampoLiquidacion::Anno: foco = m_datos->edAnno; break;
            case CampoLiquidacion::Clientes: break;
            }
            showFilterMessage({fallo.titulo, fallo.texto, foco});
        }
        return;
    }
    TfcdmConsultas& q = *fcdmConsultas;
    ContextoImpresionLiq contexto;
    // The print works through these functions instead of the modules themselves: tables are found
    // by name, all requests go to the query service, and each report is previewed by
    // PrevisualizaInformeLiq.
    contexto.tabla = [&q](const QString& nombre) { return q.findTable(nombre); };
    contexto.agencias = &m_modelo->Agencias();
    contexto.agencia = m_modelo->Agencia();
    contexto.decimalesMoneda = SesionActiva.DecimalesMoneda;
    contexto.trae = [](const QList<TMaestroDetalle>& peticion) {
        fClientDataModule->TraeMaestroDetalle(peticion, ServiceKind::ConsultasService);
    };
    contexto.imprime = [](const InformeLiq& informe) { PrevisualizaInformeLiq(informe); };
    ImprimeInformesLiq(plan, contexto);
}
