/*
 * Adds chart levels to a report's grid and links them to the table view's rows while they are
 * shown. Muestra and Oculta switch between chart and table, and sigueNivel then brings the track
 * bar and filter panel into line with the current tab; the grid's activeLevelChanged signal leads
 * to the same method when the user changes tabs. Printing and the toolbar depend on Mostrado. The
 * table has to be the grid's first level, because that is the one the code returns to.
 */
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
    // Range 1 to 1 until Muestra knows how many categories there are.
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
    // The sets that are off get the new page size as well, so one slider value serves every chart.
    connect(m_barra, &QSlider::valueChanged, this, [this](int categorias) {
        m_grafico->setCategoriesPerPage(categorias);
        for (const Conjunto& c : std::as_const(m_conjuntos))
            c.grafico->setCategoriesPerPage(categorias);
    });
    // Connected last, since sigueNivel uses the level and the track bar created above.
    connect(&rejilla, &widgets::Grid::activeLevelChanged, this, [this] { sigueNivel(); });
}

void GraficoEstadistica::vincula(widgets::ChartView& grafico, const QStringList& valores, const QStringList& titulos)
{
    // The columns keep the order of the field names, which is what pairs each title with its
    // series.
    QList<widgets::GridColumn*> columnas;
    for (const QString& campo : valores)
        columnas.append(m_vista.columnByField(campo));
    grafico.linkGrid(&m_vista, m_vista.columnByField(m_categoria), columnas, titulos);
}

void GraficoEstadistica::Muestra()
{
    m_nivel->setVisible(true);
    m_rejilla.setActiveLevel(m_nivel);
    // Linking happens at each showing, so value columns or titles assigned since the last one take
    // effect here. The titles go to the first chart only; the other sets are linked without any.
    vincula(*m_grafico, m_valores, m_titulos);
    for (const Conjunto& c : std::as_const(m_conjuntos))
        if (c.activo) {
            c.nivel->setVisible(true);
            vincula(*c.grafico, c.valores);
        }
    const int categorias = m_grafico->categoryCount();
    // Twelve categories give a maximum of 12 and a page of 5. With four, the maximum becomes 4 and
    // a slider standing at 5 is pulled back to 4, which is why its value is read only after this
    // line. No categories still leave a maximum of 1.
    m_barra->setMaximum(qMax(1, categorias));
    // Fewer categories keep the track bar where it was (within its new maximum).
    const int porPagina = categorias >= kMinimoPaginado ? kCategoriasPorPagina : m_barra->value();
    if (categorias >= kMinimoPaginado)
        m_barra->setValue(kCategoriasPorPagina);
    // Set directly as well, because the slider emits valueChanged only when its value really
    // changes; one already at 5 would leave the charts without their page size.
    m_grafico->setCategoriesPerPage(porPagina);
    for (const Conjunto& c : std::as_const(m_conjuntos))
        if (c.activo)
            c.grafico->setCategoriesPerPage(porPagina);
    sigueNivel();
}

void GraficoEstadistica::Oculta()
{
    // The table becomes current before the chart levels are hidden, so the current tab is never
    // one being hidden.
    m_rejilla.setActiveLevel(m_rejilla.levels().first());
    m_nivel->setVisible(false);
    m_grafico->unlink();
    // The sets' activo flags stay as they are, so the next Muestra brings back the same sets.
    for (const Conjunto& c : std::as_const(m_conjuntos)) {
        c.nivel->setVisible(false);
        c.grafico->unlink();
    }
    sigueNivel();
}

bool GraficoEstadistica::Mostrado() const
{
    // A level has to be both visible and current to count; a visible chart tab behind the table's
    // does not.
    const widgets::GridLevel* activo = m_rejilla.activeLevel();
    if (m_nivel->isVisible() && activo == m_nivel)
        return true;
    for (const Conjunto& c : m_conjuntos)
        if (c.nivel->isVisible() && activo == c.nivel)
            return true;
    return false;
}

void GraficoEstadistica::NombraPrimero(const QString& vista, const QString& nivel, const QString& caption)
{
    m_grafico->setObjectName(vista);
    m_nivel->setObjectName(nivel);
    m_nivel->setCaption(caption);
}

int GraficoEstadistica::AnadeConjunto(const QString& vista, const QString& nivel, const QString& caption, const QStringList& valores)
{
    Conjunto c;
    c.grafico = new widgets::ChartView;
    c.grafico->setObjectName(vista);
    c.nivel = m_rejilla.addLevel(c.grafico, nivel, caption);
    c.nivel->setVisible(false);
    c.valores = valores;
    m_conjuntos.append(c);
    // Sets are only ever appended, so an index handed out here stays valid for the life of the
    // object.
    return int(m_conjuntos.size()) - 1;
}

void GraficoEstadistica::MuestraConjunto(int conjunto, bool mostrar)
{
    // The index is not range-checked: it must be one that AnadeConjunto returned.
    Conjunto& c = m_conjuntos[conjunto];
    c.activo = mostrar;
    if (!mostrar) {
        c.nivel->setVisible(false);
        c.grafico->unlink();
        // Turning a set off leaves the table's tab current and the first chart's tab visible.
        m_rejilla.setActiveLevel(m_rejilla.levels().first());
    } else if (m_nivel->isVisible()) {
        c.nivel->setVisible(true);
        vincula(*c.grafico, c.valores);
        // Muestra gives the page size only to the sets that are on, so one turned on later copies
        // it from the first chart.
        c.grafico->setCategoriesPerPage(m_grafico->categoriesPerPage());
        m_rejilla.setActiveLevel(c.nivel);
    }
    // Needed also when the set was only marked for later or the current level did not change, so
    // that the result does not rest on the grid's signal.
    sigueNivel();
}

widgets::ChartView* GraficoEstadistica::graficoConjunto(int conjunto) const
{
    return m_conjuntos[conjunto].grafico;
}

widgets::GridLevel* GraficoEstadistica::nivelConjunto(int conjunto) const
{
    return m_conjuntos[conjunto].nivel;
}

widgets::ChartView& GraficoEstadistica::graficoActual() const
{
    for (const Conjunto& c : m_conjuntos)
        if (c.nivel->isVisible() && m_rejilla.activeLevel() == c.nivel)
            return *c.grafico;
    return *m_grafico;
}

void GraficoEstadistica::sigueNivel()
{
    const bool grafico = Mostrado();
    m_barra->setVisible(grafico);
    // Track bar and filter panel take turns: exactly one of them is set visible.
    m_filtro.setVisible(!grafico);
}

void GraficoEstadistica::Imprime(QWidget* owner)
{
    if (Mostrado())
        m_impresora->print(graficoActual(), owner);
}

void GraficoEstadistica::VistaPrevia(QWidget* owner)
{
    if (Mostrado())
        m_impresora->preview(graficoActual(), owner);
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
    // The report's buttons follow the four of the chart. Their names must differ from those four,
    // because the handler compares the built-in names first.
    for (const BotonBarra& b : otros)
        botones.append({b.nombre, b.caption});
    widgets::BarManager* barra = CreaBarraOtros(ventana, *ventana.pnRejillas()->parentWidget(), nombre, botones);
    // The handler keeps a reference to the window and its own copies of verGrafico and the
    // report's buttons, so the window must outlive the connection while the caller's list need
    // not.
    connect(barra, &widgets::BarManager::triggered, this, [this, barra, &ventana, verGrafico = std::move(verGrafico), otros](const QString& boton) {
        QAction* accion = barra->action(boton);
        if (!accion->isVisible() || !accion->isEnabled())
            return;
        // Nothing here calls Muestra: showing the chart is left to the function the report passes
        // in.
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
    // Run once by hand, since the signal reports only later changes of tab. With the bar as the
    // connection's context, the connection ends when the bar is destroyed.
    sigueGrafico();
    connect(&m_rejilla, &widgets::Grid::activeLevelChanged, barra, sigueGrafico);
    return barra;
}
