#pragma once

#include "platform/remoting/DataParameter.h"
#include "platform/remoting/ROArray.h"

namespace remoting {

// The Data Abstract parameter list.
class DataParameterArray : public RecordArray<DataParameterArray, DataParameter> {
public:
    static const ClassInfo& staticClass();
};

} // namespace remoting

extern template class remoting::ROArray<remoting::DataParameterArray, remoting::RecordTraits<remoting::DataParameterArray, remoting::DataParameter>>;
extern template class remoting::RecordArray<remoting::DataParameterArray, remoting::DataParameter>;
