#include "platform/core/CborWriter.h"

#include <QtCore/QString>

#include <algorithm>
#include <cstring>

namespace core {

void CborWriter::makeRoom(qsizetype bytes)
{
    m_out.resize(std::max(m_size + bytes + 256, 2 * m_capacity));
    m_data = m_out.data();
    m_capacity = m_out.size();
}

void CborWriter::appendLongHead(int major, quint64 value)
{
    const int bytes = value <= 0xFF ? 1 : value <= 0xFFFF ? 2 : value <= 0xFFFFFFFFu ? 4 : 8;
    char* p = grow(1 + bytes);
    p[0] = char((major << 5) | (bytes == 1 ? 24 : bytes == 2 ? 25 : bytes == 4 ? 26 : 27));
    for (int i = 0; i < bytes; ++i)
        p[1 + i] = char(value >> (8 * (bytes - 1 - i)));
}

void CborWriter::appendDouble(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char* p = grow(9);
    p[0] = char(0xFB);
    for (int i = 0; i < 8; ++i)
        p[1 + i] = char(bits >> (56 - 8 * i));
}

void CborWriter::appendText(QStringView text)
{
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    const qsizetype mark = m_size;
    // ASCII, the usual case, is as long in UTF-8 as in units: copied as it is checked.
    appendHead(3, quint64(n));
    char* p = grow(n);
    for (qsizetype i = 0; i < n; ++i) {
        if (s[i] >= 0x80) {
            m_size = mark;
            // The conversion QCborStreamWriter makes, lone surrogates included.
            const QByteArray utf8 = text.toUtf8();
            appendHead(3, quint64(utf8.size()));
            appendEncoded(utf8);
            return;
        }
        p[i] = char(s[i]);
    }
}

void CborWriter::appendText(QLatin1StringView text)
{
    const char* s = text.data();
    const qsizetype n = text.size();
    qsizetype ascii = 0;
    while (ascii < n && static_cast<unsigned char>(s[ascii]) < 0x80)
        ++ascii;
    if (ascii < n) {
        appendText(QStringView(QString(text)));
        return;
    }
    appendHead(3, quint64(n));
    appendEncoded(QByteArrayView(s, n));
}

void CborWriter::appendBytes(QByteArrayView bytes)
{
    appendHead(2, quint64(bytes.size()));
    appendEncoded(bytes);
}

void CborWriter::appendEncoded(QByteArrayView items)
{
    if (!items.isEmpty())
        std::memcpy(grow(items.size()), items.data(), size_t(items.size()));
}

} // namespace core
