#pragma once

#include "shipments/form/PaginaFormularioEnvio.h"
#include "shipments/form/RejillaSolicitud.h"

struct TClaveEnvio;

namespace envios {

// "Solicitudes AC": the customer-service requests to modify the shown shipment
// (tbEnvModificaciones) and to cancel it (tbEnvAnulaciones), each a panel with its toolbar, caption
// and grid. A branch login with the editing right asks for them (a modification the charge or the
// destination branch, one cancellation the charge branch), deletes them (a manager, or the charge
// branch one nobody read) and marks them finished (a manager or the charge branch, until finished).
class PaginaSolicitudAC : public PaginaFormularioEnvio {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsSolicitudAC";
    static constexpr auto PanelModificaciones = u"pnEnvModificaciones";
    static constexpr auto BarraModificaciones = u"tbarEnvModificaciones";
    static constexpr auto RejillaModificaciones = u"grdEnvModificaciones";
    static constexpr auto TituloModificaciones = u"pbxEnvModificaciones";
    static constexpr auto NuevaModificacion = u"tbtnNuevaModificacion";
    static constexpr auto EditarModificacion = u"tbtnEditarModificacion";
    static constexpr auto BorrarModificacion = u"tbtnBorrarModificacion";
    static constexpr auto RealizadaModificacion = u"tbtnRealizadaModificacion";
    static constexpr auto RefrescarModificacion = u"tbtnRefrescarModificacion";
    static constexpr auto PanelAnulaciones = u"pnEnvAnulaciones";
    static constexpr auto BarraAnulaciones = u"tbarEnvAnulaciones";
    static constexpr auto RejillaAnulaciones = u"grdEnvAnulaciones";
    static constexpr auto TituloAnulaciones = u"pbxEnvAnulaciones";
    static constexpr auto NuevaAnulacion = u"tbtnNuevaAnulacion";
    static constexpr auto EditarAnulacion = u"tbtnEditarAnulacion";
    static constexpr auto BorrarAnulacion = u"tbtnBorrarAnulacion";
    static constexpr auto RealizadaAnulacion = u"tbtnRealizadaAnulacion";
    static constexpr auto RefrescarAnulacion = u"tbtnRefrescarAnulacion";

    explicit PaginaSolicitudAC(ContextoPagina<EnvioMostrado>& contexto, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void Muestra() override;
    void HabilitaBotones() override;
    QStringList BotonesReglas() const override;
    void PasoMostrar(bool sesionConPerfil) override;
    QList<GanchoDesplazar> GanchosDesplazar() override;
    void PasoPerfil(const OpcionPerfil& opcion) override;
    void MarcaAnulado(bool anulado) override;
    void ReglasTrasMostrar() override;

    // Fetch each panel's requests again for the shown shipment (loaders keyed by the panels).
    void CargaModificacionesEnvio();
    void CargaAnulacionesEnvio();

    void HabilitaBotonesModificaciones();
    void HabilitaFinalizarModificacion();
    void HabilitaBotonesAnulaciones();
    void HabilitaFinalizarAnulacion();

    // Put the panel's table on the request of the shipment's key and id and refresh its buttons.
    bool LocalizaModificacion(const TClaveEnvio& clave, int id);
    bool LocalizaAnulacion(const TClaveEnvio& clave, int id);

private:
    // The branch login with the editing right on a shown shipment: who may ask and delete.
    bool gestiona() const;
    // "Marcar como finalizada" of a request in that state.
    bool finaliza(const QString& estado) const;

    QWidget* m_panelModificaciones;
    QWidget* m_panelAnulaciones;
    RejillaSolicitud m_modificaciones;
    RejillaSolicitud m_anulaciones;
};

} // namespace envios
