#include "framework/forms/GraficoEstadistica.h"

#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/TfInfBase.h"
#include "platform/widgets/BarManager.h"
#include "platform/reporting/ComponentPrinter.h"
#include "platform/widgets/ChartView.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QAction>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QSlider>

using namespace Qt::Literals::StringLiterals;

GraficoEstadistica::GraficoEstadistica(widgets::Grid& rejilla, widgets::GridTableView& vista, QWidget& panelRejilla,
                                       QWidget& filtro, const QString& categoria, const QStringList& valores)
    : QObject(&rejilla), m_rejilla(rejilla), m_vista(vista), m_filtro(filtro), m_categoria(categoria), m_valores(valores)
{
    // The table's tab beside the chart's needs a caption of its own.
    if (rejilla.levels().first()->caption().isEmpty())
        rejilla.levels().first()->setCaption(u"Tabla"_s);
    m_grafico = new widgets::ChartView;
    m_grafico->setObjectName(u"grdInfBaseGraf"_s);
    m_nivel = rejilla.addLevel(m_grafico, u"grlInfBaseGraf"_s, u"Gráfico"_s);
    m_nivel->setVisible(false);
    m_barra = new QSlider(Qt::Horizontal, &panelRejilla);
    m_barra->setObjectName(u"trbGrafico"_s);
    m_barra->setMinimum(1);
    m_barra->setMaximum(1);
    m_barra->setVisible(false);
    if (auto* caja = qobject_cast<QBoxLayout*>(panelRejilla.layout()))
        caja->addWidget(m_barra);
    m_impresora = new reporting::ComponentPrinter(this);
    m_impresora->setObjectName(u"dxComponentPrinter"_s);
    m_impresora->setDocumentName(u"Gráfico"_s);
    connect(m_barra, &QSlider::valueChanged, m_grafico, &widgets::ChartView::setCategoriesPerPage);
    connect(&rejilla, &widgets::Grid::activeLevelChanged, this, [this] { sigueNivel(); });
}

void GraficoEstadistica::Muestra()
{
    m_nivel->setVisible(true);
    m_rejilla.setActiveLevel(m_nivel);
    QList<widgets::GridColumn*> valores;
    for (const QString& campo : std::as_const(m_valores))
        valores.append(m_vista.columnByField(campo));
    m_grafico->linkGrid(&m_vista, m_vista.columnByField(m_categoria), valores, m_titulos);
    const int categorias = m_grafico->categoryCount();
    m_barra->setMaximum(qMax(1, categorias));
    if (categorias >= kMinimoPaginado) {
        m_barra->setValue(kCategoriasPorPagina);
        m_grafico->setCategoriesPerPage(kCategoriasPorPagina);
    } else {
        // Fewer categories keep the track bar where it was (within its new maximum).
        m_grafico->setCategoriesPerPage(m_barra->value());
    }
    sigueNivel();
}

void GraficoEstadistica::Oculta()
{
    m_rejilla.setActiveLevel(m_rejilla.levels().first());
    m_nivel->setVisible(false);
    m_grafico->unlink();
    sigueNivel();
}

bool GraficoEstadistica::Mostrado() const
{
    return m_nivel->isVisible() && m_rejilla.activeLevel() == m_nivel;
}

void GraficoEstadistica::sigueNivel()
{
    const bool grafico = Mostrado();
    m_barra->setVisible(grafico);
    m_filtro.setVisible(!grafico);
}

void GraficoEstadistica::Imprime(QWidget* owner)
{
    if (Mostrado())
        m_impresora->print(*m_grafico, owner);
}

void GraficoEstadistica::VistaPrevia(QWidget* owner)
{
    if (Mostrado())
        m_impresora->preview(*m_grafico, owner);
}

void GraficoEstadistica::ConfiguraPagina(QWidget* owner)
{
    if (Mostrado())
        m_impresora->pageSetup(owner);
}

void GraficoEstadistica::ConfiguraDocumento(QWidget* owner)
{
    if (Mostrado())
        m_impresora->documentSetup(owner);
}

widgets::BarManager* GraficoEstadistica::CreaBarra(TfInfBase& ventana, const QString& nombre, std::function<void()> verGrafico,
                                                   const QList<BotonBarra>& otros)
{
    QList<std::pair<QString, QString>> botones = {{u"bbtnVerGrafico"_s, u"Ver gráfico"_s},
                                                  {u"bbtnConfPagina"_s, u"Configuración de página"_s},
                                                  {u"bbtnVistaPrevia"_s, u"Vista previa de la impresión"_s},
                                                  {u"bbtnConfigDoc"_s, u"Configuración del documento"_s}};
    for (const BotonBarra& b : otros)
        botones.append({b.nombre, b.caption});
    widgets::BarManager* barra = CreaBarraOtros(ventana, *ventana.pnRejillas()->parentWidget(), nombre, botones);
    connect(barra, &widgets::BarManager::triggered, this, [this, barra, &ventana, verGrafico = std::move(verGrafico), otros](const QString& boton) {
        QAction* accion = barra->action(boton);
        if (!accion->isVisible() || !accion->isEnabled())
            return;
        if (boton == u"bbtnVerGrafico")
            ventana.EjecutaComando(verGrafico);
        else if (boton == u"bbtnConfPagina")
            ventana.EjecutaComando([this, &ventana] { ConfiguraPagina(&ventana); });
        else if (boton == u"bbtnVistaPrevia")
            ventana.EjecutaComando([this, &ventana] { VistaPrevia(&ventana); });
        else if (boton == u"bbtnConfigDoc")
            ventana.EjecutaComando([this, &ventana] { ConfiguraDocumento(&ventana); });
        else
            for (const BotonBarra& b : otros)
                if (b.nombre == boton)
                    ventana.EjecutaComando(b.accion);
    });
    const auto sigueGrafico = [this, barra] {
        for (const QString& boton : {u"bbtnConfPagina"_s, u"bbtnVistaPrevia"_s, u"bbtnConfigDoc"_s})
            barra->action(boton)->setEnabled(Mostrado());
    };
    sigueGrafico();
    connect(&m_rejilla, &widgets::Grid::activeLevelChanged, barra, sigueGrafico);
    return barra;
}
