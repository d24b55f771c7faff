/*
 * Checks how the program starts: the working folder taken from the arguments, the server
 * exceptions registered, the splash shown before the main window, and the number and date formats
 * chosen from the locale. The locale is tested in child processes, since a start settles formats
 * for its whole process. The parent test launches the last test of the file once per locale and
 * reads the line it prints. Tests that really start the program cancel the login and then take
 * down the global state in a fixed order.
 */
#include "session/Arranque.h"

#include "data/TfClientDataModule.h"
#include "base/AppCom.h"
#include "base/TfSplash.h"
#include "base/gorbvisual.h"
#include "base/gorbFormatos.h"
#include "platform/remoting/ServerExceptionRegistry.h"
#include "platform/widgets/FloatFormat.h"
#include "session/TfLogin.h"
#include "session/TfMainClient.h"
#include "tests/support/ChildTest.h"
#include "tests/support/SessionGuard.h"
#include "tests/support/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

using namespace Qt::Literals::StringLiterals;

TEST(Arranque, TheLastArgumentNamingAnExistingFolderIsTheWorkingFolder)
{
    testsupport::TempDir dir;
    QDir().mkpath(dir.file(u"uno"_s));
    QDir().mkpath(dir.file(u"dos"_s));
    const QString fichero = dir.write(u"fichero.txt"_s, "x");
    const QString uno = dir.file(u"uno"_s);
    const QString dos = dir.file(u"dos"_s);
    struct Case {
        QStringList arguments;
        QString folder;
    };
    // The search goes from the last argument back. In the second case the missing folder and the
    // plain file are passed over, which leaves the first argument. The result ends in exactly one
    // slash with ".." resolved, and is empty when nothing fits.
    const Case cases[] = {
        {{uno, dos}, dos + u'/'},
        {{dos, fichero, dir.file(u"no-existe"_s)}, dos + u'/'},
        {{fichero}, QString()},
        {{dir.file(u"no-existe"_s)}, QString()},
        {{uno + u'/'}, uno + u'/'},
        {{uno + u"//"_s}, uno + u'/'},
        {{dos + u"/../dos/"_s}, dos + u'/'},
        {{}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_EQ(DirectorioDeArgumentos(c.arguments), c.folder);
    }
}

TEST(Arranque, ServerExceptionsOfTheClientsClassesArriveAsThoseClasses)
{
    RegistraExcepcionesCliente();
    const QStringList clases = remoting::ServerExceptionRegistry::instance().classNames();
    const QStringList esperadas = {u"EgoCampoRequerido"_s, u"EgoClaveDuplicada"_s, u"EgoUpdateModificado"_s, u"EgoDeleteNoExiste"_s,
                                   u"EgoNoHayConexion"_s,  u"EgoServNoConecta"_s,  u"EgoAccesoArchivo"_s,    u"EgoCambioVersion"_s};
    // Only presence is asked for, so registering further classes does not break this test.
    for (const QString& clase : esperadas)
        EXPECT_TRUE(clases.contains(clase)) << clase.toStdString();
    EXPECT_THROW(remoting::ServerExceptionRegistry::instance().raise(u"EgoCambioVersion"_s, u"otra versión"_s), EgoCambioVersion);
    // A class name nobody registered still throws, but as the general type.
    EXPECT_THROW(remoting::ServerExceptionRegistry::instance().raise(u"EgoOtraCosa"_s, u"x"_s), remoting::UnregisteredServerException);
}

TEST(Arranque, TheSplashShowsItsSecondBeforeTheMainWindow)
{
    SessionGuard guard;
    // The hook must be set before the start. The zero timer lets the click wait until the event
    // loop runs, and being tied to the dialog it is dropped if the dialog goes first.
    TfMainClient::setAlCrearLogin([](TfLogin& l) { QTimer::singleShot(0, &l, [&l] { l.bCancel->click(); }); });
    QElapsedTimer reloj;
    // Started before the program, so the time measured until the main window shows includes the
    // splash's whole stay.
    reloj.start();
    Arranca();
    ASSERT_NE(fMainClient, nullptr);
    ASSERT_NE(fSplash, nullptr);
    EXPECT_TRUE(fSplash->isVisible());
    EXPECT_EQ(fSplash->lbVer->text(), u"Ver. 0.09.04"_s);
    // The main window already exists and is the main form while the splash is up; it is just not
    // shown yet.
    EXPECT_FALSE(fMainClient->isVisible());
    EXPECT_EQ(mainForm(), fMainClient);
    ASSERT_TRUE(QTest::qWaitFor([] { return fMainClient && fMainClient->isVisible(); }, 10000));
    EXPECT_GE(reloj.elapsed(), SplashDurationMs);
    // The cancelled login ends the session, and the global pointer turns null when the window is
    // gone.
    EXPECT_TRUE(QTest::qWaitFor([] { return fMainClient == nullptr; }, 10000));
    EXPECT_EQ(fSplash, nullptr);
    delete fClientDataModule;
    // The hook is static and would act on the login of a later test in this process.
    TfMainClient::setAlCrearLogin({});
    FinalizaArranque();
}

namespace {

// A weight, an amount and a date as the program writes them once started, in one line.
QString formatosArranque()
{
    // Day 30 cannot be a month, so the text shows the order of day and month: 30/12/26 in Spanish,
    // 12/30/26 in American English.
    return widgets::FloatFormat::format(FormatoDecimales(2, QString(), false), 2.5) + u'|'
           + widgets::FloatFormat::format(FormatoImporte(u"€"_s, false, 2), 0.0) + u'|'
           + shortDateTimeText(core::DateTime::fromDate(QDate(2026, 12, 30)));
}

} // namespace

TEST(Arranque, FormatsAreSpanishWhereTheSessionNamesNoLocale)
{
    struct Case {
        const char* lang;
        QString formats;
    };
    // No locale, C, POSIX and C.UTF-8 name no language and fall back to Spanish; a named language
    // keeps its own. German shares the Spanish decimal comma, so only its date tells it apart.
    const Case cases[] = {
        {nullptr, u"2,50|0,00 €|30/12/26"_s},
        {"C", u"2,50|0,00 €|30/12/26"_s},
        {"POSIX", u"2,50|0,00 €|30/12/26"_s},
        {"C.UTF-8", u"2,50|0,00 €|30/12/26"_s},
        {"es_ES.UTF-8", u"2,50|0,00 €|30/12/26"_s},
        {"en_US.UTF-8", u"2.50|0.00 €|12/30/26"_s},
        {"de_DE.UTF-8", u"2,50|0,00 €|30.12.26"_s},
    };
    // The LC_ variables outrank LANG, so the children get them blank and LANG alone decides,
    // whatever the machine running the tests has set.
    std::vector<std::unique_ptr<testsupport::ChildTest>> hijos;
    for (const Case& c : cases)
        hijos.push_back(std::make_unique<testsupport::ChildTest>(
            u"Arranque.FormatsOfAStartedProgram"_s,
            QList<std::pair<QString, QString>>{{u"VELDA_FORMATOS_HIJO"_s, u"1"_s},
                                               {u"LANG"_s, c.lang ? QString::fromLatin1(c.lang) : QString()},
                                               {u"LC_ALL"_s, QString()},
                                               {u"LC_NUMERIC"_s, QString()},
                                               {u"LC_TIME"_s, QString()},
                                               {u"LC_MONETARY"_s, QString()},
                                               {u"LANGUAGE"_s, QString()}}));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].lang ? cases[i].lang : "LANG unset");
        // The prefix must match the one the child prints.
        EXPECT_EQ(hijos[i]->answer("FORMATOS: "), cases[i].formats);
        EXPECT_EQ(hijos[i]->exitCode(), 0);
    }
}

TEST(Arranque, FormatsOfAStartedProgram)
{
    // In a normal run of the suite this test skips itself; only the variable set by the parent
    // test makes it start the program.
    if (!qEnvironmentVariableIsSet("VELDA_FORMATOS_HIJO"))
        GTEST_SKIP() << "started by FormatsAreSpanishWhereTheSessionNamesNoLocale";
    SessionGuard guard;
    // The start changes the global date settings, so they are kept here and put back at the end.
    const DateSettings fechas = dateSettings();
    TfMainClient::setAlCrearLogin([](TfLogin& l) { QTimer::singleShot(0, &l, [&l] { l.bCancel->click(); }); });
    Arranca();
    std::printf("FORMATOS: %s\n", formatosArranque().toUtf8().constData());
    // Output to a pipe is buffered, so the line is pushed out before the rest of the run.
    std::fflush(stdout);
    // The session is still run to its end, because the parent also expects exit code 0.
    ASSERT_TRUE(QTest::qWaitFor([] { return fMainClient && fMainClient->isVisible(); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([] { return fMainClient == nullptr; }, 10000));
    delete fClientDataModule;
    TfMainClient::setAlCrearLogin({});
    FinalizaArranque();
    setDateSettings(fechas);
}
