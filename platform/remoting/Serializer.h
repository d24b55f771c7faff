#pragma once

#include "platform/core/DateTime.h"
#include "platform/remoting/ObjectPtr.h"

#include <QtCore/QByteArray>
#include <QtCore/QLatin1StringView>
#include <QtCore/QString>

#include <optional>

namespace core {
class Variant;
}

namespace remoting {

// What records and arrays write themselves to and read themselves from: one operation per kind of
// value, each naming the value. A serializer that requires strict order takes the fields of a
// record in declaration order, announced by the record's class; one that does not takes them in
// alphabetical order of their names.
class Serializer {
public:
    virtual ~Serializer();

    virtual bool requiresStrictOrder() const = 0;
    // Before the fields of a record, in strict order only.
    virtual void announceClass(const ClassInfo& recordClass) = 0;
    // The name under which an array element travels; itemType is the array's ItemType().
    virtual QString elementName(QLatin1StringView itemType, int index);

    virtual void writeAnsiString(QLatin1StringView name, const QString& value) = 0;
    virtual void writeUtf8String(QLatin1StringView name, const QString& value) = 0;
    virtual void writeWideString(QLatin1StringView name, const QString& value) = 0;
    virtual void writeInteger(QLatin1StringView name, int value) = 0;
    virtual void writeInt64(QLatin1StringView name, qint64 value) = 0;
    virtual void writeDouble(QLatin1StringView name, double value) = 0;
    virtual void writeDateTime(QLatin1StringView name, core::DateTime value) = 0;
    virtual void writeBoolean(QLatin1StringView name, bool value) = 0;
    virtual void writeVariant(QLatin1StringView name, const core::Variant& value) = 0;
    // nullopt: a null stream.
    virtual void writeBinary(QLatin1StringView name, const std::optional<QByteArray>& value) = 0;
    // array null: absent. The serializer writes the elements through arrayClass.write.
    virtual void writeArray(QLatin1StringView name, const ClassInfo& arrayClass, const void* array) = 0;
    // record null: a null element. Otherwise the class name, then the record's own fields.
    virtual void writeRecord(QLatin1StringView name, const ClassInfo& recordClass, const void* record) = 0;

    // Each read stores the value read in the variable given.
    virtual void readAnsiString(QLatin1StringView name, QString& value) = 0;
    virtual void readUtf8String(QLatin1StringView name, QString& value) = 0;
    virtual void readWideString(QLatin1StringView name, QString& value) = 0;
    virtual void readInteger(QLatin1StringView name, int& value) = 0;
    virtual void readInt64(QLatin1StringView name, qint64& value) = 0;
    virtual void readDouble(QLatin1StringView name, double& value) = 0;
    virtual void readDateTime(QLatin1StringView name, core::DateTime& value) = 0;
    virtual void readBoolean(QLatin1StringView name, bool& value) = 0;
    virtual void readVariant(QLatin1StringView name, core::Variant& value) = 0;
    virtual void readBinary(QLatin1StringView name, std::optional<QByteArray>& value) = 0;
    // False when the message holds no array. Otherwise the element count is read, the array
    // resized to it (Resize) and refilled through arrayClass.read (ReadComplex).
    virtual bool readArray(QLatin1StringView name, const ClassInfo& arrayClass, void* array) = 0;
    // A new record of the class that the message names, which must be recordClass; empty for a
    // null element.
    virtual ObjectPtr readRecord(QLatin1StringView name, const ClassInfo& recordClass) = 0;
    // The same into a record of recordClass already made (an array's element), whose fields the
    // record's reading sets; false for a null element, the record left as it was. By default
    // through readRecord and a copy.
    virtual bool readRecordInto(QLatin1StringView name, const ClassInfo& recordClass, void* record);
};

} // namespace remoting
