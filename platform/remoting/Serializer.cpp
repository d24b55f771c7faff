#include "platform/remoting/Serializer.h"

namespace remoting {

Serializer::~Serializer() = default;

QString Serializer::elementName(QLatin1StringView, int)
{
    return QString();
}

} // namespace remoting
