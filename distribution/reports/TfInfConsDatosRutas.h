#pragma once

#include "framework/forms/TfInfBase.h"

class ModeloInfConsDatosRutas;
namespace distribucion {
class PaginaFechasDatosRutas;
class PaginaRutasDatosRutas;
} // namespace distribucion
class QTabWidget;

// "Informe de datos de rutas": the vehicles of the daily platform routes over a date range, with
// their departure and arrival data, delays and kilometres, summed per group and in the footer.
// The billing code and the cost show only with the advanced right "AdmRutas"; it prints nothing.
class TfInfConsDatosRutas : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfConsDatosRutas(QWidget* parent = nullptr);

    void bbtnAplicarFiltroClick() override;

    ModeloInfConsDatosRutas& Modelo() const { return *m_modelo; }
    distribucion::PaginaFechasDatosRutas* Fechas() const { return m_fechas; }
    distribucion::PaginaRutasDatosRutas* Rutas() const { return m_rutas; }

    QTabWidget* pcFiltros = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;
    void CompruebaPermisos() override;

private:
    void creaRejilla();

    ModeloInfConsDatosRutas* m_modelo = nullptr;
    distribucion::PaginaFechasDatosRutas* m_fechas = nullptr;
    distribucion::PaginaRutasDatosRutas* m_rutas = nullptr;
};
