#pragma once

#include "pickups/form/PaginaFormularioRecogida.h"

namespace recogidas {

// "&Asignación": the couriers assigned to the pickup (dsRecRepartidor), the creator column drawn with
// its picture; "Refrescar" fetches them again. The Tralvo mode has no table for them: the tab is
// hidden there and its loader idle.
class PaginaAsignacion : public PaginaFormularioRecogida {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsAsignacion";
    static constexpr auto Titulo = u"pbxAsignacion";
    static constexpr auto Rejilla = u"grdAsignacion";
    static constexpr auto Barra = u"tbarAsignacion";
    static constexpr auto Refrescar = u"tbtnRefrescarAsignacion";

    explicit PaginaAsignacion(ContextoPagina<RecogidaMostrada>& contexto, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void Muestra() override;
    // Hidden in the Tralvo mode.
    void PasoMostrar(bool sesionConPerfil) override;

    // The assignments fetched again for the shown pickup.
    void CargaRepartidoresRecogida();
};

} // namespace recogidas
