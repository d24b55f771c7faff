/*
 * Gives a table request its class information, its copying and its two serialization directions.
 * ReadFrom and WriteTo walk the same four fields under the same names and in the same order, so a
 * change to one has to be made in the other.
 */
#include "platform/remoting/TableRequestInfo.h"

#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/ObjectPtr.h"
#include "platform/remoting/Serializer.h"

using namespace Qt::Literals::StringLiterals;

namespace remoting {

// The special members are defaulted here, not in the header, because the header only
// forward-declares DataParameterArray, while this unit includes its full definition.
TableRequestInfo::TableRequestInfo() = default;
TableRequestInfo::TableRequestInfo(const TableRequestInfo& other) = default;
TableRequestInfo::TableRequestInfo(TableRequestInfo&& other) noexcept = default;
TableRequestInfo& TableRequestInfo::operator=(const TableRequestInfo& other) = default;
TableRequestInfo& TableRequestInfo::operator=(TableRequestInfo&& other) noexcept = default;
TableRequestInfo::~TableRequestInfo() = default;

const ClassInfo& TableRequestInfo::staticClass()
{
    static const ClassInfo info = recordClass<TableRequestInfo>("TableRequestInfo"_L1, 4);
    return info;
}

void TableRequestInfo::CopyFrom(const TableRequestInfo& source)
{
    if (&source != this)
        *this = source;
}

void TableRequestInfo::CopyFrom(const ObjectRef& source)
{
    assignFromRef(*this, source);
}

// Declaration order and alphabetical order coincide.
void TableRequestInfo::ReadFrom(Serializer& s)
{
    // Reads straight into the members, so an exception part way leaves the earlier fields already
    // replaced.
    s.readBoolean("IncludeSchema"_L1, IncludeSchema);
    s.readInteger("MaxRecords"_L1, MaxRecords);
    Parameters.read(s, "Parameters"_L1);
    s.readAnsiString("UserFilter"_L1, UserFilter);
}

void TableRequestInfo::WriteTo(Serializer& s) const
{
    // The class is announced before the first field, and only to serializers that require strict
    // order.
    if (s.requiresStrictOrder())
        s.announceClass(staticClass());
    s.writeBoolean("IncludeSchema"_L1, IncludeSchema);
    s.writeInteger("MaxRecords"_L1, MaxRecords);
    Parameters.write(s, "Parameters"_L1);
    s.writeAnsiString("UserFilter"_L1, UserFilter);
}

} // namespace remoting
