#pragma once

#include "platform/remoting/ROArray.h"

namespace remoting {

// The Data Abstract list of variants.
class VariantArray : public ValueArray<VariantArray, VariantTraits> {
public:
    static const ClassInfo& staticClass();
};

} // namespace remoting

extern template class remoting::ROArray<remoting::VariantArray, remoting::VariantTraits>;
extern template class remoting::ValueArray<remoting::VariantArray, remoting::VariantTraits>;
