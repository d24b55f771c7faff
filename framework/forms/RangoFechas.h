#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/Qt>

#include <optional>

class QGridLayout;
class QGroupBox;
class QRadioButton;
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

// The group "rgBuscarFecha" titled " Buscar por fecha de " with the two dates a filter may search
// by, side by side, each a radio button of that component name and caption; none chosen.
struct BuscarPorFecha {
    QGroupBox* grupo = nullptr;
    QRadioButton* primera = nullptr;
    QRadioButton* segunda = nullptr;
};
BuscarPorFecha CreaBuscarPorFecha(QWidget* padre, const QString& nombrePrimera, const QString& textoPrimera, const QString& nombreSegunda,
                                  const QString& textoSegunda);

// Today in each box still empty.
void RangoFechasHoy(widgets::DateEdit& desde, widgets::DateEdit& hasta);
// The day of the box, its typed text taken first; none while it is empty.
std::optional<QDate> DiaFecha(widgets::DateEdit& fecha);
