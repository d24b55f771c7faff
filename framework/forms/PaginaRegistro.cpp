/*
 * Paints a plain widget with the style's tab page frame, filling in by hand the options that a
 * real tab widget would supply for a bar on top.
 */
#include "framework/forms/PaginaRegistro.h"

#include <QtWidgets/QStyleOption>
#include <QtWidgets/QStylePainter>
#include <QtWidgets/QTabBar>

PaginaRegistro::PaginaRegistro(QWidget* parent) : QWidget(parent) {}

void PaginaRegistro::paintEvent(QPaintEvent*)
{
    QStylePainter pintor(this);
    QStyleOptionTabWidgetFrame opcion;
    opcion.initFrom(this);
    opcion.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    opcion.shape = QTabBar::RoundedNorth;
    pintor.drawPrimitive(QStyle::PE_FrameTabWidget, opcion);
}
