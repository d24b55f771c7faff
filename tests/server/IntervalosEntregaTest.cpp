// The delivery-interval settings on the demo over HTTP: every staff session reads the network's
// defaults (asked with a blank branch) and its own branch's rows, writes its own branch's rows
// alone, and only an administrator writes the defaults.
#include "tests/support/ServerTestClient.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// The three names are the branches' own tables. The tests add "_ADMIN" to reach the table of
// defaults with the same columns, so one helper serves both.
const QString kPesosIntervalos = s("VAR_GEN_PLAN_RUTAS_TIEMPO_SUMAR_ENTR_TRAMOS_PESOS");
const QString kBultosIntervalos = s("VAR_GEN_PLAN_RUTAS_TIEMPO_SUMAR_ENTR_TRAMOS_BULTOS");
const QString kFilaIntervalos = s("VAR_GEN_PLAN_RUTAS_INTER_ENTR");

// "column=value|..." of every row of each table, the tables fetched in one call with V_COD_AGE.
QStringList filasIntervalos(ServerTestClient& c, const QString& tabla, const QString& agencia, const QStringList& columnas)
{
    // One table name goes with one request, whose only parameter is the branch. The defaults are
    // asked for with a single blank as the branch.
    remoting::StringArray names;
    names.AddValue(tabla);
    remoting::TableRequestInfoArray requests;
    requests.AddNew().Parameters.set(servertest::parameters({{s("V_COD_AGE"), agencia}}));
    const auto filas = servertest::loadTable(c.mantenimientos->GetData(names, requests), tabla);
    QStringList out;
    for (filas->first(); !filas->eof(); filas->next()) {
        QStringList valores;
        for (const QString& col : columnas)
            valores.append(filas->value(col).toString());
        // Only the values are joined, in the order of columnas: a weight band of 000001 reads
        // "000001|10|30".
        out.append(valores.join(u'|'));
    }
    // Sorted as text, so the result does not depend on the server's order. The band of 100 comes
    // before that of 20, and 20 before 5, because the characters are compared one by one.
    out.sort();
    return out;
}

// The weight bands as "branch|up to kg|seconds to add", the form that the expected lists below
// use.
QStringList pesos(ServerTestClient& c, const QString& tabla, const QString& agencia)
{
    return filasIntervalos(c, tabla, agencia, {s("V_COD_AGE"), s("F_HASTA_KG"), s("I_SEG_SUMAR")});
}

// Inserts one weight band; true when the server stored it.
bool insertaPeso(ServerTestClient& c, const QString& tabla, const QString& agencia, double hastaKg, int segundos)
{
    // Builds by hand the change set that a client would send. Values have no names of their own:
    // newValues follows the order of fields, so the weight, the seconds and the branch must keep
    // their places in both.
    dataset::Delta delta;
    delta.tableName = tabla;
    delta.fields = {dataset::Field(s("F_HASTA_KG"), dataset::FieldType::Float),
                    dataset::Field(s("I_SEG_SUMAR"), dataset::FieldType::Integer),
                    dataset::Field(s("V_COD_AGE"), dataset::FieldType::String, 6)};
    dataset::DeltaChange cambio;
    cambio.id = 1;
    cambio.type = dataset::ChangeType::Insert;
    cambio.newValues = {hastaKg, segundos, agencia};
    delta.changes = {cambio};
    const QList<dataset::ChangeResult> r =
        dataset::TableStream::readResults(*c.mantenimientos->UpdateData(dataset::TableStream::writeDelta(delta)));
    // Needs exactly one result, and that one resolved. An empty answer or any other status counts
    // as not stored, so the tests can use false for a refusal.
    return r.size() == 1 && r[0].status == dataset::ChangeStatus::Resolved;
}

// Changes the seconds of one weight band; true when the server stored it.
bool cambiaPeso(ServerTestClient& c, const QString& tabla, const QString& agencia, double hastaKg, int antes, int despues)
{
    // Lists the same fields as insertaPeso, in the same order, since both the old and the new
    // values are matched to them by position.
    dataset::Delta delta;
    delta.tableName = tabla;
    delta.fields = {dataset::Field(s("F_HASTA_KG"), dataset::FieldType::Float),
                    dataset::Field(s("I_SEG_SUMAR"), dataset::FieldType::Integer),
                    dataset::Field(s("V_COD_AGE"), dataset::FieldType::String, 6)};
    dataset::DeltaChange cambio;
    cambio.id = 1;
    cambio.type = dataset::ChangeType::Update;
    // An update carries the row as it was and as it should be. The weight and the branch are the
    // same in both, so only the seconds change; antes is the value that the caller expects to be
    // stored.
    cambio.oldValues = {hastaKg, antes, agencia};
    cambio.newValues = {hastaKg, despues, agencia};
    delta.changes = {cambio};
    const QList<dataset::ChangeResult> r =
        dataset::TableStream::readResults(*c.mantenimientos->UpdateData(dataset::TableStream::writeDelta(delta)));
    return r.size() == 1 && r[0].status == dataset::ChangeStatus::Resolved;
}

// Three sessions are open at once on one server: two branches and an administrator. What one
// writes can therefore be read back through another within the same test.
class IntervalosEntregaTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no test goes on with a session
    // that is not logged in.
    void SetUp() override
    {
        ASSERT_TRUE(demo.loginUser(s("DEMO"), s("demo")).ok);
        ASSERT_TRUE(norte.loginUser(s("NOR01"), s("demo")).ok);
        ASSERT_TRUE(admin.loginUser(s("ADM01"), s("demo")).ok);
    }

    // The server comes first because the three clients are built from it and must be destroyed
    // before it.
    VeldaServer server{servertest::demoWithLookups()};
    ServerTestClient demo{server};
    ServerTestClient norte{server};
    ServerTestClient admin{server};
};

TEST_F(IntervalosEntregaTest, EachBranchReadsTheDefaultsAndItsOwnRowsAlone)
{
    // The defaults come back with a blank as their branch, and in text order: 100, 20, 5.
    const QStringList defectoPesos{s(" |100|180"), s(" |20|60"), s(" |5|0")};
    const QString admin_ = s("_ADMIN");
    EXPECT_EQ(pesos(demo, kPesosIntervalos + admin_, s(" ")), defectoPesos);
    EXPECT_EQ(pesos(norte, kPesosIntervalos + admin_, s(" ")), defectoPesos);
    EXPECT_EQ(filasIntervalos(norte, kFilaIntervalos + admin_, s(" "),
                              {s("I_TIEMPO_EST_ENTR_ENVIO"), s("I_TIEMPO_SUMA_ENTR_COB_RET"), s("I_TIEMPO_SUMA_ENTR_GEST_DES")}),
              QStringList{s("300|120|180")});
    EXPECT_EQ(filasIntervalos(demo, kBultosIntervalos + admin_, s(" "), {s("I_HASTA_BUL"), s("I_SEG_SUMAR")}),
              (QStringList{s("1|0"), s("5|90")}));

    // The branch's own bands come apart from the defaults: the server does not merge the two
    // tables in its answer.
    EXPECT_EQ(pesos(demo, kPesosIntervalos, s("000001")), (QStringList{s("000001|10|30"), s("000001|50|120")}));
    EXPECT_EQ(filasIntervalos(demo, kFilaIntervalos, s("000001"), {s("I_TIEMPO_EST_ENTR_ENVIO")}), QStringList{s("240")});
    // The second branch has none of its own, and reads none of the first's whatever it asks.
    EXPECT_TRUE(pesos(norte, kPesosIntervalos, s("000002")).isEmpty());
    // Asking for another branch gives an empty table, not an error. The demo session has just read
    // two bands of 000001, so the rows exist and it is the session that hides them.
    EXPECT_TRUE(pesos(norte, kPesosIntervalos, s("000001")).isEmpty());
    EXPECT_TRUE(filasIntervalos(norte, kFilaIntervalos, s("000001"), {s("V_COD_AGE")}).isEmpty());
}

// The cases write to one database in turn, and the checks after them read what they left. A new
// case that stores a row changes those lists too.
TEST_F(IntervalosEntregaTest, ABranchWritesItsOwnBandsAndOnlyAnAdministratorTheDefaults)
{
    const QString defecto = kPesosIntervalos + s("_ADMIN");
    const struct {
        const char* que;
        ServerTestClient* quien;
        QString tabla;
        QString agencia;
        bool guarda;
    } casos[] = {
        {"its own band", &norte, kPesosIntervalos, s("000002"), true},
        {"another branch's band", &norte, kPesosIntervalos, s("000001"), false},
        {"a default band", &norte, defecto, s(" "), false},
        {"a default band of its own branch", &demo, defecto, s("000001"), false},
        {"a default band by an administrator", &admin, defecto, s(" "), true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(insertaPeso(*c.quien, c.tabla, c.agencia, 7.5, 15), c.guarda);
    }
    // Read back from storage, not from the answers: 000002 has its single band, 000001 is as it
    // was, and the defaults have gained only the administrator's, which sorts last because "7"
    // follows "5".
    EXPECT_EQ(pesos(norte, kPesosIntervalos, s("000002")), QStringList{s("000002|7.5|15")});
    EXPECT_EQ(pesos(demo, kPesosIntervalos, s("000001")), (QStringList{s("000001|10|30"), s("000001|50|120")}));
    EXPECT_EQ(pesos(admin, defecto, s(" ")), (QStringList{s(" |100|180"), s(" |20|60"), s(" |5|0"), s(" |7.5|15")}));

    // Asks to turn the 60 seconds of the default band of 20 kg into 1.
    EXPECT_FALSE(cambiaPeso(demo, defecto, s(" "), 20, 60, 1));
    EXPECT_TRUE(cambiaPeso(demo, kPesosIntervalos, s("000001"), 10, 30, 35));
    // Position 1 is the band of 20 kg, since 100 sorts before it. It still has its 60 seconds, so
    // the refused change left nothing behind.
    EXPECT_EQ(pesos(demo, defecto, s(" ")).at(1), s(" |20|60"));
    // Position 0 is the band of 10 kg, now with 35 seconds: the branch's own change was stored.
    EXPECT_EQ(pesos(demo, kPesosIntervalos, s("000001")).at(0), s("000001|10|35"));
    // The key holds: a second band up to the same weight is refused.
    EXPECT_FALSE(insertaPeso(norte, kPesosIntervalos, s("000002"), 7.5, 20));
}

} // namespace
