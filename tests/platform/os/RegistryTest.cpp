/*
 * Checks reading values from a text store whose sections are named by root key and path, and the
 * built-in values that answer when the store has none. A value is looked up by root, key and name,
 * and comes back as a variant that is unassigned when nothing usable is found. The built-in values
 * depend on the program's folder and on PATH, so the tests compute the expected folder themselves
 * and set PATH for one scope at a time.
 */
#include "platform/os/Registry.h"

#include "tests/support/RecordingProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>

#include <gtest/gtest.h>

using os::RootKey;
using testsupport::ScopedEnv;
using testsupport::TempDir;

namespace {

// Keys are written here with a leading backslash; the tests show that lookups also work without
// it.
const QString kHttpCommand = QStringLiteral("\\SOFTWARE\\Classes\\HTTP\\shell\\open\\command");
const QString kCurrentVersion = QStringLiteral("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion");

// The file name is fixed, so one TempDir serves for one store. The folder has to outlive the
// registry's use of the file.
os::Registry storeWith(const TempDir& dir, const QByteArray& content)
{
    return os::Registry(dir.write(QStringLiteral("registry.ini"), content));
}

} // namespace

TEST(Registry, ReadsValuesByKindWithoutRegardToCase)
{
    TempDir dir;
    // This store ends its lines with CR LF, while the other stores below use LF alone; both must
    // be read. The same key stands under two roots to show that they are kept apart.
    const auto registry = storeWith(dir,
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Velda\\Client]\r\n"
        "@=default text\r\n"
        "Carpeta=/opt/velda\r\n"
        "Intentos=dword:3\r\n"
        "Negativo=dword:-12\r\n"
        "Malo=dword:tres\r\n"
        "Binario=hex:01,02\r\n"
        "Ampliable=hex(2):25,00\r\n"
        "[HKEY_CURRENT_USER\\SOFTWARE\\Velda\\Client]\r\n"
        "Carpeta=/home/usuario\r\n");
    const QString key = QStringLiteral("\\SOFTWARE\\Velda\\Client");

    EXPECT_EQ(registry.readValue(RootKey::LocalMachine, key, QStringLiteral("Carpeta")), core::Variant(QStringLiteral("/opt/velda")));
    // Differs from the stored spelling in three ways at once: no leading backslash, one at the
    // end, and another case in both key and name.
    EXPECT_EQ(registry.readValue(RootKey::LocalMachine, QStringLiteral("software\\VELDA\\client\\"), QStringLiteral("CARPETA")),
              core::Variant(QStringLiteral("/opt/velda")));
    EXPECT_EQ(registry.readValue(RootKey::CurrentUser, key, QStringLiteral("Carpeta")), core::Variant(QStringLiteral("/home/usuario")));
    // An empty name asks for the key's default value, which the store writes as the "@" line.
    EXPECT_EQ(registry.readValue(RootKey::LocalMachine, key, QString()), core::Variant(QStringLiteral("default text")));
    EXPECT_EQ(registry.readValue(RootKey::LocalMachine, key, QStringLiteral("Intentos")), core::Variant(3));
    EXPECT_EQ(registry.readValue(RootKey::LocalMachine, key, QStringLiteral("Negativo")), core::Variant(-12));
    // A dword that is no number, the two hex kinds and a name that is not there all read as
    // unassigned, so a caller cannot tell a value of unsupported form from a missing one.
    for (const QString& name : {QStringLiteral("Malo"), QStringLiteral("Binario"), QStringLiteral("Ampliable"),
                               QStringLiteral("NoExiste")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(registry.readValue(RootKey::LocalMachine, key, name).isUnassigned());
    }
    EXPECT_TRUE(registry.readValue(RootKey::LocalMachine, QStringLiteral("\\SOFTWARE\\Otra"), QStringLiteral("Carpeta")).isUnassigned());
    // The key exists under two other roots, but a lookup does not fall through from one root to
    // another.
    EXPECT_TRUE(registry.readValue(RootKey::Users, key, QStringLiteral("Carpeta")).isUnassigned());
}

TEST(Registry, AMissingStoreHoldsOnlyTheBuiltInValues)
{
    TempDir dir;
    // The file does not exist. That is no error: the registry behaves as one with an empty store.
    const os::Registry registry(dir.file(QStringLiteral("none.ini")));
    EXPECT_TRUE(registry.readValue(RootKey::LocalMachine, QStringLiteral("\\SOFTWARE\\Velda"), QStringLiteral("x")).isUnassigned());
    EXPECT_FALSE(registry.readValue(RootKey::LocalMachine, kCurrentVersion, QStringLiteral("ProgramFilesDir")).isUnassigned());
}

TEST(Registry, TheProgramFilesFolderIsTheFolderAboveTheProgramsUnlessTheStoreSaysOtherwise)
{
    TempDir dir;
    // For a program in /opt/velda/bin the expected folder is /opt/velda. cdUp() fails when there
    // is no folder above, and the test then stops.
    QDir above(QCoreApplication::applicationDirPath());
    ASSERT_TRUE(above.cdUp());

    const os::Registry empty(dir.file(QStringLiteral("none.ini")));
    EXPECT_EQ(empty.readValue(RootKey::LocalMachine, kCurrentVersion, QStringLiteral("ProgramFilesDir")),
              core::Variant(above.absolutePath()));
    // The built-in value belongs to the local machine root alone.
    EXPECT_TRUE(empty.readValue(RootKey::CurrentUser, kCurrentVersion, QStringLiteral("ProgramFilesDir")).isUnassigned());

    // The stored value wins over the built-in one, even when it is asked for in another case.
    const auto stored = storeWith(dir, "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion]\nProgramFilesDir=/opt\n");
    EXPECT_EQ(stored.readValue(RootKey::LocalMachine, kCurrentVersion, QStringLiteral("programfilesdir")),
              core::Variant(QStringLiteral("/opt")));
}

TEST(Registry, TheBrowserCommandIsRegisteredWhenXdgOpenIsOnPath)
{
    TempDir dir;
    // Made before PATH is changed and used in both scopes. Its answer still follows PATH, so the
    // search for xdg-open has to happen at each read and not once in the constructor.
    const os::Registry registry(dir.file(QStringLiteral("none.ini")));
    {
        testsupport::RecordingProgram xdgOpen(dir, QStringLiteral("xdg-open"));
        ScopedEnv path("PATH", xdgOpen.folder());
        EXPECT_EQ(registry.readValue(RootKey::LocalMachine, kHttpCommand, QString()), core::Variant(QStringLiteral("xdg-open %1")));
        // The name "@" and the empty name both mean the default value.
        EXPECT_EQ(registry.readValue(RootKey::LocalMachine, kHttpCommand, QStringLiteral("@")),
                  core::Variant(QStringLiteral("xdg-open %1")));
    }
    {
        QDir(dir.path()).mkpath(QStringLiteral("empty"));
        ScopedEnv path("PATH", dir.file(QStringLiteral("empty")));
        EXPECT_TRUE(registry.readValue(RootKey::LocalMachine, kHttpCommand, QString()).isUnassigned());
    }
}

TEST(Registry, TheStoreIsNamedByTheEnvironmentOrLiesBesideTheProgram)
{
    TempDir dir;
    const QString file = dir.write(QStringLiteral("mine.ini"), "[HKEY_CURRENT_USER\\X]\nY=z\n");
    {
        ScopedEnv env("VELDA_REGISTRY_FILE", file);
        EXPECT_EQ(os::Registry::defaultStoreFile(), file);
        // A registry made without a file name uses the default store, so the variable must be set
        // before it is made.
        EXPECT_EQ(os::Registry().readValue(RootKey::CurrentUser, QStringLiteral("X"), QStringLiteral("Y")),
                  core::Variant(QStringLiteral("z")));
    }
    {
        // When the variable names no file, the store is registry.ini in the folder of the running
        // program, here the test binary.
        ScopedEnv env("VELDA_REGISTRY_FILE", QByteArray());
        EXPECT_EQ(os::Registry::defaultStoreFile(), QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("registry.ini")));
    }
}
