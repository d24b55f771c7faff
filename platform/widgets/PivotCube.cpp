#include "platform/widgets/PivotCube.h"

#include "platform/dataset/MemTable.h"

#include <algorithm>
#include <map>

namespace widgets {

namespace {

bool isNumeric(const core::Variant& v)
{
    const auto k = v.kind();
    return k == core::VariantKind::Integer || k == core::VariantKind::Int64 || k == core::VariantKind::Double;
}

} // namespace

int PivotCube::compareKeys(const core::Variant& a, const core::Variant& b)
{
    const bool an = a.isEmpty(), bn = b.isEmpty();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    auto num = [](const core::Variant& v, double& out) {
        switch (v.kind()) {
        case core::VariantKind::Integer:
        case core::VariantKind::Int64:
        case core::VariantKind::Double: out = v.toDouble(); return true;
        case core::VariantKind::DateTime: out = v.toDateTime().days(); return true;
        case core::VariantKind::Boolean: out = v.toBool() ? 1 : 0; return true;
        default: return false;
        }
    };
    double x = 0, y = 0;
    if (num(a, x) && num(b, y))
        return x < y ? -1 : (y < x ? 1 : 0);
    const int c = QString::compare(a.toString(), b.toString());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

namespace {

bool excludedBy(const QList<core::Variant>& excluded, const core::Variant& v)
{
    for (const core::Variant& e : excluded)
        if (PivotCube::compareKeys(e, v) == 0)
            return true;
    return false;
}

} // namespace

int PivotCube::insertPath(std::vector<Node>& nodes, const std::vector<core::Variant>& keys)
{
    int node = 0;
    for (size_t level = 0; level < keys.size(); ++level) {
        std::vector<int>& children = nodes[size_t(node)].children;
        auto it = std::lower_bound(children.begin(), children.end(), keys[level],
                                   [&nodes](int child, const core::Variant& key) { return compareKeys(nodes[size_t(child)].key, key) < 0; });
        if (it != children.end() && compareKeys(nodes[size_t(*it)].key, keys[level]) == 0) {
            node = *it;
            continue;
        }
        Node n;
        n.key = keys[level];
        n.level = int(level);
        n.parent = node;
        const int id = int(nodes.size());
        const auto at = it - children.begin();
        nodes.push_back(n);
        std::vector<int>& siblings = nodes[size_t(node)].children; // nodes may have moved
        siblings.insert(siblings.begin() + at, id);
        node = id;
    }
    return node;
}

void PivotCube::compute(const dataset::MemTable& table, const std::vector<int>& rowFields, const std::vector<int>& columnFields,
                        const std::vector<DataField>& data, const std::vector<FieldFilter>& filters)
{
    m_rows.assign(1, Node());
    m_columns.assign(1, Node());
    m_data = data;
    m_cells.clear();
    const int n = table.isActive() ? table.recordCount() : 0;
    std::vector<core::Variant> rowKeys(rowFields.size()), colKeys(columnFields.size());
    std::vector<int> rowPath, colPath;
    for (int p = 0; p < n; ++p) {
        bool skip = false;
        for (const FieldFilter& f : filters)
            if (f.field >= 0 && excludedBy(f.excluded, table.valueAt(p, f.field))) {
                skip = true;
                break;
            }
        if (skip)
            continue;
        for (size_t i = 0; i < rowFields.size(); ++i)
            rowKeys[i] = table.valueAt(p, rowFields[i]);
        for (size_t i = 0; i < columnFields.size(); ++i)
            colKeys[i] = table.valueAt(p, columnFields[i]);
        rowPath.clear();
        for (int node = insertPath(m_rows, rowKeys); node >= 0; node = m_rows[size_t(node)].parent)
            rowPath.push_back(node);
        colPath.clear();
        for (int node = insertPath(m_columns, colKeys); node >= 0; node = m_columns[size_t(node)].parent)
            colPath.push_back(node);
        std::vector<core::Variant> values(data.size());
        for (size_t d = 0; d < data.size(); ++d)
            values[d] = data[d].field >= 0 ? table.valueAt(p, data[d].field) : core::Variant::null();
        for (int r : rowPath) {
            for (int c : colPath) {
                std::vector<Acc>& accs = m_cells[(quint64(quint32(r)) << 32) | quint32(c)];
                if (accs.empty())
                    accs.resize(data.size());
                for (size_t d = 0; d < data.size(); ++d) {
                    Acc& a = accs[d];
                    ++a.count;
                    const core::Variant& v = values[d];
                    if (v.isEmpty())
                        continue;
                    if (isNumeric(v)) {
                        a.sum += v.toDouble();
                        ++a.numbers;
                    }
                    if (a.min.isEmpty() || compareKeys(v, a.min) < 0)
                        a.min = v;
                    if (a.max.isEmpty() || compareKeys(v, a.max) > 0)
                        a.max = v;
                }
            }
        }
    }
}

core::Variant PivotCube::summaryOf(const Acc& acc, SummaryKind kind) const
{
    switch (kind) {
    case SummaryKind::Sum: return acc.sum;
    case SummaryKind::Count: return acc.count;
    case SummaryKind::Average: return acc.numbers > 0 ? core::Variant(acc.sum / acc.numbers) : core::Variant::null();
    case SummaryKind::Min: return acc.min.isEmpty() ? core::Variant::null() : acc.min;
    case SummaryKind::Max: return acc.max.isEmpty() ? core::Variant::null() : acc.max;
    case SummaryKind::None: break;
    }
    return core::Variant::null();
}

core::Variant PivotCube::value(int rowNode, int columnNode, int dataIndex) const
{
    if (dataIndex < 0 || dataIndex >= int(m_data.size()))
        return core::Variant::null();
    const auto it = m_cells.find((quint64(quint32(rowNode)) << 32) | quint32(columnNode));
    if (it == m_cells.end())
        return core::Variant::null();
    const DataField& entry = m_data[size_t(dataIndex)];
    const core::Variant v = summaryOf(it->second[size_t(dataIndex)], entry.kind);
    if (entry.variation == Variation::None || v.isEmpty())
        return v;
    const auto total = m_cells.find(quint64(quint32(rowNode)) << 32);
    if (total == m_cells.end())
        return core::Variant::null();
    const core::Variant all = summaryOf(total->second[size_t(dataIndex)], entry.kind);
    const double denominator = all.isEmpty() ? 0.0 : all.toDouble();
    if (denominator == 0.0)
        return core::Variant::null();
    return v.toDouble() / denominator * 100.0;
}

void PivotCube::setExpanded(bool rows, int node, bool expanded)
{
    std::vector<Node>& nodes = rows ? m_rows : m_columns;
    if (node > 0 && node < int(nodes.size()))
        nodes[size_t(node)].expanded = expanded;
}

void PivotCube::setAllExpanded(bool rows, bool expanded)
{
    std::vector<Node>& nodes = rows ? m_rows : m_columns;
    for (size_t i = 1; i < nodes.size(); ++i)
        nodes[i].expanded = expanded;
}

int PivotCube::childWithKey(bool rows, int parent, const core::Variant& key) const
{
    const std::vector<Node>& nodes = rows ? m_rows : m_columns;
    if (parent < 0 || parent >= int(nodes.size()))
        return -1;
    for (int c : nodes[size_t(parent)].children)
        if (compareKeys(nodes[size_t(c)].key, key) == 0)
            return c;
    return -1;
}

void PivotCube::flatten(const std::vector<Node>& nodes, int node, std::vector<int>& out) const
{
    const Node& n = nodes[size_t(node)];
    if (n.children.empty() || !n.expanded) {
        out.push_back(node);
        return;
    }
    for (int c : n.children)
        flatten(nodes, c, out);
    out.push_back(node);
}

std::vector<int> PivotCube::visible(bool rows) const
{
    const std::vector<Node>& nodes = rows ? m_rows : m_columns;
    std::vector<int> out;
    if (nodes.empty())
        return out;
    for (int c : nodes[0].children)
        flatten(nodes, c, out);
    out.push_back(0);
    return out;
}

} // namespace widgets
