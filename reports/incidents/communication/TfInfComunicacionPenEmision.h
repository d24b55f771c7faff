#pragma once

#include "framework/forms/TfInfBase.h"

#include <memory>

class ComandosFormulario;
class MarcadoRejilla;

namespace comunicaciones {
class ComandosComunicacion;
class PaginaAlbaranesPenEmision;
class PaginaClientesPenEmision;
class PaginaFechasPenEmision;
} // namespace comunicaciones

namespace dataset {
class MemTable;
}
namespace widgets {
class BarManager;
}

// "Comunicación pendiente de emisión": the shipments of the login's agency by transit or delivery
// date, delivery notes and customers; the user marks rows and reports them pending issue in one
// call ("Comunicar pendiente de emisión"), after which the list is fetched again, so that a
// shipment the server did not take stays listed.
class TfInfComunicacionPenEmision : public TfInfBase {
    Q_OBJECT

public:
    static constexpr auto Clase = u"TfInfComunicacionPenEmision";
    static constexpr auto Pregunta = u"¿Desea comunicar pendientes de emisión los envíos marcados?";

    explicit TfInfComunicacionPenEmision(QWidget* parent = nullptr);
    ~TfInfComunicacionPenEmision() override;

    void bbtnAplicarFiltroClick() override;
    void bbtnComunicarPenEmisionClick();
    void bbtnMarcarTodosClick();
    void grdInfBaseCellDblClick();
    void acIrEnvioExecute();

    dataset::MemTable& Tabla() const;
    MarcadoRejilla& Marcado() const;
    ComandosFormulario& Comandos() const;
    comunicaciones::PaginaFechasPenEmision* Fechas() const { return m_fechas; }
    comunicaciones::PaginaClientesPenEmision* Clientes() const { return m_clientes; }
    comunicaciones::PaginaAlbaranesPenEmision* Albaranes() const { return m_albaranes; }

    widgets::BarManager* barmngOtros = nullptr;

protected:
    void FormShow() override;
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;

private:
    std::unique_ptr<comunicaciones::ComandosComunicacion> m_comun;
    comunicaciones::PaginaFechasPenEmision* m_fechas = nullptr;
    comunicaciones::PaginaClientesPenEmision* m_clientes = nullptr;
    comunicaciones::PaginaAlbaranesPenEmision* m_albaranes = nullptr;
};
