/*
 * Declares a typed list of TableRequestInfo that passes itself to its base template, and
 * suppresses implicit instantiation of the array templates in the units that include it.
 */
#pragma once

#include "platform/remoting/TableRequestInfo.h"
#include "platform/remoting/ROArray.h"

namespace remoting {

// The Data Abstract table-request list.
class TableRequestInfoArray : public RecordArray<TableRequestInfoArray, TableRequestInfo> {
public:
    static const ClassInfo& staticClass();
};

} // namespace remoting

extern template class remoting::ROArray<remoting::TableRequestInfoArray, remoting::RecordTraits<remoting::TableRequestInfoArray, remoting::TableRequestInfo>>;
extern template class remoting::RecordArray<remoting::TableRequestInfoArray, remoting::TableRequestInfo>;
