#include "platform/remoting/DataParameterArray.h"

#include "platform/remoting/ROArrayImpl.h"

template class remoting::ROArray<remoting::DataParameterArray, remoting::RecordTraits<remoting::DataParameterArray, remoting::DataParameter>>;
template class remoting::RecordArray<remoting::DataParameterArray, remoting::DataParameter>;

namespace remoting {

const ClassInfo& DataParameterArray::staticClass()
{
    static const ClassInfo info = arrayClass<DataParameterArray>(QLatin1StringView("DataParameterArray"), &DataParameter::staticClass());
    return info;
}

} // namespace remoting
