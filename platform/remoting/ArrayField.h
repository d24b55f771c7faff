#pragma once

#include "platform/remoting/Serializer.h"

#include <QtCore/QLatin1StringView>

#include <memory>

namespace remoting {

// An array field of a record: absent or holding an array that the record owns. Reading through
// get() (or -> and *) makes an absent array present and empty; the copy, the test isPresent(),
// peek() and writing never make one, so "absent" and "empty" stay apart on the wire. In C++ the
// field owns its array by value, so a replaced array is simply gone. A is the array class; the
// members need it complete, so records holding array fields define their special members in
// their .cpp.
template <class A>
class ArrayField {
public:
    ArrayField() = default;
    ArrayField(const ArrayField& other) : m_array(other.m_array ? std::make_unique<A>(*other.m_array) : nullptr) {}
    ArrayField(ArrayField&& other) noexcept = default;
    ArrayField& operator=(const ArrayField& other)
    {
        if (this == &other)
            return *this;
        if (!other.m_array)
            m_array.reset();
        else if (m_array)
            m_array->Assign(*other.m_array);
        else
            m_array = std::make_unique<A>(*other.m_array);
        return *this;
    }
    ArrayField& operator=(ArrayField&& other) noexcept = default;
    ~ArrayField() = default;

    A& get()
    {
        if (!m_array)
            m_array = std::make_unique<A>();
        return *m_array;
    }
    A* operator->() { return &get(); }
    A& operator*() { return get(); }

    bool isPresent() const { return m_array != nullptr; }
    // The array held, or null when absent.
    const A* peek() const { return m_array.get(); }
    A* peek() { return m_array.get(); }

    void set(A array) { m_array = std::make_unique<A>(std::move(array)); }
    void reset() { m_array.reset(); }

    void write(Serializer& serializer, QLatin1StringView name) const
    {
        serializer.writeArray(name, A::staticClass(), m_array.get());
    }

    // The array read replaces the one held; an array absent from the message leaves the field
    // absent.
    void read(Serializer& serializer, QLatin1StringView name)
    {
        if (m_array) {
            if (!serializer.readArray(name, A::staticClass(), m_array.get()))
                m_array.reset();
            return;
        }
        auto fresh = std::make_unique<A>();
        if (serializer.readArray(name, A::staticClass(), fresh.get()))
            m_array = std::move(fresh);
    }

private:
    std::unique_ptr<A> m_array;
};

} // namespace remoting
