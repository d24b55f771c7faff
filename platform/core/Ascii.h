#pragma once

#include <QtCore/QtGlobal>

#include <cstring>

namespace core {

// Copies the first bytes up to the first that is not ASCII, eight at a time: how many.
Q_ALWAYS_INLINE qsizetype copyAscii(uchar* out, const uchar* in, qsizetype size)
{
    constexpr quint64 high = 0x8080808080808080ULL;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, in + i, sizeof word);
        if (word & high)
            break;
        std::memcpy(out + i, &word, sizeof word);
    }
    if (i == size)
        return size;
    if (size >= 8 && i + 8 > size) {
        // The last bytes as one word that overlaps those already copied.
        quint64 word;
        std::memcpy(&word, in + size - 8, sizeof word);
        if (!(word & high)) {
            std::memcpy(out + size - 8, &word, sizeof word);
            return size;
        }
    }
    for (; i < size && in[i] < 0x80; ++i)
        out[i] = in[i];
    return i;
}

} // namespace core
