/*
 * Checks that the WAV parser finds the format and the place of the samples, limits a wrong data
 * length to the whole frames present, and refuses other input. The result gives an offset and a
 * size within the parsed bytes, so these must be kept to get at the samples. Input is built from a
 * struct that is valid by default, and a test spoils one field or cuts the finished bytes.
 */
#include "platform/os/WavSound.h"

#include <QtCore/QtEndian>

#include <gtest/gtest.h>

namespace {

QByteArray le16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// With its defaults it gives a mono 16-bit file with 200 bytes of samples.
struct Wav {
    quint16 tag = 1;
    quint16 channels = 1;
    quint32 rate = 8000;
    quint16 bits = 16;
    QByteArray samples = QByteArray(200, '\x10');
    QByteArray before; // chunks between "fmt " and "data"
    // Kept apart from the samples so that a file can claim another length than it has.
    qint64 dataLength = -1; // -1: the samples' length

    QByteArray bytes() const
    {
        // The bytes per second and per frame follow from the other fields: two channels of 16 bits
        // give frames of 4 bytes, and at 22050 frames a second 88200 bytes.
        QByteArray fmt = le16(tag) + le16(channels) + le32(rate) + le32(rate * channels * bits / 8)
            + le16(quint16(channels * bits / 8)) + le16(bits);
        // The QByteArray around "fmt " makes the first + join byte arrays; two plain literals
        // cannot be added.
        QByteArray body = "WAVE" + QByteArray("fmt ") + le32(quint32(fmt.size())) + fmt + before + "data"
            + le32(dataLength < 0 ? quint32(samples.size()) : quint32(dataLength)) + samples;
        return "RIFF" + le32(quint32(body.size())) + body;
    }
};

} // namespace

TEST(WavSound, FindsTheFormatAndTheSamples)
{
    Wav wav;
    wav.channels = 2;
    wav.rate = 22050;
    // The length of 3 leaves out the pad byte, so the parser must step over 4 bytes to land on the
    // data chunk.
    wav.before = "LIST" + le32(3) + "abc" + QByteArray(1, '\0'); // odd chunk with its pad byte
    const QByteArray bytes = wav.bytes();
    const auto sound = os::WavSound::parse(bytes);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->channels, 2);
    EXPECT_EQ(sound->sampleRate, 22050);
    EXPECT_EQ(sound->bitsPerSample, 16);
    EXPECT_EQ(sound->frameSize(), 4);
    EXPECT_EQ(sound->dataSize, 200);
    EXPECT_EQ(bytes.mid(sound->dataOffset, sound->dataSize), wav.samples);
}

TEST(WavSound, ADataLengthPastTheEndPlaysWhatIsThereInWholeFrames)
{
    Wav wav;
    // Frames are 2 bytes, so of the 201 bytes present 200 can be played and the last one is
    // dropped.
    wav.samples = QByteArray(201, '\x01');
    wav.dataLength = 0xFFFFFFFF;
    const auto sound = os::WavSound::parse(wav.bytes());
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->dataSize, 200);
}

TEST(WavSound, RefusesWhatIsNoPcmWav)
{
    // The cuts below count from its layout: 12 bytes of RIFF head, 8 of chunk head and 16 of
    // format, with the data chunk at 36. So 30 bytes end inside the format and 36 just before
    // "data".
    const QByteArray good = Wav().bytes();
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    Wav compressed;
    compressed.tag = 2;
    Wav oddBits;
    oddBits.bits = 12;
    Wav noChannels;
    noChannels.channels = 0;
    Wav longChunk;
    // Claims 1000 bytes where 210 follow: "ab", the 8 bytes of the data head and 200 of samples.
    longChunk.before = "LIST" + le32(1000) + "ab";
    const Case cases[] = {
        {"empty", QByteArray()},
        {"not RIFF", "RIFX" + good.mid(4)},
        {"not WAVE", good.left(8) + "AVI " + good.mid(12)},
        {"header only", good.left(12)},
        {"format cut short", good.left(30)},
        {"no data chunk", good.left(36)},
        {"data before format", good.left(12) + "data" + le32(4) + "abcd"},
        {"compressed", compressed.bytes()},
        {"12-bit samples", oddBits.bytes()},
        {"no channels", noChannels.bytes()},
        {"chunk past the end", longChunk.bytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(os::WavSound::parse(c.bytes));
    }
}
