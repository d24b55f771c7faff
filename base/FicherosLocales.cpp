/*
 * Runs a caller's reading function and turns an unreadable local file into a renamed one plus a
 * message. LeeIniLocal puts a text check in front of the caller's function and passes both to
 * LeeFicheroLocal. The handler there decides whether the exception concerns the file itself; if
 * so, ApartaFicheroDanado renames the file and informs the user, and the caller sees only false.
 */
#include "base/FicherosLocales.h"

#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "platform/core/Exception.h"
#include "platform/core/Translator.h"
#include "platform/dataset/DatasetError.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr core::ResString rsFicheroDanado{"No se ha podido leer el fichero local \"%1\": está dañado."};
constexpr core::ResString rsFicheroApartado{"Se ha apartado como \"%1\" y el programa continúa con los valores por defecto."};
constexpr core::ResString rsEnviosApartados{
    "Se ha apartado entero como \"%1\": consérvelo, puede contener envíos grabados sin conexión. El programa continúa."};
constexpr core::ResString rsFicheroNoApartado{"No se ha podido apartar; el programa continúa con los valores por defecto."};

QString nativo(const QString& fichero)
{
    return QDir::toNativeSeparators(QFileInfo(fichero).absoluteFilePath());
}

// A failure to read or decode a file, as against one of what its content is used for.
bool ilegible(const core::Exception& e)
{
    // The casts match derived classes too. A kind of exception missing from this list leaves the
    // file in place and goes on to the caller.
    return dynamic_cast<const core::IoError*>(&e) || dynamic_cast<const core::FormatError*>(&e) ||
           dynamic_cast<const core::ConversionError*>(&e) || dynamic_cast<const dataset::DatasetError*>(&e);
}

} // namespace

QString FicheroConfiguracionLocal()
{
    return DirectorioAplicacion() + u"ini/general.ini"_s;
}

QString ApartaFichero(const QString& fichero)
{
    const QString base = fichero + u'.' + QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
    QString destino = base;
    // QFile::rename does not overwrite, so a free name is sought first: if the stamped name is
    // taken, "-2" is tried, then "-3".
    for (int n = 2; QFileInfo::exists(destino); ++n)
        destino = base + u'-' + QString::number(n);
    return QFile::rename(fichero, destino) ? destino : QString();
}

void ApartaFicheroDanado(const QString& fichero, TipoFicheroLocal tipo)
{
    const QString destino = ApartaFichero(fichero);
    // Each text gets its own path before the two are joined, so the second "%1" cannot take the
    // first path.
    QString texto = rsFicheroDanado.text().arg(nativo(fichero)) + u'\n';
    if (destino.isEmpty())
        texto += rsFicheroNoApartado.text();
    else
        texto += (tipo == TipoFicheroLocal::EnviosLocales ? rsEnviosApartados : rsFicheroApartado).text().arg(nativo(destino));
    MuestraMensaje(rsgInformacion, texto, MB_ICONINFORMATION, MB_OK);
}

bool LeeFicheroLocal(const QString& fichero, const std::function<void()>& lee, TipoFicheroLocal tipo)
{
    try {
        // Whatever lee had stored before it threw stays stored; nothing is rolled back here.
        lee();
        return true;
    } catch (const core::Exception& e) {
        // The bare throw passes on the same exception with its derived type intact.
        if (!ilegible(e))
            throw;
        // Objects local to lee are already destroyed here, so a QFile it held is closed before the
        // rename, which Windows can refuse for an open file.
        ApartaFicheroDanado(fichero, tipo);
    }
    return false;
}

void CompruebaTextoIni(const QString& fichero)
{
    QFile file(fichero);
    if (!file.open(QIODevice::ReadOnly))
        throw core::IoError(u"Cannot read \"%1\""_s.arg(fichero));
    QByteArray bytes = file.readAll();
    // With the UTF-8 mark left in, a first line such as "[General]" would not start with "[" and
    // the file would be rejected.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const auto control = [](char c) {
        // char may be signed; without the cast, bytes from 0x80 up, such as accented letters,
        // would be negative and count as control characters.
        const auto b = static_cast<unsigned char>(c);
        // DEL is no damage: the scrambled keys of the profiles may hold it.
        return b < 0x20 && b != '\t' && b != '\n' && b != '\r';
    };
    if (std::any_of(bytes.begin(), bytes.end(), control))
        throw core::FormatError(u"\"%1\" is not a text file"_s.arg(fichero));
    // Each line a section, a comment or a key with its value: a cut one is neither.
    for (const QByteArray& linea : bytes.split('\n')) {
        // Trimming also drops the "\r" that splitting at "\n" leaves, so a section line ends with
        // "]".
        const QByteArray line = linea.trimmed();
        // "Modelo=3" and "[Etiquetas]" pass, while "Mod" and "[Etiq" fail.
        const bool valida = line.isEmpty() || line.startsWith(';') || line.startsWith('#') || line.contains('=') ||
                            (line.startsWith('[') && line.endsWith(']'));
        if (!valida)
            throw core::FormatError(u"\"%1\" has a line that is no setting"_s.arg(fichero));
    }
}

bool LeeIniLocal(const QString& fichero, const std::function<void()>& lee)
{
    // The check runs inside the guarded function, so its exceptions set the file aside as well. A
    // missing file takes the same path, since it cannot be opened either.
    return LeeFicheroLocal(fichero, [&] {
        CompruebaTextoIni(fichero);
        lee();
    });
}
