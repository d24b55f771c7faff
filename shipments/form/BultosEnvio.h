#pragma once

#include <QtCore/QObject>

#include <functional>

class PaginaEnvio;
struct ContextoPaginaEnvio;

// The shipment form's parcel commands: the detail of the shipment's parcels on the server
// ("tbtnDetalleBultos", TfEnviosBultos) and the editor of the parcels that go with the shipment
// when it is saved (TfEnviosBultosEd). The shipment form owns it.
class BultosEnvio : public QObject {
public:
    // What the parcel commands ask of the form's other parts.
    struct Contexto {
        // The shown shipment's parcels fetched again.
        std::function<void()> cargaBultos;
        // Whether the session may modify the shown shipment (told nothing when not).
        std::function<bool()> puedeModificar;
    };

    // envio: the shipment page, whose toolbar holds the detail button.
    BultosEnvio(ContextoPaginaEnvio& pagina, PaginaEnvio& envio, Contexto propio);

    // Registers the detail command on its button of the shipment page.
    void RegistraComandos();

    // Loads the shipment's parcels and shows them modally.
    void DetalleBultos();
    // Shows the parcel editor modally; whether it closed with Aceptar.
    bool EditaBultos();

private:
    ContextoPaginaEnvio& m_pagina;
    PaginaEnvio& m_envio;
    Contexto m_propio;
};
