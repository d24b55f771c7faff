#pragma once

#include "platform/dataset/ChangeLog.h"

#include <QtCore/QString>
#include <QtCore/QStringView>
#include <QtCore/QtGlobal>

#include <functional>
#include <unordered_map>
#include <vector>

namespace dataset {

// The alive rows of a table store by the cells of some of its integer and text columns, for
// searches of exact values: a hash of each row's cells and the rows of each hash. Rows whose
// hash matches may still differ (the caller compares their cells). Its store hashes the rows and
// keeps it in step, telling it of each row that comes, changes or goes, and empties it when the
// rows are replaced.
class KeyIndex {
public:
    explicit KeyIndex(std::vector<int> columns) : m_columns(std::move(columns)) {}

    const std::vector<int>& columns() const { return m_columns; }
    bool isBuilt() const { return m_built; }
    // Holds rows (of a store of slots slots), each under hashOf(row).
    void build(const std::vector<RowId>& rows, size_t slots, const std::function<quint64(RowId)>& hashOf);
    // Holds no row until the next build.
    void clear();
    // row came or changed: it is held under hash.
    void put(RowId row, quint64 hash);
    void remove(RowId row);

    // The hash of a row's cells, part by part in column order: the hash so far, then one part.
    static quint64 start() { return 0x9E3779B97F4A7C15ull; }
    static quint64 withNoValue(quint64 hash) { return mix(hash ^ 0x51ED270B27D3A5C1ull); }
    static quint64 withInt(quint64 hash, qint64 value) { return mix(hash ^ mix(quint64(value) + 0x2545F4914F6CDD1Dull)); }
    // By characters, so that a text held as Latin-1 and as UTF-16 units hash alike.
    static quint64 withText(quint64 hash, QLatin1StringView text);
    static quint64 withText(quint64 hash, QStringView text);

    // How many rows have the hash, and each of them.
    size_t count(quint64 hash) const { return m_rows.count(hash); }
    template <typename F>
    void forEach(quint64 hash, F&& f) const
    {
        const auto [first, last] = m_rows.equal_range(hash);
        for (auto it = first; it != last; ++it)
            f(it->second);
    }

    // Searches of these columns since the index was last emptied (the store builds it on the
    // second).
    int searches = 0;

private:
    static quint64 mix(quint64 x)
    {
        x ^= x >> 30;
        x *= 0xBF58476D1CE4E5B9ull;
        x ^= x >> 27;
        x *= 0x94D049BB133111EBull;
        return x ^ (x >> 31);
    }

    std::vector<int> m_columns;
    bool m_built = false;
    std::unordered_multimap<quint64, RowId> m_rows;
    std::vector<quint64> m_hashOf; // per slot; kNotHeld for a row the index does not hold
    static constexpr quint64 kNotHeld = 0;
};

} // namespace dataset
