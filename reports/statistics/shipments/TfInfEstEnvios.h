#pragma once

#include "framework/forms/TfInfBase.h"
#include "reports/statistics/shipments/FiltroInfEstEnvios.h"

class GraficoEstadistica;
class NivelEnviosEstadistica;
class QTabWidget;

namespace widgets {
class GridLevel;
class GridTableView;
} // namespace widgets

namespace informes {
class ModeloInfEstEnvios;
class PaginaCargoDiasEntrega;
class PaginaCombosEstEnvios;
class PaginaEstadoEstEnvios;
class PaginaFechasDiasEntrega;
class PaginaIncidenciasEstEnvios;
class PaginaResultadosEstEnvios;
} // namespace informes

template <class Base>
class PaginaListaConTodos;
class PaginaFormulario;

// "Estadística de envíos": per charge, origin or destination branch, how many of a range's
// shipments meet the conditions against all of the branch's, with their parcels, weight, cash on
// delivery and carriage forward, totals and averages, the matching shipments under each branch;
// as a table ("Tabla") or two charts ("Gráfico Totales", "Gráfico medias"), printed by grouping. A
// shipment row opens its shipment.
class TfInfEstEnvios : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfEstEnvios(QWidget* parent = nullptr);

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void bbtnVerGraficoClick();
    void chbVerMediasClick();
    void acIrEnvioExecute();

    informes::ModeloInfEstEnvios& Modelo() const { return *m_modelo; }
    informes::PaginaFechasDiasEntrega* Fechas() const { return m_fechas; }
    informes::PaginaCargoDiasEntrega* Cargo() const { return m_cargo; }
    PaginaListaConTodos<PaginaFormulario>* Origen() const { return m_origen; }
    PaginaListaConTodos<PaginaFormulario>* Destino() const { return m_destino; }
    PaginaListaConTodos<PaginaFormulario>* TipoServ() const { return m_tipoServ; }
    informes::PaginaEstadoEstEnvios* Estado() const { return m_estado; }
    informes::PaginaIncidenciasEstEnvios* Incidencias() const { return m_incidencias; }
    informes::PaginaCombosEstEnvios* Otras() const { return m_otras; }
    informes::PaginaCombosEstEnvios* OtrasTablas() const { return m_otrasTablas; }
    informes::PaginaResultadosEstEnvios* Resultados() const { return m_resultados; }
    GraficoEstadistica& Grafico() const { return *m_grafico; }
    NivelEnviosEstadistica& Envios() const { return *m_envios; }

    QTabWidget* pcRangoFechas = nullptr;
    QTabWidget* pcRangoAgencias = nullptr;
    QTabWidget* pcAgrupar = nullptr;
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
    // The shipments' columns of a grouping just fetched, the branch columns captioned after it.
    void OrganizaNiveles(informes::AgrupacionEstEnvios agrupacion);
    // The four average columns follow "Ver medias".
    void MuestraMedias();

    informes::ModeloInfEstEnvios* m_modelo = nullptr;
    informes::PaginaFechasDiasEntrega* m_fechas = nullptr;
    informes::PaginaCargoDiasEntrega* m_cargo = nullptr;
    PaginaListaConTodos<PaginaFormulario>* m_origen = nullptr;
    PaginaListaConTodos<PaginaFormulario>* m_destino = nullptr;
    PaginaListaConTodos<PaginaFormulario>* m_tipoServ = nullptr;
    informes::PaginaEstadoEstEnvios* m_estado = nullptr;
    informes::PaginaIncidenciasEstEnvios* m_incidencias = nullptr;
    informes::PaginaCombosEstEnvios* m_otras = nullptr;
    informes::PaginaCombosEstEnvios* m_otrasTablas = nullptr;
    informes::PaginaResultadosEstEnvios* m_resultados = nullptr;
    GraficoEstadistica* m_grafico = nullptr;
    NivelEnviosEstadistica* m_envios = nullptr;
    int m_medias = 0;
};
