#pragma once

#include "framework/forms/TfInfBase.h"

#include <optional>

class QTabWidget;

namespace liquidaciones {
class ModeloInfCargos;
class PaginaAgenciasInfCargos;
class PaginaCargosInfCargos;
class PaginaClientesInfCargos;
class PaginaEstadoInfCargos;
class PaginaFechasInfCargos;
class PaginaOtrosInfCargos;
class PaginaTiposInfCargos;
} // namespace liquidaciones

namespace widgets {
class BarManager;
}

// "Informe de cargos": the charges the login sees, by charge date or by the last state of their
// shipment or pickup, with the filter tabs of types, both branches, customers, states and marks;
// it prints them, goes to the related shipment, pickup or collections and opens the charge window
// on a double click. Modal, it is the charge window's search: a double click or Enter ends it with
// the row chosen (CodCargo, AgeCarga, AgeSop).
class TfInfCargos : public TfInfBase {
    Q_OBJECT
    Q_PROPERTY(bool Modal READ Modal WRITE setModal)

public:
    static constexpr auto Clase = u"TfInfCargos";

    explicit TfInfCargos(QWidget* parent = nullptr);
    ~TfInfCargos() override;

    // The row a search ends with.
    struct FilaCargo {
        QString codCargo, ageCarga, ageSop;
    };
    // The charge window's "Buscar": closes a report left open, opens a new one modally over
    // origen's menu identity and frees it afterwards; the row it ended with, none when cancelled
    // or while the report is not registered.
    static std::optional<FilaCargo> Busca(const TfFormBase& origen);

    bool Modal() const;
    void setModal(bool on);

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void acIrEnvioExecute();
    void acIrRecogidaExecute();
    void acIrAuxiliaresExecute();
    // The double click on a row: the search ends with it, the report opens the charge window.
    void SeleccionaFila();

    liquidaciones::ModeloInfCargos& Modelo() const { return *m_modelo; }
    liquidaciones::PaginaFechasInfCargos* Fechas() const { return m_fechas; }
    liquidaciones::PaginaTiposInfCargos* Tipos() const { return m_tipos; }
    liquidaciones::PaginaAgenciasInfCargos* AgeCarga() const { return m_ageCarga; }
    liquidaciones::PaginaAgenciasInfCargos* AgeSop() const { return m_ageSop; }
    liquidaciones::PaginaClientesInfCargos* Clientes() const { return m_clientes; }
    liquidaciones::PaginaEstadoInfCargos* Estados() const { return m_estados; }
    liquidaciones::PaginaOtrosInfCargos* Otros() const { return m_otros; }
    liquidaciones::PaginaCargosInfCargos* Cargos() const { return m_cargos; }

    QTabWidget* pcFiltros = nullptr;
    widgets::BarManager* barmngOtros = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;

private:
    void creaRejilla();
    // " Elija cargos a consultar ": the agency tab of the own side is disabled.
    void HabilitaAgencias();
    void HabilitaBotones();

    liquidaciones::ModeloInfCargos* m_modelo = nullptr;
    liquidaciones::PaginaFechasInfCargos* m_fechas = nullptr;
    liquidaciones::PaginaTiposInfCargos* m_tipos = nullptr;
    liquidaciones::PaginaAgenciasInfCargos* m_ageCarga = nullptr;
    liquidaciones::PaginaAgenciasInfCargos* m_ageSop = nullptr;
    liquidaciones::PaginaClientesInfCargos* m_clientes = nullptr;
    liquidaciones::PaginaEstadoInfCargos* m_estados = nullptr;
    liquidaciones::PaginaOtrosInfCargos* m_otros = nullptr;
    liquidaciones::PaginaCargosInfCargos* m_cargos = nullptr;
};
