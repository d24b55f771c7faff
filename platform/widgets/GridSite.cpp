/*
 * Draws the grid's rows on top of QTableView and handles its keys, mouse and cell editors, while
 * GridTableView holds the options and GridModel maps view rows to data rows or groups. Ordinary
 * cells are painted by the base class; group rows, the row indicator and the grid lines go over
 * them afterwards. Keys and clicks lead to calls on the view or the table, with the row being
 * inserted as a special case that Enter posts and Esc cancels. Since a layout pass can run for
 * each row inserted, the last full layout is remembered and a shorter pass is used while just the
 * rows have changed.
 */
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
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOptionViewItem>

namespace widgets {

namespace {

// The site's rows: all of one height, none hidden or moved, so that the rows taken out anywhere
// leave the sections as the last ones taken out would. Qt's own handling of a removal looks at
// every section of the header.
class UniformRowHeader : public QHeaderView {
public:
    explicit UniformRowHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

    void setModel(QAbstractItemModel* model) override
    {
        // The base class does not know of the connection made below, so it is cut from the old
        // model here.
        if (QAbstractItemModel* old = this->model())
            disconnect(old, &QAbstractItemModel::rowsRemoved, this, nullptr);
        QHeaderView::setModel(model);
        if (!model)
            return;
        // Must follow QHeaderView::setModel(), which makes the connection being cut; done earlier,
        // both handlers would run on a removal.
        disconnect(model, &QAbstractItemModel::rowsRemoved, this, nullptr);
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& parent) {
            // Rows removed under a parent are not rows of this header.
            if (parent.isValid())
                return;
            // The sections past the model's rows go; the count alone (initializeSections())
            // would look at every section left for hidden ones.
            const int rows = this->model()->rowCount();
            // With 100 rows and 3 removed, the call is for section 96 and leaves sections 0 to 96.
            // With no rows left there is no last section to name, so the other form is used.
            if (rows > 0)
                initializeSections(rows - 1, rows - 1);
            else
                initializeSections();
        });
    }
};

} // namespace

GridSite::GridSite(GridTableView* view) : QTableView(view), m_view(view)
{
    setSortingEnabled(false);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab leaves the grid; in a cell's editor it goes along the row (moveCursor).
    setTabKeyNavigation(false);
    // Comes before the calls on verticalHeader() below, which have to reach the new header.
    setVerticalHeader(new UniformRowHeader(this));
    verticalHeader()->hide();
    // Rows take the default section size, so updateRowHeight() can set their height with one
    // value.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The short pass in updateGeometries() counts whole rows and depends on this mode.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    updateRowHeight();
}

void GridSite::setRootIsDecorated(bool on)
{
    if (m_rootDecorated == on)
        return;
    m_rootDecorated = on;
    viewport()->update();
}

// The logical index of the first visible column as shown on screen, so it follows columns the user
// has moved. -1 when there are no visible columns.
int GridSite::indentedColumn() const
{
    const QHeaderView* h = header();
    for (int v = 0; v < h->count(); ++v) {
        const int logical = h->logicalIndex(v);
        if (!h->isSectionHidden(logical))
            return logical;
    }
    return -1;
}

QRect GridSite::indentedRect(const QRect& cell) const
{
    QRect r = cell;
    // The indent cannot exceed the cell: an indent of 40 in a column 25 wide takes 25.
    const int indent = qMin(m_view->firstColumnIndent(), r.width());
    if (isRightToLeft())
        r.setRight(r.right() - indent);
    else
        r.setLeft(r.left() + indent);
    return r;
}

// Qt places a cell's editor by this rectangle, so in the indented column of a data row it has to
// begin after the indent. Group rows keep the plain cell.
QRect GridSite::visualRect(const QModelIndex& index) const
{
    const QRect cell = QTableView::visualRect(index);
    if (cell.isEmpty() || index.column() != indentedColumn() || m_view->model()->dataRowOf(index) < 0)
        return cell;
    return indentedRect(cell);
}

// Takes the larger of the style's height for a line of text and the delegate's size hints for the
// first data row, over its visible columns. That one row stands for the rest, as the rows share
// one height. Without a model or a data row, the line of text alone decides.
void GridSite::updateRowHeight()
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    // An accented capital and a descender, to cover the height of a text line.
    option.text = QStringLiteral("Ág");
    int height = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height();
    const GridModel* model = m_view->model();
    // Stays false until a data row has been measured, which tells rowsInserted() to try again.
    m_heightFromRow = false;
    if (model && itemDelegate()) {
        const int rows = model->rowCount();
        int first = 0;
        // Skips the rows that show no record, such as the group rows at the top.
        while (first < rows && model->dataRowOf(model->index(first, 0)) < 0)
            ++first;
        if (first < rows) {
            m_heightFromRow = true;
            const QHeaderView* h = header();
            for (int c = 0; c < model->columnCount(); ++c)
                if (!h || !h->isSectionHidden(c))
                    height = qMax(height, itemDelegate()->sizeHint(option, model->index(first, c)).height());
        }
    }
    // Setting the size makes the header lay out its sections again, so an unchanged height is not
    // set.
    if (verticalHeader()->defaultSectionSize() != height)
        verticalHeader()->setDefaultSectionSize(height);
}

void GridSite::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QTableView::rowsInserted(parent, start, end);
    // Once a data row has given the height, further rows do not change it, and inserting them
    // costs no measuring.
    if (!m_heightFromRow)
        updateRowHeight();
}

void GridSite::reset()
{
    QTableView::reset();
    updateRowHeight();
}

// Fills now with the things the layout depends on apart from the row count, and tells whether they
// equal those of the last full pass. The total height of the rows enters just as allFit, so adding
// rows counts as a change when they cease to fit.
bool GridSite::laidOutFor(Laid& now) const
{
    const QHeaderView* h = horizontalHeader();
    int height = 0;
    // The height the header gets at the top: its size hint, kept between its minimum and maximum.
    if (!h->isHidden())
        height = qMin(qMax(h->minimumHeight(), h->sizeHint().height()), h->maximumHeight());
    now.margins = QMargins(0, height, 0, 0);
    now.viewport = viewport()->geometry();
    now.header = h->geometry();
    now.headerLength = h->length();
    now.headerCount = h->count();
    now.size = size();
    now.horizontalPolicy = horizontalScrollBarPolicy();
    now.verticalPolicy = verticalScrollBarPolicy();
    // The scroll bars' size hints, which it reads, are costly to measure on every row.
    now.frameWidth = frameWidth();
    // The largest viewport is taken over from the last pass as long as the size, scroll bar
    // policies, frame and margins it rests on are the same.
    now.maximumViewport = m_laid && m_laid->size == now.size && m_laid->horizontalPolicy == now.horizontalPolicy
            && m_laid->verticalPolicy == now.verticalPolicy && m_laid->frameWidth == now.frameWidth
            && m_laid->margins == viewportMargins()
        ? m_laid->maximumViewport
        : maximumViewportSize();
    const QSize max = now.maximumViewport;
    now.allFit = max.width() >= now.headerLength && max.height() >= verticalHeader()->length();
    // The real margins are compared too, as they may differ from those the header now asks for.
    return m_laid && *m_laid == now && viewportMargins() == now.margins;
}

void GridSite::updateGeometries()
{
    Laid now;
    // The short pass is valid just for a hidden row header, scrolling by item and an unchanged
    // layout. Otherwise the base class does the whole job and its result is recorded.
    if (!verticalHeader()->isHidden() || verticalScrollMode() != ScrollPerItem || !laidOutFor(now)) {
        QTableView::updateGeometries();
        // Cleared before measuring again, so that laidOutFor() asks for the largest viewport
        // afresh instead of reusing the old one.
        m_laid.reset();
        laidOutFor(now);
        m_laid = now;
        return;
    }
    // The rows that fit at the end, as QTableView counts them (rows are never hidden here).
    QHeaderView* rows = verticalHeader();
    const int rowCount = rows->count();
    const int viewportHeight = now.allFit ? now.maximumViewport.height() : viewport()->height();
    int inViewport = 0;
    // Counts from the last row upwards. With a viewport of 100 and rows of 30, the heights 30, 60
    // and 90 fit and 120 does not, so 3 rows fit; of 10 rows the scroll bar then ends at 7.
    for (int height = 0, row = rowCount - 1; row >= 0; --row) {
        height += rows->sectionSize(rows->logicalIndex(row));
        if (height > viewportHeight)
            break;
        ++inViewport;
    }
    // A viewport lower than one row still counts as one, so the last row can be scrolled to.
    inViewport = qMax(inViewport, 1);
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, rowCount - inViewport);
    bar->setPageStep(inViewport);
    if (inViewport >= rowCount)
        rows->setOffset(0);
    bar->setSingleStep(1);
    // At the end the last row is aligned with the bottom edge, which may leave a row cut at the
    // top; elsewhere a whole row starts at the top.
    if (bar->maximum() > 0 && bar->value() == bar->maximum())
        rows->setOffsetToLastSection();
    else
        rows->setOffsetToSectionPosition(bar->value());
    // Skips QTableView's version on purpose, since that is the full pass being avoided, but keeps
    // what the item view itself does, such as placing open editors.
    QAbstractItemView::updateGeometries();
}

void GridSite::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        // Both are derived from the palette and font, and drawGroupRow() makes them again when
        // next needed.
        m_groupBackground = QColor();
        m_boldFont.reset();
    }
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        m_laid.reset();
    QTableView::changeEvent(event);
    // After the base class has handled the change, so that the measuring sees its result.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateRowHeight();
}

void GridSite::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Sent for sideways moves alone; scrolling by rows does not emit it.
    if (dx != 0)
        Q_EMIT scrolled();
}

// The group a view row stands for, or -1 for a data row and in a grid without grouping.
int GridSite::groupAt(int row) const
{
    const GridModel* model = m_view->model();
    return model->isGrouped() ? model->groupOf(model->index(row, 0)) : -1;
}

void GridSite::toggleGroup(int group)
{
    m_view->setExpanded(group, !m_view->isExpanded(group));
}

// Paints a group row over the cells the base class drew there: background, expand sign, bold text
// cut with an ellipsis, and a line below. It works in viewport coordinates and changes the
// painter's font and pen.
void GridSite::drawGroupRow(QPainter* painter, int row, int group, const QRect& rowRect) const
{
    const GridModel* model = m_view->model();
    const GridModel::Group& g = model->groups()[size_t(group)];
    const bool selected = selectionModel() && selectionModel()->isSelected(model->index(row, 0));
    const bool current = currentIndex().isValid() && currentIndex().row() == row;
    // Made once and kept until changeEvent() drops it.
    if (!m_groupBackground.isValid())
        m_groupBackground = palette().color(QPalette::Button).lighter(106);
    painter->fillRect(rowRect, selected || current ? palette().color(QPalette::Highlight) : m_groupBackground);
    const int offset = header()->offset();
    // The right edge of the expand sign, moved by the horizontal scrolling. At level 1 with an
    // indentation of 20 and an offset of 15 it is 20 * 2 - 15 = 25, so the sign covers 5 to 24.
    // mousePressEvent() computes the same range, and the two must change together.
    const int branchRight = indentation() * (g.level + 1) - offset;
    QStyleOption sign;
    sign.initFrom(this);
    sign.rect = QRect(branchRight - indentation(), rowRect.y(), indentation(), rowRect.height());
    sign.state = QStyle::State_Item | QStyle::State_Children | (model->isExpanded(group) ? QStyle::State_Open : QStyle::State_None);
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &sign, painter, this);
    painter->setPen(selected || current ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::WindowText));
    if (!m_boldFont) {
        m_boldFont = font();
        m_boldFont->setBold(true);
    }
    painter->setFont(*m_boldFont);
    // The text starts 4 pixels after the sign and ends 4 before the row's end: in a row 300 wide
    // with branchRight 25 it starts at 29 and is 267 wide. A narrow viewport gives width 0, not a
    // negative one.
    const QRect textRect(branchRight + 4, rowRect.y(), qMax(0, rowRect.width() - branchRight - 8), rowRect.height());
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                      painter->fontMetrics().elidedText(model->groupText(group), Qt::ElideRight, textRect.width()));
    // The same painter goes on to the next rows, so the bold font must not stay set.
    painter->setFont(font());
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(rowRect.bottomLeft(), rowRect.bottomRight());
}

// Draws a small triangle pointing right, in the last indentation step before the cell. With that
// step at 20 to 39 and a size of 8, x is 39 - 20 + 6 + 1 = 26, and the tip lies at 30.
void GridSite::drawIndicator(QPainter* painter, const QRect& indent) const
{
    const int size = qMin(indent.height() - 4, 8);
    const int x = indent.right() - indentation() + (indentation() - size) / 2 + 1;
    const int y = indent.center().y();
    // The caller goes on using the painter, so antialiasing, pen and brush are put back at the
    // end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(palette().color(QPalette::WindowText));
    const QPoint tri[3] = {QPoint(x, y - size / 2), QPoint(x, y + size / 2), QPoint(x + size / 2, y)};
    painter->drawPolygon(tri, 3);
    painter->restore();
}

// Collects the x of the last pixel of the visible columns, leaving out those beyond the viewport:
// a column at 0 that is 80 wide gives 79. The vector is the caller's, so its memory is reused from
// paint to paint.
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

void GridSite::paintEvent(QPaintEvent* event)
{
    const GridModel* model = m_view->model();
    const int rows = model->rowCount();
    const QRect area = event->rect();
    const int first = rows > 0 ? rowAt(area.top()) : -1;
    // With no row at the top of the area, -2 keeps last below first. Where the area reaches below
    // the last row, rowAt() gives -1 and the last row is meant.
    const int last = first < 0 ? -2 : (rowAt(area.bottom()) < 0 ? rows - 1 : rowAt(area.bottom()));
    const int width = viewport()->width();
    const int offset = header()->offset();
    const int indent = m_view->firstColumnIndent();
    const int indented = indentedColumn();
    const int indentX = indented >= 0 ? header()->sectionViewportPosition(indented) : -offset;

    // Under the cells: the odd rows' colour, after the indent.
    if (m_view->oddRowColor() && first >= 0) {
        // This painter has to end with the block, because the base class opens its own on the same
        // viewport, and a device takes one at a time.
        QPainter p(viewport());
        for (int r = first; r <= last; ++r) {
            const int record = model->dataRowOf(model->index(r, 0));
            // Odd and even go by the record, not by the line on screen, so group rows in between
            // do not shift the stripes. Selected rows are left to the selection colour.
            if (record < 0 || record % 2 == 0 || selectionModel()->isRowSelected(r, QModelIndex()))
                continue;
            const int x = indentX + indent;
            p.fillRect(QRect(x, rowViewportPosition(r), width - x, rowHeight(r)), *m_view->oddRowColor());
        }
    }

    // What every row of this paint shares is found once: where the column lines fall; the cells'
    // text layouts are kept from one paint to the next.
    auto* cells = qobject_cast<GridDelegate*>(itemDelegate());
    // With a delegate of another class the cells are painted without the shared layouts.
    if (cells)
        cells->beginPaint();
    QTableView::paintEvent(event);
    if (cells)
        cells->endPaint();

    // Over them: the group rows across the width, the indicator in the indent, the grid lines.
    if (first >= 0) {
        // Taken once for the paint and used for each of its rows.
        columnEdges(m_columnEdges);
        const GridTableView::GridLines lines = m_view->gridLines();
        const QColor color = m_view->m_gridLineColor.isValid() ? m_view->m_gridLineColor : palette().color(QPalette::Button);
        // -1 when the indicator is off or the current row shows no record; the test in the loop
        // then fails for each row.
        const int focused = m_view->indicatorVisible() ? model->dataRowOf(currentIndex()) : -1;
        QPainter p(viewport());
        for (int r = first; r <= last; ++r) {
            const QRect rowRect(0, rowViewportPosition(r), width, rowHeight(r));
            if (const int group = groupAt(r); group >= 0) {
                drawGroupRow(&p, r, group, rowRect);
                // A group row spans the full width, so it gets neither column lines nor an
                // indicator.
                continue;
            }
            if (focused >= 0 && model->dataRowOf(model->index(r, 0)) == focused)
                drawIndicator(&p, QRect(indentX, rowRect.y(), indent, rowRect.height()));
            if (lines == GridTableView::GridLines::Vertical || lines == GridTableView::GridLines::Both)
                for (int x : m_columnEdges)
                    p.fillRect(QRect(x, rowRect.top(), 1, rowRect.height()), color);
            if (lines == GridTableView::GridLines::Horizontal || lines == GridTableView::GridLines::Both)
                p.fillRect(QRect(rowRect.left(), rowRect.bottom(), rowRect.width(), 1), color);
        }
    }

    // Group rows count here too, so the text for an empty grid appears just when nothing at all is
    // listed.
    if (rows > 0)
        return;
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::PlaceholderText));
    p.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop, m_view->noDataText());
}

// Whether the current cell lies in the record being inserted. The model's insertRow() is negative
// while there is none, which must not be taken for the -1 of a row without a record.
bool GridSite::onInsertRow() const
{
    const int row = m_view->model()->insertRow();
    return row >= 0 && m_view->model()->dataRowOf(currentIndex()) == row;
}

// The table has to be in Browse state, so a record already being edited or inserted prevents
// starting another from the keyboard.
bool GridSite::mayAppend() const
{
    const GridTableView::Options& o = m_view->options();
    const dataset::MemTable* t = m_view->table();
    return o.editing && o.appending && t && t->isActive() && !t->isReadOnly() && t->state() == dataset::MemTable::State::Browse;
}

// Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press instead of
// triggering a shortcut, and keyPressEvent() then posts or cancels the row. While a cell editor is
// open, this is left to the base class.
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
    return QTableView::event(event);
}

// Writes the open editor's value and closes it. True also when no editor is open; false when the
// value was refused, in which case it has been dropped and the error reported.
bool GridSite::postEditor()
{
    QWidget* editor = state() == QAbstractItemView::EditingState ? indexWidget(currentIndex()) : nullptr;
    if (!editor)
        return true;
    try {
        // The cast is unchecked, so editing depends on the item delegate being a GridDelegate.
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
    // NoHint keeps closeEditor() from posting the record being inserted, which it does for
    // SubmitModelCache.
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
    // The base class goes first, so the editor is closed before the post changes the table.
    QTableView::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache && onInsertRow()) {
        dataset::MemTable* t = m_view->table();
        guarded([t] { t->post(); });
    }
}

void GridSite::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    dataset::MemTable* t = m_view->table();
    const QWidget* now = QApplication::focusWidget();
    // Focus going to an editor or another widget within the view does not count as leaving the
    // grid.
    const bool inside = now && (now == m_view || m_view->isAncestorOf(now));
    // Drops just a new record in which nothing was entered; a modified one stays.
    if (!inside && m_view->options().cancelOnExit && m_view->model()->insertRow() >= 0 && t && !t->isModified())
        guarded([t] { t->cancel(); });
}

// The order of the tests matters, since an earlier one takes the key from those below: Enter on
// the row being inserted posts it and does not reach the double-click handler. While a cell is
// being edited, keys go straight to the base class.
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
        // The test row >= 0 is needed in an empty table, where the missing row, -1, would equal
        // rowCount() - 1.
        if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier && mayAppend() && row >= 0
            && row == m_view->rowCount() - 1) {
            m_view->insertRecord(true);
            event->accept();
            return;
        }
        // There is no return after the insertion: the key goes on to the base class, which can
        // open the editor with the typed character. Ctrl and Alt combinations are commands, not
        // text, and start no record.
        if (m_view->model()->rowCount() == 0 && mayAppend() && !event->text().isEmpty() && event->text().front().isPrint()
            && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            m_view->insertRecord(true);
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier && m_view->options().deleting) {
            m_view->deleteFocusedRecords();
            event->accept();
            return;
        }
        // On a group row + opens it, - closes it, * opens it and every group inside it.
        if (const int group = currentIndex().isValid() ? groupAt(currentIndex().row()) : -1;
            group >= 0 && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus || event->key() == Qt::Key_Asterisk)) {
            if (event->key() == Qt::Key_Asterisk)
                expandWithin(group);
            else
                m_view->setExpanded(group, event->key() == Qt::Key_Plus);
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
    QTableView::keyPressEvent(event);
}

// Picks the cell that a cursor key or Tab leads to. Group rows react to Left and Right like the
// nodes of a tree; on data rows the columns that take no focus are passed over. Returning the
// current index means that the cursor stays.
QModelIndex GridSite::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    const bool forward = cursorAction == MoveRight || cursorAction == MoveNext;
    const bool across = forward || cursorAction == MoveLeft || cursorAction == MovePrevious;
    const GridModel* model = m_view->model();
    if (!current.isValid())
        return QTableView::moveCursor(cursorAction, modifiers);
    // Home and End go to the first and last row, as in a list, the column kept.
    if (cursorAction == MoveHome || cursorAction == MoveEnd)
        return model->rowCount() > 0 ? model->index(cursorAction == MoveHome ? 0 : model->rowCount() - 1, current.column()) : current;
    if (const int group = groupAt(current.row()); group >= 0 && (cursorAction == MoveLeft || cursorAction == MoveRight)) {
        const bool open = cursorAction == (isRightToLeft() ? MoveLeft : MoveRight);
        // The first press opens or closes the group and stays on its row. If it is already so, the
        // opening key goes to the row below and the closing key to the parent group.
        if (open != m_view->isExpanded(group)) {
            m_view->setExpanded(group, open);
            return current;
        }
        if (open)
            return current.row() + 1 < model->rowCount() ? model->index(current.row() + 1, current.column()) : current;
        const int parent = model->groups()[size_t(group)].parent;
        return parent >= 0 ? model->indexOfGroup(parent, current.column()) : current;
    }
    if (!across || model->dataRowOf(current) < 0)
        return QTableView::moveCursor(cursorAction, modifiers);
    // Next and Previous (Tab in a cell's editor) go along the row, then on to the next or previous
    // row; Left and Right are the platform's unless a column takes no focus.
    const bool wraps = cursorAction == MoveNext || cursorAction == MovePrevious;
    // Tab has to do its own search in any case; the arrows need it just when some column takes no
    // focus.
    bool skips = wraps;
    for (const GridColumn* c : m_view->columns())
        skips = skips || !c->isFocusable();
    if (!skips)
        return QTableView::moveCursor(cursorAction, modifiers);
    const QHeaderView* h = header();
    // Columns are counted in visual order, which runs from right to left in a mirrored layout.
    // There the Right arrow steps by -1, while Tab still steps by 1.
    const int step = isRightToLeft() && !wraps ? (forward ? -1 : 1) : (forward ? 1 : -1);
    int row = model->dataRowOf(current);
    int visual = h->visualIndex(current.column());
    // Bounds the search if no visible column takes focus. With 4 columns there are 10 tries,
    // enough to finish the row and go through a whole further one.
    for (int tries = 0; tries < 2 * h->count() + 2; ++tries) {
        visual += step;
        if (visual < 0 || visual >= h->count()) {
            if (!wraps)
                return current;
            row += step;
            // A record being inserted counts as one row more: with 10 data rows, row 10 can then
            // be reached.
            if (row < 0 || row >= model->dataRowCount() + (model->insertRow() >= 0 ? 1 : 0))
                return current;
            // Going forward the next row starts at its first column, going back at its last.
            visual = step > 0 ? 0 : h->count() - 1;
        }
        const int logical = h->logicalIndex(visual);
        const GridColumn* column = m_view->column(logical);
        if (!h->isSectionHidden(logical) && column && column->isFocusable())
            return model->indexOfDataRow(row, logical);
    }
    return current;
}

void GridSite::expandWithin(int group)
{
    m_view->setExpanded(group, true);
    // Looked up after setExpanded(), so the reference is taken from the groups as they are then.
    const GridModel::Group& g = m_view->model()->groups()[size_t(group)];
    // Loops over a copy of the children, because the nested calls expand groups and may change the
    // model's list meanwhile.
    for (const int child : std::vector<int>(g.children))
        expandWithin(child);
}

void GridSite::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int row = rowAt(at.y());
    if (const int group = row >= 0 && event->button() == Qt::LeftButton ? groupAt(row) : -1; group >= 0) {
        // The same right edge that drawGroupRow() gives the sign. Just a left press on the sign
        // toggles the group; elsewhere on the row the base class selects as usual.
        const int signRight = indentation() * (m_view->model()->groups()[size_t(group)].level + 1) - header()->offset();
        if (at.x() >= signRight - indentation() && at.x() < signRight) {
            toggleGroup(group);
            event->accept();
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

void GridSite::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // A double click toggles the group wherever it falls on the row, not just on the sign.
    if (const int group = index.isValid() && event->button() == Qt::LeftButton ? groupAt(index.row()) : -1; group >= 0) {
        toggleGroup(group);
        event->accept();
        return;
    }
    // With a handler set, the double click does not reach the base class, so it does not open an
    // editor as well.
    if (index.isValid() && m_view->model()->dataRowOf(index) >= 0 && m_view->hasCellDoubleClickHandler()) {
        m_view->cellDoubleClick();
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

} // namespace widgets
