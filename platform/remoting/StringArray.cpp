#include "platform/remoting/StringArray.h"

#include "platform/remoting/ROArrayImpl.h"

template class remoting::ROArray<remoting::StringArray, remoting::AnsiStringTraits>;
template class remoting::ValueArray<remoting::StringArray, remoting::AnsiStringTraits>;

namespace remoting {

const ClassInfo& StringArray::staticClass()
{
    static const ClassInfo info = arrayClass<StringArray>(QLatin1StringView("StringArray"), nullptr);
    return info;
}

} // namespace remoting
