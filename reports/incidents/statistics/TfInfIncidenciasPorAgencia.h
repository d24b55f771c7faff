#pragma once

#include "framework/forms/TfInfBase.h"

class GraficoEstadistica;
class QTabWidget;

namespace widgets {
class BarManager;
}

namespace informes {
class ModeloIncidenciasPorAgencia;
class PaginaDestinoIncPorAge;
class PaginaEstadosIncPorAge;
class PaginaFechasIncPorAge;
class PaginaPorcentajeIncPorAge;
class PaginaTiposEnvioIncPorAge;
} // namespace informes

// "Estadística de incidencias": per destination branch, the shipments of a range of transit or
// delivery dates, their incidents and the share of the first with the second, narrowed by incident
// and action types and states and by kind of shipment, the branches under a minimum share left out;
// as a table ("Tabla") or a chart ("Gráfico"), each printed.
class TfInfIncidenciasPorAgencia : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfIncidenciasPorAgencia(QWidget* parent = nullptr);

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void bbtnVerGraficoClick();

    informes::ModeloIncidenciasPorAgencia& Modelo() const { return *m_modelo; }
    informes::PaginaFechasIncPorAge* Fechas() const { return m_fechas; }
    informes::PaginaDestinoIncPorAge* Destino() const { return m_destino; }
    informes::PaginaEstadosIncPorAge* Incidencias() const { return m_incidencias; }
    informes::PaginaEstadosIncPorAge* Actuaciones() const { return m_actuaciones; }
    informes::PaginaTiposEnvioIncPorAge* TiposEnvio() const { return m_tipos; }
    informes::PaginaPorcentajeIncPorAge* Porcentaje() const { return m_porcentaje; }
    GraficoEstadistica& Grafico() const { return *m_grafico; }
    widgets::BarManager* BarraGrafico() const { return m_barra; }

    QTabWidget* pcFiltros = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;

private:
    void creaFiltros();
    void creaRejilla();

    informes::ModeloIncidenciasPorAgencia* m_modelo = nullptr;
    informes::PaginaFechasIncPorAge* m_fechas = nullptr;
    informes::PaginaDestinoIncPorAge* m_destino = nullptr;
    informes::PaginaEstadosIncPorAge* m_incidencias = nullptr;
    informes::PaginaEstadosIncPorAge* m_actuaciones = nullptr;
    informes::PaginaTiposEnvioIncPorAge* m_tipos = nullptr;
    informes::PaginaPorcentajeIncPorAge* m_porcentaje = nullptr;
    GraficoEstadistica* m_grafico = nullptr;
    widgets::BarManager* m_barra = nullptr;
};
