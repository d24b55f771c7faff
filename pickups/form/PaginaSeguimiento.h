#pragma once

#include "pickups/form/PaginaFormularioRecogida.h"

namespace recogidas {

// "&Seguimiento": the pickup's tracking entries (dsRecSeguimiento), with their entry's "Grabar" and
// "Cancelar" off while browsing. The Tralvo mode has no table for them: the tab is hidden there and its
// loader idle.
class PaginaSeguimiento : public PaginaFormularioRecogida {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsSeguimiento";
    static constexpr auto Titulo = u"pbxSeguimiento";
    static constexpr auto Rejilla = u"grdRecSeguimiento";
    static constexpr auto Barra = u"tbarSeguimiento";
    static constexpr auto Nuevo = u"tbtnNuevoSeguimiento";
    static constexpr auto Editar = u"tbtnEditarSeguimiento";
    static constexpr auto Borrar = u"tbtnBorrarSeguimiento";
    static constexpr auto Grabar = u"tbtnGrabarSeguimiento";
    static constexpr auto Cancelar = u"tbtnCancelarSeguimiento";

    explicit PaginaSeguimiento(ContextoPaginaRecogida& contexto, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void Muestra() override;
    // Hidden in the Tralvo mode.
    void PasoMostrar() override;
    // The tracking entry's editors: "Grabar" and "Cancelar" follow them.
    void HabilitaEdicionSeguimiento(bool edicion);
};

} // namespace recogidas
