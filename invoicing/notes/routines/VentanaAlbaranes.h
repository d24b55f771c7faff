#pragma once

#include "invoicing/notes/form/AlbaranMostrado.h"

#include <QtCore/QString>

// What the note routines ask of the open delivery-note form when they open it on a bridge line
// and show a note.
class VentanaAlbaranes {
public:
    virtual ~VentanaAlbaranes() = default;

    virtual void setModoDatos(facturacion::AlbaranMostrado::TModoDatos modo) = 0;
    // "Cancelar" pressed: it acts only while the note is being edited.
    virtual void CancelaAlbaran() = 0;

    // The number and sub-number boxes show the fetched note's (empty without one).
    virtual void MuestraNumeroAlbaran(const QString& numero, const QString& subalbaran) = 0;
    // CierraAlbaran: both tables closed, the commands and notice buttons refreshed.
    virtual void CierraAlbaran() = 0;
    // A note shown: its commands, transit list, branch names, disabled data panels with the focus
    // on the number box, article-dependent controls and notice buttons.
    virtual void MuestraAlbaranCargado() = 0;

protected:
    VentanaAlbaranes() = default;
};
