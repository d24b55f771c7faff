#pragma once

#include <QtCore/QString>

class QWidget;

namespace widgets {
class GridTableView;
}

// The export and grid-settings entries that the list and report bases' bars share.
namespace ComandosRejilla {

// The base form's action ("acExpExcel") that a drop-down entry ("bbtnExpExcel") runs; empty for
// any other entry.
QString accionBase(const QString& boton);

// Runs the advanced filter (a dialog over ventana), clear-filters, group (shown when agrupar),
// collapse and expand entries on the view; false, doing nothing, for any other entry.
bool ejecutaEnVista(const QString& boton, widgets::GridTableView& vista, bool agrupar, QWidget* ventana);

// Runs the first, prior, next and last row entries on the view; false for any other entry.
bool mueve(const QString& boton, widgets::GridTableView& vista);

} // namespace ComandosRejilla
