#pragma once

#include "framework/forms/TfFormBase.h"
#include "platform/core/JsonValue.h"

#include <optional>

class QFrame;
struct PartesBarraInforme;

namespace widgets {
class BarManager;
class Grid;
class GridLevel;
class GridTableView;
} // namespace widgets

// The base of the report and query windows: a filter panel at the bottom (pnFiltro, where each
// report puts its filter editors) under the result grid grInfBase, and the tool bar of every
// report (apply, print, advanced filter, clear filters, export, grid settings, row moves, close).
// A report opens empty (its result table, the table of grdInfBase, is closed when the window is
// shown and when it closes, unless CierraTabla is off); F5 applies the filter, and the first rows
// fit the columns of the views the user's profile gave no layout. A report whose
// opener sets MontaJSONFiltros gets the filter panel described in JSONFiltros at each application.
class TfInfBase : public TfFormBase {
    Q_OBJECT
    Q_PROPERTY(bool CierraTabla READ CierraTabla WRITE setCierraTabla)
    Q_PROPERTY(bool MontaJSONFiltros READ MontaJSONFiltros WRITE setMontaJSONFiltros)

public:
    explicit TfInfBase(QWidget* parent = nullptr);

    bool CierraTabla() const { return m_cierraTabla; }
    void setCierraTabla(bool on) { m_cierraTabla = on; }
    bool MontaJSONFiltros() const { return m_montaJSONFiltros; }
    void setMontaJSONFiltros(bool on) { m_montaJSONFiltros = on; }
    // Empty until the filter is first applied with MontaJSONFiltros, and again after closing.
    const std::optional<core::JsonValue>& JSONFiltros() const { return m_jsonFiltros; }
    // The filter panel as the JSON text a report sends: JSONFiltros, or the panel described now.
    QString TextoJSONFiltros() const;

    // The report's hooks, overridden and called first: the base moves the focus to the grid and
    // builds JSONFiltros; the report then checks its filter and fetches its rows.
    virtual void bbtnAplicarFiltroClick();
    // Empty in the base; a report prints after calling it.
    virtual void bbtnImprimirClick();

    void bbtnFiltroAvClick();
    void bbtnBorraFiltrosClick();
    void bbtnAgruparClick();
    void bbtnColapsarClick();
    void bbtnExpandirClick();
    void bbtnPrimeroClick();
    void bbtnAnteriorClick();
    void bbtnSiguienteClick();
    void bbtnUltimoClick();
    void bbtnCerrarClick();

    QFrame* pnFiltro() const { return m_pnFiltro; }
    QFrame* pnRejillas() const { return m_pnRejillas; }
    widgets::Grid* grInfBase() const { return m_grInfBase; }
    widgets::GridTableView* grdInfBase() const { return m_grdInfBase; }
    widgets::GridLevel* grlInfBase() const { return m_grlInfBase; }
    widgets::BarManager* barmngInfBase() const { return m_barmngInfBase; }

    void done(int result) override;

protected:
    void FormCreate() override;
    void FormShow() override;
    // Closing: the result table is closed (when CierraTabla) and JSONFiltros emptied.
    virtual void FormClose();
    void CargaAyudasTeclado() override;

private:
    static PartesBarraInforme partesBarra();
    void onBarCommand(const QString& name);
    void barpumRejillaPopup();
    // A filter, group or row-move entry on the active view.
    void comandoVista(const QString& boton);
    dataset::MemTable* tablaResultado() const;

    bool m_cierraTabla = true;
    bool m_montaJSONFiltros = false;
    bool m_ajustaPrimerasFilas = true;
    std::optional<core::JsonValue> m_jsonFiltros;

    QFrame* m_pnFiltro = nullptr;
    QFrame* m_pnRejillas = nullptr;
    widgets::Grid* m_grInfBase = nullptr;
    widgets::GridTableView* m_grdInfBase = nullptr;
    widgets::GridLevel* m_grlInfBase = nullptr;
    widgets::BarManager* m_barmngInfBase = nullptr;
};
