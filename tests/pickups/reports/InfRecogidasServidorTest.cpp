/*
 * Runs the pickup report's query against a seeded server over HTTP and compares the codes that
 * come back with the expected ones. A test fills a FiltroInfRecogidas, consulta() turns it into an
 * SQL fragment and opens the module's tbInfRecogidas table with it as a parameter. The tests of
 * the row cap, the mass action and the courier assignment then go on working with the rows left in
 * that same table, so they must call consulta() first. Some of them also write to the server's
 * database file directly, to set up a state the client does not know of. The last test works on
 * the list of pickups that could not be generated instead.
 */
#include "pickups/reports/ConsultaInfRecogidas.h"

#include "data/AppComCanales.h"
#include "data/FiltrosVisibilidad.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "platform/dataset/GridFilter.h"
#include "platform/dataset/MemTable.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/RegistraRecogidas.h"
#include "pickups/windows/TfRecogidasActMasiva.h"
#include "pickups/reports/ComandosInfRecogidas.h"
#include "pickups/reports/ModeloInfRecogidas.h"
#include "pickups/reports/PaginaRecogidasNoGen.h"
#include "pickups/routines/ErroresRecogida.h"
#include "data/TfcdmMantenimientos.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PickupSeed.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/StoredImage.h"

#include <QtCore/QDate>
#include <QtCore/QTemporaryFile>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace recogidas;

namespace {

// A pickup of today (or another day) beside the pickup seed's.
QString recogidaHoy(const QString& cod, const QString& agencia, const QString& cliente, const QString& extra, const QString& dia = u"today"_s)
{
    // One agency fills all four agency columns, so a seeded pickup belongs wholly to one branch.
    // The day is used twice, as the pickup date and as the request date at 08:00. The extra
    // columns go in at the end of the row, so they must bring their own leading tab.
    return u"row\tRECOGIDAS\tV_COD=%1\tV_COD_AGE_CARGO=%2\tV_COD_AGE_ORI=%2\tV_COD_AGE_DES=%2\tV_COD_AGE_SOL=%2\tV_COD_CLI=%3"
           "\tD_FEC_REC=%5\tD_FEC_HORA_ALTA=%5T08:00:00\tI_BUL=1\tF_PESO=1\tI_NUM_ENVIOS=1\tB_VALIDADA=1\tB_SABADO=0\tB_AUT_KM=0"
           "\tB_MODIF_REC=0\tB_LEIDA=0\tB_LEIDA_REP=0\tB_REC_PROG_WEB=0\tB_CAMPO_5=0%4\n"_s.arg(cod, agencia, cliente, extra, dia);
}

// Of these six, only 301 and 302 are of today and of branch 000001, and they differ in nearly
// everything a setting can ask: 301 has the advance, the service date, the department and a
// resolved incidence, while 302 is read, has a courier, a POD and the state FIN after ALR. A
// setting that works therefore separates the two. 303 fails by its branch and 304 by its date.
const QString kSemillaInfRec = servertest::pickupSeed
                               + recogidaHoy(u"0000000301"_s, u"000001"_s, u"CLI1"_s,
                                             u"\tV_CAMPO_1=Almacenes O'Brien\tF_ANTICIPO=5\tD_FEC_SERVICIO=today\tV_COD_CLI_DEP=ALMACEN"_s)
                               + recogidaHoy(u"0000000302"_s, u"000001"_s, u"CLI2"_s, u"\tV_CAMPO_1=Otro\tB_LEIDA=1\tV_COD_TIPO_SERV=24\tV_COD_REP=REP09"_s)
                               + recogidaHoy(u"0000000303"_s, u"000002"_s, u"CLI1"_s, QString())
                               + recogidaHoy(u"0000000304"_s, u"000001"_s, u"CLI1"_s, QString(), u"today-10"_s)
                               // Requested on the last day of a year and on the first of the next.
                               + recogidaHoy(u"0000000305"_s, u"000001"_s, u"CLI1"_s, QString(), u"2024-12-31"_s)
                               + recogidaHoy(u"0000000306"_s, u"000001"_s, u"CLI1"_s, QString(), u"2025-01-01"_s)
                               + u"row\tREC_ESTADOS\tV_COD_REC=0000000301\tI_ID=1\tV_COD_TIPO_EST=ALR\tB_ULT=1\n"
                                 "row\tREC_ESTADOS\tV_COD_REC=0000000302\tI_ID=1\tV_COD_TIPO_EST=ALR\tB_ULT=0\n"
                                 "row\tREC_ESTADOS\tV_COD_REC=0000000302\tI_ID=2\tV_COD_TIPO_EST=FIN\tB_ULT=1\n"
                                 "row\tREC_INCIDENCIAS\tV_COD_REC=0000000301\tI_ID=1\tV_COD_TIPO_INC=A\tB_RESUELTA=1\n"
                                 "row\tREC_POD\tV_COD_REC=0000000302\tV_NOM=Ana\n"
                                 "row\tMENSAJES_RECOGIDA\tV_COD_REC=0000000301\tI_ID=301\tV_VIA=E\tV_TIPO=AR\tD_FEC_HORA_ENVIADO=todayT08:30:00\tB_VALIDADO=1\n"_s;

// The query module on a pickup-seeded stand-in (its database in a file) over HTTP, logged in as
// one kind of login; the report's table fetched with the fragment of the settings.
struct InfRecogidasEnServidor {
    // The result of the login is kept in loggedIn and not asserted here, because a fatal gtest
    // assertion cannot be used in a constructor. Each test asserts it before it goes on.
    explicit InfRecogidasEnServidor(shipmentstest::Login login = shipmentstest::Login::Staff, const QString& masSemilla = QString())
    {
        testsupport::VeldaServer::Options o = servertest::shipmentSeeded();
        // The rows of a single test come after the common ones, so a test can add a system
        // variable or another table without touching the shared seed.
        o.seed += kSemillaInfRec + masSemilla;
        // With the database in a file, a test can change or read rows with storedExec and
        // storedBlob without passing through the client.
        o.databaseFile = true;
        server = std::make_unique<testsupport::VeldaServer>(o);
        setDirectorioAplicacion(dir.path());
        d = std::make_unique<DataModules>();
        // The address has to be in place before the login below, which is the first thing here
        // that needs the server to answer.
        d->client.canalHTTP->setTargetUrl(server->binUrl());
        CanalPrincipal();
        clienttest::renewClientId(d->client);
        loggedIn = shipmentstest::entra(d->client, login);
    }
    // The body of a destructor runs before the members are destroyed, so the application directory
    // stops pointing at dir while dir still exists.
    ~InfRecogidasEnServidor() { setDirectorioAplicacion(QString()); }

    // Both ends of the range are today and the other settings keep their defaults, so a case
    // states only what it changes.
    static FiltroInfRecogidas hoy()
    {
        FiltroInfRecogidas f;
        f.desde = QDate::currentDate();
        f.hasta = QDate::currentDate();
        return f;
    }
    // The codes the report's table holds after the fragment of the settings.
    QStringList consulta(const FiltroInfRecogidas& f) const
    {
        // The branch, the user type and the visibility filter are read from the active session at
        // each call, so the same settings give another fragment under another login.
        const QueryFragment q =
            ConsultaInfRecogidas(f, {SesionActiva.TipoUsuario, SesionActiva.CodAgencia, FiltroVisibilidadRecogidas(u"R"_s), false});
        // An EXPECT and not an ASSERT, since a fatal assertion needs a function that returns void.
        EXPECT_TRUE(q.isValid());
        dataset::MemTable& t = fcdmConsultas->tbInfRecogidas;
        // The table belongs to the module and may still be open from the call before. It is closed
        // so that the new AddSQL takes effect on opening.
        t.close();
        t.setParam(u"AddSQL"_s, q.text());
        t.open();
        QStringList codigos;
        for (t.first(); !t.eof(); t.next())
            codigos.append(t.value(u"V_COD"_s).toString());
        // Sorting makes the comparison independent of the order in which the server gives the
        // rows. Repeated codes are kept, so a join that brought a pickup twice would make the test
        // fail.
        codigos.sort();
        return codigos;
    }

    // Members are destroyed in reverse order: the data modules go before the server they talk to,
    // the server before the directory, and the session guard last.
    testsupport::SesionActivaGuard sesion;
    testsupport::ContractRegistration registration;
    testsupport::TempDir dir;
    std::unique_ptr<testsupport::VeldaServer> server;
    std::unique_ptr<DataModules> d;
    bool loggedIn = false;
};

// The name becomes part of the gtest name, so it must be unique and hold only letters, digits or
// underscores. The codes are written in ascending order because consulta() returns them sorted.
struct CasoServidorInfRec {
    const char* nombre;
    std::function<void(FiltroInfRecogidas&)> ajusta;
    QStringList codigos;
};

class InfRecogidasServidor : public ::testing::TestWithParam<CasoServidorInfRec> {
protected:
    // One server serves all the cases of the suite, which spares a start and a login for each.
    // This holds as long as the cases only query; a case that changes stored rows needs a server
    // of its own, as the tests further down have.
    static void SetUpTestSuite() { s_servidor = new InfRecogidasEnServidor; }
    static void TearDownTestSuite()
    {
        delete s_servidor;
        s_servidor = nullptr;
    }
    static inline InfRecogidasEnServidor* s_servidor = nullptr;
};

// The golden settings on the stand-in: each fragment runs and brings the rows it names.
TEST_P(InfRecogidasServidor, TheFragmentRunsOnTheStandInWithTheExpectedRows)
{
    ASSERT_TRUE(s_servidor->loggedIn);
    // Each case starts from fresh settings, so nothing set by one case reaches the next.
    FiltroInfRecogidas f = InfRecogidasEnServidor::hoy();
    GetParam().ajusta(f);
    EXPECT_EQ(s_servidor->consulta(f), GetParam().codigos);
}

// Without any setting the result is 301 and 302. A case that expects only one of them proves that
// the setting filters, and one that expects both or none shows that the fragment at least runs on
// the server.
INSTANTIATE_TEST_SUITE_P(
    Ajustes, InfRecogidasServidor,
    ::testing::Values(
        CasoServidorInfRec{"TodoTodosARealizar", [](FiltroInfRecogidas&) {}, {u"0000000301"_s, u"0000000302"_s}},
        CasoServidorInfRec{"Leida", [](FiltroInfRecogidas& f) { f.leida = ThreeWay::Yes; }, {u"0000000302"_s}},
        CasoServidorInfRec{"ListaDeClientes", [](FiltroInfRecogidas& f) { f.clientes = {false, {}, {}, u" CLI2, X ,Y"_s}; }, {u"0000000302"_s}},
        CasoServidorInfRec{"ComillaEnCampo",
                     [](FiltroInfRecogidas& f) { f.campos = {{0, CriterioCondicion::Contiene, u"O'Brien"_s, Connector::And}}; },
                     {u"0000000301"_s}},
        CasoServidorInfRec{"InyeccionEsUnLiteral",
                     [](FiltroInfRecogidas& f) { f.campos = {{0, CriterioCondicion::EsIgual, u"x' OR 1=1 --"_s, Connector::And}}; },
                     {}},
        CasoServidorInfRec{"DiezDiasPorSolicitud",
                     [](FiltroInfRecogidas& f) {
                         // The range starts ten days back and takes in its first day, so 304,
                         // requested on exactly that day, joins the two of today. 303 stays out
                         // because of its branch.
                         f.tipoFecha = TipoFechaRecogidas::Solicitud;
                         f.desde = QDate::currentDate().addDays(-10);
                     },
                     {u"0000000301"_s, u"0000000302"_s, u"0000000304"_s}},
        CasoServidorInfRec{"UltimoEstado", [](FiltroInfRecogidas& f) { f.estadoUlt = {false, {u"FIN"_s}}; }, {u"0000000302"_s}},
        CasoServidorInfRec{"NoHayaPasadoPorFin",
                     [](FiltroInfRecogidas& f) {
                         // 302 went through ALR and then FIN, so it drops out. 301 has only ALR
                         // and stays.
                         f.pasadoPor = PasadoPorRecogidas::NoHaya;
                         f.estadosPasados = {u"FIN"_s};
                     },
                     {u"0000000301"_s}},
        CasoServidorInfRec{"ConIncidenciasResueltas",
                     [](FiltroInfRecogidas& f) {
                         // The one seeded incidence is on 301 and is resolved, so both settings
                         // must hold on it. 302 has no incidence at all.
                         f.incidencias = ThreeWay::Yes;
                         f.resuelta = ThreeWay::Yes;
                     },
                     {u"0000000301"_s}},
        CasoServidorInfRec{"ResueltaNoOSinIncidencias", [](FiltroInfRecogidas& f) { f.resuelta = ThreeWay::No; }, {u"0000000302"_s}},
        CasoServidorInfRec{"ConPOD", [](FiltroInfRecogidas& f) { f.pod = ThreeWay::Yes; }, {u"0000000302"_s}},
        CasoServidorInfRec{"SinCargos", [](FiltroInfRecogidas& f) { f.cargos = ThreeWay::No; }, {u"0000000301"_s, u"0000000302"_s}},
        CasoServidorInfRec{"EstadoDelEnvio", [](FiltroInfRecogidas& f) { f.estadoEnv = {false, {u"ENT"_s}}; }, {}},
        CasoServidorInfRec{"GrupoDeRutas", [](FiltroInfRecogidas& f) { f.grupos = {false, {u"G1"_s}}; }, {}},
        CasoServidorInfRec{"MensajeDeAlta", [](FiltroInfRecogidas& f) { f.mensajes[0] = ThreeWay::Yes; }, {u"0000000301"_s}},
        CasoServidorInfRec{"SinMensajeDeAlta", [](FiltroInfRecogidas& f) { f.mensajes[0] = ThreeWay::No; }, {u"0000000302"_s}},
        CasoServidorInfRec{"Solicitadas", [](FiltroInfRecogidas& f) { f.recogidas = RecogidasAConsultar::Solicitadas; },
                     {u"0000000301"_s, u"0000000302"_s}},
        CasoServidorInfRec{"HastaFinDeAnoPorSolicitud",
                     [](FiltroInfRecogidas& f) {
                         // 305 was requested on 31 December at 08:00, so the last day must count
                         // beyond its midnight. 306, requested on 1 January at the same hour, must
                         // stay out although it is the very next day.
                         f.tipoFecha = TipoFechaRecogidas::Solicitud;
                         f.desde = QDate(2024, 12, 1);
                         f.hasta = QDate(2024, 12, 31);
                     },
                     {u"0000000305"_s}},
        CasoServidorInfRec{"PorFechaDeServicio", [](FiltroInfRecogidas& f) { f.tipoFecha = TipoFechaRecogidas::Servicio; }, {u"0000000301"_s}},
        CasoServidorInfRec{"ConAnticipo", [](FiltroInfRecogidas& f) { f.anticipo = ThreeWay::Yes; }, {u"0000000301"_s}},
        CasoServidorInfRec{"TipoDeServicio", [](FiltroInfRecogidas& f) { f.tipoServ = {false, {u"24"_s}}; }, {u"0000000302"_s}},
        CasoServidorInfRec{"HayaPasadoPorFin",
                     [](FiltroInfRecogidas& f) {
                         // The opposite of the case above with the same state: now 302 is the one
                         // that stays.
                         f.pasadoPor = PasadoPorRecogidas::Haya;
                         f.estadosPasados = {u"FIN"_s};
                     },
                     {u"0000000302"_s}},
        CasoServidorInfRec{"AsignadaAlRepartidorMarcado",
                     [](FiltroInfRecogidas& f) {
                         // REP09 is the courier seeded on 302. 301 has none, which is why the next
                         // case, asking for pickups without a courier, brings 301.
                         f.asignada = ThreeWay::Yes;
                         f.repartidores = {false, {u"REP09"_s}};
                     },
                     {u"0000000302"_s}},
        CasoServidorInfRec{"SinRepartidor", [](FiltroInfRecogidas& f) { f.asignada = ThreeWay::No; }, {u"0000000301"_s}},
        CasoServidorInfRec{"RangoDeClientes", [](FiltroInfRecogidas& f) { f.clientes = {false, u"CLI2"_s, u"CLI9"_s, {}}; }, {u"0000000302"_s}},
        CasoServidorInfRec{"DesdeDepartamento", [](FiltroInfRecogidas& f) { f.departamentos = {false, u"ALMACEN"_s, {}, {}}; },
                     {u"0000000301"_s}},
        CasoServidorInfRec{"AgenciaDeDestinoAjena", [](FiltroInfRecogidas& f) { f.ageDes = {false, {u"000002"_s}}; }, {}}),
    [](const ::testing::TestParamInfo<CasoServidorInfRec>& info) { return std::string(info.param.nombre); });

// A customer session sees only its own pickups whatever the fragment asks.
TEST(InfRecogidasServidorCliente, ACustomerSeesOnlyItsOwnPickups)
{
    InfRecogidasEnServidor s(shipmentstest::Login::Customer);
    ASSERT_TRUE(s.loggedIn);
    FiltroInfRecogidas f = InfRecogidasEnServidor::hoy();
    // Thirty days back reach 304 as well as today's pickups. 302 is in the range but belongs to
    // CLI2, and 303 is of CLI1 but of branch 000002, so neither is expected.
    f.desde = QDate::currentDate().addDays(-30);
    EXPECT_EQ(s.consulta(f), (QStringList{u"0000000301"_s, u"0000000304"_s}));
}

// At the cap of 60,000 rows the message shows the count and the rows stay; one fewer shows none.
TEST(InfRecogidasServidorTope, SixtyThousandRowsShowTheMessageAndOneFewerDoNot)
{
    // This test needs its own server, since it fills the pickups table with tens of thousands of
    // rows.
    InfRecogidasEnServidor s;
    ASSERT_TRUE(s.loggedIn);
    // The insert below writes the pickup date as a number of days counted from 30 December 1899,
    // so 1 January 1900 would be 2.
    const int dia = int(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
    // Inserts a run of consecutive pickups in one statement, from desde to desde + cuantas - 1.
    // Each code is a 9 and the number padded to nine digits, so 1 gives 9000000001, ten characters
    // like the seeded codes and never equal to 301 or 302. The ranges of two calls must not
    // overlap, or codes would repeat.
    const auto inserta = [&](int desde, int cuantas) {
        testsupport::storedExec(
            s.server->databaseFile(),
            u"INSERT INTO RECOGIDAS (V_COD, V_COD_AGE_CARGO, V_COD_AGE_ORI, V_COD_AGE_DES, V_COD_AGE_SOL, V_COD_CLI, D_FEC_REC, "
            "I_BUL, F_PESO, I_NUM_ENVIOS, B_VALIDADA, B_SABADO, B_AUT_KM, B_MODIF_REC, B_LEIDA, B_LEIDA_REP, B_REC_PROG_WEB, B_CAMPO_5) "
            "WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) SELECT printf('9%09d', i), '000001', "
            "'000001', '000001', '000001', 'CLI1', %3, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0 FROM n"_s.arg(desde)
                .arg(desde + cuantas - 1)
                .arg(dia));
    };
    // The two seeded pickups of today count too: 59,997 inserted and those two make 59,999, one
    // below the cap.
    inserta(1, MaxRegistrosConsulta - 1 - 2);
    for (const auto& [filas, mensajes] : {std::pair{MaxRegistrosConsulta - 1, 0}, std::pair{MaxRegistrosConsulta, 1}}) {
        // The second round adds a single row to those of the first and so lands exactly on 60,000.
        // The rounds depend on this order.
        if (filas == MaxRegistrosConsulta)
            inserta(MaxRegistrosConsulta, 1);
        s.consulta(InfRecogidasEnServidor::hoy());
        // Made after the query, so the boxes it holds are those shown by AvisaMaxRegistros.
        MessageBoxRecorder cajas;
        AvisaMaxRegistros(fcdmConsultas->tbInfRecogidas);
        EXPECT_EQ(fcdmConsultas->tbInfRecogidas.recordCount(), filas);
        // Fatal, because the first text is read just below and would not exist in an empty list.
        ASSERT_EQ(cajas.texts().size(), mensajes);
        if (mensajes) {
            EXPECT_EQ(cajas.texts()[0], MensajeMaxRegistros(MaxRegistrosConsulta));
        }
    }
}

// The mass action opens at the limit of "iMaxActuInfRec" and is refused one above it, the limit
// named; an empty value is 500.
TEST(InfRecogidasServidorActuacion, TheMassActionOpensAtTheLimitAndIsRefusedOneAboveWithTheLimitInItsText)
{
    // The query brings two rows, so a limit of 2 is met exactly and a limit of 1 is passed by one.
    // The empty value checks the default of 500, which two rows do not reach.
    for (const auto& [valor, limite] : {std::pair{u"2"_s, 2}, std::pair{u"1"_s, 1}, std::pair{QString(), 500}}) {
        SCOPED_TRACE(limite);
        // The limit is seeded on the server, so each round starts a new one with its own value.
        InfRecogidasEnServidor s(shipmentstest::Login::Staff, u"row\tCONS_SIS_VAR_ADM\tV_NOM=iMaxActuInfRec\tV_VALOR=%1\n"_s.arg(valor));
        ASSERT_TRUE(s.loggedIn);
        const core::Registrations registros = RegistraRecogidas();
        EXPECT_EQ(ComandosInfRecogidas::LimiteActuacionMasiva(), limite);
        ASSERT_EQ(s.consulta(InfRecogidasEnServidor::hoy()).size(), 2);
        TfFormBase ventana;
        ventana.setNomMenu(u"bbtnInfRecogidas"_s);
        ModeloInfRecogidas modelo;
        modelo.setTabla(&fcdmConsultas->tbInfRecogidas);
        ComandosFormulario formulario;
        auto* vista = new widgets::GridTableView(&ventana);
        vista->setTable(&fcdmConsultas->tbInfRecogidas);
        vista->addColumn(u"grdInfBaseV_COD"_s, u"V_COD"_s, u"Código"_s);
        widgets::BarManager* otros = CreaBarraOtros(ventana, ventana, u"barmngOtros"_s, ComandosInfRecogidas::Botones());
        // Declared after the window, the model, the commands and the grid it is given, so it is
        // destroyed before them.
        ComandosInfRecogidas comandos({ventana, modelo, formulario, *vista, *otros, {}});
        QString xml;
        bool abierta = false;
        // The callback has to be in place before the call that opens the dialog. It is set only in
        // the rounds that expect the dialog, and it copies the XML out, since the dialog is at
        // hand only inside it.
        if (limite >= 2)
            alMostrarse<TfRecogidasActMasiva>([&](TfRecogidasActMasiva& d) {
                abierta = true;
                xml = d.XMLRecogidas();
            });
        MessageBoxRecorder cajas;
        comandos.GrabaActuacionMasiva();
        // A refusal is one message that names the limit, and no dialog. When the action is
        // allowed, it is the other way round: the dialog opens and no message is shown.
        if (limite >= 2) {
            EXPECT_TRUE(abierta);
            EXPECT_TRUE(xml.contains(u"<V_COD>0000000301</V_COD>"_s)) << xml.toStdString();
            EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
        } else {
            EXPECT_EQ(cajas.texts(), QStringList{u"No se puede grabar una actuación para más de 1 registros."_s});
        }
    }
}

// Under a filter row the mass action's XML holds the rows that pass and no other: it passes
// xmllint with one /Recogidas/Recogida each; the table's own filter is put back afterwards.
TEST(InfRecogidasServidorActuacion, TheXmlHoldsTheRowsTheGridFilterLetsPass)
{
    InfRecogidasEnServidor s;
    ASSERT_TRUE(s.loggedIn);
    const core::Registrations registros = RegistraRecogidas();
    // Both rows are in the table before the filter is set, so it is the filter that later narrows
    // the XML to one.
    ASSERT_EQ(s.consulta(InfRecogidasEnServidor::hoy()).size(), 2);
    dataset::MemTable& t = fcdmConsultas->tbInfRecogidas;
    TfFormBase ventana;
    ventana.setNomMenu(u"bbtnInfRecogidas"_s);
    ModeloInfRecogidas modelo;
    modelo.setTabla(&t);
    ComandosFormulario formulario;
    auto* vista = new widgets::GridTableView(&ventana);
    vista->setTable(&t);
    vista->addColumn(u"grdInfBaseV_COD"_s, u"V_COD"_s, u"Código"_s);
    // The condition is put on the grid's column and not on the table, which goes on holding 301
    // and 302. The action has to carry it over to what it sends.
    vista->setColumnFilter(vista->columnByField(u"V_COD"_s), dataset::GridFilterCondition::Operator::Equal, u"0000000302"_s);
    widgets::BarManager* otros = CreaBarraOtros(ventana, ventana, u"barmngOtros"_s, ComandosInfRecogidas::Botones());
    ComandosInfRecogidas comandos({ventana, modelo, formulario, *vista, *otros, {}});
    QString xml;
    alMostrarse<TfRecogidasActMasiva>([&](TfRecogidasActMasiva& d) { xml = d.XMLRecogidas(); });
    MessageBoxRecorder cajas;
    comandos.GrabaActuacionMasiva();
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    EXPECT_FALSE(t.isFiltered());
    EXPECT_EQ(t.recordCount(), 2);
    // An empty text means that the callback never ran, and the checks on the file below would say
    // nothing.
    ASSERT_FALSE(xml.isEmpty()) << "the dialog opened";
    QTemporaryFile fichero;
    ASSERT_TRUE(fichero.open());
    fichero.write(xml.toUtf8());
    // xmllint is another process and opens the file by its name, so the text must have left this
    // process's buffer first.
    fichero.flush();
    QProcess xmllint;
    xmllint.start(u"xmllint"_s, {u"--noout"_s, fichero.fileName()});
    // Where the tool is not installed the test ends here as skipped. The checks on the table and
    // the messages have been made by then.
    if (!xmllint.waitForStarted())
        GTEST_SKIP() << "xmllint no está instalado";
    xmllint.waitForFinished();
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
    QProcess cuenta;
    cuenta.start(u"xmllint"_s, {u"--xpath"_s, u"count(/Recogidas/Recogida)"_s, fichero.fileName()});
    cuenta.waitForFinished();
    // The count comes out of xmllint as text with a line break, hence the trimming. Two rows in
    // the table and one here show that 301 was left out.
    EXPECT_EQ(QString::fromUtf8(cuenta.readAllStandardOutput()).trimmed(), u"1"_s);
    EXPECT_TRUE(xml.contains(u"<V_COD>0000000302</V_COD>"_s)) << xml.toStdString();
}

// A marked pickup moved to another origin branch after the query is refused by the server and its
// code listed with the text of its result; the other takes the courier alone (code 2: the state
// unknown to the server), at the stand-in and in its row.
TEST(InfRecogidasServidorAsignacion, TheCodesTheServerRefusesAreListedAndTheOthersTakeOnlyTheCourier)
{
    InfRecogidasEnServidor s;
    ASSERT_TRUE(s.loggedIn);
    ASSERT_EQ(s.consulta(InfRecogidasEnServidor::hoy()), (QStringList{u"0000000301"_s, u"0000000302"_s}));
    // Changed in the file after the query: the client's row still says 000001 while the server
    // already has 000002. This difference is what makes the server refuse 302.
    testsupport::storedExec(s.server->databaseFile(), u"UPDATE RECOGIDAS SET V_COD_AGE_ORI = '000002' WHERE V_COD = '0000000302'"_s);
    dataset::MemTable& t = fcdmConsultas->tbInfRecogidas;
    // Both rows are marked, so the action tries the two and one refusal must not stop the other.
    for (t.first(); !t.eof(); t.next())
        EscribeSinRegistrar(t, {u"B_MARCAR"_s}, {core::Variant(true)});
    TfFormBase ventana;
    ModeloInfRecogidas modelo;
    modelo.setTabla(&t);
    ComandosFormulario formulario;
    auto* vista = new widgets::GridTableView(&ventana);
    vista->setTable(&t);
    widgets::BarManager* otros = CreaBarraOtros(ventana, ventana, u"barmngOtros"_s, ComandosInfRecogidas::Botones());
    ComandosInfRecogidas comandos({ventana, modelo, formulario, *vista, *otros, {}});
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    MessageBoxRecorder cajas;
    // XYZ is not a state of the server, so for 301 only the courier can be recorded. The call
    // returns true although one of the two marked pickups was refused.
    EXPECT_TRUE(comandos.CambiaEstadoMarcadas(u"XYZ"_s, u"REP01"_s, u"Repartidor Uno"_s));
    EXPECT_EQ(cajas.texts(), QStringList{u"0000000302: No se ha asignado el repartidor ni grabado el estado de la recogida"_s});
    // Reads the value from the database file, so it shows what the server stored whatever the
    // client's table says.
    const auto almacenado = [&](const QString& campo, const QString& codigo) {
        return QString::fromUtf8(
            testsupport::storedBlob(s.server->databaseFile(), u"SELECT %1 FROM RECOGIDAS WHERE V_COD = '%2'"_s.arg(campo, codigo)));
    };
    EXPECT_EQ(almacenado(u"V_COD_REP"_s, u"0000000301"_s), u"REP01"_s);
    EXPECT_EQ(almacenado(u"V_COD_REP"_s, u"0000000302"_s), u"REP09"_s) << "as it was";
    // value() reads the current row, so the checks below need the cursor on 301. The assertion
    // stops the test if the row is not found.
    ASSERT_TRUE(t.locate(u"V_COD"_s, {core::Variant(u"0000000301"_s)}));
    EXPECT_EQ(t.value(u"V_COD_REP"_s).toString(), u"REP01"_s);
    EXPECT_EQ(t.value(u"V_NOM_REP"_s).toString(), u"Repartidor Uno"_s);
    // ALR is the last state seeded for 301. The courier changes in the row but XYZ must not appear
    // in it.
    EXPECT_EQ(t.value(u"V_COD_TIPO_EST"_s).toString(), u"ALR"_s) << "the state not recorded is not shown";
    ASSERT_TRUE(t.locate(u"V_COD"_s, {core::Variant(u"0000000302"_s)}));
    EXPECT_EQ(t.value(u"V_COD_REP"_s).toString(), u"REP09"_s);
}

} // namespace

namespace {

// The number fills the id, the reference and the sender's name, so 2 gives RF2 and "Remitente 2".
// Each arg() replaces the lowest marker still left, so the three calls must keep the order of the
// markers.
QString noGenerada(int id, const QString& agencia, int error)
{
    return u"row\tRECOGIDAS_NO_GEN\tI_ID=%1\tV_COD_RF=RF%1\tD_FEC_REC=today\tV_COD_AGE_CARGO=%2\tV_COD_AGE_ORI=%2\tV_COD_AGE_DES=%2"
           "\tI_BUL=1\tF_PESO=1\tF_VALOR=0\tF_ANTICIPO=0\tB_AUT_KM=0\tB_SABADO=0\tI_COD_ERROR=%3\tF_REEMBOLSO=0\tF_COB_CLI=0"
           "\tF_IMPUESTO=0\tF_BASE_IMP=0\tF_PORTE_DEB=0\tB_ACUSE=0\tB_RETORNO=0\tB_GEST_ORI=0\tB_GEST_DES=0\tB_REC_PROG_WEB=0"
           "\tV_NOM_ORI=Remitente %1\n"_s.arg(id)
        .arg(agencia)
        .arg(error);
}

} // namespace

// The occurrences the server could not generate: the agency's own with their errors' texts;
// "Borrar" asks and deletes the current one on the server, "Borrar todos" the rest; "Completar" is
// disabled on an empty list.
TEST(InfRecogidasServidorNoGen, TheAgencysOccurrencesAreListedDeletedOneAndAllAndCompletarWaitsForARow)
{
    // Three rows are of the session's branch, with the errors 1, 2 and 3, and the fourth is of
    // 000002. A count of 3 after loading shows that the other branch's row is left out.
    InfRecogidasEnServidor s(shipmentstest::Login::Staff, noGenerada(1, u"000001"_s, 1) + noGenerada(2, u"000001"_s, 2)
                                                              + noGenerada(3, u"000001"_s, 3) + noGenerada(4, u"000002"_s, 1));
    ASSERT_TRUE(s.loggedIn);
    TfFormBase ventana;
    dataset::MemTable& t = fcdmMantenimientos->tbRecogidasNoGen;
    bool conFilas = false;
    // The page reports through the last callback whether the list has rows. The callback writes to
    // conFilas by reference, so the variable is declared before the page.
    PaginaRecogidasNoGen pagina({ventana, t, [] { return false; }, [&conFilas](bool filas) { conFilas = filas; }});
    ComandosFormulario formulario;
    pagina.Crea(formulario);
    pagina.Carga();
    ASSERT_EQ(t.recordCount(), 3);
    EXPECT_TRUE(conFilas);
    for (t.first(); !t.eof(); t.next())
        EXPECT_EQ(t.value(u"CV_ERROR"_s).toString(), TextoErrorRecogida(t.value(u"I_COD_ERROR"_s).toInt()));
    // The loop leaves the cursor past the last row, and "Borrar" works on the current one.
    t.first();
    {
        // The recorder answers Yes and lives only in this block, so each press is checked against
        // its own question alone.
        MessageBoxRecorder cajas(QMessageBox::Yes);
        ASSERT_TRUE(formulario.pulsa(u"bbtnBorrar"_s));
        EXPECT_EQ(cajas.texts(), QStringList{u"¿Desea eliminar el registro activo?"_s});
    }
    // The list is fetched again, so the count of 2 tells that the row is gone from the server and
    // not merely from the client's table.
    pagina.Carga();
    EXPECT_EQ(t.recordCount(), 2);
    {
        MessageBoxRecorder cajas(QMessageBox::Yes);
        ASSERT_TRUE(formulario.pulsa(u"bbtnBorrarTodos"_s));
        EXPECT_EQ(cajas.texts(), QStringList{u"¿Desea eliminar todos los registros?"_s});
    }
    pagina.Carga();
    EXPECT_EQ(t.recordCount(), 0);
    EXPECT_FALSE(conFilas);
    EXPECT_FALSE(pagina.Boton(u"bbtnCompletar"_s)->isEnabled());
    // Pressing a command whose button is disabled returns false.
    EXPECT_FALSE(formulario.pulsa(u"bbtnCompletar"_s));
}
