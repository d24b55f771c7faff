/*
 * Runs the table operations end to end: a client table fetches from a test adapter that keeps its
 * own server table, the tests change the client, and the operations save, cancel, refresh or copy
 * it. What reached the server is read from the adapter's sent list, its fetch counter and the
 * server table, and what the user was told from the recorded message boxes. The fixture wires in
 * the error mapper and the required-field check, so saving is tested together with them. Session
 * data and the local-table lists are global, and the fixture's guard restores them after each
 * test.
 */
#include "data/TableOperations.h"

#include "data/SincronizacionTablasLocales.h"
#include "data/RecordHandlers.h"
#include "platform/core/Registry.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/TableStream.h"
#include "tests/support/Printers.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SessionGuard.h"
#include "tests/support/TableValues.h"
#include "tests/support/TestTableAdapter.h"

#include <gtest/gtest.h>

#include <functional>

using dataset::ChangeType;
using dataset::FieldValues;
using dataset::MemTable;

namespace {

using testsupport::text;

const QString kCustomerFields = QStringLiteral(
    "`V_COD` t6 KR label \"Código\"; `V_NOM` t40 R label \"Nombre\"; `I_NUM` i; `CV_DES` t40 C; `V_COD_USU_ALTA` t10; "
    "`V_COD_AGE_ALTA` t6; `V_COD_CLI_ALTA` t10; `V_COD_CLI_DEP_ALTA` t10; `V_COD_REP_ALTA` t10");

FieldValues customer(const char* cod, const char* nom, int num)
{
    return {{QStringLiteral("V_COD"), text(cod)}, {QStringLiteral("V_NOM"), text(nom)}, {QStringLiteral("I_NUM"), num}};
}

using testsupport::column;

// A maintenance table of customers over the stand-in adapter, as the data modules set one up.
class TableOperationsTest : public ::testing::Test {
public:
    void SetUp() override
    {
        const QList<dataset::Field> fields = dataset::FieldDefParser::parse(kCustomerFields);
        // The server rows go in before the table opens, so that opening fetches all three. The
        // handler on the adapter maps refusals by the server; the one on the table stops a post
        // before anything is sent.
        adapter.addServerRow(customer("A", "Ana", 1));
        adapter.addServerRow(customer("B", "Benito", 2));
        adapter.addServerRow(customer("C", "Carmen", 3));
        adapter.setRecordErrorHandler(MapeaErrorActualizacion);
        table.setObjectName(QStringLiteral("tbClientes"));
        table.setLogicalName(QStringLiteral("CLIENTES"));
        table.setFields(fields);
        table.setFetcher(&adapter);
        table.setBeforePost(CompruebaCamposRequeridos);
        table.open();
    }

    // The server's three rows again, the table closed.
    void resetServer()
    {
        // Closing and reopening the server table empties it, so rows added or deleted by an
        // earlier case do not survive. The sent list is cleared because the cases check whether it
        // is empty. The caller opens the client table afterwards.
        table.close();
        adapter.server().close();
        adapter.server().open();
        adapter.addServerRow(customer("A", "Ana", 1));
        adapter.addServerRow(customer("B", "Benito", 2));
        adapter.addServerRow(customer("C", "Carmen", 3));
        adapter.sent.clear();
    }

    void gotoCode(const char* cod) { ASSERT_TRUE(table.locate(QStringLiteral("V_COD"), text(cod))); }

    // Declared first, so it is destroyed last: the lists and the session are restored after the
    // table and the adapter are gone.
    SessionGuard session;
    TestTableAdapter adapter{QStringLiteral("MantenimientosService"), QStringLiteral("CLIENTES"),
                             dataset::FieldDefParser::parse(kCustomerFields)};
    MemTable table;
    MessageBoxRecorder boxes;
};

} // namespace

TEST_F(TableOperationsTest, GrabaTablaSendsEveryChangeAndStaysOnTheRow)
{
    // One deletion, one insertion and one edit. The edit of B is left unposted, so the count of
    // three changes sent holds only if GrabaTabla posts it first.
    gotoCode("C");
    table.deleteRecord();
    table.append();
    table.setValue("V_COD", text("D"));
    table.setValue("V_NOM", text("Dolores"));
    table.post();
    gotoCode("B");
    table.edit();
    table.setValue("V_NOM", text("Benita"));
    EXPECT_TRUE(HayCambios(table.changeLog()));

    EXPECT_TRUE(GrabaTabla(table));

    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_FALSE(HayCambios(table.changeLog()));
    EXPECT_EQ(table.state(), MemTable::State::Browse);
    EXPECT_EQ(table.value("V_COD"), text("B"));
    EXPECT_EQ(column(adapter.server(), "V_NOM"), QStringLiteral("Ana,Benita,Dolores"));
    ASSERT_EQ(adapter.sent.size(), 1);
    EXPECT_EQ(adapter.sent[0].changes.size(), 3);
    EXPECT_TRUE(GrabaTabla(table));
    EXPECT_EQ(adapter.sent.size(), 1) << "nothing to send";
}

TEST_F(TableOperationsTest, GrabaTablaReportsAFailureAndKeepsTheChanges)
{
    struct Case {
        const char* name;
        const char* component;
        std::function<void(TableOperationsTest&)> change;
        QString message;
        // True where the row is gone from the server: GrabaTabla then fetches again and the local
        // changes are lost. Elsewhere they must survive for another try.
        bool refreshed;
        QString serverNames;
    };
    const QString pendiente = QStringLiteral(
        "No se puede grabar la incidencia pendiente de llegada porque tiene trazabilidad en destino o carga en destino");
    // The row is left unposted. The client table accepts the second A when GrabaTabla posts it;
    // the duplicate is refused on the server side, which is why the sent list is not empty in this
    // case.
    auto appendA = [](TableOperationsTest& t) {
        t.table.last();
        t.table.append();
        t.table.setValue("V_COD", text("A"));
        t.table.setValue("V_NOM", text("Otra Ana"));
    };
    const Case cases[] = {
        {"duplicate key", "tbClientes", appendA, QStringLiteral("Clave duplicada"), false, QStringLiteral("Ana,Benito,Carmen")},
        {"incident with destination traces", "tbEnvIncidencias",
         [appendA](TableOperationsTest& t) {
             // Refuses the next insert with this message. The code is then changed from A to E, so
             // that the refusal cannot come from a duplicate key instead.
             t.adapter.failNext(ChangeType::Insert, QStringLiteral("PA_ENV_INC: ERCT-9 trazabilidad"));
             appendA(t);
             t.table.setValue("V_COD", text("E"));
         },
         pendiente, false, QStringLiteral("Ana,Benito,Carmen")},
        {"row changed after someone deleted it",
         "tbClientes",
         [](TableOperationsTest& t) {
             // The row goes from the server after the client has fetched it, so the client still
             // finds B and edits it, and the update has nothing to match.
             ASSERT_TRUE(t.adapter.server().locate(QStringLiteral("V_COD"), text("B")));
             t.adapter.server().deleteRecord();
             t.gotoCode("B");
             t.table.edit();
             t.table.setValue("V_NOM", text("Benita"));
         },
         QStringLiteral("No se encontró el registro a modificar. Se procederá a refrescar la tabla."), true,
         QStringLiteral("Ana,Carmen")},
        {"row deleted after someone deleted it",
         "tbClientes",
         [](TableOperationsTest& t) {
             ASSERT_TRUE(t.adapter.server().locate(QStringLiteral("V_COD"), text("C")));
             t.adapter.server().deleteRecord();
             t.gotoCode("C");
             t.table.deleteRecord();
         },
         QStringLiteral("No se encontró el registro a eliminar. Se procederá a refrescar la tabla."), true,
         QStringLiteral("Ana,Benito")},
        {"required field empty",
         "tbClientes",
         [](TableOperationsTest& t) {
             t.table.append();
             t.table.setValue("V_COD", text("F"));
         },
         QStringLiteral("El campo 'Nombre' debe tener un valor"), false, QStringLiteral("Ana,Benito,Carmen")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        MessageBoxRecorder& seen = boxes;
        resetServer();
        table.setObjectName(QString::fromUtf8(c.component));
        table.open();
        const int fetchesBefore = adapter.fetches;

        c.change(*this);
        // Needed later to recognise a refused post, but Insert alone is not enough: the duplicate
        // and incident cases also enter GrabaTabla while inserting. Their posts succeed and the
        // server refuses them, so they end in Browse with a logged change. The message starting
        // with El campo tells the two kinds apart.
        const MemTable::State stateBefore = table.state();
        const QString codeBefore = table.value("V_COD").toString();
        const QString nameBefore = table.value("V_NOM").toString();

        EXPECT_FALSE(GrabaTabla(table));

        ASSERT_EQ(seen.boxes().size(), 1);
        EXPECT_EQ(seen.boxes()[0].title, QStringLiteral("Error"));
        EXPECT_EQ(seen.boxes()[0].text, c.message);
        EXPECT_EQ(seen.boxes()[0].icon, QMessageBox::Information);
        EXPECT_EQ(seen.boxes()[0].buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        EXPECT_EQ(column(adapter.server(), "V_NOM"), c.serverNames);
        if (c.refreshed) {
            EXPECT_EQ(adapter.fetches, fetchesBefore + 1);
            EXPECT_FALSE(table.hasChanges());
            EXPECT_EQ(column(table, "V_NOM"), c.serverNames);
        } else {
            // A refused post keeps the row in insert state; a refused change stays in the log.
            const bool postRefused = stateBefore == MemTable::State::Insert && c.message.startsWith(QLatin1String("El campo"));
            EXPECT_EQ(adapter.fetches, fetchesBefore);
            EXPECT_TRUE(postRefused || table.hasChanges()) << "the changes wait for another try";
            EXPECT_TRUE(adapter.sent.isEmpty() == postRefused);
            EXPECT_EQ(table.value("V_COD").toString(), codeBefore) << "the cursor stays on the refused row";
            EXPECT_EQ(table.value("V_NOM").toString(), nameBefore);
            EXPECT_EQ(table.state(), postRefused ? MemTable::State::Insert : MemTable::State::Browse);
        }
        table.cancel();
    }
}

TEST_F(TableOperationsTest, GrabaTablaNeverTakesARefusalForASuccess)
{
    // Without a mapper the adapter's own refusal must still come back as a failure, with the
    // server's text in the box and the change kept in the log.
    adapter.setRecordErrorHandler({});
    adapter.failNext(ChangeType::Update, QStringLiteral("deadlock"));
    gotoCode("A");
    table.edit();
    table.setValue("V_NOM", text("Anita"));
    EXPECT_FALSE(GrabaTabla(table));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.boxes()[0].text.contains(QLatin1String("deadlock")));
    EXPECT_TRUE(table.hasChanges());

    // This table has no fetcher. Saving it succeeds while its log is empty, but one logged row
    // makes it fail, since there is nowhere to send it. The total of two boxes counts the deadlock
    // and this failure; the successful save shows none.
    MemTable local;
    local.setFields(dataset::FieldDefParser::parse(QStringLiteral("`I_ID` i K")));
    local.open();
    EXPECT_TRUE(GrabaTabla(local)) << "nothing to send";
    local.insertRows({{{QStringLiteral("I_ID"), 1}}}, false);
    EXPECT_FALSE(GrabaTabla(local)) << "changes with nowhere to go";
    EXPECT_EQ(boxes.boxes().size(), 2);
}

TEST_F(TableOperationsTest, CancelaTablaPutsEverythingBackAndStaysOnTheRow)
{
    gotoCode("A");
    table.deleteRecord();
    table.append();
    table.setValue("V_COD", text("D"));
    table.setValue("V_NOM", text("Dolores"));
    table.post();
    gotoCode("C");
    table.edit();
    table.setValue("V_NOM", text("Carmela"));
    table.post();
    // A second edit on top of a posted one: CancelaTabla has to drop the unposted I_NUM of 30 and
    // also undo the logged changes, including the deleted A and the added D.
    table.edit();
    table.setValue("I_NUM", 30);

    CancelaTabla(table);

    EXPECT_EQ(table.state(), MemTable::State::Browse);
    EXPECT_FALSE(HayCambios(table.changeLog()));
    EXPECT_EQ(column(table, "V_NOM"), QStringLiteral("Ana,Benito,Carmen"));
    EXPECT_EQ(table.value("V_COD"), text("C"));
    EXPECT_TRUE(adapter.sent.isEmpty());
}

// The rows captured when an entry starts tell its cancel whether anything changed: moving among
// the rows changes nothing; a value typed, posted or not, a row added or deleted does.
TEST_F(TableOperationsTest, ValoresInicialesTellChangesOfAnyRowNotAMoveAmongThem)
{
    // The outcome follows the values and the set of rows, not the table's state: an edit with
    // nothing typed is no change, while an appended row counts at once, even empty, and stops
    // counting when cancelled.
    const struct {
        const char* name;
        std::function<void(MemTable&)> entrada;
        bool cambiados;
    } casos[] = {
        {"nothing", [](MemTable&) {}, false},
        {"a move to another row", [](MemTable& t) { t.last(); }, false},
        {"an edit started, nothing typed", [](MemTable& t) { t.last(); t.edit(); }, false},
        {"a value typed, not posted", [](MemTable& t) { t.edit(); t.setValue("I_NUM", 10); }, true},
        {"a value posted, then a move back",
         [](MemTable& t) {
             t.last();
             t.edit();
             t.setValue("V_NOM", text("Carmela"));
             t.post();
             t.first();
         },
         true},
        {"a row being inserted", [](MemTable& t) { t.append(); }, true},
        {"a row inserted and cancelled", [](MemTable& t) { t.append(); t.cancel(); }, false},
        {"a row deleted", [](MemTable& t) { t.last(); t.deleteRecord(); }, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.name);
        table.first();
        ValoresIniciales iniciales;
        iniciales.captura({&table});
        caso.entrada(table);
        EXPECT_EQ(iniciales.cambiados(), caso.cambiados);
        CancelaTabla(table);
        table.first();
        EXPECT_FALSE(iniciales.cambiados()) << "cancelled";
    }
}

TEST_F(TableOperationsTest, RefrescaTablaFetchesAgainAndFindsTheRowByItsKey)
{
    // The server changes after the client's fetch: Carmen is renamed and a fourth row is added.
    // The client, still on the old C, sees both only if RefrescaTabla really fetches, and it must
    // then return to C by key.
    ASSERT_TRUE(adapter.server().locate(QStringLiteral("V_COD"), text("C")));
    adapter.server().edit();
    adapter.server().setValue("V_NOM", text("Carmen Ruiz"));
    adapter.server().post();
    adapter.addServerRow(customer("0", "Primero", 0));
    gotoCode("C");
    const int fetches = adapter.fetches;

    RefrescaTabla(table);

    EXPECT_EQ(adapter.fetches, fetches + 1);
    EXPECT_EQ(table.recordCount(), 4);
    EXPECT_EQ(table.value("V_NOM"), text("Carmen Ruiz"));
    EXPECT_FALSE(table.controlsDisabled());

    // No row passes the filter, so there is no current key to look for. The refresh must still
    // fetch, and leave the filtered table empty.
    table.setFilter(QStringLiteral("V_COD = 'Z'"));
    table.setFiltered(true);
    ASSERT_TRUE(table.isEmpty());
    RefrescaTabla(table);
    EXPECT_TRUE(table.isEmpty());
    EXPECT_EQ(adapter.fetches, fetches + 2);
}

namespace {

struct SincronizacionAnotada : SincronizacionTablasLocales {
    QStringList calls;
    void SincronizaTablasLocales(MemTable& table, ServiceKind service) override
    {
        calls.append(QStringLiteral("sync %1 %2").arg(table.objectName()).arg(int(service)));
        // The cache brings the server's changes into the local copy.
        table.open();
    }
    void PreparaIndicesCP() override { calls.append(QStringLiteral("indices")); }
};

} // namespace

TEST_F(TableOperationsTest, RefrescaTablaOfACachedTableSynchronisesItInTheCurrentDatabaseOnly)
{
    TestTableAdapter consultas(QStringLiteral("ConsultasService"), QStringLiteral("CONS_POBLA"),
                               dataset::FieldDefParser::parse(kCustomerFields));
    consultas.addServerRow(customer("1", "Madrid", 1));
    consultas.addServerRow(customer("2", "Sevilla", 2));
    SincronizacionAnotada sync;
    const core::Registration registrado = core::registerOne<SincronizacionTablasLocales*>(&sync);

    MemTable towns;
    towns.setObjectName(QStringLiteral("tbConsPobla"));
    towns.setLogicalName(QStringLiteral("CONS_POBLA"));
    towns.setFields(dataset::FieldDefParser::parse(kCustomerFields));
    towns.setFetcher(&consultas);
    towns.open();
    // Being in the list for its own service is what makes the table a cached one; the last part of
    // the test removes it and expects no synchronising.
    TablasLocalesConsultas = {&towns};
    towns.setFilter(QStringLiteral("I_NUM > 0"));
    towns.setFiltered(true);
    ASSERT_TRUE(towns.locate(QStringLiteral("V_COD"), text("2")));
    // Its I_NUM of 0 fails the filter I_NUM > 0, so after the refresh three rows have been fetched
    // but two are shown, and the filter must be on again.
    consultas.addServerRow(customer("0", "Cero", 0));
    const int fetches = consultas.fetches;

    RefrescaTabla(towns);

    // One synchronisation for the table's service, then the indices. The single fetch comes from
    // the open() inside the recorder, so RefrescaTabla adds none of its own.
    EXPECT_EQ(sync.calls, (QStringList{QStringLiteral("sync tbConsPobla 1"), QStringLiteral("indices")}));
    EXPECT_EQ(consultas.fetches, fetches + 1);
    EXPECT_TRUE(towns.isFiltered());
    EXPECT_EQ(towns.recordCount(), 2) << "the filter is back";
    EXPECT_EQ(towns.value("V_NOM"), text("Sevilla"));

    SesionActiva.BaseDatosActiva = QStringLiteral("HIST2019");
    sync.calls.clear();
    RefrescaTabla(towns);
    EXPECT_TRUE(sync.calls.isEmpty());
    EXPECT_EQ(consultas.fetches, fetches + 2);
    EXPECT_EQ(towns.value("V_NOM"), text("Sevilla"));

    SesionActiva.BaseDatosActiva = QStringLiteral("ACTUAL");
    TablasLocalesConsultas.clear();
    RefrescaTabla(towns);
    EXPECT_TRUE(sync.calls.isEmpty()) << "not cached";
}

TEST_F(TableOperationsTest, TipoServicioTablaAndEsTablaLocalFollowTheAdapterAndTheLists)
{
    struct Case {
        const char* service;
        ServiceKind kind;
        QList<MemTable*>* list;
    };
    // The service name must match exactly: consultasservice in lower case gives Other. A null list
    // marks the kinds whose tables are not local even when listed.
    const Case cases[] = {
        {"MantenimientosService", ServiceKind::MantenimientosService, &TablasLocalesMantenimientos},
        {"ConsultasService", ServiceKind::ConsultasService, &TablasLocalesConsultas},
        {"ReportsService", ServiceKind::ReportsService, &TablasLocalesReports},
        {"ImpExpService", ServiceKind::ImpExpService, nullptr},
        {"LoginService", ServiceKind::LoginService, nullptr},
        {"ComunicacionesService", ServiceKind::ComunicacionesService, nullptr},
        {"SincFactuService", ServiceKind::Other, nullptr},
        {"consultasservice", ServiceKind::Other, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        TestTableAdapter a(QString::fromUtf8(c.service), QStringLiteral("X"), {});
        MemTable t;
        t.setFetcher(&a);
        EXPECT_EQ(TipoServicioTabla(t), c.kind);
        EXPECT_FALSE(EsTablaLocal(t));
        // With the table in all three lists at once, the service kind has to decide: for
        // LoginService, for example, EsTablaLocal stays false. Taking it out of the lists of other
        // services afterwards must change nothing.
        for (QList<MemTable*>* list : {&TablasLocalesMantenimientos, &TablasLocalesConsultas, &TablasLocalesReports})
            list->append(&t);
        EXPECT_EQ(EsTablaLocal(t), c.list != nullptr);
        for (QList<MemTable*>* list : {&TablasLocalesMantenimientos, &TablasLocalesConsultas, &TablasLocalesReports}) {
            if (list != c.list)
                list->removeAll(&t);
        }
        EXPECT_EQ(EsTablaLocal(t), c.list != nullptr);
        // The lists hold plain pointers and t ends with this pass of the loop, so its last entry
        // has to go first.
        if (c.list)
            c.list->removeAll(&t);
    }
    MemTable local;
    EXPECT_EQ(TipoServicioTabla(local), ServiceKind::Other);
}

namespace {

// Customer-made rows in a master and its detail, copied by the given login.
struct CopyCase {
    const char* name;
    quint8 tipoLogin;
    QMessageBox::StandardButton answer;
    // The creator fields expected after the copy, in the master and in each copied detail row; an
    // empty string means the field must be blanked, not left as it was.
    const char* usu;
    const char* age;
    const char* cli;
    const char* dep;
};

} // namespace

TEST_F(TableOperationsTest, CopiaRegistroMaestroDetalleCopiesWithTheCreatorOfTheCurrentLogin)
{
    // All four codes are set, so what ends up in a copy depends on TipoLogin: a customer login
    // must leave the department empty although D1 is available.
    SesionActiva.CodUsuario = QStringLiteral("JPEREZ");
    SesionActiva.CodAgencia = QStringLiteral("000123");
    SesionActiva.CodCliente = QStringLiteral("C777");
    SesionActiva.CodDepartamento = QStringLiteral("D1");
    const CopyCase cases[] = {
        {"staff, details copied", 0, QMessageBox::Yes, "JPEREZ", "", "", ""},
        {"customer, details copied", 1, QMessageBox::Yes, "", "000123", "C777", ""},
        {"department, details dropped", 2, QMessageBox::No, "", "000123", "C777", "D1"},
    };
    const QString detailFields = QStringLiteral(
        "`I_ID` ai K; `V_COD_CLI` t6; `V_DES` t20; `V_COD_USU_ALTA` t10; `V_COD_AGE_ALTA` t6; `V_COD_CLI_ALTA` t10; "
        "`V_COD_CLI_DEP_ALTA` t10; `V_COD_REP_ALTA` t10");
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        SesionActiva.TipoLogin = c.tipoLogin;
        table.cancelChanges();
        gotoCode("B");
        table.edit();
        // These differ from the session's codes, so a creator field carried over from the source
        // row would show up in expectCreator; R5 must come out empty in the copy.
        table.setValue("V_COD_USU_ALTA", text(""));
        table.setValue("V_COD_AGE_ALTA", text("000999"));
        table.setValue("V_COD_CLI_ALTA", text("C100"));
        table.setValue("V_COD_REP_ALTA", text("R5"));
        table.post();
        table.clearChanges();

        MemTable detail;
        detail.setFields(dataset::FieldDefParser::parse(detailFields));
        detail.open();
        for (int id : {11, 12}) {
            detail.append();
            detail.setValue("I_ID", id);
            detail.setValue("V_COD_CLI", text("B"));
            detail.setValue("V_DES", QStringLiteral("línea %1").arg(id));
            detail.setValue("V_COD_AGE_ALTA", text("000999"));
            detail.setValue("V_COD_CLI_ALTA", text("C100"));
            detail.post();
        }
        detail.clearChanges();
        // Leaves an update of row 12 in the log. After the copy the row must be logged as an
        // insert with its new text, not as an update of the original row.
        detail.last();
        detail.edit();
        detail.setValue("V_DES", text("pendiente"));
        detail.post();

        boxes.clear();
        boxes.queue(c.answer);
        MessageBoxRecorder& seen = boxes;
        CopiaRegistroMaestroDetalle(table, {&detail});

        ASSERT_EQ(seen.boxes().size(), 1);
        EXPECT_EQ(seen.boxes()[0].title, QStringLiteral("Confirmación"));
        EXPECT_EQ(seen.boxes()[0].text, QStringLiteral("¿Desea copiar también las tablas de detalle?"));
        EXPECT_EQ(seen.boxes()[0].icon, QMessageBox::Question);
        EXPECT_EQ(seen.boxes()[0].buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No}));

        // The copy is left open in Insert state for the user to complete. V_COD is not carried
        // over, so the new row does not repeat the key B.
        EXPECT_EQ(table.state(), MemTable::State::Insert);
        EXPECT_TRUE(table.value("V_COD").isNull()) << "the key keeps the new row's default";
        EXPECT_EQ(table.value("V_NOM"), text("Benito"));
        EXPECT_EQ(table.value("I_NUM"), 2);
        auto expectCreator = [&c](const MemTable& t) {
            EXPECT_EQ(t.value("V_COD_USU_ALTA"), text(c.usu));
            EXPECT_EQ(t.value("V_COD_AGE_ALTA"), text(c.age));
            EXPECT_EQ(t.value("V_COD_CLI_ALTA"), text(c.cli));
            EXPECT_EQ(t.value("V_COD_CLI_DEP_ALTA"), text(c.dep));
            EXPECT_EQ(t.value("V_COD_REP_ALTA"), text(""));
        };
        expectCreator(table);

        if (c.answer == QMessageBox::Yes) {
            EXPECT_EQ(column(detail, "I_ID"), QStringLiteral("11,12"));
            EXPECT_EQ(column(detail, "V_DES"), QStringLiteral("línea 11,pendiente"));
            for (detail.first(); !detail.eof(); detail.next())
                expectCreator(detail);
            // Two inserts and no deletions: the rows of the source record leave the detail without
            // being logged, so applying this log adds the copies and does not touch the originals.
            ASSERT_EQ(detail.changeLog().count(), 2);
            for (const dataset::Change& change : detail.changeLog().changes())
                EXPECT_EQ(change.type, ChangeType::Insert) << "no deletion reaches the server";
        } else {
            // Answering No empties the detail without logging, so the original rows are not
            // deleted on the server when the new record is saved.
            EXPECT_TRUE(detail.isEmpty());
            EXPECT_FALSE(detail.hasChanges());
        }
        table.cancel();
    }

    boxes.clear();
    gotoCode("A");
    CopiaRegistroMaestroDetalle(table, {});
    EXPECT_TRUE(boxes.boxes().isEmpty()) << "no details, no question";
    EXPECT_EQ(table.value("V_NOM"), text("Ana"));
    table.cancel();
}

TEST_F(TableOperationsTest, RowsMoveInAndOutOfArraysAndFieldsTakeValuesWhereTheyDiffer)
{
    // Reads the table to its end, where the cursor stays, and gives each row one name and value
    // pair per field in field order, hence V_COD at 0 and V_NOM at 1.
    const TCampoValorArrayArray rows = ExtraeRegistros(table);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(table.eof());
    ASSERT_EQ(rows[1].size(), table.fieldCount());
    EXPECT_EQ(rows[1][0].fieldName, QStringLiteral("V_COD"));
    EXPECT_EQ(rows[1][1].value, text("Benito"));

    MemTable copy;
    copy.setFields(dataset::FieldDefParser::parse(kCustomerFields));
    copy.open();
    // C goes in first by itself. The second call, with true, brings in A, B and C, and the table
    // ends with three rows instead of four, so C is not there twice.
    InsertaRegistros(copy, {rows[2]}, false);
    InsertaRegistros(copy, rows, true);
    EXPECT_EQ(column(copy, "V_COD"), QStringLiteral("A,B,C"));

    copy.clearChanges();
    copy.first();
    copy.edit();
    copy.setValue("I_NUM", 9);
    copy.setValue("V_NOM", text("Nueve"));
    copy.post();
    copy.clearChanges();
    // Names and values pair up by position. The first row already holds 9 and Nueve and is
    // skipped; the other two are changed, which gives two logged changes for three rows.
    AsignaValoresCampos(copy, {QStringLiteral("I_NUM"), QStringLiteral("V_NOM")}, {9, text("Nueve")});
    EXPECT_EQ(column(copy, "V_NOM"), QStringLiteral("Nueve,Nueve,Nueve"));
    EXPECT_EQ(copy.changeLog().count(), 2) << "the row that already held the values is not touched";
}

TEST_F(TableOperationsTest, TablesLoadFromStreamsAndOpenWithParameters)
{
    MemTable other;
    other.setLogicalName(QStringLiteral("OTRA"));
    other.setFields(dataset::FieldDefParser::parse(QStringLiteral("`I_ID` i K")));
    other.open();
    const QByteArray stream = dataset::TableStream::write({&table, &other}, {});

    MemTable loaded;
    loaded.setLogicalName(QStringLiteral("CLIENTES"));
    loaded.setFields(dataset::FieldDefParser::parse(kCustomerFields));
    int handlerCalls = 0;
    loaded.setFieldChangeHandler(QStringLiteral("V_NOM"), [&](MemTable&, const dataset::Field&) { ++handlerCalls; });
    // Of the nine fields only V_NOM has a handler, so one entry is saved. The handler is then
    // taken off, the load runs, and it is put back; the later count of one shows that loading did
    // not fire it and that typing does again.
    const TCamposEventosArray saved = GuardaEventosCampos(loaded);
    ASSERT_EQ(saved.size(), 1);
    loaded.setFieldChangeHandler(QStringLiteral("V_NOM"), {});
    CargaTablaDeStream(loaded, stream);
    RestauraEventosCampos(loaded, saved);
    EXPECT_EQ(column(loaded, "V_NOM"), QStringLiteral("Ana,Benito,Carmen"));
    loaded.edit();
    loaded.setValue("V_NOM", text("x"));
    EXPECT_EQ(handlerCalls, 1);
    loaded.cancel();

    MemTable absent;
    absent.setLogicalName(QStringLiteral("NINGUNA"));
    absent.setFields(dataset::FieldDefParser::parse(QStringLiteral("`I_ID` i K")));
    // The stream has no table called NINGUNA; the target is still opened, just without rows.
    CargaTablaDeStream(absent, stream);
    EXPECT_TRUE(absent.isActive());
    EXPECT_TRUE(absent.isEmpty());

    const int fetches = adapter.fetches;
    // The table is already open, so the extra fetch shows that it is opened again with the new
    // parameters; names and values are paired by position.
    AbreTablaParametros(table, {QStringLiteral("V_COD_AGE"), QStringLiteral("I_TIPO")}, {text("000123"), 4});
    EXPECT_EQ(adapter.fetches, fetches + 1);
    ASSERT_EQ(table.params().size(), 2);
    EXPECT_EQ(table.params()[0].name, QStringLiteral("V_COD_AGE"));
    EXPECT_EQ(table.params()[1].value, 4);
}

TEST_F(TableOperationsTest, ServerValuesAndDroppedRowsLeaveNothingForTheNextApply)
{
    // A change the user typed stays logged; what the server stored and what is dropped is not.
    gotoCode("A");
    table.edit();
    table.setValue("V_NOM", text("Anita"));
    table.post();
    ASSERT_EQ(table.changeLog().count(), 1);
    gotoCode("B");
    EscribeSinRegistrar(table, {QStringLiteral("V_NOM"), QStringLiteral("I_NUM")}, {text("Del servidor"), 20});
    EXPECT_EQ(table.value("V_NOM"), text("Del servidor"));
    EXPECT_EQ(table.value("I_NUM").toInt(), 20);
    EXPECT_EQ(table.state(), MemTable::State::Browse);
    EXPECT_TRUE(table.logChanges());
    // The server's row is taken as it is, though a check of the user's input would refuse it.
    EscribeSinRegistrar(table, {QStringLiteral("V_NOM")}, {core::Variant::null()});
    EXPECT_TRUE(table.value("V_NOM").isNull());
    EXPECT_TRUE(table.beforePost()) << "the table's handlers are back";

    // B now has 20 and C has 3, so the filter shows both and hides A with 1. The rows go without a
    // logged deletion, so the save below still sends just Anita.
    table.setFilter(QStringLiteral("I_NUM >= 3"));
    table.setFiltered(true);
    BorraSinRegistrar(table);
    EXPECT_TRUE(table.isEmpty());
    EXPECT_TRUE(table.logChanges());
    table.setFiltered(false);
    EXPECT_EQ(column(table, "V_COD"), QStringLiteral("A")) << "only the shown rows go";
    ASSERT_TRUE(GrabaTabla(table));
    ASSERT_EQ(adapter.sent.size(), 1);
    EXPECT_EQ(adapter.sent[0].changes.size(), 1) << "only the typed change reaches the server";

    // Logging that was off stays off.
    table.setLogChanges(false);
    EscribeSinRegistrar(table, {QStringLiteral("I_NUM")}, {5});
    EXPECT_FALSE(table.logChanges());
}
