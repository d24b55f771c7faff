#pragma once

#include "framework/forms/TfFormBase.h"
#include "pickups/reports/FiltroConsRecogidas.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace dataset {
class MemTable;
}
namespace widgets {
class DateEdit;
class Grid;
class GridTableView;
} // namespace widgets

class PaginaListaFiltro;
class RejillaCondiciones;

// "Búsqueda de recogidas": the modal search with which the pickup form finds a pickup. The filter
// (agency tabs, date range, conditions, custom field 5) becomes the text of CONS_RECOGIDAS, whose
// rows the server numbers in the order of the grid's sorted column and sends page by page as the
// grid's focus reaches the last row fetched. On OK the caller reads V_COD of the current row of
// the grid's table. With BusquedaTralvo it searches the pickups programmed through Tralvo.
class TfConsRecogidas : public TfFormBase {
    Q_OBJECT
    Q_PROPERTY(bool BusquedaTralvo READ BusquedaTralvo WRITE setBusquedaTralvo)

public:
    explicit TfConsRecogidas(QWidget* parent = nullptr);
    ~TfConsRecogidas() override;

    bool BusquedaTralvo() const { return m_tralvo; }
    void setBusquedaTralvo(bool tralvo) { m_tralvo = tralvo; }

    // The filter as the controls leave it.
    FiltroConsRecogidas Filtro() const;
    // The text of the last search sent.
    const QString& Consulta() const { return m_consulta; }
    // The table the grid shows: tbConsTralvo for the Tralvo search, else tbConsRecogidas.
    dataset::MemTable& TablaResultado() const;

    // "&Aplicar": checks the filter and fetches the first page.
    void bAplicarClick();

    widgets::GridTableView* tvConsRecogidas() const { return m_vista; }
    RejillaCondiciones* grdFiltroDatos() const { return m_condiciones; }
    QTabWidget* pcAgencias() const { return m_pcAgencias; }
    PaginaListaFiltro* Pagina(int indice) const;
    QCheckBox* chbIncluirFechasAgencias() const { return m_incluir; }
    widgets::DateEdit* cdeDesde() const { return m_cdeDesde; }
    widgets::DateEdit* cdeHasta() const { return m_cdeHasta; }
    QRadioButton* rbFechaSolicitud() const { return m_rbSolicitud; }
    QComboBox* cbbCampo5() const { return m_cbbCampo5; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    bool TeclaPrevia(const QKeyEvent& key) override;

private:
    void creaFiltros(QWidget* padre);
    void creaRejilla(QWidget* padre);
    // The next page once the focus is on the last row fetched and the last page came full.
    void siguePagina();

    bool m_tralvo = false;
    bool m_mostrado = false;
    QString m_consulta;
    // The rows held when the last page was asked for.
    int m_filasPedidas = -1;

    widgets::Grid* m_grid = nullptr;
    widgets::GridTableView* m_vista = nullptr;
    QTabWidget* m_pcAgencias = nullptr;
    QList<PaginaListaFiltro*> m_agencias;
    widgets::DateEdit* m_cdeDesde = nullptr;
    widgets::DateEdit* m_cdeHasta = nullptr;
    QRadioButton* m_rbRecogida = nullptr;
    QRadioButton* m_rbSolicitud = nullptr;
    RejillaCondiciones* m_condiciones = nullptr;
    QCheckBox* m_incluir = nullptr;
    QLabel* m_lbCampo5 = nullptr;
    QComboBox* m_cbbCampo5 = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;
    QPushButton* bAplicar = nullptr;
};
