#pragma once

// Member definitions of the array templates, for the files that instantiate an array class.

#include "platform/remoting/ROArray.h"
#include "platform/remoting/Serializer.h"

#include <utility>

namespace remoting {

template <class Derived, class Traits>
ROArray<Derived, Traits>::ROArray(const ROArray& other)
{
    copyFrom(other);
}

template <class Derived, class Traits>
ROArray<Derived, Traits>::ROArray(ROArray&& other) noexcept
    : m_items(std::exchange(other.m_items, {})), m_capacity(std::exchange(other.m_capacity, 0))
{
}

template <class Derived, class Traits>
ROArray<Derived, Traits>& ROArray<Derived, Traits>::operator=(const ROArray& other)
{
    if (this != &other)
        copyFrom(other);
    return *this;
}

template <class Derived, class Traits>
ROArray<Derived, Traits>& ROArray<Derived, Traits>::operator=(ROArray&& other) noexcept
{
    if (this != &other) {
        m_items = std::exchange(other.m_items, {});
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

template <class Derived, class Traits>
ROArray<Derived, Traits>::~ROArray() = default;

template <class Derived, class Traits>
void ROArray<Derived, Traits>::checkIndex(int index) const
{
    if (index < 0 || index >= Count())
        arraydetail::throwIndexOutOfBounds(index);
}

template <class Derived, class Traits>
void ROArray<Derived, Traits>::setExactCapacity(int capacity)
{
    m_capacity = capacity;
    m_items.shrink_to_fit();
}

template <class Derived, class Traits>
void ROArray<Derived, Traits>::Grow()
{
    m_capacity = arraydetail::grownCapacity(m_capacity);
    m_items.reserve(static_cast<size_t>(m_capacity));
}

template <class Derived, class Traits>
int ROArray<Derived, Traits>::append(Stored&& item)
{
    const int index = Count();
    if (index == m_capacity)
        Grow();
    m_items.push_back(std::move(item));
    return index;
}

template <class Derived, class Traits>
void ROArray<Derived, Traits>::Clear()
{
    m_items.clear();
    setExactCapacity(0);
}

template <class Derived, class Traits>
void ROArray<Derived, Traits>::Delete(int index)
{
    if (index < 0 || index >= Count())
        arraydetail::throwInvalidIndex(index);
    m_items.erase(m_items.begin() + index);
    setExactCapacity(Count());
}

template <class Derived, class Traits>
void ROArray<Derived, Traits>::Resize(int count)
{
    Q_ASSERT(count >= 0);
    if (count == Count())
        return;
    if (count < Count()) {
        while (Count() > count)
            m_items.pop_back();
        setExactCapacity(count);
        return;
    }
    m_capacity = count;
    m_items.reserve(static_cast<size_t>(count));
    while (Count() < count)
        m_items.push_back(Traits::makeEmpty());
}

template <class Derived, class Traits>
void ROArray<Derived, Traits>::copyFrom(const ROArray& source)
{
    Clear();
    if constexpr (Traits::appendOnAssign) {
        for (const Stored& item : source.m_items)
            append(Traits::copy(item));
    } else {
        Resize(source.Count());
        for (int i = 0; i < source.Count(); ++i)
            m_items[static_cast<size_t>(i)] = Traits::copy(source.m_items[static_cast<size_t>(i)]);
    }
}

template <class Derived, class Traits>
void ROArray<Derived, Traits>::Assign(const Derived& source)
{
    if (static_cast<const ROArray*>(&source) != this)
        copyFrom(source);
}

template <class Derived, class Traits>
void ROArray<Derived, Traits>::Assign(const ObjectRef& source)
{
    if (!source.complexClass())
        throwCannotAssign(source, Derived::staticClass());
    if (const Derived* same = source.as<Derived>())
        Assign(*same);
}

template <class Derived, class Traits>
void ROArray<Derived, Traits>::ReadComplex(Serializer& serializer)
{
    for (int i = 0; i < Count(); ++i) {
        const QString name = serializer.elementName(ItemType(), i);
        const QByteArray latin1 = name.toLatin1();
        Traits::read(serializer, QLatin1StringView(latin1), m_items[static_cast<size_t>(i)]);
    }
}

template <class Derived, class Traits>
void ROArray<Derived, Traits>::WriteComplex(Serializer& serializer) const
{
    for (int i = 0; i < Count(); ++i) {
        const QString name = serializer.elementName(ItemType(), i);
        const QByteArray latin1 = name.toLatin1();
        Traits::write(serializer, QLatin1StringView(latin1), m_items[static_cast<size_t>(i)]);
    }
}

template <class Derived, class T>
void RecordTraits<Derived, T>::write(Serializer& s, QLatin1StringView name, const Stored& item)
{
    s.writeRecord(name, T::staticClass(), item.get());
}

template <class Derived, class T>
void RecordTraits<Derived, T>::read(Serializer& s, QLatin1StringView name, Stored& item)
{
    if (!item) {
        item = s.readRecord(name, T::staticClass()).template take<T>();
        return;
    }
    // The element the array made is read in place, as new: no second record a value.
    *item = T();
    if (!s.readRecordInto(name, T::staticClass(), item.get()))
        item.reset();
}

template <class Derived, class T>
T* RecordArray<Derived, T>::ItemAt(int index)
{
    this->checkIndex(index);
    return this->m_items[static_cast<size_t>(index)].get();
}

template <class Derived, class T>
const T* RecordArray<Derived, T>::ItemAt(int index) const
{
    this->checkIndex(index);
    return this->m_items[static_cast<size_t>(index)].get();
}

template <class Derived, class T>
void RecordArray<Derived, T>::SetItemAt(int index, std::unique_ptr<T>&& record)
{
    this->checkIndex(index);
    std::unique_ptr<T>& slot = this->m_items[static_cast<size_t>(index)];
    if (record && record.get() == slot.get()) {
        // The caller handed back the record the array already owns.
        (void)record.release();
        return;
    }
    slot = std::move(record);
}

template <class Derived, class T>
T& RecordArray<Derived, T>::AddNew()
{
    const int index = this->append(std::make_unique<T>());
    return *this->m_items[static_cast<size_t>(index)];
}

template <class Derived, class T>
int RecordArray<Derived, T>::AddValue(std::unique_ptr<T> record)
{
    return this->append(std::move(record));
}

template <class Derived, class Traits>
typename ValueArray<Derived, Traits>::Value ValueArray<Derived, Traits>::ItemAt(int index) const
{
    this->checkIndex(index);
    return this->m_items[static_cast<size_t>(index)];
}

template <class Derived, class Traits>
typename ValueArray<Derived, Traits>::Value& ValueArray<Derived, Traits>::ItemRef(int index)
{
    this->checkIndex(index);
    return this->m_items[static_cast<size_t>(index)];
}

template <class Derived, class Traits>
void ValueArray<Derived, Traits>::SetItemAt(int index, Value value)
{
    this->checkIndex(index);
    this->m_items[static_cast<size_t>(index)] = std::move(value);
}

template <class Derived, class Traits>
int ValueArray<Derived, Traits>::AddValue(Value value)
{
    return this->append(std::move(value));
}

} // namespace remoting
