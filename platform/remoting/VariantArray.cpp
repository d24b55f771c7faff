/*
 * Instantiates the variant array templates once and supplies the array's class information, with
 * nullptr as element class because variants have none here.
 */
#include "platform/remoting/VariantArray.h"

#include "platform/remoting/ROArrayImpl.h"

template class remoting::ROArray<remoting::VariantArray, remoting::VariantTraits>;
template class remoting::ValueArray<remoting::VariantArray, remoting::VariantTraits>;

namespace remoting {

const ClassInfo& VariantArray::staticClass()
{
    static const ClassInfo info = arrayClass<VariantArray>(QLatin1StringView("VariantArray"), nullptr);
    return info;
}

} // namespace remoting
