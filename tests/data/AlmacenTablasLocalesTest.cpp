// The local table cache and the local login rows against the stand-in server on loopback, with
// real files in a temporary working folder and a clock the tests set.

#include "data/AlmacenTablasLocales.h"

#include "data/AppComCanales.h"
#include "data/SincronizacionTablasLocales.h"
#include "data/ModuleHandlers.h"
#include "data/IndicadorProgreso.h"
#include "data/RemoteCommand.h"
#include "data/RemoteDataAdapter.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "base/AppCom.h"
#include "base/DirectorioUsuario.h"
#include "base/appStrs.h"
#include "platform/core/IniFile.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/TableStream.h"
#include "service/RegistraClasesServicio.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ContractRegistration.h"
#include "tests/support/ClientModuleSupport.h"
#include "tests/support/SessionGuard.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace clienttest;
using dataset::MemTable;
using testsupport::VeldaServer;

namespace {

// Each line is tab-separated, and a table line may name its own row version column, as CLIENTES
// and REPORTS_LOC do; the two without one are paired with RV_VERSION in the clients' field lists.
// V_LOCAL is left out deliberately: since the server does not know the column, a value in it can
// only have come from the client's own file.
const QString cacheCatalogue = u"table\tCONS_POBLA\n"
                          "column\tI_ID\tinteger\tkey\n"
                          "column\tV_NOM\tstring\t60\n"
                          "column\tV_CP\tstring\t5\n"
                          "table\tCONS_CALLES\n"
                          "column\tI_ID\tinteger\tkey\n"
                          "column\tV_NOM\tstring\t60\n"
                          "table\tCLIENTES\tRV_VERSION_CLIENTES\n"
                          "column\tV_COD_AGE\tstring\t6\tkey\n"
                          "column\tV_COD\tstring\t10\tkey\n"
                          "column\tV_NOM\tstring\t100\n"
                          "column\tV_PASS\tstring\t30\n"
                          "table\tREPORTS_LOC\tRV_VERSION_REP_LOC\n"
                          "column\tI_ID\tinteger\tkey\n"
                          "column\tV_NOM\tstring\t60\n"_s;

// The logins of the three kinds; the demo database is left out, since its own towns have another
// shape than this catalogue's.
const QString logins = u"row\tAGENCIAS\tV_COD=000001\tV_NOM=Agencia de demostración\tV_COD_CR=000001\tB_PROPIA=1\n"
                       "login\tdemo\tkind=user\tcod=DEMO\tnom=Usuario de demostración\tpass=demo\tage=000001\ttipo=1\tmultidel=0\n"
                       "login\tdemocli\tkind=customer\tcod=0000000001\tnom=Cliente de demostración\tpass=demo\tage=000001\n"
                       "row\tCLI_DEP\tV_COD_AGE=000001\tV_COD_CLI=0000000001\tV_COD=DEP1\tV_NOM=Departamento de demostración\n"
                       "login\tdemodep\tkind=department\tcod=DEP1\tnom=Departamento de demostración\tpass=demo\tage=000001\tcli=0000000001\n"_s;

// The rows are chosen for the checks that follow. C3 belongs to another branch than the session's
// 000001, so it must not reach the cache, and among the general variables only CodMoneda has a
// name that does not start with FTP in some mix of upper and lower case.
QString cacheSeed()
{
    return logins + u"row\tCONS_POBLA\tI_ID=1\tV_NOM=Alba\tV_CP=01001\n"
           "row\tCONS_POBLA\tI_ID=2\tV_NOM=Brea\tV_CP=02002\n"
           "row\tCONS_POBLA\tI_ID=3\tV_NOM=Cea\tV_CP=03003\n"
           "row\tCONS_CALLES\tI_ID=1\tV_NOM=Mayor\n"
           "row\tCONS_CALLES\tI_ID=2\tV_NOM=Real\n"
           "row\tCLIENTES\tV_COD_AGE=000001\tV_COD=C1\tV_NOM=Uno\tV_PASS=secreto1\n"
           "row\tCLIENTES\tV_COD_AGE=000001\tV_COD=C2\tV_NOM=Dos\tV_PASS=secreto2\n"
           "row\tCLIENTES\tV_COD_AGE=000002\tV_COD=C3\tV_NOM=Tres\tV_PASS=secreto3\n"
           "row\tREPORTS_LOC\tI_ID=1\tV_NOM=Etiquetas\n"
           "row\tCONS_VAR_GEN\tV_NOM=CodMoneda\tV_VALOR=EUR\tV_TIPO=S\n"
           "row\tCONS_VAR_GEN\tV_NOM=FTPHost\tV_VALOR=backup.ejemplo.net\tV_TIPO=S\n"
           "row\tCONS_VAR_GEN\tV_NOM=FTPUser\tV_VALOR=usuario-ftp-9\tV_TIPO=S\n"
           "row\tCONS_VAR_GEN\tV_NOM=FTPPassword\tV_VALOR=clave-ftp-9\tV_TIPO=S\n"
           "row\tCONS_VAR_GEN\tV_NOM=ftpDirectorio\tV_VALOR=albaranes-9\tV_TIPO=S\n"_s;
}

// The day of the first synchronisation, and days after it.
core::DateTime dias(double n)
{
    // Day fractions count from 10:30 on 2 March 2026, so dias(0.5) is 22:30 that same day and
    // dias(15.01) is 14 minutes 24 seconds past the fifteenth day. Tests pass these values in
    // place of the current time, which keeps the age rules independent of when they run.
    return core::DateTime(core::DateTime::fromParts(2026, 3, 2, 10, 30)->days() + n);
}

using Registration = testsupport::ContractRegistration;

// The progress window's calls, one line each.
class IndicadorAnotado final : public IndicadorProgreso {
public:
    // The two unnamed arguments, the second bar's label and the last flag, are not recorded. A
    // two-bar window over two tables therefore reads "muestra Actualizando tablas locales 2
    // Actualizando tablas 1 100", where the 1 is dosBarras and the 100 is maximo2.
    void MuestraProcesando(const QString& titulo, int maximo1, const QString& etiqueta1, bool dosBarras, int maximo2, const QString&,
                           bool) override
    {
        calls.append(u"muestra %1 %2 %3 %4 %5"_s.arg(titulo).arg(maximo1).arg(etiqueta1).arg(int(dosBarras)).arg(maximo2));
    }
    void CierraProcesando() override { calls.append(u"cierra"_s); }
    void AsignaProgresoHTTP(Barra barra) override { calls.append(u"http %1"_s.arg(int(barra))); }
    void PosicionProgreso1(int, const std::optional<QString>&) override {}
    void AvanzaProgreso1(int pasos) override { calls.append(u"avanza1 %1"_s.arg(pasos)); }
    void ReiniciaProgreso2(int maximo, const QString& etiqueta) override { calls.append(u"reinicia2 %1 %2"_s.arg(maximo).arg(etiqueta)); }
    // Counts calls and ignores the step size, so the total equals the number of rows only while
    // the second bar is moved once per row. These calls stay out of the list to keep the expected
    // sequence short.
    void AvanzaProgreso2(int) override { ++avances2; }
    void PosicionProgreso2(int) override {}

    QStringList calls;
    int avances2 = 0;
};

// The component name and the logical name have different jobs: the first names the file and the
// row in tbVersion, the second names the table on the server. Two tables may share a logical name
// and still be cached apart. The adapter is passed by address, so it has to outlive every fetch of
// the table.
void setupTable(MemTable& t, const QString& component, const QString& logicalName, const QString& fields, RemoteDataAdapter& adapter)
{
    t.setObjectName(component);
    t.setLogicalName(logicalName);
    t.setFields(dataset::FieldDefParser::parse(fields));
    t.setFetcher(&adapter);
}

// One start of the client in the working folder: the module logged in on the server, the cached
// tables of the fixture, and the maintenance module's remote command.
struct Client {
    // The channel gets its address before the login service is created and used. A second Client
    // over the same folder acts as a restart of the program: it shares nothing with the first but
    // the server, the files and the process-wide session.
    explicit Client(const VeldaServer& server)
    {
        module.canalHTTP->setTargetUrl(server.binUrl());
        module.CreaServicioLogin(false, CanalPrincipal());
        QString error;
        // EXPECT is used because the fatal ASSERT macros return from the function in a way a
        // constructor does not allow. A failed login is reported, but the test carries on with
        // this client.
        EXPECT_TRUE(loginDemo(module, nullptr, &error)) << error.toStdString();
        comando = core::registerOne(ModuleCommand{&rcRemoteCommand});
        // The field list adds columns the catalogue does not have: U_GUID, by which changes and
        // deletions find their row, RV_VERSION, and V_LOCAL, which marks rows read from disk.
        setupTable(tbConsPobla, u"tbConsPobla"_s, u"CONS_POBLA"_s, u"I_ID i K; V_NOM t60; V_CP t5; U_GUID g; RV_VERSION li; V_LOCAL t10"_s,
                   rdaConsultas);
        setupTable(tbConsCalles, u"tbConsCalles"_s, u"CONS_CALLES"_s, u"I_ID i K; V_NOM t60; U_GUID g; RV_VERSION li; V_LOCAL t10"_s,
                   rdaConsultas);
        setupTable(tbClientes, u"tbClientes"_s, u"CLIENTES"_s,
                   u"V_COD t5 KR; V_COD_AGE t6 KR; V_PASS t30; V_NOM t60; U_GUID g; RV_VERSION_CLIENTES li"_s, rdaMantenimientos);
        tbClientes.setParam(u"V_COD_AGE"_s, u"000001"_s);
        // Never a filter of the request: the version travels in the version array.
        tbConsPobla.setParam(u"RV_VERSION"_s, 99999);
    }

    // With controlFecha true, the age of the cache is checked against fecha and fecha is then
    // stored as the last synchronisation. With false neither happens, which is how the tests act
    // as a refresh in the middle of a session.
    void sincroniza(core::DateTime fecha, bool controlFecha = true)
    {
        module.SincronizaTablasLocales({&tbConsPobla, &tbConsCalles}, ServiceKind::ConsultasService, true, controlFecha, fecha);
    }

    // Changes rows on the server through the maintenance service, as another client would.
    void enServidor(const QString& logicalName, const std::function<void(MemTable&)>& change)
    {
        // A scratch table with its own component name is edited here, so the client's cached
        // tables and files stay untouched and the change shows only after the next
        // synchronisation. The edits rely on the change log being on, since applyUpdates sends
        // what was logged.
        MemTable t;
        t.setObjectName(u"edit"_s + logicalName);
        t.setLogicalName(logicalName);
        t.setFetcher(&rdaMantenimientos);
        t.open();
        change(t);
        rdaMantenimientos.applyUpdates(t);
    }

    // The order of these members matters. The services use the module's channel, the adapters use
    // the services and the tables fetch through the adapters, so each is built after what it
    // depends on and destroyed before it. The registration comes last because it points to
    // rcRemoteCommand and must go first.
    TfClientDataModule module;
    RemoteService rsConsultas{u"ConsultasService"_s, module.Message, module.canalHTTP};
    RemoteService rsMantenimientos{u"MantenimientosService"_s, module.Message, module.canalHTTP};
    RemoteDataAdapter rdaConsultas{rsConsultas};
    RemoteDataAdapter rdaMantenimientos{rsMantenimientos};
    RemoteCommand rcRemoteCommand{rsMantenimientos};
    MemTable tbConsPobla;
    MemTable tbConsCalles;
    MemTable tbClientes;
    core::Registration comando;
};

// Marks every row's local-only column and saves the table's file, as columns the server does not
// send would be kept.
void marcaLocal(MemTable& t, const QString& carpeta)
{
    // Logging is off so that the marks become part of the stored rows and not pending edits. After
    // a restart, "local" in a row proves it was read from the file, and an empty value proves it
    // came from the server.
    t.setLogChanges(false);
    for (t.first(); !t.eof(); t.next()) {
        t.edit();
        t.setValue(u"V_LOCAL"_s, u"local"_s);
        t.post();
    }
    dataset::TableStream::saveFile(t, AlmacenTablasLocales::FicheroTabla(carpeta, t));
}

// The server, a working folder and the session of a branch user; starts are made on demand.
struct Fixture {
    // The members are built before this body runs, so both guards and the class registration are
    // in place before the server starts and before SesionActiva is overwritten. The application
    // folder and the session must be set before the first start, because the path of the cache
    // depends on both.
    Fixture() : server(options())
    {
        setDirectorioAplicacion(dir.path());
        SesionActiva.TipoLogin = 0;
        SesionActiva.CodUsuario = u"DEMO"_s;
        SesionActiva.NomUsuario = u"Usuario de demostración"_s;
        SesionActiva.TipoUsuario = u"1"_s;
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.CodCentroRegional = u"000001"_s;
        SesionActiva.CodCliente.clear();
        SesionActiva.CodDepartamento.clear();
        // The limit in days for the age rules. A cache last synchronised 14.99 days ago is kept
        // and one of 15.01 days is reloaded; a login identifier renewed exactly 15 days after the
        // last time is kept as well.
        SesionActiva.NumDiasUltSinc = 15;
    }

    // Static because it is called in the constructor's initialiser list, while the fixture is
    // still being built.
    static VeldaServer::Options options()
    {
        VeldaServer::Options o;
        o.catalogue = cacheCatalogue;
        // The report table stands as a stored table here, with the rights of the built-in one; the
        // test's editing session changes the lookups as the administrators would.
        o.rights = u"REPORTS_LOC\tbranch,region,admin\triud\t*\nREPORTS_LOC\tcustomer,department\tr\t*\n"
                   "CONS_POBLA\tbranch,region,admin\triud\t*\nCONS_POBLA\tcustomer,department\tr\t*\n"
                   "CONS_CALLES\tbranch,region,admin\triud\t*\nCONS_CALLES\tcustomer,department\tr\t*\n"_s;
        o.seed = cacheSeed();
        return o;
    }
    // The client holds no share in the server, so the result must not outlive the fixture.
    // Declaring the fixture first in each test takes care of that.
    std::unique_ptr<Client> start() { return std::make_unique<Client>(server); }
    // A first start that loads the cache, with every row's local-only column marked in the files.
    void primeraSincronizacion()
    {
        // The client is destroyed on return, so whatever a later start finds can only come from
        // the files. The marks are written after the synchronisation because it saves the files
        // without them.
        auto c = start();
        c->sincroniza(dias(0));
        marcaLocal(c->tbConsPobla, carpeta());
        marcaLocal(c->tbConsCalles, carpeta());
    }
    // Worked out from the session on each call, here data/AGE000001/USUDEMO/ under the temporary
    // folder. The result ends in a slash, so file names are appended directly.
    QString carpeta() const { return DirectorioUsuario(u"data"_s); }
    int llamadas(const QString& method) const
    {
        // Counts over the whole life of the server and over all its clients, so expected numbers
        // are running totals and not calls since the last check.
        int n = 0;
        for (const auto& e : server.callLog())
            n += e.method == method;
        return n;
    }

    ModuleGuard moduleGuard;
    SessionGuard sessionGuard;
    Registration registration;
    testsupport::TempDir dir;
    VeldaServer server;
};

// Reads by row position, from 0, in the table's own order, so expected lists also fix the order of
// the rows. A null value comes out as an empty string, and a null QString compares equal to an
// empty one, so the two cannot be told apart here.
QStringList textColumn(MemTable& t, const QString& field)
{
    QStringList out;
    for (int i = 0; i < t.recordCount(); ++i)
        out.append(t.valueAt(i, t.fieldIndex(field)).toString());
    return out;
}

QString valueOf(MemTable& t, int id, const QString& field)
{
    return t.lookup(u"I_ID"_s, {core::Variant(id)}, field).toString();
}

// The stored version row of a component: (RV_VERSION, I_VER_TABLA), or none.
std::optional<std::pair<qint64, int>> versionRow(const QString& carpeta, const QString& component)
{
    // Reads the file and not the module's open tbVersion, so the checks see what a restart would
    // see.
    MemTable t;
    t.setObjectName(u"tbVersion"_s);
    dataset::TableStream::loadFile(t, carpeta + u"tbVersion.dmt"_s);
    const std::optional<int> row = t.find(u"V_NOM_TABLA"_s, {core::Variant(component)});
    if (!row)
        return std::nullopt;
    // find counts rows from 1 and valueAt from 0, hence the subtraction: a match in the second row
    // is found as 2 and read at 1.
    return std::pair{t.valueAt(*row - 1, t.fieldIndex(u"RV_VERSION"_s)).toInt64(), t.valueAt(*row - 1, t.fieldIndex(u"I_VER_TABLA"_s)).toInt()};
}

ino_t inode(const QString& file)
{
    // A file that is replaced by a new one gets another inode, while one that is only read keeps
    // its own. Comparing the numbers before and after a call thus shows whether the file was
    // replaced, even if its contents are the same. Zero means that stat failed.
    struct stat st {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

// Runs three starts over one folder: a first load, an update with changes, and a plain reading of
// the merged result. The first client is destroyed at the end of its block, so the second has to
// rebuild its tables from the files.
TEST(AlmacenTablasLocales, FirstLoginLoadsEverythingThenOnlyChangesTravel)
{
    Fixture f;
    const QString carpeta = f.carpeta();
    {
        auto c = f.start();
        c->sincroniza(dias(0));
        EXPECT_EQ(f.llamadas(u"ActualizaTabla"_s), 1) << "one call for every table";
        EXPECT_EQ(textColumn(c->tbConsPobla, u"V_NOM"_s), (QStringList{u"Alba"_s, u"Brea"_s, u"Cea"_s}));
        EXPECT_EQ(textColumn(c->tbConsCalles, u"V_NOM"_s), (QStringList{u"Mayor"_s, u"Real"_s}));
        for (const QString& file : {u"tbConsPobla.dmt"_s, u"tbConsCalles.dmt"_s, u"tbVersion.dmt"_s, u"ConfTablasLocales.dmt"_s})
            EXPECT_TRUE(QFileInfo::exists(carpeta + file)) << file.toStdString();
        EXPECT_EQ(carpeta, f.dir.path() + u"/data/AGE000001/USUDEMO/"_s);
        const auto pobla = versionRow(carpeta, u"tbConsPobla"_s);
        ASSERT_TRUE(pobla);
        EXPECT_GT(pobla->first, 0);
        EXPECT_EQ(pobla->second, 1);
        // The tolerance of 1e-5 days is a little under one second, which allows for the date being
        // stored in whole seconds.
        EXPECT_NEAR(TfClientDataModule::FechaUltimaSincronizacion(carpeta).days(), dias(0).days(), 1e-5);
        marcaLocal(c->tbConsPobla, carpeta);
        marcaLocal(c->tbConsCalles, carpeta);
    }
    // Taken before the server changes anything, as the reference for both tables: the towns must
    // pass this version after their change, while the streets, without changes, may only stay
    // level or move up.
    const qint64 callesVersion = versionRow(carpeta, u"tbConsCalles"_s)->first;
    const ino_t callesFile = inode(carpeta + u"tbConsCalles.dmt"_s);

    auto c = f.start();
    // One row of each kind of change: 2 is modified, 3 deleted and 4 added, while 1 stays
    // untouched. The expected result is therefore 1, 2, 4, with the mark kept in 1 and 2 and empty
    // in 4, which never was in the file.
    c->enServidor(u"CONS_POBLA"_s, [](MemTable& t) {
        ASSERT_TRUE(t.locate(u"I_ID"_s, 2));
        t.edit();
        t.setValue(u"V_NOM"_s, u"Brea de Tajo"_s);
        t.post();
        ASSERT_TRUE(t.locate(u"I_ID"_s, 3));
        t.deleteRecord();
        t.append();
        t.setValue(u"I_ID"_s, 4);
        t.setValue(u"V_NOM"_s, u"Deba"_s);
        t.post();
    });
    c->sincroniza(dias(1));

    MemTable& pobla = c->tbConsPobla;
    EXPECT_EQ(textColumn(pobla, u"I_ID"_s), (QStringList{u"1"_s, u"2"_s, u"4"_s}));
    EXPECT_EQ(valueOf(pobla, 2, u"V_NOM"_s), u"Brea de Tajo"_s);
    EXPECT_EQ(valueOf(pobla, 2, u"V_CP"_s), u"02002"_s);
    // Only the changes travelled: what the server does not send stays as it was.
    EXPECT_EQ(valueOf(pobla, 1, u"V_LOCAL"_s), u"local"_s);
    EXPECT_EQ(valueOf(pobla, 2, u"V_LOCAL"_s), u"local"_s) << "a column the answer lacks keeps its value";
    EXPECT_EQ(valueOf(pobla, 4, u"V_LOCAL"_s), QString());
    EXPECT_GT(versionRow(carpeta, u"tbConsPobla"_s)->first, callesVersion);
    EXPECT_EQ(textColumn(c->tbConsCalles, u"V_LOCAL"_s), (QStringList{u"local"_s, u"local"_s})) << "loaded from its file";
    EXPECT_EQ(inode(carpeta + u"tbConsCalles.dmt"_s), callesFile) << "no changes: loaded, not written";
    EXPECT_GE(versionRow(carpeta, u"tbConsCalles"_s)->first, callesVersion);

    // No changes for open tables: neither their files nor their version rows are written.
    const ino_t versionFile = inode(carpeta + u"tbVersion.dmt"_s);
    const ino_t poblaFile = inode(carpeta + u"tbConsPobla.dmt"_s);
    c->sincroniza(dias(1));
    // One call from the first client and two from this one. The edit on the server goes through
    // other methods and does not count.
    EXPECT_EQ(f.llamadas(u"ActualizaTabla"_s), 3);
    EXPECT_EQ(inode(carpeta + u"tbVersion.dmt"_s), versionFile);
    EXPECT_EQ(inode(carpeta + u"tbConsPobla.dmt"_s), poblaFile);
    EXPECT_EQ(inode(carpeta + u"tbConsCalles.dmt"_s), callesFile);
    EXPECT_NEAR(TfClientDataModule::FechaUltimaSincronizacion(carpeta).days(), dias(1).days(), 1e-5);

    // The merged table was saved: a third start reads it back.
    auto again = f.start();
    again->sincroniza(dias(2));
    EXPECT_EQ(textColumn(again->tbConsPobla, u"V_NOM"_s), (QStringList{u"Alba"_s, u"Brea de Tajo"_s, u"Deba"_s}));
}

// The second synchronisation comes one day after the first, well within the 15 days, so the age
// rule cannot be what reloads the streets. Only the lowered I_VER_TABLA can, and the towns must
// keep their marks.
TEST(AlmacenTablasLocales, RaisedStructureVersionReloadsThatTableAlone)
{
    Fixture f;
    const QString carpeta = f.carpeta();
    f.primeraSincronizacion();
    {
        // The streets' file was written under an older structure.
        auto c = f.start();
        MemTable& versiones = c->module.tbVersion;
        // Run only to have the version table open and filled. Without the date rule, the stored
        // date stays at day 0.
        c->module.SincronizaTablasLocales({&c->tbConsCalles}, ServiceKind::ConsultasService, true, false, dias(0));
        ASSERT_TRUE(versiones.locate(u"V_NOM_TABLA"_s, core::Variant(u"tbConsCalles"_s)));
        versiones.edit();
        // The client expects structure 1 for this table, so any other number makes the file
        // outdated. 0 stands for a file written before the last change of its columns.
        versiones.setValue(u"I_VER_TABLA"_s, 0);
        versiones.post();
        // The edit lives only in this client's memory until it is saved, and the next start reads
        // the file.
        dataset::TableStream::saveFile(versiones, carpeta + u"tbVersion.dmt"_s);
    }
    auto c = f.start();
    c->sincroniza(dias(1));
    EXPECT_EQ(textColumn(c->tbConsCalles, u"V_LOCAL"_s), (QStringList{QString(), QString()})) << "reloaded whole";
    EXPECT_EQ(textColumn(c->tbConsCalles, u"V_NOM"_s), (QStringList{u"Mayor"_s, u"Real"_s}));
    EXPECT_EQ(textColumn(c->tbConsPobla, u"V_LOCAL"_s), (QStringList{u"local"_s, u"local"_s, u"local"_s}));
    EXPECT_EQ(versionRow(carpeta, u"tbConsCalles"_s)->second, 1);
}

TEST(AlmacenTablasLocales, TooManyDaysWithoutSynchronisationReloadsEverything)
{
    struct Case {
        double days;
        bool reloaded;
    };
    // The first two values lie on either side of the 15-day limit, about a quarter of an hour from
    // it. The third shows that the rule is a threshold and also holds long after it.
    for (const Case& k : {Case{14.99, false}, Case{15.01, true}, Case{40, true}}) {
        SCOPED_TRACE(k.days);
        Fixture f;
        const QString carpeta = f.carpeta();
        f.primeraSincronizacion();
        auto c = f.start();
        c->sincroniza(dias(k.days));
        const QString marca = k.reloaded ? QString() : u"local"_s;
        EXPECT_EQ(textColumn(c->tbConsPobla, u"V_LOCAL"_s), (QStringList{marca, marca, marca}));
        EXPECT_EQ(textColumn(c->tbConsCalles, u"V_LOCAL"_s), (QStringList{marca, marca}));
        EXPECT_NEAR(TfClientDataModule::FechaUltimaSincronizacion(carpeta).days(), dias(k.days).days(), 1e-5);
        // Without the date rule (a refresh) the age of the cache does not matter.
        c->sincroniza(dias(k.days + 100), false);
        // The refresh passes a date 100 days later, yet the stored one must stay. For the first
        // case that means 14.99 and not 114.99; a refresh that moved the date would put off the
        // next full reload.
        EXPECT_NEAR(TfClientDataModule::FechaUltimaSincronizacion(carpeta).days(), dias(k.days).days(), 1e-5);
    }
}

// Each kind of damage must lead to one message naming the file and its new name, to the damaged
// content kept under that new name, and to complete tables from the server. The user loses no data
// and the program still starts.
TEST(AlmacenTablasLocales, AFileThatCannotBeReadIsSetAsideWholeWithItsNameAndItsTableComesWhole)
{
    struct Case {
        const char* name;
        QString file;
        std::function<QByteArray(const QByteArray&)> damage;
    };
    const QList<Case> cases = {
        {"truncated table", u"tbConsPobla.dmt"_s, [](const QByteArray& b) { return b.left(b.size() / 2); }},
        {"not a table file", u"tbConsPobla.dmt"_s, [](const QByteArray&) { return QByteArray("[General]\r\nUltSinc=1\r\n"); }},
        {"one byte changed", u"tbConsPobla.dmt"_s,
         [](const QByteArray& b) {
             QByteArray d = b;
             // XOR with a value other than zero always changes the byte, whatever it was. The
             // length stays the same, so the damage can only be noticed by checking the contents.
             // The cast is needed because XOR on char yields an int.
             d[d.size() - 10] = char(d[d.size() - 10] ^ 0x55);
             return d;
         }},
        {"truncated version table", u"tbVersion.dmt"_s, [](const QByteArray& b) { return b.left(b.size() - 3); }},
        {"a folder that cannot be read as a file", u"tbConsPobla.dmt"_s, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Fixture f;
        const QString carpeta = f.carpeta();
        f.start()->sincroniza(dias(0));
        QFile file(carpeta + k.file);
        QByteArray damaged;
        // An empty function stands for the folder case, where there are no bytes to damage: the
        // file is removed and a folder takes its name.
        if (k.damage) {
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            damaged = k.damage(file.readAll());
            file.close();
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(damaged);
            file.close();
        } else {
            ASSERT_TRUE(file.remove());
            ASSERT_TRUE(QDir().mkdir(carpeta + k.file));
        }

        auto c = f.start();
        // Created after the start, so only messages of the synchronisation are counted.
        MessageBoxRecorder cajas;
        c->sincroniza(dias(1));
        ASSERT_EQ(cajas.texts().size(), 1) << cajas.texts().join(u'|').toStdString();
        EXPECT_TRUE(cajas.texts()[0].contains(QDir::toNativeSeparators(carpeta + k.file))) << cajas.texts()[0].toStdString();
        // The file set aside keeps its full name and gets a suffix after a dot, so the pattern
        // finds it but not the file written anew. AllEntries is needed because in the last case
        // the entry is a folder.
        const QStringList apartados = QDir(carpeta).entryList({k.file + u".*"_s}, QDir::AllEntries | QDir::NoDotAndDotDot);
        ASSERT_EQ(apartados.size(), 1);
        EXPECT_TRUE(cajas.texts()[0].contains(apartados[0]));
        if (k.damage) {
            QFile apartado(carpeta + apartados[0]);
            ASSERT_TRUE(apartado.open(QIODevice::ReadOnly));
            EXPECT_EQ(apartado.readAll(), damaged) << "set aside whole";
        }
        // The table came whole from the server and is on disk again.
        EXPECT_EQ(textColumn(c->tbConsPobla, u"V_NOM"_s), (QStringList{u"Alba"_s, u"Brea"_s, u"Cea"_s}));
        EXPECT_EQ(textColumn(c->tbConsCalles, u"V_NOM"_s), (QStringList{u"Mayor"_s, u"Real"_s}));
        // isFile and not exists, since the folder of the last case would satisfy exists even if it
        // had never been moved.
        EXPECT_TRUE(QFileInfo(carpeta + k.file).isFile());
        // Also checks the way back from nothing: once the local tables are deleted, a new start
        // must build them again in full.
        AlmacenTablasLocales::BorraTablasLocales({&c->tbConsPobla, &c->tbConsCalles});
        auto rebuilt = f.start();
        rebuilt->sincroniza(dias(1));
        EXPECT_EQ(textColumn(rebuilt->tbConsPobla, u"V_NOM"_s), (QStringList{u"Alba"_s, u"Brea"_s, u"Cea"_s}));
        EXPECT_EQ(textColumn(rebuilt->tbConsCalles, u"V_NOM"_s), (QStringList{u"Mayor"_s, u"Real"_s}));
    }
}

// Covers two cases where the version row and the rows at hand disagree. Asking only for changes
// after losing the file would give an empty table, and ignoring a full answer without rows would
// leave deleted streets on screen and on disk.
TEST(AlmacenTablasLocales, AVersionRowWithoutItsFileOrAWholeEmptyAnswerLeavesNoStaleRows)
{
    Fixture f;
    const QString carpeta = f.carpeta();
    f.primeraSincronizacion();
    // The streets' file is gone while its version row stays: only changes would travel.
    ASSERT_TRUE(QFile::remove(carpeta + u"tbConsCalles.dmt"_s));
    auto c = f.start();
    c->sincroniza(dias(1));
    EXPECT_EQ(textColumn(c->tbConsCalles, u"V_NOM"_s), (QStringList{u"Mayor"_s, u"Real"_s})) << "requested whole";
    EXPECT_TRUE(QFileInfo::exists(carpeta + u"tbConsCalles.dmt"_s));

    // Every street deleted on the server, and the table asked for whole while it is open.
    c->enServidor(u"CONS_CALLES"_s, [](MemTable& t) {
        // Moving to the first row in each round keeps the cursor on a valid row, whatever position
        // a deletion leaves it in.
        while (!t.isEmpty()) {
            t.first();
            t.deleteRecord();
        }
    });
    MemTable& versiones = c->module.tbVersion;
    ASSERT_TRUE(versiones.locate(u"V_NOM_TABLA"_s, core::Variant(u"tbConsCalles"_s)));
    versiones.edit();
    // Forces a request for the whole table while its two old rows are still loaded. The answer has
    // no rows, and it must be taken as "the table is empty" and not as "nothing changed".
    versiones.setValue(u"I_VER_TABLA"_s, 0);
    versiones.post();
    dataset::TableStream::saveFile(versiones, carpeta + u"tbVersion.dmt"_s);
    c->sincroniza(dias(1));
    EXPECT_TRUE(c->tbConsCalles.isActive());
    EXPECT_EQ(c->tbConsCalles.recordCount(), 0);
    EXPECT_EQ(versionRow(carpeta, u"tbConsCalles"_s)->second, 1);
    auto again = f.start();
    again->sincroniza(dias(1));
    EXPECT_EQ(again->tbConsCalles.recordCount(), 0) << "the emptied file was saved";
}

// Checks the password column at three points: the open table, the bytes of the file, and the table
// read back from it. The branch comes from the table's own parameter, so C3 of branch 000002 must
// be missing.
TEST(AlmacenTablasLocales, PasswordColumnsNeverReachTheDisk)
{
    Fixture f;
    const QString carpeta = f.carpeta();
    auto c = f.start();
    c->module.SincronizaTablasLocales({&c->tbClientes}, ServiceKind::MantenimientosService, true, true, dias(0));
    const QStringList codigos = textColumn(c->tbClientes, u"V_COD"_s);
    EXPECT_TRUE(codigos.contains(u"C1"_s) && codigos.contains(u"C2"_s));
    EXPECT_FALSE(codigos.contains(u"C3"_s)) << "the login's branch only";
    EXPECT_FALSE(textColumn(c->tbClientes, u"V_PASS"_s).contains(u"secreto1"_s)) << "the server sends no password";
    const QByteArray bytes = f.dir.read(u"data/AGE000001/USUDEMO/tbClientes.dmt"_s);
    // Shows that text is stored readably in the file. Without this, the two searches below would
    // also succeed on a compressed or empty file and prove nothing.
    EXPECT_TRUE(bytes.contains("Uno"));
    EXPECT_FALSE(bytes.contains("secreto"));
    EXPECT_FALSE(bytes.contains("V_PASS"));
    EXPECT_EQ(versionRow(carpeta, u"tbClientes"_s)->second, 15);

    // The reports service answers its cached tables as well.
    MemTable tbReportsLoc;
    // The reports table has its own version column, so this also checks that the version is taken
    // from RV_VERSION_REP_LOC and stored under the component's name.
    RemoteService rsReports{u"ReportsService"_s, c->module.Message, c->module.canalHTTP};
    RemoteDataAdapter rdaReports{rsReports};
    setupTable(tbReportsLoc, u"tbReportsLoc"_s, u"REPORTS_LOC"_s, u"I_ID i K; V_NOM t60; U_GUID g; RV_VERSION_REP_LOC li"_s, rdaReports);
    c->module.SincronizaTablasLocales({&tbReportsLoc}, ServiceKind::ReportsService, true, true, dias(0));
    EXPECT_EQ(textColumn(tbReportsLoc, u"V_NOM"_s), QStringList{u"Etiquetas"_s});
    EXPECT_GT(versionRow(carpeta, u"tbReportsLoc"_s)->first, 0);

    c->module.GrabaLoginLocal();
    const QByteArray login = f.dir.read(u"data/tbUsuLogin.dmt"_s);
    EXPECT_TRUE(login.contains("DEMO"));
    EXPECT_FALSE(login.contains("V_PASS"));

    // A new start reads the file back without the passwords.
    auto again = f.start();
    MemTable& t = again->tbClientes;
    // Loaded straight from the file and not through a synchronisation, so that the server cannot
    // fill anything in. Every row must be there with its password empty.
    dataset::TableStream::loadFile(t, AlmacenTablasLocales::FicheroTabla(carpeta, t));
    EXPECT_EQ(textColumn(t, u"V_PASS"_s), QStringList(codigos.size(), QString()));
}

// The variables are filtered on each way into the cache: the full load, the change rows, and a
// file already on disk. Dropping them in just one place would let them back in through another.
TEST(AlmacenTablasLocales, TheFtpSitesGeneralVariablesNeverReachTheDiskNorTheCachedTable)
{
    Fixture f;
    const QString carpeta = f.carpeta();
    auto c = f.start();
    MemTable variables;
    setupTable(variables, u"tbConsVarGen"_s, u"CONS_VAR_GEN"_s, u"V_NOM t15 KR; V_VALOR t500; V_TIPO t1; U_GUID g; RV_VERSION li"_s,
               c->rdaConsultas);
    // The date is the same each time, so the age rule never triggers and the second call can ask
    // for changes only.
    const auto sincroniza = [&] { c->module.SincronizaTablasLocales({&variables}, ServiceKind::ConsultasService, true, true, dias(0)); };
    const auto enDisco = [&] { return f.dir.read(u"data/AGE000001/USUDEMO/tbConsVarGen.dmt"_s); };
    sincroniza();
    EXPECT_EQ(textColumn(variables, u"V_NOM"_s), QStringList{u"CodMoneda"_s}) << "whatever the case of the name";
    // Variables added on the server travel as change rows; the site's are dropped there as well.
    f.server.control(u"row\tCONS_VAR_GEN\tV_NOM=FTPPuerto\tV_VALOR=otra-clave-9\tV_TIPO=S\n"
                     "row\tCONS_VAR_GEN\tV_NOM=TamMinCodPostal\tV_VALOR=5\tV_TIPO=S"_s);
    sincroniza();
    EXPECT_EQ(textColumn(variables, u"V_NOM"_s), (QStringList{u"CodMoneda"_s, u"TamMinCodPostal"_s}));
    const QByteArray bytes = enDisco();
    EXPECT_TRUE(bytes.contains("EUR"));
    for (const char* valor : {"FTP", "ftp", "backup.ejemplo.net", "usuario-ftp-9", "clave-ftp-9", "otra-clave-9", "albaranes-9"})
        EXPECT_FALSE(bytes.contains(valor)) << valor;
    // A file of a former version holding them is read without them.
    MemTable antigua;
    // The same component name gives the same file name, so saving this table overwrites the cached
    // file. The version row from the earlier calls remains, and the next start therefore reads
    // this file in place of asking for the whole table.
    setupTable(antigua, u"tbConsVarGen"_s, u"CONS_VAR_GEN"_s, u"V_NOM t15 KR; V_VALOR t500; V_TIPO t1; U_GUID g; RV_VERSION li"_s,
               c->rdaConsultas);
    antigua.open();
    antigua.append();
    antigua.setValue(u"V_NOM"_s, u"FTPPassword"_s);
    antigua.setValue(u"V_VALOR"_s, u"clave-ftp-9"_s);
    antigua.post();
    antigua.append();
    antigua.setValue(u"V_NOM"_s, u"CodMoneda"_s);
    antigua.setValue(u"V_VALOR"_s, u"EUR"_s);
    antigua.post();
    dataset::TableStream::saveFile(antigua, AlmacenTablasLocales::FicheroTabla(carpeta, antigua));
    auto again = f.start();
    MemTable leida;
    setupTable(leida, u"tbConsVarGen"_s, u"CONS_VAR_GEN"_s, u"V_NOM t15 KR; V_VALOR t500; V_TIPO t1; U_GUID g; RV_VERSION li"_s,
               again->rdaConsultas);
    again->module.SincronizaTablasLocales({&leida}, ServiceKind::ConsultasService, true, true, dias(0));
    const QStringList nombres = textColumn(leida, u"V_NOM"_s);
    EXPECT_TRUE(nombres.contains(u"CodMoneda"_s));
    EXPECT_FALSE(nombres.contains(u"FTPPassword"_s)) << nombres.join(u' ').toStdString();
}

TEST(AlmacenTablasLocales, LoginRowsKeepTheirIdentifierWhileRenewedInTime)
{
    struct Case {
        quint8 kind;
        QString file;
    };
    for (const Case& k : {Case{0, u"tbUsuLogin.dmt"_s}, Case{1, u"tbCliLogin.dmt"_s}, Case{2, u"tbDepLogin.dmt"_s}}) {
        SCOPED_TRACE(k.kind);
        Fixture f;
        SesionActiva.TipoLogin = k.kind;
        // A department login carries the code of its customer as well, so any kind other than 0
        // sets CodCliente and only kind 2 sets CodDepartamento.
        SesionActiva.CodCliente = k.kind ? u"C1"_s : QString();
        SesionActiva.CodDepartamento = k.kind == 2 ? u"D1"_s : QString();
        SesionActiva.NomCliente = u"Uno"_s;
        SesionActiva.NomDepartamento = u"Compras"_s;
        auto c = f.start();
        c->module.CargaLoginLocal();
        EXPECT_EQ(c->module.IdentificadorLogin(), QString()) << "no row yet";
        // Creates the row that the renewals below update. The single row found after the restart
        // shows that they edit it and do not add others.
        c->module.GrabaLoginLocal();
        ASSERT_TRUE(QFileInfo::exists(f.dir.path() + u"/data/"_s + k.file));

        c->module.RenuevaIdentificador(dias(0));
        const QString first = c->module.IdentificadorLogin();
        EXPECT_EQ(first.size(), 4);
        c->module.RenuevaIdentificador(dias(15));
        EXPECT_EQ(c->module.IdentificadorLogin(), first) << "renewed within the allowed days";
        c->module.RenuevaIdentificador(dias(30.5));
        const QString second = c->module.IdentificadorLogin();
        EXPECT_NE(second, first) << "asked for a new one without the old";
        EXPECT_EQ(c->module.NuevoIdentificador(dias(31)).Id, second);
        EXPECT_EQ(c->module.NuevoIdentificador(dias(31)).ContEnvAlb, 0);

        // The rows live in the data folder itself, one per login.
        auto again = f.start();
        again->module.CargaLoginLocal();
        EXPECT_EQ(again->module.IdentificadorLogin(), second);
        MemTable& rows = k.kind == 0 ? again->module.tbUsuLogin : k.kind == 1 ? again->module.tbCliLogin : again->module.tbDepLogin;
        EXPECT_EQ(rows.recordCount(), 1);
        EXPECT_EQ(rows.value(u"V_COD_AGE"_s).toString(), u"000001"_s);
        EXPECT_EQ(rows.value(u"V_COD"_s).toString(), k.kind == 0 ? u"DEMO"_s : k.kind == 1 ? u"C1"_s : u"D1"_s);
        // Day 30.5 and not 31: asking for the identifier on day 31 returned the valid one without
        // moving the stored renewal date.
        EXPECT_EQ(rows.value(u"D_ULT_SINC"_s).toDateTime(), dias(30.5));

        // A damaged login file is set aside with its name; the rows start empty, as on a first login.
        f.dir.write(u"data/"_s + k.file, f.dir.read(u"data/"_s + k.file).chopped(4));
        MessageBoxRecorder cajas;
        again->module.CargaLoginLocal();
        ASSERT_EQ(cajas.texts().size(), 1);
        EXPECT_TRUE(cajas.texts()[0].contains(k.file)) << cajas.texts()[0].toStdString();
        // Active and empty is the state a first login starts from. Left closed, the rows could not
        // be searched or added to later in the session.
        EXPECT_TRUE(rows.isActive());
        EXPECT_TRUE(rows.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(f.dir.file(u"data/"_s + k.file)));
        SesionActiva.TipoLogin = 0;
    }
}

// A change event must refresh a table only if it belongs to the named service, is on the list of
// cached tables and is not waiting on the pending list. One table is set up for each of the last
// two conditions, and a first event from another service covers the remaining one.
TEST(AlmacenTablasLocales, RefreshOfAChangeEventSkipsPendingAndUncachedTables)
{
    Fixture f;
    auto c = f.start();
    MemTable otra;
    // Has the logical name of the towns, so the event matches it too, but it is missing from
    // TablasLocalesConsultas and must stay closed.
    setupTable(otra, u"tbConsOtra"_s, u"CONS_POBLA"_s, u"I_ID i K; V_NOM t60; U_GUID g; RV_VERSION li"_s, c->rdaConsultas);
    const core::Registration tablas = core::Registry<ModuleTables>::global().add(
        moduleTablesKey(ServiceKind::ConsultasService), {[&] { return QList<MemTable*>{&c->tbConsPobla, &otra, &c->tbConsCalles}; }});
    TablasLocalesConsultas = {&c->tbConsPobla, &c->tbConsCalles};
    int indices = 0;
    const core::Registration indicesCP = core::registerOne(PostalCodeIndexes{[&] { ++indices; }});
    // The pending list is shared by the whole process, so it is saved here and put back once the
    // events have run.
    const QList<TTablaPendiente> pendientes = TablasPendientes;
    TablasPendientes = {{u"CONS_CALLES"_s, false}};

    c->module.RefrescaTablasLocales({u"CONS_POBLA"_s, u"CONS_CALLES"_s}, u"ImpExpService"_s);
    EXPECT_EQ(f.llamadas(u"ActualizaTabla"_s), 0);
    // An event that names another table of the service marks the pending one all the same.
    c->module.RefrescaTablasLocales({u"CONS_POBLA"_s}, u"ConsultasService"_s);
    // Read before the list is restored. value(0) returns a default element when the list is empty,
    // so a refresh that removed the entry would make the check fail and not read out of range.
    const bool recibido = TablasPendientes.value(0).EventoRecibido;
    TablasPendientes = pendientes;

    EXPECT_EQ(f.llamadas(u"ActualizaTabla"_s), 1);
    EXPECT_EQ(c->tbConsPobla.recordCount(), 3);
    EXPECT_FALSE(otra.isActive()) << "not cached";
    EXPECT_FALSE(c->tbConsCalles.isActive()) << "waiting on the pending list";
    EXPECT_TRUE(recibido);
    // The postal code indexes are rebuilt once for the refresh of the towns; the event of the
    // other service must not rebuild them.
    EXPECT_EQ(indices, 1);
    EXPECT_EQ(TfClientDataModule::FechaUltimaSincronizacion(f.carpeta()), core::DateTime()) << "no date rule";

    // A grid's refresh of a cached table goes through the cache too.
    c->enServidor(u"CONS_POBLA"_s, [](MemTable& t) {
        ASSERT_TRUE(t.locate(u"I_ID"_s, 1));
        t.deleteRecord();
    });
    // The grid's refresh is a free function that does not receive the module. It can reach the
    // cache because the module is registered under this interface, which is checked first so that
    // a failure below has a clear cause.
    ASSERT_EQ(core::registered<SincronizacionTablasLocales*>(), &c->module);
    RefrescaTabla(c->tbConsPobla);
    EXPECT_EQ(textColumn(c->tbConsPobla, u"I_ID"_s), (QStringList{u"2"_s, u"3"_s}));
    EXPECT_EQ(indices, 2);
}

TEST(AlmacenTablasLocales, ProgressWindowFollowsTheSynchronisation)
{
    Fixture f;
    auto c = f.start();
    IndicadorAnotado progreso;
    core::Registration registrado = core::registerOne<IndicadorProgreso*>(&progreso);
    c->module.SincronizaTablasLocales({&c->tbConsPobla, &c->tbConsCalles}, ServiceKind::ConsultasService, false, true, dias(0));
    // Two windows appear in turn. The first has one bar for the download and closes before the
    // second opens; the second counts the 2 tables on its upper bar and restarts the lower one for
    // each table with its number of rows, 3 and then 2.
    EXPECT_EQ(progreso.calls, (QStringList{u"muestra Actualizando tablas locales 100 Solicitando datos 0 0"_s, u"http 1"_s, u"cierra"_s,
                                           u"muestra Actualizando tablas locales 2 Actualizando tablas 1 100"_s,
                                           u"reinicia2 3 Modificando registros"_s, u"avanza1 1"_s, u"reinicia2 2 Modificando registros"_s,
                                           u"avanza1 1"_s, u"cierra"_s}));
    EXPECT_EQ(progreso.avances2, 5);

    // A failed call closes the window and leaves tables and files as they were.
    progreso.calls.clear();
    // The whole file is compared afterwards, so even a version row changed for the table that does
    // exist would be noticed.
    const QByteArray before = f.dir.read(u"data/AGE000001/USUDEMO/tbVersion.dmt"_s);
    MemTable desconocida;
    setupTable(desconocida, u"tbNoExiste"_s, u"NO_EXISTE"_s, u"I_ID i K; U_GUID g"_s, c->rdaConsultas);
    // The unknown table makes the single request fail, and with it the part of the valid table
    // sent in the same call. Nothing may be applied by halves.
    EXPECT_ANY_THROW(
        c->module.SincronizaTablasLocales({&c->tbConsPobla, &desconocida}, ServiceKind::ConsultasService, false, true, dias(1)));
    EXPECT_EQ(progreso.calls.last(), u"cierra"_s);
    EXPECT_EQ(c->tbConsPobla.recordCount(), 3);
    EXPECT_EQ(f.dir.read(u"data/AGE000001/USUDEMO/tbVersion.dmt"_s), before);
    registrado.withdraw();
}

TEST(AlmacenTablasLocales, MergeByGuidSilencesTheTableAndPutsItBack)
{
    ModuleGuard guard;
    TfClientDataModule module;
    // Logging is off while the rows are inserted, so they count as the original contents.
    // Otherwise the later check for pending changes would find these insertions and not those of
    // the merge.
    const auto make = [](const QString& fields, const QList<dataset::FieldValues>& rows) {
        auto t = std::make_unique<MemTable>();
        t->setObjectName(u"t"_s);
        t->setFields(dataset::FieldDefParser::parse(fields));
        t->setLogChanges(false);
        t->open();
        t->insertRows(rows, false);
        return t;
    };
    const QString fields = u"I_ID i; V_NOM t20; V_LOCAL t10; U_GUID g"_s;
    auto local = make(fields, {{{u"I_ID"_s, 1}, {u"V_NOM"_s, u"a"_s}, {u"V_LOCAL"_s, u"x"_s}, {u"U_GUID"_s, u"{G1}"_s}},
                               {{u"I_ID"_s, 2}, {u"V_NOM"_s, u"b"_s}, {u"V_LOCAL"_s, u"y"_s}, {u"U_GUID"_s, u"{G2}"_s}},
                               {{u"I_ID"_s, 3}, {u"V_NOM"_s, u"c"_s}, {u"V_LOCAL"_s, u"z"_s}, {u"U_GUID"_s, u"{G3}"_s}}});
    // Differs from the local table on purpose: another column order, a column the local table
    // lacks, no V_LOCAL, and the GUID of row 2 in lower case. Fields must be matched by name and
    // GUIDs without regard to case, or row 2 would be added a second time.
    auto cambios = make(u"U_GUID g; V_NOM t20; I_ID i; V_OTRA t5"_s,
                        {{{u"U_GUID"_s, u"{g2}"_s}, {u"V_NOM"_s, u"B"_s}, {u"I_ID"_s, 2}, {u"V_OTRA"_s, u"?"_s}},
                         {{u"U_GUID"_s, u"{G4}"_s}, {u"V_NOM"_s, u"d"_s}, {u"I_ID"_s, 4}}});
    // G9 matches no local row. A deletion for a row the client never had must be skipped without
    // an error.
    auto borrados = make(u"U_GUID g; RV_VERSION li"_s, {{{u"U_GUID"_s, u"{G1}"_s}}, {{u"U_GUID"_s, u"{G9}"_s}}});

    local->setLogChanges(true);
    // Read-only and logging are both switched on to show that the merge works around them and
    // restores them. If it left logging off, later edits by the user would go unrecorded and never
    // be sent.
    local->setReadOnly(true);
    int posts = 0;
    int campos = 0;
    local->setBeforePost([&](MemTable&) { ++posts; });
    local->setFieldChangeHandler(u"V_NOM"_s, [&](MemTable&, const dataset::Field&) { ++campos; });
    module.SincronizaTablasGuid(*local, cambios.get(), borrados.get(), true);

    // G1 is deleted, G2 updated in place, G3 left alone and G4 appended, which gives 2, 3, 4.
    // V_LOCAL stays "y" and "z" and is empty for the new row.
    EXPECT_EQ(textColumn(*local, u"I_ID"_s), (QStringList{u"2"_s, u"3"_s, u"4"_s}));
    EXPECT_EQ(textColumn(*local, u"V_NOM"_s), (QStringList{u"B"_s, u"c"_s, u"d"_s}));
    EXPECT_EQ(textColumn(*local, u"V_LOCAL"_s), (QStringList{u"y"_s, u"z"_s, QString()}));
    EXPECT_EQ(posts + campos, 0) << "no handler ran";
    EXPECT_FALSE(local->hasChanges());
    EXPECT_TRUE(local->isReadOnly());
    EXPECT_TRUE(local->logChanges());
    EXPECT_TRUE(local->beforePost());
    EXPECT_TRUE(local->fieldChangeHandler(u"V_NOM"_s));

    // Deletions for an empty table are ignored; the changes are appended.
    auto vacia = make(fields, {});
    // The same two tables are used again, so the first merge must not have consumed them. With no
    // local rows, the change for G2 finds nothing to update and is added like G4.
    module.SincronizaTablasGuid(*vacia, cambios.get(), borrados.get(), true);
    EXPECT_EQ(textColumn(*vacia, u"I_ID"_s), (QStringList{u"2"_s, u"4"_s}));
}

TEST(AlmacenTablasLocales, VersionsDatesAndFiles)
{
    // These numbers are fixed here so that a change to the list or to a table's structure has to
    // be made knowingly: raising a version makes each client fetch that table whole again. A table
    // that is not cached, such as tbEnvios, yields -1.
    EXPECT_EQ(TablasLocales.size(), 39u);
    EXPECT_EQ(TfClientDataModule::VersionEstructura(u"tbClientes"_s), 15);
    EXPECT_EQ(TfClientDataModule::VersionEstructura(u"tbRepartidores"_s), 14);
    EXPECT_EQ(TfClientDataModule::VersionEstructura(u"tbCliDestinatarios"_s), 4);
    EXPECT_EQ(TfClientDataModule::VersionEstructura(u"tbEnvios"_s), -1);
    // The version column cannot be derived from the table name: CLIENTES uses its full name as a
    // suffix, PLANT_ENVIOS a shortened one, and CONS_POBLA none at all.
    EXPECT_EQ(AlmacenTablasLocales::ColumnaVersion(u"CLIENTES"_s), u"RV_VERSION_CLIENTES"_s);
    EXPECT_EQ(AlmacenTablasLocales::ColumnaVersion(u"PLANT_ENVIOS"_s), u"RV_VERSION_PLANT_ENV"_s);
    EXPECT_EQ(AlmacenTablasLocales::ColumnaVersion(u"CONS_POBLA"_s), u"RV_VERSION"_s);

    testsupport::TempDir dir;
    const QString carpeta = dir.path() + u'/';
    // Without a file the date is the default DateTime, not an error.
    EXPECT_EQ(TfClientDataModule::FechaUltimaSincronizacion(carpeta), core::DateTime());
    const core::DateTime fecha = *core::DateTime::fromParts(2026, 12, 17, 9, 5, 7);
    TfClientDataModule::EscribeUltimaSincronizacion(carpeta, fecha);
    // The exact bytes are compared, so the line ends, the day-month order and the two-digit year
    // are all part of the format. Reading it back must turn 26 into 2026.
    EXPECT_EQ(dir.read(u"ConfTablasLocales.dmt"_s), QByteArray("[General]\r\nUltSinc=17/12/26 09:05:07\r\n"));
    EXPECT_EQ(TfClientDataModule::FechaUltimaSincronizacion(carpeta), fecha);
    TfClientDataModule::EscribeUltimaSincronizacion(carpeta, *core::DateTime::fromParts(2027, 1, 2));
    // A date at midnight is written without its time. The new value replaces the old line and no
    // second one is added.
    EXPECT_EQ(dir.read(u"ConfTablasLocales.dmt"_s), QByteArray("[General]\r\nUltSinc=02/01/27\r\n"));
}
