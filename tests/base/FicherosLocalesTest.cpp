/*
 * Covers how damaged local files are handled: ApartaFichero renames a file, CompruebaTextoIni
 * rejects malformed settings, and LeeIniLocal and LeeFicheroLocal run a reader and set the file
 * aside when its content is bad. A format error ends in a false result, a renamed file and one
 * message box. Other exceptions reach the caller and leave the file in place.
 */
#include "base/FicherosLocales.h"

#include "platform/core/Exception.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

TEST(FicherosLocales, AFileSetAsideKeepsItsNameWithTheDateAndTimeAndNeverOverwritesAnother)
{
    testsupport::TempDir dir;
    const QString fichero = dir.write(u"data/VarCom.dmt"_s, "uno");
    const QString primero = ApartaFichero(fichero);
    // The suffix is eight digits of date, six of time and an optional number for a name already
    // taken.
    EXPECT_TRUE(QRegularExpression(u"^.*/data/VarCom\\.dmt\\.\\d{8}-\\d{6}(-\\d+)?$"_s).match(primero).hasMatch()) << primero.toStdString();
    EXPECT_FALSE(QFileInfo::exists(fichero));
    EXPECT_EQ(dir.read(QDir(dir.path()).relativeFilePath(primero)), QByteArray("uno"));

    // Two in the same second: the second one gets a number.
    dir.write(u"data/VarCom.dmt"_s, "dos");
    const QString segundo = ApartaFichero(fichero);
    EXPECT_NE(segundo, primero);
    EXPECT_EQ(dir.read(QDir(dir.path()).relativeFilePath(primero)), QByteArray("uno"));
    EXPECT_EQ(dir.read(QDir(dir.path()).relativeFilePath(segundo)), QByteArray("dos"));
    // The previous call moved the file away, so there is none left and the result is empty.
    EXPECT_EQ(ApartaFichero(fichero), QString()) << "nothing to set aside";
}

TEST(FicherosLocales, ASettingsFileMustBeTextOfSectionsCommentsAndKeys)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        bool valido;
    };
    // A missing last line end is accepted after a complete "Agencia=1" but not after "Usu", which
    // has no equals sign. Literals are split after hex escapes because a following letter such as
    // "a" would be read as another hex digit. The zero byte needs an explicit length, or the array
    // would end there.
    const Case cases[] = {
        {"sections and keys", "[Login]\r\nAgencia=000001\r\n\r\n; nota\r\n# otra\r\nUsuario=\r\n", true},
        {"a byte-order mark and no last line end", "\xEF\xBB\xBF[Login]\nAgencia=1", true},
        {"Windows-1252 letters", "[Sonido]\r\nSonidoOk=C:\\Se\xF1" "al.wav\r\n", true},
        {"a scrambled key with DEL", "[Claves]\r\nEnvio=a\x7f" "b\r\n", true},
        {"a control character", "[Login]\r\nAgen\x01" "cia=\r\n", false},
        {"a zero byte", QByteArray("[Login]\r\n\0\r\n", 11), false},
        {"a line cut", "[Login]\r\nAgencia=\r\nUsu", false},
        {"a section cut", "[Log", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        const QString fichero = dir.write(u"ini/login.ini"_s, c.bytes);
        // Runs before LeeIniLocal, which moves a rejected file away and would leave nothing to
        // check.
        if (c.valido)
            EXPECT_NO_THROW(CompruebaTextoIni(fichero));
        else
            EXPECT_THROW(CompruebaTextoIni(fichero), core::FormatError);
        MessageBoxRecorder cajas;
        bool leido = false;
        EXPECT_EQ(LeeIniLocal(fichero, [&] { leido = true; }), c.valido);
        // For a rejected file the reader must not run at all, so no settings are taken from a
        // damaged text.
        EXPECT_EQ(leido, c.valido);
        EXPECT_EQ(QFileInfo::exists(fichero), c.valido);
        EXPECT_EQ(cajas.boxes().size(), c.valido ? 0 : 1);
    }
}

TEST(FicherosLocales, OnlyAFailureToReadTheFileSetsItAside)
{
    testsupport::TempDir dir;
    const QString fichero = dir.write(u"data/Servers.dmt"_s, "x");
    MessageBoxRecorder cajas;
    // A runtime_error says nothing about the file's content, so it passes through with the file
    // kept and no box shown.
    EXPECT_THROW(LeeFicheroLocal(fichero, [] { throw std::runtime_error("otra cosa"); }), std::runtime_error);
    EXPECT_TRUE(QFileInfo::exists(fichero));
    EXPECT_TRUE(cajas.boxes().isEmpty());

    // The file kind selects the extra warning checked below, that unsent shipments may be inside.
    EXPECT_FALSE(LeeFicheroLocal(fichero, [] { throw core::FormatError(u"roto"_s); }, TipoFicheroLocal::EnviosLocales));
    EXPECT_FALSE(QFileInfo::exists(fichero));
    // Stops here unless there is exactly one box, since the next checks index the first.
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].title, u"Información"_s);
    EXPECT_TRUE(cajas.boxes()[0].text.startsWith(u"No se ha podido leer el fichero local \""_s + QDir::toNativeSeparators(fichero) + u"\": está dañado.\n"_s))
        << cajas.boxes()[0].text.toStdString();
    EXPECT_TRUE(cajas.boxes()[0].text.contains(u"puede contener envíos grabados sin conexión"_s));
}
