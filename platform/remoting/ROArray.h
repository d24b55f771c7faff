#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"
#include "platform/remoting/ObjectRef.h"

#include <QtCore/QByteArray>
#include <QtCore/QLatin1StringView>
#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

namespace remoting {

class Serializer;

namespace arraydetail {
// The growth rule: +4 up to a capacity of 8, +16 up to 64, then +capacity/4.
int grownCapacity(int capacity);
[[noreturn]] void throwIndexOutOfBounds(int index);
[[noreturn]] void throwInvalidIndex(int index);
} // namespace arraydetail

// The typed arrays of the contract, as values: a count, a capacity kept by the growth rule,
// checked indexes, deep copies, and element-wise reading and writing through a serializer.
// Derived is the array class (it supplies staticClass()); Traits the element: how it is stored,
// made empty, copied, read and written. The member definitions live in ROArrayImpl.h, included
// only where an array class is instantiated explicitly.
template <class Derived, class Traits>
class ROArray {
public:
    using Stored = typename Traits::Stored;

    ROArray() = default;
    ROArray(const ROArray& other);
    ROArray(ROArray&& other) noexcept;
    ROArray& operator=(const ROArray& other);
    ROArray& operator=(ROArray&& other) noexcept;
    ~ROArray();

    int Count() const { return static_cast<int>(m_items.size()); }
    int Capacity() const { return m_capacity; }
    // Frees every element; count and capacity become 0.
    void Clear();
    // "Invalid index %d" outside 0..count-1; the capacity becomes count - 1.
    void Delete(int index);
    // Surplus elements are freed, new slots get new empty elements; the capacity becomes count.
    void Resize(int count);
    void Grow();
    // Deep copy of an array of the same class.
    void Assign(const Derived& source);
    // Nil or an object that is no record or array: "Cannot assign a %s to a %s"; a record or an
    // array of another class: ignored.
    void Assign(const ObjectRef& source);
    // Reads Count() elements; the serializer has resized the array to the count in the message.
    void ReadComplex(Serializer& serializer);
    void WriteComplex(Serializer& serializer) const;

    static QLatin1StringView ItemType() { return Traits::itemType(); }
    static const ClassInfo* ItemClass() { return Traits::itemClass(); }
    static constexpr int ItemSize() { return Traits::itemSize; }
    // The memory a new element takes (its slot and, for records, the record).
    static int ElementFootprint() { return Traits::footprint(); }

protected:
    void checkIndex(int index) const;
    int append(Stored&& item);
    void copyFrom(const ROArray& source);
    void setExactCapacity(int capacity);

    std::vector<Stored> m_items;
    int m_capacity = 0;
};

// An array of records: owns its records; an element may be null.
template <class Derived, class T>
struct RecordTraits {
    using Stored = std::unique_ptr<T>;
    static constexpr bool appendOnAssign = true;
    static constexpr int itemSize = sizeof(void*);
    static Stored makeEmpty() { return std::make_unique<T>(); }
    static Stored copy(const Stored& item) { return item ? std::make_unique<T>(*item) : nullptr; }
    static QLatin1StringView itemType() { return T::staticClass().name; }
    static const ClassInfo* itemClass() { return &T::staticClass(); }
    static int footprint() { return int(sizeof(Stored) + sizeof(T)); }
    static void write(Serializer& s, QLatin1StringView name, const Stored& item);
    static void read(Serializer& s, QLatin1StringView name, Stored& item);
};

template <class Derived, class T>
class RecordArray : public ROArray<Derived, RecordTraits<Derived, T>> {
public:
    // "Array index out of bounds (%d)." outside 0..count-1, for the four accessors below.
    T* ItemAt(int index);
    const T* ItemAt(int index) const;
    T* ItemRef(int index) { return ItemAt(index); }
    // The array takes the record (null allowed) unless the index is refused; the element it
    // replaces is freed, unless it is the same record.
    void SetItemAt(int index, std::unique_ptr<T>&& record);
    void SetItemRef(int index, std::unique_ptr<T>&& record) { SetItemAt(index, std::move(record)); }
    // Appends a new empty record and returns it; the array owns it.
    T& AddNew();
    int AddValue(std::unique_ptr<T> record);
};

// Simple values: copied in and out, nothing owned. A binary stream is a value too (nullopt: a null
// stream), kept apart by appendOnAssign/emptyStream where BinaryArray follows the record arrays.
struct IntegerTraits {
    using Stored = int;
    static constexpr bool appendOnAssign = false;
    static constexpr int itemSize = 4;
    static Stored makeEmpty() { return 0; }
    static Stored copy(Stored v) { return v; }
    static QLatin1StringView itemType() { return QLatin1StringView("Integer"); }
    static const ClassInfo* itemClass() { return nullptr; }
    static int footprint() { return int(sizeof(Stored)); }
    static void write(Serializer& s, QLatin1StringView name, Stored v);
    static void read(Serializer& s, QLatin1StringView name, Stored& v);
};

struct Int64Traits {
    using Stored = qint64;
    static constexpr bool appendOnAssign = false;
    static constexpr int itemSize = 8;
    static Stored makeEmpty() { return 0; }
    static Stored copy(Stored v) { return v; }
    static QLatin1StringView itemType() { return QLatin1StringView("Int64"); }
    static const ClassInfo* itemClass() { return nullptr; }
    static int footprint() { return int(sizeof(Stored)); }
    static void write(Serializer& s, QLatin1StringView name, Stored v);
    static void read(Serializer& s, QLatin1StringView name, Stored& v);
};

// A Boolean slot: std::vector<bool> packs bits and cannot hand out references to its elements.
struct BooleanValue {
    constexpr BooleanValue(bool v = false) : value(v) {}
    constexpr operator bool() const { return value; }
    bool value;
};

struct BooleanTraits {
    using Stored = BooleanValue;
    static constexpr bool appendOnAssign = false;
    static constexpr int itemSize = 1;
    static Stored makeEmpty() { return false; }
    static Stored copy(Stored v) { return v; }
    static QLatin1StringView itemType() { return QLatin1StringView("Boolean"); }
    static const ClassInfo* itemClass() { return nullptr; }
    static int footprint() { return int(sizeof(Stored)); }
    static void write(Serializer& s, QLatin1StringView name, Stored v);
    static void read(Serializer& s, QLatin1StringView name, Stored& v);
};

struct DateTimeTraits {
    using Stored = core::DateTime;
    static constexpr bool appendOnAssign = false;
    static constexpr int itemSize = 8;
    static Stored makeEmpty() { return core::DateTime(); }
    static Stored copy(Stored v) { return v; }
    static QLatin1StringView itemType() { return QLatin1StringView("DateTime"); }
    static const ClassInfo* itemClass() { return nullptr; }
    static int footprint() { return int(sizeof(Stored)); }
    static void write(Serializer& s, QLatin1StringView name, Stored v);
    static void read(Serializer& s, QLatin1StringView name, Stored& v);
};

// A QByteArray has no read position of its own, so the stream position that the platform's copy
// keeps has no counterpart here.
struct BinaryTraits {
    using Stored = std::optional<QByteArray>;
    static constexpr bool appendOnAssign = true;
    static constexpr int itemSize = sizeof(void*);
    static Stored makeEmpty() { return QByteArray(); }
    static Stored copy(const Stored& v) { return v; }
    static QLatin1StringView itemType() { return QLatin1StringView("Binary"); }
    static const ClassInfo* itemClass() { return nullptr; }
    static int footprint() { return int(sizeof(Stored)); }
    static void write(Serializer& s, QLatin1StringView name, const Stored& v);
    static void read(Serializer& s, QLatin1StringView name, Stored& v);
};

struct AnsiStringTraits {
    using Stored = QString;
    static constexpr bool appendOnAssign = false;
    static constexpr int itemSize = sizeof(void*);
    static Stored makeEmpty() { return QString(); }
    static Stored copy(const Stored& v) { return v; }
    static QLatin1StringView itemType() { return QLatin1StringView("AnsiString"); }
    static const ClassInfo* itemClass() { return nullptr; }
    static int footprint() { return int(sizeof(Stored)); }
    static void write(Serializer& s, QLatin1StringView name, const Stored& v);
    static void read(Serializer& s, QLatin1StringView name, Stored& v);
};

struct VariantTraits {
    using Stored = core::Variant;
    static constexpr bool appendOnAssign = false;
    static constexpr int itemSize = 16;
    static Stored makeEmpty() { return core::Variant(); }
    static Stored copy(const Stored& v) { return v; }
    static QLatin1StringView itemType() { return QLatin1StringView("Variant"); }
    static const ClassInfo* itemClass() { return nullptr; }
    static int footprint() { return int(sizeof(Stored)); }
    static void write(Serializer& s, QLatin1StringView name, const Stored& v);
    static void read(Serializer& s, QLatin1StringView name, Stored& v);
};

template <class Derived, class Traits>
class ValueArray : public ROArray<Derived, Traits> {
public:
    using Value = typename Traits::Stored;

    // "Array index out of bounds (%d)." outside 0..count-1.
    Value ItemAt(int index) const;
    Value& ItemRef(int index);
    void SetItemAt(int index, Value value);
    int AddValue(Value value);
};

} // namespace remoting
