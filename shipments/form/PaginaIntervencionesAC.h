#pragma once

#include "shipments/form/PaginaFormularioEnvio.h"
#include "shipments/form/RejillaSolicitud.h"

struct TClaveEnvio;

namespace envios {

// "Intervenciones AC": the customer-service interventions on the shown shipment
// (tbEnvIntervenciones, with their management types tbEnvIntervTipoGestion) and, in a panel under
// them, the resolutions of the focused one (tbEnvIntervResoluciones). A branch login with the
// editing right opens one (the charge branch or a manager) while none is open, deletes one, marks
// it finished or, as a manager, puts a read or managed one under follow-up; a manager resolves an
// intervention not finished.
class PaginaIntervencionesAC : public PaginaFormularioEnvio {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsIntervencionesAC";
    static constexpr auto Barra = u"ToolBar3";
    static constexpr auto Rejilla = u"grdEnvIntervenciones";
    static constexpr auto Titulo = u"pbxEnvIntervenciones";
    static constexpr auto Nueva = u"tbtnNuevaIntervencion";
    static constexpr auto Editar = u"tbtnEditarIntervencion";
    static constexpr auto Borrar = u"tbtnBorrarIntervencion";
    static constexpr auto Realizada = u"tbtnRealizadaIntervencion";
    static constexpr auto Seguimiento = u"tbtnSeguimientoIntervencion";
    static constexpr auto Refrescar = u"tbtnRefrescarIntervencion";
    static constexpr auto PanelResoluciones = u"pnIntervResoluciones";
    static constexpr auto BarraResoluciones = u"ToolBar4";
    static constexpr auto RejillaResoluciones = u"grdEnvResoluciones";
    static constexpr auto TituloResoluciones = u"pbxEnvIntervResoluciones";
    static constexpr auto NuevaResolucion = u"tbtnNuevaResolucion";
    static constexpr auto EditarResolucion = u"tbtnEditarResolucion";
    static constexpr auto BorrarResolucion = u"tbtnBorrarResolucion";

    explicit PaginaIntervencionesAC(ContextoPagina<EnvioMostrado>& contexto, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void Muestra() override;
    void HabilitaBotones() override;
    QStringList BotonesReglas() const override;
    void PasoMostrar(bool sesionConPerfil) override;
    QList<GanchoDesplazar> GanchosDesplazar() override;
    void PasoPerfil(const OpcionPerfil& opcion) override;
    void MarcaAnulado(bool anulado) override;

    // Fetches the interventions, their management types and resolutions again for the shown
    // shipment (the loader keyed by the page).
    void CargaIntervencionesEnvio();

    void HabilitaNuevaIntervencion();
    // Edit, delete and refresh of the interventions, then their finish and follow-up.
    void HabilitaBotonesIntervenciones();
    void HabilitaRealizadaIntervencion();
    void HabilitaBotonesResoluciones();
    // Some intervention is in a state other than "R"; the table keeps its position.
    bool HayIntervencionAbierta() const;

    // The management types and the resolutions of the focused intervention.
    void FiltraTiposGestionIntervencion();
    void FiltraResolucionesIntervencion();

    // Puts the interventions on the one of the shipment's key and id and refreshes the buttons.
    bool LocalizaIntervencion(const TClaveEnvio& clave, int id);

private:
    bool gestiona() const;

    QWidget* m_panelResoluciones;
    RejillaSolicitud m_intervenciones;
    RejillaSolicitud m_resoluciones;
};

} // namespace envios
