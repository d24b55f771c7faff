#pragma once

#include "platform/remoting/Serializer.h"

#include "platform/core/CborWriter.h"
#include "platform/remoting/MessageReader.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>

#include <optional>
#include <utility>
#include <vector>

namespace remoting {

class ClassRegistry;
class DataParameter;

// The wire encoding of the binary message (protocol version 1), CBOR (RFC 8949) with definite
// lengths only. A message is one array:
//
//   request  [1, clientId, library, service, method, value...]
//   reply    [1, "ok", value...]                        the result first when there is one
//            [1, "exception", className, message]
//
// The header items are plain CBOR (unsigned integer, text strings). Every value is a pair
// [kind, payload]:
//
//   1 AnsiString, 2 Utf8String, 3 WideString  text string
//   4 Integer      integer in the signed 32-bit range
//   5 Int64        integer in the signed 64-bit range
//   6 Double       double-precision float
//   7 DateTime     double-precision float, days since 1899-12-30 00:00
//   8 Boolean      false / true
//   9 Variant      undefined (unassigned) | null | a value of kind 1-8 or 10 (never null)
//  10 Binary       byte string | null (a null stream)
//  11 Record       [className, field value...] | null; the fields in case-insensitive
//                  alphabetical order of their names, no names
//  12 Array        [element value...] | null (an absent array); [] is an empty array
//
// Names (parameters, fields, elements) never travel. The reader accepts exactly this: another
// kind, another payload type, a count beyond the bytes left, a record class that is not
// registered or not the one expected, values left unread, bytes after the message, nesting
// deeper than maxDepth, or arrays whose new elements would take more than maxAmplification times
// the message's size in memory all raise MessageError.
class BinSerializer final : public Serializer {
public:
    enum Kind : quint8 {
        AnsiStringKind = 1, Utf8StringKind, WideStringKind, IntegerKind, Int64Kind, DoubleKind,
        DateTimeKind, BooleanKind, VariantKind, BinaryKind, RecordKind, ArrayKind
    };
    static constexpr int maxDepth = 64;
    // Legitimate messages stay far below: a record's smallest encoding is at most a few times
    // smaller than the record in memory. Null elements (3 bytes each) are what this limit stops.
    static constexpr qint64 maxAmplification = 64;
    static constexpr qint64 allocationAllowance = 64 * 1024;

    explicit BinSerializer(const ClassRegistry& classes);
    ~BinSerializer() override;

    // Writing. Values written at the top level are counted; takeValues() hands over their bytes,
    // or values() shows them until finishWriting(), which keeps the buffer for the next message.
    // The buffer begins with lead, which the values follow: takeValues() hands it over too.
    // With shareBinaries, a byte string of sharedBinaryBytes or more is not copied: the values
    // hold its head, and its bytes, shared, go in at their place among the values (takeShared).
    void startWriting(QByteArrayView lead = {}, bool shareBinaries = false);
    int valueCount() const { return m_valueCount; }
    QByteArray takeValues();
    QByteArrayView values() const { return (m_writer ? m_writer->written() : QByteArrayView(m_output)).sliced(m_leadSize); }
    void finishWriting();
    static constexpr qsizetype sharedBinaryBytes = 64 * 1024;
    struct SharedBytes {
        qsizetype at = 0; // within values(), where the bytes go
        QByteArray bytes;
    };
    std::vector<SharedBytes> takeShared() { return std::exchange(m_shared, {}); }

    // Reading. startReading enters the message's outer array and returns its length; the header
    // items are read with readHeader*, then the values with the read operations.
    qsizetype startReading(const QByteArray& bytes, MessageReader::Mode mode = MessageReader::Mode::InPlaceWhenWellFormed);
    quint64 readHeaderUnsigned(const char* what);
    QString readHeaderText(const char* what);
    // When the next header item is that text, moves past it and answers true; else reads nothing.
    // It may answer false for that text too: readHeaderText then reads it.
    bool skipHeaderText(QLatin1StringView text);
    // Checks that every value was read and nothing follows the message.
    void finishReading();
    void reset();

    bool requiresStrictOrder() const override { return false; }
    void announceClass(const ClassInfo&) override {}

    void writeAnsiString(QLatin1StringView name, const QString& value) override;
    void writeUtf8String(QLatin1StringView name, const QString& value) override;
    void writeWideString(QLatin1StringView name, const QString& value) override;
    void writeInteger(QLatin1StringView name, int value) override;
    void writeInt64(QLatin1StringView name, qint64 value) override;
    void writeDouble(QLatin1StringView name, double value) override;
    void writeDateTime(QLatin1StringView name, core::DateTime value) override;
    void writeBoolean(QLatin1StringView name, bool value) override;
    void writeVariant(QLatin1StringView name, const core::Variant& value) override;
    void writeBinary(QLatin1StringView name, const std::optional<QByteArray>& value) override;
    void writeArray(QLatin1StringView name, const ClassInfo& arrayClass, const void* array) override;
    void writeRecord(QLatin1StringView name, const ClassInfo& recordClass, const void* record) override;

    void readAnsiString(QLatin1StringView name, QString& value) override;
    void readUtf8String(QLatin1StringView name, QString& value) override;
    void readWideString(QLatin1StringView name, QString& value) override;
    void readInteger(QLatin1StringView name, int& value) override;
    void readInt64(QLatin1StringView name, qint64& value) override;
    void readDouble(QLatin1StringView name, double& value) override;
    void readDateTime(QLatin1StringView name, core::DateTime& value) override;
    void readBoolean(QLatin1StringView name, bool& value) override;
    void readVariant(QLatin1StringView name, core::Variant& value) override;
    void readBinary(QLatin1StringView name, std::optional<QByteArray>& value) override;
    bool readArray(QLatin1StringView name, const ClassInfo& arrayClass, void* array) override;
    ObjectPtr readRecord(QLatin1StringView name, const ClassInfo& recordClass) override;
    bool readRecordInto(QLatin1StringView name, const ClassInfo& recordClass, void* record) override;

    // The name of a kind code, for messages.
    static QString kindName(int kind);

private:
    core::CborWriter& out()
    {
        Q_ASSERT(m_writer);
        return *m_writer;
    }
    void beginValue(Kind kind);
    void endValue();
    void writeText(Kind kind, const QString& value);
    void writeVariantValue(const core::Variant& value);

    MessageReader& reader();
    // A record's head and class checked against recordClass; false for a null element (read).
    // Then its fields are read and leaveRecord ends it.
    bool enterRecord(QLatin1StringView name, const ClassInfo& recordClass);
    void leaveRecord();
    // A parameter of a message read in place, decoded from its bytes at once; false, nothing
    // read, for what the general path reads or refuses instead.
    bool readParameterInPlace(DataParameter& parameter);
    [[noreturn]] void fail(const QString& what) const;
    void checkReader() const;
    qint64 bytesLeft() const;
    void requireValue(QLatin1StringView name);
    int enterValue(QLatin1StringView name);
    void enterValue(Kind expected, QLatin1StringView name);
    void leaveValue();
    QString readTextPayload();
    QByteArray readBytesPayload();
    qint64 readIntegerPayload(qint64 min, qint64 max, QLatin1StringView name);
    double readDoublePayload(QLatin1StringView name);
    bool readBoolPayload(QLatin1StringView name);
    void wrongPayload(QLatin1StringView name, int kind);
    void enterPayloadArray(QLatin1StringView name, int kind, qsizetype* length);
    void next();

    const ClassRegistry& m_classes;
    // The class the last record named, found once for the records of an array that name it again.
    QString m_lastClassName;
    QByteArray m_lastClassAscii; // empty when the name is not ASCII
    const ClassInfo* m_lastClass = nullptr;
    QByteArray m_output;
    // Writes into m_output while a message is written.
    std::optional<core::CborWriter> m_writer;
    int m_writeDepth = 0;
    int m_valueCount = 0;
    qsizetype m_leadSize = 0;
    bool m_shareBinaries = false;
    std::vector<SharedBytes> m_shared;
    QByteArray m_input;
    std::optional<MessageReader> m_reader;
    int m_readDepth = 0;
    qint64 m_allocated = 0;
    // The index in its array of the next parameter read in place.
    qsizetype m_parameterIndex = 0;
};

} // namespace remoting
