#pragma once

#include "platform/dataset/ChangeLog.h"
#include "platform/dataset/Field.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <vector>

namespace dataset {

enum class CellState : quint8 { Unassigned = 0, Null = 1, Value = 2 };

// Decodes size bytes of UTF-8 into out, which has room for size units: the units written, or -1
// when the bytes are not sound UTF-8.
qsizetype decodeUtf8(const char* utf8, qsizetype size, QChar* out);

// The cells of one field, held in a vector of the field's storage kind, so that numbers, dates
// and flags need no allocation of their own; the texts of a column share one UTF-16 buffer, each
// cell a span of it. A lookup column holds nothing.
class Column {
public:
    enum class Storage : quint8 { Int, Real, Text, Bytes, Variant, None };

    Column(FieldType type, bool virtualColumn);

    Storage storage() const { return m_storage; }
    FieldType type() const { return m_type; }
    void resize(size_t rows);
    void reserve(size_t rows);

    CellState state(RowId row) const { return CellState(m_states[size_t(row)]); }
    bool hasValue(RowId row) const { return m_states[size_t(row)] == quint8(CellState::Value); }
    qint64 intAt(RowId row) const { return m_ints[size_t(row)]; }
    double realAt(RowId row) const { return m_reals[size_t(row)]; }
    // The units of every text cell.
    qsizetype textUnits() const { return m_charsUsed - qsizetype(m_deadUnits); }
    // Valid until the column next changes.
    QStringView textAt(RowId row) const
    {
        const TextSpan& s = m_spans[size_t(row)];
        return QStringView(m_chars.constData() + s.offset, qsizetype(s.length));
    }
    const QByteArray& bytesAt(RowId row) const { return m_bytes[size_t(row)]; }
    const core::Variant& variantAt(RowId row) const { return m_variants[size_t(row)]; }

    // The cell as a value of the field's storage kind (Field::convert).
    core::Variant get(RowId row) const;
    // get(row) == value, without building the cell's value.
    bool equals(RowId row, const core::Variant& value) const;
    // value must already be of the storage kind.
    void set(RowId row, const core::Variant& value);
    void setState(RowId row, CellState state);
    void setInt(RowId row, qint64 value);
    void setReal(RowId row, double value);
    void setText(RowId row, QStringView value);
    // False, leaving the cell null, when the bytes are not sound UTF-8.
    bool setTextFromUtf8(RowId row, const char* utf8, qsizetype size);
    void setBytes(RowId row, QByteArray value);
    void setVariant(RowId row, core::Variant value);

private:
    struct TextSpan {
        quint32 offset = 0;
        quint32 length = 0;
    };
    void releaseText(RowId row);
    // Where units more text units go at the end of the buffer (compacting it first when it
    // is mostly dead space or would outgrow its spans' offsets).
    qsizetype makeRoom(qsizetype units);
    void compactText();

    FieldType m_type;
    Storage m_storage;
    std::vector<quint8> m_states;
    std::vector<qint64> m_ints;
    std::vector<double> m_reals;
    // The first m_charsUsed units are in use; the rest is room to grow into.
    QString m_chars;
    qsizetype m_charsUsed = 0;
    std::vector<TextSpan> m_spans;
    size_t m_deadUnits = 0; // units in use that no span points at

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
    double orderKey(RowId row) const { return m_orderKeys[size_t(row)]; }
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
    // Takes the fields, rows and change log of another store, keeping this one's listeners and
    // logging switch. Bookmarks of the old rows become void.
    void replaceContent(TableStore&& other);

    core::Variant value(RowId row, int column) const { return m_columns[size_t(column)].get(row); }
    // Every column's value, in field order (lookup columns null).
    QList<core::Variant> snapshot(RowId row) const;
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
    std::vector<RowId> m_order;
    ChangeLog m_changeLog;
    bool m_logChanges = true;
    int m_lastTemporaryId = 0;
    quint64 m_generation;
    quint64 m_version = 0;
    std::vector<StoreListener*> m_listeners;
};

} // namespace dataset
