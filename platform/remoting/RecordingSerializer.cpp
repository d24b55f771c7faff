#include "platform/remoting/RecordingSerializer.h"

#include "platform/core/Variant.h"

namespace remoting {

RecordingSerializer::RecordingSerializer(bool strictOrder) : m_strictOrder(strictOrder)
{
}

QStringList RecordingSerializer::names(const QString& operation) const
{
    QStringList result;
    for (const Entry& e : m_entries) {
        if (e.operation == operation)
            result.append(e.name);
    }
    return result;
}

QStringList RecordingSerializer::writes() const
{
    QStringList result;
    for (const Entry& e : m_entries) {
        if (e.operation == u"write")
            result.append(e.name + u'=' + e.value);
    }
    return result;
}

void RecordingSerializer::note(const char* operation, const char* kind, QLatin1StringView name, QString value)
{
    m_entries.append({QString::fromLatin1(operation), QString::fromLatin1(kind), QString(name), std::move(value)});
}

QString RecordingSerializer::variantText(const core::Variant& value)
{
    QString text = core::kindName(value.kind());
    if (!value.isEmpty())
        text += u':' + (value.kind() == core::VariantKind::Bytes ? QString::fromLatin1(value.toBytes().toHex()) : value.toString());
    return text;
}

void RecordingSerializer::announceClass(const ClassInfo& recordClass)
{
    note("announce", "Record", recordClass.name);
}

QString RecordingSerializer::elementName(QLatin1StringView itemType, int index)
{
    const QString name = QStringLiteral("%1[%2]").arg(QString(itemType)).arg(index);
    m_entries.append({QStringLiteral("element"), QString(itemType), name, QString()});
    return name;
}

void RecordingSerializer::writeAnsiString(QLatin1StringView name, const QString& value)
{
    note("write", "AnsiString", name, value);
}

void RecordingSerializer::writeUtf8String(QLatin1StringView name, const QString& value)
{
    note("write", "Utf8String", name, value);
}

void RecordingSerializer::writeWideString(QLatin1StringView name, const QString& value)
{
    note("write", "WideString", name, value);
}

void RecordingSerializer::writeInteger(QLatin1StringView name, int value)
{
    note("write", "Integer", name, QString::number(value));
}

void RecordingSerializer::writeInt64(QLatin1StringView name, qint64 value)
{
    note("write", "Int64", name, QString::number(value));
}

void RecordingSerializer::writeDouble(QLatin1StringView name, double value)
{
    note("write", "Double", name, QString::number(value, 'g', 17));
}

void RecordingSerializer::writeDateTime(QLatin1StringView name, core::DateTime value)
{
    note("write", "DateTime", name, QString::number(value.days(), 'g', 17));
}

void RecordingSerializer::writeBoolean(QLatin1StringView name, bool value)
{
    note("write", "Boolean", name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void RecordingSerializer::writeVariant(QLatin1StringView name, const core::Variant& value)
{
    note("write", "Variant", name, variantText(value));
}

void RecordingSerializer::writeBinary(QLatin1StringView name, const std::optional<QByteArray>& value)
{
    note("write", "Binary", name, value ? QString::fromLatin1(value->toHex()) : QStringLiteral("null"));
}

void RecordingSerializer::writeArray(QLatin1StringView name, const ClassInfo& arrayClass, const void* array)
{
    if (!array) {
        note("write", "Array", name, QStringLiteral("absent"));
        return;
    }
    note("write", "Array", name, QStringLiteral("%1[%2]").arg(QString(arrayClass.name)).arg(arrayClass.count(array)));
    arrayClass.write(array, *this);
}

void RecordingSerializer::writeRecord(QLatin1StringView name, const ClassInfo& recordClass, const void* record)
{
    if (!record) {
        note("write", "Record", name, QStringLiteral("null"));
        return;
    }
    note("write", "Record", name, QString(recordClass.name));
    recordClass.write(record, *this);
}

void RecordingSerializer::readAnsiString(QLatin1StringView name, QString&)
{
    note("read", "AnsiString", name);
}

void RecordingSerializer::readUtf8String(QLatin1StringView name, QString&)
{
    note("read", "Utf8String", name);
}

void RecordingSerializer::readWideString(QLatin1StringView name, QString&)
{
    note("read", "WideString", name);
}

void RecordingSerializer::readInteger(QLatin1StringView name, int&)
{
    note("read", "Integer", name);
}

void RecordingSerializer::readInt64(QLatin1StringView name, qint64&)
{
    note("read", "Int64", name);
}

void RecordingSerializer::readDouble(QLatin1StringView name, double&)
{
    note("read", "Double", name);
}

void RecordingSerializer::readDateTime(QLatin1StringView name, core::DateTime&)
{
    note("read", "DateTime", name);
}

void RecordingSerializer::readBoolean(QLatin1StringView name, bool&)
{
    note("read", "Boolean", name);
}

void RecordingSerializer::readVariant(QLatin1StringView name, core::Variant&)
{
    note("read", "Variant", name);
}

void RecordingSerializer::readBinary(QLatin1StringView name, std::optional<QByteArray>&)
{
    note("read", "Binary", name);
}

bool RecordingSerializer::readArray(QLatin1StringView name, const ClassInfo& arrayClass, void*)
{
    note("read", "Array", name, QString(arrayClass.name));
    return false;
}

ObjectPtr RecordingSerializer::readRecord(QLatin1StringView name, const ClassInfo& recordClass)
{
    note("read", "Record", name, QString(recordClass.name));
    return ObjectPtr();
}

} // namespace remoting
