// What the delivery note reads and writes of a customer's own: a customer or department reads its
// own departments (CONS_CLI_DEP, also through the invoicing service) and habitual addresses
// (CLI_DIR_HAB), and writes habitual addresses of its own customer and branch alone, each text no
// longer than its column; a refused write stores nothing.
#include "tests/support/ServerTestClient.h"
#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "service/CoSincFactuService.h"
#include "service/ISincFactuService.h"
#include "service/TablaStructArray.h"
#include "tests/support/StoredImage.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <thread>
#include <vector>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// Who makes a request in the case tables; sesion() turns each value into a logged-in client.
// AgenciaNorte is staff of a branch other than the one whose customer the tests use.
enum class Quien { Cliente, Departamento, Agencia, AgenciaNorte };

class DireccionesHabitualesTest : public ::testing::Test {
protected:
    // One server serves the whole suite, so what one test writes is still there for the next. The
    // reading test expects exact lists and the writing tests add addresses to the same customer,
    // so it has to run first, as it does in gtest's default order of definition. The database is
    // kept in a file because the checks read the stored rows directly, past the server.
    static void SetUpTestSuite()
    {
        VeldaServer::Options o = servertest::demoWithLookups();
        o.databaseFile = true;
        server = new VeldaServer(o);
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    // The four sessions are new for each test, though the server is shared. A failed login is
    // fatal and keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(cliente.loginCustomer(s("000001"), s("00001"), s("demo")));
        ASSERT_TRUE(departamento.loginDepartment(s("000001"), s("00001"), s("DEP1"), s("demo")));
        ASSERT_TRUE(agencia.loginUser(s("DEMO"), s("demo")).ok);
        ASSERT_TRUE(norte.loginUser(s("NOR01"), s("demo")).ok);
    }
    // The switch has no default, so a compiler can warn when a new value of Quien is left out.
    // Agencia leaves the switch and reaches the final return, which also gives every path a
    // result.
    ServerTestClient& sesion(Quien q)
    {
        switch (q) {
        case Quien::Cliente: return cliente;
        case Quien::Departamento: return departamento;
        case Quien::AgenciaNorte: return norte;
        case Quien::Agencia: break;
        }
        return agencia;
    }
    // The codes of the table's rows the session reads with these parameters, sorted.
    static QStringList codigos(ServerTestClient& c, const QString& tabla, const QStringList& parametros, const QList<core::Variant>& valores,
                               bool facturacion = false)
    {
        // The list takes ownership of the request. The flag only picks the service that is asked:
        // the invoicing one is built on the client's own message and channel, so the two routes
        // can be compared for the same client.
        TablaStructArray lista;
        lista.AddValue(std::make_unique<TablaStruct>(servertest::request(tabla, parametros, valores)));
        const std::unique_ptr<dataset::MemTable> filas =
            servertest::loadTable(facturacion ? CoSincFactuService::Create(c.message, c.channel)->GetDataTablas(lista)
                                              : c.mantenimientos->GetDataTablas(lista),
                                  tabla);
        // Sorted so that the comparison doesn't hang on the order in which rows arrive. The
        // expected lists must therefore be written in sorted order too.
        QStringList out = servertest::column(*filas, s("V_COD"));
        std::sort(out.begin(), out.end());
        return out;
    }
    // A new habitual address of the branch and customer given, its name as given.
    static QList<dataset::ChangeResult> inserta(ServerTestClient& c, const QString& agencia, const QString& cliente, const QString& codigo,
                                                const QString& nombre)
    {
        // Sends one insert as a delta and returns the server's results. The arguments run branch,
        // customer, code, while the fields run code, customer, branch, so swapping two of them
        // would compile and write to another key.
        dataset::Delta delta;
        delta.tableName = s("CLI_DIR_HAB");
        delta.fields = {dataset::Field(s("V_COD"), dataset::FieldType::String, 15), dataset::Field(s("V_COD_CLI"), dataset::FieldType::String, 5),
                        dataset::Field(s("V_COD_AGE"), dataset::FieldType::String, 6), dataset::Field(s("V_NOM"), dataset::FieldType::String, 60),
                        dataset::Field(s("B_MOD_AGE_CAN"), dataset::FieldType::Boolean)};
        dataset::DeltaChange cambio;
        cambio.id = 1;
        cambio.type = dataset::ChangeType::Insert;
        // Values match the fields above by position, so a field added there needs a value here in
        // the same place.
        cambio.newValues = {codigo, cliente, agencia, nombre, false};
        delta.changes = {cambio};
        // The delta goes out as a stream and the answer comes back as one; the callers check that
        // it holds exactly one result for the one change.
        return dataset::TableStream::readResults(*c.mantenimientos->UpdateData(dataset::TableStream::writeDelta(delta)));
    }
    // The name of a stored habitual address changed by the session.
    static QList<dataset::ChangeResult> renombra(ServerTestClient& c, const QString& agencia, const QString& cliente, const QString& codigo,
                                                 const QString& antes, const QString& nombre)
    {
        // The same round trip as an insert, but as an update, which needs the row both before and
        // after the change.
        dataset::Delta delta;
        delta.tableName = s("CLI_DIR_HAB");
        delta.fields = {dataset::Field(s("V_COD"), dataset::FieldType::String, 15), dataset::Field(s("V_COD_CLI"), dataset::FieldType::String, 5),
                        dataset::Field(s("V_COD_AGE"), dataset::FieldType::String, 6), dataset::Field(s("V_NOM"), dataset::FieldType::String, 60)};
        dataset::DeltaChange cambio;
        cambio.id = 1;
        cambio.type = dataset::ChangeType::Update;
        // The code, customer and branch are equal in both rows and the name alone differs, so this
        // is a rename and not a move to another key.
        cambio.oldValues = {codigo, cliente, agencia, antes};
        cambio.newValues = {codigo, cliente, agencia, nombre};
        delta.changes = {cambio};
        return dataset::TableStream::readResults(*c.mantenimientos->UpdateData(dataset::TableStream::writeDelta(delta)));
    }
    // The stored content of the database file as text. Two dumps taken around a write show whether
    // it changed anything at all, not just the row it was aimed at.
    static QString volcado() { return testsupport::storedDump(server->databaseFile()); }

    static VeldaServer* server;
    // The clients can dereference the pointer here because gtest runs SetUpTestSuite before it
    // builds the first fixture object.
    ServerTestClient cliente{*server};
    ServerTestClient departamento{*server};
    ServerTestClient agencia{*server};
    ServerTestClient norte{*server};
};

// Null until SetUpTestSuite creates the server, and null again once the suite is over.
VeldaServer* DireccionesHabitualesTest::server = nullptr;

} // namespace

// Whatever customer the fetch names, a customer or department reads its own departments and
// habitual addresses only; the branch's staff read their branch's.
TEST_F(DireccionesHabitualesTest, ACustomerReadsItsOwnDepartmentsAndHabitualAddresses)
{
    // The names pair by position with the two values built for each case below: branch first, then
    // customer.
    const QStringList parametros{s("V_COD_AGE"), s("V_COD_CLI")};
    // Listed in sorted order, as codigos() returns them.
    const QStringList propias{s("ALMFUENTE"), s("FERRUIZ"), s("LIBCENTRO"), s("TALLMONTE")};
    struct Caso {
        const char* nombre;
        Quien quien;
        QString agenciaPedida, clientePedido;
        QStringList departamentos, direcciones;
    };
    // The two tables follow different rules. A department sees just itself among the departments
    // but all of its customer's addresses, and staff of another branch read the customer's
    // departments but none of its addresses.
    const Caso casos[]{
        {"customer, its own", Quien::Cliente, s("000001"), s("00001"), {s("DEP1"), s("DEP2")}, propias},
        {"customer asking for another", Quien::Cliente, s("000002"), s("00011"), {}, {}},
        // A blank customer names every habitual address of the branch, but no department.
        {"customer asking for all", Quien::Cliente, s("000001"), s(" "), {}, propias},
        {"department, its own", Quien::Departamento, s("000001"), s("00001"), {s("DEP1")}, propias},
        {"branch, its customer", Quien::Agencia, s("000001"), s("00001"), {s("DEP1"), s("DEP2")}, propias},
        {"another branch, not ours", Quien::AgenciaNorte, s("000001"), s("00001"), {s("DEP1"), s("DEP2")}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ServerTestClient& sesion = this->sesion(c.quien);
        const QList<core::Variant> valores{c.agenciaPedida, c.clientePedido};
        EXPECT_EQ(codigos(sesion, s("CONS_CLI_DEP"), parametros, valores), c.departamentos);
        // The same fetch by the other route must give the same rows, or a session could read
        // through one service what the other withholds.
        EXPECT_EQ(codigos(sesion, s("CONS_CLI_DEP"), parametros, valores, true), c.departamentos) << "through the invoicing service";
        EXPECT_EQ(codigos(sesion, s("CLI_DIR_HAB"), parametros, valores), c.direcciones);
    }
}

// A habitual address is written by its customer (or the customer's department) and its branch's
// staff; another customer's, another branch's and a text longer than its column are refused and
// store nothing.
TEST_F(DireccionesHabitualesTest, AHabitualAddressIsWrittenOnlyByItsOwnCustomerWithinItsColumns)
{
    // One write attempt. When nueva is set the row is inserted and antes is not used; otherwise
    // the stored name antes is changed to nombreDir.
    struct Caso {
        const char* nombre;
        Quien quien;
        bool nueva;
        QString agencia, cliente, codigo, antes, nombreDir;
        bool admitida;
    };
    // One character more than the 60 that V_NOM holds, the shortest text that has to be refused.
    const QString largo(61, u'N');
    // Two refused inserts share the code AJENA, which works because neither may be stored. The
    // refused renames aim at addresses of another customer or branch, and no case relies on a row
    // written by an earlier one.
    const Caso casos[]{
        {"customer, a new one of its own", Quien::Cliente, true, s("000001"), s("00001"), s("NUEVA1"), {}, s("Almacén nuevo"), true},
        {"department, one of its customer", Quien::Departamento, true, s("000001"), s("00001"), s("NUEVA2"), {}, s("Oficina"), true},
        {"branch, one of its customer", Quien::Agencia, true, s("000001"), s("00002"), s("NUEVA3"), {}, s("Papelería, almacén"), true},
        {"customer, its own renamed", Quien::Cliente, false, s("000001"), s("00001"), s("LIBCENTRO"), s("Librería Centro"),
         s("Librería del Centro"), true},
        {"customer, for another customer", Quien::Cliente, true, s("000001"), s("00002"), s("AJENA"), {}, s("Ajena"), false},
        {"customer, for another branch's", Quien::Cliente, true, s("000002"), s("00001"), s("AJENA"), {}, s("Ajena"), false},
        {"customer, another's renamed", Quien::Cliente, false, s("000002"), s("00011"), s("NORTEPARQ"), s("Almacenes Norte, Parque"),
         s("Cambiada"), false},
        {"department, another customer's renamed", Quien::Departamento, false, s("000002"), s("00011"), s("NORTEHOSP"),
         s("Almacenes Norte, L'Hospitalet"), s("Cambiada"), false},
        {"another branch, ours renamed", Quien::AgenciaNorte, false, s("000001"), s("00001"), s("FERRUIZ"), s("Ferretería Hermanos Ruiz"),
         s("Cambiada"), false},
        {"customer, a name past its column", Quien::Cliente, true, s("000001"), s("00001"), s("LARGA"), {}, largo, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ServerTestClient& sesion = this->sesion(c.quien);
        // Taken anew for each case, since the accepted writes before it have already changed the
        // file.
        const QString antes = volcado();
        const QList<dataset::ChangeResult> r = c.nueva ? inserta(sesion, c.agencia, c.cliente, c.codigo, c.nombreDir)
                                                       : renombra(sesion, c.agencia, c.cliente, c.codigo, c.antes, c.nombreDir);
        ASSERT_EQ(r.size(), 1);
        // Compares two truths, so the check fails both when a permitted write is refused and when
        // a forbidden one is accepted. The server's message is printed to tell why.
        EXPECT_EQ(r[0].status == dataset::ChangeStatus::Resolved, c.admitida) << r[0].message.toStdString();
        if (c.admitida) {
            EXPECT_NE(volcado(), antes);
            // Reads the name back from the file by its full key, which shows that the text arrived
            // whole, accents included, and under the right customer.
            EXPECT_EQ(QString::fromUtf8(testsupport::storedBlob(
                          server->databaseFile(), s("SELECT V_NOM FROM CLI_DIR_HAB WHERE V_COD_AGE = '%1' AND V_COD_CLI = '%2' AND V_COD = '%3'")
                                                      .arg(c.agencia, c.cliente, c.codigo))),
                      c.nombreDir);
        } else {
            EXPECT_EQ(volcado(), antes) << "a refused write stores nothing";
        }
    }
}

// The same new habitual address sent by the customer and its department at once, and again as
// after a lost reply: one is stored, the others refused, and the row is there once.
TEST_F(DireccionesHabitualesTest, ANewHabitualAddressSentTwiceOrAtOnceIsStoredOnce)
{
    const QString codigo = s("REPETIDA");
    // Holds both threads until the second arrives, so that the two inserts reach the server as
    // close together as possible.
    std::latch salida(2);
    // Sized before the threads start: each one writes its own element and the vector doesn't grow,
    // so no lock is needed.
    std::vector<QList<dataset::ChangeResult>> respuestas(2);
    std::vector<std::thread> hilos;
    for (int i = 0; i < 2; ++i)
        hilos.emplace_back([&, i] {
            // Each thread uses its own session, so no client is shared between threads. Both act
            // for customer 00001 and so aim at the same key.
            ServerTestClient& c = i == 0 ? cliente : departamento;
            salida.arrive_and_wait();
            respuestas[size_t(i)] = inserta(c, s("000001"), s("00001"), codigo, s("Almacén del puerto"));
        });
    // The answers may be read only after both threads have ended.
    for (std::thread& h : hilos)
        h.join();
    int guardadas = 0;
    for (const QList<dataset::ChangeResult>& r : respuestas) {
        ASSERT_EQ(r.size(), 1);
        // Counts the successes without asking whose they are, since either session may win the
        // race.
        guardadas += r[0].status == dataset::ChangeStatus::Resolved ? 1 : 0;
    }
    EXPECT_EQ(guardadas, 1);
    // The same values as before, sent after the race is settled, so this refusal doesn't depend on
    // timing.
    const QList<dataset::ChangeResult> otra = inserta(cliente, s("000001"), s("00001"), codigo, s("Almacén del puerto"));
    ASSERT_EQ(otra.size(), 1);
    EXPECT_NE(otra[0].status, dataset::ChangeStatus::Resolved) << "sent again";
    // The count comes from the stored file and is compared as text. It would catch a duplicate row
    // even if the answers had reported a refusal.
    EXPECT_EQ(QString::fromUtf8(testsupport::storedBlob(
                  server->databaseFile(), s("SELECT count(*) FROM CLI_DIR_HAB WHERE V_COD_AGE = '000001' AND V_COD_CLI = '00001' AND V_COD = 'REPETIDA'"))),
              s("1"));
}
