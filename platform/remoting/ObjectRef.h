#pragma once

#include "platform/remoting/ClassInfo.h"

#include <QtCore/QString>

#include <concepts>

namespace remoting {

class ObjectPtr;

// A reference to whatever the platform's assignment may be handed: nothing ("nil"), a record or
// array of the contract, or an object of another kind, known here by its class name alone.
class ObjectRef {
public:
    ObjectRef() = default;
    template <class T>
        requires requires { { T::staticClass() } -> std::same_as<const ClassInfo&>; }
    ObjectRef(const T& object) : m_class(&T::staticClass()), m_object(&object)
    {
    }
    ObjectRef(const ObjectPtr& object);
    static ObjectRef foreign(QString className);

    bool isNil() const { return !m_class && m_foreignClass.isEmpty(); }
    // Null unless a record or array is referred to.
    const ClassInfo* complexClass() const { return m_class; }
    const void* object() const { return m_object; }
    // The class name, or "nil".
    QString className() const;

    template <class T>
    const T* as() const
    {
        return m_class == &T::staticClass() ? static_cast<const T*>(m_object) : nullptr;
    }

private:
    const ClassInfo* m_class = nullptr;
    const void* m_object = nullptr;
    QString m_foreignClass;
};

// Raises the platform's assignment error, "Cannot assign a <source> to a <target>".
[[noreturn]] void throwCannotAssign(const ObjectRef& source, const ClassInfo& target);

// The platform's assignment from any object, shared by records (CopyFrom) and arrays (Assign):
// nothing or an object that is no record or array is refused; a record or array of another class
// is ignored; one of the target's class is copied deeply.
template <class T>
void assignFromRef(T& target, const ObjectRef& source)
{
    if (!source.complexClass())
        throwCannotAssign(source, T::staticClass());
    if (const T* same = source.as<T>(); same && same != &target)
        target = *same;
}

} // namespace remoting
