#pragma once

#include "framework/forms/TfInfBase.h"

class BarraFiltrosUsuario;
class FiltrosUsuario;
class ModeloInfTrazSacas;
namespace distribucion {
class PaginaAgenciaSacas;
class PaginaFechasSacas;
class PaginaOtrosSacas;
} // namespace distribucion
class QComboBox;
class QTabWidget;

namespace widgets {
class BarManager;
}

// "Informe de trazabilidad de sacas": the sack readings of a period per branch and sack, listed by
// the filter tabs, with the user's named filters saved, loaded and deleted from the bar "Otros".
class TfInfTrazSacas : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfTrazSacas(QWidget* parent = nullptr);
    ~TfInfTrazSacas() override;

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void bbtnGuardarFiltroClick();
    void bbtnCargarFiltroClick();
    void bbtnBorrarFiltroClick();
    BarraFiltrosUsuario& BarraFiltros() const { return *m_barraFiltros; }

    ModeloInfTrazSacas& Modelo() const { return *m_modelo; }
    distribucion::PaginaFechasSacas* Fechas() const { return m_fechas; }
    distribucion::PaginaAgenciaSacas* Agencias() const { return m_agencias; }
    distribucion::PaginaOtrosSacas* Otros() const { return m_otros; }
    // The saved filters' files of the login.
    FiltrosUsuario Filtros() const;

    QTabWidget* pcFiltros = nullptr;
    widgets::BarManager* barmngOtros = nullptr;
    QComboBox* cbFiltros = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;

private:
    void creaRejilla();
    void creaBarraFiltros();

    ModeloInfTrazSacas* m_modelo = nullptr;
    distribucion::PaginaFechasSacas* m_fechas = nullptr;
    distribucion::PaginaAgenciaSacas* m_agencias = nullptr;
    distribucion::PaginaOtrosSacas* m_otros = nullptr;
    BarraFiltrosUsuario* m_barraFiltros = nullptr;
};
