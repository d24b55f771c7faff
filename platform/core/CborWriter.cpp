#include "platform/core/CborWriter.h"

#include <cstring>

namespace core {

char* CborWriter::grow(qsizetype bytes)
{
    const qsizetype at = m_out.size();
    m_out.resize(at + bytes);
    return m_out.data() + at;
}

void CborWriter::appendHead(int major, quint64 value)
{
    const int m = major << 5;
    if (value < 24) {
        m_out.append(char(m | int(value)));
        return;
    }
    const int bytes = value <= 0xFF ? 1 : value <= 0xFFFF ? 2 : value <= 0xFFFFFFFFu ? 4 : 8;
    char* p = grow(1 + bytes);
    p[0] = char(m | (bytes == 1 ? 24 : bytes == 2 ? 25 : bytes == 4 ? 26 : 27));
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
    qsizetype ascii = 0;
    while (ascii < n && s[ascii] < 0x80)
        ++ascii;
    if (ascii < n) {
        // The conversion QCborStreamWriter makes, lone surrogates included.
        const QByteArray utf8 = text.toUtf8();
        appendHead(3, quint64(utf8.size()));
        std::memcpy(grow(utf8.size()), utf8.constData(), size_t(utf8.size()));
        return;
    }
    appendHead(3, quint64(n));
    char* p = grow(n);
    for (qsizetype i = 0; i < n; ++i)
        p[i] = char(s[i]);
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
    if (n > 0)
        std::memcpy(grow(n), s, size_t(n));
}

void CborWriter::appendBytes(QByteArrayView bytes)
{
    appendHead(2, quint64(bytes.size()));
    if (!bytes.isEmpty())
        std::memcpy(grow(bytes.size()), bytes.data(), size_t(bytes.size()));
}

} // namespace core
