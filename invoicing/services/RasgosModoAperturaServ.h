#pragma once

#include "invoicing/routines/TModoAperturaServ.h"

// What each opening mode of the services form means to its opener and its show step, and what
// follows its save and its cancel: one row per mode, read wherever the form or its openers branch
// on the mode.
struct RasgosModoAperturaServ {
    // What the form's show step runs on the bridge lines' tab.
    enum class PasoMuestra { Nada, Nuevo, Editar };

    // Shown modally (and freed on return).
    bool modal;
    PasoMuestra pasoMuestra;
    // A save or a cancel closes the form (with OK or Cancel).
    bool cierraTrasGrabarOCancelar;
    // The number box takes the focus in browse state, the date box in edit state.
    bool enfocaCabecera;
};

const RasgosModoAperturaServ& Rasgos(TModoAperturaServ modo);
