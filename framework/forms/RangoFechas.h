#pragma once

#include <QtCore/QString>
#include <QtCore/Qt>

class QGridLayout;
class QGroupBox;
class QWidget;

namespace widgets {
class DateEdit;
}

// The "Desde" and "Hasta" date boxes of a window's filter in a group box of that title.
struct RangoFechas {
    QGroupBox* grupo = nullptr;
    QGridLayout* rejilla = nullptr; // the boxes in its first two rows or columns; room for more
    widgets::DateEdit* desde = nullptr;
    widgets::DateEdit* hasta = nullptr;
};

// The group box "gbFechas" with the boxes "cdeDesde" and "cdeHasta", each its label's buddy, on
// one row or one under the other.
RangoFechas CreaRangoFechas(QWidget* padre, const QString& titulo, Qt::Orientation orientacion = Qt::Horizontal);

// Today in each box still empty.
void RangoFechasHoy(widgets::DateEdit& desde, widgets::DateEdit& hasta);
