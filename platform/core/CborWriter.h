#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QLatin1StringView>
#include <QtCore/QStringView>

namespace core {

// Appends CBOR items (RFC 8949, definite lengths only) to a byte array, byte for byte as
// QCborStreamWriter writes them, but straight into the array instead of through a QIODevice per
// item: heads in their shortest form, doubles in eight bytes, texts in UTF-8.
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

    // The items of the array follow; nothing marks its end.
    void startArray(quint64 count) { appendHead(4, count); }
    void appendUnsigned(quint64 value) { appendHead(0, value); }
    void appendInteger(qint64 value)
    {
        if (value < 0)
            appendHead(1, quint64(-1 - value));
        else
            appendHead(0, quint64(value));
    }
    void appendDouble(double value);
    void appendBool(bool value) { *grow(1) = char(value ? 0xF5 : 0xF4); }
    void appendNull() { *grow(1) = char(0xF6); }
    void appendUndefined() { *grow(1) = char(0xF7); }
    void appendText(QStringView text);
    void appendText(QLatin1StringView text);
    void appendBytes(QByteArrayView bytes);
    // Items encoded elsewhere, as they are.
    void appendEncoded(QByteArrayView items);

private:
    void appendHead(int major, quint64 value)
    {
        if (value < 24)
            *grow(1) = char((major << 5) | int(value));
        else
            appendLongHead(major, value);
    }
    void appendLongHead(int major, quint64 value);
    char* grow(qsizetype bytes)
    {
        if (bytes > m_capacity - m_size)
            makeRoom(bytes);
        char* p = m_data + m_size;
        m_size += bytes;
        return p;
    }
    void makeRoom(qsizetype bytes);

    QByteArray& m_out;
    char* m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};

} // namespace core
