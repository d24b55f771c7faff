#pragma once

#include "platform/remoting/ArrayField.h"
#include "platform/remoting/ObjectRef.h"

#include <QtCore/QString>

namespace remoting {

class DataParameterArray;
class Serializer;

// An element of the Data Abstract table-request list, kept to what the fetches use: whether the
// schema comes with the data, the row limit, the query parameters and an extra filter.
class TableRequestInfo {
public:
    TableRequestInfo();
    TableRequestInfo(const TableRequestInfo& other);
    TableRequestInfo(TableRequestInfo&& other) noexcept;
    TableRequestInfo& operator=(const TableRequestInfo& other);
    TableRequestInfo& operator=(TableRequestInfo&& other) noexcept;
    ~TableRequestInfo();

    bool IncludeSchema = false;
    int MaxRecords = 0;
    ArrayField<DataParameterArray> Parameters;
    QString UserFilter;

    static const ClassInfo& staticClass();
    void CopyFrom(const TableRequestInfo& source);
    void CopyFrom(const ObjectRef& source);
    void ReadFrom(Serializer& serializer);
    void WriteTo(Serializer& serializer) const;
};

} // namespace remoting
