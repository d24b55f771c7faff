#include "platform/core/CborWriter.h"

#include <QtCore/QString>

#include <algorithm>

#include <sys/mman.h>

namespace core {

namespace {

// Past this an array's fresh room is asked for in huge pages, where the system gives them: a
// large message is then written with a page fault every 2 MiB rather than every 4 KiB.
constexpr qsizetype kHugeRoomBytes = 8 * 1024 * 1024;
constexpr quintptr kHugePageBytes = 2 * 1024 * 1024;

void adviseHugePages(char* data, qsizetype from, qsizetype to)
{
    if (to - from < kHugeRoomBytes)
        return;
    const quintptr begin = (quintptr(data + from) + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const quintptr end = quintptr(data + to) & ~(kHugePageBytes - 1);
#ifdef MADV_HUGEPAGE
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), size_t(end - begin), MADV_HUGEPAGE);
#endif
}

} // namespace

void CborWriter::takeRoom(qsizetype size)
{
    m_out.resize(size);
    m_data = m_out.data();
    adviseHugePages(m_data, m_size, m_out.size());
    m_capacity = m_out.size();
}

// The room doubles, from 4 KiB more than asked.
void CborWriter::makeRoom(qsizetype bytes)
{
    takeRoom(std::max(m_size + bytes + 4096, 2 * m_capacity));
}

void CborWriter::appendText(QStringView text)
{
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    const qsizetype mark = m_size;
    // ASCII, the usual case, is as long in UTF-8 as in units: copied as it is checked.
    appendHead(3, quint64(n));
    char* p = grow(n);
    qsizetype i = 0;
    for (; i + 4 <= n && (s[i] | s[i + 1] | s[i + 2] | s[i + 3]) < 0x80; i += 4) {
        p[i] = char(s[i]);
        p[i + 1] = char(s[i + 1]);
        p[i + 2] = char(s[i + 2]);
        p[i + 3] = char(s[i + 3]);
    }
    for (; i < n; ++i) {
        if (s[i] >= 0x80) {
            m_size = mark;
            // The conversion QCborStreamWriter makes, lone surrogates included.
            appendUtf8Text(text.toUtf8());
            return;
        }
        p[i] = char(s[i]);
    }
}

void CborWriter::appendLatin1Text(QLatin1StringView text)
{
    const auto* s = reinterpret_cast<const uchar*>(text.data());
    const qsizetype n = text.size();
    qsizetype high = 0;
    for (qsizetype i = 0; i < n; ++i)
        high += s[i] >> 7;
    appendHead(3, quint64(n + high));
    char* p = grow(n + high);
    for (qsizetype i = 0; i < n; ++i) {
        const uchar b = s[i];
        if (b < 0x80) {
            *p++ = char(b);
        } else {
            *p++ = char(0xC0 | (b >> 6));
            *p++ = char(0x80 | (b & 0x3F));
        }
    }
}

} // namespace core
