#pragma once

#include <QtCore/QString>

class QFileDialog;
class TfEnvios;

// The documents sheet's commands of the shipment form: a file attached to the shipment is copied to
// the working folder's documents folder ("data/EnvDocTemp/yyyy/MMdd/", named by the row's GUID and
// the extension of its name) and uploaded at once outside an edit, else with the next save; a
// document is opened from that copy before it is saved and downloaded again each time after; a
// removal outside an edit is sent at once. Names from the server never lead outside that folder,
// and a file of a type other than the usual documents and pictures is opened only when the user
// says so.
class DocumentosEnvio {
public:
    explicit DocumentosEnvio(TfEnvios& form);

    // Registers every command on its button of the form.
    void RegistraComandos();

    // The form's file dialog of "Nuevo".
    QFileDialog* odlgFichero() const { return m_odlgFichero; }

    // Whether an extension (with its dot) is one of the usual document and picture types, which the
    // desktop opens without asking.
    static bool TipoDocumento(const QString& extension);
    // The GUID without braces when it is one ("8-4-4-4-12" hexadecimal digits), else empty.
    static QString NombreLocal(const QString& guid);

private:
    void Nuevo();
    void Ver();
    void Borra();
    // Uploads the shipment's new and removed documents unless the shipment is being edited.
    void transfiereFueraDeEdicion();
    // Asks before a file of an unusual type is opened; true to go on.
    bool confirmaTipo(const QString& nomFic, const QString& extension) const;

    TfEnvios& m_form;
    QFileDialog* m_odlgFichero = nullptr;
};
