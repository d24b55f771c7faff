#pragma once

#include "framework/forms/RasgosModoAperturaEnvios.h"
#include "framework/forms/EtiquetasEnvio.h"
#include "shipments/form/PresentacionEnvio.h"

#include <functional>

class EnvioMostrado;
template <class Modelo>
struct ContextoPagina;
class GrabacionEnvio;

namespace envios {
class PaginaEnvio;
} // namespace envios

// The save buttons of the shipment tab: "Grabar" (tbtnGrabarEnvio, F12) and "Grabar e imprimir
// etiqueta" (tbtnGrabarImprEnvio, F11). Each runs the shipment tab's save and then, by the opening
// mode's traits, closes the form, ends its modal showing or takes the next shipment of a pickup's
// series; the second one also prints the saved shipment's labels, and its return labels, on the
// local label printer. They run through the form's commands, so only while their button is visible
// and enabled. The shipment form owns it; UI thread only.
class ComandosGrabarEnvio {
public:
    // What the save buttons ask of the form's other parts.
    struct Contexto {
        // The next shipment of a pickup's series.
        std::function<void()> pasoSerie;
    };

    ComandosGrabarEnvio(ContextoPagina<EnvioMostrado>& pagina, PresentacionEnvio presentacion, envios::PaginaEnvio& envio,
                        GrabacionEnvio& grabacion, Contexto propio);

    // Registers both commands on their buttons (once, after the form's create step).
    void Conecta();

    void tbtnGrabarEnvioClick();
    void tbtnGrabarImprEnvioClick();
    // The labels of the saved shipment, parcels 1 to the count kept before the save; without a
    // label printer the local configuration is offered first, and nothing prints when it is not
    // accepted.
    void ImprimeEtiquetasEnvio();

private:
    void trasGrabar(RasgosModoAperturaEnvios::TrasGrabar paso);
    // The destination being saved (it leaves tbEnvDestinos with the save) and the parcel count.
    void guardaDatosEtiqueta();

    ContextoPagina<EnvioMostrado>& m_pagina;
    const PresentacionEnvio m_presentacion;
    envios::PaginaEnvio& m_envio;
    GrabacionEnvio& m_grabacion;
    const Contexto m_propio;
    TDatosDestinoEtiqueta m_destino;
    bool m_usaDestino = false;
    int m_bultos = 0;
};
