#pragma once

#include "platform/core/Variant.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/GridColumn.h"
#include "platform/dataset/FilterExpression.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QPointer>

#include <optional>
#include <unordered_map>
#include <vector>

class QCollator;

namespace widgets {

class GridTableView;

// The rows of a grid table view as an item model, one flat list in the view's order, filtered by
// the view's filter: grouped, each group row is followed by the rows of its group while the group
// is open (the model keeps which groups are open, across rebuilds by their paths). One model
// column per view column. Data rows are positions among the rows the table shows; cells are read
// from the table when asked for. Without filter, sorting and grouping the rows are the table's
// own, in its order, and nothing is held per row. While the table inserts a row (not among its
// rows until posted) and the view may insert, that row is shown after the data rows, ungrouped
// views only: its cells are the table's insert buffer.
class GridModel : public QAbstractItemModel {
    Q_OBJECT

public:
    struct Group {
        int parent = -1; // group index; -1 for a top-level group
        int level = 0;
        int first = 0;   // its data rows: [first, first + count)
        int count = 0;
        core::Variant key;
        std::vector<int> children; // groups of the next level
    };

    explicit GridModel(GridTableView* view);

    dataset::MemTable* table() const { return m_table.data(); }
    void setTable(dataset::MemTable* table);

    // Rereads rows, order and groups; the view then restores expansion and focus.
    void rebuild();
    // Why the last rebuild could not apply the filter (a value that does not fit), or empty.
    const QString& filterError() const { return m_filterError; }

    // Data rows, the row being inserted not counted.
    int dataRowCount() const { return m_identity ? m_identityCount : int(m_rows.size()); }
    // The data row of the row being inserted (dataRowCount()), or -1 when none is shown.
    int insertRow() const { return m_insertShown ? dataRowCount() : -1; }
    int tablePosition(int dataRow) const;
    // -1 when the table row is filtered out.
    int dataRowOfPosition(int position) const;
    QModelIndex indexOfDataRow(int dataRow, int column = 0) const;
    int dataRowOf(const QModelIndex& index) const;
    int groupOf(const QModelIndex& index) const;
    QModelIndex indexOfGroup(int group, int column = 0) const;
    const std::vector<Group>& groups() const { return m_groups; }
    const std::vector<int>& topGroups() const { return m_topGroups; }
    bool isGrouped() const { return m_groupLevels > 0; }
    int groupLevels() const { return m_groupLevels; }
    // The deepest group holding the data row, -1 without grouping.
    int leafGroupOf(int dataRow) const;

    bool isExpanded(int group) const;
    // The rows an open group shows come or go as one block; a group inside a closed one only keeps
    // the setting.
    void setExpanded(int group, bool expanded);
    void expandAll();
    void collapseAll();
    // Opens every group holding the data row.
    void expandTo(int dataRow);

    core::Variant cellValue(int dataRow, int column) const;
    core::Variant cellValue(const QModelIndex& index) const;
    // Moves the table to the row and edits, sets and posts the value; on the row being inserted it
    // only sets the value (the row posts as a whole). Failures propagate.
    void setCellValue(const QModelIndex& index, const core::Variant& value);
    bool isCellEditable(const QModelIndex& index) const;
    // The kind the column's cells have (GridColumn::kind() by the field known to the model).
    GridColumn::Kind columnKind(int column) const;
    // A data cell's text and alignment, as data() gives them; none for other indexes.
    struct CellText {
        QVariant text;
        Qt::Alignment alignment;
    };
    std::optional<CellText> cellText(const QModelIndex& index) const;

    // Over a group's rows, or every row (-1). Sum and Average of numbers (a double), Count of rows
    // (an integer), Min and Max of values; null when nothing counts.
    core::Variant summary(int group, const GridColumn* column, SummaryKind kind) const;
    QString groupText(int group) const;
    // Identifies a group across rebuilds: its keys from the top.
    QString groupPath(int group) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    void multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Shows or takes away the row being inserted as the table's state and the view's options say.
    void updateInsertRow();

    void columnsReset();
    // A column's own settings changed (its kind among them): what depends on them is read again.
    void columnsChanged();

Q_SIGNALS:
    void rebuilt();
    // The table's cursor moved to that position (-1: none).
    void tablePositionChanged(int position);
    // Values changed in place: summaries must be read again.
    void summariesChanged();
    // Around the row being inserted being shown or taken away.
    void insertRowAboutToChange();
    void insertRowChanged();
    // Around rows of a sorted, filtered or grouped view taken out, put in or moved one by one as
    // the table changed them, without a rebuild.
    void rowsAboutToUpdate();
    void rowsUpdated();

private:
    struct SortKey {
        int column = -1; // model column
        int field = -1;
        int tag = 0;
        bool descending = false;
        bool grouping = false;
    };
    struct KeyData;
    struct Ordering;
    struct CellRef;

    bool resolve(const QModelIndex& index, CellRef& cell) const;
    const core::Variant& valueOf(const CellRef& cell) const;
    QVariant cellData(const CellRef& cell, int role) const;
    std::optional<dataset::FieldType> fieldTypeOf(int column) const;
    bool isColumnEditable(int column) const;

    void connectTable();
    std::vector<SortKey> sortKeys() const;
    // The steps of a rebuild: the columns' fields, the grid's filter, one sort key's data for the
    // rows the filter lets through, the rows' order, the groups over the rows in that order.
    void readColumnFields(bool active);
    void readRowFilter(bool active);
    KeyData keyData(const std::vector<int>& included, const SortKey& s, const QCollator& collator) const;
    Ordering orderRows(const std::vector<int>& included, const std::vector<SortKey>& entries) const;
    void buildGroups(const Ordering& ordering, const std::vector<SortKey>& entries);
    core::Variant keyValue(int position, const SortKey& entry) const;
    int compareLive(int positionA, int positionB, const std::vector<SortKey>& entries) const;
    bool stillInPlace(int position) const;
    int fieldOf(int column) const;

    void onReset();
    void onAboutToInsert(int position);
    void onInserted(int position);
    void onAboutToRemove(int position);
    void onRemoved(int position);
    void onChanged(int position);
    bool insertRowWanted() const;

    // Where a table row goes among the data rows: its data row and the leaf group taking it (-1
    // ungrouped); none when it needs a group of its own.
    struct Place {
        int row = 0;
        int group = -1;
    };
    std::optional<Place> placeOf(int position) const;
    void placeRow(const Place& place, int position);
    // Whether a data row can be taken out without its group going with it.
    bool mayTake(int row) const;
    void beginTake(int row);
    // The data row out of the rows and groups; the table positions stay as they are.
    void takeRow(int row);
    void moveRow(int position);
    void endTake();
    // The flat rows again from the groups and which of them are open.
    void flatten();
    void appendFlat(int group, std::vector<int>& rows) const;
    bool flatGrouped() const { return m_groupLevels > 0; }
    // The flat row a data row has, or would have once placed at that data row of its leaf group;
    // -1 while a closed group hides it.
    int flatRowIn(int leaf, int dataRow) const;
    void aboutToUpdate();
    void rowsUpdatedInPlace(const std::vector<int>& leafGroups);

    GridTableView* m_view;
    QPointer<dataset::MemTable> m_table;
    QList<QMetaObject::Connection> m_connections;
    // Each model column's field as the last rebuild found it (fields change only with a reset):
    // its index in the table (-1 when unknown) and type, whether the view may write it, and the
    // column's kind by it.
    struct ColumnField {
        int field = -1;
        std::optional<dataset::FieldType> type;
        bool writable = false;
        GridColumn::Kind kind = GridColumn::Kind::Text;
    };
    std::vector<ColumnField> m_columnFields;

    bool m_identity = true;
    int m_identityCount = 0;      // rows the views were told of, in identity mode
    std::vector<int> m_rows;      // data row -> table position
    std::vector<int> m_rowOfPos;  // table position -> data row or -1
    std::vector<Group> m_groups;
    std::vector<int> m_topGroups;
    std::vector<int> m_leafGroups; // in data-row order
    int m_groupLevels = 0;
    dataset::FilterExpression m_rowFilter;
    QString m_filterError;

    bool m_insertShown = false;

    std::vector<int> m_flatRows;      // flat row -> data row, or ~group for a group row
    std::vector<int> m_flatRowOfGroup; // -1 while a closed group hides it
    std::vector<quint8> m_expanded;   // per group
    bool m_takeShown = false;         // the row being taken out is a row of the flat list

    enum class Pending { None, Insert, Remove, Broken };
    Pending m_pending = Pending::None;
    int m_pendingRow = -1; // the data row a pending removal takes, -1 for one the filter hides
    bool m_updating = false; // between rowsAboutToUpdate and rowsUpdated

    mutable std::unordered_map<quint64, core::Variant> m_summaryCache;
};

} // namespace widgets
