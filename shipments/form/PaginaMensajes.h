#pragma once

#include "shipments/form/PaginaFormularioEnvio.h"

#include <QtCore/QString>

namespace dataset {
class MemTable;
}

namespace envios {

// "Mensajes": the messages sent about the shown shipment (tbMensajesEnvio, those the server could
// not send in red). "Enviar mensaje" opens the message window of the shipments folder
// (TfGrabaMensaje, through the window registry) for the shown shipment, enabled for a shipment of
// the session's charge branch that is not cancelled; once the window sends, the messages are read
// again and the charges when next shown. The tab shows while no shipment is shown, for the charge
// branch and for an administrator, and a customer's or department's advanced profile may hide it.
class PaginaMensajes : public PaginaFormularioEnvio {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsMensajes";
    static constexpr auto Barra = u"tbarMensajes";
    static constexpr auto Rejilla = u"grdMensajes";
    static constexpr auto Vista = u"tvMensajes";
    static constexpr auto Titulo = u"pbxMensajes";
    static constexpr auto GeneraMensaje = u"tbtnGeneraMensaje";
    static constexpr auto Refrescar = u"tbtnRefrescarMensajes";
    // The message window.
    static constexpr auto Dialogo = u"TfGrabaMensaje";

    struct Contexto {
        // An option of the advanced profile of a customer's or department's login.
        OpcionPerfil opcionPerfil;
    };

    PaginaMensajes(ContextoPagina<EnvioMostrado>& contexto, Contexto propio, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void Muestra() override;
    QStringList BotonesReglas() const override;
    void PasoPerfil(const OpcionPerfil& opcion) override;
    void MarcaAnulado(bool anulado) override;

    // Fetches the messages again for the shown shipment.
    void CargaMensajesEnvio();
    void HabilitaGeneraMensaje();
    void ConfiguraTabMensajes();

    void tbtnGeneraMensajeClick();

private:
    Contexto m_propio;
    dataset::MemTable& m_mensajes;
};

} // namespace envios
