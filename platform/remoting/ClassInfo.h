#pragma once

#include <QtCore/QLatin1StringView>

namespace remoting {

class ObjectPtr;
class Serializer;

enum class ClassKind { Record, Array };

// What the dynamic paths know of a record or array class: its name, how to make, copy, read and
// write an instance, and for arrays their count and element class. One constant per class
// (`T::staticClass()`); classes are told apart by the address of that constant. Records and arrays
// stay plain values: this table replaces virtual functions.
struct ClassInfo {
    QLatin1StringView name;
    ClassKind kind;
    // Records: the number of fields, so of values after the class name on the wire.
    int fieldCount;
    // Record arrays: the class of their elements; null for arrays of simple values.
    const ClassInfo* elementClass;
    ObjectPtr (*create)();
    void (*destroy)(void* object);
    // Deep copy from an object of the same class.
    void (*copy)(void* target, const void* source);
    // Records: ReadFrom/WriteTo; arrays: ReadComplex/WriteComplex.
    void (*read)(void* object, Serializer& serializer);
    void (*write)(const void* object, Serializer& serializer);
    // Arrays only.
    int (*count)(const void* array);
    void (*resize)(void* array, int count);
    // Arrays: the memory one element takes when Resize makes it (slot and record).
    int elementFootprint;
};

template <class T>
ClassInfo recordClass(QLatin1StringView name, int fieldCount);
template <class A>
ClassInfo arrayClass(QLatin1StringView name, const ClassInfo* elementClass);

} // namespace remoting
