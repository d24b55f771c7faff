#pragma once

#include "platform/core/Variant.h"
#include "platform/widgets/DisplayFormats.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <unordered_map>
#include <vector>

namespace dataset {
class MemTable;
}

namespace widgets {

// The cross-tabulation of a pivot grid: the distinct values of the row fields and of the column
// fields as two trees (node 0, the root, stands for the grand total), and for every pair of nodes
// the summaries of the data fields over the rows that fall under both.
class PivotCube {
public:
    enum class Variation { None, PercentOfRow };

    struct Node {
        core::Variant key;
        int level = -1;      // -1 for the root
        int parent = -1;
        std::vector<int> children; // in ascending order of their keys
        bool expanded = true;
    };
    struct DataField {
        int field = -1;
        SummaryKind kind = SummaryKind::Sum;
        Variation variation = Variation::None;
    };
    struct FieldFilter {
        int field = -1;
        QList<core::Variant> excluded;
    };

    // Order of keys: nulls first, numbers and dates as numbers, texts by character code.
    static int compareKeys(const core::Variant& a, const core::Variant& b);

    // Fields by their index in the table.
    void compute(const dataset::MemTable& table, const std::vector<int>& rowFields, const std::vector<int>& columnFields,
                 const std::vector<DataField>& data, const std::vector<FieldFilter>& filters);

    const std::vector<Node>& rowNodes() const { return m_rows; }
    const std::vector<Node>& columnNodes() const { return m_columns; }
    int dataCount() const { return int(m_data.size()); }

    // The summary of a data field over a row node and a column node; PercentOfRow gives the share
    // of the row's total over every column, in percent. Null when no row falls there.
    core::Variant value(int rowNode, int columnNode, int dataIndex) const;

    void setExpanded(bool rows, int node, bool expanded);
    void setAllExpanded(bool rows, bool expanded);
    // The node under parent whose key is that value, or -1.
    int childWithKey(bool rows, int parent, const core::Variant& key) const;

    // Nodes as shown, top to bottom (left to right): an expanded node's children, then the node
    // itself as their total; a collapsed node or a leaf alone; the grand total last.
    std::vector<int> visible(bool rows) const;

private:
    struct Acc {
        double sum = 0;
        int count = 0;
        int numbers = 0;
        core::Variant min, max;
    };

    int insertPath(std::vector<Node>& nodes, const std::vector<core::Variant>& keys);
    void flatten(const std::vector<Node>& nodes, int node, std::vector<int>& out) const;
    core::Variant summaryOf(const Acc& acc, SummaryKind kind) const;

    std::vector<Node> m_rows;
    std::vector<Node> m_columns;
    std::vector<DataField> m_data;
    std::unordered_map<quint64, std::vector<Acc>> m_cells;
};

} // namespace widgets
