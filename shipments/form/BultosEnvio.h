#pragma once

#include <QtCore/QObject>

class EnvioMostrado;
template <class Modelo>
struct ContextoPagina;

namespace envios {
class PaginaEnvio;
} // namespace envios

// The shipment form's parcel commands: the detail of the shipment's parcels on the server
// ("tbtnDetalleBultos", TfEnviosBultos, changeable when the session may modify the shipment) and
// the editor of the parcels that go with the shipment when it is saved (TfEnviosBultosEd). The
// parcels' table has its loader in the form's tab loader, idle for a cancelled shipment. The
// shipment form owns it.
class BultosEnvio : public QObject {
public:
    // envio: the shipment page, whose toolbar holds the detail button.
    BultosEnvio(ContextoPagina<EnvioMostrado>& pagina, envios::PaginaEnvio& envio);

    // Registers the detail command on its button of the shipment page.
    void RegistraComandos();

    // Fetches the shown shipment's parcels (tbEnvBultos) again.
    void CargaBultosEnvio();
    // Loads the shipment's parcels and shows them modally.
    void DetalleBultos();
    // Shows the parcel editor modally; whether it closed with Aceptar.
    bool EditaBultos();

private:
    ContextoPagina<EnvioMostrado>& m_pagina;
    envios::PaginaEnvio& m_envio;
};
