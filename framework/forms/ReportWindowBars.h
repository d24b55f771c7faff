#pragma once

#include "platform/widgets/BarManager.h"

#include <QtCore/QList>
#include <QtCore/QString>

class QLayout;
class TfFormBase;

namespace widgets {
class GridTableView;
}

// The tool bar "Principal" of the report definition windows: their own buttons first, then the
// export drop-down, the grid settings and the record moves, put at the top of the layout.
widgets::BarManager* CreaBarrasInformes(TfFormBase& form, const QString& nombre, const QList<widgets::BarItem>& propios, QLayout& layout);
// The shared commands of that bar (exports, grid settings, moves) on the view; false for a
// command that is not one of them.
bool EjecutaComandoBarraInformes(TfFormBase& form, widgets::GridTableView& vista, const QString& nombre);
