#pragma once

#include "platform/dataset/MemTable.h"

namespace dataset {

// Keeps a table's bound controls from hearing of changes for a scope (DisableControls and
// EnableControls around a block), also when the block throws.
class FrozenControls {
public:
    explicit FrozenControls(MemTable& table) : m_table(table) { m_table.disableControls(); }
    ~FrozenControls() { m_table.enableControls(); }
    FrozenControls(const FrozenControls&) = delete;
    FrozenControls& operator=(const FrozenControls&) = delete;

private:
    MemTable& m_table;
};

} // namespace dataset
