// The backup delivery notes as a clerk prints them by keyboard alone: the real program against
// velda-server --demo --demo-lookups, which writes each branch's backup file of today's notes
// (--delivery-backup), offscreen, every step a key sent to the focused widget. "Reparto",
// "Informes", "Impresión de albaranes de entrega backup" prints the branch's notes from the file
// on disk ("Especificar fichero local") or downloaded from a loopback FTPS server that the
// general variables name; the bad inputs that matter: a local file that does not exist, a delivery
// date the file does not hold. No value
// of the FTP site reaches the working folder. Any message box the road does not expect and any
// English text fails it.

#include "data/AppComCanales.h"
#include "distribution/prints/TfImprAlbEntBackup.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/remoting/HttpChannel.h"
#include "platform/widgets/DateEdit.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/FtpServer.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QDirIterator>
#include <QtGui/QAction>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

const QString kClaveFtpRoad = u"clave-road-4K"_s;
const QString kUsuarioFtpRoad = u"usuario-road"_s;

enum class PasoBackup { Local, Ftps, Inexistente, OtroDia };

struct CasoBackup {
    const char* name;
    PasoBackup paso;
    const char* usuario;
};

const CasoBackup casosBackup[] = {
    {"FicheroLocalSucursal", PasoBackup::Local, "DEMO"},
    {"FtpsSucursal", PasoBackup::Ftps, "DEMO"},
    {"FtpsAdministrador", PasoBackup::Ftps, "ADM01"},
    {"FicheroLocalInexistente", PasoBackup::Inexistente, "DEMO"},
    {"FtpsOtroDia", PasoBackup::OtroDia, "DEMO"},
};

void PrintTo(const CasoBackup& caso, std::ostream* os)
{
    *os << caso.name;
}

class ImprAlbEntBackupRoad : public CaminoSesion<CasoBackup> {
protected:
    // The demo server writing the backup files, with the general variables of the FTPS server
    // that holds the demo branch's.
    static void SetUpTestSuite()
    {
        s_ftp = new testsupport::FtpServer(opcionesFtp());
        s_copias = new testsupport::TempDir();
        testsupport::VeldaServer::Options options = opcionesDemo();
        options.arguments << u"--delivery-backup"_s << s_copias->path();
        for (const auto& [nombre, valor] : {std::pair{u"FTPHost"_s, u"127.0.0.1"_s},
                                            {u"FTPPort"_s, QString::number(s_ftp->port())},
                                            {u"FTPUser"_s, kUsuarioFtpRoad},
                                            {u"FTPPassword"_s, kClaveFtpRoad},
                                            {u"FTPDirectorio"_s, u"backup"_s}})
            options.seed += u"row\tCONS_VAR_GEN\tV_NOM="_s + nombre + u"\tV_VALOR="_s + valor + u"\tV_TIPO=S\n"_s;
        s_server = new testsupport::VeldaServer(options);
        QDir().mkpath(s_ftp->file(u"backup"_s));
        QFile::copy(s_copias->file(u"000001.dmt"_s), s_ftp->file(u"backup/000001.dmt"_s));
    }
    static void TearDownTestSuite()
    {
        CaminoSesion<CasoBackup>::TearDownTestSuite();
        delete s_copias;
        s_copias = nullptr;
        delete s_ftp;
        s_ftp = nullptr;
    }
    static testsupport::FtpServer::Options opcionesFtp()
    {
        testsupport::FtpServer::Options o;
        o.user = kUsuarioFtpRoad;
        o.password = kClaveFtpRoad;
        return o;
    }

    void antesDeTerminar() override
    {
        if (QWidget* f = RegistroVentanas::global().instancia(u"TfImprAlbEntBackup"_s))
            f->close();
    }

    QWidget* abre(TfMainClient& w)
    {
        EXPECT_TRUE(road::activate(w));
        EXPECT_NE(testsupport::abreMenuPrincipal(u"Reparto"_s), nullptr);
        EXPECT_TRUE(testsupport::eligeEnMenu({u"Informes"_s, u"Impresión de albaranes de entrega backup"_s}));
        if (!road::waitFor([] {
                QWidget* f = RegistroVentanas::global().instancia(u"TfImprAlbEntBackup"_s);
                return f && f->isVisible();
            }))
            return nullptr;
        QWidget* f = RegistroVentanas::global().instancia(u"TfImprAlbEntBackup"_s);
        EXPECT_TRUE(road::activate(*f));
        return f;
    }

    // "Especificar fichero local" by the arrow, then the file's path typed.
    void ficheroLocal(TfImprAlbEntBackup& f, const QString& ruta)
    {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rbDescargar"_s, 30)) << road::focusedName().toStdString();
        road::key(Qt::Key_Right);
        ASSERT_TRUE(f.rbLocal->isChecked());
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beFichero"_s, 10)) << road::focusedName().toStdString();
        road::type(ruta);
    }

    std::optional<QString> imprime(const QString& pdf)
    {
        return testsupport::textoImpreso(m_dir.file(pdf), [] {
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bImprimir"_s, 40)) << road::focusedName().toStdString();
            road::key(Qt::Key_Space);
        });
    }

    // The working folder's files that hold a value of the FTP site's account, or a temporary
    // file of a download.
    QStringList ficherosSospechosos() const
    {
        QStringList malos;
        QDirIterator it(m_dir.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString fichero = it.next();
            QFile f(fichero);
            const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            if (fichero.contains(u".descarga"_s) || bytes.contains(kClaveFtpRoad.toUtf8()) || bytes.contains(kUsuarioFtpRoad.toUtf8()))
                malos.append(fichero);
        }
        return malos;
    }

    static inline testsupport::FtpServer* s_ftp = nullptr;
    static inline testsupport::TempDir* s_copias = nullptr;
};

} // namespace

TEST_P(ImprAlbEntBackupRoad, AClerkPrintsTheBackupDeliveryNotesByKeys)
{
    const CasoBackup& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    // The test's FTPS server's certificate is trusted as the workstation's authorities are.
    CanalPrincipal()->setCaFile(s_ftp->caFile());
    QWidget* ventana = abre(*w);
    ASSERT_NE(ventana, nullptr) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_TRUE(AccionPrincipal(u"acImprAlbEntBackup"_s)->isChecked());
    auto* f = qobject_cast<TfImprAlbEntBackup*>(ventana);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->cdeFechaEntrega->date()->date(), QDate::currentDate());
    std::optional<QString> texto;
    switch (caso.paso) {
    case PasoBackup::Local:
        ficheroLocal(*f, s_copias->file(u"000001.dmt"_s));
        texto = imprime(u"local.pdf"_s);
        break;
    case PasoBackup::Ftps:
        texto = imprime(u"ftps.pdf"_s);
        EXPECT_EQ(m_dir.read(u"000001.dmt"_s), s_copias->read(u"000001.dmt"_s)) << "downloaded into the working folder";
        break;
    case PasoBackup::OtroDia: {
        // The delivery date typed over as yesterday: the downloaded file is of today.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeFechaEntrega"_s, 30)) << road::focusedName().toStdString();
        road::typeOver(QDate::currentDate().addDays(-1).toString(u"dd/MM/yy"_s));
        m_watch.expect(u"No hay datos coincidentes con la fecha indicada"_s, QMessageBox::Ok);
        texto = imprime(u"otrodia.pdf"_s);
        EXPECT_TRUE(m_watch.pending().isEmpty()) << "the message showed";
        EXPECT_TRUE(!texto || texto->isEmpty()) << "nothing previews";
        break;
    }
    case PasoBackup::Inexistente:
        ficheroLocal(*f, s_copias->file(u"000009.dmt"_s));
        m_watch.expect(u"El fichero indicado no existe"_s, QMessageBox::Ok);
        texto = imprime(u"inexistente.pdf"_s);
        EXPECT_TRUE(m_watch.pending().isEmpty()) << "the message showed";
        EXPECT_TRUE(!texto || texto->isEmpty()) << "nothing previews";
        break;
    }
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    if (texto && (caso.paso == PasoBackup::Local || caso.paso == PasoBackup::Ftps)) {
        ASSERT_FALSE(texto->isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(texto->contains(u"0000000951"_s)) << texto->toStdString();
    }
    EXPECT_TRUE(ficherosSospechosos().isEmpty()) << ficherosSospechosos().join(u'\n').toStdString();
    ASSERT_TRUE(road::activate(*f));
    road::key(Qt::Key_Escape);
    EXPECT_TRUE(road::waitFor([] {
        QWidget* v = RegistroVentanas::global().instancia(u"TfImprAlbEntBackup"_s);
        return !v || !v->isVisible();
    }));
    EXPECT_FALSE(AccionPrincipal(u"acImprAlbEntBackup"_s)->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Casos, ImprAlbEntBackupRoad, ::testing::ValuesIn(casosBackup),
                         [](const ::testing::TestParamInfo<CasoBackup>& info) { return std::string(info.param.name); });
