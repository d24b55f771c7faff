// The program started as its start-up starts it (Arranca, the main window, the login against the
// stand-in server) on a working folder where one local file of the start or the login is damaged:
// it goes on, names the file, and keeps the file aside whole; a restart keeps the working folder.

#include "data/TfClientDataModule.h"
#include "base/gorbSistema.h"
#include "framework/forms/appFicherosLocales.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "platform/os/Opener.h"
#include "session/Arranque.h"
#include "session/FinProceso.h"
#include "session/TfLogin.h"
#include "session/TfMainClient.h"
#include "tests/session/SessionSupport.h"
#include "tests/support/ChildTest.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/RecordingProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SessionGuard.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString carpetaLogin = u"AGE000001/USUDEMO/"_s;

QByteArray lee(const QString& fichero)
{
    QFile f(fichero);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribe(const QString& fichero, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(fichero).path());
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// One run of the program on the working folder, with VELDA_WORK_DIR naming it (no argument does),
// the login window filled in and "Conectar" pressed; the end of the process is recorded.
class Programa {
public:
    Programa(const QString& host, const QString& carpeta)
        : m_lock("VELDA_LOCK_DIR", m_lockDir.path()), m_trabajo("VELDA_WORK_DIR", carpeta)
    {
        setFinProceso([this](int code) { salidas.append(code); });
        // Once the login window is the one waiting (a message of its showing is answered first).
        TfMainClient::setAlCrearLogin([host](TfLogin& w) {
            auto* espera = new QTimer(&w);
            QObject::connect(espera, &QTimer::timeout, &w, [&w, espera, host] {
                if (QApplication::activeModalWidget() != &w)
                    return;
                espera->stop();
                w.edHost->setText(host);
                w.edUsuario->setText(u"DEMO"_s);
                w.edPassword->setText(u"demo"_s);
                w.bOkClick();
            });
            espera->start(10);
        });
        Arranca();
        m_listo = QTest::qWaitFor([this] { return !salidas.isEmpty() || (fMainClient && fMainClient->BuscaConfUsuario()); }, 60000);
    }
    ~Programa()
    {
        if (fMainClient) {
            cajas.queue(QMessageBox::Yes);
            fMainClient->close();
            EXPECT_TRUE(QTest::qWaitFor([] { return fMainClient == nullptr; }, 10000));
        }
        delete fClientDataModule;
        TfMainClient::setAlCrearLogin({});
        setFinProceso({});
        LiberaSesionUnica();
        FinalizaArranque();
        setDirectorioAplicacion(QString());
    }
    Programa(const Programa&) = delete;
    Programa& operator=(const Programa&) = delete;

    // The session is working: the set-up ran to its end and nothing ended the process.
    bool trabaja() const { return m_listo && salidas.isEmpty() && fMainClient && fMainClient->BuscaConfUsuario(); }

    SessionGuard guard;
    MessageBoxRecorder cajas;
    QList<int> salidas;

private:
    testsupport::TempDir m_lockDir;
    testsupport::ScopedEnv m_lock;
    testsupport::ScopedEnv m_trabajo;
    bool m_listo = false;
};

// A working folder as a first login leaves it (server lists, login rows, cached tables, the window
// profiles, the last login) and the workstation's settings, made once per test process by a child
// process (the start-up runs once in a process).
const testsupport::TempDir& plantilla(const testsupport::VeldaServer& server)
{
    static testsupport::TempDir carpeta;
    static bool hecha = false;
    if (!hecha) {
        hecha = true;
        escribe(carpeta.file(u"ini/general.ini"_s), "[Impresion]\r\nImpresora=\r\nEtiqueta=0\r\n[Conexion]\r\nSegundosSinRespuesta=30\r\n");
        testsupport::ChildTest hijo(u"Arranque.PlantillaChild"_s,
                                    {{u"VELDA_PLANTILLA_FOLDER"_s, carpeta.path()}, {u"VELDA_PLANTILLA_URL"_s, server.baseUrl()}});
        EXPECT_EQ(hijo.answer("plantilla: "), u"hecha"_s);
        EXPECT_EQ(hijo.exitCode(60000), 0);
    }
    return carpeta;
}

void copiaCarpeta(const QString& origen, const QString& destino)
{
    QDirIterator it(origen, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString fichero = it.next();
        const QString copia = destino + u'/' + QDir(origen).relativeFilePath(fichero);
        QDir().mkpath(QFileInfo(copia).path());
        QFile::copy(fichero, copia);
    }
}

struct Dano {
    const char* nombre;
    std::function<QByteArray(const QByteArray&)> aplica;
};

// A cut inside a line: a settings file cut where a line ends is only a shorter one, whose missing
// keys take their defaults.
const Dano danos[] = {
    {"Truncado", [](const QByteArray& b) { return b.left(b.size() / 2 + 1); }},
    {"BitCambiado",
     [](const QByteArray& b) {
         QByteArray d = b;
         d[0] = char(d[0] ^ 0x01);
         return d;
     }},
};

struct Caso {
    const char* nombre;
    QString fichero; // in the working folder
};

const Caso casos[] = {
    {"Servers", u"data/Servers.dmt"_s},
    {"VarCom", u"data/VarCom.dmt"_s},
    {"UsuLogin", u"data/tbUsuLogin.dmt"_s},
    {"Version", u"data/"_s + carpetaLogin + u"tbVersion.dmt"_s},
    {"ConfTablasLocales", u"data/"_s + carpetaLogin + u"ConfTablasLocales.dmt"_s},
    {"TablaLocal", u"data/"_s + carpetaLogin + u"tbConsPobla.dmt"_s},
    {"EnviosLocales", u"data/"_s + carpetaLogin + u"tbEnviosLocal.dmt"_s},
    {"GeneralIni", u"ini/general.ini"_s},
    {"LoginIni", u"ini/login.ini"_s},
    {"PerfilVentana", u"ini/fMainClient.ini"_s},
    {"PerfilVentanaLogin", u"ini/"_s + carpetaLogin + u"fMainClient.ini"_s},
    {"PerfilLogin", u"ini/fLogin.ini"_s},
    {"Barras", u"ini/"_s + carpetaLogin + u"bmngMainAge.ini"_s},
};

void PrintTo(const Caso& caso, std::ostream* os)
{
    *os << caso.fichero.toStdString();
}

void PrintTo(const Dano& dano, std::ostream* os)
{
    *os << dano.nombre;
}

class FicherosDanados : public ::testing::TestWithParam<std::tuple<Caso, Dano>> {};

} // namespace

TEST_P(FicherosDanados, TheProgramGoesOnNamesTheFileAndKeepsItAsideWhole)
{
    const auto& [caso, dano] = GetParam();
    testsupport::VeldaServer server([] {
        testsupport::VeldaServer::Options o;
        o.demo = true;
        o.arguments = {u"--demo-lookups"_s};
        return o;
    }());
    const testsupport::TempDir& base = plantilla(server);
    testsupport::TempDir carpeta;
    copiaCarpeta(base.path(), carpeta.path());
    const QString fichero = carpeta.file(caso.fichero);
    if (caso.fichero.endsWith(u"tbEnviosLocal.dmt"_s))
        sessiontest::EscribeEnviosLocales(fichero, {u"9000000001"_s, u"9000000002"_s});
    const QByteArray sano = lee(fichero);
    ASSERT_FALSE(sano.isEmpty()) << "the first login leaves " << caso.fichero.toStdString();
    const QByteArray danado = dano.aplica(sano);
    escribe(fichero, danado);

    Programa programa(server.baseUrl(), carpeta.path());
    const QStringList textos = programa.cajas.texts();
    ASSERT_TRUE(programa.trabaja()) << textos.join(u'|').toStdString();
    const QString nombre = QDir::toNativeSeparators(fichero);
    const auto nombrado = std::find_if(textos.begin(), textos.end(), [&](const QString& t) { return t.contains(nombre); });
    ASSERT_NE(nombrado, textos.end()) << textos.join(u'|').toStdString();
    EXPECT_EQ(textos.size(), 1) << textos.join(u'|').toStdString();

    const QStringList apartados = QDir(QFileInfo(fichero).path()).entryList({QFileInfo(fichero).fileName() + u".*"_s}, QDir::Files);
    ASSERT_EQ(apartados.size(), 1);
    const QString apartado = QFileInfo(fichero).path() + u'/' + apartados[0];
    EXPECT_TRUE(nombrado->contains(QDir::toNativeSeparators(apartado))) << nombrado->toStdString();
    EXPECT_EQ(lee(apartado), danado) << "set aside whole";
    for (const auto& e : server.callLog())
        EXPECT_NE(e.method, u"GrabaEnviosSC"_s) << "nothing of a damaged offline file is sent";
}

INSTANTIATE_TEST_SUITE_P(Arranque, FicherosDanados, ::testing::Combine(::testing::ValuesIn(casos), ::testing::ValuesIn(danos)),
                         [](const ::testing::TestParamInfo<FicherosDanados::ParamType>& info) {
                             return std::string(std::get<0>(info.param).nombre) + std::get<1>(info.param).nombre;
                         });

// Started by the test above: a first login on the folder, its window profiles saved.
TEST(Arranque, PlantillaChild)
{
    const QString carpeta = qEnvironmentVariable("VELDA_PLANTILLA_FOLDER");
    if (carpeta.isEmpty())
        GTEST_SKIP() << "run by FicherosDanados";
    bool trabaja = false;
    {
        Programa programa(qEnvironmentVariable("VELDA_PLANTILLA_URL"), carpeta);
        trabaja = programa.trabaja();
        EXPECT_TRUE(trabaja) << programa.cajas.texts().join(u'|').toStdString();
        if (trabaja)
            fMainClient->accion(u"miGrabaPreferencias"_s)->trigger();
    }
    if (trabaja)
        std::printf("plantilla: hecha\n");
    std::fflush(stdout);
}

TEST(Arranque, WithoutAFolderArgumentTheProgramWorksInTheDefaultFolderAndARestartKeepsItsFolder)
{
    testsupport::TempDir dir;
    // The default: VELDA_WORK_DIR, else the folder under the home one; made when missing.
    {
        testsupport::ScopedEnv trabajo("VELDA_WORK_DIR", dir.file(u"trabajo"_s));
        EXPECT_EQ(DirectorioTrabajoDefecto(), dir.file(u"trabajo"_s) + u'/');
        EXPECT_TRUE(QFileInfo(dir.file(u"trabajo"_s)).isDir());
        testsupport::ScopedEnv sinTrabajo("VELDA_WORK_DIR", QString());
        EXPECT_EQ(DirectorioTrabajoDefecto(), QDir::homePath() + u"/.local/share/velda-demo/"_s);
        EXPECT_NE(DirectorioTrabajoDefecto(), IncluyeBarra(QCoreApplication::applicationDirPath()));
    }
    // A restart starts the program with the working folder as its argument, which the new process
    // takes as its working folder again.
    const QString carpeta = dir.file(u"carpeta con espacios"_s);
    QDir().mkpath(carpeta);
    testsupport::RecordingProgram programa(dir, u"VeldaClient"_s);
    const QString reinicioAnterior = os::Opener::restartProgram();
    os::Opener::setRestartProgram(programa.program());
    setDirectorioAplicacion(carpeta);
    ASSERT_TRUE(os::Opener::startAgain(ArgumentosReinicio()));
    const QStringList argumentos = programa.waitForArguments().split(u'\n', Qt::SkipEmptyParts);
    os::Opener::setRestartProgram(reinicioAnterior);
    setDirectorioAplicacion(QString());
    EXPECT_EQ(argumentos, QStringList{carpeta + u'/'});
    EXPECT_EQ(DirectorioDeArgumentos(argumentos), carpeta + u'/');
}
