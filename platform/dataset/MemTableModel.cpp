/*
 * Presents a table's records to Qt views by translating the table's change signals into the
 * model's reset, insert, remove and data-change notices. Cell reads go straight to the table,
 * while the visible-field map, row count and current row are kept here and change only in step
 * with those notices. Each insert or remove comes as a pair of signals, with m_pending carrying
 * the state from the first handler to the second. When a pair doesn't match, the second handler
 * falls back to rebuild.
 */
#include "platform/dataset/MemTableModel.h"

#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QDateTime>

namespace dataset {

MemTableModel::MemTableModel(MemTable* table, QObject* parent) : QAbstractTableModel(parent), m_table(table)
{
    if (table) {
        connect(table, &MemTable::reset, this, &MemTableModel::rebuild);
        connect(table, &MemTable::rowAboutToBeInserted, this, &MemTableModel::onAboutToInsert);
        connect(table, &MemTable::rowInserted, this, &MemTableModel::onInserted);
        connect(table, &MemTable::rowAboutToBeRemoved, this, &MemTableModel::onAboutToRemove);
        connect(table, &MemTable::rowRemoved, this, &MemTableModel::onRemoved);
        connect(table, &MemTable::rowChanged, this, &MemTableModel::onChanged);
        connect(table, &MemTable::currentChanged, this, &MemTableModel::onCurrent);
        // QObject clears QPointers before it emits destroyed, so rebuild finds m_table null here
        // and leaves the model empty.
        connect(table, &QObject::destroyed, this, &MemTableModel::rebuild);
    }
    rebuild();
}

int MemTableModel::fieldOf(int column) const
{
    return column >= 0 && column < m_fields.size() ? m_fields[column] : -1;
}

void MemTableModel::rebuild()
{
    beginResetModel();
    m_fields.clear();
    m_rows = 0;
    if (m_table) {
        // With fields 0, 1 and 2 and field 1 hidden, m_fields becomes {0, 2}, so column 1 shows
        // field 2.
        for (int i = 0; i < m_table->fieldCount(); ++i)
            if (!m_table->field(i).has(FieldFlag::Hidden))
                m_fields.append(i);
        m_rows = m_table->recordCount();
    }
    endResetModel();
    // Record numbers start at 1 and model rows at 0; -1 stands for no current row.
    onCurrent(m_table && m_table->isActive() ? m_table->recNo() - 1 : -1);
}

void MemTableModel::onAboutToInsert(int position)
{
    // A position equal to m_rows is an append. Outside that range no beginInsertRows is made, and
    // Broken keeps onInserted from calling an endInsertRows that has no begin.
    if (m_pending != Pending::None || position < 0 || position > m_rows) {
        m_pending = Pending::Broken;
        return;
    }
    m_pending = Pending::Insert;
    beginInsertRows({}, position, position);
}

void MemTableModel::onInserted(int)
{
    if (m_pending != Pending::Insert) {
        m_pending = Pending::None;
        rebuild();
        return;
    }
    m_pending = Pending::None;
    // The count must change before endInsertRows, because views may ask for rowCount as soon as it
    // signals.
    ++m_rows;
    endInsertRows();
}

void MemTableModel::onAboutToRemove(int position)
{
    if (m_pending != Pending::None || position < 0 || position >= m_rows) {
        m_pending = Pending::Broken;
        return;
    }
    m_pending = Pending::Remove;
    beginRemoveRows({}, position, position);
}

void MemTableModel::onRemoved(int)
{
    if (m_pending != Pending::Remove) {
        m_pending = Pending::None;
        rebuild();
        return;
    }
    m_pending = Pending::None;
    --m_rows;
    // Removing the last of 5 rows while it is current leaves m_rows 4 and m_currentRow 4, which is
    // past the end.
    if (m_currentRow >= m_rows)
        m_currentRow = -1;
    endRemoveRows();
}

void MemTableModel::onChanged(int position)
{
    // Without visible fields the last column would be -1 and give an invalid index.
    if (position < 0 || position >= m_rows || m_fields.isEmpty())
        return;
    Q_EMIT dataChanged(index(position, 0), index(position, int(m_fields.size()) - 1));
}

void MemTableModel::onCurrent(int position)
{
    if (position >= m_rows)
        position = -1;
    if (position == m_currentRow)
        return;
    // The new row is stored before either notice, so views that read CurrentRowRole again get the
    // new answer for both rows. Going from 2 to 5 refreshes row 2, then row 5.
    const int old = m_currentRow;
    m_currentRow = position;
    // After a reload with fewer rows, the old row may no longer exist.
    if (old >= 0 && old < m_rows)
        onChanged(old);
    if (position >= 0)
        onChanged(position);
    Q_EMIT currentRowChanged(position);
}

int MemTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int MemTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant MemTableModel::data(const QModelIndex& index, int role) const
{
    if (!m_table || !index.isValid() || index.row() >= m_rows || index.column() >= m_fields.size())
        return QVariant();
    const int field = m_fields[index.column()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return m_table->valueAt(index.row(), field).toQVariant();
    case CurrentRowRole: return index.row() == m_currentRow;
    case FieldNameRole: return m_table->field(field).name();
    default: return QVariant();
    }
}

QVariant MemTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_table)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_fields.size() ? QVariant(m_table->field(m_fields[section]).displayLabel()) : QVariant();
    return section + 1;
}

Qt::ItemFlags MemTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !m_table || index.column() >= m_fields.size())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Field& field = m_table->field(m_fields[index.column()]);
    if (!m_table->isReadOnly() && field.isStored() && !field.isReadOnly())
        f |= Qt::ItemIsEditable;
    return f;
}

bool MemTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // With no table flags returns NoItemFlags, so the isActive call is reached only when m_table
    // is set.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !m_table->isActive())
        return false;
    // Editing a cell also moves the table's current record to that row. Views hear of the new
    // value through the table's rowChanged signal, as nothing is emitted here.
    m_table->setRecNo(index.row() + 1);
    m_table->edit();
    m_table->setValue(m_fields[index.column()], core::Variant::fromQVariant(value));
    m_table->post();
    return true;
}

} // namespace dataset
