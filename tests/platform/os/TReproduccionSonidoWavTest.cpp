/*
 * Checks that the thread playing a sound ends and deletes itself whatever device and bytes it
 * gets, and that starting a sound does not hold up the caller. The sounds are silent WAV files
 * built in memory. A QPointer follows each thread object and turns null when it is deleted, which
 * needs the test to keep delivering deferred deletes.
 */
#include "platform/os/TReproduccionSonidoWav.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QtEndian>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// A mono 16-bit WAV of the given number of samples.
QByteArray wav(int samples)
{
    // Writes as many bytes as the type of its argument has, so the casts at the calls set the
    // field widths: quint16 gives 2 bytes, quint32 gives 4.
    auto le = [](auto v) {
        QByteArray b(sizeof v, '\0');
        qToLittleEndian(v, b.data());
        return b;
    };
    // Uncompressed, one channel, 8000 samples a second, hence 16000 bytes a second and 2 bytes a
    // sample.
    const QByteArray fmt = le(quint16(1)) + le(quint16(1)) + le(quint32(8000)) + le(quint32(16000)) + le(quint16(2))
        + le(quint16(16));
    const QByteArray body = "WAVEfmt " + le(quint32(16)) + fmt + "data" + le(quint32(samples * 2))
        + QByteArray(samples * 2, '\0');
    // The RIFF length counts what follows it: 36 bytes of heads and format plus the samples, so
    // 800 samples give 1636.
    return "RIFF" + le(quint32(body.size())) + body;
}

// Processes deferred deletes until the thread has freed itself.
bool freesItself(QPointer<os::TReproduccionSonidoWav>& thread)
{
    return QTest::qWaitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return thread.isNull();
    }, 10000);
}

} // namespace

TEST(TReproduccionSonidoWav, EndsSilentlyAndFreesItselfWhateverItIsGiven)
{
    EXPECT_EQ(os::TReproduccionSonidoWav::dispositivo(), QStringLiteral("default"));
    struct Case {
        const char* what;
        QString device;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"no such device", QStringLiteral("velda_no_such_device"), wav(800)},
        {"the discarding device", QStringLiteral("null"), wav(800)},
        {"the default device, whether or not there is one", QStringLiteral("default"), wav(80)},
        {"bytes that are no sound", QStringLiteral("null"), QByteArray("not a sound")},
        {"an empty sound", QStringLiteral("null"), wav(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The thread owns itself once started. Deleting it here too would free it twice, so only
        // the QPointer is kept.
        QPointer<os::TReproduccionSonidoWav> thread = new os::TReproduccionSonidoWav(c.bytes, c.device);
        thread->start();
        EXPECT_TRUE(freesItself(thread));
    }
}

TEST(TReproduccionSonidoWav, ReproduceSonidoReturnsBeforeTheSoundHasPlayed)
{
    // Ten seconds of sound on the session's device.
    QElapsedTimer clock;
    clock.start();
    // 80000 samples at 8000 a second last ten seconds, so returning within one second shows that
    // the call does not wait for the end.
    os::ReproduceSonido(wav(80000));
    EXPECT_LT(clock.elapsed(), 1000);
    // A short sound replaces it; its thread still ends by itself.
    QPointer<os::TReproduccionSonidoWav> last = new os::TReproduccionSonidoWav(wav(80), os::TReproduccionSonidoWav::dispositivo());
    last->start();
    EXPECT_TRUE(freesItself(last));
}
