/*
 * Checks the files and locks that the program keeps per workstation and per login: the login's
 * folder, the settings and last-login files, bar layouts, the user's configuration table and the
 * single-session lock. The functions under test take their input from the shared session record
 * and the application folder, so a test sets those first, calls the function, then looks at the
 * disk, the session or a fake server. FormsTest supplies the temporary working folder and a
 * default staff login, agency 000123 and user ANA. The lock tests also start this same test
 * program again as child processes, to have real second sessions.
 */
#include "framework/forms/appFicherosLocales.h"

#include "SampleForm.h"
#include "platform/core/Exception.h"
#include "platform/core/IniFile.h"
#include "platform/os/SessionLock.h"
#include "platform/widgets/BarManager.h"
#include "tests/support/ChildTest.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestTableAdapter.h"

#include <QtCore/QFileInfo>
#include <QtGui/QAction>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using appFicherosLocalesTest = FormsTest;

} // namespace

TEST_F(appFicherosLocalesTest, TheLoginsFolderFollowsTheLoginKind)
{
    // The login kind decides the levels under the agency: 0 adds the user, 1 the customer, 2 the
    // customer and department, and 3 nothing. An agency code of blanks counts as no login and
    // gives the bare folder, while the leading blank in " 12" is kept.
    struct Case {
        const char* name;
        quint8 tipoLogin;
        const char* agencia;
        const char* usuario;
        const char* cliente;
        const char* departamento;
        const char* folder;
    } cases[] = {
        {"before login", 0, "  ", "ANA", "", "", "data/"},
        {"staff", 0, "000123", "ANA", "", "", "data/AGE000123/USUANA/"},
        {"customer", 1, "000123", "", "00042", "", "data/AGE000123/CLI00042/"},
        {"department", 2, "000123", "", "00042", "COMPRAS", "data/AGE000123/CLI00042/DEPCOMPRAS/"},
        {"other kind", 3, "000123", "ANA", "", "", "data/AGE000123/"},
        {"codes kept as they stand", 0, " 12", "A B", "", "", "data/AGE 12/USUA B/"},
        // Codes never lead out of the working folder.
        {"separators in a code", 0, "000123", "../../x", "", "", "data/AGE000123/USU.._.._x/"},
        {"backslash in a code", 2, "..\\..", "", "a/b", "..", "data/AGE..\\_../CLIa_b/DEP../"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SesionActiva.TipoLogin = c.tipoLogin;
        SesionActiva.CodAgencia = QString::fromUtf8(c.agencia);
        SesionActiva.CodUsuario = QString::fromUtf8(c.usuario);
        SesionActiva.CodCliente = QString::fromUtf8(c.cliente);
        SesionActiva.CodDepartamento = QString::fromUtf8(c.departamento);
        QString expected = dir.path() + u'/' + QString::fromUtf8(c.folder);
        // The table writes a replaced backslash as "\_" and this turns it into the plain "_" of
        // the real folder name: agency "..\.." is expected as "AGE.._..".  A code of ".." alone
        // may keep its dots because the prefix makes it an ordinary name, "DEP..".
        expected.replace(QStringLiteral("\\_"), QStringLiteral("_"));
        const QString folder = DirectorioUsuario(QStringLiteral("data"));
        EXPECT_EQ(folder, expected);
        // The call must also have created the folder. The next check depends on it, since
        // canonicalFilePath gives an empty string for a path that does not exist.
        EXPECT_TRUE(QFileInfo(folder).isDir());
        // Canonical paths have ".." and symbolic links resolved, so this compares where the folder
        // really lies, not how its path is spelt.
        EXPECT_TRUE(QFileInfo(folder).canonicalFilePath().startsWith(QFileInfo(dir.path()).canonicalFilePath()));
    }
}

TEST_F(appFicherosLocalesTest, TheWorkstationSettingsFile)
{
    // Without the file the sounds are the working folder's own.
    LeeConfiguracionLocal();
    EXPECT_EQ(SesionActiva.FicheroSonidoOk, dir.path() + QStringLiteral("/res/Ok.wav"));
    EXPECT_EQ(SesionActiva.FicheroSonidoError, dir.path() + QStringLiteral("/res/Error.wav"));
    EXPECT_EQ(SesionActiva.ModeloEtiqueta, 0);

    // EtiquetaRec is left out on purpose of the section, to show that a missing key reads as 0
    // while its neighbours are taken from the file.
    dir.write(QStringLiteral("ini/general.ini"),
              "[Impresion]\r\nImpresora=Zebra ZD420\r\nEtiqueta=3\r\nEtiquetaInt=2\r\nEtiquetaDev=9\r\n");
    LeeConfiguracionLocal();
    EXPECT_EQ(SesionActiva.ImpresoraEtiquetas, QStringLiteral("Zebra ZD420"));
    EXPECT_EQ(SesionActiva.ModeloEtiqueta, 3);
    EXPECT_EQ(SesionActiva.ModeloEtiquetaRec, 0);
    EXPECT_EQ(SesionActiva.ModeloEtiquetaInt, 2);
    // A file without the sound section means no sounds.
    EXPECT_EQ(SesionActiva.FicheroSonidoOk, QString());
    EXPECT_EQ(SesionActiva.FicheroSonidoError, QString());

    // A value that cannot be read: the file is set aside and the defaults apply.
    dir.write(QStringLiteral("ini/general.ini"), "[Impresion]\r\nEtiqueta=tres\r\n");
    // Installed before the load, which reports the unreadable file in a message box.
    MessageBoxRecorder cajas;
    LeeConfiguracionLocal();
    // The earlier load left 3 and a printer name in the session. Both must go, so a failed read
    // restores the defaults instead of keeping old values.
    EXPECT_EQ(SesionActiva.ModeloEtiqueta, 0);
    EXPECT_EQ(SesionActiva.ImpresoraEtiquetas, QString());
    EXPECT_EQ(SesionActiva.FicheroSonidoOk, dir.path() + QStringLiteral("/res/Ok.wav"));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("ini/general.ini"))));
    // An ASSERT, because the next line indexes the first text.
    ASSERT_EQ(cajas.texts().size(), 1);
    EXPECT_TRUE(cajas.texts()[0].contains(QStringLiteral("general.ini"))) << cajas.texts()[0].toStdString();
}

TEST_F(appFicherosLocalesTest, TheLastLoginFile)
{
    // A missing file leaves the session as it is; "keep" would be lost if the load wrote blanks.
    SesionActiva.UltAgenciaLogin = QStringLiteral("keep");
    LeeLoginIni();
    EXPECT_EQ(SesionActiva.UltAgenciaLogin, QStringLiteral("keep"));

    SesionActiva.UltAgenciaLogin = QStringLiteral("000123");
    SesionActiva.UltUsuarioLogin = QStringLiteral("ANA");
    SesionActiva.UltClienteLogin = QString();
    GuardaLoginIni();
    // Overwriting the values after saving proves that the ones compared below come from the file.
    SesionActiva.UltAgenciaLogin = SesionActiva.UltUsuarioLogin = QStringLiteral("x");
    LeeLoginIni();
    EXPECT_EQ(SesionActiva.UltAgenciaLogin, QStringLiteral("000123"));
    EXPECT_EQ(SesionActiva.UltUsuarioLogin, QStringLiteral("ANA"));

    BorraLoginIni();
    // Clearing does not remove the file but leaves its keys empty. That matters to the next load:
    // empty keys blank the session's values, whereas a missing file would have left them alone.
    EXPECT_EQ(dir.read(QStringLiteral("ini/login.ini")), QByteArray("[Login]\r\nAgencia=\r\nUsuario=\r\nCliente=\r\n"));
    LeeLoginIni();
    EXPECT_EQ(SesionActiva.UltAgenciaLogin, QString());
}

TEST_F(appFicherosLocalesTest, BarLayoutsLiveInTheLoginsFolder)
{
    QWidget window;
    widgets::BarManager bars(&window, QStringLiteral("bmPrincipal"));
    bars.build({barItem(QStringLiteral("barEnvios"), widgets::BarItem::Kind::Bar),
                barItem(QStringLiteral("acEnvios"), widgets::BarItem::Kind::Button, QStringLiteral("barEnvios"), QStringLiteral("Envíos"))});
    // Loading a layout that was never saved reports false and, unlike saving, creates no folder.
    EXPECT_FALSE(CargaBarras(bars, QStringLiteral("bmPrincipalAge"), QStringLiteral(".ini")));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/ini/AGE000123")));

    GuardaBarras(bars, QStringLiteral("bmPrincipalAge"), QStringLiteral(".dft"));
    EXPECT_TRUE(QFileInfo::exists(dir.path() + QStringLiteral("/ini/AGE000123/USUANA/bmPrincipalAge.dft")));
    // The button is hidden for the ".ini" save only and shown again before the load, so finding it
    // hidden afterwards means the state came from the ".ini" file and not from the ".dft" one,
    // saved while it was visible.
    bars.action(QStringLiteral("acEnvios"))->setVisible(false);
    GuardaBarras(bars, QStringLiteral("bmPrincipalAge"), QStringLiteral(".ini"));
    bars.action(QStringLiteral("acEnvios"))->setVisible(true);
    EXPECT_TRUE(CargaBarras(bars, QStringLiteral("bmPrincipalAge"), QStringLiteral(".ini")));
    EXPECT_FALSE(bars.action(QStringLiteral("acEnvios"))->isVisible());
}

namespace {

// One definition serves both the table and its adapter, so the two sides cannot differ in their
// fields.
const QString ConfFields = QStringLiteral(
    "I_ID i K; V_NOM t15 R; V_GRUPO t15; V_VALOR t500; V_TIPO t1 R; B_REL_TABLA b R; I_TAMANNO i R; V_COD_AGE t6; "
    "V_COD_USU t5; V_COD_CLI t5; V_COD_CLI_DEP t40; CV_GRUPO t60; CV_DES t100; CV_VALOR_DES t100");

// A configuration table wired to a fake server. The table holds a pointer to the adapter, so the
// adapter is declared first and destroyed last. The new-record handler captures this object's
// address, so the object must not be copied or moved.
struct ConfTable {
    ConfTable() : adapter(QStringLiteral("MantenimientosService"), QStringLiteral("CONF_USUARIO"), dataset::FieldDefParser::parse(ConfFields))
    {
        table.setObjectName(QStringLiteral("tbConfUsuario"));
        table.setLogicalName(QStringLiteral("CONF_USUARIO"));
        table.setFields(dataset::FieldDefParser::parse(ConfFields));
        table.setFetcher(&adapter);
        // New rows are numbered from 101, clear of the small ids that the tests give to server
        // rows.
        table.setNewRecord([this](dataset::MemTable& t) { t.setValue(QStringLiteral("I_ID"), ++nextId); });
    }
    void serverRow(int id, const QString& name, const QString& value)
    {
        // The row goes to the server side only; the table sees it once CargaConfUsuario fetches.
        // Every row is stored with type "T", whatever the setting is.
        adapter.addServerRow({{QStringLiteral("I_ID"), id}, {QStringLiteral("V_NOM"), name}, {QStringLiteral("V_VALOR"), value},
                              {QStringLiteral("V_TIPO"), QStringLiteral("T")}, {QStringLiteral("B_REL_TABLA"), false},
                              {QStringLiteral("I_TAMANNO"), 0}});
    }
    QStringList names() const
    {
        QStringList out;
        // Reads by row index, which leaves the table's current row where it was.
        for (int i = 0; i < table.recordCount(); ++i)
            out.append(table.valueAt(i, table.fieldIndex(QStringLiteral("V_NOM"))).toString());
        return out;
    }

    TestTableAdapter adapter;
    dataset::MemTable table;
    int nextId = 100;
};

} // namespace

TEST_F(appFicherosLocalesTest, TheUserConfigurationFollowsTheModelsAndSetsTheWindowSettings)
{
    ConfTable conf;
    conf.serverRow(1, QStringLiteral("ColorCampoFoco"), QStringLiteral("$0000FF00"));
    conf.serverRow(2, QStringLiteral("CargaPrefVenAut"), QStringLiteral("False"));
    // A setting that the program no longer has; the load is expected to delete it.
    conf.serverRow(3, QStringLiteral("VariableVieja"), QStringLiteral("x"));
    CargaConfUsuario(conf.table);

    // The fetch is narrowed to the login through parameters, and a part that does not apply is
    // sent as a single blank rather than empty.
    EXPECT_EQ(conf.table.param(QStringLiteral("V_COD_USU"))->toString(), QStringLiteral("ANA"));
    EXPECT_EQ(conf.table.param(QStringLiteral("V_COD_CLI_DEP"))->toString(), QStringLiteral(" "));
    // The stored text is hexadecimal behind a "$", so "$0000FF00" becomes 0x0000FF00.
    EXPECT_EQ(ColorFocoEdicion, 0x0000FF00);
    EXPECT_FALSE(SesionActiva.CargaPreferenciasAuto);
    // The old setting is dropped and the missing ones are added, which brings the three server
    // rows to the 16 of a staff login.
    EXPECT_EQ(conf.table.recordCount(), 16);
    EXPECT_FALSE(conf.names().contains(QStringLiteral("VariableVieja")));
    // Also moves the table to this row, which the value checks below read.
    EXPECT_TRUE(conf.table.locate(QStringLiteral("V_NOM"), QStringLiteral("ColorCampoFoco")));
    EXPECT_EQ(conf.table.value(QStringLiteral("CV_DES")).toString(), QStringLiteral("Color del campo con foco"));
    // The server row said "T", so the type is corrected from the model, while the user's own value
    // is kept.
    EXPECT_EQ(conf.table.value(QStringLiteral("V_TIPO")).toString(), QStringLiteral("C"));
    EXPECT_EQ(conf.table.value(QStringLiteral("V_VALOR")).toString(), QStringLiteral("$0000FF00"));

    // The current database gets the deletion and the added rows in one apply.
    ASSERT_EQ(conf.adapter.sent.size(), 1);
    EXPECT_FALSE(conf.table.hasChanges());
    EXPECT_EQ(conf.adapter.server().recordCount(), 16);
    EXPECT_FALSE(conf.adapter.server().locate(QStringLiteral("V_NOM"), QStringLiteral("VariableVieja")));
}

TEST_F(appFicherosLocalesTest, TheUserConfigurationOfADepartmentInAHistoricalDatabaseStaysLocal)
{
    SesionActiva.TipoLogin = 2;
    SesionActiva.CodCliente = QStringLiteral("00042");
    SesionActiva.CodDepartamento = QStringLiteral("COMPRAS");
    // The active database is not the current one, which is what keeps the load from writing
    // anything back.
    SesionActiva.BaseDatosActiva = QStringLiteral("HIST2012");
    ConfTable conf;
    conf.serverRow(1, QStringLiteral("PlantGrabEnvDef"), QStringLiteral("7"));
    conf.serverRow(2, QStringLiteral("AlertasEnvActu"), QStringLiteral("True")); // staff only
    CargaConfUsuario(conf.table);

    // For a department the blanks change sides: the user is blank and the department is filled in.
    EXPECT_EQ(conf.table.param(QStringLiteral("V_COD_USU"))->toString(), QStringLiteral(" "));
    EXPECT_EQ(conf.table.param(QStringLiteral("V_COD_CLI_DEP"))->toString(), QStringLiteral("COMPRAS"));
    EXPECT_EQ(conf.table.param(QStringLiteral("V_COD_AGE"))->toString(), QStringLiteral("000123"));
    EXPECT_EQ(SesionActiva.PlantillaEnvioDefecto, QStringLiteral("7"));
    // A department has six settings. The staff one is dropped locally and the missing ones are
    // added.
    EXPECT_EQ(conf.table.recordCount(), 6);
    EXPECT_TRUE(conf.adapter.sent.isEmpty());
    // Rows were added and removed, yet nothing is pending, so a later apply would not carry these
    // changes to the historical database.
    EXPECT_FALSE(conf.table.hasChanges());
    // The server still has its two rows, the staff setting included.
    EXPECT_EQ(conf.adapter.server().recordCount(), 2);
}

TEST_F(appFicherosLocalesTest, TheSingleSessionLockIsNamedAfterTheFolderAndTheLogin)
{
    setDirectorioAplicacion(QStringLiteral("/srv/reparto"));
    // Slashes in the folder turn into "-". The staff name carries no agency, so the same user code
    // in two agencies would share one lock; customers and departments do include it. Kind 3 has no
    // name at all.
    struct Case {
        quint8 tipoLogin;
        const char* expected;
    } cases[] = {{0, "-srv-reparto-USU:ANA"},
                 {1, "-srv-reparto-AGE:000123-CLI:00042"},
                 {2, "-srv-reparto-AGE:000123-CLI:00042-DEP:COMPRAS"},
                 {3, ""}};
    SesionActiva.CodCliente = QStringLiteral("00042");
    SesionActiva.CodDepartamento = QStringLiteral("COMPRAS");
    for (const Case& c : cases) {
        SesionActiva.TipoLogin = c.tipoLogin;
        EXPECT_EQ(NombreSesionUnica(), QString::fromLatin1(c.expected));
    }

    testsupport::TempDir locks;
    // Set before the first lock is taken, so that the lock files go to the temporary folder and do
    // not meet those of a running program.
    testsupport::ScopedEnv lockDir("VELDA_LOCK_DIR", locks.path());
    SesionActiva.TipoLogin = 0;
    // The result reads the other way round from what one might expect: false means that the
    // session may go on, true that another one holds the lock.
    EXPECT_FALSE(CompruebaSesionUnica());
    os::SessionLock another;
    // The clash is noticed even inside one process, so two lock objects are enough here without a
    // child.
    EXPECT_EQ(another.acquire(NombreSesionUnica()), os::SessionLock::Result::HeldElsewhere);
    LiberaSesionUnica();
    EXPECT_EQ(another.acquire(NombreSesionUnica()), os::SessionLock::Result::Acquired);
    // Now the other object is the holder and the program's own check is refused. The release that
    // follows must cope with having nothing to release.
    EXPECT_TRUE(CompruebaSesionUnica());
    LiberaSesionUnica();

    const QStringList lines = TextoSesionUnica().split(u'\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("No se permite acceder a varias sesiones")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("desde esta otra ubicación.")));
}

namespace {

constexpr const char* ChildFolderVariable = "VELDA_SESSION_CHILD_FOLDER";

// A second start of the program as far as the lock goes: a staff login on a working folder.
class SecondSession : public testsupport::ChildTest {
public:
    // The child runs only the SesionUnicaChild test and gets its lock folder, working folder and
    // user through the environment.
    SecondSession(const QString& lockDir, const QString& folder, const QString& user)
        : ChildTest(QStringLiteral("SesionUnicaChild.*"), {{QStringLiteral("VELDA_LOCK_DIR"), lockDir},
                                                            {QString::fromLatin1(ChildFolderVariable), folder},
                                                            {QStringLiteral("VELDA_SESSION_CHILD_USER"), user}})
    {
    }
    // Hides the base method to supply the prefix, so callers compare just "running" or "refused".
    QString answer() { return ChildTest::answer("SESSION:"); }
};

} // namespace

TEST(SesionUnicaChild, RunsASessionForTheParentTest)
{
    const QString folder = qEnvironmentVariable(ChildFolderVariable);
    // In an ordinary run of the whole suite the variable is not set and the test skips itself.
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only when started by the single-session test";
    SessionValues saved;
    setDirectorioAplicacion(folder);
    SesionActiva.TipoLogin = 0;
    SesionActiva.CodUsuario = qEnvironmentVariable("VELDA_SESSION_CHILD_USER");
    const bool refused = CompruebaSesionUnica();
    const QByteArray line = refused ? "SESSION:refused\n" : "SESSION:running\n";
    // Written straight to the descriptor, past any stream buffer, because the parent waits for
    // this line while the child keeps running.
    ASSERT_EQ(::write(STDOUT_FILENO, line.constData(), size_t(line.size())), line.size());
    char byte;
    // A session that got the lock stays here, discarding input, until its standard input closes or
    // the process is killed; leaving earlier would free the lock too soon. A refused one ends at
    // once.
    while (!refused && ::read(STDIN_FILENO, &byte, 1) > 0) {
    }
}

TEST_F(appFicherosLocalesTest, ASecondSessionOfTheLoginOnTheFolderIsRefusedUntilTheFirstEnds)
{
    testsupport::TempDir locks;
    testsupport::ScopedEnv lockDir("VELDA_LOCK_DIR", locks.path());
    testsupport::TempDir copy;
    const QString folder = DirectorioAplicacion();

    SecondSession first(locks.path(), folder, QStringLiteral("ANA"));
    // Waiting for the answer also fixes the order: only after it is the lock known to be taken.
    // Without it the checks below could run before the child reached its lock.
    ASSERT_EQ(first.answer(), QStringLiteral("running"));
    EXPECT_TRUE(CompruebaSesionUnica());
    {
        // The lock depends on the user and the folder together. The same pair is refused; changing
        // either one alone, to LUIS or to the other folder, lets the session run.
        SecondSession again(locks.path(), folder, QStringLiteral("ANA"));
        EXPECT_EQ(again.answer(), QStringLiteral("refused"));
        SecondSession otherUser(locks.path(), folder, QStringLiteral("LUIS"));
        EXPECT_EQ(otherUser.answer(), QStringLiteral("running"));
        SecondSession otherFolder(locks.path(), copy.path(), QStringLiteral("ANA"));
        EXPECT_EQ(otherFolder.answer(), QStringLiteral("running"));
    }
    // The child is killed and never calls LiberaSesionUnica. The parent must still get the lock,
    // so a crashed session does not shut its user out.
    first.kill();
    EXPECT_FALSE(CompruebaSesionUnica());
    LiberaSesionUnica();
}
