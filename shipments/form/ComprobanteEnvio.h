#pragma once

class QWidget;
class TfEnvios;

// The proof-of-delivery toolbar of the shipment form: the proof row edited in place and saved by
// the form's proof save (a new proof makes the states, incidents and actions load again; an
// associated shipment reported by the save is shown at once), the digitised proof recorded with
// the editor, deleted and shown, and the map of the delivery position.
class ComprobanteEnvio {
public:
    explicit ComprobanteEnvio(TfEnvios& form);

    // Binds the buttons to their commands (once, in the create step).
    void RegistraComandos();
    // "Ver ubicación de la entrega" only with a real position of the proof.
    void HabilitaMapaPOD();
    // Focuses the proof toolbar, when it can take the focus, with "Grabar" marked for Enter.
    void MarcaGrabarPOD();
    // Enter in a time edit of the proof: on to the next control, or with quick saving on to the
    // marked "Grabar".
    void tedbHoraEntrPODKeyDown(QWidget& edit);

    void tbtnEditarPODClick();
    void tbtnGrabarPODClick();
    void tbtnCancelarPODClick();
    void tbtnVerPODClick();
    void tbtnAgregaPODClick();
    void tbtnBorrarPODClick();
    void tbtnMapPODClick();

private:
    // The user's agency is the destination one, or the profile lets any agency change digitised
    // proofs; perfil tells which of the two held for the profile.
    bool puedeCambiarDigitalizado(bool& perfil) const;

    TfEnvios& m_form;
};
