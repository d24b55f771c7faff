#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class TfEnvios;
struct TClaveEnvio;

namespace dataset {
class MemTable;
}

// The shipment form's tab sheets as they are shown (each fetches its tables only while they are
// closed) and the rules that enable the commands of every tab by session, editing right, the
// shipment's agencies and last state, the cancelled mode and the current row of the tab's table.
// Each rule disables the commands it owns first (unless it says otherwise) and reports nothing: a
// missing lookup row, general variable or profile switch reads as empty or false. A button that
// opens another folder's dialog also needs that dialog registered; a button the form lacks is
// skipped.
class ReglasComandosEnvio {
public:
    explicit ReglasComandosEnvio(TfEnvios& form);

    // The show handler of a tab sheet of the form (inner ones included) by its component name.
    void MuestraPestana(const QString& pestana);


    // The refresh after a shipment is shown or closed: hints, incident commands, the request tabs
    // and the tab showing.
    void HabilitaBotonesIncidencias();


    // The commands of the cancelled mode, in order (each page's among them), then the tab
    // configurations (the documents page's with its rule).
    void MarcaEnvioAnulado(bool anulado);

private:
    void habilita(const QString& boton, bool habilitado);
    bool cargado() const;
    bool editable() const;
    bool loginAgencia() const;
    bool administrador() const;
    bool cargoPropio() const;
    bool pestanaMostrada(const QString& nombre) const;

    TfEnvios& m_form;
};
