/*
 * Paints a strip of summary cells lined up with the grid's columns and offers a menu to change a
 * column's summary. Painting and the menu both find a cell through cellRect, which asks the header
 * for position and width each time, so no geometry is stored here. Texts and summary kinds belong
 * to the view; a menu choice goes back to it through setFooterSummary.
 */
#include "platform/widgets/GridFooter.h"

#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridHeader.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/UiTexts.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QPainter>
#include <QtGui/QActionGroup>
#include <QtWidgets/QMenu>

namespace widgets {

GridFooter::GridFooter(GridTableView* view) : QWidget(view), m_view(view)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize GridFooter::sizeHint() const
{
    return QSize(100, fontMetrics().height() + 8);
}

// A null or hidden column gives an empty rectangle, which paintEvent skips and which contains no
// point for the menu to hit.
QRect GridFooter::cellRect(const GridColumn* column) const
{
    if (!column || !column->isVisible())
        return {};
    const GridHeader* h = m_view->header();
    const int i = column->index();
    // The footer is the viewport's sibling, not its ancestor: map through the screen.
    const int x = mapFromGlobal(m_view->site()->viewport()->mapToGlobal(QPoint(h->sectionViewportPosition(i), 0))).x();
    return QRect(x, 0, h->sectionSize(i), height());
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(rect().topLeft(), rect().topRight());
    for (GridColumn* c : m_view->columns()) {
        const QRect r = cellRect(c);
        if (r.isEmpty())
            continue;
        const QString text = m_view->footerSummaryText(c);
        if (text.isEmpty())
            continue;
        // A column 100 pixels wide leaves a box of 96 and, with 3 pixels of padding on each side,
        // 90 for the text. Text that is too long loses its left part, so its end stays readable.
        const QRect box = r.adjusted(2, 2, -2, -2);
        p.setPen(palette().color(QPalette::Mid));
        // drawRect with a one-pixel pen reaches one pixel past the rectangle's width and height,
        // hence the -1.
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(box.adjusted(3, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(text, Qt::ElideLeft, box.width() - 6));
    }
}

void GridFooter::contextMenuEvent(QContextMenuEvent* event)
{
    GridColumn* column = nullptr;
    for (GridColumn* c : m_view->columns())
        if (cellRect(c).contains(event->pos()))
            column = c;
    if (!column)
        return;
    // A column without a summary item gets None checked; if it has several items, the last one
    // decides.
    SummaryKind current = SummaryKind::None;
    for (const GridSummaryItem& item : m_view->footerSummaries())
        if (item.column == column)
            current = item.kind;
    QMenu menu(this);
    auto* group = new QActionGroup(&menu);
    const std::pair<SummaryKind, UiText> kinds[] = {
        {SummaryKind::Sum, UiText::SummarySum},         {SummaryKind::Min, UiText::SummaryMin},
        {SummaryKind::Max, UiText::SummaryMax},         {SummaryKind::Count, UiText::SummaryCount},
        {SummaryKind::Average, UiText::SummaryAverage}, {SummaryKind::None, UiText::SummaryNone},
    };
    for (const auto& [kind, text] : kinds) {
        QAction* a = menu.addAction(uiText(text));
        a->setCheckable(true);
        a->setChecked(kind == current);
        group->addAction(a);
        // A lambda could not capture a structured binding before C++20, so the kind is copied to a
        // plain variable.
        const SummaryKind k = kind;
        connect(a, &QAction::triggered, this, [this, column, k] { m_view->setFooterSummary(column, k); });
    }
    menu.exec(event->globalPos());
}

} // namespace widgets
