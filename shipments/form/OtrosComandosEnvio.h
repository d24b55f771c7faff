#pragma once

#include <QtCore/QString>

class BultosEnvio;
class EnvioMostrado;
template <class Modelo>
struct ContextoPagina;

namespace envios {
class PaginaEnvio;
} // namespace envios

// The shipment form's remaining commands on the shown shipment: the recipient on the map
// ("tbtnVerMapaDes"), the recipient's modifications ("tbtnModifDest"), the parcel editor
// ("tbtnBultosEd"). The shipment form owns it.
class OtrosComandosEnvio {
public:
    // envio: the shipment page, whose toolbar holds the buttons; bultos: the parcel editor.
    OtrosComandosEnvio(ContextoPagina<EnvioMostrado>& pagina, envios::PaginaEnvio& envio, BultosEnvio& bultos);

    void RegistraComandos();

    void VerMapaDestinatario();
    void ModificacionesEnvio();
    void ConsolidaBultos();

private:
    // The opening of a command on the shown shipment: false without one.
    bool preparaComando() const;

    ContextoPagina<EnvioMostrado>& m_pagina;
    envios::PaginaEnvio& m_envio;
    BultosEnvio& m_bultos;
};
