#include "platform/widgets/DataLink.h"

#include "platform/dataset/MemTable.h"

#include <QtCore/QScopeGuard>

#include <algorithm>
#include <vector>

namespace widgets {

// The links bound to one table, told of its signals through one connection each and in the order
// they were bound, rather than each through connections of its own: a child of the table, gone
// with it. As with connections, a link bound while the table's signal is being told hears from
// the next one on, and one unbound meanwhile hears no more.
class TableLinks : public QObject {
public:
    static TableLinks* of(dataset::MemTable* table)
    {
        for (QObject* child : table->children())
            if (auto* links = dynamic_cast<TableLinks*>(child))
                return links;
        return new TableLinks(table);
    }

    void add(DataLink* link) { m_links.push_back(link); }
    void remove(DataLink* link)
    {
        const auto it = std::find(m_links.begin(), m_links.end(), link);
        if (it == m_links.end())
            return;
        if (m_telling > 0) {
            *it = nullptr;
            m_holes = true;
        } else {
            m_links.erase(it);
        }
    }

private:
    explicit TableLinks(dataset::MemTable* table) : QObject(table)
    {
        using dataset::MemTable;
        connect(table, &MemTable::currentChanged, this, [this] { tell(&DataLink::currentChanged); });
        connect(table, &MemTable::rowChanged, this, [this] { tell(&DataLink::rowChanged); });
        connect(table, &MemTable::insertedRowChanged, this, [this] { tell(&DataLink::insertedRowChanged); });
        // A state change while the table's controls are frozen is read once when they are enabled
        // again, with the row's change.
        connect(table, &MemTable::stateChanged, this, [this, table] {
            if (!table->controlsDisabled())
                tell(&DataLink::stateChanged);
        });
    }

    void tell(void (DataLink::*what)())
    {
        const QPointer<TableLinks> alive(this);
        ++m_telling;
        const size_t count = m_links.size();
        for (size_t i = 0; i < count && alive; ++i)
            if (DataLink* link = m_links[i])
                (link->*what)();
        if (!alive || --m_telling > 0 || !m_holes)
            return;
        m_links.erase(std::remove(m_links.begin(), m_links.end(), nullptr), m_links.end());
        m_holes = false;
    }

    std::vector<DataLink*> m_links;
    int m_telling = 0;
    bool m_holes = false;
};

DataLink::DataLink(QObject* parent) : QObject(parent)
{
}

DataLink::~DataLink()
{
    unbind();
}

void DataLink::bind(dataset::MemTable* table, const QString& fieldName)
{
    unbind();
    m_table = table;
    m_fieldName = fieldName;
    if (table) {
        m_links = TableLinks::of(table);
        m_links->add(this);
        m_destroyed = connect(table, &QObject::destroyed, this, [this] { Q_EMIT reload(); });
    }
    Q_EMIT reload();
}

void DataLink::unbind()
{
    if (m_links)
        m_links->remove(this);
    m_links = nullptr;
    disconnect(m_destroyed);
    m_table = nullptr;
    m_fieldName.clear();
    m_index = -1;
    m_foundName.clear();
}

// A reset always comes with the current row's signal, which reads again unless the thaw of frozen
// controls says the row and this field's value stayed.
void DataLink::currentChanged()
{
    if (!m_table->rowChangeConcerns(fieldIndex()))
        return;
    Q_EMIT rowMoved();
    Q_EMIT reload();
}

void DataLink::rowChanged()
{
    if (m_table->rowChangeConcerns(fieldIndex()))
        readAgain();
}

void DataLink::insertedRowChanged()
{
    readAgain();
}

void DataLink::stateChanged()
{
    readAgain();
}

void DataLink::readAgain()
{
    if (!m_writing)
        Q_EMIT reload();
}

int DataLink::fieldIndex() const
{
    if (!m_table || !m_table->isActive())
        return -1;
    // The column found last, while the table still holds the field there: the very name found
    // then (kept here, so its text is no other's), else one equal to it.
    const auto heldThere = [this] {
        const QString& name = m_table->field(m_index).name();
        if (name.constData() == m_foundName.constData())
            return true;
        if (name != m_fieldName && name.compare(m_fieldName, Qt::CaseInsensitive) != 0)
            return false;
        m_foundName = name;
        return true;
    };
    if (m_index < 0 || m_index >= m_table->fieldCount() || !heldThere()) {
        m_index = m_table->fieldIndex(m_fieldName);
        m_foundName = m_index >= 0 ? m_table->field(m_index).name() : QString();
    }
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
