#pragma once

#include <functional>

struct TClaveEnvio;

// The shipment form's display steps of the shown shipment, as the form's call-backs, for the parts
// that load, edit, save and discard it: each shows or enables what follows from the shipment rows
// (the key, the amounts, the descriptions, the header's indicators, the tabs that follow the
// shipment, the destination's rules).
struct PresentacionEnvio {
    // Loads and shows the shipment of that key; closes the tables of the shipment shown.
    std::function<void(const TClaveEnvio&, bool buscaCargoAlbaran)> muestraEnvio;
    std::function<void(bool completo)> cierraTablas;
    std::function<void()> muestraCodigo;
    std::function<void()> muestraImportes;
    std::function<void(bool limpia)> muestraDescripciones;
    // The controls of the shipment's entry or edit (true) or of its browsing.
    std::function<void(bool edicion)> activaEdicion;
    // The six tab sheets that follow the shipment shown.
    std::function<void()> configuraPestanas;
    // The header's indicators and the associated buttons.
    std::function<void()> muestraTipoAsociado;
    std::function<void()> muestraSegundasDir;
    std::function<void()> muestraPendienteValidar;
    std::function<void()> muestraModificacionDestinatario;
    std::function<void()> muestraCambioFechaCliente;
    std::function<void()> muestraGenEtiqDev;
    std::function<void()> muestraGenRecogida;
    std::function<void()> habilitaRecogidaAsociada;
    std::function<void()> muestraTipoTransito;
    std::function<void()> muestraEstadoActual;
    std::function<void()> calculaKmsDestino;
    // The rules of the destination shown.
    std::function<void()> habilitaPais;
    std::function<void()> habilitaRetorno;
    std::function<void()> configuraFranjaHoraria;
    std::function<void()> habilitaPagosAduana;
};
