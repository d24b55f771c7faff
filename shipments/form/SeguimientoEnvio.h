#pragma once

class TfEnvios;

// The toolbar of the shipment form's follow-up tab (owned by TfEnvios, registered on its commands):
// follow-up remarks added and edited in place and saved by GrabaTabla, and the tab's reload.
class SeguimientoEnvio {
public:
    explicit SeguimientoEnvio(TfEnvios& form);

    // Binds the buttons to their commands (once, in the create step).
    void RegistraComandos();

    void tbtnNuevoSeguimientoClick();
    void tbtnEditarSeguimientoClick();
    void tbtnBorrarSeguimientoClick();
    void tbtnGrabarSeguimientoClick();
    void tbtnCancelarSeguimientoClick();

private:
    TfEnvios& m_form;
};
