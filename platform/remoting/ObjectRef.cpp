/*
 * Builds references that do not own their object, and names what they refer to for the assignment
 * error.
 */
#include "platform/remoting/ObjectRef.h"

#include "platform/core/Exception.h"
#include "platform/remoting/ObjectPtr.h"

#include <utility>

namespace remoting {

// The class is taken only when an object is held, so an empty pointer becomes nil.
ObjectRef::ObjectRef(const ObjectPtr& object) : m_class(object ? object.complexClass() : nullptr), m_object(object.get())
{
}

// An empty name gives a reference that counts as nil.
ObjectRef ObjectRef::foreign(QString className)
{
    ObjectRef ref;
    ref.m_foreignClass = std::move(className);
    return ref;
}

QString ObjectRef::className() const
{
    if (m_class)
        return QString(m_class->name);
    return m_foreignClass.isEmpty() ? QStringLiteral("nil") : m_foreignClass;
}

void throwCannotAssign(const ObjectRef& source, const ClassInfo& target)
{
    // Both names go into one arg() call, so a "%2" inside the first is not replaced.
    throw core::ConversionError(QStringLiteral("Cannot assign a %1 to a %2").arg(source.className(), QString(target.name)));
}

} // namespace remoting
