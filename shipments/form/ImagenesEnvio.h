#pragma once

#include "framework/base/appGlobales.h"

#include <QtCore/QString>

class TfEnvios;

namespace dataset {
class MemTable;
}

// The images sheets of the shipment form's incidents and imputations: the picture editor of each
// (opened by class name from the window registry) in insertion, edition or copy mode on the form's
// own list of images, and the deletion of a picture on the server before it leaves the list.
class ImagenesEnvio {
public:
    enum class Tipo { Incidencia, Imputacion };

    explicit ImagenesEnvio(TfEnvios& form);

    // Registers every command on its button of the form.
    void RegistraComandos();

    // The picture editor's class and the server's table of the owners.
    static QString Editor(Tipo tipo);
    static QString NomTabla(Tipo tipo);
    // Deletes every picture the list shows, from the first, on the server and then from the list;
    // a failed call stops there, its row still in the list.
    static void BorraImagenesServidor(dataset::MemTable& imagenes, const QString& nomTabla);

private:
    dataset::MemTable& imagenes(Tipo tipo) const;
    dataset::MemTable& propietario(Tipo tipo) const;
    void Nueva(Tipo tipo);
    void Edita(Tipo tipo, TModoDatos modo);
    void Borra(Tipo tipo);
    void abreEditor(Tipo tipo, TModoDatos modo);

    TfEnvios& m_form;
};
