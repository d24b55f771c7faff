#pragma once

#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/PropiedadVentana.h"
#include "framework/forms/TfInfBase.h"
#include "settlements/collections/ModeloInfAux.h"

#include <array>
#include <optional>
#include <memory>

class ComandosFormulario;
class MarcadoRejilla;
class QComboBox;
class QTabWidget;

namespace widgets {
class BarManager;
}

namespace liquidaciones {
class PaginaAgenciasInfAux;
class PaginaDatosInfAux;
class PaginaEstadoInfAux;
class PaginaFechasInfAux;
class PaginaNumDocInfAux;
class PaginaTiposEnvioInfAux;
class PaginaUltEstadoInfAux;
class ComandoPagoInfAux;
enum class OperacionAux;
} // namespace liquidaciones

template <>
struct NombresEnum<liquidaciones::TModoInfAux> {
    static constexpr std::array<QStringView, 4> nombres{u"moInforme", u"moIngresar", u"moValidar", u"moPagar"};
};

namespace props {
inline constexpr Propiedad<liquidaciones::TModoInfAux> ModoInfAux{u"Modo"};
} // namespace props

// "Auxiliares": the collections of shipments (cash on delivery, carriage forward, advances,
// customer-account collections) by their filter tabs, in one of four modes: the report, the
// deposit of the marked rows in a bank of the branch, their validation, and their payment.
class TfInfAux : public TfInfBase {
    Q_OBJECT

public:
    static constexpr auto Clase = u"TfInfAux";

    explicit TfInfAux(QWidget* parent = nullptr);
    ~TfInfAux() override;

    liquidaciones::TModoInfAux Modo() const { return m_modelo->Modo(); }
    void setModo(liquidaciones::TModoInfAux modo) { m_modelo->setModo(modo); }
    QChar Tipo() const { return m_modelo->Tipo(); }
    liquidaciones::TApertura Apertura() const { return m_modelo->Apertura(); }
    void setApertura(liquidaciones::TApertura a) { m_modelo->setApertura(a); }

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void CambiaTipo();
    void bbtnMarcarTodosClick();
    void bbtnIngresarClick();
    void bbtnValidarClick();
    void bbtnImpHojaIngClick();
    void bbtnIrDatoAuxClick();
    void acIrEnvioExecute();
    void grdInfBaseCellDblClick();
    void beNomBanExit();
    void beNomBanPropertiesButtonClick();
    // The bank of the data page found among the branch's banks: its identifier.
    std::optional<int> BancoElegido() const;

    liquidaciones::ModeloInfAux& Modelo() const { return *m_modelo; }
    MarcadoRejilla& Marcado() const { return *m_marcado; }
    liquidaciones::PaginaFechasInfAux* Fechas() const { return m_fechas; }
    liquidaciones::PaginaAgenciasInfAux* Cargo() const { return m_cargo; }
    liquidaciones::PaginaAgenciasInfAux* Origen() const { return m_origen; }
    liquidaciones::PaginaAgenciasInfAux* Destino() const { return m_destino; }
    liquidaciones::PaginaUltEstadoInfAux* UltEstado() const { return m_ultEstado; }
    liquidaciones::PaginaEstadoInfAux* Estado() const { return m_estado; }
    liquidaciones::PaginaNumDocInfAux* NumDoc() const { return m_numDoc; }
    liquidaciones::PaginaTiposEnvioInfAux* TiposEnvio() const { return m_tiposEnvio; }
    liquidaciones::PaginaDatosInfAux* Datos() const { return m_datos; }

    QTabWidget* pcFiltros = nullptr;
    QTabWidget* pcDatos = nullptr;
    QComboBox* barcbbTipo = nullptr;
    widgets::BarManager* barmngOtros = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    void CargaAyudasTeclado() override;
    void CompruebaPermisos() override;
    void RegistraPreferencias() override;
    // Space on the list of an operation mode marks or unmarks the current row.
    bool TeclaPrevia(const QKeyEvent& key) override;

private:
    void creaRejilla();
    void HabilitaBotones();
    // The deposit or the validation of the visible marked rows.
    void Opera(liquidaciones::OperacionAux operacion);
    liquidaciones::ModeloInfAux* m_modelo = nullptr;
    ComandosFormulario* m_comandos = nullptr;
    std::unique_ptr<MarcadoRejilla> m_marcado;
    liquidaciones::PaginaFechasInfAux* m_fechas = nullptr;
    liquidaciones::PaginaAgenciasInfAux* m_cargo = nullptr;
    liquidaciones::PaginaAgenciasInfAux* m_origen = nullptr;
    liquidaciones::PaginaAgenciasInfAux* m_destino = nullptr;
    liquidaciones::PaginaUltEstadoInfAux* m_ultEstado = nullptr;
    liquidaciones::PaginaEstadoInfAux* m_estado = nullptr;
    liquidaciones::PaginaNumDocInfAux* m_numDoc = nullptr;
    liquidaciones::PaginaTiposEnvioInfAux* m_tiposEnvio = nullptr;
    liquidaciones::PaginaDatosInfAux* m_datos = nullptr;
    liquidaciones::ComandoPagoInfAux* m_pago = nullptr;
    // "LE" of the window's menu entry.
    bool m_escritura = false;
};
