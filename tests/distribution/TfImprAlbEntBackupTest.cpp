// The backup delivery notes' window on the demo server: the backup files the stand-in writes for
// the day's notes, fetched from a loopback FTPS server (tests/support/FtpServer) or read from disk,
// each message of a refused print over a table of cases, the notes read back from their PDF, no
// temporary file left and no value of the FTP site on disk or in the program's messages.
#include "distribution/prints/TfImprAlbEntBackup.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmReports.h"
#include "distribution/prints/DescargaAlbaranesBackup.h"
#include "base/appGlobales.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/HttpChannel.h"
#include "platform/reporting/Report.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "tests/support/FtpServer.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace {

// The account doubles as the needle of the leak checks: the print test looks for both values in
// the application folder and in the program's messages, so they must stay unlike any other text
// found there.
const QString kUsuarioFtpBackup = u"usuario-backup"_s;
const QString kClaveFtpBackup = u"clave-backup-7Q"_s;

// The general variables of the backup server; a null value leaves the variable out.
struct SitioFtpBackup {
    QString host = u"127.0.0.1"_s;
    // Zero asks BackupEnDemo::datos to fill in the loopback server's own port. Another value is
    // kept, which is how a case points the site at port 1.
    int port = 0;
    QString usuario = kUsuarioFtpBackup;
    QString clave = kClaveFtpBackup;
    // The blanks are deliberate. The file is published in "backup", so the print finds it when the
    // blanks are taken off before the folder is used, while LeeSitioBackup must still return them.
    std::optional<QString> directorio = u" backup "_s;
};

// Builds one tab-separated line for each variable in the row format of the demo server's data,
// such as V_NOM=FTPPort, V_VALOR=2121 and V_TIPO=S. Values go in as they are, so one holding a tab
// or a line break would split its row.
QString variablesFtp(const SitioFtpBackup& s)
{
    QString out;
    const auto fila = [&out](const QString& nombre, const QString& valor) {
        out += u"row\tCONS_VAR_GEN\tV_NOM="_s + nombre + u"\tV_VALOR="_s + valor + u"\tV_TIPO=S\n"_s;
    };
    fila(u"FTPHost"_s, s.host);
    fila(u"FTPPort"_s, QString::number(s.port));
    fila(u"FTPUser"_s, s.usuario);
    fila(u"FTPPassword"_s, s.clave);
    // An unset folder gives no row at all, which is a different case from a row with an empty
    // value.
    if (s.directorio)
        fila(u"FTPDirectorio"_s, *s.directorio);
    return out;
}

// Every message the program prints while it lives.
class MensajesPrograma {
public:
    // qInstallMessageHandler takes a plain function pointer, so the lambda can capture nothing and
    // reaches the list through the static pointer. The pointer is set before the handler goes in,
    // so the first message already has a place to go. Just one object may live at a time, since a
    // second would take over the pointer. Meanwhile the messages are collected and not passed on
    // to the earlier handler.
    MensajesPrograma()
    {
        s_textos = &m_textos;
        m_anterior = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& texto) {
            const std::lock_guard lock(s_mutex);
            if (s_textos)
                s_textos->append(texto);
        });
    }
    ~MensajesPrograma()
    {
        // The earlier handler goes back first, so new messages no longer come here. The pointer is
        // then cleared under the lock: a thread still inside the lambda either ends its append
        // before that or finds null, and never touches the list once it is destroyed.
        qInstallMessageHandler(m_anterior);
        const std::lock_guard lock(s_mutex);
        s_textos = nullptr;
    }
    QStringList textos() const
    {
        // Messages may come from other threads, so the list is copied under the lock and the
        // caller walks its own copy.
        const std::lock_guard lock(s_mutex);
        return m_textos;
    }

private:
    static inline std::mutex s_mutex;
    static inline QStringList* s_textos = nullptr;
    QStringList m_textos;
    QtMessageHandler m_anterior = nullptr;
};

// The FTPS server holding the platform 000012's backup file of today in "backup", the demo server
// (with its lookups: the platform's half-day notes due today) writing the backup files, and the
// window of a session of the platform.
struct BackupEnDemo {
    // The server's data and arguments need the FTP port and the folder of the copies, so this
    // relies on ftp and copias being declared before o. Calling datos here is possible because it
    // touches no member but ftp.
    explicit BackupEnDemo(SitioFtpBackup sitio = {}) : o(datos(sitio), true, {u"--delivery-backup"_s, copias.path()})
    {
        SesionActiva.CodAgencia = u"000012"_s;
        // The loopback server's certificate comes from its own authority. The backup site takes
        // its CA file from this channel, as the test of LeeSitioBackup checks, so without this
        // line the TLS connection could not verify the server.
        CanalPrincipal()->setCaFile(ftp.caFile());
        // The global report module has to point at this fixture's one before the window is created
        // and used.
        fcdmReports = &informes;
        form.reset(TfFormBase::Nuevo<TfImprAlbEntBackup>());
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    ~BackupEnDemo()
    {
        // The window goes first, while the report module and the demo server behind it still live.
        // The shared report engine is then emptied so that no data set, template or page reaches
        // the next test, and the global pointer is cleared before informes is destroyed with the
        // members.
        form.reset();
        MotorInformes().clearDataSets();
        MotorInformes().clearTemplate();
        MotorInformes().clearPreparedPages();
        fcdmReports = nullptr;
    }
    QString datos(SitioFtpBackup& sitio)
    {
        // Changes the caller's copy, so the rows written just below carry the real port.
        if (sitio.port == 0)
            sitio.port = ftp.port();
        return variablesFtp(sitio);
    }
    // The stand-in's backup file of the platform, put on the FTP server.
    bool publica(const QString& carpeta = u"backup"_s) const
    {
        QDir().mkpath(ftp.file(carpeta));
        const QString destino = ftp.file(carpeta + u"/000012.dmt"_s);
        // QFile::copy refuses to overwrite, so a file already published has to go first or the
        // copy would return false.
        QFile::remove(destino);
        return QFile::copy(copias.file(u"000012.dmt"_s), destino);
    }
    // The download keeps the branch's file name and lands in the application folder, so for the
    // session's branch 000012 it is this path.
    QString descargado() const { return o.dir.file(u"000012.dmt"_s); }
    // The files of the application folder, by their names.
    QStringList ficherosAplicacion() const
    {
        QStringList nombres;
        // Hidden files and subfolders are included so that a leftover with a leading dot or in a
        // nested folder is listed too. Names are relative to the folder, as in "sub/x.dmt".
        QDirIterator it(o.dir.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            nombres.append(QDir(o.dir.path()).relativeFilePath(it.next()));
        return nombres;
    }
    // Whether a file of the application folder holds a value of the FTP site's account.
    QStringList ficherosConSitio() const
    {
        QStringList con;
        for (const QString& nombre : ficherosAplicacion()) {
            QFile f(o.dir.file(nombre));
            if (f.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = f.readAll();
                // Compares raw bytes in UTF-8, so a binary file is searched as well as a text one.
                // Either value is enough to list the file, and an empty result means no match was
                // found.
                if (bytes.contains(kClaveFtpBackup.toUtf8()) || bytes.contains(kUsuarioFtpBackup.toUtf8()))
                    con.append(nombre);
            }
        }
        return con;
    }
    void hoy() const { form->cdeFechaEntrega->setDate(core::DateTime::fromDate(QDate::currentDate())); }

    // The server's account is fixed here and does not follow SitioFtpBackup, so a case that
    // changes the password in the variables makes the two disagree. Being static, it can run while
    // the members are still being initialised.
    static testsupport::FtpServer::Options cuenta()
    {
        testsupport::FtpServer::Options o;
        o.user = kUsuarioFtpBackup;
        o.password = kClaveFtpBackup;
        return o;
    }

    // The order of these members matters. Each is built after those it uses: o needs ftp and
    // copias, and informes needs the client inside o. They are destroyed in reverse, so the
    // session guard goes last.
    testsupport::SesionActivaGuard session;
    testsupport::FtpServer ftp{cuenta()};
    testsupport::TempDir copias;
    testsupport::OnDemoServer o;
    TfcdmReports informes{o.d->client};
    std::unique_ptr<TfImprAlbEntBackup> form;
};

// The text the preview of a print shows: empty when none showed, none without pdftotext.
std::optional<QString> imprime(BackupEnDemo& c, const QString& pdf)
{
    // The click runs inside the call, so the text belongs to this print and not to an earlier one.
    // The tests of refused prints count on the click happening even where no text can be read.
    return testsupport::textoImpreso(c.o.dir.file(pdf), [&] { c.form->bImprimir->click(); });
}

} // namespace

// Checks the fixture's own data before the window is involved: the tests that print rely on the
// file of 000012 holding two notes, both due today.
TEST(TfImprAlbEntBackupTest, TheStandInWritesTheDaysBackupFileOfEachBranch)
{
    BackupEnDemo c;
    ASSERT_TRUE(c.o.loggedIn);
    for (const QString& codigo : {u"000001"_s, u"000012"_s})
        EXPECT_TRUE(QFile::exists(c.copias.file(codigo + u".dmt"_s))) << codigo.toStdString();
    dataset::MemTable& notas = fcdmConsultas->tbConsAlbEntSC;
    // Loads the file from disk into the shared table under the name of its query, with no window
    // and no FTP server taking part.
    CargaTablaDeFichero(notas, c.copias.file(u"000012.dmt"_s), u"CONS_GENERA_ALBARAN_ENTR_BACKUP"_s);
    QStringList albaranes;
    for (notas.first(); !notas.eof(); notas.next()) {
        albaranes.append(notas.value(u"V_ALBARAN"_s).toString());
        EXPECT_EQ(notas.value(u"V_COD_AGE_DES"_s).toString(), u"000012"_s);
        EXPECT_EQ(notas.value(u"D_FEC_ENTR"_s).toDateTime().date(), QDate::currentDate());
    }
    // Row order is no part of what is checked, so the numbers are sorted before they are compared.
    albaranes.sort();
    EXPECT_EQ(albaranes, (QStringList{u"0000000981"_s, u"0000000982"_s}));
}

TEST(TfImprAlbEntBackupTest, TheNotesDownloadedOverFtpsPrintAndLeaveOnlyTheFile)
{
    BackupEnDemo c;
    ASSERT_TRUE(c.o.loggedIn);
    ASSERT_TRUE(c.publica());
    // A stale copy of an earlier download is replaced.
    c.o.dir.write(u"000012.dmt"_s, "antiguo");
    // Installed after the setup, so what it gathers comes from the print and not from the login or
    // the window's creation.
    MensajesPrograma mensajes;
    MessageBoxRecorder cajas;
    const std::optional<QString> texto = imprime(c, u"descargado.pdf"_s);
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    // The first check shows that the stale text is gone, the second that the download is byte for
    // byte the published file and not a cut or converted one.
    EXPECT_NE(c.o.dir.read(u"000012.dmt"_s), QByteArray("antiguo"));
    EXPECT_EQ(c.o.dir.read(u"000012.dmt"_s), c.copias.read(u"000012.dmt"_s));
    for (const QString& nombre : c.ficherosAplicacion())
        EXPECT_FALSE(nombre.contains(u".descarga"_s)) << "a temporary file is left: " << nombre.toStdString();
    EXPECT_TRUE(c.ficherosConSitio().isEmpty()) << c.ficherosConSitio().join(u' ').toStdString();
    for (const QString& m : mensajes.textos())
        EXPECT_FALSE(m.contains(kClaveFtpBackup) || m.contains(kUsuarioFtpBackup)) << m.toStdString();
    EXPECT_FALSE(fcdmConsultas->tbConsVarGenFTP.isActive()) << "the site's rows are dropped once read";
    // The skip comes after the checks on files, messages and the site's rows, so those still run
    // on a machine without pdftotext.
    if (!texto)
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_FALSE(texto->isEmpty()) << "no preview showed";
    for (const QString& visto : {u"0000000981"_s, u"Farmacia del Norte"_s, u"0000000982"_s, u"Librería Villanorte"_s})
        EXPECT_TRUE(texto->contains(visto)) << visto.toStdString() << "\n" << texto->toStdString();
}

TEST(TfImprAlbEntBackupTest, WithoutARemoteFolderTheFileIsReadFromTheLoginFolder)
{
    SitioFtpBackup sitio;
    // Leaves out the FTPDirectorio row. The file is then published in the root alone, so the print
    // can succeed just by staying in the folder where the login begins.
    sitio.directorio.reset();
    BackupEnDemo c(sitio);
    ASSERT_TRUE(c.o.loggedIn);
    ASSERT_TRUE(c.publica(u"."_s));
    MessageBoxRecorder cajas;
    const std::optional<QString> texto = imprime(c, u"raiz.pdf"_s);
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    EXPECT_TRUE(QFile::exists(c.descargado()));
    if (texto) {
        EXPECT_TRUE(texto->contains(u"0000000981"_s)) << texto->toStdString();
    }
}

TEST(TfImprAlbEntBackupTest, EachRefusedPrintSaysItsMessageAndPrintsNothing)
{
    // One window serves the whole table, so the loop must undo what the previous case set.
    BackupEnDemo c;
    ASSERT_TRUE(c.o.loggedIn);
    ASSERT_TRUE(c.publica());
    TfImprAlbEntBackup& f = *c.form;
    const QString local = c.copias.file(u"000012.dmt"_s);
    const struct {
        const char* name;
        std::function<void()> ajusta;
        QString mensaje;
        QString titulo;
    } casos[] = {
        {"no date", [&] { f.cdeFechaEntrega->setDate(std::nullopt); }, u"Debe indicar una fecha correcta"_s, u"Información"_s},
        {"a local file of another day",
         [&] {
             f.rbLocal->setChecked(true);
             f.beFichero->setText(local);
             f.cdeFechaEntrega->setDate(core::DateTime::fromDate(QDate::currentDate().addDays(-1)));
         },
         u"No hay datos coincidentes con la fecha indicada"_s, u"Error"_s},
        {"a downloaded file of another day",
         [&] { f.cdeFechaEntrega->setDate(core::DateTime::fromDate(QDate::currentDate().addDays(1))); },
         u"No hay datos coincidentes con la fecha indicada"_s, u"Error"_s},
        {"a local file deleted after it was picked",
         [&] {
             f.rbLocal->setChecked(true);
             f.beFichero->setText(c.copias.file(u"borrado.dmt"_s));
         },
         u"El fichero indicado no existe"_s, u"Error"_s},
        {"no local file named",
         [&] {
             f.rbLocal->setChecked(true);
             f.beFichero->clear();
         },
         u"El fichero indicado no existe"_s, u"Error"_s},
        {"the branch has no backup file on the server", [] { SesionActiva.CodAgencia = u"000099"_s; },
         u"Se ha producido un error al descargar el fichero"_s, u"Error"_s},
        {"a branch code that is no plain file name", [] { SesionActiva.CodAgencia = u"../000012"_s; },
         u"Se ha producido un error al descargar el fichero"_s, u"Error"_s},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.name);
        // The defaults come before the case's own change: the last cases replace the branch code,
        // others pick the local file or clear the date, and any of these would otherwise decide
        // the message of the next case.
        SesionActiva.CodAgencia = u"000012"_s;
        f.rbDescargar->setChecked(true);
        c.hoy();
        caso.ajusta();
        // Drops what an earlier case downloaded, so that a case cannot be answered from a file
        // already on disk.
        QFile::remove(c.descargado());
        MessageBoxRecorder cajas;
        const std::optional<QString> texto = imprime(c, u"rechazado.pdf"_s);
        // Comparing the whole list demands exactly one box. It is an ASSERT because the next line
        // takes the first box, which must exist.
        ASSERT_EQ(cajas.texts(), QStringList{caso.mensaje});
        EXPECT_EQ(cajas.boxes().first().title, caso.titulo);
        EXPECT_TRUE(!texto || texto->isEmpty()) << "nothing previews";
        for (const QString& nombre : c.ficherosAplicacion())
            EXPECT_FALSE(nombre.contains(u".descarga"_s)) << "a temporary file is left: " << nombre.toStdString();
    }
    // The failed download for branch 000099 must not leave an empty or partial file under the
    // final name either.
    EXPECT_FALSE(QFile::exists(c.o.dir.file(u"000099.dmt"_s)));
}

TEST(TfImprAlbEntBackupTest, ASiteThatCannotBeReachedOrRefusesTheAccountSaysTheHost)
{
    const struct {
        const char* name;
        std::function<void(SitioFtpBackup&)> ajusta;
    } casos[] = {
        {"no server on the port", [](SitioFtpBackup& s) { s.port = 1; }},
        {"a wrong password", [](SitioFtpBackup& s) { s.clave = u"mala"_s; }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.name);
        SitioFtpBackup sitio;
        caso.ajusta(sitio);
        // The variables are given to the demo server when it starts, so each case needs a fixture
        // of its own.
        BackupEnDemo c(sitio);
        ASSERT_TRUE(c.o.loggedIn);
        ASSERT_TRUE(c.publica());
        MessageBoxRecorder cajas;
        const std::optional<QString> texto = imprime(c, u"sinconexion.pdf"_s);
        // A closed port and a refused login give the same message, which names the host and
        // neither the user nor the password.
        ASSERT_EQ(cajas.texts(), QStringList{u"Se ha producido un error al conectar con el servidor 127.0.0.1"_s});
        EXPECT_EQ(cajas.boxes().first().title, u"Error"_s);
        EXPECT_TRUE(!texto || texto->isEmpty()) << "nothing previews";
        EXPECT_FALSE(QFile::exists(c.descargado()));
    }
}

TEST(TfImprAlbEntBackupTest, TheSiteIsReadFromTheServerAtEachDownload)
{
    BackupEnDemo c;
    ASSERT_TRUE(c.o.loggedIn);
    // Reads the variables directly, without the window, to pin what the download will use.
    const SitioBackup s = LeeSitioBackup();
    EXPECT_EQ(s.sitio.host, u"127.0.0.1"_s);
    EXPECT_EQ(s.sitio.port, c.ftp.port());
    EXPECT_EQ(s.sitio.user, kUsuarioFtpBackup);
    EXPECT_EQ(s.sitio.password, kClaveFtpBackup);
    EXPECT_FALSE(s.sitio.plain) << "always over TLS";
    // The folder comes back as stored, blanks included, so trimming is left to whoever uses it.
    EXPECT_EQ(s.directorio, u" backup "_s);
    EXPECT_EQ(s.sitio.caFile, c.ftp.caFile());
    EXPECT_EQ(NombreFicheroBackup(u"000012"_s), u"000012.dmt"_s);
    // An empty result means that the code cannot name a file. A missing code, a parent folder, a
    // slash and a colon are all refused, since the name is used both on the server and in the
    // application folder. This is why the branch "../000012" ends in the download message.
    for (const QString& malo : {QString(), u"../x"_s, u"a/b"_s, u"c:x"_s})
        EXPECT_TRUE(NombreFicheroBackup(malo).isEmpty()) << malo.toStdString();
}

TEST(TfImprAlbEntBackupTest, CaptionsChoicesAndKeyHelp)
{
    BackupEnDemo c;
    ASSERT_TRUE(c.o.loggedIn);
    TfImprAlbEntBackup& f = *c.form;
    EXPECT_EQ(f.windowTitle(), u"Impresión de albaranes de entrega backup"_s);
    // The fixture never sets the date, so today's value was put in by the window itself.
    EXPECT_EQ(f.cdeFechaEntrega->date()->date(), QDate::currentDate()) << "today when empty at showing";
    ASSERT_TRUE(f.findChild<QGroupBox*>(u"rgFicheros"_s));
    EXPECT_EQ(f.findChild<QGroupBox*>(u"rgFicheros"_s)->title(), u" Ficheros "_s);
    // The first element spells out the pair's type so that the braced list can be deduced, with
    // the radio and push buttons held through their common base.
    for (const auto& [boton, texto] : {std::pair<QAbstractButton*, QString>{f.rbDescargar, u"Descargar de servidor de backup"_s},
                                       {f.rbLocal, u"Especificar fichero local"_s},
                                       {f.bImprimir, u"Imprimir"_s},
                                       {f.bCerrar, u"Cerrar"_s}})
        EXPECT_EQ(boton->text(), texto);
    EXPECT_TRUE(f.rbDescargar->isChecked()) << "the default";
    // The file box follows the choice of source: off while downloading, on with the local file,
    // and off again when the choice goes back.
    EXPECT_FALSE(f.beFichero->isEnabled());
    f.rbLocal->setChecked(true);
    EXPECT_TRUE(f.beFichero->isEnabled());
    f.rbDescargar->setChecked(true);
    EXPECT_FALSE(f.beFichero->isEnabled());
    EXPECT_EQ(f.AyudaTeclado(f.cdeFechaEntrega), u"[F3] Buscar fecha, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    EXPECT_EQ(f.AyudaTeclado(f.rbLocal), u"[Espacio] Marcar/Desmarcar"_s);
    EXPECT_EQ(f.AyudaTeclado(f.bImprimir), u"[Intro] Imprimir, [Esc] Cerrar"_s);
    EXPECT_EQ(f.AyudaTeclado(f.bCerrar), u"[Intro, Esc] Cerrar"_s);
}

TEST(TfImprAlbEntBackupTest, TheFileButtonAsksForABackupFile)
{
    BackupEnDemo c;
    ASSERT_TRUE(c.o.loggedIn);
    TfImprAlbEntBackup& f = *c.form;
    f.rbLocal->setChecked(true);
    QStringList filtros;
    QTimer respuesta;
    // The click does not return until the modal dialog closes, so the answer has to come from a
    // timer running in the dialog's own event loop.
    QObject::connect(&respuesta, &QTimer::timeout, &respuesta, [&] {
        // Ticks that come before the dialog is up find no file dialog and do nothing, so a later
        // one does the work.
        if (auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            filtros = dialogo->nameFilters();
            dialogo->selectFile(c.copias.file(u"000012.dmt"_s));
            // QFileDialog declares accept as protected while QDialog has it public. The cast gets
            // past the access check, and the virtual call still runs the file dialog's version.
            static_cast<QDialog*>(dialogo)->accept();
        }
    });
    respuesta.start(0);
    f.beFichero->clickButton();
    respuesta.stop();
    // The list stays empty if no file dialog appeared, so this also checks that the button opened
    // one.
    EXPECT_EQ(filtros, QStringList{u"*.dmt"_s});
    // The box may hold the path with the platform's separators, so both sides are compared with
    // forward slashes.
    EXPECT_EQ(QDir::fromNativeSeparators(f.beFichero->text()), c.copias.file(u"000012.dmt"_s));
}
