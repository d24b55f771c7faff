#pragma once

#include <QtCore/QString>

class QLineEdit;
class VentanaAlbaranes;

namespace dataset {
class MemTable;
}

// The routines that fetch a delivery note into the invoicing module's tables (fcdmSincFactu),
// show it on the open form and pass its number through the clipboard. UI thread only; fetch
// failures reach the caller.
namespace facturacion {

// The table's key parameters: the number and the sub-number, a single blank for an empty one (a
// blank key fetches no row).
void AsignaParamAlbaran(const QString& numero, const QString& subalbaran, dataset::MemTable& tabla);
// The note, with its notices in the same request unless the sub-number is "000" (the notices
// table then keeps what it had); the controls of the fetched tables suspended meanwhile. An empty
// number and sub-number open both tables empty without a request (a blank key fetches no row).
void TraeAlbaran(const QString& numero, const QString& subalbaran);
// TraeAlbaran, then the form shows the note, or is reset when there is none.
void MuestraAlbaran(VentanaAlbaranes& ventana, const QString& numero, const QString& subalbaran);

// The number followed by the sub-number on the clipboard; the number box takes the focus with the
// caret at its end.
void CopiaAlbaranPortapapeles(QLineEdit& numero, QLineEdit& subalbaran);
// The clipboard's text without tabs and line breaks: ten characters fill the number (7) and the
// sub-number (3), any other length empties both; the number box takes the focus. Nothing without
// text on the clipboard. Nothing is fetched.
void PegaAlbaranPortapapeles(QLineEdit& numero, QLineEdit& subalbaran);

} // namespace facturacion
