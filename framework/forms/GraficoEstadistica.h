#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <functional>

class QSlider;
class QWidget;
class TfInfBase;

namespace reporting {
class ComponentPrinter;
}

namespace widgets {
class BarManager;
class ChartView;
class Grid;
class GridLevel;
class GridTableView;
} // namespace widgets

// The chart of a statistics report: the level "Gráfico" beside the table level of the report's
// grid, hidden until "Ver gráfico", whose chart follows the table view's rows (a category per row of
// the category column, a series per value column), and the track bar under the grid that sets the
// categories a page shows. The track bar shows on the chart's tab, the filter panel on the table's.
// The chart prints through the window's component printer (A4 lying, margins 12.7 mm, centred,
// document "Gráfico"), whose page setup, preview and document setup act only on the chart's tab.
class GraficoEstadistica : public QObject {
    Q_OBJECT

public:
    // The categories a page shows once the chart has this many or more: five.
    static constexpr int kMinimoPaginado = 6;
    static constexpr int kCategoriasPorPagina = 5;

    // The track bar goes at the end of the grid's panel; filtro is the report's filter panel.
    GraficoEstadistica(widgets::Grid& rejilla, widgets::GridTableView& vista, QWidget& panelRejilla, QWidget& filtro,
                       const QString& categoria, const QStringList& valores);

    // "Ver gráfico": the chart's tab shown and current, linked to the table's rows (with the other
    // series sets on).
    void Muestra();
    // The table's tab current, every chart's tab hidden and unlinked ("Aplicar filtro").
    void Oculta();
    // One of the charts' tabs is the current one.
    bool Mostrado() const;
    // The value columns the next showing charts.
    void AsignaValores(const QStringList& valores) { m_valores = valores; }
    // The series' names, in the value columns' order, where they are not the columns' captions.
    void AsignaTitulos(const QStringList& titulos) { m_titulos = titulos; }

    // The names and caption of the first chart and its tab, for a report of more than one series set.
    void NombraPrimero(const QString& vista, const QString& nivel, const QString& caption);
    // Another series set over the same rows, on a chart and tab of its own after the others,
    // hidden; the track bar pages it with the first. Its index for MuestraConjunto.
    int AnadeConjunto(const QString& vista, const QString& nivel, const QString& caption, const QStringList& valores);
    // Turns a set on or off: off, its tab hidden and unlinked (the table current when it was);
    // on while the first chart shows, its tab shown, linked and current; on otherwise, it shows
    // with the next "Ver gráfico".
    void MuestraConjunto(int conjunto, bool mostrar);
    widgets::ChartView* graficoConjunto(int conjunto) const;
    widgets::GridLevel* nivelConjunto(int conjunto) const;

    // Each does nothing unless the chart's tab shows; owner parents the dialogs.
    void Imprime(QWidget* owner);
    void VistaPrevia(QWidget* owner);
    void ConfiguraPagina(QWidget* owner);
    void ConfiguraDocumento(QWidget* owner);
    reporting::ComponentPrinter& impresora() const { return *m_impresora; }

    // A button of the report's own on the chart's bar, after the chart's.
    struct BotonBarra {
        QString nombre, caption;
        std::function<void()> accion;
    };
    // The report's bar of the chart, on top of its content: "Ver gráfico" (verGrafico),
    // "Configuración de página", "Vista previa de la impresión", "Configuración del documento" and
    // the report's buttons; each acts only while visible and enabled, under the window's command
    // guard, and the three print settings are enabled on the chart's tab alone.
    widgets::BarManager* CreaBarra(TfInfBase& ventana, const QString& nombre, std::function<void()> verGrafico,
                                   const QList<BotonBarra>& otros = {});

    widgets::ChartView* grafico() const { return m_grafico; }
    QSlider* trbGrafico() const { return m_barra; }
    widgets::GridLevel* grlInfBaseGraf() const { return m_nivel; }

private:
    struct Conjunto {
        widgets::ChartView* grafico = nullptr;
        widgets::GridLevel* nivel = nullptr;
        QStringList valores;
        bool activo = false;
    };
    void sigueNivel();
    void vincula(widgets::ChartView& grafico, const QStringList& valores, const QStringList& titulos = {});
    // The chart of the current tab, the first one when no chart's tab is current.
    widgets::ChartView& graficoActual() const;

    widgets::Grid& m_rejilla;
    widgets::GridTableView& m_vista;
    QWidget& m_filtro;
    QString m_categoria;
    QStringList m_valores;
    QStringList m_titulos;
    widgets::ChartView* m_grafico = nullptr;
    widgets::GridLevel* m_nivel = nullptr;
    QSlider* m_barra = nullptr;
    reporting::ComponentPrinter* m_impresora = nullptr;
    QList<Conjunto> m_conjuntos;
};
