/*
 * Checks the folder that DirectorioUsuario builds from the session's login type and codes, and
 * that the call creates it on disk. Both tests first point the application folder at a temporary
 * one and fill SesionActiva, which the function reads instead of taking the codes as arguments.
 */
#include "base/DirectorioUsuario.h"

#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "tests/support/SessionValues.h"
#include "tests/support/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

TEST(DirectorioUsuario, EachKindOfLoginHasItsFolderCreatedUnderTheKindFolder)
{
    testsupport::SessionValues guard;
    testsupport::TempDir work;
    setDirectorioAplicacion(work.path());
    const QString root = DirectorioAplicacion();

    struct Case {
        int tipo;
        const char* age;
        const char* expected;
    };
    SesionActiva.CodUsuario = QStringLiteral("ANA");
    SesionActiva.CodCliente = QStringLiteral("00042");
    SesionActiva.CodDepartamento = QStringLiteral("VENTAS");
    // A blank agency gives the bare kind folder. With an agency, type 0 adds the user, 1 the
    // client, 2 the client and department, and 3 nothing more.
    const Case cases[] = {
        {0, "  ", "ini/"},
        {0, "000123", "ini/AGE000123/USUANA/"},
        {1, "000123", "ini/AGE000123/CLI00042/"},
        {2, "000123", "ini/AGE000123/CLI00042/DEPVENTAS/"},
        {3, "000123", "ini/AGE000123/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        SesionActiva.TipoLogin = quint8(c.tipo);
        SesionActiva.CodAgencia = QString::fromLatin1(c.age);
        const QString path = DirectorioUsuario(QStringLiteral("ini"));
        EXPECT_EQ(path, root + QString::fromLatin1(c.expected));
        EXPECT_TRUE(QFileInfo(path).isDir());
    }
}

TEST(DirectorioUsuario, CodesWithSeparatorsStayInsideTheWorkingFolder)
{
    testsupport::SessionValues guard;
    testsupport::TempDir work;
    setDirectorioAplicacion(work.path() + QStringLiteral("/w"));
    SesionActiva.TipoLogin = 2;
    SesionActiva.CodAgencia = QStringLiteral("../..");
    SesionActiva.CodCliente = QStringLiteral("/etc");
    SesionActiva.CodDepartamento = QStringLiteral("..\\..");
    const QString path = DirectorioUsuario(QStringLiteral("data"));
    // Each slash or backslash becomes an underscore, so "../.." turns into the single folder name
    // "AGE.._..".
    EXPECT_EQ(path, DirectorioAplicacion() + QStringLiteral("data/AGE.._../CLI_etc/DEP.._../"));
    // Resolves dots and links on disk and gives an empty text for a missing path, so the check
    // also needs the folder to exist. The root is resolved likewise, as the temporary path may
    // itself pass through a link.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    EXPECT_TRUE(canonical.startsWith(QFileInfo(DirectorioAplicacion()).canonicalFilePath() + QLatin1Char('/'))) << canonical.toStdString();
    EXPECT_FALSE(QFileInfo::exists(work.path() + QStringLiteral("/etc")));
}
