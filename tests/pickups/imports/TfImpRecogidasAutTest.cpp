// The automatic pickup import on the demo server over the real HTTP channel: its sheets and texts,
// the start and stop, passes over a real folder with the demo's pickup template, the list of the
// refused pickups, a deletion at the server and the settings kept without the password.
#include "pickups/imports/TfImpRecogidasAut.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/DirectorioUsuario.h"
#include "framework/forms/AbridorRecogidas.h"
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

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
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
    testsupport::OnDemoServer s{QString(), true};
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
    PaginaValoresDefectoAut& v = *f->ValoresDefecto();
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
