#pragma once

#include "platform/core/Variant.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/GridFilter.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

namespace dataset {
class MemTable;
}

namespace widgets {

// A grid filter compiled against a table's fields and tested on the rows the table shows. It
// evaluates as the table's filter expressions do (values take the field's type, a comparison with
// a null cell is false, NOT of it true, "= NULL" is IS NULL, texts by character code or without
// letter case, % and _ in LIKE), and also the forms a table refuses (NOT LIKE, NOT IN, BETWEEN).
class GridRowFilter {
public:
    // The grid's filter options (GridTableView::Options).
    struct Options {
        bool caseInsensitive = false;
        bool softNull = false;    // empty texts, of cells and values, are null
        bool softCompare = false; // a text value that does not fit its field compares as text
        bool ignoreNull = false;  // a null cell passes no comparison with a value
    };

    GridRowFilter();
    ~GridRowFilter();
    GridRowFilter(GridRowFilter&&) noexcept;
    GridRowFilter& operator=(GridRowFilter&&) noexcept;

    // Conditions on unknown fields are dropped; a value that does not fit its field's type is a
    // core::ConversionError, unless it is a text and values compare softly.
    static GridRowFilter compile(const dataset::GridFilter& filter, const QList<dataset::Field>& fields,
                                 const Options& options);

    // A text typed into a filter as a value of the field: numbers with "," or "." as decimal
    // separator, dates as parseDateText reads them, flags True and False or their texts; the text
    // itself for a text field (or none). None when it does not fit; mismatchText says why.
    static std::optional<core::Variant> typedValue(const dataset::Field* field, const QString& text);
    static QString mismatchText(const dataset::Field* field);

    bool isEmpty() const;
    // position: 0-based among the rows the table shows.
    bool matches(const dataset::MemTable& table, int position) const;

private:
    struct Condition;
    std::vector<std::unique_ptr<Condition>> m_conditions;
    bool m_or = false;
};

} // namespace widgets
