#pragma once

#include "platform/core/Variant.h"
#include "platform/dataset/TableStore.h"

#include <functional>
#include <vector>

namespace dataset {

// The rows of a table store in the order of one or more of its columns, each ascending or
// descending, as a memory table sorts them: empty cells before values, numbers by value, texts by
// their UTF-16 units, ties in the store's natural order. Its owner keeps it in step, telling it of
// each row that comes, changes or goes; the rows whose first keys equal given values, or whose
// text begins with one (with or without letter case, as texts compare without it), are found by
// binary search in it or in any sequence of rows in its order.
class OrderedIndex {
public:
    struct Key {
        int column = -1;
        bool descending = false;
        bool operator==(const Key& other) const = default;
    };
    // The value of a cell the store does not hold (a lookup column).
    using CellValue = std::function<core::Variant(RowId row, int column)>;

    // A condition on one key's column: the cells equal to value (null: the empty cells) or, with
    // prefix, the texts that begin with it.
    struct Condition {
        core::Variant value;
        bool prefix = false;
        bool caseInsensitive = false;
    };
    // Positions [begin, end) of a sequence of rows.
    struct Range {
        size_t begin = 0;
        size_t end = 0;
        bool operator==(const Range& other) const = default;
    };
    struct Found {
        // In order, apart from each other; every row that meets the conditions used lies in one.
        std::vector<Range> ranges;
        // How many of the conditions, from the first, the ranges meet; the others are not looked at.
        size_t used = 0;
    };

    OrderedIndex() = default;
    OrderedIndex(const TableStore* store, std::vector<Key> keys, CellValue cellValue);

    const std::vector<Key>& keys() const { return m_keys; }

    // Negative, zero or positive as a sorts before, with or after b, from key from on.
    int compare(RowId a, RowId b, size_t from = 0) const;
    // Puts rows, given in the store's natural order, in the index's order.
    void sort(std::vector<RowId>& rows) const;
    // Where row goes among sorted rows: after every row that sorts before it.
    size_t insertionPoint(const std::vector<RowId>& sorted, RowId row) const;

    // Every alive row of the store in order, sorted on first use after invalidate().
    const std::vector<RowId>& rows() const;
    bool isBuilt() const { return m_built; }
    // Each alive row's place in rows(), by row; worked out on first use after a change.
    const std::vector<quint32>& ranks() const;
    void invalidate();
    // The store gained row, is about to lose it or lost it, or changed its cells.
    void inserted(RowId row);
    void removed(RowId row);
    void updated(RowId row);

    // The rows of sorted (a sequence in the index's order) whose first keys meet the conditions,
    // one per key from the first: as many as can be searched (integers and texts; a prefix ends
    // the search; a text with characters beyond the basic plane compared without letter case
    // does not take part).
    Found find(const std::vector<RowId>& sorted, const std::vector<Condition>& conditions) const;

private:
    class Sorter;

    const TableStore* m_store = nullptr;
    std::vector<Key> m_keys;
    CellValue m_cellValue;
    mutable std::vector<RowId> m_rows;
    mutable bool m_built = false;
    mutable std::vector<quint32> m_ranks;
    mutable bool m_ranked = false;
};

} // namespace dataset
