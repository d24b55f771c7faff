#include "platform/dataset/Crc32.h"

#include <zlib.h>

#include <algorithm>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VELDA_CRC32_FOLD 1
#include <immintrin.h>
#endif

namespace dataset {

namespace {

quint32 zlibCrc32(quint32 crc, const uchar* p, qsizetype size)
{
    while (size > 0) {
        const uInt chunk = uInt(std::min<qsizetype>(size, 1 << 30));
        crc = quint32(::crc32(crc, p, chunk));
        p += chunk;
        size -= chunk;
    }
    return crc;
}

#ifdef VELDA_CRC32_FOLD

// Below this many bytes zlib's tables are as quick.
constexpr qsizetype kFoldBytes = 64;

#define VELDA_CRC32_TARGET __attribute__((target("pclmul,sse4.1")))

VELDA_CRC32_TARGET inline __m128i loadBlock(const uchar* at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// x's low and high halves times k's, added to next.
VELDA_CRC32_TARGET inline __m128i foldBlock(__m128i x, __m128i k, __m128i next)
{
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)), next);
}

// The blocks of 16 bytes at p (four at least) taken into the CRC register crc, which holds the
// CRC before its final inversion: four lanes of 128 bits folded 512 bits ahead, then into one and
// reduced to 32 bits (Intel, "Fast CRC Computation for Generic Polynomials Using PCLMULQDQ
// Instruction", with the constants of the reflected IEEE polynomial).
VELDA_CRC32_TARGET quint32 foldBlocks(quint32 crc, const uchar* p, size_t blocks)
{
    __m128i x1 = _mm_xor_si128(loadBlock(p), _mm_cvtsi32_si128(int(crc)));
    __m128i x2 = loadBlock(p + 16);
    __m128i x3 = loadBlock(p + 32);
    __m128i x4 = loadBlock(p + 48);
    p += 64;
    blocks -= 4;
    const __m128i by512 = _mm_set_epi64x(0x1c6e41596, 0x154442bd4);
    for (; blocks >= 4; blocks -= 4, p += 64) {
        x1 = foldBlock(x1, by512, loadBlock(p));
        x2 = foldBlock(x2, by512, loadBlock(p + 16));
        x3 = foldBlock(x3, by512, loadBlock(p + 32));
        x4 = foldBlock(x4, by512, loadBlock(p + 48));
    }
    const __m128i by128 = _mm_set_epi64x(0x0ccaa009e, 0x1751997d0);
    x1 = foldBlock(x1, by128, x2);
    x1 = foldBlock(x1, by128, x3);
    x1 = foldBlock(x1, by128, x4);
    for (; blocks > 0; --blocks, p += 16)
        x1 = foldBlock(x1, by128, loadBlock(p));
    // 128 bits to 64, 32 zero bits appended; then to 32 by Barrett reduction.
    const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(by128, x1, 0x01), _mm_srli_si128(x1, 8));
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), _mm_set_epi64x(0, 0x163cd6124), 0x00), _mm_srli_si128(x1, 4));
    const __m128i barrett = _mm_set_epi64x(0x1f7011641, 0x1db710641);
    const __m128i quotient = _mm_and_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), barrett, 0x10), low32);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(quotient, barrett, 0x00), x1);
    return quint32(_mm_extract_epi32(x1, 1));
}

bool canFold()
{
    static const bool can = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return can;
}

#endif

} // namespace

quint32 crc32(const char* data, qsizetype size, quint32 seed)
{
    const auto* p = reinterpret_cast<const uchar*>(data);
#ifdef VELDA_CRC32_FOLD
    if (size >= kFoldBytes && canFold()) {
        const size_t blocks = size_t(size) / 16;
        const quint32 folded = ~foldBlocks(~seed, p, blocks);
        return zlibCrc32(folded, p + blocks * 16, size - qsizetype(blocks * 16));
    }
#endif
    return zlibCrc32(seed, p, size);
}

} // namespace dataset
