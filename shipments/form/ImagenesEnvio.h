#pragma once

#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QHash>
#include <QtCore/QString>

class ComandosFormulario;
class EnvioMostrado;
class QAction;
class TfFormBase;

// The images sheet of the shipment form's incidents or of its imputations, one of each over its
// entity (the owners' table, their link field, the server's table): the form's own list of the
// shown shipment's pictures, fetched once a shipment and filtered on the focused owner; the picture
// editor (opened by class name from the window registry, owned by the window given) in insertion,
// edition or copy mode on that list, and the deletion of a picture on the server before it leaves
// the list.
class ImagenesEnvio {
public:
    enum class Tipo { Incidencia, Imputacion };

    ImagenesEnvio(TfFormBase& ventana, EnvioMostrado& envio, Tipo tipo);

    // Registers every command on its button among those given.
    void RegistraComandos(ComandosFormulario& comandos, const QHash<QString, QAction*>& botones);

    // The form's own list of the pictures (tbEnvIncImagenes, tbEnvImpImagenes).
    dataset::MemTable& Lista() { return m_lista; }
    // Fetches the pictures of every owner of the shown shipment, unless this shipment's are there.
    void Carga();
    // The next load fetches again.
    void Olvida() { m_guidCargado.clear(); }
    // The list's filter on the focused owner: the server gives the link without braces, and a
    // picture added here carries it as the owner holds it.
    QString Filtro() const;
    // Shows the focused owner's pictures alone.
    void Filtra();

    // The picture editor's class, the server's table of the owners and the pictures' link field.
    static QString Editor(Tipo tipo);
    static QString NomTabla(Tipo tipo);
    static QString CampoGuid(Tipo tipo);
    // Deletes every picture the list shows, from the first, on the server and then from the list;
    // a failed call stops there, its row still in the list.
    static void BorraImagenesServidor(dataset::MemTable& imagenes, const QString& nomTabla);

private:
    dataset::MemTable& propietario() const;
    void Nueva();
    void Edita(TModoDatos modo);
    void Borra();
    void abreEditor(TModoDatos modo);

    TfFormBase& m_ventana;
    EnvioMostrado& m_envio;
    Tipo m_tipo;
    dataset::MemTable m_lista;
    // The U_GUID of the shipment whose pictures the list holds.
    QString m_guidCargado;
};
