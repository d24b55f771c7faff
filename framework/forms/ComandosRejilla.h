#pragma once

#include <QtCore/QString>

#include <functional>

class QAction;
class QObject;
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

// The entries that act on the view enabled only while they can: clear-filters while it is
// filtered, first and prior while a row lies before the focused one, next and last while one lies
// after it. boton gives the bar's entry of a name (null for none).
void habilitaSegunVista(const widgets::GridTableView& vista, const std::function<QAction*(const QString&)>& boton);
// The same, again whenever the view's filter, rows or focused row change, while contexto lives.
void sigueVista(QObject* contexto, widgets::GridTableView& vista, std::function<QAction*(const QString&)> boton);

} // namespace ComandosRejilla
