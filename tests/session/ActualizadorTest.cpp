/*
 * Starts an external updater and checks what reaches it. The Program Files folder comes from a
 * registry file named in VELDA_REGISTRY_FILE, and a recording program placed there notes its
 * arguments; without it, a message box is expected.
 */
#include "session/Actualizador.h"

#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/RecordingProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A registry whose Program Files folder is the given one.
QString registro(const testsupport::TempDir& dir, const QString& programFiles)
{
    // Returns the path of the file written, ready for the environment variable.
    return dir.write(u"registry.ini"_s,
                     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion]\nProgramFilesDir=" + programFiles.toUtf8() + "\n");
}

} // namespace

TEST(Actualizador, EachArgumentStaysOneArgumentAndNoShellReadsThem)
{
    testsupport::TempDir dir;
    testsupport::RecordingProgram updater(dir, u"VeldaUpdater"_s);
    QDir().mkpath(dir.file(u"Programas"_s));
    // The updater is looked up in a folder of its own name under Program Files, so the link makes
    // the recorder appear there.
    QFile::link(updater.folder(), dir.file(u"Programas/VeldaUpdater"_s));
    testsupport::ScopedEnv env("VELDA_REGISTRY_FILE", registro(dir, dir.file(u"Programas"_s)));
    ASSERT_TRUE(ExisteActualizador(u"VeldaUpdater"_s));
    const QString ruta = u"/opt/mi cliente/VeldaClient"_s;
    const QString paquete = u"https://updates.example.net/p?a=1&b=$(rm -rf x);`id`"_s;
    EXPECT_TRUE(ArrancaActualizador(u"Velda \"Client\""_s, u"0.10.00"_s, ruta, paquete, u"VeldaUpdater"_s));
    // The recorder gives one argument per line. Splitting ruta at its space would add a line, and
    // a shell would have changed the $(...) and backquoted parts.
    EXPECT_EQ(updater.waitForArguments(), u"Velda \"Client\"\n0.10.00\n"_s + ruta + u'\n' + paquete + u'\n');
}

TEST(Actualizador, AMissingUpdaterIsToldAndNothingStarts)
{
    testsupport::TempDir dir;
    // This folder exists but holds no VeldaUpdater.
    testsupport::ScopedEnv env("VELDA_REGISTRY_FILE", registro(dir, dir.path()));
    EXPECT_FALSE(ExisteActualizador(u"VeldaUpdater"_s));
    MessageBoxRecorder boxes;
    EXPECT_FALSE(ArrancaActualizador(u"t"_s, u"v"_s, u"p"_s, u"u"_s, u"VeldaUpdater"_s));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, u"Información"_s);
    EXPECT_EQ(boxes.boxes()[0].text, u"No se encuentra el software de actualización de VeldaUpdater. Por favor, instáleselo."_s);
}
