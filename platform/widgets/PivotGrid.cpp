/*
 * Shows a PivotCube computed from a memory table in a QTableView. Changes of table, fields or
 * filter go through refresh() to recompute(), which caches the visible fields of each area, fills
 * the cube, collapses the remembered paths again, lists the visible nodes and resets the model.
 * While updates are held, refresh() only marks the work as pending. Expanding and collapsing leave
 * the table unread and rebuild just the lists of visible nodes. The model keeps no cells: it reads
 * the grid's cube and node lists on demand, so a change to either needs a model reset before the
 * view shows it.
 */
#include "platform/widgets/PivotGrid.h"

#include "platform/dataset/MemTable.h"
#include "platform/widgets/ExportSheet.h"
#include "platform/widgets/UiTexts.h"

#include <QtCore/QAbstractTableModel>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace widgets {

// The pivot's cells as a table: the row values' columns first, then the data columns.
class PivotModel : public QAbstractTableModel {
public:
    explicit PivotModel(PivotGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

    // Rows, columns and captions can all change at once, so the view is told to drop everything
    // instead of getting single inserts and removals.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_grid->rowCount(); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_grid->labelColumns() + m_grid->columnCount();
    }

    // Label columns are worked out here from the row nodes; columns from labelColumns() on are
    // passed to the grid with that offset taken off.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const int labels = m_grid->labelColumns();
        if (index.column() >= labels) {
            if (role == Qt::DisplayRole)
                return m_grid->cellText(index.row(), index.column() - labels);
            if (role == Qt::TextAlignmentRole)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            if (role == Qt::FontRole && (m_grid->isTotalRow(index.row()) || m_grid->isTotalColumn(index.column() - labels))) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        }
        if (role != Qt::DisplayRole && role != Qt::FontRole)
            return {};
        const int node = m_grid->m_visibleRows[size_t(index.row())];
        const auto& nodes = m_grid->m_cube.rowNodes();
        const PivotCube::Node& n = nodes[size_t(node)];
        // The same rule as isTotalRow(): the grand total, or a group whose values are listed as
        // well. A collapsed group counts as a plain value.
        const bool total = node == 0 || (!n.children.empty() && n.expanded);
        if (role == Qt::FontRole) {
            if (!total)
                return {};
            QFont f;
            f.setBold(true);
            return f;
        }
        if (node == 0)
            return index.column() == 0 ? uiText(UiText::PivotGrandTotal) : QVariant();
        if (n.level == index.column())
            return m_grid->nodeText(true, node, total);
        // An ancestor's value shows on the first row under it.
        int a = node;
        while (a > 0 && nodes[size_t(a)].level > index.column())
            a = nodes[size_t(a)].parent;
        // The climb stops at once when the row's own level is left of the column, so the total row
        // of a level 0 group stays blank in columns 1 and up.
        if (a <= 0 || nodes[size_t(a)].level != index.column())
            return {};
        // The ancestor is named only if each step up to it is from a first child. With North over
        // Apples and Pears, column 0 reads North on the Apples row and is blank on the Pears row.
        int walk = node;
        while (walk != a) {
            const int parent = nodes[size_t(walk)].parent;
            if (nodes[size_t(parent)].children.front() != walk)
                return {};
            walk = parent;
        }
        return m_grid->nodeText(true, a, false);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        const int labels = m_grid->labelColumns();
        // Without row fields there is still one label column; value() then gives null and the
        // caption stays empty.
        if (section < labels)
            return m_grid->m_rowFields.value(section) ? m_grid->m_rowFields[section]->caption() : QVariant();
        return m_grid->columnText(section - labels);
    }

private:
    PivotGrid* m_grid;
};

PivotGrid::PivotGrid(QWidget* parent) : QWidget(parent), m_view(new QTableView(this))
{
    m_model = new PivotModel(this);
    // The keyboard conventions find pivot grids by this mark (F4 fits their columns).
    setProperty("pivotGrid", true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    // Focus given to the grid goes on to the table, which handles the keys.
    setFocusProxy(m_view);
    // A click on a label toggles the group that column stands for, even where the cell is blank:
    // on a level 1 row, column 0 climbs to the level 0 parent and toggles that. Node 0, the grand
    // total, and nodes without children are left alone.
    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() >= labelColumns() || index.row() >= int(m_visibleRows.size()))
            return;
        int node = m_visibleRows[size_t(index.row())];
        const auto& nodes = m_cube.rowNodes();
        while (node > 0 && nodes[size_t(node)].level > index.column())
            node = nodes[size_t(node)].parent;
        if (node > 0 && !nodes[size_t(node)].children.empty())
            toggle(true, node);
    });
    // Column groups toggle on a double click on their caption. Each column node spans one section
    // per data field, so with 2 data fields sections 4 and 5 after the labels both give node
    // position 2.
    connect(m_view->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int section) {
        const int c = section - labelColumns();
        if (c < 0 || m_dataFields.isEmpty())
            return;
        const size_t i = size_t(c / m_dataFields.size());
        const int node = i < m_visibleColumns.size() ? m_visibleColumns[i] : -1;
        if (node > 0 && !m_cube.columnNodes()[size_t(node)].children.empty())
            toggle(false, node);
    });
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (section < labelColumns()) {
            PivotField* f = m_rowFields.value(section);
            // A section set to the width its field already holds stops here, so only a real
            // difference is stored and announced.
            if (f && f->m_width != size) {
                f->m_width = size;
                Q_EMIT fieldSizeChanged(f);
            }
        }
    });
}

PivotGrid::~PivotGrid()
{
    // Child widgets would otherwise go in the base destructor, after m_cube and the node lists are
    // destroyed, while the view and its header can still call into the model and the lambdas above
    // that read them.
    delete m_view;
    m_view = nullptr;
}

void PivotGrid::setTable(dataset::MemTable* table)
{
    // Dropping the old connections first keeps the former table from causing refreshes, and keeps
    // them from doubling when the same table is set again.
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_table = table;
    if (table) {
        auto again = [this] { refresh(); };
        m_connections = {
            connect(table, &dataset::MemTable::reset, this, again),
            connect(table, &dataset::MemTable::rowInserted, this, again),
            connect(table, &dataset::MemTable::rowRemoved, this, again),
            connect(table, &dataset::MemTable::rowChanged, this, again),
            connect(table, &QObject::destroyed, this, again),
        };
    }
    refresh();
}

PivotField* PivotGrid::addField(const QString& name, const QString& fieldName, const QString& caption, PivotField::Area area,
                                int areaIndex)
{
    // A negative index means the end of the area: with two visible fields there, the new one gets
    // 2. Hidden fields are not counted.
    if (areaIndex < 0)
        areaIndex = int(fieldsIn(area).size());
    auto* f = new PivotField(this, name, fieldName, caption, area, areaIndex);
    m_fields.append(f);
    refresh();
    return f;
}

PivotField* PivotGrid::fieldByName(const QString& name) const
{
    for (PivotField* f : m_fields)
        if (f->objectName() == name)
            return f;
    return nullptr;
}

QList<PivotField*> PivotGrid::fieldsIn(PivotField::Area area) const
{
    QList<PivotField*> out;
    for (PivotField* f : m_fields)
        if (f->area() == area && f->isVisible())
            out.append(f);
    // The sort is stable, so fields with equal area indexes stay in the order they were added.
    std::stable_sort(out.begin(), out.end(), [](const PivotField* a, const PivotField* b) { return a->areaIndex() < b->areaIndex(); });
    return out;
}

// Calls nest: only the endUpdate() that brings the depth back to 0 recomputes, once for however
// many refreshes were asked for, and not at all if there were none. An endUpdate() without its
// beginUpdate() does nothing.
void PivotGrid::beginUpdate()
{
    ++m_updateDepth;
}

void PivotGrid::endUpdate()
{
    if (m_updateDepth > 0 && --m_updateDepth == 0 && m_pending) {
        m_pending = false;
        recompute();
    }
}

void PivotGrid::refresh()
{
    if (m_updateDepth > 0) {
        m_pending = true;
        return;
    }
    recompute();
}

void PivotGrid::fieldChanged(PivotField*, bool recomputeCells)
{
    if (recomputeCells) {
        refresh();
    } else {
        // The cells' values still hold, so it is enough to have the view read texts and captions
        // again; changed() is not emitted.
        m_model->reset();
    }
}

void PivotGrid::fieldMoved(PivotField* field)
{
    // Refreshing before the signal lets its listeners see the new layout, unless updates are held.
    refresh();
    Q_EMIT fieldPosChanged(field);
}

void PivotGrid::fieldResized(PivotField* field)
{
    // Only row fields own a section of the header; for fields elsewhere indexOf() gives -1 and
    // just the signal goes out.
    const int i = int(m_rowFields.indexOf(field));
    if (i >= 0)
        m_view->horizontalHeader()->resizeSection(i, field->width());
    Q_EMIT fieldSizeChanged(field);
}

void PivotGrid::filterChangedInternally()
{
    refresh();
    Q_EMIT filterChanged();
}

// Empties the fields' lists directly so that clearing several filters costs one refresh and one
// filterChanged(), and none when nothing was left out.
void PivotGrid::clearFilter()
{
    bool any = false;
    for (PivotField* f : m_fields) {
        any = any || !f->m_excluded.isEmpty();
        f->m_excluded.clear();
    }
    if (any)
        filterChangedInternally();
}

int PivotGrid::labelColumns() const
{
    // At least one column is kept even without row fields, so that the grand total has a place for
    // its caption.
    return qMax(1, int(m_rowFields.size()));
}

// Names a node by its values from the top down, because node numbers hold only for one computed
// cube while the collapsed state must outlive it. The separator keeps the paths (a, bc) and (ab,
// c) apart; node 0 gives an empty string.
QString PivotGrid::pathKey(bool rows, int node) const
{
    const auto& nodes = rows ? m_cube.rowNodes() : m_cube.columnNodes();
    QStringList parts;
    for (int n = node; n > 0; n = nodes[size_t(n)].parent)
        parts.prepend(nodes[size_t(n)].key.toString());
    return parts.join(QChar(0x1f));
}

void PivotGrid::recompute()
{
    m_rowFields = fieldsIn(PivotField::Area::Row);
    m_columnFields = fieldsIn(PivotField::Area::Column);
    m_dataFields = fieldsIn(PivotField::Area::Data);
    dataset::MemTable* t = m_table.data();
    const bool active = t && t->isActive();
    // Maps fields to column indexes of the table, -1 for each one while the table is missing or
    // inactive.
    auto indexes = [&](const QList<PivotField*>& list) {
        std::vector<int> out;
        for (PivotField* f : list)
            out.push_back(active ? t->fieldIndex(f->fieldName()) : -1);
        return out;
    };
    std::vector<int> rows = indexes(m_rowFields), columns = indexes(m_columnFields);
    // A field the table lacks takes no part.
    rows.erase(std::remove(rows.begin(), rows.end(), -1), rows.end());
    columns.erase(std::remove(columns.begin(), columns.end(), -1), columns.end());
    // Data fields keep their place even with index -1: cells find their data field by position in
    // m_dataFields, so dropping one here would shift those after it.
    std::vector<PivotCube::DataField> data;
    for (PivotField* f : m_dataFields)
        data.push_back({active ? t->fieldIndex(f->fieldName()) : -1, f->summaryKind(), f->variation()});
    std::vector<PivotCube::FieldFilter> filters;
    // Goes through all fields, not just the visible ones, so a hidden field's left-out values
    // still filter the rows.
    for (PivotField* f : m_fields)
        if (!f->m_excluded.isEmpty() && active && t->hasField(f->fieldName()))
            filters.push_back({t->fieldIndex(f->fieldName()), f->m_excluded});
    if (active)
        m_cube.compute(*t, rows, columns, data, filters);
    else
        m_cube = PivotCube();
    // Collapsed paths are applied to the new nodes, starting at 1 since node 0 is the grand total.
    // Paths that match nothing stay in the set, so a value that vanishes and returns comes back
    // collapsed.
    for (size_t n = 1; n < m_cube.rowNodes().size(); ++n)
        if (m_collapsedRows.contains(pathKey(true, int(n))))
            m_cube.setExpanded(true, int(n), false);
    for (size_t n = 1; n < m_cube.columnNodes().size(); ++n)
        if (m_collapsedColumns.contains(pathKey(false, int(n))))
            m_cube.setExpanded(false, int(n), false);
    m_visibleRows = m_cube.visible(true);
    m_visibleColumns = m_cube.visible(false);
    m_model->reset();
    // The header takes its sections from the model, so the widths can be set only after the reset.
    for (int i = 0; i < m_rowFields.size(); ++i)
        m_view->horizontalHeader()->resizeSection(i, m_rowFields[i]->width());
    // A pivot with nothing but total rows leaves the flag set for a later recompute.
    if (m_fitOnFirstRows) {
        for (int row = 0; row < rowCount(); ++row)
            if (!isTotalRow(row)) {
                // Cleared before fitting, since fitting can emit fieldSizeChanged(), and a
                // listener that refreshes would otherwise start the fit again.
                m_fitOnFirstRows = false;
                applyBestFit();
                break;
            }
    }
    Q_EMIT changed();
}

// Flips one group and records it by path, so that the next recompute() restores it. The node
// number must be valid in the current cube; both visible lists are taken anew before the model is
// reset.
void PivotGrid::toggle(bool rows, int node)
{
    const auto& nodes = rows ? m_cube.rowNodes() : m_cube.columnNodes();
    const bool expanded = !nodes[size_t(node)].expanded;
    QSet<QString>& collapsed = rows ? m_collapsedRows : m_collapsedColumns;
    if (expanded)
        collapsed.remove(pathKey(rows, node));
    else
        collapsed.insert(pathKey(rows, node));
    m_cube.setExpanded(rows, node, expanded);
    m_visibleRows = m_cube.visible(true);
    m_visibleColumns = m_cube.visible(false);
    m_model->reset();
    Q_EMIT changed();
}

// Follows the keys down from node 0, one level per key. An empty path gives 0, which the callers
// refuse along with -1, so the grand total can't be collapsed this way.
int PivotGrid::nodeAt(bool rows, const QList<core::Variant>& path) const
{
    int node = 0;
    for (const core::Variant& key : path) {
        node = m_cube.childWithKey(rows, node, key);
        if (node < 0)
            return -1;
    }
    return node;
}

bool PivotGrid::setRowExpanded(const QList<core::Variant>& path, bool expanded)
{
    const int node = nodeAt(true, path);
    if (node <= 0)
        return false;
    // Asking for the state the node already has succeeds without a reset or a signal.
    if (m_cube.rowNodes()[size_t(node)].expanded != expanded)
        toggle(true, node);
    return true;
}

bool PivotGrid::setColumnExpanded(const QList<core::Variant>& path, bool expanded)
{
    const int node = nodeAt(false, path);
    if (node <= 0)
        return false;
    if (m_cube.columnNodes()[size_t(node)].expanded != expanded)
        toggle(false, node);
    return true;
}

void PivotGrid::expandAll()
{
    // Clears remembered paths as a whole, including those of values the table doesn't hold just
    // now.
    m_collapsedRows.clear();
    m_collapsedColumns.clear();
    m_cube.setAllExpanded(true, true);
    m_cube.setAllExpanded(false, true);
    m_visibleRows = m_cube.visible(true);
    m_visibleColumns = m_cube.visible(false);
    m_model->reset();
    Q_EMIT changed();
}

void PivotGrid::collapseAll()
{
    for (bool rows : {true, false}) {
        const auto& nodes = rows ? m_cube.rowNodes() : m_cube.columnNodes();
        // Only nodes with children are recorded, and only those present now: a group that first
        // appears in later data is not in the set.
        for (size_t n = 1; n < nodes.size(); ++n)
            if (!nodes[n].children.empty())
                (rows ? m_collapsedRows : m_collapsedColumns).insert(pathKey(rows, int(n)));
        m_cube.setAllExpanded(rows, false);
    }
    m_visibleRows = m_cube.visible(true);
    m_visibleColumns = m_cube.visible(false);
    m_model->reset();
    Q_EMIT changed();
}

int PivotGrid::rowCount() const
{
    return int(m_visibleRows.size());
}

int PivotGrid::columnCount() const
{
    // Columns run node by node with the data fields side by side. With 4 visible column nodes and
    // 2 data fields there are 8 columns, and column 5 is node position 5 / 2 = 2, data field 5 % 2
    // = 1. Without data fields each node still takes one column, which also keeps the divisor
    // above 0.
    return int(m_visibleColumns.size()) * int(qMax<qsizetype>(1, m_dataFields.size()));
}

QList<core::Variant> PivotGrid::rowPath(int row) const
{
    QList<core::Variant> out;
    // A row out of range gives an empty path too, the same answer as for the grand total.
    if (row < 0 || row >= rowCount())
        return out;
    const auto& nodes = m_cube.rowNodes();
    for (int n = m_visibleRows[size_t(row)]; n > 0; n = nodes[size_t(n)].parent)
        out.prepend(nodes[size_t(n)].key);
    return out;
}

QList<core::Variant> PivotGrid::columnPath(int column) const
{
    QList<core::Variant> out;
    const int per = int(qMax<qsizetype>(1, m_dataFields.size()));
    if (column < 0 || column >= columnCount())
        return out;
    const auto& nodes = m_cube.columnNodes();
    for (int n = m_visibleColumns[size_t(column / per)]; n > 0; n = nodes[size_t(n)].parent)
        out.prepend(nodes[size_t(n)].key);
    return out;
}

bool PivotGrid::isTotalRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return false;
    const int node = m_visibleRows[size_t(row)];
    const auto& n = m_cube.rowNodes()[size_t(node)];
    // An expanded group's row sums up the values listed with it, so it is a total; once collapsed,
    // the same node stands as a value.
    return node == 0 || (!n.children.empty() && n.expanded);
}

bool PivotGrid::isTotalColumn(int column) const
{
    const int per = int(qMax<qsizetype>(1, m_dataFields.size()));
    if (column < 0 || column >= columnCount())
        return false;
    const int node = m_visibleColumns[size_t(column / per)];
    const auto& n = m_cube.columnNodes()[size_t(node)];
    return node == 0 || (!n.children.empty() && n.expanded);
}

// Names a single node: a total gets the total word after its text, a collapsed group a plus sign
// in front, such as "+ North". Callers pass false for ancestors, which are named as plain values
// even though they are expanded.
QString PivotGrid::nodeText(bool rows, int node, bool total) const
{
    const auto& nodes = rows ? m_cube.rowNodes() : m_cube.columnNodes();
    if (node == 0)
        return uiText(UiText::PivotGrandTotal);
    const PivotCube::Node& n = nodes[size_t(node)];
    const QList<PivotField*>& fields = rows ? m_rowFields : m_columnFields;
    const PivotField* f = fields.value(n.level);
    // Without a field for the level, the bare key is shown.
    QString text = f ? f->textOf(n.key, false) : n.key.toString();
    if (total)
        text += QLatin1Char(' ') + uiText(UiText::PivotTotal);
    else if (!n.children.empty() && !n.expanded)
        text = QStringLiteral("+ ") + text;
    return text;
}

QString PivotGrid::rowText(int row) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    const int node = m_visibleRows[size_t(row)];
    const auto& nodes = m_cube.rowNodes();
    if (node == 0)
        return uiText(UiText::PivotGrandTotal);
    QStringList parts;
    // Ancestors are collected from the nearest up and prepended, so the text reads from the top
    // down, as in "North / Apples".
    for (int n = nodes[size_t(node)].parent; n > 0; n = nodes[size_t(n)].parent)
        parts.prepend(nodeText(true, n, false));
    parts.append(nodeText(true, node, isTotalRow(row)));
    return parts.join(QStringLiteral(" / "));
}

QString PivotGrid::columnText(int column) const
{
    if (column < 0 || column >= columnCount())
        return QString();
    const int per = int(qMax<qsizetype>(1, m_dataFields.size()));
    const int node = m_visibleColumns[size_t(column / per)];
    const auto& nodes = m_cube.columnNodes();
    QString text;
    if (node == 0) {
        // With no column fields and a single data field, the only column is named by that field's
        // caption. With several data fields each grand total column gets its caption added below.
        text = m_columnFields.isEmpty() && m_dataFields.size() == 1 ? m_dataFields.first()->caption() : uiText(UiText::PivotGrandTotal);
        if (m_columnFields.isEmpty() && m_dataFields.size() == 1)
            return text;
    } else {
        QStringList parts;
        for (int n = nodes[size_t(node)].parent; n > 0; n = nodes[size_t(n)].parent)
            parts.prepend(nodeText(false, n, false));
        parts.append(nodeText(false, node, isTotalColumn(column)));
        text = parts.join(QStringLiteral(" / "));
    }
    if (m_dataFields.size() > 1)
        text += QStringLiteral(" - ") + m_dataFields[column % per]->caption();
    return text;
}

core::Variant PivotGrid::cellValue(int row, int column) const
{
    // Without data fields columnCount() is still at least 1 per node, so the column check alone
    // would let a division by zero through.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount() || m_dataFields.isEmpty())
        return core::Variant::null();
    const int per = int(m_dataFields.size());
    return m_cube.value(m_visibleRows[size_t(row)], m_visibleColumns[size_t(column / per)], column % per);
}

QString PivotGrid::cellText(int row, int column) const
{
    if (m_dataFields.isEmpty())
        return QString();
    const int per = int(m_dataFields.size());
    return m_dataFields[column % per]->textOf(cellValue(row, column), true);
}

void PivotGrid::applyBestFit()
{
    m_view->resizeColumnsToContents();
    // The fitted widths are stored in the fields because recompute() sets the sections from them
    // and would undo the fit.
    for (int i = 0; i < m_rowFields.size(); ++i)
        m_rowFields[i]->m_width = m_view->horizontalHeader()->sectionSize(i);
}

ExportSheet PivotGrid::exportSheet() const
{
    ExportSheet sheet;
    sheet.name = objectName();
    const int labels = labelColumns();
    for (int c = 0; c < labels + columnCount(); ++c) {
        sheet.captions.append(m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        sheet.widths.append(m_view->horizontalHeader()->sectionSize(c));
    }
    const int per = int(qMax<qsizetype>(1, m_dataFields.size()));
    for (int r = 0; r < rowCount(); ++r) {
        ExportRow row;
        for (int c = 0; c < labels; ++c) {
            ExportCell cell;
            // Labels are read through the model so that the sheet leaves an ancestor's cell blank
            // on the same rows as the view does. Blank cells export a null value, not an empty
            // text.
            cell.text = m_model->data(m_model->index(r, c), Qt::DisplayRole).toString();
            cell.value = cell.text.isEmpty() ? core::Variant::null() : core::Variant(cell.text);
            row.cells.append(cell);
        }
        for (int c = 0; c < columnCount(); ++c) {
            ExportCell cell;
            cell.value = cellValue(r, c);
            cell.text = cellText(r, c);
            const PivotField* f = m_dataFields.value(c % per);
            if (f) {
                // The field's own display format wins; without one, a percent of row gets a
                // percent format and anything else the format that goes with the field's tag. With
                // no data fields f is null and the cell keeps its defaults.
                cell.numberFormat = f->displayFormat().isEmpty()
                    ? (f->variation() == PivotCube::Variation::PercentOfRow ? QStringLiteral(",0.00 %") : tagNumberFormat(f->tag()))
                    : f->displayFormat();
                cell.tag = f->tag();
            }
            row.cells.append(cell);
        }
        sheet.rows.append(row);
    }
    return sheet;
}

} // namespace widgets
