#pragma once

#include <QtCore/QAbstractTableModel>
#include <QtCore/QPointer>

namespace dataset {

class MemTable;
class Field;

// The rows a table shows, as an item model for the grids: one column per visible field, the
// display role as text, the edit role as the value, the current row as a custom role.
class MemTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Role { CurrentRowRole = Qt::UserRole + 1, FieldNameRole };

    explicit MemTableModel(MemTable* table, QObject* parent = nullptr);

    MemTable* table() const { return m_table.data(); }
    // Field index of a model column.
    int fieldOf(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Edits the row through the table: edit, set the value, post.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    int currentRow() const { return m_currentRow; }

Q_SIGNALS:
    void currentRowChanged(int row);

private:
    void rebuild();
    void onAboutToInsert(int position);
    void onInserted(int position);
    void onAboutToRemove(int position);
    void onRemoved(int position);
    void onChanged(int position);
    void onCurrent(int position);

    QPointer<MemTable> m_table;
    QList<int> m_fields; // model column -> field
    int m_rows = 0;      // what the views were last told
    int m_currentRow = -1;
    enum class Pending { None, Insert, Remove, Broken };
    Pending m_pending = Pending::None;
};

} // namespace dataset
