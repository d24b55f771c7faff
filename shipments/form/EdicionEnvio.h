#pragma once

#include "shipments/form/CabeceraEnvio.h"
#include "shipments/form/PresentacionEnvio.h"
#include "shipments/routines/CodigosEnvio.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

class CargasEnvio;
class EnvioMostrado;
template <class Modelo>
struct ContextoPagina;
class DireccionesFormulario;
class GrabacionEnvio;

namespace envios {
class PaginaEnvio;
class PaginaEstados;
class PaginaGarantias;
class PaginaPartesCobertura;
} // namespace envios

// The shipment tab's "Editar", "Borrar", "Cancelar" and "Refrescar" and the states tab's
// "Refrescar" (owned by the shipment form, registered on its commands, so each runs only while its button is
// visible and enabled). The deletion asks the server's PermisoModificarEnvio first and is saved
// through the save's GrabaTablasEnvio; an insertion not yet saved is only cancelled.
class EdicionEnvio {
public:
    // The header's controls, the pages and the parts the commands work on.
    struct Controles {
        CabeceraEnvio& cabecera;
        envios::PaginaEnvio& envio;
        envios::PaginaEstados& estados;
        envios::PaginaPartesCobertura& partesCobertura;
        envios::PaginaGarantias& garantias;
        DireccionesFormulario& direcciones;
        CargasEnvio& cargas;
        GrabacionEnvio& grabacion;
    };
    // What the commands ask of the form's other parts.
    struct Contexto {
        // Whether the session may modify the shown shipment; says the message when not and muestra.
        std::function<bool(const QString& mensaje, bool muestra)> puedeModificarEnvio;
        // The not-imported record merged into the shipment being edited.
        std::function<void()> fusionaRegistroNoImportado;
        // Whether the entries of the shipment may be dropped (asked when changed).
        std::function<bool()> confirmaCancelar;
        // The cancel of a pickup's series.
        std::function<void()> cancelaSerie;
        std::function<void(int destino)> borraDocumentosDestino;
        std::function<void(bool)> muestraAutorizacionCargoCliente;
        // The hints of the charge, origin and destination branches.
        std::function<void(const QString&)> hintAgenciaCargo;
        std::function<void(const QString&)> hintAgenciaOrigen;
        std::function<void(const QString&)> hintAgenciaDestino;
        // The pickup data's kilometres-authorised flag.
        std::function<bool()> recogidaAutorizaKm;
    };

    EdicionEnvio(ContextoPagina<EnvioMostrado>& pagina, PresentacionEnvio presentacion, const Controles& controles, Contexto propio);

    // Binds the five buttons to their handlers (once, in the form's create step).
    void RegistraComandos();

    void tbtnEditarEnvioClick();
    void tbtnBorrarEnvioClick();
    void tbtnCancelarEnvioClick();
    void tbtnRefrescarEnvioClick();

    // Keeps the shown shipment's key with the destination kilometres the save keeps as previous
    // values; "Cancelar" puts them back, in the modes that return to the shown shipment, while that
    // shipment is still shown.
    void RecuerdaKilometros();

private:
    void informa(const QString& mensaje) const;
    // The screen after a deletion (or a cancelled insertion).
    void refrescaTrasBorrar();
    // Back to the shipment shown before the edit or insertion, in the plain mode.
    void vuelveEnvio();
    void ocultaAlbaran();

    ContextoPagina<EnvioMostrado>& m_pagina;
    const PresentacionEnvio m_presentacion;
    const Controles m_controles;
    const Contexto m_propio;
    std::optional<TClaveEnvio> m_claveKilometros;
};
