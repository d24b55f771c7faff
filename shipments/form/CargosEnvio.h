#pragma once

#include <QtCore/QString>

class TfEnvios;

namespace dataset {
class MemTable;
}

// The charges tab's commands of the shipment form: a new charge and the edit of the focused one in
// the charge form of another folder (opened by class name from the window registry; while nobody
// registers it their buttons stay disabled), the deletion of one or of every charge of the shipment
// on the server, and the reload of the charges.
class CargosEnvio {
public:
    explicit CargosEnvio(TfEnvios& form);

    // Registers every command on its button of the form; new and edit need the charge form.
    void RegistraComandos();

    static QString Dialogo();
    // Whether the session's user type may edit the focused charge of the shown shipment: a branch
    // user (type 1) the charges its branch supports, a regional user (type 2) those of a "R"
    // shipment whose charge branch is of the user's regional centre, any other type every charge.
    static bool PuedeEditarCargo(const dataset::MemTable& cargos, const dataset::MemTable& envios, dataset::MemTable& agencias);

private:
    void Nuevo();
    void Edita();
    void Borra();
    void BorraTodos();
    void Refresca();
    // Closes a charge form left open, then opens a new one modally; true when it saved a charge.
    bool abreCargos(bool insercion);
    // A saved charge: the charges and the settlement charges fetched again.
    void trasGrabar();
    // The deletions in the charges table (a consultation copy, read-only otherwise) and their
    // sending; a refusal takes them back.
    void borraYGraba(bool todos);

    TfEnvios& m_form;
};
