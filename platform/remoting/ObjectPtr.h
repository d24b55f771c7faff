/*
 * Ties an untyped heap object to the ClassInfo that knows how to destroy it, and builds such
 * ClassInfo values for record and array types. The two halves refer to each other: a ClassInfo
 * creates objects through ObjectPtr::make, and the ObjectPtr later deletes them through that
 * type's staticClass(). The class is kept as a plain pointer, so the ClassInfo must outlive the
 * objects made with it.
 */
#pragma once

#include "platform/remoting/ClassInfo.h"

#include <memory>

namespace remoting {

// An owned record or array of a class known only at run time (made by the class registry or read
// from a message). Empty when it holds nothing (a null element).
class ObjectPtr {
public:
    ObjectPtr() = default;
    template <class T>
    static ObjectPtr make()
    {
        return ObjectPtr(&T::staticClass(), new T);
    }

    const ClassInfo* complexClass() const { return m_class; }
    void* get() const { return m_object.get(); }
    explicit operator bool() const { return m_object != nullptr; }

    // The object as its class; null when empty. The class must be T's.
    template <class T>
    std::unique_ptr<T> take()
    {
        // Checked in debug builds only; the cast below relies on it. From here on the object is
        // deleted as a T, no longer through its ClassInfo.
        Q_ASSERT(!m_object || m_class == &T::staticClass());
        m_class = nullptr;
        return std::unique_ptr<T>(static_cast<T*>(m_object.release()));
    }

private:
    // cls is null in an empty ObjectPtr, which is fine because unique_ptr does not call its
    // deleter for a null pointer.
    struct Deleter {
        const ClassInfo* cls;
        void operator()(void* object) const { cls->destroy(object); }
    };

    ObjectPtr(const ClassInfo* cls, void* object) : m_class(cls), m_object(object, Deleter{cls}) {}

    const ClassInfo* m_class = nullptr;
    std::unique_ptr<void, Deleter> m_object;
};

// T needs a default constructor, CopyFrom, ReadFrom and WriteTo. The functions cast void pointers
// back to T unchecked, so they must be given T objects only. The element class and the array
// functions stay null.
template <class T>
ClassInfo recordClass(QLatin1StringView name, int fieldCount)
{
    return ClassInfo{
        name,
        ClassKind::Record,
        fieldCount,
        nullptr,
        [] { return ObjectPtr::make<T>(); },
        [](void* object) { delete static_cast<T*>(object); },
        [](void* target, const void* source) { static_cast<T*>(target)->CopyFrom(*static_cast<const T*>(source)); },
        [](void* object, Serializer& s) { static_cast<T*>(object)->ReadFrom(s); },
        [](const void* object, Serializer& s) { static_cast<const T*>(object)->WriteTo(s); },
        nullptr,
        nullptr,
        0,
    };
}

// The array counterpart goes through Assign, ReadComplex and WriteComplex, and adds counting and
// resizing. ElementFootprint() is evaluated once, when the ClassInfo is built.
template <class A>
ClassInfo arrayClass(QLatin1StringView name, const ClassInfo* elementClass)
{
    return ClassInfo{
        name,
        ClassKind::Array,
        0,
        elementClass,
        [] { return ObjectPtr::make<A>(); },
        [](void* object) { delete static_cast<A*>(object); },
        [](void* target, const void* source) { static_cast<A*>(target)->Assign(*static_cast<const A*>(source)); },
        [](void* object, Serializer& s) { static_cast<A*>(object)->ReadComplex(s); },
        [](const void* object, Serializer& s) { static_cast<const A*>(object)->WriteComplex(s); },
        [](const void* array) { return static_cast<const A*>(array)->Count(); },
        [](void* array, int count) { static_cast<A*>(array)->Resize(count); },
        A::ElementFootprint(),
    };
}

} // namespace remoting
