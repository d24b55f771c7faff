#pragma once

#include "framework/forms/TfInfBase.h"

class GraficoEstadistica;

namespace widgets {
class BarManager;
}

namespace informes {
class ModeloEnviosPorAgencia;
class PaginaAgenciasEnvPorAge;
class PaginaFechasEnvPorAge;
} // namespace informes

// "Detalle de envíos por agencia de cargo, origen o destino": per charge, origin or destination
// branch, the shipments of a range of documentation, transit or delivery dates with their parcels
// and weight, narrowed by branch and kind of shipment, the branches with or without shipments or
// all; as a table ("Tabla") or a chart ("Gráfico"), each printed.
class TfInfEnviosPorAgencia : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfEnviosPorAgencia(QWidget* parent = nullptr);

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void bbtnVerGraficoClick();

    informes::ModeloEnviosPorAgencia& Modelo() const { return *m_modelo; }
    informes::PaginaFechasEnvPorAge* Fechas() const { return m_fechas; }
    informes::PaginaAgenciasEnvPorAge* Agencias() const { return m_agencias; }
    GraficoEstadistica& Grafico() const { return *m_grafico; }
    widgets::BarManager* BarraGrafico() const { return m_barra; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;

private:
    void creaRejilla();

    informes::ModeloEnviosPorAgencia* m_modelo = nullptr;
    informes::PaginaFechasEnvPorAge* m_fechas = nullptr;
    informes::PaginaAgenciasEnvPorAge* m_agencias = nullptr;
    GraficoEstadistica* m_grafico = nullptr;
    widgets::BarManager* m_barra = nullptr;
};
