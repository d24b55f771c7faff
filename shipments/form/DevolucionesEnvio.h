#pragma once

#include "base/appGlobales.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

class CargasEnvio;
class EnvioMostrado;
template <class Modelo>
struct ContextoPagina;
struct TClaveEnvio;

namespace envios {
class PaginaEnvio;
} // namespace envios

// The shipment form's return commands: the return label e-mailed to the recipient or prepared in
// the return-label window ("tbtnGenEtiqDev"), the return pickup of a delivered shipment in the
// pickup form ("tbtnGenRec") and the associated shipment shown in the form
// ("tbtnVerEnvioAsoc"). The shipment form owns it.
class DevolucionesEnvio {
public:
    // What the return commands ask of the form.
    struct Contexto {
        // The shipment of that key shown in the form.
        std::function<void(const TClaveEnvio&)> muestraEnvio;
    };

    // envio: the shipment page, whose toolbar holds the buttons; cargas: the lookup of the
    // associated shipment.
    DevolucionesEnvio(ContextoPagina<EnvioMostrado>& pagina, envios::PaginaEnvio& envio, CargasEnvio& cargas, Contexto propio);

    // Registers every command on its button of the shipment page.
    void RegistraComandos();
    // The return-label window's class, opened by class name from the window registry.
    static QString VentanaEtiqueta();

    // The recipient's e-mail addresses when they form a valid list separated by ";".
    std::optional<QString> EmailsDestinatario() const;
    void GeneraEtiquetaDevolucion();
    void GeneraRecogidaDevolucion();
    void VerEnvioAsociado();

    // The shown shipment's data for its return pickup, sides and notices crossed: the pickup
    // collects at the shipment's recipient and takes the goods back to its sender, on the next
    // working day of the collection place (asked from the server, Saturday excluded), with the
    // service type of "ServGenAutoDevD" and the shipment's return delivery note as CodEnvDev,
    // prefixed by the shipment's charge and origin branches as a 22-character shipment code.
    void PreparaDatosRecogida(TStructEnvioARec& Datos) const;

private:
    // The opening of a command on the shown shipment: false without one.
    bool preparaComando() const;

    ContextoPagina<EnvioMostrado>& m_pagina;
    envios::PaginaEnvio& m_envio;
    CargasEnvio& m_cargas;
    Contexto m_propio;
};
