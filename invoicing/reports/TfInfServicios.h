#pragma once

#include "framework/forms/TfInfBase.h"

class ComandosFormulario;
class ModeloInfServicios;
namespace facturacion {
class PaginaEstadosInfServicios;
class PaginaFechasInfServicios;
class PaginaHorasInfServicios;
} // namespace facturacion
namespace widgets {
class BarManager;
class GridLevel;
} // namespace widgets

// "Informe de servicios": the urban services of a date range with their urban lines under each, filtered by
// the morning and afternoon windows and by the states of services and lines, filled from one
// SincFactuService.ConsInfServicios call; it prints "InfServicios" and opens a service in the services form
// ("Ir a servicio", a double click or Enter on a service).
class TfInfServicios : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfServicios(QWidget* parent = nullptr);

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    // "Ir a servicio": the services form at the current service, while the grid has rows.
    void IrAServicio();

    ModeloInfServicios& Modelo() const { return *m_modelo; }
    facturacion::PaginaFechasInfServicios* Fechas() const { return m_fechas; }
    facturacion::PaginaHorasInfServicios* Horas() const { return m_horas; }
    facturacion::PaginaEstadosInfServicios* Estados() const { return m_estados; }
    widgets::GridTableView* tvServUrb() const { return m_locales; }
    widgets::BarManager* barmngOtros() const { return m_otros; }
    ComandosFormulario& Comandos() const { return *m_comandos; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    void CargaAyudasTeclado() override;

private:
    void creaRejillas();

    ModeloInfServicios* m_modelo = nullptr;
    ComandosFormulario* m_comandos = nullptr;
    facturacion::PaginaFechasInfServicios* m_fechas = nullptr;
    facturacion::PaginaHorasInfServicios* m_horas = nullptr;
    facturacion::PaginaEstadosInfServicios* m_estados = nullptr;
    widgets::GridTableView* m_locales = nullptr;
    widgets::GridLevel* m_nivelLocales = nullptr;
    widgets::BarManager* m_otros = nullptr;
};
