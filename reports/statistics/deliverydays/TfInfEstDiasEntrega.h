#pragma once

#include "framework/forms/TfInfBase.h"
#include "reports/statistics/deliverydays/FiltroInfEstDiasEntrega.h"

class GraficoEstadistica;
class NivelEnviosEstadistica;
class QTabWidget;

namespace widgets {
class GridLevel;
class GridTableView;
} // namespace widgets

namespace informes {
class ModeloInfEstDiasEntrega;
class PaginaCargoDiasEntrega;
class PaginaFechasDiasEntrega;
class PaginaOtrasTablasDiasEntrega;
class PaginaResultadosDiasEntrega;
} // namespace informes

template <class Base>
class PaginaListaConTodos;
class PaginaFormulario;

// "Estadística de días de entrega": the average delivery days of a range's shipments per charge,
// origin or destination branch, with the branch's shipments under it and how many of its shipments
// of the range matched, or per shipment; as a table ("Tabla") or a chart ("Gráfico"), printed by
// grouping. A shipment row opens its shipment.
class TfInfEstDiasEntrega : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfEstDiasEntrega(QWidget* parent = nullptr);

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void bbtnVerGraficoClick();
    void acIrEnvioExecute();

    informes::ModeloInfEstDiasEntrega& Modelo() const { return *m_modelo; }
    informes::PaginaFechasDiasEntrega* Fechas() const { return m_fechas; }
    informes::PaginaCargoDiasEntrega* Cargo() const { return m_cargo; }
    PaginaListaConTodos<PaginaFormulario>* Origen() const { return m_origen; }
    PaginaListaConTodos<PaginaFormulario>* Destino() const { return m_destino; }
    PaginaListaConTodos<PaginaFormulario>* TipoServ() const { return m_tipoServ; }
    informes::PaginaOtrasTablasDiasEntrega* OtrasTablas() const { return m_otrasTablas; }
    informes::PaginaResultadosDiasEntrega* Resultados() const { return m_resultados; }
    GraficoEstadistica& Grafico() const { return *m_grafico; }
    NivelEnviosEstadistica& Envios() const { return *m_envios; }

    QTabWidget* pcRangoFechas = nullptr;
    QTabWidget* pcRangoAgencias = nullptr;
    QTabWidget* pcResultados = nullptr;
    widgets::GridTableView* grdInfBaseDetalle = nullptr;
    widgets::GridLevel* grlInfBaseDetalle = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;

private:
    void creaFiltros();
    void creaRejilla();
    // The summaries' formats by the session's decimals.
    void ConfiguraTotales();
    // The levels, columns and chart series of a grouping just fetched, the branch columns captioned
    // after it with titulos.
    void OrganizaNiveles(informes::AgrupacionDiasEntrega agrupacion, bool titulos);

    informes::ModeloInfEstDiasEntrega* m_modelo = nullptr;
    informes::PaginaFechasDiasEntrega* m_fechas = nullptr;
    informes::PaginaCargoDiasEntrega* m_cargo = nullptr;
    PaginaListaConTodos<PaginaFormulario>* m_origen = nullptr;
    PaginaListaConTodos<PaginaFormulario>* m_destino = nullptr;
    PaginaListaConTodos<PaginaFormulario>* m_tipoServ = nullptr;
    informes::PaginaOtrasTablasDiasEntrega* m_otrasTablas = nullptr;
    informes::PaginaResultadosDiasEntrega* m_resultados = nullptr;
    GraficoEstadistica* m_grafico = nullptr;
    NivelEnviosEstadistica* m_envios = nullptr;
    // The master and the shipments have traded places on the grid ("Envío").
    bool m_porEnvio = false;
};
