#pragma once

#include "framework/forms/TModoApertura.h"

// What each opening mode of the shipment form means to its opener, its show step, its save and
// its cancel: one row per mode, read wherever the form or its openers branch on the mode.
struct RasgosModoAperturaEnvios {
    // How AbreEnvio shows the form once loaded.
    enum class Muestra { NoModal, Modal, Oculta };
    // What the form's show step does.
    enum class PasoMuestra { Nada, Editar, EditarPorteDebido, Incidencia, Trazabilidad, TrazabilidadRep, RegistroNoImportado, Cargos, Nuevo };
    // What follows a save ("Grabar", "Grabar e imprimir etiqueta").
    enum class TrasGrabar { Nada, Cierra, TerminaModal, Serie };
    // What follows "Cancelar" of the shipment tab.
    enum class TrasCancelar { VuelveEnvio, Cierra, CierraOTerminaModal, TerminaModal, Serie };
    // What "Nuevo" fills the new shipment from: nothing, the shown shipment (as its
    // acknowledgement, return, returned or re-channelled shipment), the chosen not-imported
    // record, or the pickup data.
    enum class Nuevo { Vacio, Acuse, Retorno, Devuelto, Recanalizado, RegistroNoImportado, Recogida };
    // The window that opened the form for a pickup, whose table shows the pickup: the pickup form
    // (tbRecogidas, with its destinations tbRecDestinos), the pickups report (tbInfRecogidas) or the
    // courier control report of pickups (tbConsRecogidasRep).
    enum class VentanaRecogida { Ninguna, Recogidas, InfRecogidas, ConsRecogidasRep };

    Muestra muestra;
    PasoMuestra pasoMuestra;
    TrasGrabar trasGrabar;
    TrasGrabar trasGrabarImprimir;
    TrasCancelar trasCancelar;
    // One of the pickup-destination modes: a series of shipments, one per destination.
    bool destinosRecogida;
    // One of the associated-service modes (acknowledgement, return, returned, re-channelled).
    bool servicioAsociado;
    // One of the validation modes: "Editar" skips the local check of the right to change the shipment.
    bool validacion = false;
    VentanaRecogida ventanaRecogida = VentanaRecogida::Ninguna;
    Nuevo nuevo = Nuevo::Vacio;
};

const RasgosModoAperturaEnvios& Rasgos(TModoApertura modo);
