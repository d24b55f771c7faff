#include "platform/widgets/PaintBox.h"

namespace widgets {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {}

void PaintBox::paintEvent(QPaintEvent*)
{
    if (m_paint)
        m_paint(this);
}

} // namespace widgets
