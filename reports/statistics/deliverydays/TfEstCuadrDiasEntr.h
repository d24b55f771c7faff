#pragma once

#include "reports/statistics/base/TfEstBase.h"
#include "reports/statistics/deliverydays/FiltroEstCuadrDiasEntr.h"

class QCheckBox;
class QTabWidget;
class PaginaFormulario;
template <class Base>
class PaginaListaConTodos;

namespace dataset {
class MemTable;
}
namespace widgets {
class PivotField;
class RadioGroup;
} // namespace widgets

namespace informes {
class PaginaCargoDiasEntrega;
class PaginaDatosCuadrDiasEntr;
class PaginaFechasDiasEntrega;
} // namespace informes

// "Cuadrante estadístico de envíos por días de entrega": the shipments of a range of transit or
// delivery dates by the days they took to be delivered (the columns) and one of five row
// dimensions, counted, their parcels summed and each row's share of its shipments. Each row
// dimension is one report table, which F5 binds to the pivot and fetches with the filter's text.
class TfEstCuadrDiasEntr : public TfEstBase {
    Q_OBJECT

public:
    explicit TfEstCuadrDiasEntr(QWidget* parent = nullptr);

    void bbtnAplicarFiltroClick() override;

    // The settings as the tabs show them now (the session's visibility and branch included).
    informes::FiltroEstCuadrDiasEntr Filtro() const;
    // The table the pivot was last bound to.
    dataset::MemTable* TablaActual() const { return m_tabla; }

    informes::PaginaFechasDiasEntrega* Fechas() const { return m_fechas; }
    informes::PaginaDatosCuadrDiasEntr* Datos() const { return m_datos; }
    informes::PaginaCargoDiasEntrega* Cargo() const { return m_cargo; }
    PaginaListaConTodos<PaginaFormulario>* Origen() const { return m_origen; }
    PaginaListaConTodos<PaginaFormulario>* Destino() const { return m_destino; }
    PaginaListaConTodos<PaginaFormulario>* TipoServ() const { return m_tipoServ; }
    QTabWidget* pcRangoAgencias = nullptr;
    widgets::PivotField* pgrdbEstBaseV_FILAS = nullptr;
    widgets::PivotField* pgrdbEstBaseI_DIAS_ENTR = nullptr;
    widgets::PivotField* pgrdbEstBaseI_BUL = nullptr;
    widgets::PivotField* pgrdbEstBaseI_ENVIOS = nullptr;
    widgets::PivotField* pgrdbEstBaseF_PORC = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    // "Clientes age. usuario" leaves the charge branches aside.
    void rgFilasPropertiesChange();

    informes::PaginaFechasDiasEntrega* m_fechas = nullptr;
    informes::PaginaDatosCuadrDiasEntr* m_datos = nullptr;
    informes::PaginaCargoDiasEntrega* m_cargo = nullptr;
    PaginaListaConTodos<PaginaFormulario>* m_origen = nullptr;
    PaginaListaConTodos<PaginaFormulario>* m_destino = nullptr;
    PaginaListaConTodos<PaginaFormulario>* m_tipoServ = nullptr;
    dataset::MemTable* m_tabla = nullptr;
};
