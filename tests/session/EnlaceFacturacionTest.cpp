/*
 * Checks that a text request naming a shipment ends in one call to the registered shipment opener,
 * and that other input ends in none. The first test sends bytes through a real local socket with
 * socat and waits for the opening to reach the UI thread. The second hands messages straight to
 * the parser, with no socket started. Both read the outcome from a recording opener, which has to
 * be registered before a request is handled.
 */
#include "session/EnlaceFacturacion.h"

#include "base/appGlobales.h"
#include "framework/forms/AbridorEnvios.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The shipments folder's opener, noting each opening and the thread it ran on.
class RecordingOpener final : public AbridorEnvios {
public:
    RecordingOpener() : registration(core::registerOne<AbridorEnvios*>(this)) {}

    void AbreEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura Modo,
                   const QString& Pestana) override
    {
        openings.append(QStringList{AgeCargo, AgeOri, Albaran, Pestana});
        modes.append(Modo);
        // Noted at call time, since the thread can't be told afterwards from the recorded
        // arguments.
        onUiThread.append(QThread::currentThread() == qApp->thread());
    }
    QWidget* FormularioEnvios() const override { return nullptr; }

    QList<QStringList> openings;
    QList<TModoApertura> modes;
    QList<bool> onUiThread;
    // Declared last, so it is built after the lists that AbreEnvio fills and destroyed before
    // them.
    core::Registration registration;
};

// Member order matters: the runtime directory is redirected to the temporary one before the link
// is built and started, and the link is destroyed before the opener, window and directory.
struct Link {
    Link() : env("XDG_RUNTIME_DIR", dir.path()), enlace(&window) { EXPECT_TRUE(enlace.Inicia()); }

    void write(const QByteArray& bytes)
    {
        QProcess socat;
        socat.start(u"socat"_s, {u"-u"_s, u"-"_s, u"UNIX-CONNECT:"_s + enlace.Servidor().path()});
        ASSERT_TRUE(socat.waitForStarted());
        socat.write(bytes);
        // End of input is what lets the one-way socat exit; without it the wait below would time
        // out.
        socat.closeWriteChannel();
        ASSERT_TRUE(socat.waitForFinished(10000));
        ASSERT_EQ(socat.exitCode(), 0);
    }

    testsupport::TempDir dir;
    testsupport::ScopedEnv env;
    QWidget window;
    RecordingOpener opener;
    EnlaceFacturacion enlace;
};

QByteArray request(const QByteArray& code)
{
    return PipeIdentificador.toLatin1() + ";CargaAlbMantEnv;" + code;
}

} // namespace

TEST(EnlaceFacturacion, TheInvoicingApplicationOpensAShipmentOnTheUiThread)
{
    if (QStandardPaths::findExecutable(u"socat"_s).isEmpty())
        GTEST_SKIP() << "socat is not installed";
    Link l;
    EXPECT_TRUE(l.enlace.Servidor().path().endsWith(u"/VELDA_DELEGACION"_s));
    // Ignored ones first: each is read before the next connection's message.
    l.write(PipeIdentificador.toLower().toLatin1() + ";CargaAlbMantEnv;0000010000020000000001");
    l.write(request("0000010000020000000001;cuarto campo"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !l.opener.openings.isEmpty(); }, 10000));
    // The 22 characters split 6+6+10 into 000001, 000002 and 0000000001, and the fourth field
    // leaves no trace. One entry also shows that the lower-case identifier sent earlier opened
    // nothing.
    EXPECT_EQ(l.opener.openings, (QList<QStringList>{{u"000001"_s, u"000002"_s, u"0000000001"_s, u"tsEnvio"_s}}));
    EXPECT_EQ(l.opener.modes, QList<TModoApertura>{TModoApertura::moaEnvio});
    EXPECT_EQ(l.opener.onUiThread, QList<bool>{true});

    // A request past the length limit is dropped whole.
    l.write(request("0000090000090000000009;" + QByteArray(os::LocalMessageServer::MaxMessage, 'x')));
    // A valid request follows, so the second opening being this one proves the long one left
    // nothing behind.
    l.write(request("0000030000040000000002"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.opener.openings.size() == 2; }, 10000));
    EXPECT_EQ(l.opener.openings[1], (QStringList{u"000003"_s, u"000004"_s, u"0000000002"_s, u"tsEnvio"_s}));
}

TEST(EnlaceFacturacion, DropsWhatIsNotARequestOfTheSystem)
{
    QWidget window;
    RecordingOpener opener;
    EnlaceFacturacion enlace(&window);
    const QByteArray id = PipeIdentificador.toLatin1();
    const QList<QByteArray> dropped = {
        "",
        id + ";CargaAlbMantEnv",
        "6F3B2A9C-41D7-4E85-B0C2-000000000000;CargaAlbMantEnv;0000010000020000000001",
        id.toLower() + ";CargaAlbMantEnv;0000010000020000000001",
        id + ";cargaalbmantenv;0000010000020000000001",
        id + ";CargaEnvioMantAlb;0000010000020000000001",
        id + ";CargaAlbMantEnv;000001      0000000001",
        id + ";CargaAlbMantEnv;000001000002",
        id + ";CargaAlbMantEnv;",
    };
    for (const QByteArray& m : dropped) {
        SCOPED_TRACE(m.toStdString());
        enlace.EjecutaPeticion(m);
        // The opener is shared by all rounds, and the call is direct, so no wait is needed.
        EXPECT_TRUE(opener.openings.isEmpty());
    }
    // Blanks inside the parts are passed on as they are.
    enlace.EjecutaPeticion(id + ";CargaAlbMantEnv;000001000002000042    ");
    EXPECT_EQ(opener.openings, (QList<QStringList>{{u"000001"_s, u"000002"_s, u"000042    "_s, u"tsEnvio"_s}}));
}
