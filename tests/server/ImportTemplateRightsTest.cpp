// Who reads which import template: a branch user its own, its branch's and the general ones of
// its application, a customer those of its own and the general ones of customers; nobody
// another user's, branch's or customer's, whatever parameters the fetch sends; their field rows
// follow the templates, and no session but an administrator's writes them.
#include "tests/support/ServerTestClient.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "service/TablaStructArray.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// The demo's templates 1 to 5 are general (4 of the branch application, 5 of customers'); these
// have owners.
const QString plantillasSeed = s(
    "row\tPLANT_IMP_EXP\tI_ID=21\tV_DES=De DEMO\tV_AP=CLIENT\tV_TIPO=I\tI_MODELO=86\tV_FORMATO=CSV\tV_COD_USU=DEMO\n"
    "row\tPLANT_IMP_EXP\tI_ID=22\tV_DES=De la agencia\tV_AP=CLIENT\tV_TIPO=I\tI_MODELO=86\tV_FORMATO=CSV\tV_COD_AGE=000001\n"
    "row\tPLANT_IMP_EXP\tI_ID=23\tV_DES=De otra agencia\tV_AP=CLIENT\tV_TIPO=I\tI_MODELO=86\tV_FORMATO=CSV\tV_COD_AGE=000002\n"
    "row\tPLANT_IMP_EXP\tI_ID=24\tV_DES=De otro usuario\tV_AP=CLIENT\tV_TIPO=I\tI_MODELO=86\tV_FORMATO=CSV\tV_COD_USU=OTRO\n"
    "row\tPLANT_IMP_EXP\tI_ID=25\tV_DES=Del cliente\tV_AP=CLIFIN\tV_TIPO=I\tI_MODELO=14\tV_FORMATO=CSV\tV_COD_AGE=000001\tV_COD_CLI=00001\n"
    "row\tPLANT_IMP_EXP\tI_ID=26\tV_DES=De otro cliente\tV_AP=CLIFIN\tV_TIPO=I\tI_MODELO=14\tV_FORMATO=CSV\tV_COD_AGE=000001\tV_COD_CLI=00002\n"
    "row\tPLANT_IMP_EXP_CAMPOS\tI_ID_PLANT=24\tV_CAMPO=V_COD\tV_COL_CSV=1\tB_TRIM=False\tI_POS_TXT=0\tI_TAMANNO_TXT=0\tB_ELIM_CEROS=False\n");

// Sends one request for the table through GetDataTablas and returns one column of the rows that
// come back. parametros and valores are matched by position. Duplicates are kept, so the size of
// the result is also the number of rows.
QStringList ids(ServerTestClient& c, const QString& tabla, const QStringList& parametros, const QList<core::Variant>& valores,
                const QString& columna = s("I_ID"))
{
    TablaStructArray list;
    list.AddValue(std::make_unique<TablaStruct>(servertest::request(tabla, parametros, valores)));
    std::unique_ptr<dataset::MemTable> filas = servertest::loadTable(c.mantenimientos->GetDataTablas(list), tabla);
    QStringList out;
    for (filas->first(); !filas->eof(); filas->next())
        out.append(filas->value(columna).toString());
    // Sorted as numbers, because as text "21" would come before "5". Sorting also frees the
    // expected lists from the order in which the server returns rows.
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    return out;
}

// A value list passed with these names needs five entries in this order, with an empty string for
// a part that does not apply.
const QStringList alcance{s("V_COD_USU"), s("V_COD_AGE"), s("V_COD_CLI"), s("V_COD_CLI_DEP"), s("V_AP")};

// Both tests share one server, started once for the suite. They can run in either order because
// the write in the second is refused and leaves the templates as they were.
class ImportTemplateRightsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        VeldaServer::Options o = servertest::demoWithLookups();
        // This assignment replaces any seed text already in the options instead of adding to it.
        // The demo's own templates are still there, as the expected lists below show.
        o.seed = plantillasSeed;
        server = new VeldaServer(o);
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    static VeldaServer* server;
};

VeldaServer* ImportTemplateRightsTest::server = nullptr;

} // namespace

TEST_F(ImportTemplateRightsTest, EachSessionReadsItsOwnAndTheGeneralTemplates)
{
    ServerTestClient usuario{*server};
    ASSERT_TRUE(usuario.loginUser(s("DEMO"), s("demo")).ok);
    // Templates 1 to 4 are general, 21 is the user's and 22 its branch's. 23 belongs to another
    // branch, 24 to another user, and 5, 25 and 26 are not of the CLIENT application. Without
    // parameters the application no longer filters, so 5 joins the list, but 25 and 26 stay out as
    // customers' own.
    EXPECT_EQ(ids(usuario, s("PLANT_IMP_EXP"), alcance, {s("DEMO"), s("000001"), QString(), QString(), s("CLIENT")}),
              (QStringList{s("1"), s("2"), s("3"), s("4"), s("21"), s("22")}));
    // Without the scope's parameters, or with another user's and branch's, the rights still hold.
    EXPECT_EQ(ids(usuario, s("PLANT_IMP_EXP"), {}, {}), (QStringList{s("1"), s("2"), s("3"), s("4"), s("5"), s("21"), s("22")}));
    // Parameters can narrow the result but not widen it: 21 and 22 drop out because they do not
    // match OTRO and 000002, and 23 and 24, which do match, are held back by the rights.
    EXPECT_EQ(ids(usuario, s("PLANT_IMP_EXP"), alcance, {s("OTRO"), s("000002"), QString(), QString(), s("CLIENT")}),
              (QStringList{s("1"), s("2"), s("3"), s("4")}));
    // The seed does hold a field row for template 24, so an empty result comes from the rights and
    // not from missing data.
    EXPECT_TRUE(ids(usuario, s("PLANT_IMP_EXP_CAMPOS"), {s("I_ID_PLANT")}, {24}, s("I_ID_PLANT")).isEmpty());
    EXPECT_EQ(ids(usuario, s("PLANT_IMP_EXP_CAMPOS"), {s("I_ID_PLANT")}, {1}, s("I_ID_PLANT")).size(), 4);

    ServerTestClient cliente{*server};
    ASSERT_TRUE(cliente.loginCustomer(s("000001"), s("00001"), s("demo")));
    // 5 is general for customers and 25 is this customer's; 26 has the same branch but another
    // customer. The fetch without parameters gives the same two, so a customer does not see the
    // general templates of CLIENT either.
    EXPECT_EQ(ids(cliente, s("PLANT_IMP_EXP"), alcance, {QString(), s("000001"), s("00001"), QString(), s("CLIFIN")}),
              (QStringList{s("5"), s("25")}));
    EXPECT_EQ(ids(cliente, s("PLANT_IMP_EXP"), {}, {}), (QStringList{s("5"), s("25")}));
}

TEST_F(ImportTemplateRightsTest, OnlyAnAdministratorWritesTemplates)
{
    ServerTestClient usuario{*server};
    ASSERT_TRUE(usuario.loginUser(s("DEMO"), s("demo")).ok);
    dataset::Delta delta;
    delta.tableName = s("PLANT_IMP_EXP");
    delta.fields = {dataset::Field(s("I_ID"), dataset::FieldType::Integer), dataset::Field(s("V_DES"), dataset::FieldType::String, 60)};
    dataset::DeltaChange cambio;
    cambio.id = 1;
    cambio.type = dataset::ChangeType::Update;
    // Old and new values line up with delta.fields by position. Template 21 is the user's own,
    // which it may read, so the test separates the right to read from the right to write.
    cambio.oldValues = {21, core::Variant::null()};
    cambio.newValues = {21, s("Cambiada")};
    delta.changes = {cambio};
    const QList<dataset::ChangeResult> r =
        dataset::TableStream::readResults(*usuario.mantenimientos->UpdateData(dataset::TableStream::writeDelta(delta)));
    // Stops here if there is no result, since r[0] would then be out of range.
    ASSERT_EQ(r.size(), 1);
    EXPECT_NE(r[0].status, dataset::ChangeStatus::Resolved);
}
