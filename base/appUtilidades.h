#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class QWidget;

namespace dataset {
class MemTable;
}
namespace widgets {
class GridColumn;
}

// Small routines that many forms share. UI thread only.

// Every row of the column's table: null becomes 0, any other value Redondea to the decimals. A
// read-only table is rounded as well; the rounding is not logged as a change.
void RedondeaColumna(widgets::GridColumn& columna, int decimales);
// True when the editor holds a value. Otherwise, when asked, shows the message ("Información"),
// then focuses the editor when it can take the focus, and returns false.
bool CompruebaValor(QWidget* edicion, const QString& mensaje, bool mostrar);
// first > 0, first <= last and last <= total.
bool RangoBultosValido(int primero, int ultimo, int total);
// A list of mobile numbers separated by ";": every one of exactly nine digits. One leading and
// one trailing ";" are allowed; an empty text is not valid.
bool ValidaEmails(const QString& moviles);
// Opens the table when closed (empty, without a fetch, when enMemoria), appends a row, sets each
// named field the table has to the value at the same position, and posts. A date-time field
// reads its text as shortDateTimeText writes one (else as an ISO 8601 date-time).
void AnadeRegistro(dataset::MemTable& tabla, const QStringList& campos, const QStringList& valores, bool enMemoria);
// The text of a result code of the message-saving procedures; empty for any other code.
QString TextoErrorMensaje(int codigo);
// Frees the third, the second and the first, in that order, leaving each empty.
template <class A, class B, class C>
void LiberaObjetos(std::unique_ptr<A>& primero, std::unique_ptr<B>& segundo, std::unique_ptr<C>& tercero)
{
    tercero.reset();
    segundo.reset();
    primero.reset();
}
