#pragma once

#include "platform/core/Variant.h"
#include "platform/remoting/ObjectRef.h"

#include <QtCore/QString>

namespace remoting {

class Serializer;

// An element of the Data Abstract parameter list: a name and its value.
class DataParameter {
public:
    QString Name;
    core::Variant Value;

    static const ClassInfo& staticClass();
    void CopyFrom(const DataParameter& source);
    void CopyFrom(const ObjectRef& source);
    void ReadFrom(Serializer& serializer);
    void WriteTo(Serializer& serializer) const;
};

} // namespace remoting
