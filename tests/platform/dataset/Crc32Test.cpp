/*
 * Compares the platform's CRC-32 with zlib's, which serves as the reference, over random, constant
 * and large buffers. The generators have fixed seeds, so each run sees the same bytes and a
 * failure can be repeated.
 */
#include "platform/dataset/Crc32.h"

#include <QtCore/QByteArray>
#include <QtCore/QRandomGenerator>

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>

namespace {

quint32 zlibCrc(const char* data, qsizetype size, quint32 seed)
{
    // zlib takes a 32-bit length, so size must fit in uInt.
    return quint32(::crc32(seed, reinterpret_cast<const Bytef*>(data), uInt(size)));
}

QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    // The bytes may start uninitialized because the loop below writes each one.
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

} // namespace

// Every length around the folded blocks, at every alignment, from a fresh and a running CRC, gives
// zlib's CRC; so do all-zero and all-one bytes, a long buffer, and one taken in pieces.
TEST(Crc32Test, GivesZlibsCrcForEveryLengthAlignmentAndSeed)
{
    // The furthest read ends at offset 15 plus size 300, which is byte 315, inside the 400.
    const QByteArray bytes = randomBytes(400, 11);
    for (qsizetype size = 0; size <= 300; ++size)
        for (qsizetype offset = 0; offset < 16; ++offset)
            for (const quint32 seed : {0u, 0xFFFFFFFFu, 0x1234ABCDu}) {
                SCOPED_TRACE(testing::Message() << "size " << size << ", offset " << offset << ", seed " << seed);
                ASSERT_EQ(dataset::crc32(bytes.constData() + offset, size, seed), zlibCrc(bytes.constData() + offset, size, seed));
            }
    for (const char fill : {'\0', '\xFF'}) {
        const QByteArray same(1000, fill);
        EXPECT_EQ(dataset::crc32(same.constData(), same.size()), zlibCrc(same.constData(), same.size(), 0));
    }
    const QByteArray large = randomBytes(3 * 1024 * 1024 + 7, 12);
    const quint32 whole = zlibCrc(large.constData(), large.size(), 0);
    EXPECT_EQ(dataset::crc32(large.constData(), large.size()), whole);
    QRandomGenerator random(13);
    quint32 running = 0;
    for (qsizetype at = 0; at < large.size();) {
        // bounded(5000) gives 0 to 4999, so a piece can be empty. That must leave the running CRC
        // as it was, and the loop still ends because later draws advance it.
        const qsizetype piece = std::min<qsizetype>(large.size() - at, random.bounded(5000));
        running = dataset::crc32(large.constData() + at, piece, running);
        at += piece;
    }
    EXPECT_EQ(running, whole);
}
