#pragma once

#include "platform/remoting/ROArray.h"

namespace remoting {

// The Data Abstract list of texts.
class StringArray : public ValueArray<StringArray, AnsiStringTraits> {
public:
    static const ClassInfo& staticClass();
};

} // namespace remoting

extern template class remoting::ROArray<remoting::StringArray, remoting::AnsiStringTraits>;
extern template class remoting::ValueArray<remoting::StringArray, remoting::AnsiStringTraits>;
