#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QLatin1StringView>
#include <QtCore/QStringView>

namespace core {

// Appends CBOR items (RFC 8949, definite lengths only) to a byte array, byte for byte as
// QCborStreamWriter writes them, but straight into the array instead of through a QIODevice per
// item: heads in their shortest form, doubles in eight bytes, texts in UTF-8.
class CborWriter {
public:
    explicit CborWriter(QByteArray& out) : m_out(out) {}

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
    void appendBool(bool value) { m_out.append(char(value ? 0xF5 : 0xF4)); }
    void appendNull() { m_out.append(char(0xF6)); }
    void appendUndefined() { m_out.append(char(0xF7)); }
    void appendText(QStringView text);
    void appendText(QLatin1StringView text);
    void appendBytes(QByteArrayView bytes);

private:
    void appendHead(int major, quint64 value);
    char* grow(qsizetype bytes);

    QByteArray& m_out;
};

} // namespace core
