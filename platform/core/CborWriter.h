#pragma once

#include "platform/core/Ascii.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QLatin1StringView>
#include <QtCore/QStringView>

#include <cstring>

namespace core {

// Appends CBOR items (RFC 8949, definite lengths only) to a byte array, byte for byte as
// QCborStreamWriter writes them, but straight into the array instead of through a QIODevice per
// item: heads in their shortest form, doubles in eight bytes, texts in UTF-8. The items of fixed
// width (appendFixedUnsigned32, beginBytes) say so.
//
// While the writer lives the array holds room beyond what was written; when it goes, the array
// holds exactly what it held before and what was written.
class CborWriter {
public:
    explicit CborWriter(QByteArray& out) : m_out(out), m_size(out.size()) {}
    CborWriter(const CborWriter&) = delete;
    CborWriter& operator=(const CborWriter&) = delete;
    ~CborWriter() { m_out.resize(m_size); }

    // What the array holds so far, from its start.
    qsizetype size() const { return m_size; }
    QByteArrayView written() const { return QByteArrayView(m_out.constData(), m_size); }
    // Room for about that many bytes more, taken at once.
    void reserve(qsizetype bytes)
    {
        if (bytes > m_capacity - m_size)
            makeRoom(bytes);
    }
    // Room for at most that many bytes more, when their bound is known: no spare room is taken.
    void reserveExactly(qsizetype bytes)
    {
        if (bytes > m_capacity - m_size)
            takeRoom(m_size + bytes);
    }

    // The items of the array follow; nothing marks its end.
    void startArray(quint64 count) { appendHead(4, count); }
    void appendUnsigned(quint64 value) { appendHead(0, value); }
    // In five bytes whatever its value: a field of fixed width, such as a checksum.
    void appendFixedUnsigned32(quint32 value)
    {
        char* p = grow(5);
        p[0] = char(0x1A);
        putBigEndian(p + 1, value, 4);
    }
    void appendInteger(qint64 value)
    {
        if (value < 0)
            appendHead(1, quint64(-1 - value));
        else
            appendHead(0, quint64(value));
    }
    void appendDouble(double value)
    {
        quint64 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        char* p = grow(9);
        p[0] = char(0xFB);
        putBigEndian(p + 1, bits, 8);
    }
    void appendBool(bool value) { *grow(1) = char(value ? 0xF5 : 0xF4); }
    void appendNull() { *grow(1) = char(0xF6); }
    void appendUndefined() { *grow(1) = char(0xF7); }
    void appendText(QStringView text);
    Q_ALWAYS_INLINE void appendText(QLatin1StringView text)
    {
        // ASCII, the usual case, is as long in UTF-8: copied as it is checked.
        const qsizetype n = text.size();
        const qsizetype mark = m_size;
        appendHead(3, quint64(n));
        if (copyAscii(reinterpret_cast<uchar*>(grow(n)), reinterpret_cast<const uchar*>(text.data()), n) == n)
            return;
        m_size = mark;
        appendLatin1Text(text);
    }
    // A text already in UTF-8, its bytes as they are.
    void appendUtf8Text(QByteArrayView utf8)
    {
        appendHead(3, quint64(utf8.size()));
        appendEncoded(utf8);
    }
    void appendBytes(QByteArrayView bytes)
    {
        appendHead(2, quint64(bytes.size()));
        appendEncoded(bytes);
    }
    // The head of a byte string of size bytes, which the caller places after it.
    void appendBytesHead(qsizetype size) { appendHead(2, quint64(size)); }
    // A byte string of what is written until endBytes, whose length is known only then: its head
    // takes nine bytes. beginBytes returns where the string's bytes start.
    qsizetype beginBytes()
    {
        grow(9);
        return m_size;
    }
    void endBytes(qsizetype start)
    {
        char* p = m_data + start - 9;
        p[0] = char((2 << 5) | 27);
        putBigEndian(p + 1, quint64(m_size - start), 8);
    }
    // Items encoded elsewhere, as they are.
    void appendEncoded(QByteArrayView items)
    {
        if (!items.isEmpty())
            std::memcpy(grow(items.size()), items.data(), size_t(items.size()));
    }

private:
    Q_ALWAYS_INLINE static void putBigEndian(char* p, quint64 value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            p[i] = char(value >> (8 * (bytes - 1 - i)));
    }
    Q_ALWAYS_INLINE void appendHead(int major, quint64 value)
    {
        const int m = major << 5;
        if (value < 24) {
            *grow(1) = char(m | int(value));
        } else if (value <= 0xFF) {
            char* p = grow(2);
            p[0] = char(m | 24);
            p[1] = char(value);
        } else if (value <= 0xFFFF) {
            char* p = grow(3);
            p[0] = char(m | 25);
            putBigEndian(p + 1, value, 2);
        } else if (value <= 0xFFFFFFFFu) {
            char* p = grow(5);
            p[0] = char(m | 26);
            putBigEndian(p + 1, value, 4);
        } else {
            char* p = grow(9);
            p[0] = char(m | 27);
            putBigEndian(p + 1, value, 8);
        }
    }
    // A Latin-1 text beyond ASCII.
    void appendLatin1Text(QLatin1StringView text);
    Q_ALWAYS_INLINE char* grow(qsizetype bytes)
    {
        if (bytes > m_capacity - m_size)
            makeRoom(bytes);
        char* p = m_data + m_size;
        m_size += bytes;
        return p;
    }
    void makeRoom(qsizetype bytes);
    void takeRoom(qsizetype size);

    QByteArray& m_out;
    char* m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};

} // namespace core
