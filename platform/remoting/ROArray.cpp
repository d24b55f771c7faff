#include "platform/remoting/ROArray.h"

#include "platform/remoting/RemotingError.h"
#include "platform/remoting/Serializer.h"

namespace remoting {

namespace arraydetail {

int grownCapacity(int capacity)
{
    if (capacity > 64)
        return capacity + capacity / 4;
    if (capacity > 8)
        return capacity + 16;
    return capacity + 4;
}

void throwIndexOutOfBounds(int index)
{
    throw RemotingError(QStringLiteral("Array index out of bounds (%1).").arg(index));
}

void throwInvalidIndex(int index)
{
    throw RemotingError(QStringLiteral("Invalid index %1").arg(index));
}

} // namespace arraydetail

void IntegerTraits::write(Serializer& s, QLatin1StringView name, Stored v)
{
    s.writeInteger(name, v);
}

void IntegerTraits::read(Serializer& s, QLatin1StringView name, Stored& v)
{
    s.readInteger(name, v);
}

void Int64Traits::write(Serializer& s, QLatin1StringView name, Stored v)
{
    s.writeInt64(name, v);
}

void Int64Traits::read(Serializer& s, QLatin1StringView name, Stored& v)
{
    s.readInt64(name, v);
}

void BooleanTraits::write(Serializer& s, QLatin1StringView name, Stored v)
{
    s.writeBoolean(name, v);
}

void BooleanTraits::read(Serializer& s, QLatin1StringView name, Stored& v)
{
    s.readBoolean(name, v.value);
}

void DateTimeTraits::write(Serializer& s, QLatin1StringView name, Stored v)
{
    s.writeDateTime(name, v);
}

void DateTimeTraits::read(Serializer& s, QLatin1StringView name, Stored& v)
{
    s.readDateTime(name, v);
}

void BinaryTraits::write(Serializer& s, QLatin1StringView name, const Stored& v)
{
    s.writeBinary(name, v);
}

void BinaryTraits::read(Serializer& s, QLatin1StringView name, Stored& v)
{
    s.readBinary(name, v);
}

void AnsiStringTraits::write(Serializer& s, QLatin1StringView name, const Stored& v)
{
    s.writeAnsiString(name, v);
}

void AnsiStringTraits::read(Serializer& s, QLatin1StringView name, Stored& v)
{
    s.readAnsiString(name, v);
}

void VariantTraits::write(Serializer& s, QLatin1StringView name, const Stored& v)
{
    s.writeVariant(name, v);
}

void VariantTraits::read(Serializer& s, QLatin1StringView name, Stored& v)
{
    s.readVariant(name, v);
}

} // namespace remoting
