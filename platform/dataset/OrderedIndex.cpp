#include "platform/dataset/OrderedIndex.h"

#include "platform/core/Compare.h"

#include <QtCore/QHash>
#include <QtCore/QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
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


// Sort keys that never contradict the full comparison: a smaller key sorts first. A cell without
// a value has key 0, before every value.
quint64 intKey(qint64 v)
{
    return quint64(v) ^ (quint64(1) << 63);
}

quint64 realKey(double d)
{
    if (d == 0)
        d = 0; // -0 equals 0
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    return (bits >> 63) ? ~bits : bits | (quint64(1) << 63);
}

// Texts are keyed a chunk at a time: the units from an offset, packed so that they order as the
// texts do, and a mark of how many are left. A text that ends within the chunk marks its length
// plus one, so equal keys of such texts mean equal texts; longer texts mark one more than the
// chunk holds, and equal keys of those leave the order to the next chunk.
struct TextChunk {
    int units = 7; // seven of a byte while every unit is Latin-1, else three of two bytes
    int bits = 8;

    static TextChunk narrow() { return {7, 8}; }
    static TextChunk wide() { return {3, 16}; }

    // Whether the chunk from offset fits the narrow form.
    static bool fitsNarrow(TextView t, qsizetype offset)
    {
        if (t.isLatin1())
            return true;
        for (qsizetype i = offset, n = std::min<qsizetype>(t.size(), offset + 7); i < n; ++i)
            if (t.at(i) >= 0x100)
                return false;
        return true;
    }

    quint64 key(TextView t, qsizetype offset) const
    {
        const qsizetype rest = t.size() - offset;
        const qsizetype n = std::min<qsizetype>(rest, units);
        if (t.isLatin1() && units == 7) {
            // The bytes read as words that may overlap, first byte lowest, then turned around.
            const auto* p = static_cast<const uchar*>(t.data()) + offset;
            quint64 w = 0;
            if (n >= 4)
                w = qFromLittleEndian<quint32>(p) | (quint64(qFromLittleEndian<quint32>(p + n - 4)) << (8 * (n - 4)));
            else
                for (qsizetype i = 0; i < n; ++i)
                    w |= quint64(p[i]) << (8 * i);
            return qbswap(w) | quint64(rest <= units ? rest + 1 : units + 2);
        }
        quint64 k = 0;
        for (qsizetype i = 0; i < units; ++i)
            k = (k << bits) | (i < n ? quint64(t.at(offset + i)) : 0);
        return (k << bits) | quint64(rest <= units ? rest + 1 : units + 2);
    }

    // Whether texts of this key end within the chunk (or have no value).
    bool ends(quint64 key) const { return (key & ((quint64(1) << bits) - 1)) <= quint64(units) + 1; }
};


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

// Sorts rows given in the store's natural order, one field at a time: the rows are ordered by keys
// of the field's cells, and each run of equal keys goes on to the next field, or to the next chunk
// of its texts. Every sequence of entries it works on keeps the order given where keys tie, so rows
// equal in every field keep their natural order. The work goes in rounds, each the long runs that
// the last one left; where many rows of a round need a field, its keys are drawn for every row at
// once, reading the cells in the order they lie in rather than in the order of the runs, and the
// short runs are then finished one at a time, while what they read is still in cache.
class OrderedIndex::Sorter {
public:
    Sorter(const OrderedIndex& index, const std::vector<RowId>& rows)
        : m_index(index), m_rows(rows), m_entries(rows.size()), m_fields(index.m_keys.size())
    {
        for (size_t i = 0; i < rows.size(); ++i)
            m_entries[i] = {0, rows[i], quint32(i)};
    }

    std::vector<RowId> sorted()
    {
        std::vector<Task> round{{m_entries.data(), m_entries.data() + m_entries.size(), 0, 0}};
        std::vector<Task> next;
        std::vector<Task> stack;
        while (!round.empty()) {
            drawFor(round);
            for (const Task& task : round) {
                if (task.last - task.first >= kRadixMin) {
                    run(task, next);
                    continue;
                }
                stack.assign(1, task);
                while (!stack.empty()) {
                    const Task t = stack.back();
                    stack.pop_back();
                    run(t, stack);
                }
            }
            round.swap(next);
            next.clear();
        }
        std::vector<RowId> out(m_entries.size());
        for (size_t i = 0; i < m_entries.size(); ++i)
            out[i] = m_entries[i].row;
        return out;
    }

private:
    // A row to sort with a key drawn from one sort field, and its place in the order given.
    struct Entry {
        quint64 key = 0;
        RowId row = -1;
        quint32 at = 0;
    };
    // Entries whose cells are equal in the fields before field, and whose texts in field share
    // their first offset units.
    struct Task {
        Entry* first;
        Entry* last;
        size_t field;
        qsizetype offset;
    };
    // The keys of a field's cells drawn for every row, levels keys a row in the order given: a
    // number field's one key, a text field's first two chunks, of one width.
    static constexpr int kLevels = 2;
    struct FieldKeys {
        bool tried = false;
        int levels = 0;
        TextChunk chunk;
        std::vector<quint64> keys;
    };

    // Ranges this long or longer are sorted by their keys' bytes.
    static constexpr ptrdiff_t kRadixMin = 2048;

    const Column& column(size_t field) const { return m_index.m_store->column(m_index.m_keys[field].column); }

    // The drawn level that serves entries of field from offset, or -1.
    int levelOf(size_t field, qsizetype offset) const
    {
        const FieldKeys& f = m_fields[field];
        if (offset % f.chunk.units != 0 || offset / f.chunk.units >= f.levels)
            return -1;
        return int(offset / f.chunk.units);
    }

    // Draws the keys of each field that at least an eighth of the rows of a round need.
    void drawFor(const std::vector<Task>& round)
    {
        std::vector<size_t> needed(m_fields.size());
        for (const Task& task : round)
            if (task.last - task.first >= 2 && task.field < m_fields.size() && task.offset == 0)
                needed[task.field] += size_t(task.last - task.first);
        for (size_t field = 0; field < m_fields.size(); ++field)
            if (needed[field] * 8 >= m_rows.size() && !m_fields[field].tried)
                draw(field);
    }

    void draw(size_t field)
    {
        FieldKeys& f = m_fields[field];
        f.tried = true;
        const Column& c = column(field);
        const size_t n = m_rows.size();
        std::vector<quint64> keys;
        switch (c.storage()) {
        case Column::Storage::Int:
            keys.assign(n, 0);
            for (size_t i = 0; i < n; ++i)
                if (c.hasValue(m_rows[i]))
                    keys[i] = intKey(c.intAt(m_rows[i]));
            f.levels = 1;
            break;
        case Column::Storage::Real:
            keys.assign(n, 0);
            for (size_t i = 0; i < n; ++i) {
                if (!c.hasValue(m_rows[i]))
                    continue;
                const double d = c.realAt(m_rows[i]);
                if (std::isnan(d))
                    return; // each run is looked at alone
                keys[i] = realKey(d);
            }
            f.levels = 1;
            break;
        case Column::Storage::Text:
            // Narrow chunks until a text needs wide ones, then all again.
            for (const TextChunk chunk : {TextChunk::narrow(), TextChunk::wide()}) {
                keys.assign(n * kLevels, 0);
                f.chunk = chunk;
                bool fits = true;
                for (size_t i = 0; i < n && fits; ++i) {
                    if (!c.hasValue(m_rows[i]))
                        continue;
                    const TextView t = c.textAt(m_rows[i]);
                    for (int l = 0; l < kLevels && fits; ++l) {
                        const qsizetype offset = qsizetype(l) * chunk.units;
                        fits = chunk.units != 7 || TextChunk::fitsNarrow(t, offset);
                        if (t.size() >= offset)
                            keys[i * kLevels + size_t(l)] = chunk.key(t, offset);
                    }
                }
                if (fits)
                    break;
            }
            f.levels = kLevels;
            break;
        case Column::Storage::Bytes:
        case Column::Storage::Variant:
        case Column::Storage::None:
            return;
        }
        f.keys = std::move(keys);
    }

    // Gives the task's entries their keys (smaller first, as the field's order goes) and says how
    // texts were chunked; false when no key can stand for the cells.
    bool fillKeys(const Task& task, TextChunk& chunk) const
    {
        const size_t field = task.field;
        const FieldKeys& f = m_fields[field];
        const Column& c = column(field);
        const int level = levelOf(field, task.offset);
        if (level >= 0) {
            chunk = f.chunk;
            const size_t levels = size_t(f.levels);
            for (Entry* e = task.first; e != task.last; ++e)
                e->key = f.keys[e->at * levels + size_t(level)];
        } else {
            switch (c.storage()) {
            case Column::Storage::Int:
                for (Entry* e = task.first; e != task.last; ++e)
                    e->key = c.hasValue(e->row) ? intKey(c.intAt(e->row)) : 0;
                break;
            case Column::Storage::Real:
                for (Entry* e = task.first; e != task.last; ++e) {
                    if (!c.hasValue(e->row)) {
                        e->key = 0;
                        continue;
                    }
                    const double d = c.realAt(e->row);
                    // NaN equals everything: no key can order it.
                    if (std::isnan(d))
                        return false;
                    e->key = realKey(d);
                }
                break;
            case Column::Storage::Text: {
                bool narrow = true;
                for (Entry* e = task.first; e != task.last && narrow; ++e)
                    narrow = TextChunk::fitsNarrow(c.textAt(e->row), task.offset);
                chunk = narrow ? TextChunk::narrow() : TextChunk::wide();
                for (Entry* e = task.first; e != task.last; ++e)
                    e->key = c.hasValue(e->row) ? chunk.key(c.textAt(e->row), task.offset) : 0;
                break;
            }
            case Column::Storage::Bytes:
            case Column::Storage::Variant:
            case Column::Storage::None:
                return false;
            }
        }
        if (m_index.m_keys[field].descending)
            for (Entry* e = task.first; e != task.last; ++e)
                e->key = ~e->key;
        return true;
    }

    void run(const Task& task, std::vector<Task>& next)
    {
        if (task.last - task.first < 2 || task.field == m_fields.size())
            return;
        const size_t field = task.field;
        TextChunk chunk;
        if (!fillKeys(task, chunk)) {
            // By the full comparison from this field on.
            std::sort(task.first, task.last, [this, field](const Entry& a, const Entry& b) { return m_index.compare(a.row, b.row, field) < 0; });
            return;
        }
        sortByKey(task.first, task.last);
        const bool descending = m_index.m_keys[field].descending;
        const Column& c = column(field);
        for (Entry* begin = task.first; begin != task.last;) {
            Entry* end = begin + 1;
            while (end != task.last && end->key == begin->key)
                ++end;
            if (end - begin >= 2) {
                const quint64 raw = descending ? ~begin->key : begin->key;
                if (c.storage() == Column::Storage::Text && !chunk.ends(raw)) {
                    next.push_back({begin, end, field, task.offset + chunk.units});
                } else if (c.storage() == Column::Storage::Int && raw == 0) {
                    // The smallest integer shares its key with the cells without a value.
                    Entry* mid = std::stable_partition(begin, end, [&c, descending](const Entry& e) { return c.hasValue(e.row) == descending; });
                    next.push_back({begin, mid, field + 1, 0});
                    next.push_back({mid, end, field + 1, 0});
                } else {
                    next.push_back({begin, end, field + 1, 0});
                }
            }
            begin = end;
        }
    }

    // Stable by key: ties keep the order they came in.
    void sortByKey(Entry* first, Entry* last)
    {
        const size_t n = size_t(last - first);
        if (last - first < kRadixMin) {
            std::sort(first, last, [](const Entry& a, const Entry& b) { return a.key != b.key ? a.key < b.key : a.at < b.at; });
            return;
        }
        // Least significant byte first, each a stable counting pass; bytes that every key shares
        // are skipped.
        if (m_scratch.size() < m_entries.size())
            m_scratch.resize(m_entries.size());
        std::array<std::array<size_t, 256>, 8> counts{};
        for (const Entry* e = first; e != last; ++e)
            for (int b = 0; b < 8; ++b)
                ++counts[size_t(b)][(e->key >> (8 * b)) & 0xFF];
        Entry* from = first;
        Entry* to = m_scratch.data() + (first - m_entries.data());
        for (int b = 0; b < 8; ++b) {
            std::array<size_t, 256>& count = counts[size_t(b)];
            if (count[(first->key >> (8 * b)) & 0xFF] == n)
                continue;
            size_t sum = 0;
            for (size_t& slot : count)
                sum += std::exchange(slot, sum);
            for (const Entry* e = from; e != from + n; ++e)
                to[count[(e->key >> (8 * b)) & 0xFF]++] = *e;
            std::swap(from, to);
        }
        if (from != first)
            std::copy(from, from + n, first);
    }

    const OrderedIndex& m_index;
    const std::vector<RowId>& m_rows;
    std::vector<Entry> m_entries;
    std::vector<Entry> m_scratch;
    std::vector<FieldKeys> m_fields;
};

void OrderedIndex::sort(std::vector<RowId>& rows) const
{
    if (m_keys.empty() || rows.size() < 2)
        return;
    rows = Sorter(*this, rows).sorted();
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
