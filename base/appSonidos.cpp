/*
 * Plays the two reading sounds from bytes kept in SesionActiva and can create default sound files
 * by computing their waves. Playing goes through reproduce, which fills the session's copy on
 * first use. Installing builds each tone in memory and writes it only where no file exists.
 */
#include "base/appSonidos.h"

#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "platform/os/TReproduccionSonidoWav.h"

#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

void reproduce(const QString& fichero, std::optional<QByteArray>& datos)
{
    if (!SesionActiva.SonidosActivos)
        return;
    // An unset optional means not read yet, while an empty array means read without content, so a
    // missing file is not looked for at every reading.
    if (!datos)
        datos = LeeFichero(fichero);
    if (!datos->isEmpty())
        os::ReproduceSonido(*datos);
}

// A PCM WAV (mono, 16 bits, 8 kHz) of beeps of the frequency and length given, a short pause
// between them.
QByteArray tono(double hercios, int milisegundos, int pitidos)
{
    constexpr int muestreo = 8000;
    // 120 ms at 8000 samples a second give 960 samples; the pause below is 400 samples, or 50 ms.
    const int muestras = muestreo * milisegundos / 1000;
    const int pausa = muestreo / 20;
    QByteArray pcm;
    QDataStream datos(&pcm, QIODevice::WriteOnly);
    datos.setByteOrder(QDataStream::LittleEndian);
    for (int p = 0; p < pitidos; ++p) {
        for (int i = 0; i < muestras; ++i) {
            // Faded in and out so that it does not click.
            const double envolvente = std::min({1.0, i / 80.0, (muestras - i) / 80.0});
            datos << qint16(9000 * envolvente * std::sin(2 * M_PI * hercios * i / muestreo));
        }
        // Silence goes between beeps only, so nothing follows the last one.
        for (int i = 0; p + 1 < pitidos && i < pausa; ++i)
            datos << qint16(0);
    }
    QByteArray wav;
    QDataStream w(&wav, QIODevice::WriteOnly);
    w.setByteOrder(QDataStream::LittleEndian);
    w.writeRawData("RIFF", 4);
    // The size counts what follows this field: 36 header bytes plus the samples. 960 samples are
    // 1920 bytes, which gives 1956.
    w << quint32(36 + pcm.size());
    w.writeRawData("WAVEfmt ", 8);
    w << quint32(16) << quint16(1) << quint16(1) << quint32(muestreo) << quint32(muestreo * 2) << quint16(2) << quint16(16);
    w.writeRawData("data", 4);
    w << quint32(pcm.size());
    w.writeRawData(pcm.constData(), int(pcm.size()));
    return wav;
}

void escribeSiFalta(const QString& fichero, const QByteArray& wav)
{
    if (QFileInfo::exists(fichero))
        return;
    // QSaveFile does not create folders.
    QDir().mkpath(QFileInfo(fichero).absolutePath());
    QSaveFile f(fichero);
    // The file appears under its name only on commit, so a failed write leaves no partial file
    // that would later count as existing.
    if (f.open(QIODevice::WriteOnly) && f.write(wav) == wav.size())
        f.commit();
}

} // namespace

void InstalaSonidosDefecto(const QString& carpeta)
{
    if (carpeta.isEmpty())
        return;
    escribeSiFalta(IncluyeBarra(carpeta) + QStringLiteral("res/Ok.wav"), tono(1320, 120, 1));
    escribeSiFalta(IncluyeBarra(carpeta) + QStringLiteral("res/Error.wav"), tono(330, 250, 2));
}

void ReproduceSonidoOk()
{
    reproduce(SesionActiva.FicheroSonidoOk, SesionActiva.DatosSonidoOk);
}

void ReproduceSonidoError()
{
    reproduce(SesionActiva.FicheroSonidoError, SesionActiva.DatosSonidoError);
}
