#include "platform/remoting/DataParameter.h"

#include "platform/remoting/ObjectPtr.h"
#include "platform/remoting/Serializer.h"

using namespace Qt::Literals::StringLiterals;

namespace remoting {

const ClassInfo& DataParameter::staticClass()
{
    static const ClassInfo info = recordClass<DataParameter>("DataParameter"_L1, 2);
    return info;
}

void DataParameter::CopyFrom(const DataParameter& source)
{
    if (&source != this)
        *this = source;
}

void DataParameter::CopyFrom(const ObjectRef& source)
{
    assignFromRef(*this, source);
}

// Declaration order and alphabetical order coincide.
void DataParameter::ReadFrom(Serializer& s)
{
    s.readAnsiString("Name"_L1, Name);
    s.readVariant("Value"_L1, Value);
}

void DataParameter::WriteTo(Serializer& s) const
{
    if (s.requiresStrictOrder())
        s.announceClass(staticClass());
    s.writeAnsiString("Name"_L1, Name);
    s.writeVariant("Value"_L1, Value);
}

} // namespace remoting
