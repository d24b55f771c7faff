/*
 * Instantiates the table-request array templates once for the program, matching the extern
 * declarations in the header, and supplies the array's class information, which is built on first
 * use from its element's.
 */
#include "platform/remoting/TableRequestInfoArray.h"

#include "platform/remoting/ROArrayImpl.h"

template class remoting::ROArray<remoting::TableRequestInfoArray, remoting::RecordTraits<remoting::TableRequestInfoArray, remoting::TableRequestInfo>>;
template class remoting::RecordArray<remoting::TableRequestInfoArray, remoting::TableRequestInfo>;

namespace remoting {

const ClassInfo& TableRequestInfoArray::staticClass()
{
    static const ClassInfo info = arrayClass<TableRequestInfoArray>(QLatin1StringView("TableRequestInfoArray"), &TableRequestInfo::staticClass());
    return info;
}

} // namespace remoting
