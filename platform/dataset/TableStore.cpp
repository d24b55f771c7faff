#include "platform/dataset/TableStore.h"

#include "platform/dataset/DatasetError.h"

#include <QtCore/QStringDecoder>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

namespace dataset {

namespace {

Column::Storage storageOf(FieldType type, bool virtualColumn)
{
    if (virtualColumn)
        return Column::Storage::None;
    switch (type) {
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::AutoInc:
    case FieldType::Boolean:
        return Column::Storage::Int;
    case FieldType::Float:
    case FieldType::DateTime:
        return Column::Storage::Real;
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Guid:
        return Column::Storage::Text;
    case FieldType::Blob:
        return Column::Storage::Bytes;
    case FieldType::Variant:
        return Column::Storage::Variant;
    }
    return Column::Storage::Variant;
}

} // namespace

qsizetype decodeUtf8(const char* utf8, qsizetype size, QChar* out)
{
    const auto* in = reinterpret_cast<const uchar*>(utf8);
    qsizetype i = 0;
    // ASCII eight bytes at a time, then byte by byte up to the first other one.
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, in + i, sizeof word);
        if (word & 0x8080808080808080ULL)
            break;
        for (int k = 0; k < 8; ++k)
            out[i + k] = QChar(char16_t(in[i + k]));
    }
    while (i < size && in[i] < 0x80) {
        out[i] = QChar(char16_t(in[i]));
        ++i;
    }
    if (i == size)
        return size;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QChar* end = decoder.appendToBuffer(out + i, QByteArrayView(utf8 + i, size - i));
    return decoder.hasError() ? -1 : end - out;
}

Column::Column(FieldType type, bool virtualColumn) : m_type(type), m_storage(storageOf(type, virtualColumn)) {}

void Column::resize(size_t rows)
{
    m_states.resize(rows, quint8(CellState::Null));
    switch (m_storage) {
    case Storage::Int: m_ints.resize(rows); break;
    case Storage::Real: m_reals.resize(rows); break;
    case Storage::Text: m_spans.resize(rows); break;
    case Storage::Bytes: m_bytes.resize(rows); break;
    case Storage::Variant: m_variants.resize(rows); break;
    case Storage::None: break;
    }
}

void Column::reserve(size_t rows)
{
    m_states.reserve(rows);
    switch (m_storage) {
    case Storage::Int: m_ints.reserve(rows); break;
    case Storage::Real: m_reals.reserve(rows); break;
    case Storage::Text: m_spans.reserve(rows); break;
    case Storage::Bytes: m_bytes.reserve(rows); break;
    case Storage::Variant: m_variants.reserve(rows); break;
    case Storage::None: break;
    }
}

core::Variant Column::get(RowId row) const
{
    const size_t r = size_t(row);
    switch (CellState(m_states[r])) {
    case CellState::Unassigned: return core::Variant();
    case CellState::Null: return core::Variant::null();
    case CellState::Value: break;
    }
    switch (m_type) {
    case FieldType::Integer:
    case FieldType::AutoInc: return int(m_ints[r]);
    case FieldType::LargeInt: return qint64(m_ints[r]);
    case FieldType::Boolean: return m_ints[r] != 0;
    case FieldType::Float: return m_reals[r];
    case FieldType::DateTime: return core::DateTime(m_reals[r]);
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Guid: {
        const QStringView text = textAt(row);
        // Never a null QString: the cell holds a value.
        return text.isEmpty() ? QString(QLatin1String("")) : text.toString();
    }
    case FieldType::Blob: return m_bytes[r];
    case FieldType::Variant: return m_variants[r];
    }
    return core::Variant::null();
}

void Column::setState(RowId row, CellState state)
{
    m_states[size_t(row)] = quint8(state);
    if (state != CellState::Value) {
        // Drop what the cell held, so that equal rows compare equal and memory goes back.
        switch (m_storage) {
        case Storage::Int: m_ints[size_t(row)] = 0; break;
        case Storage::Real: m_reals[size_t(row)] = 0; break;
        case Storage::Text: releaseText(row); break;
        case Storage::Bytes: m_bytes[size_t(row)] = QByteArray(); break;
        case Storage::Variant: m_variants[size_t(row)] = core::Variant(); break;
        case Storage::None: break;
        }
    }
}

void Column::setInt(RowId row, qint64 value)
{
    m_states[size_t(row)] = quint8(CellState::Value);
    m_ints[size_t(row)] = value;
}

void Column::setReal(RowId row, double value)
{
    m_states[size_t(row)] = quint8(CellState::Value);
    m_reals[size_t(row)] = value;
}

void Column::releaseText(RowId row)
{
    TextSpan& span = m_spans[size_t(row)];
    m_deadUnits += span.length;
    span = TextSpan();
}

qsizetype Column::makeRoom(qsizetype units)
{
    constexpr quint64 limit = std::numeric_limits<quint32>::max();
    if ((m_deadUnits > 4096 && m_deadUnits * 2 > size_t(m_charsUsed)) || quint64(m_charsUsed) + quint64(units) > limit)
        compactText();
    if (quint64(m_charsUsed) + quint64(units) > limit)
        throw DatasetError(QStringLiteral("The texts of a column exceed %1 characters").arg(limit));
    if (m_charsUsed + units > m_chars.size()) {
        // Up to the capacity, or beyond it with QString's geometric growth: not a call per cell.
        m_chars.resize(std::max(m_charsUsed + units, m_chars.capacity()));
    }
    const qsizetype at = m_charsUsed;
    m_charsUsed += units;
    return at;
}

void Column::compactText()
{
    QString packed;
    packed.reserve(m_charsUsed - qsizetype(m_deadUnits));
    for (TextSpan& span : m_spans) {
        if (span.length == 0)
            continue;
        const quint32 at = quint32(packed.size());
        packed.append(QStringView(m_chars.constData() + span.offset, qsizetype(span.length)));
        span.offset = at;
    }
    m_chars = std::move(packed);
    m_charsUsed = m_chars.size();
    m_deadUnits = 0;
}

void Column::setText(RowId row, QStringView value)
{
    const auto* chars = m_chars.constData();
    if (!value.isEmpty() && value.data() >= chars && value.data() < chars + m_chars.size()) {
        // A view into this buffer, which may move below.
        setText(row, QStringView(value.toString()));
        return;
    }
    m_states[size_t(row)] = quint8(CellState::Value);
    TextSpan& span = m_spans[size_t(row)];
    const auto length = quint32(value.size());
    if (length <= span.length) {
        // In place: the cell's own units.
        std::copy(value.begin(), value.end(), m_chars.data() + span.offset);
        m_deadUnits += span.length - length;
        span.length = length;
        return;
    }
    releaseText(row);
    const qsizetype at = makeRoom(value.size());
    std::copy(value.begin(), value.end(), m_chars.data() + at);
    m_spans[size_t(row)] = TextSpan{quint32(at), length};
}

bool Column::setTextFromUtf8(RowId row, const char* utf8, qsizetype size)
{
    releaseText(row);
    m_states[size_t(row)] = quint8(CellState::Null);
    // A UTF-8 text never has fewer bytes than UTF-16 units.
    const qsizetype at = makeRoom(size);
    const qsizetype units = decodeUtf8(utf8, size, m_chars.data() + at);
    m_charsUsed = at + std::max<qsizetype>(units, 0);
    if (units < 0)
        return false;
    m_spans[size_t(row)] = TextSpan{quint32(at), quint32(units)};
    m_states[size_t(row)] = quint8(CellState::Value);
    return true;
}

void Column::setBytes(RowId row, QByteArray value)
{
    m_states[size_t(row)] = quint8(CellState::Value);
    m_bytes[size_t(row)] = std::move(value);
}

void Column::setVariant(RowId row, core::Variant value)
{
    m_states[size_t(row)] = quint8(CellState::Value);
    m_variants[size_t(row)] = std::move(value);
}

bool Column::equals(RowId row, const core::Variant& value) const
{
    if (m_storage == Storage::Text && hasValue(row))
        return value.kind() == core::VariantKind::String && textAt(row) == value.toString();
    return get(row) == value;
}

void Column::set(RowId row, const core::Variant& value)
{
    if (m_storage == Storage::None)
        return;
    if (value.isUnassigned()) {
        setState(row, CellState::Unassigned);
        return;
    }
    if (value.isNull()) {
        setState(row, CellState::Null);
        return;
    }
    switch (m_storage) {
    case Storage::Int: setInt(row, value.toInt64()); break;
    case Storage::Real: setReal(row, value.toDouble()); break;
    case Storage::Text: setText(row, QStringView(value.toString())); break;
    case Storage::Bytes: setBytes(row, value.toBytes()); break;
    case Storage::Variant: setVariant(row, value); break;
    case Storage::None: break;
    }
}

bool cellsFit(const Field& from, const Field& to)
{
    return from.type() == to.type()
        && (to.type() != FieldType::String || to.size() == 0 || (from.size() > 0 && from.size() <= to.size()));
}

void convertCells(Column& to, const Field& field, const Column& from, const std::vector<RowId>& rows)
{
    if (from.storage() == Column::Storage::Text && field.isText()) {
        const qsizetype size = field.type() == FieldType::String && field.size() > 0 ? field.size() : -1;
        for (size_t k = 0; k < rows.size(); ++k) {
            const RowId r = rows[k];
            if (from.hasValue(r))
                to.setText(RowId(k), size >= 0 ? from.textAt(r).left(size) : from.textAt(r));
            else
                to.setState(RowId(k), from.state(r));
        }
        return;
    }
    for (size_t k = 0; k < rows.size(); ++k)
        to.set(RowId(k), field.convert(from.get(rows[k])));
}

namespace {

// Generations are unique across stores, so that a bookmark never matches rows it was not made on.
quint64 newGeneration()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

} // namespace

TableStore::TableStore(const QList<Field>& fields) : m_fields(fields), m_generation(newGeneration())
{
    m_columns.reserve(size_t(fields.size()));
    for (int i = 0; i < fields.size(); ++i) {
        m_columns.emplace_back(fields[i].type(), fields[i].isLookup());
        m_index.insert(fields[i].name().toUpper(), i);
    }
}

int TableStore::fieldIndex(const QString& name) const
{
    return m_index.value(name.toUpper(), -1);
}

void TableStore::reserve(int rows)
{
    for (Column& c : m_columns)
        c.reserve(size_t(rows));
    m_alive.reserve(size_t(rows));
    m_orderKeys.reserve(size_t(rows));
    m_order.reserve(size_t(rows));
}

RowId TableStore::appendRow()
{
    const RowId row = RowId(m_alive.size());
    const size_t n = m_alive.size() + 1;
    for (Column& c : m_columns)
        c.resize(n);
    m_alive.push_back(1);
    m_orderKeys.push_back(m_order.empty() ? 1.0 : m_orderKeys[size_t(m_order.back())] + 1.0);
    m_order.push_back(row);
    ++m_version;
    return row;
}

RowId TableStore::appendRows(int count)
{
    const RowId first = RowId(m_alive.size());
    const size_t n = m_alive.size() + size_t(count);
    for (Column& c : m_columns)
        c.resize(n);
    double key = m_order.empty() ? 0.0 : m_orderKeys[size_t(m_order.back())];
    m_alive.resize(n, 1);
    m_orderKeys.reserve(n);
    m_order.reserve(m_order.size() + size_t(count));
    for (RowId r = first; r < RowId(n); ++r) {
        m_orderKeys.push_back(key += 1.0);
        m_order.push_back(r);
    }
    ++m_version;
    return first;
}

RowId TableStore::insertRowBefore(RowId before)
{
    const auto it = std::find(m_order.begin(), m_order.end(), before);
    if (it == m_order.end())
        return appendRow();
    const double high = m_orderKeys[size_t(before)];
    const double low = it == m_order.begin() ? high - 2.0 : m_orderKeys[size_t(*(it - 1))];
    double key = (low + high) / 2.0;
    const qsizetype at = it - m_order.begin();
    if (!(key > low && key < high)) {
        // The gap is used up: number the rows again.
        for (size_t i = 0; i < m_order.size(); ++i)
            m_orderKeys[size_t(m_order[i])] = double(i + 1) * 2.0;
        key = m_orderKeys[size_t(before)] - 1.0;
    }
    const RowId row = RowId(m_alive.size());
    const size_t n = m_alive.size() + 1;
    for (Column& c : m_columns)
        c.resize(n);
    m_alive.push_back(1);
    m_orderKeys.push_back(key);
    m_order.insert(m_order.begin() + at, row);
    ++m_version;
    return row;
}

void TableStore::removeRow(RowId row)
{
    if (!isAlive(row))
        return;
    m_alive[size_t(row)] = 0;
    const auto it = std::lower_bound(m_order.begin(), m_order.end(), m_orderKeys[size_t(row)],
                                     [this](RowId r, double key) { return m_orderKeys[size_t(r)] < key; });
    if (it != m_order.end() && *it == row)
        m_order.erase(it);
    else
        m_order.erase(std::find(m_order.begin(), m_order.end(), row));
    ++m_version;
}

void TableStore::reviveRow(RowId row)
{
    if (row < 0 || row >= slotCount() || m_alive[size_t(row)])
        return;
    m_alive[size_t(row)] = 1;
    const auto it = std::lower_bound(m_order.begin(), m_order.end(), m_orderKeys[size_t(row)],
                                     [this](RowId r, double key) { return m_orderKeys[size_t(r)] < key; });
    m_order.insert(it, row);
    ++m_version;
}

void TableStore::clear()
{
    for (Column& c : m_columns) {
        Column fresh(c.type(), c.storage() == Column::Storage::None);
        c = std::move(fresh);
    }
    m_alive.clear();
    m_orderKeys.clear();
    m_order.clear();
    m_changeLog.clear();
    m_generation = newGeneration();
    ++m_version;
}

void TableStore::replaceContent(TableStore&& other)
{
    m_fields = std::move(other.m_fields);
    m_index = std::move(other.m_index);
    m_columns = std::move(other.m_columns);
    m_alive = std::move(other.m_alive);
    m_orderKeys = std::move(other.m_orderKeys);
    m_order = std::move(other.m_order);
    m_changeLog = std::move(other.m_changeLog);
    m_generation = newGeneration();
    ++m_version;
}

QList<core::Variant> TableStore::snapshot(RowId row) const
{
    QList<core::Variant> values;
    values.reserve(columnCount());
    for (const Column& c : m_columns)
        values.append(c.storage() == Column::Storage::None ? core::Variant::null() : c.get(row));
    return values;
}

void TableStore::restore(RowId row, const QList<core::Variant>& values)
{
    for (int i = 0; i < columnCount() && i < values.size(); ++i)
        m_columns[size_t(i)].set(row, values[i]);
    ++m_version;
}

void TableStore::addListener(StoreListener* listener)
{
    m_listeners.push_back(listener);
}

void TableStore::removeListener(StoreListener* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void TableStore::notify(StoreEvent event, RowId row)
{
    ++m_version;
    // A copy: a listener may unregister while it is told.
    const std::vector<StoreListener*> listeners = m_listeners;
    for (StoreListener* l : listeners)
        l->storeChanged(event, row);
}

} // namespace dataset
