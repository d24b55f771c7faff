/*
 * Supports tests of the remoting contract with a fixture, a serializer that only hands out values,
 * and helpers that record, encode and decode. A typical path fills an object through
 * FillingSerializer, lists its values with written, passes it through encodeOne and decodeOne, and
 * lists it again for comparison. The binary helpers share ClassRegistry::instance(), so classes
 * they look up there must be registered before they run. FillingSerializer counts its reads, so
 * one instance gives a repeatable sequence that depends on the order of the reads.
 */
#pragma once

#include "platform/core/Variant.h"
#include "platform/remoting/BinSerializer.h"
#include "platform/remoting/ClassRegistry.h"
#include "platform/remoting/RecordingSerializer.h"
#include "service/RegistraClasesServicio.h"

#include <gtest/gtest.h>

// Registers the contract for one test and removes it afterwards.
class ContractTest : public ::testing::Test {
protected:
    void SetUp() override { RegistraClasesServicio(); }
    void TearDown() override { DesregistraClasesServicio(); }
};

// Fills whatever reads from it with values that differ from every field's initial value, each
// read a new one; arrays get two elements at the top and none below, so nesting ends.
class FillingSerializer final : public remoting::Serializer {
public:
    bool requiresStrictOrder() const override { return false; }
    void announceClass(const remoting::ClassInfo&) override {}

    void writeAnsiString(QLatin1StringView, const QString&) override { unused(); }
    void writeUtf8String(QLatin1StringView, const QString&) override { unused(); }
    void writeWideString(QLatin1StringView, const QString&) override { unused(); }
    void writeInteger(QLatin1StringView, int) override { unused(); }
    void writeInt64(QLatin1StringView, qint64) override { unused(); }
    void writeDouble(QLatin1StringView, double) override { unused(); }
    void writeDateTime(QLatin1StringView, core::DateTime) override { unused(); }
    void writeBoolean(QLatin1StringView, bool) override { unused(); }
    void writeVariant(QLatin1StringView, const core::Variant&) override { unused(); }
    void writeBinary(QLatin1StringView, const std::optional<QByteArray>&) override { unused(); }
    void writeArray(QLatin1StringView, const remoting::ClassInfo&, const void*) override { unused(); }
    void writeRecord(QLatin1StringView, const remoting::ClassInfo&, const void*) override { unused(); }

    // The ñ exists in Latin-1 but the € does not, so a string forced through ASCII or Latin-1 no
    // longer compares equal.
    void readAnsiString(QLatin1StringView, QString& v) override { v = QStringLiteral("texto %1 ñ€").arg(++m_count); }
    void readUtf8String(QLatin1StringView n, QString& v) override { readAnsiString(n, v); }
    void readWideString(QLatin1StringView n, QString& v) override { readAnsiString(n, v); }
    void readInteger(QLatin1StringView, int& v) override
    {
        const int n = ++m_count;
        // The sign alternates with the count: the first read gives -1001, the second 1002.
        v = (n % 2 ? -1 : 1) * (1000 + n);
    }
    // Starting above 2^40 makes a value cut to 32 bits show up as a difference.
    void readInt64(QLatin1StringView, qint64& v) override { v = (qint64(1) << 40) + ++m_count; }
    // 0.125 is exact in binary, so the value can be compared for equality after a round trip.
    void readDouble(QLatin1StringView, double& v) override { v = ++m_count + 0.125; }
    void readDateTime(QLatin1StringView, core::DateTime& v) override { v = core::DateTime(45000 + ++m_count + 0.75); }
    void readBoolean(QLatin1StringView, bool& v) override
    {
        // The count moves on although the value is fixed, so a boolean still shifts the values
        // that follow it.
        ++m_count;
        v = true;
    }
    void readVariant(QLatin1StringView, core::Variant& v) override
    {
        const int n = ++m_count;
        // Eight reads in a row go through eight kinds of value, null included: read 9 gives the
        // integer 9, read 14 gives 14 shifted left by 33.
        switch (n % 8) {
        case 0: v = core::Variant(QStringLiteral("variante %1").arg(n)); break;
        case 1: v = core::Variant(n); break;
        case 2: v = core::Variant(n + 0.5); break;
        case 3: v = core::Variant(core::DateTime(44000 + n)); break;
        case 4: v = core::Variant::null(); break;
        case 5: v = core::Variant(true); break;
        case 6: v = core::Variant(qint64(n) << 33); break;
        // The explicit length 2 keeps the leading zero byte, at which a length taken from the
        // literal would stop.
        default: v = core::Variant(QByteArray("\0b", 2) + QByteArray::number(n)); break;
        }
    }
    void readBinary(QLatin1StringView, std::optional<QByteArray>& v) override { v = QByteArray("\x01stream", 7) + QByteArray::number(++m_count); }
    bool readArray(QLatin1StringView, const remoting::ClassInfo& arrayClass, void* array) override
    {
        // The size is set before the elements are read, since read fills the elements already
        // there. Only arrays raise the depth: an array inside a top-level record still gets two
        // elements, one inside an array's element gets none.
        arrayClass.resize(array, m_depth == 0 ? 2 : 0);
        ++m_depth;
        arrayClass.read(array, *this);
        --m_depth;
        return true;
    }
    remoting::ObjectPtr readRecord(QLatin1StringView, const remoting::ClassInfo& recordClass) override
    {
        remoting::ObjectPtr record = recordClass.create();
        recordClass.read(record.get(), *this);
        return record;
    }

private:
    // ADD_FAILURE marks the test as failed but lets it go on.
    static void unused() { ADD_FAILURE() << "FillingSerializer only reads"; }
    int m_count = 0;
    int m_depth = 0;
};

// What an object writes, noted value by value.
inline QStringList written(const remoting::ClassInfo& cls, const void* object, bool strictOrder = false)
{
    remoting::RecordingSerializer recorder(strictOrder);
    cls.write(object, recorder);
    return recorder.writes();
}

// One record or array as the binary serializer writes it, wrapped in an array of one value.
inline QByteArray encodeOne(const std::function<void(remoting::BinSerializer&)>& write)
{
    remoting::BinSerializer serializer(remoting::ClassRegistry::instance());
    serializer.startWriting();
    write(serializer);
    // The prefix byte is fixed for one value, so the callback has to write exactly one.
    EXPECT_EQ(serializer.valueCount(), 1);
    return QByteArray(1, char(0x81)) + serializer.takeValues();
}

// Reverses encodeOne: the callback runs between startReading and finishReading and takes the value
// out of the wrapping array itself.
inline void decodeOne(const QByteArray& bytes, const std::function<void(remoting::BinSerializer&)>& read)
{
    remoting::BinSerializer serializer(remoting::ClassRegistry::instance());
    serializer.startReading(bytes);
    read(serializer);
    serializer.finishReading();
}
