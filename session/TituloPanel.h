#pragma once

#include <QtCore/QString>

class QWidget;

namespace widgets {
class PaintBox;
}

// The 25-pixel title bar of a panel of the main window: its caption after picture `imagen` of the
// base image list.
widgets::PaintBox* CreaTituloPanel(QWidget* parent, const QString& nombre, const QString& titulo, int imagen);
