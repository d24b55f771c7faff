/*
 * Keeps two structures in step: a multimap from hash to rows, and a vector that remembers the hash
 * of each slot. The vector lets remove() find a row's entry without its old cells being hashed
 * again. Before build() and after clear(), put() and remove() do nothing.
 */
#include "platform/dataset/KeyIndex.h"

namespace dataset {

namespace {

// FNV-1a over the characters.
template <typename Unit>
quint64 charactersHash(const Unit* units, qsizetype size)
{
    quint64 h = 0xCBF29CE484222325ull;
    for (qsizetype i = 0; i < size; ++i) {
        h ^= quint64(units[i]);
        h *= 0x100000001B3ull;
    }
    // The length goes in last.
    return h ^ quint64(size);
}

} // namespace

quint64 KeyIndex::withText(quint64 hash, QLatin1StringView text)
{
    return mix(hash ^ mix(charactersHash(reinterpret_cast<const uchar*>(text.data()), text.size())));
}

quint64 KeyIndex::withText(quint64 hash, QStringView text)
{
    return mix(hash ^ mix(charactersHash(text.utf16(), text.size())));
}

void KeyIndex::build(const std::vector<RowId>& rows, size_t slots, const std::function<quint64(RowId)>& hashOf)
{
    clear();
    m_hashOf.assign(slots, kNotHeld);
    m_rows.reserve(rows.size());
    m_built = true;
    for (const RowId row : rows)
        put(row, hashOf(row));
}

void KeyIndex::clear()
{
    m_built = false;
    m_rows.clear();
    m_hashOf.clear();
}

void KeyIndex::put(RowId row, quint64 hash)
{
    if (!m_built || row < 0)
        return;
    // A changed row first leaves its old hash, or it would be held twice.
    remove(row);
    if (size_t(row) >= m_hashOf.size())
        m_hashOf.resize(size_t(row) + 1, kNotHeld);
    // kNotHeld marks a row the index does not hold.
    if (hash == kNotHeld)
        hash = 1;
    m_hashOf[size_t(row)] = hash;
    m_rows.emplace(hash, row);
}

void KeyIndex::remove(RowId row)
{
    if (!m_built || row < 0 || size_t(row) >= m_hashOf.size() || m_hashOf[size_t(row)] == kNotHeld)
        return;
    // Rows with equal hashes sit side by side, so the row itself decides which entry goes.
    const auto [first, last] = m_rows.equal_range(m_hashOf[size_t(row)]);
    for (auto it = first; it != last; ++it)
        if (it->second == row) {
            m_rows.erase(it);
            break;
        }
    m_hashOf[size_t(row)] = kNotHeld;
}

} // namespace dataset
