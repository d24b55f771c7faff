/*
 * Locates the samples of a WAV file without copying them. parse() walks the chunks behind the
 * 12-byte RIFF header, takes the format from "fmt " and returns at "data" with an offset and size
 * into the caller's bytes. Other chunks are stepped over, and nothing after the samples is
 * examined.
 */
#include "platform/os/WavSound.h"

#include <QtCore/QtEndian>

namespace os {

namespace {

quint16 le16(const char* p)
{
    return qFromLittleEndian<quint16>(p);
}

quint32 le32(const char* p)
{
    return qFromLittleEndian<quint32>(p);
}

} // namespace

std::optional<WavSound> WavSound::parse(const QByteArray& bytes)
{
    const qsizetype size = bytes.size();
    const char* d = bytes.constData();
    if (size < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    WavSound sound;
    bool haveFormat = false;
    qsizetype pos = 12;
    while (size - pos >= 8) {
        const QByteArray id = bytes.mid(pos, 4);
        const quint32 length = le32(d + pos + 4);
        pos += 8;
        const qsizetype left = size - pos;
        if (id == "data") {
            if (!haveFormat)
                return std::nullopt;
            // A writer that never filled in the length leaves it past the end: play what is there.
            const qsizetype available = qMin<qsizetype>(length, left);
            sound.dataOffset = pos;
            // Cuts off a trailing partial frame: 1003 bytes with 4-byte frames become 1000.
            sound.dataSize = available - available % sound.frameSize();
            return sound;
        }
        // With the minimum of 16 below, this keeps the format fields inside the buffer.
        if (qsizetype(length) > left)
            return std::nullopt;
        if (id == "fmt ") {
            if (length < 16)
                return std::nullopt;
            const quint16 tag = le16(d + pos);
            sound.channels = le16(d + pos + 2);
            // The cap makes the unsigned 32-bit rate fit an int.
            sound.sampleRate = int(qMin<quint32>(le32(d + pos + 4), 1'000'000));
            sound.bitsPerSample = le16(d + pos + 14);
            const bool pcm = tag == 1;
            const bool knownBits = sound.bitsPerSample == 8 || sound.bitsPerSample == 16 || sound.bitsPerSample == 24
                || sound.bitsPerSample == 32;
            // These limits keep frameSize() between 1 and 32, so the modulo at "data" never
            // divides by zero.
            if (!pcm || !knownBits || sound.channels < 1 || sound.channels > 8 || sound.sampleRate < 1)
                return std::nullopt;
            haveFormat = true;
        }
        // A length of 5 advances 6. If the last chunk lacks its padding, pos ends one past size
        // and the signed difference ends the loop.
        pos += length + (length & 1); // chunks are padded to an even length
    }
    return std::nullopt;
}

} // namespace os
