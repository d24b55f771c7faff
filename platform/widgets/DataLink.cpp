#include "platform/widgets/DataLink.h"

#include "platform/dataset/MemTable.h"

#include <QtCore/QScopeGuard>

namespace widgets {

DataLink::DataLink(QObject* parent) : QObject(parent)
{
}

void DataLink::bind(dataset::MemTable* table, const QString& fieldName)
{
    unbind();
    m_table = table;
    m_fieldName = fieldName;
    if (table) {
        auto again = [this] {
            if (!m_writing)
                Q_EMIT reload();
        };
        // A reset always comes with the current row's signal, which reads again unless the thaw
        // of frozen controls says the row and this field's value stayed; a state change while the
        // table's controls are frozen is read once when they are enabled again.
        m_connections = {
            connect(table, &dataset::MemTable::currentChanged, this, [this] {
                if (!m_table->rowChangeConcerns(fieldIndex()))
                    return;
                Q_EMIT rowMoved();
                Q_EMIT reload();
            }),
            connect(table, &dataset::MemTable::rowChanged, this,
                    [this, again] {
                        if (m_table->rowChangeConcerns(fieldIndex()))
                            again();
                    }),
            connect(table, &dataset::MemTable::insertedRowChanged, this, again),
            connect(table, &dataset::MemTable::stateChanged, this,
                    [this, again] {
                        if (!m_table->controlsDisabled())
                            again();
                    }),
            connect(table, &QObject::destroyed, this, [this] { Q_EMIT reload(); }),
        };
    }
    Q_EMIT reload();
}

void DataLink::unbind()
{
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_table = nullptr;
    m_fieldName.clear();
}

int DataLink::fieldIndex() const
{
    if (!m_table || !m_table->isActive())
        return -1;
    // The column found last, while the table still holds the field there.
    const auto heldThere = [this] {
        const QString& name = m_table->field(m_index).name();
        return name == m_fieldName || name.compare(m_fieldName, Qt::CaseInsensitive) == 0;
    };
    if (m_index < 0 || m_index >= m_table->fieldCount() || !heldThere())
        m_index = m_table->fieldIndex(m_fieldName);
    return m_index;
}

const dataset::Field* DataLink::field() const
{
    const int index = fieldIndex();
    return index >= 0 ? &m_table->field(index) : nullptr;
}

core::Variant DataLink::read() const
{
    const int index = fieldIndex();
    return index >= 0 ? m_table->value(index) : core::Variant();
}

bool DataLink::canWrite() const
{
    const dataset::Field* f = field();
    if (!f || m_readOnly || m_table->isReadOnly() || !f->isStored() || f->isReadOnly())
        return false;
    const auto state = m_table->state();
    return state == dataset::MemTable::State::Edit || state == dataset::MemTable::State::Insert || !m_table->isEmpty();
}

void DataLink::write(const core::Variant& value)
{
    if (!field())
        return;
    m_writing = true;
    const auto written = qScopeGuard([this] { m_writing = false; });
    if (m_table->state() == dataset::MemTable::State::Browse)
        m_table->edit();
    m_table->setValue(m_fieldName, value);
}

} // namespace widgets
