// The session tables against the stand-in server: the cached lists and their parameters, the
// refresh after login with the offline shipments, a refresh that fails, and what a change of
// branch or of database fetches again, in order.

#include "session/TablasSesion.h"

#include "data/AlmacenTablasLocales.h"
#include "data/RemoteDataAdapter.h"
#include "data/TableOperations.h"
#include "base/AppCom.h"
#include "base/DirectorioUsuario.h"
#include "platform/dataset/FieldDefParser.h"
#include "session/TfMultidelegacion.h"
#include "tests/session/ServerSession.h"
#include "platform/core/Exception.h"
#include "tests/support/ClientModuleSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QFile>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include "platform/widgets/GridTableView.h"

#include <array>

using dataset::MemTable;
using namespace sessiontest;

namespace {

// The order matters: ReportsModule pairs entry i with its i-th object name, the tests reach tables
// by position (tables[2] is REPORTS_DET_AGE_LOC), and the expected GetDataTablas call joins the
// names in this sequence. Append or reorder here only together with those places.
const QStringList reportTables{u"REPORTS_LOC"_s, u"REPORTS_DET_LOC"_s, u"REPORTS_DET_AGE_LOC"_s, u"REPORTS_DET_USU_LOC"_s,
                               u"REPORTS_TABLAS_LOC"_s};

QString catalogue()
{
    // Each report table's version column takes its name from ColumnaVersion, the same function
    // ReportsModule uses for its field definitions, so the server's tables and the client's agree
    // on it.
    QString text;
    for (const QString& table : reportTables)
        text += u"table\t%1\t%2\ncolumn\tV_COD\tstring\t10\tkey\ncolumn\tV_COD_AGE\tstring\t6\ncolumn\tV_AP\tstring\t6\n"_s.arg(
            table, AlmacenTablasLocales::ColumnaVersion(table));
    return text;
}

// The report tables' rights, as the built-in report tables'.
QString rights()
{
    QString text;
    for (const QString& table : reportTables)
        text += u"%1\tbranch,region,admin\triud\t*\n%1\tcustomer,department\tr\t*\n"_s.arg(table);
    return text;
}

// Two branches of the same regional centre, with rows that tell them apart: customer C1 belongs to
// 000001, C2 and C3 to 000002, and the only report detail, R1, to 000002. The user MUL logs in at
// 000001 with multidel=1, which the change of branch needs. The single CONS_POBLA row is the town
// counted in the historical database test.
QString tablasSeed()
{
    return u"login\tmul\tkind=user\tcod=MUL\tnom=Multi\tpass=Multi123\tage=000001\ttipo=1\tmultidel=1\n"
           "row\tAGENCIAS\tV_COD=000002\tV_NOM=Segunda\tV_COD_CR=000010\n"
           "row\tCONS_AGENCIAS\tV_COD=000001\tV_NOM=Primera\tV_COD_CR=000010\tB_ACTIVA=1\tB_CANALIZA=0\tB_PLATAFORMA=0\n"
           "row\tCONS_AGENCIAS\tV_COD=000002\tV_NOM=Segunda\tV_COD_CR=000010\tB_ACTIVA=1\tB_CANALIZA=0\tB_PLATAFORMA=0\n"
           "row\tCONS_USU_CAMBIO_MULTIDELEGACION\tV_COD_AGE=000002\n"
           "row\tCONS_POBLA\tV_POB=Alba\tV_COD_PRO=01\tV_CP=01001\n"
           "row\tCLIENTES\tV_COD=C1\tV_COD_AGE=000001\tV_NOM=Uno\n"
           "row\tCLIENTES\tV_COD=C2\tV_COD_AGE=000002\tV_NOM=Dos\n"
           "row\tCLIENTES\tV_COD=C3\tV_COD_AGE=000002\tV_NOM=Tres\n"
           "row\tREPORTS_DET_AGE_LOC\tV_COD=R1\tV_COD_AGE=000002\tV_AP=CLIENT\n"_s;
}

// The reports data module's five cached tables, as its owner registers them.
struct ReportsModule {
    // Builds the five tables completely (names, fields, fetcher) before registering them under the
    // ReportsService key. The registered callback keeps this object's address, so a ReportsModule
    // must stay where it was constructed.
    explicit ReportsModule(TfClientDataModule& client) : service(u"ReportsService"_s, client.Message, client.canalHTTP)
    {
        const std::array<QString, 5> names{u"tbReportsLoc"_s, u"tbReportsDetLoc"_s, u"tbReportsDetAgeLoc"_s, u"tbReportsDetUsuLoc"_s,
                                           u"tbReportsTablasLoc"_s};
        for (int i = 0; i < 5; ++i) {
            MemTable& t = tables[size_t(i)];
            t.setObjectName(names[size_t(i)]);
            t.setLogicalName(reportTables[i]);
            // V_COD is the key here as in the catalogue; the last field is the table's own version
            // column, so the definition differs from table to table in that name alone.
            t.setFields(dataset::FieldDefParser::parse(u"V_COD t10 K; V_COD_AGE t6; V_AP t6; U_GUID g; %1 li"_s.arg(
                AlmacenTablasLocales::ColumnaVersion(reportTables[i]))));
            t.setFetcher(&adapter);
        }
        registration = core::Registry<ModuleTables>::global().add(moduleTablesKey(ServiceKind::ReportsService), {[this] {
                                                                      QList<MemTable*> out;
                                                                      // By reference: the list must hold the addresses of
                                                                      // the module's own tables, not of copies made by the
                                                                      // loop.
                                                                      for (MemTable& t : tables)
                                                                          out.append(&t);
                                                                      return out;
                                                                  }});
    }

    RemoteService service;
    // Needs the service declared above it, since members are built in declaration order.
    RemoteDataAdapter adapter{service};
    std::array<MemTable, 5> tables;
    // Declared last so that it is destroyed first, while the tables its callback points to still
    // exist.
    core::Registration registration;
};

// The cached lists are process-wide: put back afterwards, with the session.
struct Lists {
    ~Lists()
    {
        TablasLocalesConsultas = consultas;
        TablasLocalesMantenimientos = mantenimientos;
        TablasLocalesReports = reports;
    }
    testsupport::SesionActivaGuard sesion;
    // Copied when the fixture is built, before a test calls PreparaTablasLocales; the destructor
    // writes these copies back.
    QList<MemTable*> consultas = TablasLocalesConsultas, mantenimientos = TablasLocalesMantenimientos, reports = TablasLocalesReports;
};

// The fixture of every test here: the seeded server and modules of the base, the reports module,
// and a TablasSesion whose outward effects (restart, offline upload, window actions) are replaced
// by counters and lists that the tests compare.
struct Tablas : ServerModules {
    Tablas() : ServerModules(tablasSeed(), catalogue(), rights())
    {
        handlers += core::registerOne(ModuleCommand{&mantenimientos.rcRemoteCommand});
        sesion.setReinicio([this] { ++reinicios; });
        // The upload stores the server methods logged at the moment it runs, not just the fact
        // that it ran. That is how a test proves which calls came before it: three ActualizaTabla
        // entries mean that the three caches were refreshed first.
        sesion.setEnviosLocales([this] { enviosSubidos.append(methods()); }, [this] { ++enviosBorrados; });
        // All the window callbacks write to the one list, so the order between different callbacks
        // can be compared too. The flags print as 0 or 1, as in "tablon 0" for a notice board that
        // is hidden.
        TablasSesion::Ventana ventana;
        ventana.cierraFormularios = [this] { hooks.append(u"cierra"_s); };
        ventana.muestraTablon = [this](bool on) { hooks.append(u"tablon %1"_s.arg(on)); };
        ventana.activaTemporizadores = [this](bool on) { hooks.append(u"temporizadores %1"_s.arg(on)); };
        ventana.cargaConfUsuario = [this] { hooks.append(u"conf"_s); };
        ventana.panelAgencia = [this](const QString& text) { hooks.append(text); };
        sesion.setVentana(ventana);
    }

    // The methods called and what they noted, from the last clearing of the log.
    QStringList calls() const
    {
        // An entry reads "Service.Method detail", for example
        // "MantenimientosService.CambiaAgenciaMultidel 000002;000010". Without a detail there is
        // no trailing blank, so such calls compare equal to the bare name.
        QStringList out;
        for (const auto& e : server.callLog())
            out.append(QString(e.service + u'.' + e.method) + (e.detail.isEmpty() ? QString() : u' ' + e.detail));
        return out;
    }
    QStringList codes(MemTable& table)
    {
        // The codes come in the table's row order and are compared as lists, so an expected list
        // fixes the order as well as the contents.
        QStringList out;
        for (int i = 0; i < table.recordCount(); ++i)
            out.append(table.valueAt(i, table.fieldIndex(u"V_COD"_s)).toString());
        return out;
    }

    ReportsModule reports{module};
    // Declared after reports, hence destroyed before it: the process-wide lists are put back while
    // the report tables they may point to are still alive.
    Lists lists;
    TablasSesion sesion{module, mantenimientos, consultas};
    QStringList hooks;
    QList<QStringList> enviosSubidos;
    int enviosBorrados = 0;
    int reinicios = 0;
};

// The multi-delegation window, once shown, connects to the branch 000002.
void eligeSegunda()
{
    // This only arms the choice. Call it before CambiaAgencia, which opens the window. The button
    // is pressed whether or not a row matched, so the seed must list 000002 among the branches
    // offered.
    whenShown<TfMultidelegacion>([](TfMultidelegacion& form) {
        const widgets::GridTableView& view = *form.tvAgencias;
        for (int i = 0; i < view.rowCount(); ++i)
            if (view.cellText(i, view.columnByField(u"V_COD"_s)) == u"000002")
                form.tvAgencias->setFocusedRow(i);
        form.bConectar->click();
    });
}

} // namespace

// PreparaTablasLocales is run repeatedly under different session values, and the parameters it
// leaves on the tables are read back directly; nothing is fetched by the test itself.
TEST(TablasSesion, TheCachedListsAndTheirParametersBySessionKind)
{
    Tablas t;
    t.sesion.PreparaTablasLocales();
    EXPECT_EQ(TablasLocalesConsultas.size(), 20);
    EXPECT_EQ(TablasLocalesMantenimientos.size(), 14);
    EXPECT_EQ(TablasLocalesReports.size(), 5);
    EXPECT_EQ(t.sesion.TablasComunesAgencias().size(), 23);
    EXPECT_FALSE(t.sesion.TablasComunesAgencias().contains(&t.consultas.tbConsVarGenDiasTipoUsu));
    EXPECT_EQ(TablasLocalesMantenimientos.first()->objectName(), u"tbRepartidores"_s);
    // A parameter the table does not have falls back to a default Variant, so a missing one shows
    // as a failed comparison and not as an access to an empty optional.
    const auto param = [](MemTable& table, const QString& name) { return table.param(name).value_or(core::Variant()).toString(); };

    // A branch user: the customer codes go blank.
    EXPECT_EQ(param(t.mantenimientos.tbClientes, u"V_COD_AGE"_s), u"000001"_s);
    // The blank is one space, not an empty text, here and in the other unused codes below.
    EXPECT_EQ(param(t.mantenimientos.tbClientes, u"V_COD_CLI"_s), u" "_s);
    EXPECT_EQ(param(t.mantenimientos.tbCliDep, u"V_COD_CLI_DEP"_s), u" "_s);
    EXPECT_EQ(param(t.mantenimientos.tbPlantEnvios, u"V_AP"_s), u"CLIENT"_s);
    EXPECT_EQ(param(t.mantenimientos.tbPlantEnvios, u"V_COD_USU"_s), u"DEMO"_s);
    EXPECT_EQ(param(t.mantenimientos.tbPlantEnvios, u"V_COD_CLI"_s), u" "_s);
    EXPECT_EQ(param(t.reports.tables[1], u"V_COD_USU"_s), u"DEMO"_s);
    EXPECT_EQ(param(t.reports.tables[0], u"V_AP"_s), u"CLIENT"_s);

    // A customer: no user code.
    SesionActiva.TipoLogin = 1;
    SesionActiva.CodCliente = u"C1"_s;
    SesionActiva.CodUsuario.clear();
    // Drops the values of the first pass, among them the user DEMO, so that what is read next can
    // only come from the second call.
    t.mantenimientos.tbPlantEnvios.clearParams();
    t.sesion.PreparaTablasLocales();
    EXPECT_EQ(param(t.mantenimientos.tbPlantEnvios, u"V_AP"_s), u"CLIFIN"_s);
    EXPECT_EQ(param(t.mantenimientos.tbPlantEnvios, u"V_COD_USU"_s), u" "_s);
    EXPECT_EQ(param(t.mantenimientos.tbPlantEnvios, u"V_COD_CLI"_s), u"C1"_s);
    EXPECT_EQ(param(t.mantenimientos.tbClientes, u"V_COD_CLI"_s), u"C1"_s);
    EXPECT_EQ(param(t.reports.tables[3], u"V_COD_USU"_s), u" "_s);

    // Types 4 and 5 share CLIFIN. TipoLogin stays at 1 through the loop, so the value follows
    // TipoUsuario alone.
    for (const auto& [tipo, esperado] : {std::pair{u"1"_s, u"AGE"_s}, {u"2"_s, u"ADMREG"_s}, {u"3"_s, u"ADM"_s}, {u"4"_s, u"CLIFIN"_s},
                                          {u"5"_s, u"CLIFIN"_s}}) {
        SesionActiva.TipoUsuario = tipo;
        t.sesion.PreparaTablasLocales();
        EXPECT_EQ(param(t.consultas.tbConsVarGenDiasTipoUsu, u"V_TIPO"_s), esperado) << tipo.toStdString();
    }
}

// After login: the cache of each service in turn, then the offline shipments, then the new login
// identifier.
TEST(TablasSesion, TheRefreshAfterLoginUploadsTheOfflineShipmentsBeforeTheIdentifier)
{
    Tablas t;
    MessageBoxRecorder boxes(QMessageBox::No);
    t.sesion.PreparaTablasLocales();
    // From here the log holds only what the refresh itself sends.
    t.server.clearCallLog();
    ASSERT_TRUE(t.sesion.ActualizaTablasLocales()) << boxes.texts().join(u'|').toStdString();
    const QStringList sincronizacion{u"ConsultasService.ActualizaTabla"_s, u"MantenimientosService.ActualizaTabla"_s,
                                     u"ReportsService.ActualizaTabla"_s};
    ASSERT_EQ(t.enviosSubidos.size(), 1);
    EXPECT_EQ(t.enviosSubidos[0], (QStringList{u"ActualizaTabla"_s, u"ActualizaTabla"_s, u"ActualizaTabla"_s}));
    const QStringList calls = t.calls();
    // Four calls in all: one ActualizaTabla for each of the three services and the identifier
    // command. Any extra request fails here.
    ASSERT_EQ(calls.size(), sincronizacion.size() + 1) << calls.join(u'\n').toStdString();
    EXPECT_EQ(calls.mid(0, sincronizacion.size()), sincronizacion);
    // Only the beginning is compared, because the detail goes on with a date and time.
    EXPECT_TRUE(calls.last().startsWith(u"MantenimientosService.ExecuteCommandEx PA_SIS_IDENTIFICADOR_GET;dFecha=DateTime:"_s))
        << calls.last().toStdString();
    EXPECT_EQ(t.enviosBorrados, 0) << "the date read is the one just written";
    EXPECT_TRUE(t.codes(t.mantenimientos.tbClientes).contains(u"C1"_s));
    EXPECT_FALSE(t.codes(t.mantenimientos.tbClientes).contains(u"C2"_s)) << "the branch's only";
    EXPECT_TRUE(t.consultas.tbConsPoblaCP.isActive()) << "the postal-code indexes are built";
    // A cache file is named after the table's object name, tbConsPobla, and not its logical name
    // CONS_POBLA.
    EXPECT_TRUE(QFile::exists(DirectorioUsuario(u"data"_s) + u"tbConsPobla.dmt"_s));
    EXPECT_EQ(t.reinicios, 0);
    EXPECT_TRUE(t.exitCodes.isEmpty());
}

// A version change met by the offline upload is no failure of the refresh: no question, no
// restart of its own; it reaches the caller.
TEST(TablasSesion, AVersionChangeOfTheOfflineUploadReachesTheCaller)
{
    Tablas t;
    // Thrown from the same hook that raises the ordinary failure in the next test; only the
    // exception type differs, and it decides between passing through and asking the user.
    t.sesion.setEnviosLocales([] { throw EgoCambioVersion::crea(); }, {});
    t.sesion.PreparaTablasLocales();
    MessageBoxRecorder boxes;
    EXPECT_THROW(t.sesion.ActualizaTablasLocales(), EgoCambioVersion);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(t.reinicios, 0);
    EXPECT_TRUE(t.exitCodes.isEmpty());
}

// A cache file that cannot be read: the question; Yes deletes the files and restarts, No ends.
TEST(TablasSesion, ARefreshThatFailsAsksToDeleteTheCacheAndRestart)
{
    Tablas t;
    t.sesion.PreparaTablasLocales();
    // A first good refresh writes the cache files, without which the later checks that they were
    // deleted would prove nothing.
    ASSERT_TRUE(t.sesion.ActualizaTablasLocales());
    const QString fichero = DirectorioUsuario(u"data"_s) + u"tbConsPobla.dmt"_s;
    // A step of the refresh that fails once (a damaged file is no such failure: it is set aside).
    bool falla = false;
    // Replaces the fixture's upload hook, so enviosSubidos is not filled in this test.
    t.sesion.setEnviosLocales(
        [&falla] {
            // The exchange reads the flag and clears it in one step: the refresh after rompe()
            // throws, and the following one passes unless rompe() is called again.
            if (std::exchange(falla, false))
                throw core::IoError(u"Fallo de prueba"_s);
        },
        {});
    const auto rompe = [&falla] { falla = true; };

    rompe();
    MessageBoxRecorder boxes(QMessageBox::Yes);
    EXPECT_FALSE(t.sesion.ActualizaTablasLocales());
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, u"Información"_s);
    // Only the end is fixed; other text comes before the line break.
    EXPECT_TRUE(boxes.boxes()[0].text.endsWith(
        u"\nSe produjo un error al actualizar las tablas locales. ¿Desea borrar los ficheros y volver a actualizar? Para ello será "
        "necesario reiniciar el programa."_s));
    EXPECT_EQ(boxes.boxes()[0].buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No}));
    EXPECT_EQ(t.reinicios, 1);
    EXPECT_FALSE(QFile::exists(fichero));
    EXPECT_FALSE(QFile::exists(DirectorioUsuario(u"data"_s) + u"tbClientes.dmt"_s));
    EXPECT_TRUE(t.exitCodes.isEmpty());

    // This also writes the files again, so that the last check can show that No leaves them in
    // place.
    ASSERT_TRUE(t.sesion.ActualizaTablasLocales()) << "an empty cache is rebuilt in full";
    rompe();
    // The recorder was built to answer Yes; this answer is for the next question.
    boxes.queue(QMessageBox::No);
    EXPECT_FALSE(t.sesion.ActualizaTablasLocales());
    EXPECT_EQ(t.exitCodes, QList<int>{0});
    // Still the one restart from the Yes above: No ends the program with code 0 instead.
    EXPECT_EQ(t.reinicios, 1);
    EXPECT_TRUE(QFile::exists(fichero));
}

// The login as MUL must come first, because the server refuses the change to a user of one branch
// only. The window is then closed once without a choice and once with 000002 chosen, with the log
// cleared before each.
TEST(TablasSesion, AChangeOfBranchFetchesTheBranchTablesAgainInOrder)
{
    Tablas t;
    MessageBoxRecorder boxes(QMessageBox::No);
    SesionActiva.CodUsuario = u"MUL"_s;
    QString version;
    clienttest::renewClientId(t.module);
    ASSERT_TRUE(t.module.ServicioLogin()->LoginSimple(u"MUL"_s, u"Multi123"_s, u"CLIENT"_s, u"ACTUAL"_s, u"ACTUAL"_s, false, QString(),
                                                      QString(), version));
    SesionActiva.CodCentroRegional = SesionActiva.CodCentroRegionalLogin = u"000010"_s;
    t.sesion.PreparaTablasLocales();
    ASSERT_TRUE(t.sesion.ActualizaTablasLocales());
    t.consultas.tbConsAgencias.open();

    // Closed without choosing: nothing changes, nothing is sent.
    t.server.clearCallLog();
    whenShown<TfMultidelegacion>([](TfMultidelegacion& form) { form.bCerrar->click(); });
    t.sesion.CambiaAgencia();
    // Only the Mantenimientos calls are looked at, since that service carries the change of
    // branch; a ConsultasService read precedes it even when the change goes ahead.
    EXPECT_TRUE(t.calls().filter(u"Mantenimientos"_s).isEmpty());
    EXPECT_TRUE(t.hooks.isEmpty());

    eligeSegunda();
    t.server.clearCallLog();
    t.sesion.CambiaAgencia();
    EXPECT_EQ(SesionActiva.CodAgencia, u"000002"_s);
    // The server is told of the new branch before any table is asked for, so the reload brings
    // that branch's rows. All 14 maintenance tables are fetched, but only two of the five report
    // tables.
    EXPECT_EQ(t.calls(),
              (QStringList{u"ConsultasService.GetData"_s, u"MantenimientosService.CambiaAgenciaMultidel 000002;000010"_s, u"ConsultasService.TraeRegPaginacion"_s,
                           u"MantenimientosService.GetDataTablas REPARTIDORES,REP_PRE_AUT,CLIENTES,CLI_DEP,CLI_DIR_HAB,CLI_TIPO_INC,"
                           "CLI_TIPO_INC_AVISOS,PREF_ENVIOS,PREF_RECOGIDAS,PLANT_ENVIOS,PLANT_ENVIOS_CAMPOS,CLI_TIPO_SERV,"
                           "CLI_CLIENTES_AGRUPADOS,CLI_DESTINATARIOS"_s,
                           u"ReportsService.GetDataTablas REPORTS_DET_LOC,REPORTS_DET_AGE_LOC"_s}));
    // A change of branch renames the panel and closes the forms; unlike a change of database, it
    // leaves the notice board, the timers and the user's configuration alone.
    EXPECT_EQ(t.hooks, (QStringList{u"[000002] Segunda"_s, u"cierra"_s}));
    EXPECT_EQ(t.codes(t.mantenimientos.tbClientes), (QStringList{u"C2"_s, u"C3"_s})) << "the new branch's, in full";
    EXPECT_EQ(t.codes(t.reports.tables[2]), QStringList{u"R1"_s});
    EXPECT_TRUE(t.consultas.tbConsPobla.isActive()) << "towns, agencies and variables are not fetched again";
    EXPECT_TRUE(t.consultas.tbConsAgencias.isActive());
    EXPECT_TRUE(t.consultas.tbConsVarGen.isActive());
    EXPECT_TRUE(t.reports.tables[0].isActive());
    EXPECT_FALSE(QFile::exists(DirectorioUsuario(u"data"_s) + u"../AGE000002"_s)) << "nothing is written to the cache";
}

// The active database is set in the session first and CambiaBaseDatos then acts on it: a
// historical one is read directly with GetDataTablas, the current one through the cached refresh
// with ActualizaTabla.
TEST(TablasSesion, AHistoricalDatabaseFetchesTheListsInFullAndKeepsTownsAndStreets)
{
    Tablas t;
    MessageBoxRecorder boxes(QMessageBox::No);
    t.sesion.PreparaTablasLocales();
    ASSERT_TRUE(t.sesion.ActualizaTablasLocales());
    const int towns = t.consultas.tbConsPobla.recordCount();
    // Makes sure there is a town to keep; with none, the later comparison of counts would pass
    // without proving anything.
    ASSERT_EQ(towns, 1);

    SesionActiva.BaseDatosActiva = u"LIQ2013A"_s;
    t.server.clearCallLog();
    t.sesion.CambiaBaseDatos();
    const QStringList calls = t.calls();
    ASSERT_EQ(calls.size(), 3);
    // The expected request is built from the cached list itself, in its order, with CONS_USUARIOS
    // in front: 1 + 20 - 2 = 19 tables once towns and streets are left out.
    QStringList consultas{u"CONS_USUARIOS"_s};
    for (MemTable* table : std::as_const(TablasLocalesConsultas))
        if (table->logicalName() != u"CONS_POBLA" && table->logicalName() != u"CONS_CALLES")
            consultas.append(table->logicalName());
    EXPECT_EQ(consultas.size(), 19);
    EXPECT_EQ(calls[0], u"ConsultasService.GetDataTablas "_s + consultas.join(u','));
    EXPECT_TRUE(calls[1].startsWith(u"MantenimientosService.GetDataTablas REPARTIDORES,REP_PRE_AUT,CLIENTES,CLI_DEP,"_s));
    EXPECT_EQ(calls[2], u"ReportsService.GetDataTablas "_s + reportTables.join(u','));
    EXPECT_EQ(t.hooks, (QStringList{u"cierra"_s, u"tablon 0"_s, u"temporizadores 0"_s, u"conf"_s}));
    EXPECT_EQ(t.consultas.tbConsPobla.recordCount(), towns);
    EXPECT_FALSE(t.consultas.tbTablonAnun.isActive());
    // The one upload counted is that of the refresh at the start of the test.
    EXPECT_EQ(t.enviosSubidos.size(), 1) << "no offline upload for a historical database";

    SesionActiva.BaseDatosActiva = u"ACTUAL"_s;
    t.hooks.clear();
    t.server.clearCallLog();
    t.sesion.CambiaBaseDatos();
    EXPECT_EQ(t.hooks, (QStringList{u"cierra"_s, u"tablon 1"_s, u"temporizadores 1"_s, u"conf"_s}));
    EXPECT_TRUE(t.consultas.tbTablonAnun.isActive());
    EXPECT_EQ(t.calls().filter(u"ActualizaTabla"_s).size(), 3) << "the current database goes through the cache";
    EXPECT_EQ(t.enviosSubidos.size(), 2);
}

// The server refuses the branch (a user of one branch only): the session stays on the old one and
// nothing is reloaded.
TEST(TablasSesion, ARefusedChangeOfBranchKeepsTheOldBranch)
{
    Tablas t;
    MessageBoxRecorder boxes(QMessageBox::No);
    // Both regional codes start equal, so a change left half done would show in the check of
    // CodCentroRegional below.
    SesionActiva.CodCentroRegional = SesionActiva.CodCentroRegionalLogin = u"000010"_s;
    t.sesion.PreparaTablasLocales();
    eligeSegunda();
    t.server.clearCallLog();
    // The refusal leaves CambiaAgencia as an exception; the checks after it show that the session
    // fields had not been changed by then.
    EXPECT_ANY_THROW(t.sesion.CambiaAgencia());
    EXPECT_EQ(SesionActiva.CodAgencia, u"000001"_s);
    EXPECT_EQ(SesionActiva.CodCentroRegional, u"000010"_s);
    EXPECT_EQ(SesionActiva.TipoUsuario, u"1"_s);
    EXPECT_TRUE(t.hooks.isEmpty());
    // Only table reloads are ruled out; the window's own reading and the refused request may be in
    // the log.
    EXPECT_TRUE(t.calls().filter(u"GetDataTablas"_s).isEmpty());
}
