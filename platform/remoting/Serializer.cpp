#include "platform/remoting/Serializer.h"

namespace remoting {

Serializer::~Serializer() = default;

QString Serializer::elementName(QLatin1StringView, int)
{
    return QString();
}

bool Serializer::readRecordInto(QLatin1StringView name, const ClassInfo& recordClass, void* record)
{
    const ObjectPtr read = readRecord(name, recordClass);
    if (!read)
        return false;
    recordClass.copy(record, read.get());
    return true;
}

} // namespace remoting
