/*
 * Holds rows column by column, each column in a vector of its storage kind, with two state bits a
 * cell for value, null or unassigned. Texts share one byte buffer a column, Latin-1 where they fit
 * and UTF-16 otherwise, found through a base offset per block of rows plus a small delta. Row ids
 * are slots that removal leaves in place; a separate list with sortable keys gives the natural
 * order of the live ones. Writing cells through a Column updates neither the key indexes nor the
 * version, so notify() or restore() must follow for searches to see the change.
 */
#include "platform/dataset/TableStore.h"

#include "platform/dataset/DatasetError.h"

#include <QtCore/QStringDecoder>
#include <QtCore/QtAlgorithms>
#include <QtCore/QtEndian>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace dataset {

namespace {

Column::Storage storageOf(FieldType type, bool virtualColumn)
{
    if (virtualColumn)
        return Column::Storage::None;
    switch (type) {
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::AutoInc:
    case FieldType::Boolean:
        return Column::Storage::Int;
    case FieldType::Float:
    case FieldType::DateTime:
        return Column::Storage::Real;
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Guid:
        return Column::Storage::Text;
    case FieldType::Blob:
        return Column::Storage::Bytes;
    case FieldType::Variant:
        return Column::Storage::Variant;
    }
    return Column::Storage::Variant;
}

} // namespace

// Counts the leading bytes below 0x80, eight at a time. The trailing zeros of the masked word give
// the first high byte: read as little endian, a word whose third byte is 0xC3 has its lowest
// marked bit at 23, and 23 / 8 is 2.
qsizetype asciiPrefix(const uchar* bytes, qsizetype size)
{
    constexpr quint64 high = 0x8080808080808080ULL;
    const auto firstHigh = [](quint64 word) { return qsizetype(qCountTrailingZeroBits(word & high) / 8); };
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        const quint64 word = qFromLittleEndian<quint64>(bytes + i);
        if (word & high)
            return i + firstHigh(word);
    }
    if (i == size)
        return size;
    if (size >= 8) {
        // The last bytes as one word that overlaps the ones already read.
        const quint64 word = qFromLittleEndian<quint64>(bytes + size - 8);
        // With size 11 the loop has covered bytes 0 to 7 and this word covers 3 to 10; bytes 3 to
        // 7 are known to be ASCII, so the first high byte found is still the first of all.
        return word & high ? size - 8 + firstHigh(word) : size;
    }
    while (i < size && bytes[i] < 0x80)
        ++i;
    return i;
}

qsizetype decodeUtf8(const char* utf8, qsizetype size, QChar* out)
{
    const auto* in = reinterpret_cast<const uchar*>(utf8);
    const qsizetype ascii = asciiPrefix(in, size);
    for (qsizetype i = 0; i < ascii; ++i)
        out[i] = QChar(char16_t(in[i]));
    if (ascii == size)
        return size;
    // The decoder starts after the ASCII part, so without ConvertInitialBom a U+FEFF standing
    // there would be taken for a byte order mark and dropped from the middle of the text.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QChar* end = decoder.appendToBuffer(out + ascii, QByteArrayView(utf8 + ascii, size - ascii));
    return decoder.hasError() ? -1 : end - out;
}

// --- texts ---

QString TextView::toString() const
{
    return m_wide ? utf16().toString() : QString(latin1());
}

int TextView::compareOther(TextView other, Qt::CaseSensitivity cs) const
{
    return visit([&](auto a) { return other.visit([&](auto b) { return a.compare(b, cs); }); });
}

bool TextView::startsWith(TextView prefix, Qt::CaseSensitivity cs) const
{
    // Two Latin-1 texts compare as bytes; the test for an empty prefix keeps a null pointer away
    // from memcmp.
    if (cs == Qt::CaseSensitive && !m_wide && !prefix.m_wide)
        return prefix.m_size <= m_size && (prefix.m_size == 0 || std::memcmp(m_data, prefix.m_data, size_t(prefix.m_size)) == 0);
    return visit([&](auto a) { return prefix.visit([&](auto b) { return a.startsWith(b, cs); }); });
}

bool TextView::fitsLatin1(QStringView s)
{
    char16_t any = 0;
    for (const QChar c : s)
        any |= c.unicode();
    return any < 0x100;
}

TextBuffer::TextBuffer(const TextBuffer& other) : m_size(other.m_size), m_capacity(other.m_size)
{
    if (m_size > 0) {
        m_data = static_cast<uchar*>(std::malloc(m_size));
        if (!m_data)
            throw std::bad_alloc();
        std::memcpy(m_data, other.m_data, m_size);
    }
}

TextBuffer& TextBuffer::operator=(const TextBuffer& other)
{
    // The copy is made before this buffer changes, so a failed allocation leaves it as it was; the
    // swap in the move assignment then hands the old block to the temporary, which frees it.
    if (this != &other)
        *this = TextBuffer(other);
    return *this;
}

TextBuffer::TextBuffer(TextBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)), m_capacity(std::exchange(other.m_capacity, 0))
{
}

TextBuffer& TextBuffer::operator=(TextBuffer&& other) noexcept
{
    std::swap(m_data, other.m_data);
    std::swap(m_size, other.m_size);
    std::swap(m_capacity, other.m_capacity);
    return *this;
}

TextBuffer::~TextBuffer()
{
    std::free(m_data);
}

// Grows by at least half plus 64 bytes: capacity 100 with 90 in use and 20 more wanted gives 214,
// not 110. The block may move, which ends pointers into it; a failed realloc leaves the old block
// in place and still owned.
void TextBuffer::grow(size_t bytes)
{
    const size_t capacity = std::max(m_size + bytes, m_capacity + m_capacity / 2 + 64);
    auto* data = static_cast<uchar*>(std::realloc(m_data, capacity));
    if (!data)
        throw std::bad_alloc();
    m_data = data;
    m_capacity = capacity;
}

namespace {

// The heads of texts: the length in units and the width, seven bits a byte, low bits first.
int headBytesFor(quint64 head)
{
    // A Latin-1 text of 63 units has the head 126 and takes one byte; 64 units make 128 and take
    // two.
    int n = 1;
    while (head >= 0x80) {
        head >>= 7;
        ++n;
    }
    return n;
}

// Writes head in exactly bytes bytes (padded with empty continuation groups).
void writeHead(uchar* p, quint64 head, int bytes)
{
    // Padding lets a head keep its length where data already follows it: 20 in two bytes is 0x94
    // 0x00, which readLongHead() reads as 20 again. With bytes below headBytesFor(head) the high
    // bits would be lost.
    for (int i = 0; i < bytes - 1; ++i) {
        p[i] = uchar(0x80 | (head & 0x7F));
        head >>= 7;
    }
    p[bytes - 1] = uchar(head);
}

// UTF-8 to Latin-1: the bytes written, or -1 when a character lies beyond U+00FF or the bytes
// are not sound (which decodeUtf8 then tells).
qsizetype utf8ToLatin1(const uchar* in, qsizetype size, uchar* out)
{
    qsizetype i = core::copyAscii(out, in, size);
    qsizetype o = i;
    while (i < size) {
        const uchar b = in[i];
        if (b < 0x80) {
            out[o++] = b;
            ++i;
        } else if ((b == 0xC2 || b == 0xC3) && i + 1 < size && (in[i + 1] & 0xC0) == 0x80) {
            // C2 and C3 lead exactly the characters U+0080 to U+00FF: C3 A9 gives 3 << 6 | 0x29,
            // which is 0xE9.
            out[o++] = uchar(((b & 0x1F) << 6) | (in[i + 1] & 0x3F));
            i += 2;
        } else {
            return -1;
        }
    }
    return o;
}

} // namespace

Column::Column(FieldType type, bool virtualColumn) : m_type(type), m_storage(storageOf(type, virtualColumn))
{
    if (type == FieldType::Boolean)
        m_intBytes = 1;
    else if (type == FieldType::Integer || type == FieldType::AutoInc)
        m_intBytes = 4;
}

void Column::resize(size_t rows)
{
    Q_ASSERT(rows >= m_rows);
    if (rows == m_rows + 1) {
        appendCell();
        return;
    }
    m_rows = rows;
    m_states.resize((rows + 3) / 4, quint8(0x55)); // four null cells a byte
    switch (m_storage) {
    case Storage::Int:
        switch (m_intBytes) {
        case 1: m_int8.resize(rows); break;
        case 4: m_int32.resize(rows); break;
        default: m_int64.resize(rows); break;
        }
        break;
    case Storage::Real: m_reals.resize(rows); break;
    case Storage::Text:
        m_deltas.resize(rows);
        m_bases.resize((rows + (size_t(1) << kBlockShift) - 1) >> kBlockShift, kNoBase);
        break;
    case Storage::Bytes: m_bytes.resize(rows); break;
    case Storage::Variant: m_variants.resize(rows); break;
    case Storage::None: break;
    }
}

void Column::appendCell()
{
    // Each vector has the cells resize() gives it: the growth of a row at a time, in place.
    if ((m_rows & 3) == 0)
        m_states.push_back(quint8(0x55));
    switch (m_storage) {
    case Storage::Int:
        switch (m_intBytes) {
        case 1: m_int8.push_back(0); break;
        case 4: m_int32.push_back(0); break;
        default: m_int64.push_back(0); break;
        }
        break;
    case Storage::Real: m_reals.push_back(0); break;
    case Storage::Text:
        m_deltas.push_back(0);
        if ((m_rows & ((size_t(1) << kBlockShift) - 1)) == 0)
            m_bases.push_back(kNoBase);
        break;
    case Storage::Bytes: m_bytes.emplace_back(); break;
    case Storage::Variant: m_variants.emplace_back(); break;
    case Storage::None: break;
    }
    // Raised last, since the tests above take m_rows as the new row's number: row 4 starts the
    // second state byte.
    ++m_rows;
}

// Leaves the memory of the vectors and the text buffer for the next rows. The text counters must
// go with the cells, or dead bytes of the old rows would be charged to the new ones.
void Column::clearKeepingRoom()
{
    m_rows = 0;
    m_states.clear();
    m_int8.clear();
    m_int32.clear();
    m_int64.clear();
    m_reals.clear();
    m_text.setSize(0);
    m_bases.clear();
    m_deltas.clear();
    m_far.clear();
    m_deadBytes = 0;
    m_textUnits = 0;
    m_bytes.clear();
    m_variants.clear();
}

void Column::reserve(size_t rows)
{
    m_states.reserve((rows + 3) / 4);
    switch (m_storage) {
    case Storage::Int:
        switch (m_intBytes) {
        case 1: m_int8.reserve(rows); break;
        case 4: m_int32.reserve(rows); break;
        default: m_int64.reserve(rows); break;
        }
        break;
    case Storage::Real: m_reals.reserve(rows); break;
    case Storage::Text:
        m_deltas.reserve(rows);
        m_bases.reserve((rows + (size_t(1) << kBlockShift) - 1) >> kBlockShift);
        break;
    case Storage::Bytes: m_bytes.reserve(rows); break;
    case Storage::Variant: m_variants.reserve(rows); break;
    case Storage::None: break;
    }
}

core::Variant Column::get(RowId row) const
{
    switch (state(row)) {
    case CellState::Unassigned: return core::Variant();
    case CellState::Null: return core::Variant::null();
    case CellState::Value: break;
    }
    switch (m_type) {
    case FieldType::Integer:
    case FieldType::AutoInc: return int(intAt(row));
    case FieldType::LargeInt: return qint64(intAt(row));
    case FieldType::Boolean: return intAt(row) != 0;
    case FieldType::Float: return realAt(row);
    case FieldType::DateTime: return core::DateTime(realAt(row));
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Guid: {
        const TextView text = textAt(row);
        // Never a null QString: the cell holds a value.
        return text.isEmpty() ? QString(QLatin1String("")) : text.toString();
    }
    case FieldType::Blob: return m_bytes[size_t(row)];
    case FieldType::Variant: return m_variants[size_t(row)];
    }
    return core::Variant::null();
}

// Leaving the value state resets the contents, which is why entering it needs work for texts
// alone: a number cell without a value already holds zero.
void Column::setState(RowId row, CellState state)
{
    if (state == CellState::Value) {
        // A value without one of its own: an empty text, or the kind's zero.
        if (m_storage == Storage::Text && !hasValue(row))
            setText(row, TextView());
        setStateBits(row, state);
        return;
    }
    // Drop what the cell held, so that equal rows compare equal and memory goes back.
    switch (m_storage) {
    case Storage::Int: setInt(row, 0); break;
    case Storage::Real: m_reals[size_t(row)] = 0; break;
    // releaseText() marks the cell null; the state asked for is written after the switch, so
    // unassigned wins.
    case Storage::Text: releaseText(row); break;
    case Storage::Bytes: m_bytes[size_t(row)] = QByteArray(); break;
    case Storage::Variant: m_variants[size_t(row)] = core::Variant(); break;
    case Storage::None: break;
    }
    setStateBits(row, state);
}

quint64 Column::farOffset(RowId row) const
{
    return m_far.value(row);
}

quint64 Column::readLongHead(const uchar* p, int* headBytes)
{
    quint64 head = 0;
    int i = 0;
    for (int shift = 0;; shift += 7, ++i) {
        head |= quint64(p[i] & 0x7F) << shift;
        if (!(p[i] & 0x80))
            break;
    }
    *headBytes = i + 1;
    return head;
}

// The cell must have a value. The low bit of the head is the width and the rest the length: a head
// of 6 is three Latin-1 units, 7 is three UTF-16 units.
Column::TextCell Column::textCell(RowId row) const
{
    TextCell cell;
    cell.offset = textOffset(row);
    const uchar* p = m_text.data() + cell.offset;
    cell.headBytes = 1;
    quint64 head = p[0];
    if (head >= 0x80)
        head = readLongHead(p, &cell.headBytes);
    cell.wide = head & 1;
    cell.units = qsizetype(head >> 1);
    return cell;
}

// The bytes stay in the buffer and only count as dead until compactText() drops them. The head is
// read before the state changes, and a far entry goes too, so m_far keeps no offset of a released
// text.
void Column::releaseText(RowId row)
{
    if (!hasValue(row))
        return;
    const TextCell cell = textCell(row);
    m_deadBytes += cell.end() - size_t(cell.offset);
    m_textUnits -= cell.units;
    if (m_deltas[size_t(row)] == kFar)
        m_far.remove(row);
    setStateBits(row, CellState::Null);
}

// The first text placed in a block of rows sets its base: with base 1000 a text at 1300 gets the
// delta 300. A distance of kFar or more goes to m_far, and kFar in the delta marks that, so no
// real delta may equal it.
Q_ALWAYS_INLINE void Column::placeText(RowId row, quint64 offset)
{
    quint64& base = m_bases[size_t(row) >> kBlockShift];
    if (base == kNoBase)
        base = offset;
    if (offset >= base && offset - base < kFar) {
        m_deltas[size_t(row)] = quint16(offset - base);
    } else {
        m_deltas[size_t(row)] = kFar;
        m_far.insert(row, offset);
    }
}

// Compacting moves the texts, so offsets and pointers taken before this call no longer hold;
// callers read m_text.size() after it. 6000 dead bytes of 10000 compact the buffer, 4000 do not.
void Column::makeRoom(size_t bytes)
{
    if (m_deadBytes > 4096 && m_deadBytes * 2 > m_text.size())
        compactText();
    m_text.reserveMore(bytes);
}

// Rewrites the live texts in row order, which brings the offsets of a block close together again.
// The column's own members change only at the end: textCell() needs the old offsets throughout,
// and a failed allocation leaves the column whole.
void Column::compactText()
{
    TextBuffer packed;
    packed.reserveMore(m_text.size() - m_deadBytes);
    std::vector<quint64> bases(m_bases.size(), kNoBase);
    std::vector<quint16> deltas(m_deltas.size());
    QHash<RowId, quint64> far;
    for (RowId row = 0; row < RowId(m_rows); ++row) {
        if (!hasValue(row))
            continue;
        const TextCell cell = textCell(row);
        const quint64 head = (quint64(cell.units) << 1) | (cell.wide ? 1 : 0);
        const int headBytes = headBytesFor(head);
        const size_t at = packed.size();
        size_t data = at + size_t(headBytes);
        // UTF-16 data starts at an even offset, so that it can be read as 16-bit units. A cell may
        // gain a padding byte by moving, so the room reserved at the start can fall short.
        if (cell.wide)
            data += data & 1;
        packed.reserveMore(data - at + cell.dataBytes());
        writeHead(packed.data() + at, head, headBytes);
        if (cell.dataBytes() > 0)
            std::memcpy(packed.data() + data, m_text.data() + cell.dataOffset(), cell.dataBytes());
        packed.setSize(data + cell.dataBytes());
        quint64& base = bases[size_t(row) >> kBlockShift];
        if (base == kNoBase)
            base = at;
        if (at - base < kFar) {
            deltas[size_t(row)] = quint16(at - base);
        } else {
            deltas[size_t(row)] = kFar;
            far.insert(row, at);
        }
    }
    m_text = std::move(packed);
    m_bases = std::move(bases);
    m_deltas = std::move(deltas);
    m_far = std::move(far);
    m_deadBytes = 0;
}

void Column::setText(RowId row, TextView value)
{
    const uchar* chars = m_text.data();
    const auto* from = static_cast<const uchar*>(value.data());
    if (!value.isEmpty() && chars && from >= chars && from < chars + m_text.capacity()) {
        // A view into this buffer, which may move below.
        const QString copy = value.toString();
        setText(row, TextView(copy));
        return;
    }
    // UTF-16 input whose units are all below 0x100 is stored as Latin-1, so a text's width depends
    // on its characters when it comes as UTF-16.
    const bool wide = !value.isLatin1() && !TextView::fitsLatin1(value.utf16());
    const qsizetype units = value.size();
    const size_t dataBytes = size_t(units) * (wide ? 2 : 1);
    const quint64 head = (quint64(units) << 1) | (wide ? 1 : 0);
    auto copyData = [&](uchar* out) {
        if (value.isLatin1() || wide)
            std::memcpy(out, value.data(), dataBytes);
        else
            for (const QChar c : value.utf16())
                *out++ = uchar(c.unicode()); // each unit below 0x100
    };
    if (hasValue(row)) {
        // In place when the cell's own bytes have room and the width stays.
        const TextCell cell = textCell(row);
        if (cell.wide == wide && dataBytes <= cell.dataBytes() && headBytesFor(head) <= cell.headBytes) {
            uchar* p = m_text.data() + cell.offset;
            // The head keeps its old length so that the data stays at its offset: 10 units over a
            // Latin-1 cell of 100 write the head 20 in two bytes, and 90 bytes become dead.
            writeHead(p, head, cell.headBytes);
            if (dataBytes > 0)
                copyData(m_text.data() + cell.dataOffset());
            m_deadBytes += cell.dataBytes() - dataBytes;
            m_textUnits += units - cell.units;
            return;
        }
        // Released before makeRoom(), so that a compaction there leaves the old text out.
        releaseText(row);
    }
    const int headBytes = headBytesFor(head);
    makeRoom(size_t(headBytes) + 1 + dataBytes);
    const size_t at = m_text.size();
    size_t data = at + size_t(headBytes);
    if (wide)
        data += data & 1;
    writeHead(m_text.data() + at, head, headBytes);
    if (dataBytes > 0)
        copyData(m_text.data() + data);
    m_text.setSize(data + dataBytes);
    placeText(row, at);
    m_textUnits += units;
    setStateBits(row, CellState::Value);
}

// The room setTextFromUtf8() asks for first: 100 bytes need a head of two, so 102 in all.
size_t Column::longTextBytesFor(size_t utf8Bytes)
{
    return size_t(headBytesFor((quint64(utf8Bytes) << 1) | 1)) + utf8Bytes;
}

// The old text is dropped first, so malformed input returns false and leaves the cell null. utf8
// must point outside this column's buffer, which may move before the bytes are read.
bool Column::setTextFromUtf8(RowId row, const char* utf8, qsizetype size)
{
    if (hasValue(row))
        releaseText(row);
    setStateBits(row, CellState::Null);
    // Neither Latin-1 nor UTF-16 takes more units than UTF-8 takes bytes; the head is written
    // as long as that many units need.
    const int headBytes = size < 64 ? 1 : headBytesFor((quint64(size) << 1) | 1);
    if (m_text.capacity() - m_text.size() < size_t(headBytes) + size_t(size))
        makeRoom(size_t(headBytes) + size_t(size));
    const size_t at = m_text.size();
    const auto* in = reinterpret_cast<const uchar*>(utf8);
    // Latin-1 is tried first, straight into the free end of the buffer; the buffer's size has not
    // moved yet, so a failed try is simply written over.
    qsizetype units = utf8ToLatin1(in, size, m_text.data() + at + size_t(headBytes));
    size_t end = at + size_t(headBytes) + size_t(std::max<qsizetype>(units, 0));
    bool wide = false;
    if (units < 0) {
        m_text.reserveMore(size_t(headBytes) + 1 + 2 * size_t(size));
        size_t data = at + size_t(headBytes);
        data += data & 1;
        units = decodeUtf8(utf8, size, reinterpret_cast<QChar*>(m_text.data() + data));
        if (units < 0)
            return false;
        wide = true;
        end = data + 2 * size_t(units);
    }
    // The head fills the length set aside before decoding: 35 times U+00E9 is 70 bytes of UTF-8,
    // so two bytes were kept, and the head 70 is written as 0xC6 0x00.
    writeHead(m_text.data() + at, (quint64(units) << 1) | (wide ? 1 : 0), headBytes);
    m_text.setSize(end);
    placeText(row, at);
    m_textUnits += units;
    setStateBits(row, CellState::Value);
    return true;
}

void Column::setBytes(RowId row, QByteArray value)
{
    m_bytes[size_t(row)] = std::move(value);
    setStateBits(row, CellState::Value);
}

void Column::setVariant(RowId row, core::Variant value)
{
    m_variants[size_t(row)] = std::move(value);
    setStateBits(row, CellState::Value);
}

// Both columns must have the same storage. Null and unassigned differ from each other, and so do
// 0.0 and -0.0, as their bits differ.
bool Column::sameCell(RowId row, const Column& other, RowId otherRow) const
{
    const CellState mine = state(row);
    if (mine != other.state(otherRow))
        return false;
    if (mine != CellState::Value)
        return true;
    switch (m_storage) {
    case Storage::Int: return intAt(row) == other.intAt(otherRow);
    // Bit for bit: a NaN held on both sides is no change.
    case Storage::Real: return std::memcmp(&m_reals[size_t(row)], &other.m_reals[size_t(otherRow)], sizeof(double)) == 0;
    case Storage::Text: return textAt(row) == other.textAt(otherRow);
    case Storage::Bytes: return bytesAt(row) == other.bytesAt(otherRow);
    case Storage::Variant: return variantAt(row) == other.variantAt(otherRow);
    case Storage::None: return true;
    }
    return false;
}

// No conversion takes place: value has to be of the kind get() returns. Unlike in sameCell(), a
// Float cell holding NaN equals nothing here, since doubles are compared with ==.
bool Column::equals(RowId row, const core::Variant& value) const
{
    switch (state(row)) {
    case CellState::Unassigned: return value.isUnassigned();
    case CellState::Null: return value.isNull();
    case CellState::Value: break;
    }
    // A value of the kind get() gives, equal to the cell.
    const auto same = [&value](auto cell) {
        const auto* v = value.valueIf<decltype(cell)>();
        return v && *v == cell;
    };
    switch (m_type) {
    case FieldType::Integer:
    case FieldType::AutoInc: return same(int(intAt(row)));
    case FieldType::LargeInt: return same(qint64(intAt(row)));
    case FieldType::Boolean: return same(intAt(row) != 0);
    case FieldType::Float: return same(realAt(row));
    case FieldType::DateTime: return same(core::DateTime(realAt(row)));
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Guid: {
        const QString* text = value.valueIf<QString>();
        return text && textAt(row) == TextView(*text);
    }
    default: return get(row) == value;
    }
}

// Unassigned and null are dealt with before the storage switch, so the conversions see only real
// values. A lookup column ignores the call.
void Column::set(RowId row, const core::Variant& value)
{
    if (m_storage == Storage::None)
        return;
    if (value.isUnassigned()) {
        setState(row, CellState::Unassigned);
        return;
    }
    if (value.isNull()) {
        setState(row, CellState::Null);
        return;
    }
    switch (m_storage) {
    case Storage::Int: setInt(row, value.toInt64()); break;
    case Storage::Real: setReal(row, value.toDouble()); break;
    case Storage::Text:
        if (const QString* text = value.valueIf<QString>())
            setText(row, TextView(*text));
        else
            setText(row, TextView(value.toString()));
        break;
    case Storage::Bytes: setBytes(row, value.toBytes()); break;
    case Storage::Variant: setVariant(row, value); break;
    case Storage::None: break;
    }
}

// Tells whether cells can move between the fields unchanged: String 20 into String 50 can, 50 into
// 20 cannot, and neither can an unlimited one (size 0) into 50.
bool cellsFit(const Field& from, const Field& to)
{
    return from.type() == to.type()
        && (to.type() != FieldType::String || to.size() == 0 || (from.size() > 0 && from.size() <= to.size()));
}

// Fills to from its first cell on, so rows {4, 7} of from become rows 0 and 1; to must already
// have that many rows. Texts going to a text field are cut to its size without making a QString
// for each.
void convertCells(Column& to, const Field& field, const Column& from, const std::vector<RowId>& rows)
{
    if (from.storage() == Column::Storage::Text && field.isText()) {
        const qsizetype size = field.type() == FieldType::String && field.size() > 0 ? field.size() : -1;
        for (size_t k = 0; k < rows.size(); ++k) {
            const RowId r = rows[k];
            if (from.hasValue(r))
                to.setText(RowId(k), size >= 0 ? from.textAt(r).left(size) : from.textAt(r));
            else
                to.setState(RowId(k), from.state(r));
        }
        return;
    }
    for (size_t k = 0; k < rows.size(); ++k)
        to.set(RowId(k), field.convert(from.get(rows[k])));
}

namespace {

// Generations are unique across stores, so that a bookmark never matches rows it was not made on.
quint64 newGeneration()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

} // namespace

// Names are indexed in upper case; of two fields whose names differ only by case, the index finds
// the later one.
TableStore::TableStore(const QList<Field>& fields) : m_fields(fields), m_generation(newGeneration())
{
    m_columns.reserve(size_t(fields.size()));
    for (int i = 0; i < fields.size(); ++i) {
        m_columns.emplace_back(fields[i].type(), fields[i].isLookup());
        m_index.insert(fields[i].name().toUpper(), i);
    }
}

TableStore::TableStore(FieldsOf other)
    : m_fields(other.store.m_fields), m_index(other.store.m_index), m_generation(newGeneration())
{
    m_columns.reserve(size_t(m_fields.size()));
    for (const Field& f : std::as_const(m_fields))
        m_columns.emplace_back(f.type(), f.isLookup());
}

int TableStore::fieldIndex(const QString& name) const
{
    // Most names come in upper case already: those need no upper-case copy.
    if (const auto found = m_index.constFind(name); found != m_index.cend())
        return *found;
    return m_index.value(name.toUpper(), -1);
}

void TableStore::reserve(int rows)
{
    for (Column& c : m_columns)
        c.reserve(size_t(rows));
    m_alive.reserve(size_t(rows));
    if (!m_slotKeys)
        m_orderKeys.reserve(size_t(rows));
    m_order.reserve(size_t(rows));
}

// The new slot comes after all others, dead ones included, so an id is not given again until the
// rows are cleared or replaced. The key indexes take the row with its null cells; filling it needs
// a notify() or restore() afterwards.
RowId TableStore::appendRow()
{
    const RowId row = RowId(m_alive.size());
    const size_t n = m_alive.size() + 1;
    for (Column& c : m_columns)
        c.resize(n);
    m_alive.push_back(1);
    if (!m_slotKeys)
        m_orderKeys.push_back(m_order.empty() ? 1.0 : m_orderKeys[size_t(m_order.back())] + 1.0);
    m_order.push_back(row);
    ++m_version;
    putInKeyIndexes(row);
    return row;
}

// Adds null rows with consecutive ids and returns the first. The key indexes are emptied instead
// of taking each row, and are built again by later searches.
RowId TableStore::appendRows(int count)
{
    const RowId first = RowId(m_alive.size());
    const size_t n = m_alive.size() + size_t(count);
    for (Column& c : m_columns)
        c.resize(n);
    m_alive.resize(n, 1);
    m_order.reserve(m_order.size() + size_t(count));
    if (!m_slotKeys) {
        double key = m_order.empty() ? 0.0 : m_orderKeys[size_t(m_order.back())];
        m_orderKeys.reserve(n);
        for (RowId r = first; r < RowId(n); ++r)
            m_orderKeys.push_back(key += 1.0);
    }
    for (RowId r = first; r < RowId(n); ++r)
        m_order.push_back(r);
    ++m_version;
    clearKeyIndexes();
    return first;
}

// Gives the new row a key halfway between its neighbours, as its slot is the last and says nothing
// of its place: between the keys 1 and 2 it gets 1.5. When before is not in the order, the row
// goes to the end.
RowId TableStore::insertRowBefore(RowId before)
{
    const auto it = std::find(m_order.begin(), m_order.end(), before);
    if (it == m_order.end())
        return appendRow();
    if (m_slotKeys) {
        // From here on the order needs keys of its own.
        m_orderKeys.resize(m_alive.size());
        // Dead slots get their numbers too, since reviveRow() places a row by its key.
        for (size_t r = 0; r < m_orderKeys.size(); ++r)
            m_orderKeys[r] = double(r) + 1.0;
        m_slotKeys = false;
    }
    const double high = m_orderKeys[size_t(before)];
    // Before the first row there is no lower neighbour: with high 1, low is -1 and the new key 0.
    const double low = it == m_order.begin() ? high - 2.0 : m_orderKeys[size_t(*(it - 1))];
    double key = (low + high) / 2.0;
    const qsizetype at = it - m_order.begin();
    // About fifty inserts before the same row halve a gap of 1 down to nothing a double can hold.
    // After renumbering, the row at position 3 has the key 8 and the new one gets 7, above the 6
    // before it.
    if (!(key > low && key < high)) {
        // The gap is used up: number the rows again.
        for (size_t i = 0; i < m_order.size(); ++i)
            m_orderKeys[size_t(m_order[i])] = double(i + 1) * 2.0;
        key = m_orderKeys[size_t(before)] - 1.0;
    }
    const RowId row = RowId(m_alive.size());
    const size_t n = m_alive.size() + 1;
    for (Column& c : m_columns)
        c.resize(n);
    m_alive.push_back(1);
    m_orderKeys.push_back(key);
    m_order.insert(m_order.begin() + at, row);
    ++m_version;
    putInKeyIndexes(row);
    return row;
}

// The slot and its cells stay, so that reviveRow() can bring the row back; it only leaves the
// order and the key indexes.
void TableStore::removeRow(RowId row)
{
    if (!isAlive(row))
        return;
    m_alive[size_t(row)] = 0;
    const auto it = std::lower_bound(m_order.begin(), m_order.end(), orderKey(row),
                                     [this](RowId r, double key) { return orderKey(r) < key; });
    // Two rows can share a stored key: with 1, 2, 3, removing the last and appending gives another
    // 3, and reviving the removed one puts both in the order. The binary search then finds the
    // front one, hence the search by id.
    if (it != m_order.end() && *it == row)
        m_order.erase(it);
    else
        m_order.erase(std::find(m_order.begin(), m_order.end(), row));
    ++m_version;
    for (KeyIndex& k : m_keyIndexes)
        k.remove(row);
}

void TableStore::reviveRow(RowId row)
{
    if (row < 0 || row >= slotCount() || m_alive[size_t(row)])
        return;
    m_alive[size_t(row)] = 1;
    const auto it = std::lower_bound(m_order.begin(), m_order.end(), orderKey(row),
                                     [this](RowId r, double key) { return orderKey(r) < key; });
    m_order.insert(it, row);
    ++m_version;
    putInKeyIndexes(row);
}

// Replaces the columns, which gives their memory back, where recycle() keeps it. Row ids start
// from 0 again, so only the new generation tells old bookmarks from new ones.
void TableStore::clear()
{
    for (Column& c : m_columns) {
        Column fresh(c.type(), c.storage() == Column::Storage::None);
        c = std::move(fresh);
    }
    m_alive.clear();
    m_orderKeys.clear();
    m_slotKeys = true;
    m_order.clear();
    m_changeLog.clear();
    m_generation = newGeneration();
    ++m_version;
    clearKeyIndexes();
}

// Resets what clear() leaves alone as well: change logging, the last temporary id and the list of
// key indexes. No listener may be registered any more.
void TableStore::recycle()
{
    Q_ASSERT(m_listeners.empty());
    for (Column& c : m_columns)
        c.clearKeepingRoom();
    m_alive.clear();
    m_orderKeys.clear();
    m_slotKeys = true;
    m_order.clear();
    m_changeLog.clear();
    m_logChanges = true;
    m_lastTemporaryId = 0;
    m_generation = newGeneration();
    ++m_version;
    m_keyIndexes.clear();
}

// Compares rows by their place in the natural order, not by id. Column types are checked first
// because sameCell() reads both sides by one storage kind.
bool TableStore::sameRows(const TableStore& other) const
{
    if (this == &other)
        return true;
    if (rowCount() != other.rowCount() || columnCount() != other.columnCount())
        return false;
    for (int c = 0; c < columnCount(); ++c)
        if (m_fields[c].name() != other.m_fields[c].name() || m_columns[size_t(c)].type() != other.m_columns[size_t(c)].type())
            return false;
    const std::vector<RowId>& mine = order();
    const std::vector<RowId>& theirs = other.order();
    for (int c = 0; c < columnCount(); ++c) {
        if (!m_fields[c].isStored())
            continue;
        const Column& a = m_columns[size_t(c)];
        const Column& b = other.m_columns[size_t(c)];
        for (size_t i = 0; i < mine.size(); ++i)
            if (!a.sameCell(mine[i], b, theirs[i]))
                return false;
    }
    return true;
}

// Takes over the other store's fields, rows and change log. Listeners stay with this store and are
// not told here; the new generation keeps old bookmarks from matching.
void TableStore::replaceContent(TableStore&& other)
{
    m_fields = std::move(other.m_fields);
    m_index = std::move(other.m_index);
    m_columns = std::move(other.m_columns);
    m_alive = std::move(other.m_alive);
    m_orderKeys = std::move(other.m_orderKeys);
    m_slotKeys = other.m_slotKeys;
    m_order = std::move(other.m_order);
    m_changeLog = std::move(other.m_changeLog);
    m_generation = newGeneration();
    ++m_version;
    // Indexes of the old fields' columns would name other columns now.
    m_keyIndexes.clear();
}

// written holds values by column and may be shorter than the columns, or empty. A written text is
// taken only after comparing it with the cell, which may hold something else by now.
QList<core::Variant> TableStore::snapshot(RowId row, const std::vector<core::Variant>& written) const
{
    QList<core::Variant> values(columnCount());
    core::Variant* out = values.data();
    for (size_t i = 0; i < m_columns.size(); ++i, ++out) {
        const Column& c = m_columns[i];
        // A text the cell holds as written shares the written one's characters; an empty one is
        // made afresh, since the cell's is never null.
        const QString* text = i < written.size() ? written[i].valueIf<QString>() : nullptr;
        if (c.storage() == Column::Storage::None)
            *out = core::Variant::null();
        else if (text && !text->isEmpty() && c.equals(row, written[i]))
            *out = written[i];
        else
            *out = c.get(row);
    }
    return values;
}

// Values go by position; columns past the end of the list keep their cells. The row may be dead,
// in which case putInKeyIndexes() takes it out of the indexes instead.
void TableStore::restore(RowId row, const QList<core::Variant>& values)
{
    for (int i = 0; i < columnCount() && i < values.size(); ++i)
        m_columns[size_t(i)].set(row, values[i]);
    ++m_version;
    putInKeyIndexes(row);
}

// The pointer is not owned, and a listener added twice is told twice; removeListener() takes out
// all its entries.
void TableStore::addListener(StoreListener* listener)
{
    m_listeners.push_back(listener);
}

void TableStore::removeListener(StoreListener* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

// Null means the caller has to look through the rows: there are too few, or the key has not been
// searched often enough. The pointer holds only until the index list changes, which a call for
// other columns can bring about.
const KeyIndex* TableStore::keyIndex(const std::vector<int>& columns)
{
    // Below this many rows looking at each is as quick.
    constexpr int kIndexedRows = 64;
    constexpr size_t kMostIndexes = 4;
    if (rowCount() < kIndexedRows)
        return nullptr;
    auto it = std::find_if(m_keyIndexes.begin(), m_keyIndexes.end(), [&columns](const KeyIndex& k) { return k.columns() == columns; });
    if (it == m_keyIndexes.end()) {
        // The index made first goes when a fifth is wanted.
        if (m_keyIndexes.size() >= kMostIndexes)
            m_keyIndexes.erase(m_keyIndexes.begin());
        m_keyIndexes.emplace_back(columns);
        it = m_keyIndexes.end() - 1;
    }
    if (!it->isBuilt()) {
        // A key searched once may never be searched again: the rows are hashed when it is.
        if (++it->searches < 2)
            return nullptr;
        it->build(m_order, m_alive.size(), [this, &it](RowId row) { return keyHash(it->columns(), row); });
    }
    return &*it;
}

// The columns must be stored as integers or texts, as a value of another storage would be read as
// a text. Null and unassigned hash alike, and two different keys may share a hash.
quint64 TableStore::keyHash(const std::vector<int>& columns, RowId row) const
{
    quint64 h = KeyIndex::start();
    for (const int c : columns) {
        const Column& column = m_columns[size_t(c)];
        if (!column.hasValue(row))
            h = KeyIndex::withNoValue(h);
        else if (column.storage() == Column::Storage::Int)
            h = KeyIndex::withInt(h, column.intAt(row));
        else
            h = column.textAt(row).visit([h](auto text) { return KeyIndex::withText(h, text); });
    }
    return h;
}

// Runs after a row's cells or its alive flag have changed. An index not yet built is passed over,
// since build() hashes the rows when it comes to that.
void TableStore::putInKeyIndexes(RowId row)
{
    if (!isAlive(row)) {
        for (KeyIndex& k : m_keyIndexes)
            k.remove(row);
        return;
    }
    for (KeyIndex& k : m_keyIndexes)
        if (k.isBuilt())
            k.put(row, keyHash(k.columns(), row));
}

// The search counts restart too, so an index is not built again before its second search after a
// bulk change.
void TableStore::clearKeyIndexes()
{
    for (KeyIndex& k : m_keyIndexes) {
        k.clear();
        k.searches = 0;
    }
}

void TableStore::notify(StoreEvent event, RowId row)
{
    ++m_version;
    // The indexes first: a listener may search.
    switch (event) {
    case StoreEvent::Inserted:
    case StoreEvent::Updated: putInKeyIndexes(row); break;
    case StoreEvent::Removed:
        for (KeyIndex& k : m_keyIndexes)
            k.remove(row);
        break;
    case StoreEvent::Reset: clearKeyIndexes(); break;
    }
    // A copy: a listener may unregister while it is told.
    const std::vector<StoreListener*> listeners = m_listeners;
    // A listener unregistered by another during this loop is still told, so it must live until the
    // loop ends; one added meanwhile waits for the next event.
    for (StoreListener* l : listeners)
        l->storeChanged(event, row);
}

} // namespace dataset
