#pragma once

#include <QtWidgets/QWidget>

#include <functional>

namespace widgets {

// A control that its owner paints: the paint handler runs inside every paint event, with a
// painter allowed on the box.
class PaintBox : public QWidget {
public:
    explicit PaintBox(QWidget* parent = nullptr);

    void setPaintHandler(std::function<void(PaintBox*)> handler) { m_paint = std::move(handler); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(PaintBox*)> m_paint;
};

} // namespace widgets
