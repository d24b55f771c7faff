#include "platform/widgets/GridSite.h"

#include "platform/widgets/GridDelegate.h"
#include "platform/widgets/GridHeader.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyleOptionViewItem>

namespace widgets {

GridSite::GridSite(GridTableView* view) : QTreeView(view), m_view(view)
{
    setUniformRowHeights(true);
    setAllColumnsShowFocus(false);
    setExpandsOnDoubleClick(true);
    setItemsExpandable(true);
    setAnimated(false);
    setSortingEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setIndentation(14);
}

void GridSite::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        m_groupBackground = QColor();
        m_boldFont.reset();
    }
    QTreeView::changeEvent(event);
}

void GridSite::scrollContentsBy(int dx, int dy)
{
    QTreeView::scrollContentsBy(dx, dy);
    if (dx != 0)
        Q_EMIT scrolled();
}

void GridSite::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridModel* model = m_view->model();
    const int group = model->groupOf(index);
    const QRect rowRect(0, option.rect.y(), viewport()->width(), option.rect.height());
    if (group >= 0) {
        const GridModel::Group& g = model->groups()[size_t(group)];
        const bool selected = selectionModel() && selectionModel()->isSelected(index);
        const bool current = currentIndex().isValid() && currentIndex().row() == index.row()
            && currentIndex().internalId() == index.internalId();
        if (!m_groupBackground.isValid())
            m_groupBackground = palette().color(QPalette::Button).lighter(106);
        painter->fillRect(rowRect, selected || current ? palette().color(QPalette::Highlight) : m_groupBackground);
        const int offset = header()->offset();
        const int branchRight = indentation() * (g.level + 1) - offset;
        drawBranches(painter, QRect(-offset, rowRect.y(), branchRight + offset, rowRect.height()), index);
        painter->setPen(selected || current ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::WindowText));
        if (!m_boldFont) {
            m_boldFont = font();
            m_boldFont->setBold(true);
        }
        painter->setFont(*m_boldFont);
        const QRect textRect(branchRight + 4, rowRect.y(), qMax(0, rowRect.width() - branchRight - 8), rowRect.height());
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                          painter->fontMetrics().elidedText(model->groupText(group), Qt::ElideRight, textRect.width()));
        painter->setFont(font());
        painter->setPen(palette().color(QPalette::Mid));
        painter->drawLine(rowRect.bottomLeft(), rowRect.bottomRight());
        return;
    }

    const int record = model->dataRowOf(index);
    const bool selected = selectionModel() && selectionModel()->isRowSelected(index.row(), index.parent());
    if (m_view->oddRowColor() && record % 2 == 1 && !selected) {
        const int firstColumnX = indentation() * (model->groupLevels() + (rootIsDecorated() && !model->isGrouped() ? 1 : 0))
            - header()->offset();
        painter->fillRect(QRect(firstColumnX, rowRect.y(), rowRect.width() - firstColumnX, rowRect.height()), *m_view->oddRowColor());
    }
    QTreeView::drawRow(painter, option, index);

    const GridTableView::GridLines lines = m_view->gridLines();
    if (lines == GridTableView::GridLines::None)
        return;
    // Lines one pixel wide, as a pen of width 1 draws them, filled as rectangles; drawn with the
    // row, before the next row is drawn over anything that spills from it.
    std::vector<int> fresh;
    if (!m_painting)
        columnEdges(fresh);
    const QColor color = m_view->m_gridLineColor.isValid() ? m_view->m_gridLineColor : palette().color(QPalette::Button);
    if (lines == GridTableView::GridLines::Vertical || lines == GridTableView::GridLines::Both)
        for (int x : m_painting ? m_columnEdges : fresh)
            painter->fillRect(QRect(x, rowRect.top(), 1, rowRect.height()), color);
    if (lines == GridTableView::GridLines::Horizontal || lines == GridTableView::GridLines::Both)
        painter->fillRect(QRect(rowRect.left(), rowRect.bottom(), rowRect.width(), 1), color);
}

void GridSite::columnEdges(std::vector<int>& edges) const
{
    edges.clear();
    const QHeaderView* h = header();
    const int width = viewport()->width();
    for (int v = 0; v < h->count(); ++v) {
        const int logical = h->logicalIndex(v);
        if (h->isSectionHidden(logical))
            continue;
        const int x = h->sectionViewportPosition(logical) + h->sectionSize(logical) - 1;
        if (x >= 0 && x < width)
            edges.push_back(x);
    }
}

void GridSite::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    const GridModel* model = m_view->model();
    if (model->groupOf(index) >= 0) {
        QTreeView::drawBranches(painter, rect, index);
        return;
    }
    if (!m_view->indicatorVisible())
        return;
    const QModelIndex current = currentIndex();
    if (!current.isValid() || model->dataRowOf(current) != model->dataRowOf(index))
        return;
    const int size = qMin(rect.height() - 4, 8);
    const int x = rect.right() - indentation() + (indentation() - size) / 2 + 1;
    const int y = rect.center().y();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(palette().color(QPalette::WindowText));
    const QPoint tri[3] = {QPoint(x, y - size / 2), QPoint(x, y + size / 2), QPoint(x + size / 2, y)};
    painter->drawPolygon(tri, 3);
    painter->restore();
}

void GridSite::paintEvent(QPaintEvent* event)
{
    // What every row of this paint shares is found once: where the column lines fall; the cells'
    // text layouts are kept from one paint to the next.
    auto* cells = qobject_cast<GridDelegate*>(itemDelegate());
    if (cells)
        cells->beginPaint();
    columnEdges(m_columnEdges);
    m_painting = true;
    QTreeView::paintEvent(event);
    m_painting = false;
    if (cells)
        cells->endPaint();
    const GridModel* model = m_view->model();
    if (model->rowCount() > 0)
        return;
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::PlaceholderText));
    p.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop, m_view->noDataText());
}

void GridSite::keyPressEvent(QKeyEvent* event)
{
    if (state() != QAbstractItemView::EditingState) {
        if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier && m_view->options().inserting) {
            m_view->insertRecord(false);
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier && m_view->options().deleting) {
            m_view->deleteFocusedRecords();
            event->accept();
            return;
        }
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_view->hasCellDoubleClickHandler()
            && m_view->model()->dataRowOf(currentIndex()) >= 0) {
            m_view->cellDoubleClick();
            event->accept();
            return;
        }
    }
    QTreeView::keyPressEvent(event);
}

void GridSite::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && m_view->model()->dataRowOf(index) >= 0 && m_view->hasCellDoubleClickHandler()) {
        m_view->cellDoubleClick();
        event->accept();
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
}

} // namespace widgets
