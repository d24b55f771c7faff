/*
 * Paints the column captions with sort arrows and, when switched on, keeps a row of filter widgets
 * under them. rebuildFilterCells makes one cell per column, layoutFilterCells places the cells
 * under their sections, refreshFilterCells fills them from the view's filter and applyCell writes
 * one back. m_cells is indexed by logical column, so a change of columns calls for a rebuild, and
 * m_applying keeps a refresh from touching the cells during a write. A press on a caption ends as
 * a sort click, a resize or a column drag, which this header or the group-by box can receive.
 */
#include "platform/widgets/GridHeader.h"

#include "platform/widgets/ErrorReporter.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/UiTexts.h"

#include <QtCore/QMimeData>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QDrag>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOptionHeader>
#include <QtWidgets/QToolButton>

namespace widgets {

namespace {

using Op = dataset::GridFilterCondition::Operator;

// The text names the operator in the menu and the tooltip; the symbol is the short form for the
// cell's button.
struct OperatorInfo {
    Op op;
    UiText text;
    const char* symbol;
};

// The menu lists the operators in this order, and the first entry is what infoOf falls back to.
constexpr OperatorInfo kHeaderOperators[] = {
    {Op::Equal, UiText::FilterEquals, "="},
    {Op::NotEqual, UiText::FilterNotEquals, "<>"},
    {Op::Less, UiText::FilterLess, "<"},
    {Op::LessOrEqual, UiText::FilterLessOrEqual, "<="},
    {Op::Greater, UiText::FilterGreater, ">"},
    {Op::GreaterOrEqual, UiText::FilterGreaterOrEqual, ">="},
    {Op::Like, UiText::FilterLike, "~"},
    {Op::NotLike, UiText::FilterNotLike, "!~"},
    {Op::Between, UiText::FilterBetween, ".."},
    {Op::NotBetween, UiText::FilterNotBetween, "!.."},
    {Op::InList, UiText::FilterIn, "()"},
    {Op::NotInList, UiText::FilterNotIn, "!()"},
};

// The reference points into the static table, so it stays valid; an operator missing there gives
// the entry for Equal.
const OperatorInfo& infoOf(Op op)
{
    for (const OperatorInfo& i : kHeaderOperators)
        if (i.op == op)
            return i;
    return kHeaderOperators[0];
}

// Split by layoutFilterCells into one pixel above a cell and one below it.
constexpr int kFilterRowMargin = 2;

} // namespace

// The name under which both this header and the group-by box store and look up a dragged column,
// so the two cannot drift apart.
const char* GridHeader::mimeType()
{
    return "application/x-velda-grid-column";
}

GridHeader::GridHeader(GridTableView* view) : QHeaderView(Qt::Horizontal, view), m_view(view)
{
    setSectionsClickable(true);
    // Qt's own section moving stays off because a column drag may also end in the group-by box;
    // startColumnDrag and dropEvent do the moving instead.
    setSectionsMovable(false);
    setHighlightSections(false);
    // Qt's indicator marks a single section, while paintSection draws an arrow on each sorted
    // column.
    setSortIndicatorShown(false);
    setAcceptDrops(true);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setStretchLastSection(false);
    connect(this, &QHeaderView::sectionClicked, this, [this](int logical) {
        if (GridColumn* c = m_view->column(logical))
            m_view->toggleSort(c, QApplication::keyboardModifiers() & Qt::ShiftModifier);
    });
    // The filter cells are plain children of the viewport and do not follow the sections by
    // themselves, so each change of the sections' geometry lays them out again.
    connect(this, &QHeaderView::sectionResized, this, [this] { layoutFilterCells(); });
    connect(this, &QHeaderView::sectionMoved, this, [this] { layoutFilterCells(); });
    connect(this, &QHeaderView::geometriesChanged, this, [this] { layoutFilterCells(); });
}

// Asks the base class by name, since this class's own sizeHint includes the filter row. The result
// is the line between captions and filter cells for painting, mouse presses and cell layout.
int GridHeader::captionHeight() const
{
    return QHeaderView::sizeHint().height();
}

QSize GridHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    if (m_filterRow) {
        // A negative height means not measured yet. A line edit is created once to measure it, as
        // size hints are asked for often. Captions of 24 and a line edit of 22 give 24 + 22 + 2 =
        // 48.
        if (m_filterRowHeight < 0) {
            QLineEdit probe;
            m_filterRowHeight = probe.sizeHint().height() + kFilterRowMargin;
        }
        s.setHeight(s.height() + m_filterRowHeight);
    }
    return s;
}

void GridHeader::setFilterRowVisible(bool on)
{
    if (m_filterRow == on)
        return;
    // Set before the calls below, because rebuildFilterCells and sizeHint both read it.
    m_filterRow = on;
    rebuildFilterCells();
    updateGeometry();
    if (m_view->site())
        m_view->site()->refreshGeometries();
}

// Gives null for a null column and for an index without a cell, which is the case for each column
// while the filter row is off.
QLineEdit* GridHeader::filterEditor(const GridColumn* column) const
{
    const int i = column ? column->index() : -1;
    if (i < 0 || i >= int(m_cells.size()))
        return nullptr;
    return m_cells[size_t(i)].edit;
}

// Throws away the old cells, along with anything typed but not applied, and builds new ones when
// the row is on. Deleting a box deletes the editor, button and menu inside it. The connections
// made here keep a column's index, so they hold only for the columns as they are now.
void GridHeader::rebuildFilterCells()
{
    for (Cell& c : m_cells)
        delete c.box;
    m_cells.clear();
    if (!m_filterRow)
        return;
    const QList<GridColumn*>& columns = m_view->columns();
    // Sized once before the loop, so the reference to a cell stays valid while that cell is
    // filled.
    m_cells.resize(size_t(columns.size()));
    for (int i = 0; i < columns.size(); ++i) {
        GridColumn* col = columns[i];
        Cell& cell = m_cells[size_t(i)];
        cell.box = new QWidget(viewport());
        auto* layout = new QHBoxLayout(cell.box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        if (col->kind() == GridColumn::Kind::CheckBox) {
            cell.combo = new QComboBox(cell.box);
            // The positions carry the meaning: 0 is no filter, 1 true and 2 false. applyCell and
            // refreshFilterCells both count on them.
            cell.combo->addItems({QString(), uiText(UiText::BoolTrue), uiText(UiText::BoolFalse)});
            layout->addWidget(cell.combo);
            // activated comes from a choice by the user and not from setCurrentIndex, so
            // refreshing the cell does not set a filter.
            connect(cell.combo, &QComboBox::activated, this, [this, i] { applyCell(i); });
        } else {
            cell.op = new QToolButton(cell.box);
            cell.op->setObjectName(col->objectName() + QStringLiteral("Operador"));
            cell.op->setAutoRaise(true);
            cell.op->setPopupMode(QToolButton::InstantPopup);
            // A click on the button leaves the focus in the line edit. Taking it away would raise
            // editingFinished and apply the text with the old operator.
            cell.op->setFocusPolicy(Qt::NoFocus);
            // The operators are put in the menu when it is first shown: a grid has many columns.
            auto* menu = new QMenu(cell.op);
            connect(menu, &QMenu::aboutToShow, this, [this, i, menu] {
                if (menu->isEmpty())
                    fillOperatorMenu(menu, i);
            });
            cell.op->setMenu(menu);
            cell.edit = new QLineEdit(cell.box);
            cell.edit->setObjectName(col->objectName() + QStringLiteral("Filtro"));
            cell.edit->setPlaceholderText(QString());
            cell.edit->setFrame(false);
            layout->addWidget(cell.op);
            layout->addWidget(cell.edit, 1);
            connect(cell.edit, &QLineEdit::returnPressed, this, [this, i] { applyCell(i); });
            // Leaving the field applies it as Enter does. setText raises neither signal, so
            // refreshFilterCells can fill the field without filtering.
            connect(cell.edit, &QLineEdit::editingFinished, this, [this, i] { applyCell(i); });
            updateOperatorButton(i);
        }
        // A column that cannot be filtered keeps a disabled cell, so that a cell's index remains
        // its column's logical index.
        cell.box->setEnabled(col->isFilterable());
    }
    refreshFilterCells();
    // Children added to a widget already on screen stay hidden until shown, which this call does
    // as it places them.
    layoutFilterCells();
}

// The choice is kept in the cell. With a value in the field the filter changes at once; with an
// empty field the operator waits until a value is applied. Only cells with a line edit have this
// menu, so edit is not tested.
void GridHeader::fillOperatorMenu(QMenu* menu, int logical)
{
    for (const OperatorInfo& info : kHeaderOperators) {
        QAction* a = menu->addAction(uiText(info.text));
        const Op op = info.op;
        connect(a, &QAction::triggered, this, [this, logical, op] {
            m_cells[size_t(logical)].chosen = op;
            updateOperatorButton(logical);
            if (!m_cells[size_t(logical)].edit->text().isEmpty())
                applyCell(logical);
        });
    }
}

void GridHeader::updateOperatorButton(int logical)
{
    Cell& cell = m_cells[size_t(logical)];
    // A check box column's cell has a combo and no operator button, so callers may pass any cell's
    // index.
    if (!cell.op)
        return;
    const OperatorInfo& info = infoOf(cell.chosen);
    cell.op->setText(m_view->options().filterOperatorDescriptions ? uiText(info.text) : QString::fromLatin1(info.symbol));
    cell.op->setToolTip(uiText(info.text));
}

// The button's text depends on the filterOperatorDescriptions option but is read just when a
// button is updated, so a change of that option needs this call to show.
void GridHeader::refreshOperatorButtons()
{
    for (int i = 0; i < int(m_cells.size()); ++i)
        updateOperatorButton(i);
    layoutFilterCells();
}

void GridHeader::refreshFilterCells()
{
    // During applyCell the cell keeps what the user entered. "a%" under Equal, for example,
    // reaches the view as Like, while the field and its button stay as they were.
    if (m_applying)
        return;
    for (int i = 0; i < int(m_cells.size()); ++i) {
        Cell& cell = m_cells[size_t(i)];
        const auto condition = m_view->columnFilter(m_view->column(i));
        if (cell.combo) {
            // No condition, or one without values, selects the blank item 0; otherwise the first
            // value picks 1 for true or 2 for false.
            int item = 0;
            if (condition && !condition->values.isEmpty())
                item = condition->values.first().toBool() ? 1 : 2;
            cell.combo->setCurrentIndex(item);
            continue;
        }
        // The text goes but the chosen operator stays, so one picked before any value was typed is
        // not lost.
        if (!condition) {
            cell.edit->clear();
            continue;
        }
        cell.chosen = condition->op;
        QStringList parts;
        const GridColumn* col = m_view->column(i);
        for (const core::Variant& v : condition->values) {
            // An image combo's value shows as its description.
            const GridColumn::ImageItem* item = col->kind() == GridColumn::Kind::ImageCombo ? col->imageItemOf(v) : nullptr;
            // A string is shown as it is, so a pattern such as "a%" does not pass through the
            // column's formatting. Other values are formatted by the column.
            if (item && !item->description.isEmpty())
                parts.append(item->description);
            else
                parts.append(v.kind() == core::VariantKind::String ? v.toString() : col->textOf(v));
        }
        cell.edit->setText(parts.join(QLatin1Char(';')));
        updateOperatorButton(i);
    }
}

// Writes one cell to the view as that column's filter. A call that arrives while another is
// running is dropped, such as one from an editingFinished raised by a change of focus on the way.
void GridHeader::applyCell(int logical)
{
    if (m_applying || logical < 0 || logical >= int(m_cells.size()))
        return;
    GridColumn* col = m_view->column(logical);
    Cell& cell = m_cells[size_t(logical)];
    // Cleared by a plain statement after guarded, so this relies on guarded letting no exception
    // through; otherwise later edits and refreshes would be ignored.
    m_applying = true;
    guarded([&] {
        if (cell.combo) {
            const int item = cell.combo->currentIndex();
            // The blank item sends an empty text. The other two send fixed words and not the
            // captions of the combo, which depend on the language of the interface.
            m_view->setColumnFilter(col, Op::Equal, item <= 0 ? QString() : (item == 1 ? QStringLiteral("True") : QStringLiteral("False")));
        } else {
            const QString text = cell.edit->text();
            Op op = cell.chosen;
            // A wildcard turns Equal into Like and NotEqual into NotLike, so "a_b" under Equal is
            // matched as a pattern. The other operators take the text unchanged: "10%" under Less
            // remains Less.
            const bool wildcards = text.contains(u'%') || text.contains(u'_');
            if (wildcards && op == Op::Equal)
                op = Op::Like;
            else if (wildcards && op == Op::NotEqual)
                op = Op::NotLike;
            m_view->setColumnFilter(col, op, text);
        }
    });
    m_applying = false;
}

// Places each cell inside its section, one pixel in from the edges. With a height of 48 and
// captions of 24, a section at x = 200 and 100 wide gets a cell at (201, 25), 98 wide and 22 high.
// Cells of hidden sections are hidden, and so are all cells when no height is left under the
// captions.
void GridHeader::layoutFilterCells()
{
    if (!m_filterRow)
        return;
    const int top = captionHeight();
    const int h = height() - top;
    for (int i = 0; i < int(m_cells.size()); ++i) {
        QWidget* box = m_cells[size_t(i)].box;
        if (isSectionHidden(i) || h <= kFilterRowMargin) {
            box->hide();
            continue;
        }
        box->setGeometry(sectionViewportPosition(i) + 1, top + 1, sectionSize(i) - 2, h - kFilterRowMargin);
        box->show();
    }
}

void GridHeader::resizeEvent(QResizeEvent* event)
{
    QHeaderView::resizeEvent(event);
    layoutFilterCells();
}

// The base class goes first, because the cells take their positions from its sections.
void GridHeader::updateGeometries()
{
    QHeaderView::updateGeometries();
    layoutFilterCells();
}

void GridHeader::changeEvent(QEvent* event)
{
    // The cached sizes depend on font and style. They are dropped before the base class handles
    // the change, as that may already ask for new ones.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_captionSizes.clear();
    QHeaderView::changeEvent(event);
}

// Measures a caption once and then answers from a cache. The key is the caption's text and not the
// column, so equal captions share an entry and a renamed column is measured afresh without any
// clearing.
QSize GridHeader::sectionSizeFromContents(int logicalIndex) const
{
    const QAbstractItemModel* m = model();
    // A model's own size, font or picture of a caption goes unmeasured by the cache.
    if (!m || m->headerData(logicalIndex, orientation(), Qt::SizeHintRole).isValid()
        || m->headerData(logicalIndex, orientation(), Qt::FontRole).isValid()
        || m->headerData(logicalIndex, orientation(), Qt::DecorationRole).isValid())
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    if (m_captionFont != font()) {
        m_captionSizes.clear();
        m_captionFont = font();
    }
    // The sort indicator's room is part of the size.
    const QString key = m->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() + (isSortIndicatorShown() ? u'\x1' : u'\x0');
    const auto found = m_captionSizes.constFind(key);
    if (found != m_captionSizes.constEnd())
        return *found;
    const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    m_captionSizes.insert(key, size);
    return size;
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // The base class gets the caption strip alone; given the full height, it would centre the text
    // across the filter row as well.
    QRect caption = rect;
    if (m_filterRow)
        caption.setHeight(captionHeight());
    QHeaderView::paintSection(painter, caption, logicalIndex);
    const GridColumn* col = m_view->column(logicalIndex);
    if (!col)
        return;
    const auto order = col->sortOrder();
    if (order == dataset::GridView::SortOrder::None)
        return;
    QStyleOptionHeader opt;
    opt.initFrom(this);
    // The arrow is at most 10 pixels and shrinks with a low caption: a height of 24 gives 10, a
    // height of 12 gives 6.
    const int size = qMin(caption.height() - 6, 10);
    opt.rect = QRect(caption.right() - size - 4, caption.center().y() - size / 2, size, size);
    // Ascending maps to SortDown, as in Qt's own header; the style decides which way the arrow
    // then points.
    opt.sortIndicator = order == dataset::GridView::SortOrder::Ascending ? QStyleOptionHeader::SortDown : QStyleOptionHeader::SortUp;
    style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &opt, painter, this);
}

// Climbs the parents, since the focus is on an editor inside the box and not on the box itself. A
// null widget gives false.
bool GridHeader::holdsFilterCell(const QObject* widget) const
{
    for (const QObject* o = widget; o && o != this; o = o->parent())
        for (const Cell& cell : m_cells)
            if (o == cell.box)
                return true;
    return false;
}

void GridHeader::keyPressEvent(QKeyEvent* event)
{
    // Enter in a filter cell applies it and stops there: the grid under it would act on its row.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && holdsFilterCell(QApplication::focusWidget())) {
        // A line edit passes Enter on to its parent after raising its own signals, which is how
        // the key gets here. The cell is found by asking whose box contains the focus.
        for (size_t i = 0; i < m_cells.size(); ++i)
            if (m_cells[i].box && m_cells[i].box->isAncestorOf(QApplication::focusWidget()))
                applyCell(int(i));
        event->accept();
        return;
    }
    QHeaderView::keyPressEvent(event);
}

void GridHeader::mousePressEvent(QMouseEvent* event)
{
    m_pressPos = event->position().toPoint();
    m_pressSection = -1;
    m_pressOnHandle = false;
    // Presses in the filter row leave the section at -1 and so cannot start a column drag.
    if (event->button() == Qt::LeftButton && m_pressPos.y() < captionHeight()) {
        const int x = m_pressPos.x();
        m_pressSection = logicalIndexAt(x);
        // A press counts as being on a resize handle when the points 4 pixels to either side lie
        // in different sections. With a border at 100, a press at 98 compares 94 with 102 and is
        // on the handle; one at 90 compares 86 with 94 and is not.
        m_pressOnHandle = logicalIndexAt(x - 4) != logicalIndexAt(x + 4);
    }
    QHeaderView::mousePressEvent(event);
}

void GridHeader::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressSection >= 0 && !m_pressOnHandle && (event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        // Copied and cleared first, so that moves arriving during or after the drag do not start a
        // second one.
        const int section = m_pressSection;
        m_pressSection = -1;
        // Ends the header's own press so that no click follows the drag.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-10000, -10000), event->globalPosition(),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        // The release lies far outside the sections, so the base class ends its press without
        // finding a section to click.
        QHeaderView::mouseReleaseEvent(&release);
        startColumnDrag(section);
        return;
    }
    QHeaderView::mouseMoveEvent(event);
}

void GridHeader::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressSection = -1;
    QHeaderView::mouseReleaseEvent(event);
}

void GridHeader::startColumnDrag(int logical)
{
    GridColumn* col = m_view->column(logical);
    if (!col)
        return;
    auto* mime = new QMimeData;
    // The origin "header" makes a drop on a header just move the column, where "box" would also
    // ungroup it.
    mime->setData(QString::fromLatin1(mimeType()),
                  QByteArray::number(quintptr(m_view)) + ' ' + QByteArray::number(logical) + " header");
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    QPixmap pix(sectionSize(logical), captionHeight());
    pix.fill(Qt::transparent);
    {
        // The painter ends with this block, before the pixmap is handed to the drag.
        QPainter p(&pix);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawRect(pix.rect().adjusted(0, 0, -1, -1));
        p.drawText(pix.rect().adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, col->caption());
    }
    drag->setPixmap(pix);
    drag->exec(Qt::MoveAction);
}

// Right of the last section there is no column, and the menu then holds just the entries that
// concern the whole grid.
void GridHeader::contextMenuEvent(QContextMenuEvent* event)
{
    GridColumn* col = m_view->column(logicalIndexAt(event->pos()));
    QMenu menu(this);
    if (col && col->isSortable()) {
        connect(menu.addAction(uiText(UiText::GridSortAscending)), &QAction::triggered, this,
                [this, col] { m_view->setSortOrder(col, dataset::GridView::SortOrder::Ascending); });
        connect(menu.addAction(uiText(UiText::GridSortDescending)), &QAction::triggered, this,
                [this, col] { m_view->setSortOrder(col, dataset::GridView::SortOrder::Descending); });
        connect(menu.addAction(uiText(UiText::GridClearSorting)), &QAction::triggered, this,
                [this, col] { m_view->setSortOrder(col, dataset::GridView::SortOrder::None); });
        menu.addSeparator();
    }
    if (col && col->isGroupable()) {
        if (col->groupIndex() < 0)
            connect(menu.addAction(uiText(UiText::GridGroupByThisField)), &QAction::triggered, this, [this, col] { m_view->groupBy(col); });
        else
            connect(menu.addAction(uiText(UiText::GridRemoveFromGrouping)), &QAction::triggered, this, [this, col] { m_view->ungroup(col); });
    }
    QAction* box = menu.addAction(uiText(UiText::GridGroupByBox));
    box->setCheckable(true);
    box->setChecked(m_view->groupByBoxVisible());
    // Connected after setChecked, so that showing the current state does not itself call
    // setGroupByBoxVisible.
    connect(box, &QAction::toggled, this, [this](bool on) { m_view->setGroupByBoxVisible(on); });
    menu.addSeparator();
    if (col)
        connect(menu.addAction(uiText(UiText::GridBestFit)), &QAction::triggered, this, [this, col] { m_view->applyBestFit(col); });
    connect(menu.addAction(uiText(UiText::GridBestFitAll)), &QAction::triggered, this, [this] { m_view->applyBestFit(); });
    menu.exec(event->globalPos());
}

namespace {

// "view index origin" of a dragged column; origin "header" or "box".
bool parseDrag(const QMimeData* mime, quintptr& view, int& logical, QByteArray& origin)
{
    // Data without this format comes back empty and fails the count of three parts.
    const QList<QByteArray> parts = mime->data(QString::fromLatin1(GridHeader::mimeType())).split(' ');
    if (parts.size() != 3)
        return false;
    bool ok1 = false, ok2 = false;
    view = quintptr(parts[0].toULongLong(&ok1));
    logical = parts[1].toInt(&ok2);
    origin = parts[2];
    // view and logical may have been written even when the result is false, so callers use them
    // only after true.
    return ok1 && ok2;
}

} // namespace

// Only columns of this very view are let in; an index from another view would point to an
// unrelated column here.
void GridHeader::dragEnterEvent(QDragEnterEvent* event)
{
    quintptr v = 0;
    int logical = -1;
    QByteArray origin;
    if (parseDrag(event->mimeData(), v, logical, origin) && v == quintptr(m_view))
        event->acceptProposedAction();
    else
        event->ignore();
}

void GridHeader::dragMoveEvent(QDragMoveEvent* event)
{
    // No test is needed, as moves follow an entry that was accepted.
    event->acceptProposedAction();
}

void GridHeader::dropEvent(QDropEvent* event)
{
    quintptr v = 0;
    int logical = -1;
    QByteArray origin;
    if (!parseDrag(event->mimeData(), v, logical, origin) || v != quintptr(m_view))
        return;
    GridColumn* col = m_view->column(logical);
    if (!col)
        return;
    // Taken before any ungrouping, so the place is the one the user saw at the drop. Past the last
    // section the index is -1, which becomes the last place: 4 with five sections.
    int target = visualIndexAt(event->position().toPoint().x());
    if (target < 0)
        target = count() - 1;
    if (origin == "box")
        m_view->ungroup(col);
    col->setVisualIndex(target);
    event->acceptProposedAction();
}

} // namespace widgets
