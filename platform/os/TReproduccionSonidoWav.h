#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QThread>

#include <functional>

namespace os {

// Plays one WAV file held in memory on a thread of its own, through ALSA, and frees itself when it
// ends. A sound started later replaces it: it stops at its next period. Without an audio device,
// or with bytes that are no PCM WAV, it ends at once without a sound.
class TReproduccionSonidoWav : public QThread {
public:
    TReproduccionSonidoWav(QByteArray wav, QString device);

    // The ALSA device of the sounds that start from now on: "default" unless changed.
    static QString dispositivo();
    static void setDispositivo(const QString& device);

protected:
    void run() override;

private:
    const QByteArray m_wav;
    const QString m_device;
    const quint64 m_turn;
};

// Where ReproduceSonido sends the sounds instead of playing them, while one is registered
// (core::registerOne): a test's recorder.
struct SoundSink {
    std::function<void(const QByteArray& wav)> play;
};

// ReproduceSonido: starts playing the bytes of a WAV file (RIFF header included) and returns at
// once. The thread may already be gone when this returns.
void ReproduceSonido(const QByteArray& wav);

} // namespace os
