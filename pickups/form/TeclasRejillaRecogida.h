#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

class ComandosFormulario;
class QWidget;

namespace recogidas {

// Keys of a grid of the pickup form that press a button of its page, through the form's commands
// (so a hidden or disabled button does nothing): the + of either keyboard (the detail grids' own
// "[+] Nuevo" key, RejillasFormulario::TeclaNuevo) and Supr.
// Installed on the grid and the widgets inside it.
void TeclasRejillaRecogida(QWidget& rejilla, ComandosFormulario& comandos, const QHash<int, QString>& botones);

} // namespace recogidas
