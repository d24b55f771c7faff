/*
 * Plays WAV bytes through ALSA without holding up the caller. ReproduceSonido hands them to a
 * registered sink or else starts a thread, whose run() parses them, opens the device and feeds it
 * about a twentieth of a second at a time. Threads share one counter: each takes a number when
 * built and stops once a higher one exists. The device name is copied into the thread at creation,
 * so changing it affects later sounds only.
 */
#include "platform/os/TReproduccionSonidoWav.h"

#include "platform/core/Registry.h"
#include "platform/os/WavSound.h"

#include <QtCore/QMutex>

#include <alsa/asoundlib.h>

#include <atomic>
#include <mutex>

namespace os {

namespace {

// The sound that plays now; an older one stops when it sees a newer turn.
std::atomic<quint64> currentTurn{0};

QMutex deviceMutex;
QString deviceName = QStringLiteral("default");

// ALSA reports a missing card on stderr; a missing device only means silence here.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// WAV keeps 24-bit samples packed in three bytes, hence S24_3LE and not the four-byte S24_LE.
// WavSound::parse lets only 8, 16, 24 and 32 bits through, so the default case is 32.
snd_pcm_format_t alsaFormat(int bits)
{
    switch (bits) {
    case 8:
        return SND_PCM_FORMAT_U8;
    case 16:
        return SND_PCM_FORMAT_S16_LE;
    case 24:
        return SND_PCM_FORMAT_S24_3LE;
    default:
        return SND_PCM_FORMAT_S32_LE;
    }
}

class Pcm {
public:
    // The handle goes back to blocking mode after the open because run() relies on snd_pcm_writei
    // waiting for room. get() is null if either step failed.
    explicit Pcm(const QByteArray& device)
    {
        // Opened without blocking so that a busy device fails at once instead of waiting.
        if (snd_pcm_open(&m_pcm, device.constData(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
            m_pcm = nullptr;
        else if (snd_pcm_nonblock(m_pcm, 0) < 0)
            close();
    }
    ~Pcm() { close(); }
    Pcm(const Pcm&) = delete;
    Pcm& operator=(const Pcm&) = delete;

    snd_pcm_t* get() const { return m_pcm; }

private:
    void close()
    {
        if (m_pcm)
            snd_pcm_close(m_pcm);
        m_pcm = nullptr;
    }

    snd_pcm_t* m_pcm = nullptr;
};

} // namespace

// The turn is taken on the creating thread, so the order of construction, not of thread start,
// decides which sound survives.
TReproduccionSonidoWav::TReproduccionSonidoWav(QByteArray wav, QString device)
    : m_wav(std::move(wav))
    , m_device(std::move(device))
    , m_turn(++currentTurn)
{
    // The object deletes itself, so it must come from new and its creator must not use it after
    // start().
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

QString TReproduccionSonidoWav::dispositivo()
{
    const QMutexLocker lock(&deviceMutex);
    return deviceName;
}

void TReproduccionSonidoWav::setDispositivo(const QString& device)
{
    const QMutexLocker lock(&deviceMutex);
    deviceName = device;
}

void TReproduccionSonidoWav::run()
{
    static std::once_flag quiet;
    std::call_once(quiet, [] { snd_lib_error_set_handler(quietAlsa); });

    const std::optional<WavSound> sound = WavSound::parse(m_wav);
    if (!sound || sound->dataSize == 0)
        return;
    const Pcm pcm(m_device.toLocal8Bit());
    if (!pcm.get())
        return;
    // The last two arguments let ALSA resample a rate the device lacks and ask for a latency of
    // 0.2 s.
    if (snd_pcm_set_params(pcm.get(), alsaFormat(sound->bitsPerSample), SND_PCM_ACCESS_RW_INTERLEAVED,
                           unsigned(sound->channels), unsigned(sound->sampleRate), 1, 200'000) < 0)
        return;

    const int frameSize = sound->frameSize();
    // 44100 Hz gives 2205 frames. Rates under 20 would give 0, and the loop would then write
    // nothing for ever; hence the minimum of 1.
    const snd_pcm_uframes_t period = qMax(1, sound->sampleRate / 20);
    const char* data = m_wav.constData() + sound->dataOffset;
    snd_pcm_uframes_t left = snd_pcm_uframes_t(sound->dataSize / frameSize);
    while (left > 0) {
        if (currentTurn.load() != m_turn) {
            // Discards what is still queued, where the drain at the end waits for it to be heard.
            snd_pcm_drop(pcm.get());
            return;
        }
        snd_pcm_sframes_t written = snd_pcm_writei(pcm.get(), data, qMin(left, period));
        // A successful recovery returns 0, so the same samples are tried again on the next round.
        if (written < 0)
            written = snd_pcm_recover(pcm.get(), int(written), 1);
        if (written < 0)
            return;
        data += written * frameSize;
        left -= snd_pcm_uframes_t(written);
    }
    snd_pcm_drain(pcm.get());
}

void ReproduceSonido(const QByteArray& wav)
{
    if (const SoundSink sink = core::registered<SoundSink>(); sink.play) {
        sink.play(wav);
        return;
    }
    auto* thread = new TReproduccionSonidoWav(wav, TReproduccionSonidoWav::dispositivo());
    thread->start();
}

} // namespace os
