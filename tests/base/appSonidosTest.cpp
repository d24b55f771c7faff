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
    ReproduceSonidoError();
    EXPECT_EQ(played, (QList<QByteArray>{"RIFF-ok", "RIFF-ok"}));

    SesionActiva.SonidosActivos = false;
    ReproduceSonidoOk();
    EXPECT_EQ(played.size(), 2) << "the sound switch is off";

    SesionActiva.SonidosActivos = true;
    SesionActiva.DatosSonidoError.reset();
    ReproduceSonidoError();
    EXPECT_EQ(played.last(), QByteArray("RIFF-error")) << "a new session reads the file";
}
