// The automatic pickup import on the demo server over the real HTTP channel: its sheets and texts,
// the start and stop, passes over a real folder with the demo's pickup template, the list of the
// refused pickups, a deletion at the server and the settings kept without the password.
#include "pickups/imports/TfImpRecogidasAut.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "base/DirectorioUsuario.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/TfgorbAviso.h"
#include "pickups/imports/ContrasennaFTP.h"
#include "platform/core/Registry.h"
#include "pickups/imports/PaginaDatosFTPAut.h"
#include "pickups/imports/PaginaImportacionAut.h"
#include "pickups/imports/PaginaValoresDefectoAut.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/ImageComboBox.h"
#include "tests/support/FtpServer.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/StoredImage.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Two pickups in the columns of the demo's template "Recogidas (CSV)": the first the server takes,
// the second has an origin postcode outside the town map.
const QByteArray ficheroRecogidas =
    "Agencia;Fecha;Bultos;Peso;Remitente;Dirección;Población;CP;Teléfono;Destinatario;Dirección;Población;CP;Cliente;Servicio;Obs\r\n"
    "000001;05/03/2026;2;3,5;Importada Uno;Calle Mayor 1;Valdemora;28001;910000000;Destino Uno;Calle Sur 2;Valdemora;28002;00001;24;\r\n"
    "000001;05/03/2026;1;1;Rechazada Dos;Camino Viejo 9;Lejos;28777;910000001;Destino Dos;Calle Sur 3;Valdemora;28002;00001;24;\r\n";

QStringList remitentesNoImp(const TfImpRecogidasAut& f)
{
    QStringList out;
    const dataset::MemTable& t = f.tbNoImp;
    for (int i = 0; i < t.recordCount(); ++i)
        out.append(t.valueAt(i, t.fieldIndex(u"V_NOM_ORI"_s)).toString() + u'|' + t.valueAt(i, t.fieldIndex(u"ERROR"_s)).toString());
    return out;
}

class TfImpRecogidasAutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s.loggedIn);
        fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
        DataModules::openLocal(s.d->client.tbPerfiles);
        s.d->client.tbPerfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnImpRecogidasAut"_s}, {u"V_TIPO"_s, u"LE"_s}}}, true);
        TfFormBase::setTablaPerfiles(&s.d->client.tbPerfiles);
        QDir().mkpath(carpeta());
    }
    void TearDown() override { TfFormBase::setTablaPerfiles(nullptr); }

    std::unique_ptr<TfImpRecogidasAut> abre()
    {
        auto f = std::make_unique<TfImpRecogidasAut>();
        f->setNomMenu(u"bbtnImpRecogidasAut"_s);
        f->Crea();
        f->show();
        return f;
    }
    QString carpeta() const { return s.dir.file(u"entrada"_s); }
    QString ficheroIni() const { return DirectorioUsuario(u"ini"_s) + u"fImpRecogidasAut.ini"_s; }

    // No desktop keyring is asked, nor written to, by a test.
    testsupport::ScopedEnv sinBus{"DBUS_SESSION_BUS_ADDRESS", QByteArray()};
    testsupport::SesionActivaGuard sesion;
    // A pass of a running process over one more file of the folder, taken once it held still.
    void pasaFichero(TfImpRecogidasAut& f, const QString& nombre, const QByteArray& bytes)
    {
        QFile out(QDir(carpeta()).filePath(nombre));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        f.tiImportaTimer(); // seen
    }
    // The pickups stored from the sender's name, and the refused ones listed with it.
    int guardadas(const QString& remitente) const
    {
        return testsupport::storedBlob(s.server->databaseFile(), u"SELECT count(*) FROM RECOGIDAS WHERE V_NOM_ORI = '%1'"_s.arg(remitente))
            .toInt();
    }
    int rechazadas(const QString& remitente) const
    {
        return testsupport::storedBlob(s.server->databaseFile(),
                                       u"SELECT count(*) FROM RECOGIDAS_NO_IMP WHERE V_NOM_ORI = '%1'"_s.arg(remitente))
            .toInt();
    }
    QStringList importaciones() const
    {
        QStringList out;
        for (const auto& e : s.server->callLog())
            if (e.method == u"GrabaRecogidasImp")
                out.append(e.detail);
        return out;
    }

    testsupport::OnDemoServer s{QString(), true, {}, true};
};

} // namespace

TEST_F(TfImpRecogidasAutTest, OpensStoppedOnItsThreeSheetsWithTheDemosRefusedPickups)
{
    const std::unique_ptr<TfImpRecogidasAut> f = abre();
    EXPECT_EQ(f->windowTitle(), u"Importación automática de recogidas"_s);
    EXPECT_EQ(f->ModeloImp(), TModeloImp::moiRecogidas);
    ASSERT_EQ(f->pcImpRecogidas->count(), 3);
    // Each tab reached by Alt and its letter.
    EXPECT_EQ(f->pcImpRecogidas->tabText(0), u"&Importación"_s);
    EXPECT_EQ(f->pcImpRecogidas->tabText(1), u"&Valores por defecto"_s);
    EXPECT_EQ(f->pcImpRecogidas->tabText(2), u"Datos &FTP"_s);
    EXPECT_FALSE(f->bbtnImportar->isVisible());
    EXPECT_TRUE(f->bbtnImportarAut->isEnabled());
    EXPECT_EQ(f->bbtnImportarAut->toolTip(), u"Iniciar proceso"_s);
    EXPECT_EQ(f->ImagenInicio(), 34);
    EXPECT_EQ(f->tiImporta->interval(), 10000);
    EXPECT_FALSE(f->tiImporta->isActive());
    EXPECT_EQ(f->Importacion()->mkedExtension->text(), u"*.*"_s);
    EXPECT_TRUE(f->Importacion()->chbBackup->isChecked());
    EXPECT_FALSE(f->Importacion()->chbDescargaFTP->isChecked());
    EXPECT_EQ(f->ValoresDefecto()->meBultos->text(), u"0"_s);
    EXPECT_FALSE(f->ValoresDefecto()->cdeFecha->date().has_value());
    EXPECT_EQ(f->DatosFTP()->edContrasenna->echoMode(), QLineEdit::Password);
    // The branch's own refused pickup, not the demo customer's.
    EXPECT_EQ(remitentesNoImp(*f), QStringList{u"Papelería Olmo|El código postal destino es nulo o no válido"_s});
    EXPECT_TRUE(f->bbtnCompletar->isEnabled());

    // The key help of the defaults.
    const QString nav = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    recogidas::PaginaValoresDefectoAut& v = *f->ValoresDefecto();
    const std::pair<QObject*, QString> ayudas[] = {
        {v.meBultos, nav},
        {v.cePeso, nav},
        {v.edNomDes, nav},
        {v.cdeFecha, u"[F3] Buscar fecha, "_s + nav},
        {v.beDepartamento, u"[F3] Buscar departamento, "_s + nav},
        {v.beCodTipoServ, u"[F3] Buscar tipo servicio, "_s + nav},
        {v.mObs, u"Cerrar"_s},
    };
    for (const auto& [control, texto] : ayudas)
        EXPECT_EQ(f->AyudaTeclado(control), texto) << control->objectName().toStdString();
}

// Start needs a folder; a pass takes a file once it held still, imports it with the defaults,
// backs it up for the day, lists the refused row and goes on running; stop ends the process.
TEST_F(TfImpRecogidasAutTest, APassImportsTheFileThatHeldStillAndListsItsRefusedRow)
{
    const std::unique_ptr<TfImpRecogidasAut> f = abre();
    {
        MessageBoxRecorder cajas;
        f->Importacion()->beDirectorio->setText(s.dir.file(u"no-existe"_s));
        f->bbtnImportarAutClick();
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].title, u"Error"_s);
        EXPECT_EQ(cajas.boxes()[0].text, u"El directorio indicado no existe"_s);
        EXPECT_FALSE(f->tiImporta->isActive());
    }
    f->Importacion()->beDirectorio->setText(carpeta());
    f->pcImpRecogidas->setCurrentIndex(1);
    f->ValoresDefecto()->edNomDes->setText(u"Por defecto"_s);
    f->bbtnImportarAutClick();
    EXPECT_EQ(f->pcImpRecogidas->currentIndex(), 0);
    EXPECT_TRUE(f->tiImporta->isActive());
    EXPECT_EQ(f->bbtnImportarAut->toolTip(), u"Detener proceso"_s);
    EXPECT_EQ(f->ImagenInicio(), 35);
    EXPECT_FALSE(f->pcImpRecogidas->isTabEnabled(1));
    EXPECT_FALSE(f->pcImpRecogidas->isTabEnabled(2));
    EXPECT_FALSE(f->Importacion()->beDirectorio->isEnabled());
    EXPECT_FALSE(f->icbPlantilla->isEnabled());

    const QString fichero = QDir(carpeta()).filePath(u"recogidas.csv"_s);
    QFile out(fichero);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(ficheroRecogidas);
    out.close();
    f->tiImportaTimer(); // seen
    EXPECT_TRUE(QFile::exists(fichero));
    EXPECT_TRUE(f->tiImporta->isActive());
    f->tiImportaTimer(); // held still: taken
    EXPECT_FALSE(QFile::exists(fichero));
    const QString dia = PasadaImportacion::NombreDia(QDate::currentDate());
    EXPECT_TRUE(QFile::exists(QDir(carpeta()).filePath(u"Backup/"_s + dia + u"/recogidas.csv"_s)));
    EXPECT_TRUE(remitentesNoImp(*f).contains(u"Rechazada Dos|El código postal origen es nulo o no válido"_s))
        << remitentesNoImp(*f).join(u'\n').toStdString();
    EXPECT_FALSE(remitentesNoImp(*f).join(u'\n').contains(u"Importada Uno"_s));
    EXPECT_TRUE(f->tiImporta->isActive());
    EXPECT_EQ(f->ImagenInicio(), 35);
    EXPECT_TRUE(f->beFichero->text().isEmpty());
    EXPECT_FALSE(f->lbProgreso->isVisible());

    f->bbtnImportarAutClick();
    EXPECT_FALSE(f->tiImporta->isActive());
    EXPECT_EQ(f->bbtnImportarAut->toolTip(), u"Iniciar proceso"_s);
    EXPECT_TRUE(f->pcImpRecogidas->isTabEnabled(1));
    EXPECT_TRUE(f->Importacion()->beDirectorio->isEnabled());
}

// A file whose import does not run (no template chosen) goes to "Error"; the window keeps the
// running look of its timer, so one press stops the process.
TEST_F(TfImpRecogidasAutTest, AFailedFileGoesToErrorAndOnePressStillStops)
{
    const std::unique_ptr<TfImpRecogidasAut> f = abre();
    f->Importacion()->beDirectorio->setText(carpeta());
    f->icbPlantilla->setCurrentIndex(-1);
    f->bbtnImportarAutClick();
    QFile out(QDir(carpeta()).filePath(u"malo.csv"_s));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(ficheroRecogidas);
    out.close();
    f->tiImportaTimer();
    f->tiImportaTimer();
    EXPECT_FALSE(QFile::exists(QDir(carpeta()).filePath(u"malo.csv"_s)));
    EXPECT_TRUE(QFile::exists(QDir(carpeta()).filePath(u"Error/malo.csv"_s)));
    EXPECT_FALSE(QFile::exists(QDir(carpeta()).filePath(u"Backup"_s)));
    EXPECT_TRUE(f->tiImporta->isActive());
    EXPECT_EQ(f->bbtnImportarAut->toolTip(), u"Detener proceso"_s);
    f->bbtnImportarAutClick();
    EXPECT_FALSE(f->tiImporta->isActive());
    EXPECT_EQ(f->bbtnImportarAut->toolTip(), u"Iniciar proceso"_s);
}

// "Borrar" on a refused pickup deletes it at the server: the list fetched again lacks it.
TEST_F(TfImpRecogidasAutTest, DeletingARefusedPickupRemovesItAtTheServer)
{
    const std::unique_ptr<TfImpRecogidasAut> f = abre();
    ASSERT_EQ(f->tbNoImp.recordCount(), 1);
    f->tbNoImp.first();
    {
        MessageBoxRecorder cajas(QMessageBox::Yes);
        f->Comandos().pulsa(u"bbtnBorrar"_s);
        EXPECT_EQ(cajas.texts(), QStringList{u"¿Desea eliminar el registro activo?"_s});
    }
    EXPECT_EQ(f->tbNoImp.recordCount(), 0);
    EXPECT_FALSE(f->bbtnBorrar->isEnabled());
    EXPECT_FALSE(f->bbtnCompletar->isEnabled());
    f->CargaRegistrosNoImp();
    EXPECT_EQ(f->tbNoImp.recordCount(), 0);
}

// The settings are kept with the window but the password never: typed, it is kept by the
// password store; a clear one planted in the settings file is taken out of it at the next opening.
TEST_F(TfImpRecogidasAutTest, TheSettingsFileNeverHoldsThePassword)
{
    {
        const std::unique_ptr<TfImpRecogidasAut> f = abre();
        f->Importacion()->beDirectorio->setText(carpeta());
        f->DatosFTP()->edHost->setText(u"ftp.ejemplo.es"_s);
        f->DatosFTP()->edUsuario->setText(u"ana"_s);
        f->DatosFTP()->edContrasenna->setText(u"muy-secreta-1"_s);
        f->close();
    }
    QFile ini(ficheroIni());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QByteArray texto = ini.readAll();
    ini.close();
    EXPECT_TRUE(texto.contains("ftp.ejemplo.es"));
    EXPECT_FALSE(texto.contains("muy-secreta-1"));
    EXPECT_EQ(ContrasennaFTP::Lee(u"ana"_s, u"ftp.ejemplo.es"_s), u"muy-secreta-1"_s);

    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("[edContrasenna]\r\nText=plantada-2\r\n");
    ini.close();
    {
        const std::unique_ptr<TfImpRecogidasAut> f = abre();
        EXPECT_EQ(f->Importacion()->beDirectorio->text(), carpeta());
        EXPECT_TRUE(f->DatosFTP()->edContrasenna->text().isEmpty());
        f->close();
    }
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    texto = ini.readAll();
    EXPECT_FALSE(texto.contains("plantada-2"));
    EXPECT_FALSE(texto.contains("muy-secreta-1"));
    EXPECT_EQ(ContrasennaFTP::Lee(u"ana"_s, u"ftp.ejemplo.es"_s), u"plantada-2"_s);
}

// The FTP step of the window on a loopback site chosen as plain FTP: the folder typed "in" is used
// and shown as "/in/"; a wrong password says so and stops; a remote backup that cannot be made is
// said once by a box, then by a notice, and the local files are still imported.
TEST_F(TfImpRecogidasAutTest, TheFtpSitesFailuresAreToldAndTheAccessFailureStops)
{
    struct Caso {
        const char* nombre;
        const char* contrasenna;
        const char* permisos;
        const char* caja;
        bool sigue;
    };
    const Caso casos[] = {
        {"wrong password", "mala", "elradfmw", "No es posible acceder al FTP, revise los datos de acceso", false},
        {"remote backup not writable", "s3creta", "elradfw",
         "No es posible crear el backup de los ficheros descargados del FTP, revise los permisos", true},
        {"a site that answers", "s3creta", "elradfmw", nullptr, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testsupport::FtpServer::Options opciones;
        opciones.tls = false;
        opciones.perm = QString::fromLatin1(c.permisos);
        testsupport::FtpServer ftp(opciones);
        QDir().mkpath(ftp.file(u"in"_s));
        QFile remoto(ftp.file(u"in/remota.csv"_s));
        ASSERT_TRUE(remoto.open(QIODevice::WriteOnly));
        remoto.write(ficheroRecogidas);
        remoto.close();
        testsupport::TempDir local;
        const std::unique_ptr<TfImpRecogidasAut> f = abre();
        f->Importacion()->beDirectorio->setText(local.path());
        f->Importacion()->chbDescargaFTP->setChecked(true);
        f->DatosFTP()->edHost->setText(u"127.0.0.1"_s);
        f->DatosFTP()->edPuerto->setText(QString::number(ftp.port()));
        f->DatosFTP()->edUsuario->setText(u"velda"_s);
        f->DatosFTP()->edContrasenna->setText(QString::fromLatin1(c.contrasenna));
        f->DatosFTP()->edDirectorioFTP->setText(u"in"_s);
        f->DatosFTP()->chbFTPSinCifrar->setChecked(true);
        local.write(u"local.csv"_s, ficheroRecogidas);
        f->bbtnImportarAutClick();
        MessageBoxRecorder cajas;
        // The timer's passes: a second one only while the process runs.
        f->tiImportaTimer();
        if (f->tiImporta->isActive())
            f->tiImportaTimer();
        EXPECT_EQ(f->DatosFTP()->edDirectorioFTP->text(), u"/in/"_s);
        if (c.caja) {
            ASSERT_EQ(cajas.boxes().size(), 1) << cajas.texts().join(u'\n').toStdString();
            EXPECT_EQ(cajas.boxes()[0].title, u"Error"_s);
            EXPECT_EQ(cajas.boxes()[0].text, QString::fromUtf8(c.caja));
        } else {
            EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'\n').toStdString();
        }
        EXPECT_EQ(f->tiImporta->isActive(), c.sigue);
        EXPECT_EQ(f->bbtnImportarAut->toolTip(), c.sigue ? u"Detener proceso"_s : u"Iniciar proceso"_s);
        EXPECT_EQ(QFile::exists(local.file(u"local.csv"_s)), !c.sigue) << "the local file is imported unless the access failed";
        EXPECT_EQ(QFile::exists(ftp.file(u"in/remota.csv"_s)), c.caja != nullptr) << "fetched and moved only from a site that answers";
        if (!c.caja) {
            EXPECT_TRUE(QFile::exists(ftp.file(u"in/Backup/"_s + PasadaImportacion::NombreDia(QDate::currentDate()) + u"/remota.csv"_s)));
        }
        if (c.sigue && c.caja) {
            // Said once by a box; the next failing pass by a notice.
            f->tiImportaTimer();
            EXPECT_EQ(cajas.boxes().size(), 1);
            bool aviso = false;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* a = qobject_cast<TfgorbAviso*>(w); a && a->Texto == QString::fromUtf8(c.caja))
                    aviso = true;
            EXPECT_TRUE(aviso);
        }
        f->bbtnImportarAutClick();
        f->close();
    }
}

namespace {

// The pickup form as the opener sees it: records each opening and, when told, plays the save of
// the refused row it was opened on (the form deletes that row from the list's table).
class FormularioRecogidasFingido : public AbridorRecogidas {
public:
    FormularioRecogidasFingido() { registro = core::registerOne<AbridorRecogidas*>(this); }
    void AbreRecogidas(const QString& CodRecogida, int Modo, const QString& Pestana, int IdRecDestino) override
    {
        dataset::MemTable& t = fcdmMantenimientos->tbRecogidasNoImp;
        aperturas.append(u"%1/%2/%3/%4/%5"_s.arg(CodRecogida).arg(Modo).arg(Pestana).arg(IdRecDestino).arg(t.value(u"V_NOM_ORI"_s).toString()));
        if (graba) {
            t.deleteRecord();
            GrabaTabla(t);
        }
    }
    void RefrescaEstados() override {}
    bool AbreConfLocalRecogidas(const QString&, const QString&) override { return false; }

    QStringList aperturas;
    bool graba = false;
    core::Registration registro;
};

} // namespace

// "Completar" opens the pickup form in its mode for a refused row, on the focused row; a row the
// form saved leaves the list, one it did not save stays.
TEST_F(TfImpRecogidasAutTest, CompletarOpensThePickupFormOnTheRowWhichLeavesTheListOnceSaved)
{
    FormularioRecogidasFingido formulario;
    const std::unique_ptr<TfImpRecogidasAut> f = abre();
    ASSERT_EQ(f->tbNoImp.recordCount(), 1);
    f->Comandos().pulsa(u"bbtnCompletar"_s);
    EXPECT_EQ(formulario.aperturas, QStringList{u"/%1/tsRecogida/0/Papelería Olmo"_s.arg(int(moaRecRegNoImp))});
    EXPECT_EQ(f->tbNoImp.recordCount(), 1) << "not saved: the row stays";

    formulario.graba = true;
    f->Comandos().pulsa(u"bbtnCompletar"_s);
    EXPECT_EQ(formulario.aperturas.size(), 2);
    EXPECT_EQ(f->tbNoImp.recordCount(), 0);
    EXPECT_FALSE(f->bbtnCompletar->isEnabled()) << "nothing left to complete";
    f->CargaRegistrosNoImp();
    EXPECT_EQ(f->tbNoImp.recordCount(), 0) << "gone at the server too";
}

// The server stored a file and its answer was lost, or the client died before it removed the file:
// the call sent again, or the next pass over the file left as it was, is known to the server by the
// file's key, and each pickup and each refused row is stored once. A server that does not answer at
// all leaves the file in the folder, said by a notice, the process goes on, and the first pass once
// it answers imports the file.
TEST_F(TfImpRecogidasAutTest, AFileTheServerDidNotAnswerIsImportedOnceByALaterPass)
{
    const std::unique_ptr<TfImpRecogidasAut> f = abre();
    f->Importacion()->beDirectorio->setText(carpeta());
    f->bbtnImportarAutClick();
    MessageBoxRecorder cajas;
    pasaFichero(*f, u"previa.csv"_s,
                "Agencia;Fecha;Bultos;Peso;Remitente;Dirección;Población;CP;Teléfono;Destinatario;Dirección;Población;CP;Cliente;Servicio;Obs\r\n"
                "000001;05/03/2026;1;1;Previa;Calle Mayor 3;Valdemora;28001;910000002;Destino;Calle Sur 2;Valdemora;28002;00001;24;\r\n");
    f->tiImportaTimer();
    ASSERT_EQ(guardadas(u"Previa"_s), 1);

    // The answer lost after the server stored the file: the channel sends the call again.
    pasaFichero(*f, u"recogidas.csv"_s, ficheroRecogidas);
    const QString fichero = QDir(carpeta()).filePath(u"recogidas.csv"_s);
    const QDateTime modificado = QFileInfo(fichero).lastModified();
    s.server->clearCallLog();
    s.server->dropNext(testsupport::VeldaServer::Drop::Served);
    f->tiImportaTimer();
    EXPECT_EQ(importaciones(), (QStringList{u"2;1;1"_s, u"2;1;1;resent"_s}));
    EXPECT_FALSE(QFile::exists(fichero));
    EXPECT_EQ(guardadas(u"Importada Uno"_s), 1);
    EXPECT_EQ(rechazadas(u"Rechazada Dos"_s), 1);
    // A client that died once the server stored the file, before it removed it: the file as it was.
    {
        QFile vuelta(fichero);
        ASSERT_TRUE(vuelta.open(QIODevice::WriteOnly));
        vuelta.write(ficheroRecogidas);
        ASSERT_TRUE(vuelta.flush());
        ASSERT_TRUE(vuelta.setFileTime(modificado, QFileDevice::FileModificationTime));
    }
    f->tiImportaTimer(); // seen
    f->tiImportaTimer();
    EXPECT_EQ(importaciones(), (QStringList{u"2;1;1"_s, u"2;1;1;resent"_s, u"2;1;1;resent"_s}));
    EXPECT_FALSE(QFile::exists(fichero));
    EXPECT_EQ(guardadas(u"Importada Uno"_s), 1);
    EXPECT_EQ(rechazadas(u"Rechazada Dos"_s), 1);
    EXPECT_TRUE(f->tiImporta->isActive());
    EXPECT_EQ(f->bbtnImportarAut->toolTip(), u"Detener proceso"_s);
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'\n').toStdString();

    // No answer at all while the server is away.
    QByteArray otro = ficheroRecogidas;
    otro.replace("Importada Uno", "Importada Tres").replace("Rechazada Dos", "Rechazada Cuatro");
    pasaFichero(*f, u"otras.csv"_s, otro);
    s.server->dropNext(testsupport::VeldaServer::Drop::BeforeReply, -1);
    f->tiImportaTimer();
    s.server->dropNext(testsupport::VeldaServer::Drop::BeforeReply, 0);
    EXPECT_TRUE(QFile::exists(QDir(carpeta()).filePath(u"otras.csv"_s)));
    EXPECT_TRUE(f->tiImporta->isActive());
    EXPECT_EQ(f->bbtnImportarAut->toolTip(), u"Detener proceso"_s);
    bool aviso = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<TfgorbAviso*>(w); a && a->Texto.startsWith(u"No se ha podido grabar en el servidor"_s))
            aviso = true;
    EXPECT_TRUE(aviso);
    f->tiImportaTimer();
    EXPECT_FALSE(QFile::exists(QDir(carpeta()).filePath(u"otras.csv"_s)));
    EXPECT_EQ(guardadas(u"Importada Tres"_s), 1);
    EXPECT_EQ(rechazadas(u"Rechazada Cuatro"_s), 1);
    EXPECT_TRUE(f->tiImporta->isActive());
    // The channel's own word of the lost connection, once.
    EXPECT_EQ(cajas.texts(), QStringList{u"Error en el canal HTTP.\nPor favor, inténtelo de nuevo más tarde."_s});
}

// Malformed files through a pass: the sound rows are stored once, each broken one is listed with
// its line and column and stored nowhere, nothing is cut or emptied; a file whose reading cannot go
// on, or none of whose rows is sound, goes to "Error" whole.
TEST_F(TfImpRecogidasAutTest, MalformedFilesStoreTheirSoundRowsAndListTheBrokenOnes)
{
    const QByteArray titulo =
        "Agencia;Fecha;Bultos;Peso;Remitente;Dirección;Población;CP;Teléfono;Destinatario;Dirección;Población;CP;Cliente;Servicio;Obs\r\n";
    const auto fila = [](const QByteArray& remitente, const QByteArray& fecha = "05/03/2026", const QByteArray& bultos = "2") -> QByteArray {
        return "000001;" + fecha + ";" + bultos + ";3,5;" + remitente
               + ";Calle Mayor 1;Valdemora;28001;910000000;Destino;Calle Sur 2;Valdemora;28002;00001;24;\r\n";
    };
    struct Caso {
        const char* nombre;
        QByteArray cuerpo;
        QStringList buenas;
        QStringList listadas;
        bool error;
        QString caja = {}; // the reading's failure, shown
    };
    const QByteArray largo(5000, 'x');
    const Caso casos[] = {
        {"an unclosed quote in the middle", fila("Buena A1") + "000001;05/03/2026;1;1;\"Sin cerrar;Calle;Valdemora;28001\r\n" + fila("Buena A2"),
         {u"Buena A1"_s, u"Buena A2"_s}, {u"Línea 3, columna 5: comillas sin cerrar"_s}, false},
        {"an unclosed quote on the last line", fila("Buena B1") + "000001;05/03/2026;1;1;\"Sin cerrar;Calle\r\n", {}, {}, true,
         u"Línea 3, columna 5: comillas sin cerrar hasta el final del fichero"_s},
        {"a short line", fila("Buena C1") + "000001;05/03/2026;1\r\n", {u"Buena C1"_s}, {u"Línea 3, columna 4: la línea tiene 3 columnas"_s}, false},
        {"control bytes", fila("Buena D1") + fila("Mal\x01" "a D2"), {u"Buena D1"_s}, {u"Línea 3, columna 5: carácter de control"_s}, false},
        {"an impossible date", fila("Buena E1") + fila("Fecha E2", "31/02/2026"), {u"Buena E1"_s},
         {u"Línea 3, columna 2: fecha u hora no válida: «31/02/2026»"_s}, false},
        {"letters in a number", fila("Buena F1") + fila("Bultos F2", "05/03/2026", "dos"), {u"Buena F1"_s},
         {u"Línea 3, columna 3: no es un número: «dos»"_s}, false},
        {"an over-long text", fila("Buena G1") + fila(largo), {u"Buena G1"_s},
         {u"Línea 3, columna 5: texto de 5000 caracteres, el campo admite 60"_s}, false},
        {"no sound row", fila("Fecha H1", "31/02/2026"), {}, {u"Línea 2, columna 2: fecha u hora no válida: «31/02/2026»"_s}, true},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::unique_ptr<TfImpRecogidasAut> f = abre();
        f->Importacion()->beDirectorio->setText(carpeta());
        f->bbtnImportarAutClick();
        MessageBoxRecorder cajas;
        const QString nombre = u"malformado%1.csv"_s.arg(++n);
        pasaFichero(*f, nombre, titulo + c.cuerpo);
        f->tiImportaTimer();
        for (const QString& r : c.buenas)
            EXPECT_EQ(guardadas(r), 1) << r.toStdString();
        QStringList listadas;
        for (int i = 0; i < f->tbNoImp.recordCount(); ++i)
            if (!f->tbNoImp.valueAt(i, f->tbNoImp.fieldIndex(u"I_RECHAZO"_s)).isEmpty())
                listadas.append(f->tbNoImp.valueAt(i, f->tbNoImp.fieldIndex(u"ERROR"_s)).toString());
        EXPECT_EQ(listadas, c.listadas);
        EXPECT_EQ(testsupport::storedBlob(s.server->databaseFile(),
                                          u"SELECT count(*) FROM RECOGIDAS WHERE V_NOM_ORI IN ('Sin cerrar', 'Fecha E2', 'Bultos F2', "
                                          "'Fecha H1') OR length(V_NOM_ORI) = 60"_s)
                      .toInt(),
                  0);
        const QString dia = PasadaImportacion::NombreDia(QDate::currentDate());
        EXPECT_EQ(QFile::exists(QDir(carpeta()).filePath(u"Error/"_s + nombre)), c.error);
        EXPECT_EQ(QFile::exists(QDir(carpeta()).filePath(u"Backup/"_s + dia + u'/' + nombre)), !c.error);
        EXPECT_FALSE(QFile::exists(QDir(carpeta()).filePath(nombre)));
        EXPECT_EQ(guardadas(u"Buena B1"_s), 0) << "never half imported";
        if (c.caja.isEmpty()) {
            EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'\n').toStdString();
        } else {
            ASSERT_EQ(cajas.boxes().size(), 1);
            EXPECT_TRUE(cajas.boxes()[0].text.contains(c.caja)) << cajas.boxes()[0].text.toStdString();
        }
        f->bbtnImportarAutClick();
        f->close();
    }
}
