#pragma once

#include "platform/dataset/MemTable.h"

// Keeps a table's bound controls from hearing of changes for a scope (DisableControls and
// EnableControls around a block).
class FrozenControls {
public:
    explicit FrozenControls(dataset::MemTable& table) : m_table(table) { m_table.disableControls(); }
    ~FrozenControls() { m_table.enableControls(); }
    FrozenControls(const FrozenControls&) = delete;
    FrozenControls& operator=(const FrozenControls&) = delete;

private:
    dataset::MemTable& m_table;
};
