#pragma once

#include "pickups/form/PaginaFormularioRecogida.h"

namespace recogidas {

// "&Mensajes": the notice messages sent for the pickup (dsMensajesRecogida). A branch user has the
// tab while no pickup is shown, for a pickup charged to the session's branch and as administrator.
class PaginaMensajes : public PaginaFormularioRecogida {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsMensajes";
    static constexpr auto Titulo = u"pbxMensajes";
    static constexpr auto Rejilla = u"grdMensajes";

    explicit PaginaMensajes(ContextoPaginaRecogida& contexto, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void Muestra() override;

    // For a branch user: visible without a pickup, for one charged to the session's branch, and for
    // user type "3".
    void MuestraPestanaMensajes();
};

} // namespace recogidas
