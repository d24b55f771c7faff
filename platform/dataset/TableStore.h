#pragma once

#include "platform/core/Ascii.h"
#include "platform/dataset/ChangeLog.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/KeyIndex.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <cstring>
#include <type_traits>
#include <vector>

namespace dataset {

enum class CellState : quint8 { Unassigned = 0, Null = 1, Value = 2 };

// Decodes size bytes of UTF-8 into out, which has room for size units: the units written, or -1
// when the bytes are not sound UTF-8.
qsizetype decodeUtf8(const char* utf8, qsizetype size, QChar* out);
// How many of the first bytes are ASCII, read eight at a time.
qsizetype asciiPrefix(const uchar* bytes, qsizetype size);

// The text of a cell as the cell holds it: Latin-1 bytes, or UTF-16 units when a character lies
// beyond U+00FF. Units compare as UTF-16 units do either way. Valid until its column next changes.
class TextView {
public:
    constexpr TextView() noexcept = default;
    constexpr TextView(QLatin1StringView s) noexcept : m_data(s.data()), m_size(s.size()), m_wide(false) {}
    constexpr TextView(QStringView s) noexcept : m_data(s.utf16()), m_size(s.size()), m_wide(true) {}
    // Anything that is a UTF-16 string view: QString, u"..." and the like.
    template <typename T, std::enable_if_t<std::is_convertible_v<const T&, QStringView>, bool> = true>
    TextView(const T& s) noexcept : TextView(QStringView(s))
    {
    }

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    bool isLatin1() const { return !m_wide; }
    const void* data() const { return m_data; }
    QLatin1StringView latin1() const { return QLatin1StringView(static_cast<const char*>(m_data), m_size); }
    QStringView utf16() const { return QStringView(static_cast<const char16_t*>(m_data), m_size); }
    char16_t at(qsizetype i) const
    {
        return m_wide ? static_cast<const char16_t*>(m_data)[i] : char16_t(static_cast<const uchar*>(m_data)[i]);
    }
    // f(QLatin1StringView) or f(QStringView).
    template <typename F>
    decltype(auto) visit(F&& f) const
    {
        return m_wide ? f(utf16()) : f(latin1());
    }
    TextView left(qsizetype n) const
    {
        TextView v = *this;
        if (n >= 0 && n < m_size)
            v.m_size = n;
        return v;
    }
    QString toString() const;
    // Whether every unit of s is a Latin-1 character.
    static bool fitsLatin1(QStringView s);
    int compare(TextView other, Qt::CaseSensitivity cs = Qt::CaseSensitive) const
    {
        if (cs != Qt::CaseSensitive || m_wide || other.m_wide)
            return compareOther(other, cs);
        // Latin-1 bytes order as their characters do.
        const qsizetype n = m_size < other.m_size ? m_size : other.m_size;
        const int r = n > 0 ? std::memcmp(m_data, other.m_data, size_t(n)) : 0;
        return r != 0 ? r : (m_size < other.m_size ? -1 : m_size > other.m_size ? 1 : 0);
    }
    bool startsWith(TextView prefix, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    friend bool operator==(TextView a, TextView b)
    {
        if (a.m_size != b.m_size)
            return false;
        if (a.m_wide == b.m_wide)
            return sameBytes(static_cast<const uchar*>(a.m_data), static_cast<const uchar*>(b.m_data), size_t(a.m_size) * (a.m_wide ? 2 : 1));
        return a.compareOther(b, Qt::CaseSensitive) == 0;
    }
    friend bool operator!=(TextView a, TextView b) { return !(a == b); }

private:
    int compareOther(TextView other, Qt::CaseSensitivity cs) const;
    // Up to 16 bytes (codes, short names) as two words each that may overlap: no call, no loop.
    template <typename Word>
    static bool sameWords(const uchar* x, const uchar* y, size_t n)
    {
        Word a0, b0, a1, b1;
        std::memcpy(&a0, x, sizeof a0);
        std::memcpy(&b0, y, sizeof b0);
        std::memcpy(&a1, x + n - sizeof a1, sizeof a1);
        std::memcpy(&b1, y + n - sizeof b1, sizeof b1);
        return ((a0 ^ b0) | (a1 ^ b1)) == 0;
    }
    static bool sameBytes(const uchar* x, const uchar* y, size_t n)
    {
        if (n > 16)
            return std::memcmp(x, y, n) == 0;
        if (n >= 8)
            return sameWords<quint64>(x, y, n);
        if (n >= 4)
            return sameWords<quint32>(x, y, n);
        if (n >= 2)
            return sameWords<quint16>(x, y, n);
        return n == 0 || *x == *y;
    }

    const void* m_data = nullptr;
    qsizetype m_size = 0;
    bool m_wide = false;
};

// Growable bytes without initialisation (realloc keeps large blocks in place as they grow).
class TextBuffer {
public:
    TextBuffer() = default;
    TextBuffer(const TextBuffer& other);
    TextBuffer& operator=(const TextBuffer& other);
    TextBuffer(TextBuffer&& other) noexcept;
    TextBuffer& operator=(TextBuffer&& other) noexcept;
    ~TextBuffer();

    uchar* data() { return m_data; }
    const uchar* data() const { return m_data; }
    size_t size() const { return m_size; }
    size_t capacity() const { return m_capacity; }
    // Room for bytes more past the size.
    void reserveMore(size_t bytes)
    {
        if (m_capacity - m_size < bytes)
            grow(bytes);
    }
    void setSize(size_t size) { m_size = size; }

private:
    void grow(size_t bytes);

    uchar* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

// The cells of one field, held in a vector of the field's storage kind, so that numbers, dates
// and flags need no allocation of their own: flags take a byte, 32-bit integers four, other
// numbers eight, and each cell's state two bits. The texts of a column share one buffer, one
// byte a character while every character of a text is Latin-1 (else that text's UTF-16 units),
// each after its length; a cell finds its text from the offset of its block of 64 rows and two
// bytes of its own. A lookup column holds nothing.
class Column {
public:
    enum class Storage : quint8 { Int, Real, Text, Bytes, Variant, None };

    Column(FieldType type, bool virtualColumn);

    Storage storage() const { return m_storage; }
    FieldType type() const { return m_type; }
    // Grows to rows cells; the new ones are null.
    void resize(size_t rows);
    void reserve(size_t rows);
    // No cells left, the room they took kept for the next ones.
    void clearKeepingRoom();
    // Room for texts of about bytes more (heads included), so that a column filled at once is
    // not copied as it grows.
    void reserveText(size_t bytes) { m_text.reserveMore(bytes); }
    // The bytes a text of utf8Bytes bytes of UTF-8 takes when it is Latin-1.
    static size_t textBytesFor(size_t utf8Bytes) { return utf8Bytes < 64 ? utf8Bytes + 1 : longTextBytesFor(utf8Bytes); }

    CellState state(RowId row) const { return CellState((m_states[size_t(row) >> 2] >> ((row & 3) << 1)) & 3); }
    bool hasValue(RowId row) const { return state(row) == CellState::Value; }
    qint64 intAt(RowId row) const
    {
        switch (m_intBytes) {
        case 1: return m_int8[size_t(row)];
        case 4: return m_int32[size_t(row)];
        default: return m_int64[size_t(row)];
        }
    }
    double realAt(RowId row) const { return m_reals[size_t(row)]; }
    // The UTF-16 units of every text cell.
    qsizetype textUnits() const { return m_textUnits; }
    // Empty for a cell without a value.
    Q_ALWAYS_INLINE TextView textAt(RowId row) const
    {
        if (!hasValue(row))
            return {};
        const uchar* p = m_text.data() + textOffset(row);
        quint64 head = p[0];
        int headBytes = 1;
        if (head >= 0x80)
            head = readLongHead(p, &headBytes);
        const auto units = qsizetype(head >> 1);
        p += headBytes;
        if (!(head & 1))
            return QLatin1StringView(reinterpret_cast<const char*>(p), units);
        p += reinterpret_cast<quintptr>(p) & 1;
        return QStringView(reinterpret_cast<const char16_t*>(p), units);
    }
    const QByteArray& bytesAt(RowId row) const { return m_bytes[size_t(row)]; }
    const core::Variant& variantAt(RowId row) const { return m_variants[size_t(row)]; }

    // The cell as a value of the field's storage kind (Field::convert).
    core::Variant get(RowId row) const;
    // get(row) == value, without building the cell's value.
    bool equals(RowId row, const core::Variant& value) const;
    // Whether the cell holds what otherRow's cell of other (a column of the same type) holds.
    bool sameCell(RowId row, const Column& other, RowId otherRow) const;
    // value must already be of the storage kind.
    void set(RowId row, const core::Variant& value);
    void setState(RowId row, CellState state);
    // A flag takes 0 or 1; a 32-bit field a value in its range.
    Q_ALWAYS_INLINE void setInt(RowId row, qint64 value)
    {
        switch (m_intBytes) {
        case 1: m_int8[size_t(row)] = qint8(value); break;
        case 4: m_int32[size_t(row)] = qint32(value); break;
        default: m_int64[size_t(row)] = value; break;
        }
        setStateBits(row, CellState::Value);
    }
    Q_ALWAYS_INLINE void setReal(RowId row, double value)
    {
        m_reals[size_t(row)] = value;
        setStateBits(row, CellState::Value);
    }
    void setText(RowId row, TextView value);
    // False, leaving the cell null, when the bytes are not sound UTF-8.
    bool setTextFromUtf8(RowId row, const char* utf8, qsizetype size);
    void setBytes(RowId row, QByteArray value);
    void setVariant(RowId row, core::Variant value);

    // Texts of UTF-8 written into cells without a value one after another, the column's
    // bookkeeping held in hand: nothing else may change the column while one lives.
    class Utf8Writer {
    public:
        explicit Utf8Writer(Column& column) : m_c(column) { take(); }
        ~Utf8Writer() { give(); }
        Utf8Writer(const Utf8Writer&) = delete;
        Utf8Writer& operator=(const Utf8Writer&) = delete;

        // As setTextFromUtf8.
        bool put(RowId row, const char* utf8, qsizetype size)
        {
            // The usual text: short ASCII, within its block's reach.
            if (size < 64 && size < m_room) {
                uchar* at = m_end;
                const auto offset = quint64(at - m_c.m_text.data());
                quint64& base = m_c.m_bases[size_t(row) >> kBlockShift];
                if ((base == kNoBase || offset - base < kFar)
                    && core::copyAscii(at + 1, reinterpret_cast<const uchar*>(utf8), size) == size) {
                    if (base == kNoBase)
                        base = offset;
                    m_c.m_deltas[size_t(row)] = quint16(offset - base);
                    at[0] = uchar(size << 1);
                    m_end += size + 1;
                    m_room -= size + 1;
                    m_units += size;
                    m_c.setStateBits(row, CellState::Value);
                    return true;
                }
            }
            give();
            const bool ok = m_c.setTextFromUtf8(row, utf8, size);
            take();
            return ok;
        }

    private:
        void take()
        {
            m_end = m_c.m_text.data() + m_c.m_text.size();
            m_room = qsizetype(m_c.m_text.capacity() - m_c.m_text.size());
            m_units = 0;
        }
        void give()
        {
            m_c.m_text.setSize(size_t(m_end - m_c.m_text.data()));
            m_c.m_textUnits += m_units;
            m_units = 0;
        }

        Column& m_c;
        uchar* m_end = nullptr;
        qsizetype m_room = 0;
        qsizetype m_units = 0;
    };

private:
    static constexpr int kBlockShift = 6;
    static constexpr quint16 kFar = 0xFFFF;
    static constexpr quint64 kNoBase = ~quint64(0);

    // resize() by one row.
    void appendCell();
    Q_ALWAYS_INLINE void setStateBits(RowId row, CellState state)
    {
        quint8& bits = m_states[size_t(row) >> 2];
        const int shift = (row & 3) << 1;
        bits = quint8((bits & ~(3 << shift)) | (int(state) << shift));
    }
    quint64 textOffset(RowId row) const
    {
        const quint16 delta = m_deltas[size_t(row)];
        return delta != kFar ? m_bases[size_t(row) >> kBlockShift] + delta : farOffset(row);
    }
    quint64 farOffset(RowId row) const;
    static size_t longTextBytesFor(size_t utf8Bytes);
    static quint64 readLongHead(const uchar* p, int* headBytes);
    // Where the text of a cell begins, how long its head is and how many bytes follow it.
    struct TextCell {
        quint64 offset = 0;
        int headBytes = 0;
        bool wide = false;
        qsizetype units = 0;
        size_t dataBytes() const { return size_t(units) * (wide ? 2 : 1); }
        size_t dataOffset() const { return size_t(offset) + size_t(headBytes) + (wide ? (size_t(offset) + size_t(headBytes)) & 1 : 0); }
        size_t end() const { return dataOffset() + dataBytes(); }
    };
    TextCell textCell(RowId row) const;
    void releaseText(RowId row);
    // The text of row now starts at offset.
    void placeText(RowId row, quint64 offset);
    // Room at the end of the buffer for bytes more (compacting it first when it is mostly dead).
    void makeRoom(size_t bytes);
    void compactText();

    FieldType m_type;
    Storage m_storage;
    quint8 m_intBytes = 8;
    size_t m_rows = 0;
    std::vector<quint8> m_states; // two bits a cell
    std::vector<qint8> m_int8;
    std::vector<qint32> m_int32;
    std::vector<qint64> m_int64;
    std::vector<double> m_reals;

    TextBuffer m_text;
    std::vector<quint64> m_bases;  // per block of rows: where its texts are counted from
    std::vector<quint16> m_deltas; // per row: its text's offset from the base, or kFar
    QHash<RowId, quint64> m_far;   // the offsets of cells too far from their block's base
    size_t m_deadBytes = 0;        // bytes in use that no cell points at
    qsizetype m_textUnits = 0;

    std::vector<QByteArray> m_bytes;
    std::vector<core::Variant> m_variants;
};

// Whether the cells of a column of field from stand as they are in a column of field to: the same
// type, and no text longer than to allows (taking from's values to respect from's size).
bool cellsFit(const Field& from, const Field& to);
// Row k of to takes the cell of row rows[k] of from, converted as field (to's) converts a value:
// core::ConversionError when one does not fit. Texts are cut without a string per cell.
void convertCells(Column& to, const Field& field, const Column& from, const std::vector<RowId>& rows);

enum class StoreEvent { Inserted, Updated, Removed, Reset };

// Told of every change of the rows of a store it is registered with.
class StoreListener {
public:
    virtual void storeChanged(StoreEvent event, RowId row) = 0;

protected:
    ~StoreListener() = default;
};

// The rows of a memory table: shared by the table and its clones. Rows live in slots that keep
// their number for the life of the row (bookmarks, change log); deleted slots stay until the
// store is cleared, so that cancelling a delete can bring the row back.
class TableStore {
public:
    explicit TableStore(const QList<Field>& fields);
    // A new store without rows of another's fields, sharing its field list and name index rather
    // than building them again.
    struct FieldsOf {
        const TableStore& store;
    };
    explicit TableStore(FieldsOf other);

    const QList<Field>& fields() const { return m_fields; }
    int columnCount() const { return int(m_columns.size()); }
    // Case-insensitive; -1 when unknown.
    int fieldIndex(const QString& name) const;
    const Column& column(int index) const { return m_columns[size_t(index)]; }
    Column& column(int index) { return m_columns[size_t(index)]; }

    int slotCount() const { return int(m_alive.size()); }
    int rowCount() const { return int(m_order.size()); }
    bool isAlive(RowId row) const { return row >= 0 && row < slotCount() && m_alive[size_t(row)]; }
    // Alive rows in their natural order.
    const std::vector<RowId>& order() const { return m_order; }
    double orderKey(RowId row) const { return m_slotKeys ? double(row) + 1.0 : m_orderKeys[size_t(row)]; }
    // Bumped when the store is cleared: bookmarks of an earlier generation are void.
    quint64 generation() const { return m_generation; }
    // Bumped on every change of the rows.
    quint64 version() const { return m_version; }

    void reserve(int rows);
    // A new row with null cells, last in natural order, or just before another alive row.
    RowId appendRow();
    // count new rows with null cells at once; returns the first.
    RowId appendRows(int count);
    RowId insertRowBefore(RowId before);
    void removeRow(RowId row);
    void reviveRow(RowId row);
    void clear();
    // As a new store of the same fields, the room of its rows kept for the next ones.
    void recycle();
    // Takes the fields, rows and change log of another store, keeping this one's listeners and
    // logging switch. Bookmarks of the old rows become void.
    void replaceContent(TableStore&& other);

    core::Variant value(RowId row, int column) const { return m_columns[size_t(column)].get(row); }
    // The same fields (names and types) and, in order, the same rows with the same cells of the
    // stored fields (calculated and lookup ones are not compared, nor are the change logs).
    bool sameRows(const TableStore& other) const;
    // Every column's value, in field order (lookup columns null). written: values just written
    // into the row, one per column, whose texts the snapshot may share.
    QList<core::Variant> snapshot(RowId row, const std::vector<core::Variant>& written = {}) const;
    void restore(RowId row, const QList<core::Variant>& values);

    ChangeLog& changeLog() { return m_changeLog; }
    const ChangeLog& changeLog() const { return m_changeLog; }
    bool logChanges() const { return m_logChanges; }
    void setLogChanges(bool on) { m_logChanges = on; }
    // Temporary keys of new auto-increment cells: -1, -2, ...
    int nextTemporaryId() { return --m_lastTemporaryId; }
    // What nextTemporaryId gives next; skipTemporaryIds(count) spends count of them at once.
    int upcomingTemporaryId() const { return m_lastTemporaryId - 1; }
    void skipTemporaryIds(int count) { m_lastTemporaryId -= count; }

    // The index of the alive rows by the cells of columns (stored integer or text columns), built
    // on the second search of them since the rows were last replaced in a store of enough rows;
    // null while there is none, the caller then looks at every row.
    const KeyIndex* keyIndex(const std::vector<int>& columns);

    void addListener(StoreListener* listener);
    void removeListener(StoreListener* listener);
    void notify(StoreEvent event, RowId row = -1);
    // Marks a change of the rows that listeners need not hear of one by one (loads).
    void touch() { ++m_version; }

private:
    QList<Field> m_fields;
    QHash<QString, int> m_index; // upper-case name -> column
    std::vector<Column> m_columns;
    std::vector<quint8> m_alive;
    std::vector<double> m_orderKeys;
    bool m_slotKeys = true; // until a row is put before another, each slot's key is its number + 1
    std::vector<RowId> m_order;
    ChangeLog m_changeLog;
    bool m_logChanges = true;
    int m_lastTemporaryId = 0;
    quint64 m_generation;
    quint64 m_version = 0;
    std::vector<StoreListener*> m_listeners;
    std::vector<KeyIndex> m_keyIndexes;
    // The hash KeyIndex keeps row under for columns.
    quint64 keyHash(const std::vector<int>& columns, RowId row) const;
    void putInKeyIndexes(RowId row);
    void clearKeyIndexes();
};

} // namespace dataset
