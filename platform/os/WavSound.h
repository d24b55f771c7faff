#pragma once

#include <QtCore/QByteArray>

#include <optional>

namespace os {

// The PCM format and the place of the samples of a WAV file held in memory.
struct WavSound {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0; // 8, 16, 24 or 32
    qsizetype dataOffset = 0;
    qsizetype dataSize = 0; // whole frames only

    int frameSize() const { return channels * (bitsPerSample / 8); }

    // The bytes of a RIFF/WAVE file with integer PCM samples; nullopt for anything else, for
    // chunks that run past the end or for a file without "fmt " before "data".
    static std::optional<WavSound> parse(const QByteArray& bytes);
};

} // namespace os
