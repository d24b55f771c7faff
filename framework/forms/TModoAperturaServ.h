#pragma once

// How the services form is opened: the non-modal maintenance, modal for a new service, modal
// editing the loaded service.
enum TModoAperturaServ : int {
    moaServicio,
    moaNuevoServicio,
    moaEditaServicio,
};

// What the shown service's entry does, which decides its save: a new service, an edit, a deletion.
enum TModoDatosServ : int {
    modServInsercion,
    modServEdicion,
    modServBorrado,
};
