#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <utility>

class QWidget;

namespace widgets {
class BarManager;
}

// The tool bar "Otros" of the variant windows ("Exportar informe", "Importar informe"), put on top
// of the window's content.
widgets::BarManager* CreaBarraOtros(QWidget& form, QWidget& contenido, const QString& nombre);
// The same bar with the window's own buttons (component name and caption), in order.
widgets::BarManager* CreaBarraOtros(QWidget& form, QWidget& contenido, const QString& nombre,
                                    const QList<std::pair<QString, QString>>& botones);
