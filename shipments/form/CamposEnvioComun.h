#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QLineEdit;
class QObject;

namespace dataset {
class MemTable;
}
namespace widgets {
class ButtonEdit;
}

// What the shipment tab's field rules share: reading and writing the shipment's rows, the branch
// codes' padding, the list forms of the codes and the handlers of a code field.
namespace camposenvio {

// The table is being edited or inserted into.
bool Editable(const dataset::MemTable& tabla);
// A field of the current row; empty without a row or without the field.
QString Texto(const dataset::MemTable& tabla, const QString& campo);
bool Marca(const dataset::MemTable& tabla, const QString& campo);
// Written only while the table is being edited or inserted into.
void Escribe(dataset::MemTable& tabla, const QString& campo, const core::Variant& valor);
// A branch code as stored: six digits, zeros on the left.
QString CodigoAgencia(const QString& texto);
// The list form registered for the class picks a row into destino; false without one registered
// or when nothing was picked.
bool EjecutaLista(const QString& clase, dataset::MemTable* destino, const QStringList& origen, const QStringList& campos,
                  const QStringList& camposEdits, const QList<QLineEdit*>& edits, const QString& orden, const QString& filtro,
                  bool restaura, const QString& nomMenu = {}, const QString& captionMenu = {});
// The code's exit and its ellipsis (its first button) run their handlers as commands of the window
// (contexto, which the connections live as long as).
void ConectaCodigo(QObject& contexto, widgets::ButtonEdit& codigo, std::function<void()> salida, std::function<void()> lista);

} // namespace camposenvio
