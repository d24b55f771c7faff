#pragma once

#include "framework/forms/TfInfBase.h"

class GraficoEstadistica;

namespace widgets {
class BarManager;
class GridLevel;
class GridTableView;
} // namespace widgets

namespace informes {
class ModeloProduccion;
class PaginaAgenciasProduccion;
class PaginaFechasProduccion;
} // namespace informes

// "Estadística de producción": per charge branch, the production of the shipments sent in a range
// as the settlements record it (shipments, kilos, base price, increment, cash on delivery, carriage
// forward, charges) with its charges by type under each branch; as a table ("Tabla") or a chart
// ("Gráfico"), each printed.
class TfInfProduccion : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfProduccion(QWidget* parent = nullptr);

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void bbtnVerGraficoClick();

    informes::ModeloProduccion& Modelo() const { return *m_modelo; }
    informes::PaginaFechasProduccion* Fechas() const { return m_fechas; }
    informes::PaginaAgenciasProduccion* Agencias() const { return m_agencias; }
    GraficoEstadistica& Grafico() const { return *m_grafico; }
    widgets::BarManager* BarraGrafico() const { return m_barra; }
    widgets::GridTableView* grdInfBaseCargos() const { return m_cargos; }
    widgets::GridLevel* grlInfBaseCargos() const { return m_nivelCargos; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;

private:
    void creaRejillas();

    informes::ModeloProduccion* m_modelo = nullptr;
    informes::PaginaFechasProduccion* m_fechas = nullptr;
    informes::PaginaAgenciasProduccion* m_agencias = nullptr;
    GraficoEstadistica* m_grafico = nullptr;
    widgets::BarManager* m_barra = nullptr;
    widgets::GridTableView* m_cargos = nullptr;
    widgets::GridLevel* m_nivelCargos = nullptr;
};
