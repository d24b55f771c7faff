#pragma once

#include "framework/forms/TfInfBase.h"

class GraficoEstadistica;
class ModeloInfLecturasPorAgencia;
class PaginaAgenciasEst;
namespace distribucion {
class PaginaFiltroLecturas;
} // namespace distribucion
class QTabWidget;

namespace widgets {
class BarManager;
}

// "Detalle de lecturas por agencia": per branch of the reading points, the readings of shipments
// and parcels and the weights and volumes declared and measured, over a range of transit dates or
// of reading times, as a table or a chart. Esc and F5 act as in every report.
class TfInfLecturasPorAgencia : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfLecturasPorAgencia(QWidget* parent = nullptr);

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void bbtnVerGraficoClick();

    ModeloInfLecturasPorAgencia& Modelo() const { return *m_modelo; }
    distribucion::PaginaFiltroLecturas* Filtro() const { return m_filtro; }
    PaginaAgenciasEst* Agencias() const { return m_agencias; }
    GraficoEstadistica& Grafico() const { return *m_grafico; }
    widgets::BarManager* Otros() const { return m_otros; }

    QTabWidget* pcFiltros = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;

private:
    void creaRejilla();

    ModeloInfLecturasPorAgencia* m_modelo = nullptr;
    distribucion::PaginaFiltroLecturas* m_filtro = nullptr;
    PaginaAgenciasEst* m_agencias = nullptr;
    GraficoEstadistica* m_grafico = nullptr;
    widgets::BarManager* m_otros = nullptr;
};
