#pragma once

#include "shipments/routines/CodigosEnvio.h"

#include <QtCore/QString>

#include <optional>

class TfEnvios;

// The shipment tab's "Editar", "Borrar", "Cancelar" and "Refrescar" and the states tab's
// "Refrescar" (owned by TfEnvios, registered on its commands, so each runs only while its button is
// visible and enabled). The deletion asks the server's PermisoModificarEnvio first and is saved
// through the form's GrabaTablasEnvio; an insertion not yet saved is only cancelled.
class EdicionEnvio {
public:
    explicit EdicionEnvio(TfEnvios& form);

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

    TfEnvios& m_form;
    std::optional<TClaveEnvio> m_claveKilometros;
};
