#pragma once

#include "framework/forms/AbridorRecogidas.h"

// What each opening mode of the pickup form means to its opener, its show step, its save and its
// cancel: one row per mode, read wherever the form or its openers branch on the mode.
struct RasgosModoAperturaRecogidas {
    // Which of the form's three instances the mode uses.
    enum class Instancia { Principal, Tralvo, Segunda };
    // How AbreRecogidas shows the form once loaded: non-modal, modal, modal over the main instance
    // hidden meanwhile (the second instance), modal beside the main instance, which shows its
    // pickup again afterwards (the tables are shared), or left to the caller.
    enum class Muestra { NoModal, Modal, ModalSobrePrincipal, ModalAparte, Oculta };
    // What the form's show step does: the incidents or charges tab, "Nuevo" or "Editar" among its
    // steps, or "Nuevo" after the login kind's settings.
    enum class PasoMuestra { Nada, Incidencia, Cargos, Nuevo, Editar, NuevoTrasPerfil };
    // What follows an accepted "Grabar".
    enum class TrasGrabar { Nada, Cierra, TerminaModal };
    // What follows "Cancelar" of the pickup tab: back to browsing, the modal form ends, the form
    // closes.
    enum class TrasCancelar { VuelveRecogida, TerminaModal, Cierra };
    // What "Nuevo" fills the new pickup from: the default vehicle, nothing, the chosen
    // not-imported or not-generated row, the pickup's pending destinations, the shown pickup's
    // copy or the shipment of a return pickup.
    enum class Nuevo { VehiculoDefecto, Vacio, RegistroNoImportado, RegistroNoGenerado, DestinosPendientes, Copia, EnvioDevolucion };

    Instancia instancia;
    Muestra muestra;
    PasoMuestra pasoMuestra;
    TrasGrabar trasGrabar;
    TrasCancelar trasCancelar;
    Nuevo nuevo;
    // The branded twins of the pickup's tables; no courier assignment, tracking entries or
    // destinations.
    bool tralvo = false;
    // The form hooks the shared tables (the after-scroll handlers and the destinations' delete).
    bool ganchos = true;
    // "Nuevo" sets the mode back to moaRecRecogida once it has filled the new pickup.
    bool vuelveRecogida = false;
};

const RasgosModoAperturaRecogidas& Rasgos(TModoAperturaRecogidas modo);
