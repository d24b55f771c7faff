#pragma once

#include <QtCore/QString>

class TfEnvios;

namespace dataset {
class MemTable;
}

// The imputations tab's commands of the shipment form: new and edit through the imputation dialog
// of another folder (opened by class name from the window registry; unregistered, their buttons
// stay disabled), the deletion of an imputation after its images on the server, and the reload.
// A dialog that does not save leaves no pending row behind.
class ImputacionesEnvio {
public:
    explicit ImputacionesEnvio(TfEnvios& form);

    // Registers every command on its button of the form.
    void RegistraComandos();
    // New, delete and reload of the imputations and of their images for user type "3" on a shipment
    // not cancelled; the dialogs' buttons also while their classes are registered.
    void HabilitaBotonesImputaciones();

    static QString Dialogo();

private:
    void Nueva();
    void Edita();
    void Borra();
    void Refresca();
    // The table the dialog works on: the read-only twin for a cancelled shipment, positioned on
    // the focused imputation.
    dataset::MemTable& tablaDialogo() const;
    // Opens the dialog modally; true when it saved. An insertion or edit left pending is cancelled
    // otherwise.
    bool abreDialogo(bool insercion);

    TfEnvios& m_form;
};
