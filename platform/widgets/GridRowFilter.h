#pragma once

#include "platform/core/Variant.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/GridFilter.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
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
    GridRowFilter();
    ~GridRowFilter();
    GridRowFilter(GridRowFilter&&) noexcept;
    GridRowFilter& operator=(GridRowFilter&&) noexcept;

    // Conditions on unknown fields are dropped; a value that does not fit its field's type is a
    // core::ConversionError.
    static GridRowFilter compile(const dataset::GridFilter& filter, const QList<dataset::Field>& fields,
                                 bool caseInsensitive);

    bool isEmpty() const;
    // position: 0-based among the rows the table shows.
    bool matches(const dataset::MemTable& table, int position) const;

private:
    struct Condition;
    std::vector<std::unique_ptr<Condition>> m_conditions;
    bool m_or = false;
};

} // namespace widgets
