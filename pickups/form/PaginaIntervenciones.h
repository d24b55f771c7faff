#pragma once

#include "pickups/form/PaginaFormularioRecogida.h"

class QResizeEvent;

namespace recogidas {

// "Intervenciones AC": the pickup's customer-service interventions (dsRecIntervenciones) with their
// kinds of handling and, under them, the resolutions of the intervention focused. No branch user
// sees it; a customer by the advanced profile.
class PaginaIntervenciones : public PaginaFormularioRecogida {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsIntervencionesAC";
    static constexpr auto Panel = u"pnIntervenciones";
    static constexpr auto Titulo = u"pbxRecIntervenciones";
    static constexpr auto Rejilla = u"grdRecIntervenciones";
    static constexpr auto TituloResoluciones = u"pbxRecIntervResoluciones";
    static constexpr auto RejillaResoluciones = u"grdRecResoluciones";
    static constexpr auto Barra = u"tbarIntervenciones";
    static constexpr auto Nueva = u"tbtnNuevaIntervencion";
    static constexpr auto Editar = u"tbtnEditarIntervencion";
    static constexpr auto Perfil = u"PesIntACRec";

    explicit PaginaIntervenciones(ContextoPaginaRecogida& contexto, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void Muestra() override;
    void PasoMostrar() override;
    void PasoPerfil(const OpcionPerfil& opcion) override;
    // The interventions panel takes half the tab's height.
    // Run at each resize of the tab itself: a hidden tab keeps its own size until shown.
    void Ajusta();


protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_panel = nullptr;
};

} // namespace recogidas
