/*
 * Joins a table of records to the scrolling grid that shows it, together with its header, footer,
 * group box and navigator, and keeps the columns, sort keys, grouping, filter, summaries and saved
 * layout. Changes to sorting, grouping or filter go through rebuild(), which waits while an update
 * is open; the model's rebuilt signal then leads to modelRebuilt(), which refreshes the parts
 * around it. Focus runs both ways, from the site to the table in onCurrentIndexChanged() and back
 * in onTablePositionChanged(), and m_syncing stops one from answering the other. Rows are counted
 * in two ways: data rows in display order and table positions, both from 0, while the table's
 * recNo counts from 1.
 */
#include "platform/widgets/GridTableView.h"

#include "platform/core/Exception.h"
#include "platform/core/IniFile.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ErrorReporter.h"
#include "platform/widgets/FloatFormat.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridDelegate.h"
#include "platform/widgets/GridFooter.h"
#include "platform/widgets/GridGroupByBox.h"
#include "platform/widgets/GridHeader.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridNavigator.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/UiTexts.h"

#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <utility>

namespace widgets {

namespace {

using Op = dataset::GridFilterCondition::Operator;

// Values of the layout sections, written as the window profile's properties store writes them:
// integers in decimal, Booleans and enumerations by name in double quotes, texts in double quotes
// with the backslash doubled and line breaks and tabs as \n and \t.
QString quotedText(const QString& text)
{
    // Quotes within the text are left as they are, since unquoted() strips just the first and the
    // last character: a"b is written as "a"b" and read back as a"b.
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            // A carriage return with its line feed becomes one \n, and the extra step of i passes
            // over the second character. A lone line feed is written the same way, so it comes
            // back as the pair.
            out += QStringLiteral("\\n");
            ++i;
        } else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else
            out += c;
    }
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString unquoted(const QString& value, const QString& where)
{
    // A single quote character would pass both the starts-with and the ends-with test, hence the
    // minimum of two characters. The empty text is written as two quotes and passes.
    if (value.size() < 2 || !value.startsWith(u'"') || !value.endsWith(u'"'))
        throw core::FormatError(QStringLiteral("%1: expected a quoted value, found %2").arg(where, value));
    const QString inner = value.mid(1, value.size() - 2);
    QString out;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner[i];
        if (c != u'\\') {
            out += c;
            continue;
        }
        // The step past the backslash happens inside the test, so n below is the escaped character
        // and a backslash at the very end is refused instead of read beyond the text.
        if (++i >= inner.size())
            throw core::FormatError(QStringLiteral("%1: dangling backslash").arg(where));
        const QChar n = inner[i];
        if (n == u'\\')
            out += u'\\';
        else if (n == u'n')
            out += QStringLiteral("\r\n");
        else if (n == u't')
            out += u'\t';
        else
            throw core::FormatError(QStringLiteral("%1: unknown escape \\%2").arg(where, QString(n)));
    }
    return out;
}

QString quotedBool(bool on)
{
    return on ? QStringLiteral("\"True\"") : QStringLiteral("\"False\"");
}

bool parseBool(const QString& value, const QString& where)
{
    // The comparison includes the quotes and the case, so True without quotes or "true" in lower
    // case is refused with the section and key named in the error.
    if (value == QStringLiteral("\"True\""))
        return true;
    if (value == QStringLiteral("\"False\""))
        return false;
    throw core::FormatError(QStringLiteral("%1: expected \"True\" or \"False\", found %2").arg(where, value));
}

int parseInteger(const QString& value, const QString& where)
{
    // The whole value has to be a number: 12px or an empty value throws instead of turning into 12
    // or 0.
    bool ok = false;
    const int v = value.toInt(&ok);
    if (!ok)
        throw core::FormatError(QStringLiteral("%1: expected an integer, found %2").arg(where, value));
    return v;
}

QString sortOrderName(dataset::GridView::SortOrder order)
{
    // None leaves the switch and shares the final return, which also gives a value outside the
    // enumeration a name that parseSortOrder() can read.
    switch (order) {
    case dataset::GridView::SortOrder::Ascending: return QStringLiteral("\"soAscending\"");
    case dataset::GridView::SortOrder::Descending: return QStringLiteral("\"soDescending\"");
    case dataset::GridView::SortOrder::None: break;
    }
    return QStringLiteral("\"soNone\"");
}

dataset::GridView::SortOrder parseSortOrder(const QString& value, const QString& where)
{
    if (value == QStringLiteral("\"soNone\""))
        return dataset::GridView::SortOrder::None;
    if (value == QStringLiteral("\"soAscending\""))
        return dataset::GridView::SortOrder::Ascending;
    if (value == QStringLiteral("\"soDescending\""))
        return dataset::GridView::SortOrder::Descending;
    throw core::FormatError(QStringLiteral("%1: unknown sort order %2").arg(where, value));
}

// Endings of the layout's section names. For a grid named grid with a column named col the
// sections are "grid: GridTableView" and "grid/col: GridColumn"; restoreLayout() cuts the column's
// name out from between the prefix and this ending.
const QString kViewClass = QStringLiteral(": GridTableView");
const QString kColumnClass = QStringLiteral(": GridColumn");

core::Variant parseFilterValue(const dataset::Field* field, const QString& token)
{
    // Turns what was typed into a filter into a value of the field's type, so that numbers and
    // dates compare as such. A text field, or a column whose field the table lacks, gets the token
    // back as typed, outer spaces included; the other types parse the trimmed text and throw
    // ConversionError when it does not fit.
    const QString t = token.trimmed();
    if (!field || field->isText())
        return token;
    switch (field->type()) {
    case dataset::FieldType::Integer:
    case dataset::FieldType::LargeInt:
    case dataset::FieldType::AutoInc:
    case dataset::FieldType::Float: {
        const auto d = parseNumberText(t);
        if (!d)
            throw core::ConversionError(uiText(UiText::EditCouldNotConvertToNumeric));
        if (field->type() == dataset::FieldType::Float)
            return *d;
        // A fraction typed for an integer field stays a Double, so that 2.5 is compared as 2.5 and
        // not cut to 2; 3 goes on as the 64-bit integer 3.
        if (*d != std::floor(*d))
            return *d;
        return qint64(*d);
    }
    case dataset::FieldType::DateTime: {
        const auto dt = parseDateText(t);
        if (!dt)
            throw core::ConversionError(uiText(UiText::EditCouldNotConvertToDate));
        return *dt;
    }
    // Three spellings are taken for each value: the English word, the word of the interface texts,
    // both in either case, and 1 or 0.
    case dataset::FieldType::Boolean:
        if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 || t.compare(uiText(UiText::BoolTrue), Qt::CaseInsensitive) == 0
            || t == QStringLiteral("1"))
            return true;
        if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0 || t.compare(uiText(UiText::BoolFalse), Qt::CaseInsensitive) == 0
            || t == QStringLiteral("0"))
            return false;
        throw core::ConversionError(uiText(UiText::EditInvalidInputValue));
    default: return token;
    }
}

} // namespace

GridTableView::GridTableView(QWidget* parent) : QWidget(parent)
{
    // The model comes first, as the site is given it below. The site has its own header set before
    // the model, and the connections to selectionModel() stand after setModel(), because Qt makes
    // a new selection model there and connections to an earlier one would stay silent.
    m_model = new GridModel(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_groupBox = new GridGroupByBox(this);
    m_groupBox->hide();
    m_site = new GridSite(this);
    m_header = new GridHeader(this);
    m_site->setHeader(m_header);
    m_site->setModel(m_model);
    m_site->setItemDelegate(new GridDelegate(this));
    m_site->setRootIsDecorated(false);
    m_footer = new GridFooter(this);
    m_footer->hide();
    m_navigator = new GridNavigator(this);
    m_navigator->hide();

    layout->addWidget(m_groupBox);
    layout->addWidget(m_site, 1);
    layout->addWidget(m_footer);
    layout->addWidget(m_navigator);
    setFocusProxy(m_site);

    // From here on the model's signals drive the view. Those that come in pairs, one before and
    // one after a change, hold m_syncing between them, so that current-index changes Qt makes
    // while rows come and go do not move the table's record.
    connect(m_model, &GridModel::rebuilt, this, &GridTableView::modelRebuilt);
    connect(m_model, &GridModel::tablePositionChanged, this, &GridTableView::onTablePositionChanged);
    // The focus moved by the row being inserted coming or going is the table's own: shown, the row
    // takes the focus; gone, the table's current row has it.
    connect(m_model, &GridModel::insertRowAboutToChange, this, [this] { m_syncing = true; });
    connect(m_model, &GridModel::insertRowChanged, this, [this] {
        m_syncing = false;
        // recNo() counts from 1 and positions from 0, hence the subtraction. While a row is being
        // inserted the position passed does not matter, since onTablePositionChanged() prefers the
        // insert row.
        if (m_table && m_table->isActive())
            onTablePositionChanged(m_table->recNo() - 1);
        m_navigator->updateButtons();
    });
    // Rows taken out or put in one by one move the site's current index; the table's row keeps
    // the focus, as after a rebuild.
    connect(m_model, &GridModel::rowsAboutToUpdate, this, [this] { m_syncing = true; });
    connect(m_model, &GridModel::rowsUpdated, this, [this] {
        m_syncing = false;
        followTableRow();
        m_navigator->updateButtons();
    });
    connect(m_model, &GridModel::summariesChanged, this, [this] {
        m_footer->update();
        Q_EMIT contentChanged();
    });
    connect(m_site->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onCurrentIndexChanged(current); });
    connect(m_site->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { Q_EMIT selectionChanged(); });
    connect(m_site, &GridSite::scrolled, m_footer, qOverload<>(&QWidget::update));
    connect(m_site->horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, qOverload<>(&QWidget::update));
    connect(m_header, &QHeaderView::sectionResized, m_footer, qOverload<>(&QWidget::update));
    connect(m_header, &QHeaderView::sectionMoved, m_footer, qOverload<>(&QWidget::update));
    // Each change of content offers a chance for the one-time width fit; fitFirstRowsLater()
    // returns at once unless that fit is still wanted and there are rows.
    connect(this, &GridTableView::contentChanged, this, &GridTableView::fitFirstRowsLater);
    updateSelectionMode();
    updateEditTriggers();
}

GridTableView::~GridTableView()
{
    // The headers ask the columns for captions while they are torn down: they go first.
    delete m_site;
    // The header belongs to the site, as QTableView takes over a header it is given, and is gone
    // with it. Both pointers are cleared because isFilterCell() tests m_header and may still be
    // asked during the rest of the teardown.
    m_site = nullptr;
    m_header = nullptr;
}

// --- data ---

void GridTableView::setTable(dataset::MemTable* table)
{
    m_table = table;
    m_model->setTable(table);
}

dataset::MemTable* GridTableView::table() const
{
    return m_table.data();
}

// --- columns ---

GridColumn* GridTableView::addColumn(const QString& name, const QString& fieldName, const QString& caption, int tag)
{
    auto* column = new GridColumn(this, name, fieldName, caption, tag);
    m_columns.append(column);
    // m_designWidths runs parallel to m_columns by logical index, so both grow and shrink
    // together. The width is added before columnChanged(), which may share out the width from this
    // list.
    m_designWidths.append(m_header->defaultSectionSize());
    columnChanged(column, true);
    return column;
}

void GridTableView::createColumnsFromFields()
{
    if (!m_table)
        return;
    // A closed table has just its declared fields to offer. Fields flagged Hidden and fields that
    // already have a column are passed over, so a second call adds nothing for the same fields.
    // The surrounding update makes one rebuild of all the added columns.
    const QList<dataset::Field>& fields = m_table->isActive() ? m_table->fields() : m_table->declaredFields();
    beginUpdate();
    for (const dataset::Field& f : fields)
        if (!f.has(dataset::FieldFlag::Hidden) && !columnByField(f.name()))
            addColumn(objectName() + f.name(), f.name());
    endUpdate();
}

void GridTableView::removeColumn(GridColumn* column)
{
    const int i = int(m_columns.indexOf(column));
    if (i < 0)
        return;
    // Everything that refers to the column is dropped before it is deleted: sort key, group level,
    // summaries and filter conditions. Conditions are found by field name, which is why this has
    // to happen while the column can still be asked for it.
    m_sortKeys.removeIf([column](const SortKey& k) { return k.column == column; });
    m_groupColumns.removeAll(column);
    m_footerItems.removeIf([column](const GridSummaryItem& s) { return s.column == column; });
    m_footer->setVisible(!m_footerItems.isEmpty());
    m_groupItems.removeIf([column](const GridSummaryItem& s) { return s.column == column; });
    m_filter.conditions.removeIf([column](const dataset::GridFilterCondition& c) {
        return c.field.compare(column->fieldName(), Qt::CaseInsensitive) == 0;
    });
    // Width and visibility of one header section, kept while the model rebuilds.
    struct SectionState {
        int width;
        bool hidden;
    };
    // The states are gathered without the removed column, so that they line up with the new
    // logical indexes. With four columns and number 1 removed, the list holds the old sections 0,
    // 2 and 3, which are then applied to 0, 1 and 2.
    QList<SectionState> states;
    for (int k = 0; k < m_columns.size(); ++k)
        if (k != i)
            states.append({m_header->sectionSize(k), m_header->isSectionHidden(k)});
    m_columns.removeAt(i);
    m_designWidths.removeAt(i);
    m_hiddenByGrouping.remove(column);
    m_groupDescending.remove(column);
    delete column;
    // The model is rebuilt directly and not through rebuild(), so an open update does not delay
    // it: the header must have its new section count before the states are put back.
    m_model->rebuild();
    for (int k = 0; k < states.size() && k < m_header->count(); ++k) {
        m_header->resizeSection(k, states[k].width);
        m_header->setSectionHidden(k, states[k].hidden);
    }
    m_header->rebuildFilterCells();
}

GridColumn* GridTableView::columnByName(const QString& name) const
{
    for (GridColumn* c : m_columns)
        if (c->objectName() == name)
            return c;
    return nullptr;
}

GridColumn* GridTableView::columnByField(const QString& fieldName) const
{
    for (GridColumn* c : m_columns)
        if (c->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void GridTableView::columnChanged(GridColumn* column, bool structural)
{
    Q_UNUSED(column);
    // Within an update a structural change is just noted. endUpdate() then calls this method once
    // with a null column, which is why the column itself is never used here.
    if (structural && m_updateDepth > 0) {
        m_rebuildPending = true;
        m_columnsPending = true;
        return;
    }
    if (structural) {
        // Section sizes and visibility live in the header, which a reset keeps for known sections.
        QList<int> widths;
        QList<bool> hidden;
        QList<int> visual;
        // Sizes and visibility are read before the rebuild and put back by logical index
        // afterwards. The second loop stops at the shorter of the two counts, so a column that has
        // just been added keeps the size the header gave it.
        for (int i = 0; i < m_header->count(); ++i) {
            widths.append(m_header->sectionSize(i));
            hidden.append(m_header->isSectionHidden(i));
            visual.append(m_header->visualIndex(i));
        }
        m_model->rebuild();
        for (int i = 0; i < widths.size() && i < m_header->count(); ++i) {
            m_header->resizeSection(i, widths[i]);
            m_header->setSectionHidden(i, hidden[i]);
        }
        m_header->rebuildFilterCells();
        // A column added or removed once the grid is laid out takes its share of the width now.
        applyAutoWidth();
        return;
    }
    // A change that leaves the set of columns alone, such as a caption, needs no new rows: the
    // model is told and the parts that draw columns are repainted.
    m_model->columnsChanged();
    m_site->viewport()->update();
    m_header->viewport()->update();
    m_footer->update();
    m_groupBox->update();
}

// --- look ---

void GridTableView::setOddRowColor(std::optional<QColor> color)
{
    m_oddRowColor = color;
    m_site->viewport()->update();
}

void GridTableView::setRowColorHandler(RowColorHandler handler)
{
    m_rowColor = std::move(handler);
    m_site->viewport()->update();
}

void GridTableView::setGridLines(GridLines lines, const QColor& color)
{
    m_gridLines = lines;
    m_gridLineColor = color;
    m_site->viewport()->update();
}

void GridTableView::setIndicatorVisible(bool on)
{
    m_indicator = on;
    // The indent serves both the indicator and the group signs, so turning the indicator off keeps
    // it while the rows are grouped.
    m_site->setRootIsDecorated(on || m_model->isGrouped());
    m_site->viewport()->update();
}

void GridTableView::setColumnAutoWidth(bool on)
{
    // The widths in force become the shares when the mode is turned on. Without this return a
    // second call with true would take the already stretched widths for the design widths.
    if (m_autoWidth == on)
        return;
    if (on) {
        m_designWidths.clear();
        for (int i = 0; i < m_columns.size(); ++i)
            m_designWidths.append(m_header->sectionSize(i));
    }
    m_autoWidth = on;
    m_site->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    applyAutoWidth();
}

void GridTableView::applyAutoWidth()
{
    if (!m_autoWidth)
        return;
    // Shares the viewport's width, less the indent, among the visible columns in proportion to
    // their design widths. Design widths of 100, 100 and 100 in 500 pixels give 166, 166 and 168:
    // divisions round down and the last column takes the rest.
    int total = 0;
    QList<int> visible;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_header->isSectionHidden(i))
            continue;
        visible.append(i);
        total += qMax(1, m_designWidths.value(i, m_header->defaultSectionSize()));
    }
    // The indent is 14 pixels for each group level, or 14 for the indicator alone; it takes room
    // in the first visible column, so it is left out of what is shared.
    const int indent = m_site->rootIsDecorated() ? m_site->indentation() * qMax(1, m_model->groupLevels()) : 0;
    const int available = m_site->viewport()->width() - indent;
    // Before the first layout the viewport may have no usable width; the header then stays as it
    // is until resizeEvent() calls again.
    if (visible.isEmpty() || total <= 0 || available <= 0)
        return;
    int used = 0;
    for (int k = 0; k < visible.size(); ++k) {
        const int i = visible[k];
        // The product is formed in 64 bits, as a width times the available width could overflow an
        // int before the division.
        int w = k + 1 == visible.size() ? available - used
                                        : int(qint64(qMax(1, m_designWidths.value(i))) * available / total);
        // Raising a share to the header's minimum can make the sum larger than the room there is,
        // and the last column then falls back to the minimum as well.
        w = qMax(w, m_header->minimumSectionSize());
        m_header->resizeSection(i, w);
        used += w;
    }
}

void GridTableView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyAutoWidth();
}

void GridTableView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // setFocusedRow() sets m_scrollOnShow when the site is not visible, and the scrolling is made
    // up for here. The exchange clears the flag, so showing the grid again later leaves the scroll
    // position alone.
    if (std::exchange(m_scrollOnShow, false) && m_site->currentIndex().isValid())
        m_site->scrollTo(m_site->currentIndex());
}

bool GridTableView::filterRowVisible() const
{
    return m_header->filterRowVisible();
}

void GridTableView::setFilterRowVisible(bool on)
{
    m_header->setFilterRowVisible(on);
}

bool GridTableView::groupByBoxVisible() const
{
    // isHidden() tells what was set on the box itself, whereas isVisible() would be false while
    // the window is not shown. saveLayout() writes this value, so it must hold for a grid off
    // screen too. The footer and the navigator are asked the same way.
    return !m_groupBox->isHidden();
}

void GridTableView::setGroupByBoxVisible(bool on)
{
    m_groupBox->setVisible(on);
}

bool GridTableView::footerVisible() const
{
    return !m_footer->isHidden();
}

void GridTableView::setFooterVisible(bool on)
{
    m_footer->setVisible(on);
}

bool GridTableView::navigatorVisible() const
{
    return !m_navigator->isHidden();
}

void GridTableView::setNavigatorVisible(bool on)
{
    m_navigator->setVisible(on);
    m_navigator->updateButtons();
}

QString GridTableView::noDataText() const
{
    return uiText(UiText::GridNoDataToDisplay);
}

// --- behaviour ---

void GridTableView::setOptions(const Options& options)
{
    // Both comparisons are made before m_options is overwritten. Only options that change the
    // order or the choice of rows cost a rebuild; the others are applied by the calls below.
    const bool reorder = options.localeSort != m_options.localeSort || options.filterCaseInsensitive != m_options.filterCaseInsensitive
                      || options.filterSoftNull != m_options.filterSoftNull || options.filterSoftCompare != m_options.filterSoftCompare
                      || options.filterIgnoreNull != m_options.filterIgnoreNull;
    const bool operators = options.filterOperatorDescriptions != m_options.filterOperatorDescriptions;
    m_options = options;
    updateSelectionMode();
    updateEditTriggers();
    m_model->updateInsertRow();
    m_navigator->updateButtons();
    if (reorder)
        rebuild();
    if (operators)
        m_header->refreshOperatorButtons();
}

bool GridTableView::multiSelect() const
{
    return m_multiSelect;
}

void GridTableView::setMultiSelect(bool on)
{
    m_multiSelect = on;
    updateSelectionMode();
}

void GridTableView::updateSelectionMode()
{
    m_site->setSelectionMode(m_multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    m_site->setSelectionBehavior(m_options.cellSelect ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
}

void GridTableView::updateEditTriggers()
{
    m_site->setEditTriggers(m_options.editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                                    | QAbstractItemView::AnyKeyPressed
                                              : QAbstractItemView::NoEditTriggers);
}

// --- sorting ---

QList<GridColumn*> GridTableView::sortedColumns() const
{
    // The order of the list is the rank of the keys, the first being the main one. Keys whose
    // column is gone are skipped. Grouped columns are not among them, as groupBy() takes their key
    // out.
    QList<GridColumn*> out;
    for (const SortKey& k : m_sortKeys)
        if (k.column)
            out.append(k.column.data());
    return out;
}

bool GridTableView::groupDescending(const GridColumn* column) const
{
    return m_groupDescending.value(column, false);
}

void GridTableView::setSortOrder(GridColumn* column, SortOrder order)
{
    if (!column || !m_columns.contains(column))
        return;
    // A grouped column has no sort key of its own, just a direction for its groups; None therefore
    // means ascending here and does not ungroup it.
    if (m_groupColumns.contains(column)) {
        m_groupDescending[column] = order == SortOrder::Descending;
    } else {
        auto it = std::find_if(m_sortKeys.begin(), m_sortKeys.end(), [column](const SortKey& k) { return k.column == column; });
        if (order == SortOrder::None) {
            if (it != m_sortKeys.end())
                m_sortKeys.erase(it);
        } else if (it != m_sortKeys.end()) {
            // A column that is already sorted keeps its rank and just changes direction; a new one
            // is added as the last, least significant key.
            it->descending = order == SortOrder::Descending;
        } else {
            m_sortKeys.append({column, order == SortOrder::Descending});
        }
    }
    rebuild();
    m_header->viewport()->update();
    m_groupBox->update();
    Q_EMIT sortingChanged();
}

void GridTableView::toggleSort(GridColumn* column, bool add)
{
    if (!column->isSortable())
        return;
    // The order goes from none to ascending, then back and forth between ascending and descending;
    // this method never returns a column to unsorted.
    const SortOrder next = column->sortOrder() == SortOrder::Ascending ? SortOrder::Descending : SortOrder::Ascending;
    // Without add the other sort keys go, so that the column sorts alone. Turning the direction of
    // a group leaves the keys that order the rows within it.
    if (!add && !m_groupColumns.contains(column)) {
        m_sortKeys.removeIf([column](const SortKey& k) { return k.column != column; });
    }
    setSortOrder(column, next);
}

void GridTableView::clearSorting()
{
    m_sortKeys.clear();
    rebuild();
    m_header->viewport()->update();
    Q_EMIT sortingChanged();
}

// --- grouping ---

void GridTableView::groupBy(GridColumn* column, int groupIndex)
{
    if (!column || !m_columns.contains(column) || !column->isGroupable())
        return;
    // The column is taken out first, so groupIndex counts the remaining levels. With levels a, b,
    // c, moving a to index 2 leaves b, c and inserts at the end: b, c, a. A negative or too large
    // index also means the end.
    const bool was = m_groupColumns.removeAll(column) > 0;
    if (groupIndex < 0 || groupIndex > m_groupColumns.size())
        groupIndex = int(m_groupColumns.size());
    m_groupColumns.insert(groupIndex, column);
    if (!was) {
        // A sorted column keeps its direction as the group's.
        for (const SortKey& k : m_sortKeys)
            if (k.column == column)
                m_groupDescending[column] = k.descending;
        m_sortKeys.removeIf([column](const SortKey& k) { return k.column == column; });
        // Noted only when grouping does the hiding. A column that was hidden before has no entry,
        // so ungrouping does not bring it into view.
        if (!m_header->isSectionHidden(column->index())) {
            m_hiddenByGrouping[column] = true;
            m_header->setSectionHidden(column->index(), true);
        }
    }
    m_site->setRootIsDecorated(true);
    rebuild();
    m_groupBox->updateGeometry();
    m_groupBox->update();
    applyAutoWidth();
    Q_EMIT groupingChanged();
}

void GridTableView::ungroup(GridColumn* column)
{
    if (!m_groupColumns.removeAll(column))
        return;
    m_groupDescending.remove(column);
    // take() answers false for a column without an entry, and removes the entry otherwise, so the
    // section is shown again once and only if groupBy() had hidden it.
    if (m_hiddenByGrouping.take(column))
        m_header->setSectionHidden(column->index(), false);
    m_site->setRootIsDecorated(m_indicator || !m_groupColumns.isEmpty());
    rebuild();
    m_groupBox->updateGeometry();
    m_groupBox->update();
    m_header->layoutFilterCells();
    applyAutoWidth();
    Q_EMIT groupingChanged();
}

void GridTableView::clearGrouping()
{
    if (m_groupColumns.isEmpty())
        return;
    // The sections are shown again while m_groupColumns still lists the columns; after the clear
    // there would be nothing left to go through.
    for (GridColumn* c : m_groupColumns)
        if (m_hiddenByGrouping.take(c))
            m_header->setSectionHidden(c->index(), false);
    m_groupColumns.clear();
    m_groupDescending.clear();
    m_site->setRootIsDecorated(m_indicator);
    rebuild();
    m_groupBox->updateGeometry();
    m_groupBox->update();
    m_header->layoutFilterCells();
    applyAutoWidth();
    Q_EMIT groupingChanged();
}

void GridTableView::expandAll()
{
    // Opening groups may move the site's current index; m_syncing keeps that from reaching the
    // table, and followTableRow() then puts the focus back on the table's row. The flag has to be
    // off again by then, as onTablePositionChanged() returns at once while it is on.
    m_syncing = true;
    m_model->expandAll();
    m_syncing = false;
    followTableRow();
}

void GridTableView::collapseAll()
{
    m_syncing = true;
    m_model->collapseAll();
    // The focus on the group row that now holds the table's row, the table left where it is.
    if (m_table && m_table->isActive() && m_table->recNo() > 0) {
        // With all groups closed only the outermost group rows are left in sight, so the search
        // starts at the row's innermost group and climbs by parent to the one that has none.
        const int row = m_model->dataRowOfPosition(m_table->recNo() - 1);
        int group = row >= 0 ? m_model->leafGroupOf(row) : -1;
        while (group >= 0 && m_model->groups()[size_t(group)].parent >= 0)
            group = m_model->groups()[size_t(group)].parent;
        if (const QModelIndex index = m_model->indexOfGroup(group); index.isValid())
            m_site->selectionModel()->setCurrentIndex(index, m_multiSelect ? QItemSelectionModel::NoUpdate
                                                                           : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    m_syncing = false;
    m_navigator->updateButtons();
}

bool GridTableView::isExpanded(int group) const
{
    return m_model->isExpanded(group);
}

// Finds out before closing whether the focus lies within the group, since afterwards its index may
// no longer stand for the same row.
void GridTableView::setExpanded(int group, bool expanded)
{
    const QModelIndex current = m_site->currentIndex();
    bool inside = false;
    if (!expanded && current.isValid()) {
        const int row = m_model->dataRowOf(current);
        const int holder = m_model->groupOf(current);
        // The climb starts at the innermost group of a data row, but at the parent of a group row,
        // as a group's own row stays in sight when it closes. If group 5 lies in group 2 and has
        // the focus, closing 2 moves the focus and closing 5 does not.
        int g = row >= 0 ? m_model->leafGroupOf(row) : (holder >= 0 ? m_model->groups()[size_t(holder)].parent : -1);
        for (; g >= 0 && !inside; g = m_model->groups()[size_t(g)].parent)
            inside = g == group;
    }
    // Held only when the focus must move to the group row, so that neither the closing nor the new
    // current index changes the table's record.
    m_syncing = inside;
    m_model->setExpanded(group, expanded);
    // Closing the group that holds the focus puts the focus on its row, the table left where it is.
    if (inside)
        m_site->selectionModel()->setCurrentIndex(m_model->indexOfGroup(group, current.column()),
                                                  m_multiSelect ? QItemSelectionModel::NoUpdate
                                                                : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_syncing = false;
}

// --- filter ---

void GridTableView::setFilter(const dataset::GridFilter& filter)
{
    m_filter = filter;
    filterChangedInternally();
}

void GridTableView::clearFilter()
{
    if (m_filter.isEmpty())
        return;
    m_filter = dataset::GridFilter();
    filterChangedInternally();
}

std::optional<dataset::GridFilterCondition> GridTableView::columnFilter(const GridColumn* column) const
{
    if (!column)
        return std::nullopt;
    for (const dataset::GridFilterCondition& c : m_filter.conditions)
        if (c.field.compare(column->fieldName(), Qt::CaseInsensitive) == 0)
            return c;
    return std::nullopt;
}

std::optional<dataset::GridFilterCondition> GridTableView::makeColumnFilter(const GridColumn* column,
                                                                          dataset::GridFilterCondition::Operator op,
                                                                          const QString& text) const
{
    // Blank text means no filter and gives an empty answer. Text that does not fit the field
    // throws ConversionError, unless filterSoftCompare lets it stay text.
    if (!column || text.trimmed().isEmpty())
        return std::nullopt;
    const dataset::Field* field = m_table && m_table->hasField(column->fieldName()) ? &m_table->field(column->fieldName()) : nullptr;
    dataset::GridFilterCondition c;
    // The table's own spelling of the field name is preferred over the column's; lookups in
    // m_filter ignore case, so either would be found.
    c.field = field ? field->name() : column->fieldName();
    c.op = op;
    // An image combo's description stands for its value; a text that does not fit the column stays
    // a text when values of other kinds compare softly.
    auto typed = [&](const QString& token) -> core::Variant {
        if (column->kind() == GridColumn::Kind::ImageCombo)
            for (const GridColumn::ImageItem& item : column->imageItems())
                if (!item.description.isEmpty() && item.description.compare(token.trimmed(), Qt::CaseInsensitive) == 0)
                    return item.value;
        try {
            return parseFilterValue(field, token);
        } catch (const core::ConversionError&) {
            if (m_options.filterSoftCompare)
                return token;
            throw;
        }
    };
    if (op == Op::Like || op == Op::NotLike) {
        // A pattern is kept exactly as typed, without trimming or conversion to the field's type.
        c.values = {text};
    } else if (op == Op::Between || op == Op::NotBetween || op == Op::InList || op == Op::NotInList) {
        // Parts are separated by semicolons and empty ones are dropped: 1;;3 gives a list of two
        // values, and 10;20 a range. A range needs exactly two, so 10; with a single part left is
        // refused.
        const QStringList parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& p : parts)
            c.values.append(typed(p));
        if ((op == Op::Between || op == Op::NotBetween) && c.values.size() != 2)
            throw core::ConversionError(uiText(UiText::EditInvalidInputValue));
    } else {
        c.values = {typed(text)};
    }
    return c;
}

void GridTableView::setColumnFilter(GridColumn* column, dataset::GridFilterCondition::Operator op, const QString& text)
{
    if (!column)
        return;
    // Built before m_filter is touched: when the text is refused, the exception leaves the filter
    // in force as it was.
    const std::optional<dataset::GridFilterCondition> condition = makeColumnFilter(column, op, text);
    const auto previous = columnFilter(column);
    // Equal conditions, or none before and none now, end here, so confirming an unchanged filter
    // cell costs no rebuild and emits nothing.
    if (previous == condition)
        return;
    m_filter.conditions.removeIf([column](const dataset::GridFilterCondition& c) {
        return c.field.compare(column->fieldName(), Qt::CaseInsensitive) == 0;
    });
    if (condition)
        m_filter.conditions.append(*condition);
    filterChangedInternally();
}

void GridTableView::filterChangedInternally()
{
    // The handler comes last, after the rebuild, the filter cells and the signal. With an update
    // open the rebuild is still to come when filterChanged is emitted.
    rebuild();
    m_header->refreshFilterCells();
    Q_EMIT filterChanged();
    if (m_filterChangedHandler)
        m_filterChangedHandler();
}

// --- summaries ---

void GridTableView::setFooterSummary(GridColumn* column, SummaryKind kind, const QString& format)
{
    if (!column)
        return;
    // A column has at most one footer summary, so the old one is replaced, and None just removes
    // it. The footer is shown or hidden by whether any item is left. Group summaries are added
    // without such a check, so a column can have several.
    m_footerItems.removeIf([column](const GridSummaryItem& s) { return s.column == column; });
    if (kind != SummaryKind::None)
        m_footerItems.append({column, kind, format});
    m_footer->setVisible(!m_footerItems.isEmpty());
    m_footer->update();
}

void GridTableView::addGroupSummary(GridColumn* column, SummaryKind kind, const QString& format)
{
    m_groupItems.append({column, kind, format});
    m_site->viewport()->update();
}

void GridTableView::clearGroupSummaries()
{
    m_groupItems.clear();
    m_site->viewport()->update();
}

core::Variant GridTableView::footerSummaryValue(const GridColumn* column) const
{
    // Group number -1 stands for all rows of the grid, in contrast to the index of a group.
    for (const GridSummaryItem& item : m_footerItems)
        if (item.column == column)
            return m_model->summary(-1, column, item.kind);
    return core::Variant::null();
}

QString GridTableView::footerSummaryText(const GridColumn* column) const
{
    for (const GridSummaryItem& item : m_footerItems)
        if (item.column == column)
            return summaryText(item, -1, false);
    return QString();
}

QString GridTableView::summaryText(const GridSummaryItem& item, int group, bool inGroupRow) const
{
    // Picks the text by falling priority: nothing for an empty value, then a format for numbers,
    // then the column's own display for Min and Max, so that a smallest date reads as it does in
    // the cells, then plain numbers.
    const core::Variant v = m_model->summary(group, item.column.data(), item.kind);
    QString format = item.format;
    bool tagged = false;
    // A format of the summary's own (a caption with its number, "Total valor: 0") wins over the
    // column tag's.
    if (format.isEmpty() && item.column && !item.column->plainNumbers() && tagFormatsSummary(item.column->tag(), item.kind)) {
        format = tagNumberFormat(item.column->tag());
        tagged = true;
    }
    const bool numeric = v.kind() == core::VariantKind::Integer || v.kind() == core::VariantKind::Int64
        || v.kind() == core::VariantKind::Double;
    QString text;
    if (v.isEmpty())
        text.clear();
    else if (!format.isEmpty() && numeric)
        text = FloatFormat::format(format, v.toDouble());
    else if ((item.kind == SummaryKind::Min || item.kind == SummaryKind::Max) && item.column)
        text = item.column->textOf(v);
    else if (item.kind == SummaryKind::Count)
        text = QString::number(v.toInt64());
    else if (numeric)
        text = FloatFormat::general(v.toDouble());
    else
        text = v.toString();
    // In a group row several summaries stand side by side, so one without any format gets its kind
    // in front, as caption, equals sign and number. A format of its own or from the tag leaves the
    // caption out.
    if (inGroupRow && item.format.isEmpty() && !tagged) {
        UiText kind = UiText::SummaryCount;
        switch (item.kind) {
        case SummaryKind::Sum: kind = UiText::SummarySum; break;
        case SummaryKind::Min: kind = UiText::SummaryMin; break;
        case SummaryKind::Max: kind = UiText::SummaryMax; break;
        case SummaryKind::Average: kind = UiText::SummaryAverage; break;
        default: break;
        }
        text = uiText(kind) + QLatin1Char('=') + text;
    }
    return text;
}

// --- rows ---

int GridTableView::rowCount() const
{
    // The row being inserted is not counted. setFocusedRow() therefore allows one row more than
    // this while there is one.
    return m_model->dataRowCount();
}

int GridTableView::tablePositionOfRow(int row) const
{
    return m_model->tablePosition(row);
}

core::Variant GridTableView::cellValue(int row, const GridColumn* column) const
{
    return column ? m_model->cellValue(row, column->index()) : core::Variant();
}

QString GridTableView::cellText(int row, const GridColumn* column) const
{
    return column ? column->textOf(cellValue(row, column)) : QString();
}

int GridTableView::focusedRow() const
{
    return m_model->dataRowOf(m_site->currentIndex());
}

GridColumn* GridTableView::focusedColumn() const
{
    const QModelIndex current = m_site->currentIndex();
    return current.isValid() ? column(current.column()) : nullptr;
}

void GridTableView::setFocusedRow(int row)
{
    // Keeps the focused column. If there is none, or grouping has hidden it, the first visible one
    // in display order is taken, since logical order may differ after columns were moved.
    int columnIndex = m_site->currentIndex().isValid() ? m_site->currentIndex().column() : -1;
    if (columnIndex < 0 || m_header->isSectionHidden(columnIndex)) {
        columnIndex = 0;
        for (int v = 0; v < m_header->count(); ++v) {
            if (!m_header->isSectionHidden(m_header->logicalIndex(v))) {
                columnIndex = m_header->logicalIndex(v);
                break;
            }
        }
    }
    // With ten data rows, 0 to 9 can be focused, and 10 as well while a row is being inserted.
    // Anything else is ignored, which goNext() and goLast() rely on when they pass -1 for an empty
    // grid.
    if (row < 0 || row >= m_model->dataRowCount() + (m_model->insertRow() >= 0 ? 1 : 0))
        return;
    // A row inside a closed group has to be opened first, so that the index asked for next is one
    // the site can show.
    m_model->expandTo(row);
    const QModelIndex index = m_model->indexOfDataRow(row, columnIndex);
    if (!index.isValid())
        return;
    // With multiple selection the focus moves without touching what is selected; otherwise the
    // selection follows the focus.
    const QItemSelectionModel::SelectionFlags flags = m_multiSelect ? QItemSelectionModel::NoUpdate
                                                                    : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    const QModelIndex before = m_site->currentIndex();
    // Setting the index calls onCurrentIndexChanged(), which moves the table along. Callers that
    // only follow the table hold m_syncing meanwhile.
    m_site->selectionModel()->setCurrentIndex(index, flags);
    m_scrollOnShow = !m_site->isVisible();
    // A new current index the site has scrolled to itself.
    if (!m_scrollOnShow && (before == index || !m_site->hasAutoScroll()))
        m_site->scrollTo(index);
}

QList<int> GridTableView::selectedRows() const
{
    // Gives data rows in ascending order, each once. The set is needed because cells of one row
    // can lie in several ranges and a row can be selected along with its group: a group with first
    // 4 and count 3 adds 4, 5 and 6, even if 5 was selected too.
    QList<int> rows;
    const QItemSelection selection = m_site->selectionModel()->selection();
    QSet<int> seen;
    for (const QItemSelectionRange& range : selection) {
        for (int r = range.top(); r <= range.bottom(); ++r) {
            const int row = m_model->dataRowOf(m_model->index(r, range.left(), range.parent()));
            // The row being inserted is no record yet and is left out. The test for 0 or more
            // matters, as without such a row insertRow() is negative, like the row of a group.
            if (row >= 0 && row == m_model->insertRow())
                continue;
            if (row >= 0 && !seen.contains(row)) {
                seen.insert(row);
                rows.append(row);
            } else if (row < 0) {
                // A selected group row stands for its rows.
                const int g = m_model->groupOf(m_model->index(r, 0, range.parent()));
                if (g >= 0) {
                    const GridModel::Group& grp = m_model->groups()[size_t(g)];
                    for (int d = grp.first; d < grp.first + grp.count; ++d)
                        if (!seen.contains(d)) {
                            seen.insert(d);
                            rows.append(d);
                        }
                }
            }
        }
    }
    // With nothing selected the focused row stands in, so commands on the selection act on the
    // current record.
    if (rows.isEmpty() && focusedRow() >= 0 && focusedRow() != m_model->insertRow())
        rows.append(focusedRow());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void GridTableView::selectRows(const QList<int>& rows)
{
    QItemSelection selection;
    const int last = qMax(0, int(m_columns.size()) - 1);
    // All groups are opened before the first index is taken. Opening one adds rows to the view,
    // and a plain model index does not follow such shifts, so indexes taken in the same loop could
    // end up pointing elsewhere.
    for (int row : rows) {
        if (row < 0 || row >= m_model->dataRowCount())
            continue;
        m_model->expandTo(row);
    }
    for (int row : rows) {
        const QModelIndex a = m_model->indexOfDataRow(row, 0);
        if (!a.isValid())
            continue;
        selection.select(a, m_model->indexOfDataRow(row, last));
    }
    m_site->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool GridTableView::postEditor()
{
    return m_site->postEditor();
}

void GridTableView::cancelEditor()
{
    m_site->cancelEditor();
}

void GridTableView::goFirst()
{
    setFocusedRow(0);
}

void GridTableView::goPrior()
{
    // With the focus on a group row focusedRow() is -1: going back then leads to row 0, and so
    // does going forward.
    setFocusedRow(qMax(0, focusedRow() - 1));
}

void GridTableView::goNext()
{
    setFocusedRow(qMin(rowCount() - 1, focusedRow() + 1));
}

void GridTableView::goLast()
{
    setFocusedRow(rowCount() - 1);
}

void GridTableView::scrollToEnd()
{
    m_site->scrollToBottom();
}

void GridTableView::onCurrentIndexChanged(const QModelIndex& current)
{
    // The site's focus has moved and the table is to follow. While m_syncing is set the move came
    // from this class or the model, and the table already stands where it should.
    if (m_syncing)
        return;
    int row = m_model->dataRowOf(current);
    // A group row belongs to no single record; the table stays on the one it had.
    if (row < 0)
        return;
    if (row == m_model->insertRow()) {
        m_navigator->updateButtons();
        Q_EMIT focusedRowChanged(row);
        return;
    }
    if (m_model->insertRow() >= 0 && !leaveInsertRow())
        return;
    // Asked anew because posting the inserted row can sort it in among the others and shift the
    // numbers, or move the current index altogether.
    row = m_model->dataRowOf(m_site->currentIndex());
    if (row < 0)
        return;
    const int position = m_model->tablePosition(row);
    // Data row numbers follow the display order, so the position is looked up. The comparison
    // spares a move to the record the table is already on.
    if (m_table && m_table->isActive() && m_table->recNo() != position + 1) {
        m_syncing = true;
        const bool moved = guarded([&] { m_table->setRecNo(position + 1); });
        m_syncing = false;
        if (!moved) {
            // The table refused to leave its record, so the site's focus returns to it. m_syncing
            // is cleared before this call, as the focus would otherwise stay put.
            onTablePositionChanged(m_table->recNo() - 1);
            return;
        }
    }
    m_navigator->updateButtons();
    Q_EMIT focusedRowChanged(row);
}

// The focus left the row being inserted for another: posted, or cancelled when nothing was typed
// into it. False, with the focus back on it, when the post failed.
bool GridTableView::leaveInsertRow()
{
    // Keeps the signals that post or cancel sets off from moving the focus while the user's move
    // is still being handled.
    m_syncing = true;
    const bool left = guarded([this] {
        if (m_table->isModified())
            m_table->post();
        else
            m_table->cancel();
    });
    m_syncing = false;
    // Both must hold: the call succeeded and the model has no insert row any more.
    if (left && m_model->insertRow() < 0)
        return true;
    // The position is a placeholder, since onTablePositionChanged() takes the insert row whenever
    // there is one.
    onTablePositionChanged(-1);
    return false;
}

void GridTableView::onTablePositionChanged(int position)
{
    if (m_syncing)
        return;
    // A row being inserted has no table position yet and goes before any position given. The
    // result is negative for a record the filter hides; the focus then stays where it is and no
    // focus change is announced.
    const int row = m_model->insertRow() >= 0 ? m_model->insertRow() : m_model->dataRowOfPosition(position);
    // setFocusedRow() changes the site's current index, and without the flag
    // onCurrentIndexChanged() would send that back to the table. It is also why focusedRowChanged
    // is emitted here.
    m_syncing = true;
    if (row >= 0)
        setFocusedRow(row);
    m_syncing = false;
    m_navigator->updateButtons();
    m_site->viewport()->update();
    if (row >= 0)
        Q_EMIT focusedRowChanged(row);
}

void GridTableView::followTableRow()
{
    if (m_table && m_table->isActive() && m_table->recNo() > 0) {
        // A browsed record the filter now hides gives way to the first row shown, so commands
        // never act on a record the user cannot see.
        if (m_model->dataRowOfPosition(m_table->recNo() - 1) < 0 && rowCount() > 0
            && m_table->state() == dataset::MemTable::State::Browse) {
            // The move is made silently and the focus is set just below from the new recNo(). It
            // is limited to the Browse state, so a record being edited is not left because the
            // filter hides it.
            m_syncing = true;
            guarded([&] { m_table->setRecNo(m_model->tablePosition(0) + 1); });
            m_syncing = false;
        }
        onTablePositionChanged(m_table->recNo() - 1);
    } else if (m_model->insertRow() >= 0) {
        onTablePositionChanged(-1);
    }
}

void GridTableView::modelRebuilt()
{
    // Runs after every full rebuild of the model. The indent follows the grouping the model really
    // has, which may have been changed while an update was open.
    m_site->setRootIsDecorated(m_indicator || m_model->isGrouped());
    m_site->updateRowHeight();
    followTableRow();
    m_header->refreshFilterCells();
    m_header->layoutFilterCells();
    m_footer->update();
    m_navigator->updateButtons();
    Q_EMIT contentChanged();
}

void GridTableView::rebuild()
{
    if (m_updateDepth > 0) {
        m_rebuildPending = true;
        return;
    }
    m_model->rebuild();
}

void GridTableView::beginUpdate()
{
    ++m_updateDepth;
}

void GridTableView::endUpdate()
{
    // Only the outermost call does the work: after two beginUpdate() calls the first endUpdate()
    // brings the depth to 1 and returns. A call without its counterpart is ignored.
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    // A pending change of columns includes the rebuild, so both flags are cleared and the rows are
    // built once. The depth is 0 by now, otherwise columnChanged() would put the work off again.
    if (m_columnsPending) {
        m_columnsPending = false;
        m_rebuildPending = false;
        columnChanged(nullptr, true);
    } else if (m_rebuildPending) {
        m_rebuildPending = false;
        m_model->rebuild();
    }
}

// --- editing commands ---

void GridTableView::insertRecord(bool append)
{
    if (!m_table || !m_table->isActive() || m_table->isReadOnly())
        return;
    guarded([&] {
        if (append)
            m_table->append();
        else
            m_table->insert();
    });
}

void GridTableView::deleteFocusedRecords()
{
    if (!m_table || !m_table->isActive() || m_table->isReadOnly())
        return;
    // Deleting on the row being inserted cancels it, without a question, as no record exists yet.
    // Without the first test two values of -1 would count as equal and a group row would be taken
    // for it.
    if (focusedRow() >= 0 && focusedRow() == m_model->insertRow()) {
        guarded([this] { m_table->cancel(); });
        return;
    }
    if (rowCount() == 0)
        return;
    const QList<int> rows = m_multiSelect ? selectedRows() : QList<int>{focusedRow()};
    // In single selection a focused group row gives the list with just -1, which deletes nothing.
    if (rows.isEmpty() || rows.first() < 0)
        return;
    if (m_options.deletingConfirmation) {
        QMessageBox box(QMessageBox::Question, uiText(UiText::GridConfirm),
                        uiText(rows.size() > 1 ? UiText::GridDeleteSelectedRecords : UiText::GridDeleteRecord),
                        QMessageBox::Yes | QMessageBox::No, this);
        if (box.exec() != QMessageBox::Yes)
            return;
    }
    QList<int> positions;
    for (int r : rows)
        positions.append(m_model->tablePosition(r));
    // Deleting from the highest position down leaves the positions still to come unchanged. For 2,
    // 5 and 7 the order is 7, 5, 2; going upwards, record 5 would have moved to 4 after the first
    // deletion. Sorting is needed since display order says nothing about table order.
    std::sort(positions.begin(), positions.end(), std::greater<int>());
    guarded([&] {
        // Lives for the loop only, inside the guarded call, so it ends before guarded() returns,
        // also when a deletion throws. Deletions done before the failure stay done.
        const dataset::FrozenControls frozen(*m_table);
        for (int p : positions) {
            m_table->setRecNo(p + 1);
            m_table->deleteRecord();
        }
    });
}

// --- sizing ---

int GridTableView::visibleColumnCount() const
{
    int n = 0;
    for (int i = 0; i < m_columns.size(); ++i)
        if (!m_header->isSectionHidden(i))
            ++n;
    return n;
}

int GridTableView::firstColumnIndent() const
{
    // At 14 pixels a level, two group levels give 28, an ungrouped grid with the indicator 14, and
    // one without either 0. The indicator adds nothing of its own to a grouped grid.
    return m_site->indentation() * (m_model->groupLevels() + (m_site->rootIsDecorated() && !m_model->isGrouped() ? 1 : 0));
}

void GridTableView::applyBestFit(GridColumn* only, int rowLimit)
{
    // Each part is measured in its own font, and the column gets the widest of caption, footer
    // text and cell texts. rowLimit bounds the work, as the text of each measured cell has to be
    // made.
    const QFontMetrics cells(m_site->font());
    const QFontMetrics captions(m_header->font());
    const QFontMetrics footer(m_footer->font());
    const int rows = qMin(rowCount(), rowLimit);
    int firstVisual = -1;
    for (int v = 0; v < m_header->count(); ++v)
        if (!m_header->isSectionHidden(m_header->logicalIndex(v))) {
            firstVisual = m_header->logicalIndex(v);
            break;
        }
    for (GridColumn* c : m_columns) {
        // A column named by the caller is fitted even while hidden; without one, the visible
        // columns are fitted.
        if ((only && c != only) || (!only && !c->isVisible()))
            continue;
        int w = captions.horizontalAdvance(c->caption()) + 24;
        if (!footerSummaryText(c).isEmpty())
            w = qMax(w, footer.horizontalAdvance(footerSummaryText(c)) + 14);
        // A count grows as rows come: room for a count of five digits.
        for (const GridSummaryItem& item : m_footerItems)
            if (item.column == c && item.kind == SummaryKind::Count && !item.format.isEmpty())
                w = qMax(w, footer.horizontalAdvance(FloatFormat::format(item.format, 99999)) + 14);
        // Check boxes and images show no text in their cells, so their values are not measured; a
        // check box needs the style's indicator width.
        if (c->kind() == GridColumn::Kind::CheckBox) {
            w = qMax(w, m_site->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 10);
        } else if (c->kind() != GridColumn::Kind::Image) {
            int widest = 0;
            for (int r = 0; r < rows; ++r)
                widest = qMax(widest, cells.horizontalAdvance(cellText(r, c)));
            // Without rows yet, a date-time column takes the width of a date and a late time, so that
            // the rows that come later show whole.
            if (rows == 0 && c->showsDateTimes())
                widest = qMax(widest, cells.horizontalAdvance(c->textOf(core::Variant(*core::DateTime::fromParts(2026, 12, 30, 23, 59, 59)))));
            int extra = 10;
            if (c->kind() == GridColumn::Kind::ImageCombo && !c->images().isEmpty())
                extra += m_site->iconSize().width() > 0 ? m_site->iconSize().width() : 16;
            w = qMax(w, widest + extra);
        }
        // The first column's cells start after the indicator's and the groups' indent.
        if (c->index() == firstVisual)
            w += firstColumnIndent();
        m_header->resizeSection(c->index(), w);
        // Kept as the new design width too, because applyAutoWidth() computes from these and would
        // otherwise undo the fit.
        if (c->index() < m_designWidths.size())
            m_designWidths[c->index()] = w;
    }
    // Columns that fill the width keep the fitted widths as their shares of it.
    applyAutoWidth();
    m_footer->update();
}

void GridTableView::setFitOnFirstRows(bool on)
{
    m_fitOnFirstRows = on;
    fitFirstRowsLater();
}

// Queued, so that rows appended one by one in the same turn are measured together.
void GridTableView::fitFirstRowsLater()
{
    // One queued call is enough however many rows arrive, and with no rows the request stays open
    // until contentChanged comes again.
    if (!m_fitOnFirstRows || m_firstRowsFitQueued || rowCount() == 0)
        return;
    m_firstRowsFitQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_firstRowsFitQueued = false;
        // Checked again because things can change before the timer fires: the rows may be gone, or
        // restoreLayout() may have turned the fit off in favour of saved widths.
        if (!m_fitOnFirstRows || rowCount() == 0)
            return;
        // Cleared first, so the fit happens once and later rows do not change widths the user may
        // have set.
        m_fitOnFirstRows = false;
        applyBestFit(nullptr, firstRowsFitLimit);
    });
}

// --- layout ---

QString GridTableView::layoutSection() const
{
    return objectName() + kViewClass;
}

QString GridTableView::columnSection(const GridColumn* column) const
{
    // A column without a name gets one from its logical index, so such a section fits only while
    // the columns are created in the same order.
    const QString name = column->objectName().isEmpty() ? QStringLiteral("Columna%1").arg(column->index()) : column->objectName();
    return objectName() + QLatin1Char('/') + name + kColumnClass;
}

void GridTableView::saveLayout(core::IniFile& ini) const
{
    const QString prefix = objectName() + QLatin1Char('/');
    // This grid's old sections go first, so that a column that no longer exists is not recreated
    // from a leftover section by restoreLayout(). Sections of other grids in the same file do not
    // match the prefix and stay.
    for (const QString& s : ini.sections())
        if (s.compare(layoutSection(), Qt::CaseInsensitive) == 0 || (s.startsWith(prefix, Qt::CaseInsensitive) && s.endsWith(kColumnClass)))
            ini.eraseSection(s);
    const QString section = layoutSection();
    ini.writeInteger(section, QStringLiteral("Version"), 1);
    ini.writeString(section, QStringLiteral("GroupByBox"), quotedBool(groupByBoxVisible()));
    for (GridColumn* c : m_columns) {
        const QString s = columnSection(c);
        ini.writeString(s, QStringLiteral("FieldName"), quotedText(c->fieldName()));
        ini.writeInteger(s, QStringLiteral("Index"), c->visualIndex());
        // A column hidden only because it is grouped is written as visible. Restoring shows it,
        // groups by it and hides it again with a note, so that ungrouping can bring it back.
        ini.writeString(s, QStringLiteral("Visible"), quotedBool(c->isVisible() || m_hiddenByGrouping.value(c, false)));
        ini.writeInteger(s, QStringLiteral("Width"), c->width());
        ini.writeString(s, QStringLiteral("SortOrder"), sortOrderName(c->sortOrder()));
        ini.writeInteger(s, QStringLiteral("SortIndex"), c->sortIndex());
        ini.writeInteger(s, QStringLiteral("GroupIndex"), c->groupIndex());
    }
}

bool GridTableView::hasLayout(const core::IniFile& ini) const
{
    return ini.sectionExists(layoutSection());
}

void GridTableView::restoreLayout(const core::IniFile& ini)
{
    const QString section = layoutSection();
    if (!ini.sectionExists(section))
        return;
    // Saved widths take the place of the one-time fit, including one already queued.
    m_fitOnFirstRows = false;
    const int version = parseInteger(ini.readString(section, QStringLiteral("Version")), section + QStringLiteral(" Version"));
    if (version != 1)
        throw core::FormatError(QStringLiteral("%1: layout version %2 is not known").arg(section).arg(version));

    // What one column's section says. A key missing from the file leaves its member empty, and
    // that property of the column is then left as it is.
    struct Entry {
        GridColumn* column = nullptr;
        std::optional<QString> field;
        std::optional<int> index, width, sortIndex, groupIndex;
        std::optional<bool> visible;
        std::optional<SortOrder> order;
    };
    QList<Entry> entries;
    const QString prefix = objectName() + QLatin1Char('/');
    for (const QString& s : ini.sections()) {
        if (!s.startsWith(prefix, Qt::CaseInsensitive) || !s.endsWith(kColumnClass))
            continue;
        Entry e;
        // From "grid/col: GridColumn", 20 characters long, the prefix of 5 and the ending of 12
        // are cut off, which leaves the 3 characters of col.
        const QString name = s.mid(prefix.size(), s.size() - prefix.size() - kColumnClass.size());
        auto read = [&](const char* key) -> std::optional<QString> {
            const QString k = QString::fromLatin1(key);
            if (!ini.valueExists(s, k))
                return std::nullopt;
            return ini.readString(s, k);
        };
        auto where = [&](const char* key) -> QString { return s + QLatin1Char(' ') + QString::fromLatin1(key); };
        // The values of the column sections are all parsed in this loop, ahead of the changes to
        // width, order, sorting and grouping, so a malformed one throws before those begin.
        if (auto v = read("FieldName"))
            e.field = unquoted(*v, where("FieldName"));
        if (auto v = read("Index"))
            e.index = parseInteger(*v, where("Index"));
        if (auto v = read("Visible"))
            e.visible = parseBool(*v, where("Visible"));
        if (auto v = read("Width"))
            e.width = parseInteger(*v, where("Width"));
        if (auto v = read("SortOrder"))
            e.order = parseSortOrder(*v, where("SortOrder"));
        if (auto v = read("SortIndex"))
            e.sortIndex = parseInteger(*v, where("SortIndex"));
        if (auto v = read("GroupIndex"))
            e.groupIndex = parseInteger(*v, where("GroupIndex"));
        e.column = columnByName(name);
        // A saved column the grid does not have is created from its field name, or skipped if none
        // was saved. This comes before beginUpdate(), so that its header section can exist when
        // visibility and width are set below.
        if (!e.column) {
            if (!e.field)
                continue;
            e.column = addColumn(name, *e.field);
        }
        entries.append(e);
    }

    beginUpdate();
    if (const QString box = ini.readString(section, QStringLiteral("GroupByBox")); !box.isEmpty())
        setGroupByBoxVisible(parseBool(box, section + QStringLiteral(" GroupByBox")));
    // Grouping is cleared before visibility is applied, as clearing shows the sections that
    // grouping had hidden and would undo a saved hidden state.
    clearGrouping();
    for (const Entry& e : entries) {
        if (e.field)
            e.column->setFieldName(*e.field);
        if (e.visible)
            m_header->setSectionHidden(e.column->index(), !*e.visible);
        if (e.width && *e.width > 0)
            e.column->setWidth(*e.width);
    }
    QList<Entry> byIndex;
    for (const Entry& e : entries)
        if (e.index)
            byIndex.append(e);
    // Columns are placed from left to right, so each later move takes a column from further right
    // and leaves the ones already placed alone. Saved positions beyond the last column are limited
    // to it: 9 becomes 3 in a grid of four.
    std::sort(byIndex.begin(), byIndex.end(), [](const Entry& a, const Entry& b) { return *a.index < *b.index; });
    for (const Entry& e : byIndex)
        e.column->setVisualIndex(qBound(0, *e.index, int(m_columns.size()) - 1));

    QList<Entry> sorted, grouped;
    for (const Entry& e : entries) {
        // A column is either grouped or sorted, with the group index deciding, which matches how
        // groupBy() takes a column out of the sort keys.
        if (e.groupIndex && *e.groupIndex >= 0)
            grouped.append(e);
        else if (e.sortIndex && *e.sortIndex >= 0 && e.order && *e.order != SortOrder::None)
            sorted.append(e);
    }
    // If no section mentions sorting, the current sort keys stay. One SortIndex or SortOrder is
    // enough to replace them, even when it says that nothing is sorted.
    bool sortSaved = false;
    for (const Entry& e : entries)
        sortSaved = sortSaved || e.sortIndex || e.order;
    if (sortSaved)
        m_sortKeys.clear();
    std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return *a.sortIndex < *b.sortIndex; });
    for (const Entry& e : sorted)
        m_sortKeys.append({e.column, *e.order == SortOrder::Descending});
    std::sort(grouped.begin(), grouped.end(), [](const Entry& a, const Entry& b) { return *a.groupIndex < *b.groupIndex; });
    // Lower group indexes come first, so outer levels are set up before inner ones. The direction
    // is written after groupBy(), which may have copied one from a sort key.
    for (const Entry& e : grouped) {
        groupBy(e.column);
        m_groupDescending[e.column] = e.order && *e.order == SortOrder::Descending;
    }
    // Just marks the rebuild as pending, and endUpdate() does it, so that sorting, grouping and
    // columns take effect in one pass. The filter cells and the width shares follow, as they
    // depend on the finished sections.
    rebuild();
    endUpdate();
    m_header->layoutFilterCells();
    applyAutoWidth();
    Q_EMIT sortingChanged();
}

// --- dataset::GridView ---

bool GridTableView::hasColumn(const QString& field) const
{
    return columnByField(field) != nullptr;
}

QStringList GridTableView::sortedFields() const
{
    QStringList out;
    for (GridColumn* c : sortedColumns())
        out.append(c->fieldName());
    return out;
}

void GridTableView::setSortOrder(const QString& field, SortOrder order)
{
    setSortOrder(columnByField(field), order);
}

void GridTableView::focusFirstRow()
{
    goFirst();
}

void GridTableView::setFocusedColumn(const QString& field)
{
    GridColumn* c = columnByField(field);
    if (!c)
        return;
    // Moves along the focused row; with a group row or nothing in focus, row 0 is used. An unknown
    // field, or a row the model has no index for, changes nothing.
    const int row = focusedRow();
    const QModelIndex index = m_model->indexOfDataRow(row >= 0 ? row : 0, c->index());
    if (index.isValid())
        m_site->selectionModel()->setCurrentIndex(index, m_multiSelect ? QItemSelectionModel::NoUpdate
                                                                       : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void GridTableView::cellDoubleClick()
{
    if (m_cellDoubleClick)
        m_cellDoubleClick();
}

bool GridTableView::keepsKey(int key) const
{
    // True for Esc and Enter only while the focus is on the row being inserted, where they cancel
    // and post it. insertRow() is tested first because both numbers are negative when a group row
    // has the focus and nothing is being inserted.
    return (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) && m_model->insertRow() >= 0
        && focusedRow() == m_model->insertRow();
}

bool GridTableView::isFilterCell(const QObject* widget) const
{
    // The header is null once the destructor has deleted the site; the answer is then false.
    return m_header && m_header->holdsFilterCell(widget);
}

} // namespace widgets
