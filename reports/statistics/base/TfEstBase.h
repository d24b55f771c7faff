#pragma once

#include "framework/forms/TfFormBase.h"

class QFrame;
class QSlider;
class QTabWidget;
struct PartesBarraInforme;

namespace reporting {
class ComponentPrinter;
}
namespace widgets {
class BarManager;
class ChartView;
class PivotGrid;
} // namespace widgets

class ImpresoraHoja;

// The base of the pivot statistics: a pivot grid (pgrdbEstBase) above a filter panel (pnFiltro)
// on the tab "Datos", the chart of the pivot on the tab "Gráfico" that shows only after "Ver
// Gráfico", and the bar of every pivot window (apply, chart, print, page setup, preview, document
// setup, advanced filter, clear filters, export, grid settings, close). It never opens alone.
//
// A pivot window derives from it and, in its constructor, adds its pivot fields to pgrdbEstBase
// and its filter controls to pnFiltro (setting the panel's height); it overrides
// bbtnAplicarFiltroClick (F5 too), calling the base first (which hides the chart), then checks its
// filter, binds the pivot to the table fetched and fetches it. Everything here works on whatever
// table the pivot is bound to at that moment. Printing, previewing and the chart are disabled while
// the pivot holds no data.
class TfEstBase : public TfFormBase {
    Q_OBJECT

public:
    explicit TfEstBase(QWidget* parent = nullptr);
    ~TfEstBase() override;

    // The query: the base hides the chart and shows "Datos".
    virtual void bbtnAplicarFiltroClick();
    void bbtnVerGraficoClick();
    // Each acts on the active tab: the pivot's cells (portrait) or the chart (landscape).
    void bbtnImprimirClick();
    void bbtnConfPaginaClick();
    void bbtnVistaPreviaClick();
    void bbtnConfigDocClick();
    void bbtnFiltroAVClick();
    void bbtnBorraFiltrosClick();
    void bbtnColapsarClick();
    void bbtnExpandirClick();
    void bbtnCerrarClick();

    QFrame* pnFiltro() const { return m_pnFiltro; }
    QTabWidget* pcResultados() const { return m_pcResultados; }
    QWidget* tsGrid() const { return m_tsGrid; }
    QWidget* tsGrafico() const { return m_tsGrafico; }
    widgets::PivotGrid* pgrdbEstBase() const { return m_pgrdbEstBase; }
    widgets::ChartView* grchEstBase() const { return m_grchEstBase; }
    QSlider* trbGrafico() const { return m_trbGrafico; }
    widgets::BarManager* barmngEstBase() const { return m_barmngEstBase; }
    // The pivot's printer (A4 portrait) and the chart's (A4 landscape).
    ImpresoraHoja& priPivotGridPivotLnk() const { return *m_priPivot; }
    reporting::ComponentPrinter& priPivotGridGridLnk() const { return *m_priGrafico; }

    // The chart's tab shows, linked to the pivot.
    bool GraficoMostrado() const;
    // Whether the pivot shows any value row (the grand total alone does not count).
    bool PivotConDatos() const;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;

    // Unlinks the chart, hides its tab and shows "Datos"; a window calls it when it changes the
    // pivot's data.
    void OcultaGrafico();
    // Links the chart to the pivot, shows its tab and makes it current.
    void MuestraGrafico();

private:
    static PartesBarraInforme partesBarra();
    void onBarCommand(const QString& name);
    // Print, preview and chart only on a pivot with data.
    void actualizaComandos();
    bool enDatos() const;

    QFrame* m_pnFiltro = nullptr;
    QTabWidget* m_pcResultados = nullptr;
    QWidget* m_tsGrid = nullptr;
    QWidget* m_tsGrafico = nullptr;
    QWidget* m_grEstBase = nullptr;
    widgets::PivotGrid* m_pgrdbEstBase = nullptr;
    widgets::ChartView* m_grchEstBase = nullptr;
    QSlider* m_trbGrafico = nullptr;
    widgets::BarManager* m_barmngEstBase = nullptr;
    ImpresoraHoja* m_priPivot = nullptr;
    reporting::ComponentPrinter* m_priGrafico = nullptr;
};
