#pragma once

#include "framework/forms/TfInfBase.h"

class GraficoEstadistica;
class NivelEnviosEstadistica;
class ModeloInfEstMovilidad;
class PaginaAgenciasEst;
namespace distribucion {
class PaginaFechasEstMov;
} // namespace distribucion
class QTabWidget;

namespace widgets {
class BarManager;
class GridLevel;
class GridTableView;
} // namespace widgets

// "Informe de estadísticas de movilidad": per destination branch (no platform), the shipments
// delivered and those delivered through the couriers' mobile application, over a range of
// transit, delivery or state dates, with the shipments of each branch as a detail level, as a
// table or a chart; a detail row opens its shipment.
class TfInfEstMovilidad : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfEstMovilidad(QWidget* parent = nullptr);

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void bbtnVerGraficoClick();
    void acIrEnvioExecute();

    ModeloInfEstMovilidad& Modelo() const { return *m_modelo; }
    distribucion::PaginaFechasEstMov* Fechas() const { return m_fechas; }
    PaginaAgenciasEst* Agencias() const { return m_agencias; }
    GraficoEstadistica& Grafico() const { return *m_grafico; }
    widgets::BarManager* Otros() const { return m_otros; }

    QTabWidget* pcFiltros = nullptr;
    widgets::GridTableView* grdInfBaseDet = nullptr;
    widgets::GridLevel* grlInfBaseDet = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;

private:
    void creaRejillas();

    ModeloInfEstMovilidad* m_modelo = nullptr;
    distribucion::PaginaFechasEstMov* m_fechas = nullptr;
    PaginaAgenciasEst* m_agencias = nullptr;
    GraficoEstadistica* m_grafico = nullptr;
    NivelEnviosEstadistica* m_envios = nullptr;
    widgets::BarManager* m_otros = nullptr;
};
