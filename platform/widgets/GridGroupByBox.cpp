/*
 * Draws the grouped columns as descending steps and turns clicks, drags and drops on them into
 * calls on the view. itemRect works out each place from the view's current grouping, and painting,
 * hit testing and drop placing all use it, so they agree without stored geometry. A press
 * remembers its item; from there either a long enough move starts a drag or a release on the same
 * item reverses its sort order. Dragged columns travel in the format shared with GridHeader, and a
 * drop counts when it names this same view.
 */
#include "platform/widgets/GridGroupByBox.h"

#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridHeader.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/UiTexts.h"

#include <QtCore/QMimeData>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QDrag>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

namespace widgets {

namespace {

// The space around the items, then the horizontal gap between one item and the next.
constexpr int kMargin = 6;
constexpr int kStep = 10;

} // namespace

GridGroupByBox::GridGroupByBox(GridTableView* view) : QWidget(view), m_view(view)
{
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Each level after the first adds half an item's height. With a font 16 pixels high an item is 24,
// so three levels need 12 + 24 + 2 * 12 = 60. At least one level is counted, which leaves room for
// the prompt when nothing is grouped.
QSize GridGroupByBox::sizeHint() const
{
    const int item = fontMetrics().height() + 8;
    const int levels = qMax(1, int(m_view->groupedColumns().size()));
    return QSize(200, kMargin * 2 + item + (levels - 1) * (item / 2));
}

// An item's x depends on the captions before it, so the widths are added up from the start. With
// items 24 high and a first one 80 wide, the second begins at x = 6 + 80 + 10 = 96 and y = 6 + 12
// = 18. An index outside the grouping gives an empty rectangle.
QRect GridGroupByBox::itemRect(int groupIndex) const
{
    const QList<GridColumn*> grouped = m_view->groupedColumns();
    const int h = fontMetrics().height() + 8;
    int x = kMargin;
    for (int i = 0; i < grouped.size(); ++i) {
        // The extra 24 pixels are the 6 before the caption and the 18 after it, where paintEvent
        // puts the sort triangle.
        const int w = fontMetrics().horizontalAdvance(grouped[i]->caption()) + 24;
        const QRect r(x, kMargin + i * (h / 2), w, h);
        if (i == groupIndex)
            return r;
        x += w + kStep;
    }
    return {};
}

void GridGroupByBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Dark));
    const QList<GridColumn*> grouped = m_view->groupedColumns();
    if (grouped.isEmpty()) {
        p.setPen(palette().color(QPalette::BrightText));
        p.drawText(rect().adjusted(kMargin, 0, -kMargin, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   uiText(UiText::GridGroupByBoxPrompt));
        return;
    }
    for (int i = 0; i < grouped.size(); ++i) {
        const QRect r = itemRect(i);
        p.fillRect(r, palette().color(QPalette::Button));
        p.setPen(palette().color(QPalette::Shadow));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(r.adjusted(6, 0, -18, 0), Qt::AlignVCenter | Qt::AlignLeft, grouped[i]->caption());
        // Any order other than descending is drawn as an upward triangle.
        const bool desc = grouped[i]->sortOrder() == dataset::GridView::SortOrder::Descending;
        const int cx = r.right() - 10, cy = r.center().y();
        QPoint tri[3];
        if (desc) {
            tri[0] = QPoint(cx - 4, cy - 2);
            tri[1] = QPoint(cx + 4, cy - 2);
            tri[2] = QPoint(cx, cy + 3);
        } else {
            tri[0] = QPoint(cx - 4, cy + 2);
            tri[1] = QPoint(cx + 4, cy + 2);
            tri[2] = QPoint(cx, cy - 3);
        }
        p.setBrush(palette().color(QPalette::ButtonText));
        p.drawPolygon(tri, 3);
        // With the triangle's brush left on, the next item's drawRect would fill its box in the
        // colour of its caption.
        p.setBrush(Qt::NoBrush);
    }
}

int GridGroupByBox::itemAt(const QPoint& pos) const
{
    for (int i = 0; i < m_view->groupedColumns().size(); ++i)
        if (itemRect(i).contains(pos))
            return i;
    return -1;
}

// Only x matters: left of an item's centre means before that item, and right of the last centre
// means at the end. With centres at 46 and 136, x = 100 gives 1 and x = 200 gives 2.
int GridGroupByBox::dropIndexAt(const QPoint& pos) const
{
    const int n = int(m_view->groupedColumns().size());
    for (int i = 0; i < n; ++i)
        if (pos.x() < itemRect(i).center().x())
            return i;
    return n;
}

void GridGroupByBox::mousePressEvent(QMouseEvent* event)
{
    m_pressPos = event->position().toPoint();
    // -1 rules out both a drag and a click, so other buttons and empty space do neither.
    m_pressItem = event->button() == Qt::LeftButton ? itemAt(m_pressPos) : -1;
}

void GridGroupByBox::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressItem < 0 || !(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    GridColumn* col = m_view->groupedColumns().value(m_pressItem);
    // Cleared before the drag runs, so that a release afterwards is not taken for a click on the
    // item.
    m_pressItem = -1;
    if (!col)
        return;
    auto* mime = new QMimeData;
    // Three parts split by spaces: the view's address, the column's index and the origin.
    // GridHeader ungroups a column whose origin is "box". The address is compared on drop, not
    // followed.
    mime->setData(QString::fromLatin1(GridHeader::mimeType()),
                  QByteArray::number(quintptr(m_view)) + ' ' + QByteArray::number(col->index()) + " box");
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
}

void GridGroupByBox::mouseReleaseEvent(QMouseEvent* event)
{
    const int item = itemAt(event->position().toPoint());
    // item is a valid index here, so the column exists. A descending column turns ascending; one
    // with any other order turns descending.
    if (m_pressItem >= 0 && item == m_pressItem) {
        GridColumn* col = m_view->groupedColumns().value(item);
        const bool desc = col->sortOrder() == dataset::GridView::SortOrder::Descending;
        m_view->setSortOrder(col, desc ? dataset::GridView::SortOrder::Ascending : dataset::GridView::SortOrder::Descending);
    }
    m_pressItem = -1;
}

void GridGroupByBox::contextMenuEvent(QContextMenuEvent* event)
{
    const int item = itemAt(event->pos());
    QMenu menu(this);
    if (item >= 0) {
        GridColumn* col = m_view->groupedColumns().value(item);
        connect(menu.addAction(uiText(UiText::GridRemoveFromGrouping)), &QAction::triggered, this, [this, col] { m_view->ungroup(col); });
        menu.addSeparator();
    }
    connect(menu.addAction(uiText(UiText::GridFullExpand)), &QAction::triggered, this, [this] { m_view->expandAll(); });
    connect(menu.addAction(uiText(UiText::GridFullCollapse)), &QAction::triggered, this, [this] { m_view->collapseAll(); });
    menu.exec(event->globalPos());
}

// A drag from elsewhere lacks this format and does not split into three parts, and one from
// another view has a different address; both are refused. dropEvent repeats the test.
void GridGroupByBox::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QByteArray> parts = event->mimeData()->data(QString::fromLatin1(GridHeader::mimeType())).split(' ');
    if (parts.size() == 3 && parts[0].toULongLong() == quintptr(m_view))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Needs no test of its own, as Qt sends moves to a widget that accepted the drag on entry.
void GridGroupByBox::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
}

void GridGroupByBox::dropEvent(QDropEvent* event)
{
    const QList<QByteArray> parts = event->mimeData()->data(QString::fromLatin1(GridHeader::mimeType())).split(' ');
    if (parts.size() != 3 || parts[0].toULongLong() != quintptr(m_view))
        return;
    GridColumn* col = m_view->column(parts[1].toInt());
    if (!col || !col->isGroupable())
        return;
    // The index is counted with the dragged item still in place. Dropping A behind C in A, B, C
    // gives 3, but once A is taken out its place at the end is 2, hence the decrement for a column
    // that moves to the right.
    int target = dropIndexAt(event->position().toPoint());
    const int current = col->groupIndex();
    if (current >= 0 && current < target)
        --target;
    m_view->groupBy(col, target);
    event->acceptProposedAction();
}

} // namespace widgets
