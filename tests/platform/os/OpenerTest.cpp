#include "platform/os/Opener.h"

#include "platform/core/Exception.h"
#include "tests/support/PythonRunner.h"
#include "tests/support/RecordingProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

using testsupport::RecordingProgram;
using testsupport::ScopedEnv;
using testsupport::TempDir;

TEST(Opener, OnlyHttpAndHttpsAddressesWithAHostAreWebAddresses)
{
    const struct {
        const char* address;
        bool web;
    } cases[] = {
        {"http://velda.example.net", true},
        {"https://velda.example.net/mapaSeguimiento/ABC?x=1", true},
        {"HTTPS://VELDA.EXAMPLE.NET/", true},
        {"ftp://velda.example.net", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:a@example.net", false},
        {"http://", false},
        {"velda.example.net", false},
        {"/tmp/informe.pdf", false},
        {"", false},
        {"https://velda.example.net/a b", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(os::Opener::isWebUrl(QString::fromUtf8(c.address)), c.web);
    }
}

TEST(Opener, OpensAWebAddressWithXdgOpenAsOneArgument)
{
    TempDir dir;
    RecordingProgram xdgOpen(dir, QStringLiteral("xdg-open"));
    // The variable names just this folder while the scope lasts, so a real xdg-open elsewhere on
    // the machine is not found and no browser opens.
    ScopedEnv path("PATH", xdgOpen.folder());

    // The query holds what a shell would act on, & and $(id), and the escape %C3%B1. The recorded
    // line must equal the input, so neither a shell nor a decoding step may come between.
    EXPECT_TRUE(os::Opener::openUrl(QStringLiteral("https://velda.example.net/mapa?x=1&y=%C3%B1&z=$(id)")));
    EXPECT_EQ(xdgOpen.waitForArguments(), QStringLiteral("https://velda.example.net/mapa?x=1&y=%C3%B1&z=$(id)\n"));
}

TEST(Opener, RefusesOtherAddressesWithoutStartingAnything)
{
    TempDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("empty"));
    ScopedEnv path("PATH", dir.file(QStringLiteral("empty")));
    // Nothing is started, so the missing xdg-open is no error.
    EXPECT_FALSE(os::Opener::openUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_FALSE(os::Opener::openUrl(QStringLiteral("--help")));
    // This address passes the check and so gets as far as the missing xdg-open, which throws. It
    // also shows that the two refusals above returned before the lookup.
    EXPECT_THROW(os::Opener::openUrl(QStringLiteral("https://velda.example.net")), core::IoError);
}

TEST(Opener, OpensAFileAndFailsWhenXdgOpenIsMissing)
{
    TempDir dir;
    const QString file = dir.write(QStringLiteral("docs/informe con blancos.pdf"), "%PDF");
    {
        // The inner scope ends the first PATH setting before the second one is made below.
        RecordingProgram xdgOpen(dir, QStringLiteral("xdg-open"));
        ScopedEnv path("PATH", xdgOpen.folder());
        os::Opener::openFile(file);
        EXPECT_EQ(xdgOpen.waitForArguments(), file + QLatin1Char('\n'));
    }
    QDir(dir.path()).mkpath(QStringLiteral("empty"));
    ScopedEnv path("PATH", dir.file(QStringLiteral("empty")));
    EXPECT_THROW(os::Opener::openFile(file), core::IoError);
}

TEST(Opener, StartsAProgramDetachedWithItsArguments)
{
    TempDir dir;
    RecordingProgram program(dir, QStringLiteral("programa"));
    EXPECT_TRUE(os::Opener::startDetached(program.program(), {QStringLiteral("a b"), QStringLiteral("$(c)")}));
    EXPECT_EQ(program.waitForArguments(), QStringLiteral("a b\n$(c)\n"));
    // A program that cannot be started is reported by false here, whereas a missing xdg-open
    // throws.
    EXPECT_FALSE(os::Opener::startDetached(dir.file(QStringLiteral("no-such-program")), {}));
}

TEST(Opener, RestartStartsTheProgramAgainWithTheArgumentsGivenAndExitsWithZero)
{
    struct Case {
        QStringList arguments;
        // The number of arguments, then each on a line of its own with no newline at the end: one
        // argument gives "1\n/tmp/una carpeta/", none gives "0".
        QByteArray recorded;
    };
    const Case cases[] = {
        {{}, "0"},
        {{QStringLiteral("/tmp/una carpeta/")}, "1\n/tmp/una carpeta/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recorded.constData());
        TempDir dir;
        const QString marker = dir.file(QStringLiteral("restarted"));
        ScopedEnv env("VELDA_RESTART_MARKER", marker);
        // The exit code is that of the first process, which hands over to a second one; the marker
        // is written by that second process, perhaps after this call has returned.
        EXPECT_EQ(testsupport::runProgram(QStringLiteral(VELDA_RESTART_HELPER), QStringList{QStringLiteral("--restart")} + c.arguments), 0);
        // The helper writes under another name and renames the file when it is complete, so a
        // marker that exists can be read at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(marker); }, 10000));
        QFile f(marker);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.recorded);
    }
}
