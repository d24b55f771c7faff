#pragma once

#include "shipments/form/CabeceraEnvio.h"
#include "shipments/form/PresentacionEnvio.h"
#include "shipments/routines/CodigosEnvio.h"

#include <QtCore/QObject>

#include <functional>

class CargasEnvio;
class EnvioMostrado;
template <class Modelo>
struct ContextoPagina;
class GrabacionEnvio;
class QKeyEvent;
class QLineEdit;

namespace envios {
class PaginaCargos;
} // namespace envios

// The key of the shipment form: its three edits (charge agency, origin agency, delivery note)
// with their padding, validation, agencies list, copy and paste and the load on Enter; the offer
// to save provisionally a key generated offline; and the header's small commands (reload, second
// addresses, associated pickup, tracking-detail address). The buttons run through the form's
// commands (only while visible and enabled). The shipment form owns it.
class ClaveEnvio : public QObject {
public:
    // The header's controls and the parts the key works with.
    struct Controles {
        CabeceraEnvio& cabecera;
        CargasEnvio& cargas;
        GrabacionEnvio& grabacion;
        envios::PaginaCargos& cargos;
    };
    // What the key asks of the form's other parts.
    struct Contexto {
        // The charge, origin and destination branches' hints of the shipment shown.
        std::function<void()> muestraAgenciasEnvio;
        // The shipment's tables emptied for a new row (its notices, documents, return note,
        // delivery plan and additional data with it).
        std::function<void()> vaciaTablasEnvio;
    };

    // A child of the page context's window.
    ClaveEnvio(ContextoPagina<EnvioMostrado>& pagina, PresentacionEnvio presentacion, const Controles& controles, Contexto propio);

    // Binds the edits' keys and exits and the buttons' commands (once, after the form's create step).
    void Conecta();

    // Both agency edits.
    void meCodAgeCargoExit(QLineEdit& edit);
    bool meCodAgeCargoKeyDown(QLineEdit& edit, const QKeyEvent& key);
    void meCodAgeCargoKeyUp(QLineEdit& edit, const QKeyEvent& key);
    void meAlbaranExit();
    bool meAlbaranKeyDown(const QKeyEvent& key);

    // Whether the server holds a shipment of that key the session may see (ExisteEnvio).
    bool ExisteEnvio(const TClaveEnvio& clave);
    // Saves a shipment of that key with nothing more than its key, as provisional.
    bool GeneraEnvioProvisional(const TClaveEnvio& clave);

    void bRefrescaTodoClick();
    void bVerDireccionesClick();
    void tbtnRecAsocClick();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter in the delivery-note edit.
    void abreEnvio();
    void ofreceEnvioProvisional(const TClaveEnvio& clave);
    TClaveEnvio claveTecleada() const;
    // Ctrl+C copies the whole code, Ctrl+V pastes one (CopiaCodigoEnvio, PegaCodigoEnvio).
    bool copiaOPega(const QKeyEvent& key);
    // A changed key discards the shipment shown.
    void descarta();

    ContextoPagina<EnvioMostrado>& m_pagina;
    const PresentacionEnvio m_presentacion;
    const Controles m_controles;
    const Contexto m_propio;
};
