/*
 * Checks that a session plays its success and error sounds from files read once, and that a new
 * folder is given default ones. Nothing is heard: a registered SoundSink collects the bytes to be
 * played. Paths, kept contents and the on/off switch live in the global SesionActiva, which both
 * tests change under a SesionActivaGuard.
 */
#include "base/appSonidos.h"

#include "base/appGlobales.h"
#include "platform/core/Registry.h"
#include "platform/os/TReproduccionSonidoWav.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TempDir.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(appSonidosTest, EachFileIsReadOnceAndAMissingOnePlaysNothing)
{
    testsupport::SesionActivaGuard session;
    testsupport::TempDir dir;
    QList<QByteArray> played;
    // played is declared first and so outlives the registration, whose function writes to it by
    // reference.
    const core::Registration sink = core::registerOne(os::SoundSink{[&played](const QByteArray& wav) { played.append(wav); }});
    SesionActiva.FicheroSonidoOk = dir.write(u"res/Ok.wav"_s, QByteArray("RIFF-ok"));
    SesionActiva.FicheroSonidoError = dir.file(u"res/Error.wav"_s);

    ReproduceSonidoOk();
    ReproduceSonidoError();
    EXPECT_EQ(played, QList<QByteArray>{"RIFF-ok"});

    // The contents stay for the session: a changed or new file is not read again.
    dir.write(u"res/Ok.wav"_s, QByteArray("RIFF-nuevo"));
    dir.write(u"res/Error.wav"_s, QByteArray("RIFF-error"));
    ReproduceSonidoOk();
    // The file exists by now, but its earlier absence was remembered as well, so nothing is
    // played.
    ReproduceSonidoError();
    EXPECT_EQ(played, (QList<QByteArray>{"RIFF-ok", "RIFF-ok"}));

    SesionActiva.SonidosActivos = false;
    ReproduceSonidoOk();
    EXPECT_EQ(played.size(), 2) << "the sound switch is off";

    SesionActiva.SonidosActivos = true;
    // Emptying the kept contents is what makes the next call go back to the file, which was
    // written further up.
    SesionActiva.DatosSonidoError.reset();
    ReproduceSonidoError();
    EXPECT_EQ(played.last(), QByteArray("RIFF-error")) << "a new session reads the file";
}

// A new working folder gets the two sounds, each a PCM WAV of its own, so that a wrong label is
// heard with the settings' defaults; a file the user put there stays.
TEST(appSonidosTest, ANewWorkingFolderGetsTheTwoSoundsAndKeepsTheUsersOwn)
{
    testsupport::SesionActivaGuard session;
    testsupport::TempDir dir;
    dir.write(u"res/Ok.wav"_s, QByteArray("RIFF-propio"));
    InstalaSonidosDefecto(dir.path());
    QFile ok(dir.file(u"res/Ok.wav"_s));
    ASSERT_TRUE(ok.open(QIODevice::ReadOnly));
    EXPECT_EQ(ok.readAll(), QByteArray("RIFF-propio"));
    QFile error(dir.file(u"res/Error.wav"_s));
    ASSERT_TRUE(error.open(QIODevice::ReadOnly));
    const QByteArray wav = error.readAll();
    // A plain PCM WAV header takes 44 bytes: "RIFF" and a size, "WAVEfmt " from 8, then "data" at
    // 36 with its size at 40. What lies beyond 44 is samples.
    ASSERT_GT(wav.size(), 44);
    EXPECT_TRUE(wav.startsWith("RIFF"));
    EXPECT_EQ(wav.mid(8, 8), QByteArray("WAVEfmt "));
    EXPECT_EQ(wav.mid(36, 4), QByteArray("data"));

    testsupport::TempDir nueva;
    InstalaSonidosDefecto(nueva.path());
    QList<QByteArray> played;
    const core::Registration sink = core::registerOne(os::SoundSink{[&played](const QByteArray& w) { played.append(w); }});
    SesionActiva.FicheroSonidoOk = nueva.file(u"res/Ok.wav"_s);
    SesionActiva.FicheroSonidoError = nueva.file(u"res/Error.wav"_s);
    // New paths are not enough by themselves: contents already kept would be played in place of
    // these files.
    SesionActiva.DatosSonidoOk.reset();
    SesionActiva.DatosSonidoError.reset();
    ReproduceSonidoOk();
    ReproduceSonidoError();
    ASSERT_EQ(played.size(), 2);
    EXPECT_NE(played[0], played[1]);
    EXPECT_TRUE(played[1].startsWith("RIFF"));
}
