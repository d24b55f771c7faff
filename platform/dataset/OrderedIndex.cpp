#include "platform/dataset/OrderedIndex.h"

#include "platform/core/Compare.h"

#include <QtCore/QHash>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>

namespace dataset {

namespace {

int compareVariants(const core::Variant& a, const core::Variant& b)
{
    if (a.isEmpty() || b.isEmpty())
        return core::threeWay(a.isEmpty() ? 0 : 1, b.isEmpty() ? 0 : 1);
    switch (a.kind()) {
    case core::VariantKind::String:
        if (b.kind() == core::VariantKind::String)
            return core::threeWay(a.toString().compare(b.toString()), 0);
        break;
    case core::VariantKind::Bytes:
        if (b.kind() == core::VariantKind::Bytes)
            return core::threeWay(a.toBytes().compare(b.toBytes()), 0);
        break;
    default:
        if (b.kind() != core::VariantKind::String && b.kind() != core::VariantKind::Bytes)
            return core::threeWay(a.toDouble(), b.toDouble());
        break;
    }
    return core::threeWay(a.kind(), b.kind());
}


// Keys that never contradict the full comparison (empty cells first, texts by UTF-16 units).
// True when equal keys mean equal cells: Latin-1 texts of up to seven characters, whose key holds
// them whole with their length.
template <typename Entry>
bool fillSortKeys(const Column& c, bool descending, Entry* first, Entry* last)
{
    const std::span<Entry> entries(first, last);
    switch (c.storage()) {
    case Column::Storage::Int:
        for (Entry& e : entries)
            if (c.hasValue(e.row))
                e.key = quint64(c.intAt(e.row)) ^ (quint64(1) << 63);
        break;
    case Column::Storage::Real:
        for (Entry& e : entries) {
            if (!c.hasValue(e.row))
                continue;
            double d = c.realAt(e.row);
            if (std::isnan(d)) {
                // NaN equals everything: no key can order it.
                for (Entry& reset : entries)
                    reset.key = 0;
                return false;
            }
            if (d == 0)
                d = 0; // -0 equals 0
            quint64 bits;
            std::memcpy(&bits, &d, sizeof bits);
            e.key = (bits >> 63) ? ~bits : bits | (quint64(1) << 63);
        }
        break;
    case Column::Storage::Text: {
        // The first eight units when every key fits Latin-1, else the first four.
        bool narrow = true;
        bool whole = true;
        for (const Entry& e : entries) {
            const TextView t = c.textAt(e.row);
            whole = whole && t.isLatin1() && t.size() <= 7;
            if (t.isLatin1())
                continue;
            for (qsizetype i = 0, n = std::min<qsizetype>(t.size(), 8); i < n && narrow; ++i)
                narrow = t.at(i) < 0x100;
            if (!narrow)
                break;
        }
        if (whole) {
            // Seven bytes and the length plus one: a null cell (0) before every text.
            for (Entry& e : entries) {
                if (!c.hasValue(e.row))
                    continue;
                const TextView t = c.textAt(e.row);
                const auto* p = static_cast<const uchar*>(t.data());
                quint64 key = 0;
                for (qsizetype i = 0; i < 7; ++i)
                    key = (key << 8) | (i < t.size() ? quint64(p[i]) : 0);
                e.key = (key << 8) | quint64(t.size() + 1);
            }
            if (descending)
                for (Entry& e : entries)
                    e.key = ~e.key;
            return true;
        }
        const int units = narrow ? 8 : 4;
        const int bits = narrow ? 8 : 16;
        for (Entry& e : entries) {
            if (!c.hasValue(e.row))
                continue;
            const TextView t = c.textAt(e.row);
            quint64 key = 0;
            const qsizetype n = std::min<qsizetype>(t.size(), units);
            if (t.isLatin1()) {
                const auto* p = static_cast<const uchar*>(t.data());
                for (qsizetype i = 0; i < units; ++i)
                    key = (key << bits) | (i < n ? quint64(p[i]) : 0);
            } else {
                for (qsizetype i = 0; i < units; ++i)
                    key = (key << bits) | (i < n ? quint64(t.at(i)) : 0);
            }
            e.key = key;
        }
        break;
    }
    case Column::Storage::Bytes:
    case Column::Storage::Variant:
    case Column::Storage::None:
        return false;
    }
    if (descending)
        for (Entry& e : entries)
            e.key = ~e.key;
    return false;
}


// The UTF-16 units that fold to each folded unit of the basic plane, surrogates aside.
const std::vector<char16_t>& unitsFoldingTo(char16_t folded)
{
    static const QHash<char16_t, std::vector<char16_t>> classes = [] {
        QHash<char16_t, std::vector<char16_t>> out;
        for (char32_t u = 0; u <= 0xFFFF; ++u) {
            if (u >= 0xD800 && u <= 0xDFFF)
                continue;
            out[QChar(char16_t(u)).toCaseFolded().unicode()].push_back(char16_t(u));
        }
        return out;
    }();
    static const std::vector<char16_t> none;
    const auto it = classes.constFind(folded);
    return it == classes.constEnd() ? none : *it;
}

// How the units of t from position from compare with s: a text that ends first is less.
int compareSegment(TextView t, qsizetype from, QStringView s)
{
    const qsizetype n = std::min(t.size() - from, s.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t a = t.at(from + i), b = s[i].unicode();
        if (a != b)
            return a < b ? -1 : 1;
    }
    return n < s.size() ? -1 : 0;
}

using Range = OrderedIndex::Range;

// The part of r whose rows have sign 0, where sign grows along the order (shrinks when descending).
template <typename Sign>
Range narrow(const std::vector<RowId>& sorted, Range r, bool descending, Sign sign)
{
    const int dir = descending ? -1 : 1;
    const auto base = sorted.begin();
    const auto lo = std::partition_point(base + qsizetype(r.begin), base + qsizetype(r.end),
                                         [&](RowId row) { return sign(row) * dir < 0; });
    const auto hi = std::partition_point(lo, base + qsizetype(r.end), [&](RowId row) { return sign(row) * dir <= 0; });
    return {size_t(lo - base), size_t(hi - base)};
}

bool hasSurrogate(QStringView s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isSurrogate(); });
}

} // namespace

// A row to sort with a key drawn from one sort field: a smaller key sorts first, equal keys leave
// it to the next fields.
struct OrderedIndex::Entry {
    quint64 key = 0;
    RowId row = -1;
};

OrderedIndex::OrderedIndex(const TableStore* store, std::vector<Key> keys, CellValue cellValue)
    : m_store(store), m_keys(std::move(keys)), m_cellValue(std::move(cellValue))
{
}

int OrderedIndex::compare(RowId a, RowId b, size_t from) const
{
    for (size_t k = from; k < m_keys.size(); ++k) {
        const int col = m_keys[k].column;
        const Column& c = m_store->column(col);
        int r = 0;
        const bool av = c.hasValue(a), bv = c.hasValue(b);
        if (c.storage() == Column::Storage::None) {
            r = compareVariants(m_cellValue(a, col), m_cellValue(b, col));
        } else if (!av || !bv) {
            r = core::threeWay(av ? 1 : 0, bv ? 1 : 0);
        } else {
            switch (c.storage()) {
            case Column::Storage::Int: r = core::threeWay(c.intAt(a), c.intAt(b)); break;
            case Column::Storage::Real: r = core::threeWay(c.realAt(a), c.realAt(b)); break;
            case Column::Storage::Text: r = core::threeWay(c.textAt(a).compare(c.textAt(b)), 0); break;
            case Column::Storage::Bytes: r = core::threeWay(c.bytesAt(a).compare(c.bytesAt(b)), 0); break;
            case Column::Storage::Variant: r = compareVariants(c.variantAt(a), c.variantAt(b)); break;
            case Column::Storage::None: break;
            }
        }
        if (r != 0)
            return m_keys[k].descending ? -r : r;
    }
    return core::threeWay(m_store->orderKey(a), m_store->orderKey(b));
}

// Sorted by the keys of one field at a time: each run of equal keys that hold their cells whole
// goes on to the next field alone, so that a row's cell is read once per field rather than at
// every comparison.
void OrderedIndex::sortEntries(Entry* first, Entry* last, size_t key) const
{
    if (last - first < 2)
        return;
    if (key == m_keys.size()) {
        std::sort(first, last, [this](const Entry& a, const Entry& b) { return m_store->orderKey(a.row) < m_store->orderKey(b.row); });
        return;
    }
    for (Entry* e = first; e != last; ++e)
        e->key = 0;
    if (!fillSortKeys(m_store->column(m_keys[key].column), m_keys[key].descending, first, last)) {
        std::sort(first, last, [this, key](const Entry& a, const Entry& b) {
            if (a.key != b.key)
                return a.key < b.key;
            return compare(a.row, b.row, key) < 0;
        });
        return;
    }
    std::sort(first, last, [](const Entry& a, const Entry& b) { return a.key < b.key; });
    for (Entry* run = first; run != last;) {
        Entry* end = run + 1;
        while (end != last && end->key == run->key)
            ++end;
        sortEntries(run, end, key + 1);
        run = end;
    }
}

void OrderedIndex::sort(std::vector<RowId>& rows) const
{
    if (m_keys.empty() || rows.size() < 2)
        return;
    std::vector<Entry> entries(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        entries[i].row = rows[i];
    sortEntries(entries.data(), entries.data() + entries.size(), 0);
    for (size_t i = 0; i < entries.size(); ++i)
        rows[i] = entries[i].row;
}

size_t OrderedIndex::insertionPoint(const std::vector<RowId>& sorted, RowId row) const
{
    return size_t(std::upper_bound(sorted.begin(), sorted.end(), row, [this](RowId a, RowId b) { return compare(a, b) < 0; })
                  - sorted.begin());
}

const std::vector<RowId>& OrderedIndex::rows() const
{
    if (!m_built) {
        m_rows = m_store ? m_store->order() : std::vector<RowId>();
        sort(m_rows);
        m_built = true;
    }
    return m_rows;
}

void OrderedIndex::invalidate()
{
    m_built = false;
    m_rows = std::vector<RowId>();
}

void OrderedIndex::inserted(RowId row)
{
    if (m_built)
        m_rows.insert(m_rows.begin() + qsizetype(insertionPoint(m_rows, row)), row);
}

void OrderedIndex::removed(RowId row)
{
    if (!m_built)
        return;
    const auto it = std::find(m_rows.begin(), m_rows.end(), row);
    if (it != m_rows.end())
        m_rows.erase(it);
}

void OrderedIndex::updated(RowId row)
{
    if (!m_built)
        return;
    const auto it = std::find(m_rows.begin(), m_rows.end(), row);
    if (it == m_rows.end()) {
        inserted(row);
        return;
    }
    const bool afterPrevious = it == m_rows.begin() || compare(*(it - 1), row) < 0;
    const bool beforeNext = it + 1 == m_rows.end() || compare(row, *(it + 1)) < 0;
    if (afterPrevious && beforeNext)
        return;
    m_rows.erase(it);
    inserted(row);
}

OrderedIndex::Found OrderedIndex::find(const std::vector<RowId>& sorted, const std::vector<Condition>& conditions) const
{
    Found found;
    found.ranges.push_back({0, sorted.size()});
    for (size_t k = 0; k < conditions.size() && k < m_keys.size() && !found.ranges.empty(); ++k) {
        const Condition& condition = conditions[k];
        const Column& c = m_store->column(m_keys[k].column);
        const bool descending = m_keys[k].descending;
        std::vector<Range> next;
        bool prefix = false;
        if (condition.value.isEmpty()) {
            if (c.storage() == Column::Storage::None)
                break;
            for (const Range& r : found.ranges)
                next.push_back(narrow(sorted, r, descending, [&c](RowId row) { return c.hasValue(row) ? 1 : 0; }));
        } else if (c.storage() == Column::Storage::Int) {
            const qint64 target = condition.value.toInt64();
            for (const Range& r : found.ranges)
                next.push_back(narrow(sorted, r, descending,
                                      [&c, target](RowId row) { return c.hasValue(row) ? core::threeWay(c.intAt(row), target) : -1; }));
        } else if (c.storage() == Column::Storage::Text) {
            const bool ci = condition.caseInsensitive;
            const QString text = ci ? condition.value.toString().toCaseFolded() : condition.value.toString();
            if (ci && hasSurrogate(text))
                break;
            next = found.ranges;
            if (text.isEmpty())
                for (Range& r : next)
                    r = narrow(sorted, r, descending, [&c](RowId row) { return c.hasValue(row) ? 0 : -1; });
            // Runs of units that stand only for themselves are matched at once; a unit that others
            // fold to splits each range into one per unit.
            for (qsizetype at = 0; at < text.size() && !next.empty();) {
                static const std::vector<char16_t> itself;
                const std::vector<char16_t>& variants = ci ? unitsFoldingTo(text[at].unicode()) : itself;
                std::vector<Range> split;
                if (!ci || (variants.size() == 1 && variants[0] == text[at].unicode())) {
                    qsizetype end = at + 1;
                    while (ci && end < text.size()) {
                        const std::vector<char16_t>& v = unitsFoldingTo(text[end].unicode());
                        if (v.size() != 1 || v[0] != text[end].unicode())
                            break;
                        ++end;
                    }
                    if (!ci)
                        end = text.size();
                    const QStringView segment = QStringView(text).mid(at, end - at);
                    for (const Range& r : next) {
                        const Range n = narrow(sorted, r, descending, [&c, at, segment](RowId row) {
                            return c.hasValue(row) ? compareSegment(c.textAt(row), at, segment) : -1;
                        });
                        if (n.begin < n.end)
                            split.push_back(n);
                    }
                    at = end;
                } else {
                    for (const Range& r : next) {
                        for (const char16_t unit : variants) {
                            const Range n = narrow(sorted, r, descending, [&c, at, unit](RowId row) {
                                return c.hasValue(row) ? compareSegment(c.textAt(row), at, QStringView(&unit, 1)) : -1;
                            });
                            if (n.begin < n.end)
                                split.push_back(n);
                        }
                    }
                    ++at;
                }
                next = std::move(split);
            }
            prefix = condition.prefix;
            if (!prefix) {
                const qsizetype size = text.size();
                for (Range& r : next)
                    r = narrow(sorted, r, descending, [&c, size](RowId row) { return c.textAt(row).size() > size ? 1 : 0; });
            }
        } else {
            break;
        }
        next.erase(std::remove_if(next.begin(), next.end(), [](const Range& r) { return r.begin >= r.end; }), next.end());
        std::sort(next.begin(), next.end(), [](const Range& a, const Range& b) { return a.begin < b.begin; });
        found.ranges.clear();
        for (const Range& r : next) {
            if (!found.ranges.empty() && found.ranges.back().end == r.begin)
                found.ranges.back().end = r.end;
            else
                found.ranges.push_back(r);
        }
        ++found.used;
        if (prefix)
            break;
    }
    return found;
}

} // namespace dataset
