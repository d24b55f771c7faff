#pragma once

#include <QtCore/QString>

class QWidget;

namespace widgets {
class BarManager;
}

// The tool bar "Otros" of the variant windows ("Exportar informe", "Importar informe"), put on top
// of the window's content.
widgets::BarManager* CreaBarraOtros(QWidget& form, QWidget& contenido, const QString& nombre);
