#pragma once

#include "pickups/form/PaginaFormularioRecogida.h"

#include <QtCore/QList>

namespace widgets {
class Memo;
}

namespace recogidas {

// "&Mensajes": the notice messages sent for the pickup (dsMensajesRecogida), their kind, way and
// receiver shown as texts, and the current message's text under the grid in "Courier New". A branch
// user has the tab while no pickup is shown, for a pickup charged to the session's branch and as
// administrator.
class PaginaMensajes : public PaginaFormularioRecogida {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsMensajes";
    static constexpr auto Titulo = u"pbxMensajes";
    static constexpr auto Rejilla = u"grdMensajes";
    static constexpr auto Texto = u"mdbTextoMensaje";
    static constexpr auto Barra = u"tbarMensajes";
    static constexpr auto Refrescar = u"tbtnRefrescarMensajes";

    // A code of a message column and the text the grid shows for it.
    struct TextoCodigo {
        QString campo;
        QString codigo;
        QString texto;
    };
    static QList<TextoCodigo> TextosCodigos();

    explicit PaginaMensajes(ContextoPagina<RecogidaMostrada>& contexto, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void Muestra() override;
    void HabilitaBotones() override;

    // For a branch user: visible without a pickup, for one charged to the session's branch, and for
    // user type "3".
    void MuestraPestanaMensajes();
    // Fetches the messages again for the shown pickup.
    void CargaMensajesRecogida();
    // The current message's text in the memo; empty without one.
    void MuestraTextoMensaje();

private:
    widgets::Memo* m_texto = nullptr;
};

} // namespace recogidas
