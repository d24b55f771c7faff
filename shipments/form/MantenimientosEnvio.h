#pragma once

#include <QtCore/QString>

class EnvioMostrado;
template <class Modelo>
struct ContextoPagina;

namespace dataset {
class MemTable;
}

namespace envios {
class PaginaEnvio;
} // namespace envios

// The shipment tab's "Ir al mantenimiento de albaranes" and "Ir al mantenimiento de auxiliares"
// (owned by the shipment form, registered on its commands): the first asks the invoicing application,
// over its socket, to open the shown shipment's delivery note; the second opens the collections window of another folder
// (AbreAuxiliares) at the shipment, on the kind of collection it carries.
class MantenimientosEnvio {
public:
    // envio: the shipment page, whose toolbar holds the two buttons.
    MantenimientosEnvio(ContextoPagina<EnvioMostrado>& pagina, envios::PaginaEnvio& envio);

    // Binds the two buttons to their handlers and sets their hints (once, in the create step).
    void RegistraComandos();

    void tbtnIrMantAlbClick();
    void tbtnIrMantAuxClick();

    // The collection kind letter of the current shipment row: "R" for cash on delivery, else "P"
    // for carriage forward, "A" for an advance, "C" for a customer collection, "R" with no amount.
    static QString LetraAuxiliar(const dataset::MemTable& envios);

private:
    ContextoPagina<EnvioMostrado>& m_pagina;
    envios::PaginaEnvio& m_envio;
};
