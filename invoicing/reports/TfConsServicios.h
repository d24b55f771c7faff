#pragma once

#include "framework/forms/ListaConTodos.h"
#include "framework/forms/RangoFechas.h"
#include "framework/forms/TfFormBase.h"
#include "invoicing/reports/FiltroConsServicios.h"

class ComandosFormulario;
class QComboBox;
class QPushButton;

namespace widgets {
class Grid;
class GridTableView;
} // namespace widgets

// "Consulta de servicios": the modal search of the services form. It lists the services of the logged-in
// customer (or department) in the session's branch for a date range, "Completo" and the couriers ticked
// (CONS_SERVICIOS through "AddSQL"); on OK the caller reads V_COD of the current row of tbConsServicios. The
// filter the window last applied is kept for the next search.
class TfConsServicios : public TfFormBase {
    Q_OBJECT

public:
    explicit TfConsServicios(QWidget* parent = nullptr);

    // The filter as the controls leave it, for the session's branch, customer and department.
    FiltroConsServicios Filtro() const;
    // "&Aplicar": checks the dates and reopens CONS_SERVICIOS; the list stays as it was otherwise.
    void bAplicarClick();

    widgets::GridTableView* tvConsServicios() const { return m_vista; }
    widgets::DateEdit* cdeDesde() const { return m_fechas.desde; }
    widgets::DateEdit* cdeHasta() const { return m_fechas.hasta; }
    QComboBox* cbbCompleto() const { return m_completo; }
    const ListaConTodos& Repartidores() const { return m_repartidores; }
    ComandosFormulario& Comandos() const { return *m_comandos; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void done(int resultado) override;
    void CargaAyudasTeclado() override;
    bool TeclaPrevia(const QKeyEvent& key) override;

private:
    ComandosFormulario* m_comandos = nullptr;
    RangoFechas m_fechas;
    QComboBox* m_completo = nullptr;
    ListaConTodos m_repartidores;
    widgets::Grid* m_grid = nullptr;
    widgets::GridTableView* m_vista = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;
    QPushButton* bAplicar = nullptr;
};
