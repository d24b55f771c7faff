#pragma once

#include "platform/dataset/Delta.h"
#include "platform/dataset/TableStore.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

class QIODevice;

namespace dataset {

class MemTable;

struct StreamWriteOptions {
    bool withChanges = false; // the pending change log travels too
    QStringList omitFields = {}; // fields left out of the stream, by name without regard to case
};

// Several named tables in one byte stream: schema, every row and, when asked, the pending change
// log. The same bytes are the local .dmt files. Format, version 1, all CBOR:
//
//   stream  := [ "VeldaTables", 1, payload: bytes, crc32(payload): uint ]
//   payload := [ table* ]
//   table   := [ name, [ field* ], rowCount, [ column* ], null | [ change* ] ]
//   field   := [ name, type code, size, flags, default: cell, label ]
//   column  := [ cell * rowCount ]
//   cell    := undefined (unassigned) | null | the value in the field's kind: text, integer,
//              double (reals and date-times as days), bool, bytes; a Variant field's cell is
//              [ variant kind, value ]
//   change  := [ id, type, status, message, row index or -1 (deleted), null | [ cell* ] old,
//                null | [ cell* ] new ]
//
// Only stored fields travel (no calculated or lookup ones). Reading checks every count and
// length against the bytes left and every value against its field; a failure is a
// core::FormatError and no table is touched.
class TableStream {
public:
    using WriteOptions = StreamWriteOptions;

    // Each table is named by its logical name (its component name when it has none). A closed
    // table travels with its declared fields and no rows.
    static QByteArray write(const QList<const MemTable*>& tables, WriteOptions options);
    static QByteArray write(const MemTable& table, WriteOptions options);

    // Decodes the whole stream: core::FormatError when it is not sound.
    explicit TableStream(const QByteArray& bytes);
    // Decodes the stream from the device's place to its end (a file, or another device that
    // seeks), read in pieces of about pieceBytes so that only the tables and one piece are held;
    // core::FormatError as for bytes, core::IoError when the device fails.
    static constexpr qint64 kPieceBytes = 1 << 20;
    explicit TableStream(QIODevice& device, qint64 pieceBytes = kPieceBytes);
    ~TableStream();
    TableStream(TableStream&&) noexcept;
    TableStream& operator=(TableStream&&) noexcept;

    QStringList names() const;
    bool contains(const QString& name) const;
    // Loads the named table into table without logging and without running its handlers. A table
    // with declared fields keeps them and takes the stream's columns by name (missing ones
    // null); one without takes the stream's. core::FormatError when a value does not fit a
    // declared field, DatasetError when the name is missing; the table is then unchanged.
    void load(MemTable& table, const QString& name) const;
    // As load, moving the rows out: the stream no longer holds that table.
    void take(MemTable& table, const QString& name);
    // Closes the table. Its rows, when no one else holds them and they are few, are emptied and
    // kept for the next table of the same fields that a stream decodes on this thread, whose rows
    // then take their room rather than memory freed and allocated again.
    static void giveBack(MemTable& table);
    // Loads the table of table's logical name, or opens it empty with its declared fields when
    // the stream has none (its open handlers run then).
    void loadOrOpenEmpty(MemTable& table) const;

    // A table's .dmt file, written through core::FileIo::writeAtomic.
    static void saveFile(const MemTable& table, const QString& fileName, WriteOptions options = {});
    // Loads the file's table of table's logical name; core::IoError or core::FormatError.
    static void loadFile(MemTable& table, const QString& fileName);

    // Deltas and server results in the same envelope ("VeldaDelta", "VeldaResults").
    static QByteArray writeDelta(const Delta& delta);
    static Delta readDelta(const QByteArray& bytes);
    static QByteArray writeResults(const QList<ChangeResult>& results);
    static QList<ChangeResult> readResults(const QByteArray& bytes);

    struct Decoded;

    // A stream written a row at a time, straight from where the rows are read (a server's query
    // as it steps), without a memory table: the format of write without change logs. Cells come
    // in field order, one per field each row; a value that is not of its field's kind goes
    // through appendValue, which converts it as Field::convert does.
    class RowWriter {
    public:
        explicit RowWriter(int tableCount);
        RowWriter(const RowWriter&) = delete;
        RowWriter& operator=(const RowWriter&) = delete;
        ~RowWriter();

        void beginTable(const QString& name, const QList<Field>& fields);
        void appendNull();
        void appendInteger(qint64 value);
        void appendReal(double value);
        void appendBoolean(bool value);
        // Text in UTF-8, cut to the field's size as Field::convert cuts it.
        void appendText(QByteArrayView utf8);
        void appendBytes(QByteArrayView bytes);
        void appendValue(const core::Variant& value);
        void endRow();
        void endTable();
        // The stream; the writer is spent.
        QByteArray finish();

    private:
        struct State;
        std::unique_ptr<State> m_state;
    };

private:
    Decoded* find(const QString& name) const;
    static void loadDecoded(MemTable& table, Decoded& decoded, bool move);

    std::vector<std::unique_ptr<Decoded>> m_tables;
};

} // namespace dataset
