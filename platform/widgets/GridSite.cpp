#include "platform/widgets/GridSite.h"

#include "platform/dataset/MemTable.h"
#include "platform/widgets/ErrorReporter.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridDelegate.h"
#include "platform/widgets/GridHeader.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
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

bool GridSite::onInsertRow() const
{
    const int row = m_view->model()->insertRow();
    return row >= 0 && m_view->model()->dataRowOf(currentIndex()) == row;
}

bool GridSite::mayAppend() const
{
    const GridTableView::Options& o = m_view->options();
    const dataset::MemTable* t = m_view->table();
    return o.editing && o.appending && t && t->isActive() && !t->isReadOnly() && t->state() == dataset::MemTable::State::Browse;
}

bool GridSite::event(QEvent* event)
{
    // Esc and Enter on the row being inserted are the grid's, not the window's.
    if (event->type() == QEvent::ShortcutOverride && state() != QAbstractItemView::EditingState && onInsertRow()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            return true;
        }
    }
    return QTreeView::event(event);
}

bool GridSite::postEditor()
{
    QWidget* editor = state() == QAbstractItemView::EditingState ? indexWidget(currentIndex()) : nullptr;
    if (!editor)
        return true;
    try {
        static_cast<const GridDelegate*>(itemDelegate())->writeEditor(editor, currentIndex());
    } catch (const std::exception& e) {
        // Closed before the report, whose box would take the focus and write the editor again.
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        reportError(e);
        // The box gave the focus back to the editor it had before, now gone.
        activateWindow();
        setFocus(Qt::OtherFocusReason);
        return false;
    }
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void GridSite::cancelEditor()
{
    if (QWidget* editor = state() == QAbstractItemView::EditingState ? indexWidget(currentIndex()) : nullptr)
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

// An editor closed by Enter on the row being inserted posts the row (a failure is reported, the row
// stays); Tab goes on to the next cell of the row.
void GridSite::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTreeView::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache && onInsertRow()) {
        dataset::MemTable* t = m_view->table();
        guarded([t] { t->post(); });
    }
}

void GridSite::focusOutEvent(QFocusEvent* event)
{
    QTreeView::focusOutEvent(event);
    dataset::MemTable* t = m_view->table();
    const QWidget* now = QApplication::focusWidget();
    const bool inside = now && (now == m_view || m_view->isAncestorOf(now));
    if (!inside && m_view->options().cancelOnExit && m_view->model()->insertRow() >= 0 && t && !t->isModified())
        guarded([t] { t->cancel(); });
}

void GridSite::keyPressEvent(QKeyEvent* event)
{
    if (state() != QAbstractItemView::EditingState) {
        if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier && m_view->options().inserting) {
            m_view->insertRecord(false);
            event->accept();
            return;
        }
        // The row being inserted: Esc cancels it, Enter posts it (with the table's checks).
        if (onInsertRow() && event->modifiers() == Qt::NoModifier
            && (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            dataset::MemTable* t = m_view->table();
            const bool cancel = event->key() == Qt::Key_Escape;
            guarded([t, cancel] { cancel ? t->cancel() : t->post(); });
            event->accept();
            return;
        }
        // Down on the last row starts a new one; so does typing into a grid without rows.
        const int row = m_view->model()->dataRowOf(currentIndex());
        if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier && mayAppend() && row >= 0
            && row == m_view->rowCount() - 1) {
            m_view->insertRecord(true);
            event->accept();
            return;
        }
        if (m_view->model()->rowCount() == 0 && mayAppend() && !event->text().isEmpty() && event->text().front().isPrint()
            && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            m_view->insertRecord(true);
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

QModelIndex GridSite::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    const bool forward = cursorAction == MoveRight || cursorAction == MoveNext;
    const bool across = forward || cursorAction == MoveLeft || cursorAction == MovePrevious;
    const GridModel* model = m_view->model();
    if (!across || !current.isValid() || model->dataRowOf(current) < 0)
        return QTreeView::moveCursor(cursorAction, modifiers);
    // Next and Previous (Tab in a cell's editor) go along the row, then on to the next or previous
    // row; Left and Right are the platform's unless a column takes no focus.
    const bool wraps = cursorAction == MoveNext || cursorAction == MovePrevious;
    bool skips = wraps;
    for (const GridColumn* c : m_view->columns())
        skips = skips || !c->isFocusable();
    if (!skips)
        return QTreeView::moveCursor(cursorAction, modifiers);
    const QHeaderView* h = header();
    const int step = isRightToLeft() && !wraps ? (forward ? -1 : 1) : (forward ? 1 : -1);
    int row = model->dataRowOf(current);
    int visual = h->visualIndex(current.column());
    for (int tries = 0; tries < 2 * h->count() + 2; ++tries) {
        visual += step;
        if (visual < 0 || visual >= h->count()) {
            if (!wraps)
                return current;
            row += step;
            if (row < 0 || row >= model->dataRowCount() + (model->insertRow() >= 0 ? 1 : 0))
                return current;
            visual = step > 0 ? 0 : h->count() - 1;
        }
        const int logical = h->logicalIndex(visual);
        const GridColumn* column = m_view->column(logical);
        if (!h->isSectionHidden(logical) && column && column->isFocusable())
            return model->indexOfDataRow(row, logical);
    }
    return current;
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
