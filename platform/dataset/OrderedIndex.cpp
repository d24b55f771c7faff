#include "platform/dataset/OrderedIndex.h"

#include "platform/core/Compare.h"

#include <QtCore/QHash>
#include <QtCore/QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include <sys/mman.h>

namespace dataset {

namespace {

// Large blocks in huge pages where the system gives them, so that a large sort's fresh buffers
// fault once every 2 MiB rather than every 4 KiB.
template <typename T>
struct HugePageAllocator {
    using value_type = T;
    static constexpr size_t kHugeBytes = 2 * 1024 * 1024;

    HugePageAllocator() = default;
    template <typename U>
    HugePageAllocator(const HugePageAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t n)
    {
        const size_t bytes = n * sizeof(T);
        if (bytes < 4 * kHugeBytes)
            return std::allocator<T>().allocate(n);
        void* p = std::aligned_alloc(kHugeBytes, (bytes + kHugeBytes - 1) & ~(kHugeBytes - 1));
        if (!p)
            throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        madvise(p, bytes, MADV_HUGEPAGE);
#endif
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t n) noexcept
    {
        if (n * sizeof(T) < 4 * kHugeBytes)
            std::allocator<T>().deallocate(p, n);
        else
            std::free(p);
    }
    template <typename U>
    bool operator==(const HugePageAllocator<U>&) const noexcept
    {
        return true;
    }
};

template <typename T>
using BigVector = std::vector<T, HugePageAllocator<T>>;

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

quint64 mixBits(quint64 h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    return h ^ (h >> 33);
}

// The two halves of the full product, folded.
quint64 foldedProduct(quint64 a, quint64 b)
{
    const unsigned __int128 m = static_cast<unsigned __int128>(a ^ 0xa0761d6478bd642fULL) * (b ^ 0xe7037ed1a0b428dbULL);
    return quint64(m) ^ quint64(m >> 64);
}

// A hash of a text's units as the cell holds them (a text is wide only when it must be, so equal
// texts are held alike).
quint64 textHash(TextView t)
{
    const auto* p = static_cast<const uchar*>(t.data());
    const size_t n = size_t(t.size()) * (t.isLatin1() ? 1 : 2);
    const quint64 length = quint64(n) << 1 | (t.isLatin1() ? 0 : 1);
    if (n > 16)
        return foldedProduct(qHashBits(p, n), length);
    if (n >= 8)
        return foldedProduct(qFromLittleEndian<quint64>(p) ^ length, qFromLittleEndian<quint64>(p + n - 8));
    if (n >= 4)
        return foldedProduct(quint64(qFromLittleEndian<quint32>(p)) << 32 | qFromLittleEndian<quint32>(p + n - 4), length);
    quint64 w = 0;
    for (size_t i = 0; i < n; ++i)
        w |= quint64(p[i]) << (8 * i);
    return foldedProduct(w, length);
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
// short runs are then finished one at a time, while what they read is still in cache. Before all
// that, a large sort keys its rows by one number for as many leading fields as such a number can
// order exactly (numbers less the smallest, short texts by their bytes that differ, or any field
// by the ranks of its few distinct values), so that those fields cost one sort of numbers.
class OrderedIndex::Sorter {
public:
    // code: whether the leading fields may be keyed by one number first.
    Sorter(const OrderedIndex& index, const std::vector<RowId>& rows, bool code = true)
        : m_index(index), m_rows(rows), m_fields(index.m_keys.size()), m_code(code)
    {
    }

    // The rows sorted into out, which may be the rows given.
    void sortInto(std::vector<RowId>& out)
    {
        sortEntries(true);
        collect(out, &Entry::row);
    }

    // The sorted rows as their positions in the order given.
    std::vector<quint32> positions()
    {
        sortEntries(false);
        std::vector<quint32> out;
        collect(out, &Entry::at);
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

    // The order that sortEntries left: what lies below each number, or each entry's member.
    template <typename T>
    void collect(std::vector<T>& out, T Entry::*member) const
    {
        out.resize(m_rows.size());
        const quint64 placeMask = lowBits(m_placeBits);
        if (m_entries.empty())
            for (size_t i = 0; i < out.size(); ++i)
                out[i] = T(m_numbers[i] & placeMask);
        else
            for (size_t i = 0; i < out.size(); ++i)
                out[i] = m_entries[i].*member;
    }

    // Leaves the order in m_numbers (each row, or its place, in their low m_placeBits bits) when
    // one number ordered every row, else in m_entries.
    void sortEntries(bool rows)
    {
        const size_t n = m_rows.size();
        BigVector<quint64>& keys = m_numbers;
        int width = 0;
        const size_t covered = m_code ? codeLeading(keys, width) : 0;
        // Below each number, the row itself when the number orders every row and rows are
        // wanted, else its place in the order given.
        const bool rowsBelow = rows && covered == m_fields.size();
        const int placeBits = rowsBelow ? std::bit_width(quint32(m_index.m_store->slotCount())) : std::bit_width(n);
        std::vector<Task> round;
        if (covered > 0 && width + placeBits <= 64) {
            // The numbers sort alone: ties keep the order given.
            if (rowsBelow)
                sortNumbers(keys, m_codes.codes, placeBits, width, [this](size_t i) { return quint64(m_rows[i]); });
            else
                sortNumbers(keys, m_codes.codes, placeBits, width, [](size_t i) { return quint64(i); });
            m_placeBits = placeBits;
            const quint64 placeMask = lowBits(placeBits);
            if (covered == m_fields.size())
                return;
            m_entries.resize(n);
            for (size_t i = 0; i < n; ++i) {
                const auto at = quint32(keys[i] & placeMask);
                m_entries[i] = {keys[i] >> placeBits, m_rows[at], at};
            }
        } else {
            m_entries.resize(n);
            for (size_t i = 0; i < n; ++i)
                m_entries[i] = {covered > 0 ? keys[i] : 0, m_rows[i], quint32(i)};
            if (covered > 0)
                sortByKey(m_entries.data(), m_entries.data() + n);
        }
        keys = BigVector<quint64>();
        m_codes.codes = BigVector<quint64>();
        Entry* const begin = m_entries.data();
        Entry* const end = begin + n;
        if (covered == 0) {
            round.push_back({begin, end, 0, 0});
        } else if (covered < m_fields.size()) {
            for (Entry* first = begin; first != end;) {
                Entry* last = first + 1;
                while (last != end && last->key == first->key)
                    ++last;
                if (last - first >= 2)
                    round.push_back({first, last, covered, 0});
                first = last;
            }
        }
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
    }

    // Puts below(i) below the number v[i] of width bits, low bits up, and sorts the numbers,
    // stably, a digit of up to 11 bits at a time, least significant first; digits that every
    // number shares are skipped.
    template <typename Below>
    static void sortNumbers(BigVector<quint64>& v, BigVector<quint64>& scratch, int low, int width, Below below)
    {
        if (v.size() >= kSplitMin && width > 16) {
            sortNumbersSplit(v, scratch, low, width, below);
            return;
        }
        const int passes = (width + 10) / 11;
        const int bits = passes == 0 ? 0 : (width + passes - 1) / passes;
        const size_t buckets = size_t(1) << bits;
        const quint64 digitMask = buckets - 1;
        std::vector<quint32> counts(buckets * size_t(passes));
        for (size_t i = 0; i < v.size(); ++i) {
            const quint64 number = v[i];
            for (int p = 0; p < passes; ++p)
                ++counts[size_t(p) * buckets + ((number >> (p * bits)) & digitMask)];
            v[i] = number << low | below(i);
        }
        scratch.resize(v.size());
        for (int p = 0; p < passes; ++p) {
            quint32* count = counts.data() + size_t(p) * buckets;
            const int shift = low + p * bits;
            if (count[(v[0] >> shift) & digitMask] == v.size())
                continue;
            quint32 sum = 0;
            for (size_t d = 0; d < buckets; ++d)
                sum += std::exchange(count[d], sum);
            for (const quint64 x : v)
                scratch[count[(x >> shift) & digitMask]++] = x;
            v.swap(scratch);
        }
    }

    // As sortNumbers for many numbers: their top digit first, which parts them into runs that fit
    // the caches, then each run by its lower digits, least significant first. Scattering many
    // numbers over the whole range once rather than once per digit keeps the sort's cost per
    // number from growing with the numbers.
    template <typename Below>
    static void sortNumbersSplit(BigVector<quint64>& v, BigVector<quint64>& scratch, int low, int width, Below below)
    {
        const size_t n = v.size();
        const int topBits = 8;
        const int topShift = low + width - topBits;
        std::array<quint32, 257> starts{};
        for (size_t i = 0; i < n; ++i) {
            const quint64 x = v[i] << low | below(i);
            v[i] = x;
            ++starts[size_t((x >> topShift) & 0xFF) + 1];
        }
        for (size_t d = 1; d < starts.size(); ++d)
            starts[d] += starts[d - 1];
        scratch.resize(n);
        {
            std::array<quint32, 256> at{};
            std::copy(starts.begin(), starts.end() - 1, at.begin());
            for (const quint64 x : v)
                scratch[at[size_t((x >> topShift) & 0xFF)]++] = x;
        }
        // Every run takes the same passes, so that all end in the same vector.
        const int rest = width - topBits;
        const int passes = (rest + 10) / 11;
        const int bits = (rest + passes - 1) / passes;
        const size_t buckets = size_t(1) << bits;
        const quint64 digitMask = buckets - 1;
        std::vector<quint32> counts(buckets);
        for (size_t d = 0; d < 256; ++d) {
            quint64* from = scratch.data() + starts[d];
            quint64* to = v.data() + starts[d];
            const size_t size = starts[d + 1] - starts[d];
            for (int p = 0; p < passes; ++p) {
                const int shift = low + p * bits;
                std::fill(counts.begin(), counts.end(), 0);
                for (size_t i = 0; i < size; ++i)
                    ++counts[(from[i] >> shift) & digitMask];
                quint32 sum = 0;
                for (quint32& c : counts)
                    sum += std::exchange(c, sum);
                for (size_t i = 0; i < size; ++i)
                    to[counts[(from[i] >> shift) & digitMask]++] = from[i];
                std::swap(from, to);
            }
        }
        // After an even number of passes each run is back in scratch.
        if (passes % 2 == 0)
            v.swap(scratch);
    }

    // The keys of a field's cells drawn for every row, levels keys a row in the order given: a
    // number field's one key, a text field's first two chunks, of one width.
    static constexpr int kLevels = 2;
    struct FieldKeys {
        bool tried = false;
        int levels = 0;
        TextChunk chunk;
        BigVector<quint64> keys;
    };

    // Ranges this long or longer are sorted by their keys' bytes.
    static constexpr ptrdiff_t kRadixMin = 2048;
    // Sorts of this many rows or more first try one number for their leading fields; a field is
    // ranked among its distinct values while they number at most one in kRankFew rows.
    static constexpr size_t kCodeMin = 8192;
    // From how many numbers sortNumbers splits them by their top digit first.
    static constexpr size_t kSplitMin = size_t(1) << 18;
    static constexpr size_t kRankFew = 4;
    // Numbers whose codes are wider than this are ranked where they take few values.
    static constexpr int kNarrowNumbers = 24;

    const Column& column(size_t field) const { return m_index.m_store->column(m_index.m_keys[field].column); }

    // The drawn level that serves entries of field from offset, or -1.
    int levelOf(size_t field, qsizetype offset) const
    {
        const FieldKeys& f = m_fields[field];
        if (offset % f.chunk.units != 0 || offset / f.chunk.units >= f.levels)
            return -1;
        return int(offset / f.chunk.units);
    }

    // A field's cells as numbers of width bits that order as the cells do, empty cells first.
    struct Codes {
        BigVector<quint64> codes;
        int width = 0;
        // Whether the codes are keys whose bytes are still to be packed: of byte b, its low
        // byteBits[b] bits (its higher bits are the same in every key but 0, an empty cell's,
        // which then packs to 0 and the others to one more than their bytes).
        bool packBytes = false;
        bool emptyBelow = false;
        std::array<int, 8> byteBits{};
    };

    static quint64 lowBits(int width) { return width >= 64 ? ~quint64(0) : (quint64(1) << width) - 1; }

    // Keys the rows by one number that orders them as the leading fields do, while each of those
    // fields' cells is told apart exactly by a code short enough to share the number; how many
    // fields the number covers, and its width.
    size_t codeLeading(BigVector<quint64>& keys, int& width)
    {
        if (m_rows.size() < kCodeMin)
            return 0;
        Codes& codes = m_codes;
        size_t covered = 0;
        for (; covered < m_fields.size() && codeField(covered, 64 - width, codes); ++covered) {
            const int w = codes.width;
            const quint64 flip = m_index.m_keys[covered].descending ? lowBits(w) : 0;
            // Each byte's differing bits moved to their place in the code: a shift and a mask
            // per byte, the lower bytes' bits below.
            std::array<int, 8> shifts{};
            std::array<quint64, 8> masks{};
            for (int b = 0, at = 0; b < 8 && codes.packBytes; ++b) {
                shifts[size_t(b)] = 8 * b - at;
                masks[size_t(b)] = lowBits(codes.byteBits[size_t(b)]) << at;
                at += codes.byteBits[size_t(b)];
            }
            const quint64 emptyOffset = codes.emptyBelow ? 1 : 0;
            const auto code = [&](quint64 k) {
                if (!codes.packBytes)
                    return k ^ flip;
                if (k == 0 && codes.emptyBelow)
                    return flip;
                quint64 out = 0;
                for (size_t b = 0; b < 8; ++b)
                    out |= (k >> shifts[b]) & masks[b];
                return (out + emptyOffset) ^ flip;
            };
            if (keys.empty()) {
                for (quint64& k : codes.codes)
                    k = code(k);
                keys.swap(codes.codes);
            } else {
                for (size_t i = 0; i < keys.size(); ++i)
                    keys[i] = (w >= 64 ? 0 : keys[i] << w) | code(codes.codes[i]);
            }
            width += w;
        }
        return covered;
    }

    // The field's codes within room bits: its values' own keys where they fit, else their ranks
    // among the field's distinct values where those are few.
    bool codeField(size_t field, int room, Codes& out) const
    {
        const Column& c = column(field);
        switch (c.storage()) {
        case Column::Storage::Int:
        case Column::Storage::Real:
            // Ranks where the numbers spread wide but take few values.
            out.packBytes = false;
            if (numberCodes(c, out) && out.width <= room) {
                if (out.width <= kNarrowNumbers)
                    return true;
                Codes numbers = std::move(out);
                out = Codes();
                if (rankCodes(field, out) && out.width <= room)
                    return true;
                out = std::move(numbers);
                return true;
            }
            break;
        case Column::Storage::Text:
            if (textCodes(c, out) && out.width <= room)
                return true;
            break;
        case Column::Storage::Bytes:
        case Column::Storage::Variant:
        case Column::Storage::None:
            return false;
        }
        out.packBytes = false;
        return rankCodes(field, out) && out.width <= room;
    }

    // The key of a number cell with a value; none for NaN, which no key can order.
    static std::optional<quint64> numberKey(const Column& c, RowId row)
    {
        if (c.storage() == Column::Storage::Int)
            return intKey(c.intAt(row));
        const double d = c.realAt(row);
        if (std::isnan(d))
            return std::nullopt;
        return realKey(d);
    }

    // A number's key less the smallest, plus one; false for NaN.
    bool numberCodes(const Column& c, Codes& out) const
    {
        const size_t n = m_rows.size();
        out.codes.resize(n);
        quint64 lo = ~quint64(0), hi = 0;
        for (size_t i = 0; i < n; ++i) {
            const RowId row = m_rows[i];
            if (!c.hasValue(row))
                continue;
            const std::optional<quint64> key = numberKey(c, row);
            if (!key)
                return false;
            const quint64 k = *key;
            out.codes[i] = k;
            lo = std::min(lo, k);
            hi = std::max(hi, k);
        }
        if (lo > hi) {
            std::fill(out.codes.begin(), out.codes.end(), 0);
            out.width = 0;
            return true;
        }
        if (hi - lo == ~quint64(0))
            return false;
        for (size_t i = 0; i < n; ++i)
            out.codes[i] = c.hasValue(m_rows[i]) ? out.codes[i] - lo + 1 : 0;
        out.width = std::bit_width(hi - lo + 1);
        return true;
    }

    // A text's first chunk when every text ends within it, its bytes to be packed; an empty
    // cell's key is 0, below every text's.
    bool textCodes(const Column& c, Codes& out) const
    {
        const size_t n = m_rows.size();
        out.codes.assign(n, 0);
        TextChunk chunk = TextChunk::narrow();
        quint64 any = 0, all = ~quint64(0);
        bool empty = false;
        for (size_t i = 0; i < n; ++i) {
            const RowId row = m_rows[i];
            if (!c.hasValue(row)) {
                out.codes[i] = 0;
                empty = true;
                continue;
            }
            const TextView t = c.textAt(row);
            if (chunk.units == 7 && !TextChunk::fitsNarrow(t, 0)) {
                // Wide chunks for all, from the start.
                chunk = TextChunk::wide();
                any = 0;
                all = ~quint64(0);
                empty = false;
                i = size_t(-1);
                continue;
            }
            const quint64 k = chunk.key(t, 0);
            if (!chunk.ends(k))
                return false;
            out.codes[i] = k;
            any |= k;
            all &= k;
        }
        out.packBytes = true;
        out.emptyBelow = empty;
        out.width = 0;
        for (int b = 0; b < 8; ++b)
            out.width += out.byteBits[size_t(b)] = std::bit_width(unsigned((any ^ all) >> (8 * b)) & 0xFF);
        if (empty && out.width == 64)
            return false;
        out.width += empty ? 1 : 0;
        return true;
    }

    // Each cell's rank among the field's distinct values, empty cells 0; false when the values
    // number more than one in kRankFew rows, or a number is NaN.
    bool rankCodes(size_t field, Codes& out) const
    {
        const Column& c = column(field);
        const bool text = c.storage() == Column::Storage::Text;
        const size_t n = m_rows.size();
        const size_t most = n / kRankFew;
        // Open addressing: a number's key or a text's hash, its value's number plus one, and
        // where a text's record begins.
        struct Slot {
            quint64 key = 0;
            quint32 id = 0;
            quint32 record = 0;
        };
        std::vector<Slot> slots(1024);
        size_t mask = slots.size() - 1;
        std::vector<RowId> values; // a row of each distinct value, by number
        // Each distinct text's record: its head (its units' count and whether they are wide) in
        // two units, then its units as the cell holds them (Latin-1 bytes two to a unit).
        std::vector<char16_t> records;
        out.codes.resize(n);
        constexpr quint64 kEmpty = ~quint64(0);
        for (size_t i = 0; i < n; ++i) {
            const RowId row = m_rows[i];
            if (!c.hasValue(row)) {
                out.codes[i] = kEmpty;
                continue;
            }
            quint64 key = 0;
            TextView t;
            quint32 head = 0;
            if (text) {
                t = c.textAt(row);
                key = textHash(t);
                head = quint32(t.size()) << 1 | (t.isLatin1() ? 0 : 1);
            } else if (const std::optional<quint64> number = numberKey(c, row)) {
                key = *number;
            } else {
                return false;
            }
            for (size_t at = (text ? key : mixBits(key)) & mask;; at = (at + 1) & mask) {
                const Slot slot = slots[at];
                if (slot.id == 0) {
                    if (values.size() == most || records.size() >= std::numeric_limits<quint32>::max() / 4)
                        return false;
                    values.push_back(row);
                    const auto record = quint32(records.size());
                    if (text) {
                        const size_t bytes = size_t(t.size()) * (t.isLatin1() ? 1 : 2);
                        records.push_back(char16_t(head >> 16));
                        records.push_back(char16_t(head));
                        records.resize(records.size() + (bytes + 1) / 2);
                        std::memcpy(records.data() + record + 2, t.data(), bytes);
                    }
                    slots[at] = {key, quint32(values.size()), record};
                    out.codes[i] = values.size() - 1;
                    if (values.size() * 2 > slots.size())
                        regrow(slots, text);
                    mask = slots.size() - 1;
                    break;
                }
                if (slot.key == key && (!text || (recordHead(records, slot.record) == head && recordText(records, slot.record) == t))) {
                    out.codes[i] = slot.id - 1;
                    break;
                }
            }
        }
        const OrderedIndex alone(m_index.m_store, {{m_index.m_keys[field].column, false}}, m_index.m_cellValue);
        const std::vector<quint32> order = Sorter(alone, values, false).positions();
        std::vector<quint32> rankOf(values.size());
        for (size_t k = 0; k < order.size(); ++k)
            rankOf[order[k]] = quint32(k + 1);
        for (quint64& r : out.codes)
            r = r == kEmpty ? 0 : rankOf[r];
        out.width = std::bit_width(values.size());
        return true;
    }

    static quint32 recordHead(const std::vector<char16_t>& records, quint32 record)
    {
        return quint32(records[record]) << 16 | records[record + 1];
    }

    static TextView recordText(const std::vector<char16_t>& records, quint32 record)
    {
        const quint32 head = recordHead(records, record);
        const char16_t* units = records.data() + record + 2;
        if (head & 1)
            return QStringView(units, qsizetype(head >> 1));
        return QLatin1StringView(reinterpret_cast<const char*>(units), qsizetype(head >> 1));
    }

    template <typename Slot>
    static void regrow(std::vector<Slot>& slots, bool hashed)
    {
        std::vector<Slot> grown(slots.size() * 2);
        const size_t mask = grown.size() - 1;
        for (const Slot& s : slots) {
            if (s.id == 0)
                continue;
            size_t at = (hashed ? s.key : mixBits(s.key)) & mask;
            while (grown[at].id != 0)
                at = (at + 1) & mask;
            grown[at] = s;
        }
        slots.swap(grown);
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
        BigVector<quint64> keys;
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
    BigVector<Entry> m_entries;
    BigVector<Entry> m_scratch;
    BigVector<quint64> m_numbers;
    int m_placeBits = 0;
    Codes m_codes;
    std::vector<FieldKeys> m_fields;
    bool m_code = true;
};

void OrderedIndex::sort(std::vector<RowId>& rows) const
{
    if (m_keys.empty() || rows.size() < 2)
        return;
    Sorter(*this, rows).sortInto(rows);
}

size_t OrderedIndex::insertionPoint(const std::vector<RowId>& sorted, RowId row) const
{
    return size_t(std::upper_bound(sorted.begin(), sorted.end(), row, [this](RowId a, RowId b) { return compare(a, b) < 0; })
                  - sorted.begin());
}

const std::vector<RowId>& OrderedIndex::rows() const
{
    if (!m_built) {
        if (!m_store || m_keys.empty() || m_store->order().size() < 2)
            m_rows = m_store ? m_store->order() : std::vector<RowId>();
        else
            Sorter(*this, m_store->order()).sortInto(m_rows);
        m_built = true;
    }
    return m_rows;
}

const std::vector<quint32>& OrderedIndex::ranks() const
{
    if (!m_ranked || !m_built) {
        const std::vector<RowId>& sorted = rows();
        m_ranks.assign(m_store ? size_t(m_store->slotCount()) : 0, 0);
        for (size_t i = 0; i < sorted.size(); ++i)
            m_ranks[size_t(sorted[i])] = quint32(i);
        m_ranked = true;
    }
    return m_ranks;
}

void OrderedIndex::invalidate()
{
    m_built = false;
    m_ranked = false;
    m_rows = std::vector<RowId>();
    m_ranks = std::vector<quint32>();
}

void OrderedIndex::inserted(RowId row)
{
    m_ranked = false;
    if (m_built)
        m_rows.insert(m_rows.begin() + qsizetype(insertionPoint(m_rows, row)), row);
}

void OrderedIndex::removed(RowId row)
{
    m_ranked = false;
    if (!m_built)
        return;
    const auto it = std::find(m_rows.begin(), m_rows.end(), row);
    if (it != m_rows.end())
        m_rows.erase(it);
}

void OrderedIndex::updated(RowId row)
{
    m_ranked = false;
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
