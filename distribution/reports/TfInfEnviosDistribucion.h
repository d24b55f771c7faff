#pragma once

#include "framework/forms/TfInfBase.h"

class ModeloInfEnviosDistribucion;
namespace distribucion {
class PaginaEstadoDis;
class PaginaFechasDis;
class PaginaOtrasDis;
class PaginaOtrasTablasDis;
class PaginaTipoServDis;
} // namespace distribucion
class QTabWidget;

namespace widgets {
class BarManager;
}

// "Informe de distribución": the shipments whose destination is the login branch, with their
// distribution route and group, last reading, state, incident and action, listed by the filter
// tabs; "Ir a envío" opens the focused one.
class TfInfEnviosDistribucion : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfEnviosDistribucion(QWidget* parent = nullptr);

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void acIrEnvioExecute();

    ModeloInfEnviosDistribucion& Modelo() const { return *m_modelo; }
    distribucion::PaginaFechasDis* Fechas() const { return m_fechas; }
    distribucion::PaginaTipoServDis* TiposServicio() const { return m_tiposServ; }
    distribucion::PaginaEstadoDis* Estados() const { return m_estados; }
    distribucion::PaginaOtrasTablasDis* OtrasTablas() const { return m_otrasTablas; }
    distribucion::PaginaOtrasDis* Otras() const { return m_otras; }

    QTabWidget* pcFiltros = nullptr;
    widgets::BarManager* barmngOtros = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;
    void CompruebaPermisos() override;

private:
    void creaRejilla();

    ModeloInfEnviosDistribucion* m_modelo = nullptr;
    distribucion::PaginaFechasDis* m_fechas = nullptr;
    distribucion::PaginaTipoServDis* m_tiposServ = nullptr;
    distribucion::PaginaEstadoDis* m_estados = nullptr;
    distribucion::PaginaOtrasTablasDis* m_otrasTablas = nullptr;
    distribucion::PaginaOtrasDis* m_otras = nullptr;
};
