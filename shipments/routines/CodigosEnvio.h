#pragma once

#include <QtCore/QString>

class QLineEdit;

// The shipment code between the clipboard and the three code edits (charge agency, origin agency,
// delivery note), and the parts of a parcel label. UI thread only.

// A shipment by its key.
struct TClaveEnvio {
    QString AgeCargo;
    QString AgeOri;
    QString Albaran;
    bool operator==(const TClaveEnvio&) const = default;
};

// A parcel label's parts. The origin agency never comes from a label: the callers look the
// shipment up by charge agency and delivery note.
struct TCodigoBulto {
    QString AgeCargo;
    QString AgeOri;
    QString Albaran;
    QString Bulto;
    QString Resto; // the five characters after the parcel number, not interpreted here
    bool BuscaPorCargoAlbaran = true;
};

// Pastes the clipboard's text, without tabs and line breaks: up to 10 characters into the focused
// delivery-note edit; 16 (UsaCodigoCorto) or 22 (otherwise) characters split into the three
// edits, the delivery-note edit then focused at its end; anything else empties the three edits and
// focuses the charge agency edit. An empty clipboard changes nothing.
void PegaCodigoEnvio(QLineEdit& ageCargo, QLineEdit& ageOri, QLineEdit& albaran);
// Copies the delivery-note edit's selection, or else the code as the edits show it (the origin
// agency only while its edit is visible), and focuses the delivery-note edit at its end.
void CopiaCodigoEnvio(QLineEdit& ageCargo, QLineEdit& ageOri, QLineEdit& albaran);

// Splits a 24-character parcel label (charge agency 1-6, delivery note 7-16, parcel 17-19, the
// rest 20-24); a 23-character "PK…U" label is read as its 24-character form first. False, with
// the parts empty, for any other text.
bool DescomponeCodigoBulto(const QString& codigo, TCodigoBulto& bulto);
