#pragma once

#include "framework/forms/PaginaListaConTodos.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/reports/FiltroConsRecogidas.h"

class ComandosFormulario;
class QCheckBox;
class QComboBox;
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

class RejillaCondiciones;

namespace recogidas {
class ModeloConsRecogidas;
class PaginaAgenciasCons;
class PaginaAvanzadoCons;
class PaginaFechasCons;
} // namespace recogidas

// "Búsqueda de recogidas": the modal search with which the pickup form finds a pickup. The filter
// (agency tabs, date range, conditions, custom field 5) becomes the text of CONS_RECOGIDAS, whose
// rows the server numbers in the order of the grid's sorted column and sends page by page as the
// grid's focus reaches the last row fetched or the grid scrolls to it. On OK the caller reads
// V_COD of the current row of the grid's table. With BusquedaTralvo it searches the pickups
// programmed through Tralvo. It hosts the filter's pages (the three agency tabs, the dates, the
// advanced filter), which write the model the search text is built from, and the result grid.
class TfConsRecogidas : public TfFormBase {
    Q_OBJECT
    Q_PROPERTY(bool BusquedaTralvo READ BusquedaTralvo WRITE setBusquedaTralvo)

public:
    explicit TfConsRecogidas(QWidget* parent = nullptr);
    ~TfConsRecogidas() override;

    bool BusquedaTralvo() const;
    void setBusquedaTralvo(bool tralvo);

    recogidas::ModeloConsRecogidas& Modelo() const { return *m_modelo; }
    // The filter as the pages leave it, with the grid's sort.
    const FiltroConsRecogidas& Filtro();
    // The text of the last search sent.
    const QString& Consulta() const;
    // The table the grid shows: tbConsTralvo for the Tralvo search, else tbConsRecogidas.
    dataset::MemTable& TablaResultado() const;

    // "&Aplicar": checks the filter and fetches the first page.
    void bAplicarClick();

    widgets::GridTableView* tvConsRecogidas() const { return m_vista; }
    QTabWidget* pcAgencias() const { return m_pcAgencias; }
    // The pages: an agency tab by its position, the dates, the advanced filter.
    recogidas::PaginaAgenciasCons* Agencias(int indice) const;
    recogidas::PaginaFechasCons& Fechas() const { return *m_fechas; }
    recogidas::PaginaAvanzadoCons& Avanzado() const { return *m_avanzado; }
    PaginaListaConTodos<>* Pagina(int indice) const;
    RejillaCondiciones* grdFiltroDatos() const;
    QCheckBox* chbIncluirFechasAgencias() const;
    widgets::DateEdit* cdeDesde() const;
    widgets::DateEdit* cdeHasta() const;
    QRadioButton* rbFechaSolicitud() const;
    QComboBox* cbbCampo5() const;
    ComandosFormulario& Comandos() const { return *m_comandos; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    bool TeclaPrevia(const QKeyEvent& key) override;

private:
    void creaFiltros(QWidget* padre);
    void creaRejilla(QWidget* padre);
    // The grid's first sorted column, in column order, into the model.
    void escribeOrden();
    // Whether the last page came full and has not been asked for again.
    bool quedanPaginas() const;
    // The next page once the focus is on the last row fetched.
    void siguePagina();
    // The next page once the last row fetched shows in the grid, the focus where it was.
    void siguePaginaAlDesplazar();

    recogidas::ModeloConsRecogidas* m_modelo = nullptr;
    ComandosFormulario* m_comandos = nullptr;
    // The rows held when the last page was asked for.
    int m_filasPedidas = -1;
    // A page is being fetched.
    bool m_pidiendo = false;
    // The columns were fitted to the first rows found.
    bool m_ajustada = false;
    // A scroll waits for its check of the last row.
    bool m_desplazado = false;

    widgets::Grid* m_grid = nullptr;
    widgets::GridTableView* m_vista = nullptr;
    QTabWidget* m_pcAgencias = nullptr;
    QList<recogidas::PaginaAgenciasCons*> m_agencias;
    recogidas::PaginaFechasCons* m_fechas = nullptr;
    recogidas::PaginaAvanzadoCons* m_avanzado = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;
    QPushButton* bAplicar = nullptr;
};
