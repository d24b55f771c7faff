#pragma once

#include "platform/dataset/GridView.h"
#include "platform/dataset/MemTable.h"

#include <QtWidgets/QTableView>

#include <functional>

// A grid view as the widget library's grids will offer it: its sorting is the table's index
// order; filter, double-click handler and filter handling are set by the test.
class TestGrid : public QTableView, public dataset::GridView {
public:
    explicit TestGrid(dataset::MemTable* table, QWidget* parent = nullptr) : QTableView(parent), m_table(table) {}

    dataset::GridFilter gridFilter;
    bool ownFilterHandling = false;
    std::function<void()> onCellDoubleClick;
    int updatesBegun = 0;
    int updatesEnded = 0;
    bool sortedInsideUpdate = true;
    bool firstRowFocused = false;
    QString focusedColumn;

    dataset::MemTable* table() const override { return m_table; }
    bool hasColumn(const QString& field) const override { return m_table->hasField(field); }
    QStringList sortedFields() const override
    {
        QStringList out;
        for (const auto& key : m_keys)
            out.append(key.field);
        return out;
    }
    void setSortOrder(const QString& field, SortOrder order) override
    {
        if (!hasColumn(field))
            return;
        if (updatesBegun == updatesEnded)
            sortedInsideUpdate = false;
        const QString name = m_table->field(field).name();
        auto it = std::find_if(m_keys.begin(), m_keys.end(), [&](const auto& k) { return k.field == name; });
        if (order == SortOrder::None) {
            if (it != m_keys.end())
                m_keys.erase(it);
        } else if (it != m_keys.end()) {
            it->descending = order == SortOrder::Descending;
        } else {
            m_keys.append({name, order == SortOrder::Descending});
        }
        m_table->setSortKeys(m_keys);
    }
    void beginUpdate() override { ++updatesBegun; }
    void endUpdate() override { ++updatesEnded; }
    void focusFirstRow() override
    {
        m_table->first();
        firstRowFocused = true;
    }
    void setFocusedColumn(const QString& field) override { focusedColumn = field; }
    dataset::GridFilter filter() const override { return gridFilter; }
    bool handlesFilterChanges() const override { return ownFilterHandling; }
    bool hasCellDoubleClickHandler() const override { return bool(onCellDoubleClick); }
    void cellDoubleClick() override { onCellDoubleClick(); }

private:
    dataset::MemTable* m_table;
    QList<dataset::MemTable::SortKey> m_keys;
};
