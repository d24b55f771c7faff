#pragma once

class TfEnvios;

// The toolbars of the shipment form's follow-up, messages and traceability tabs (owned by TfEnvios,
// registered on its commands): follow-up remarks added and edited in place and saved by GrabaTabla,
// "Enviar mensaje" for the shown shipment (TfGrabaMensaje, through the window registry), the
// reloads of the three tabs and the prints of the two traceability reports.
class SeguimientoEnvio {
public:
    explicit SeguimientoEnvio(TfEnvios& form);

    // Binds the buttons to their commands (once, in the create step).
    void RegistraComandos();
    // The reloads and prints of the traceability and messages tabs, and "Enviar mensaje", follow the
    // cancelled mark.
    void HabilitaBotones();

    void tbtnNuevoSeguimientoClick();
    void tbtnEditarSeguimientoClick();
    void tbtnBorrarSeguimientoClick();
    void tbtnGrabarSeguimientoClick();
    void tbtnCancelarSeguimientoClick();
    void tbtnGeneraMensajeClick();
    void tbtnImprTrazResLecClick();
    void tbtnImprTrazRepResLecClick();

private:
    void imprime(const char* informe);

    TfEnvios& m_form;
};
