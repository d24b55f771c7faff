// Rows that belong to a login, a branch or a master row are changed only by their owner on the
// stand-in: a login's settings and report choices, a branch's profiles with their rights and
// options, an order's articles, a shipment's parcels (by the branches that may edit the shipment);
// its settlements by no delta (tests/server/SettlementRightsTest.cpp). Each refusal leaves the
// database as it was.
#include "tests/support/ShipmentSeed.h"

#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

using Values = QList<std::pair<QString, core::Variant>>;
using dataset::ChangeType;

// NOCR is a user of branch 000002; shipment 0000000004 is 000002's, delivered by 000001. Profiles
// and orders 1 are 000001's, 2 are 000002's.
const QString ownedSeed = servertest::shipmentSeed + s(
    "row\tENVIOS\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000000004\tV_COD_AGE_DES=000001\tI_BUL=1\n"
    "row\tLIQ_CLI\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tF_PRECIO=5\n"
    "row\tLIQ_CLI\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000000004\tF_PRECIO=5\n"
    "row\tLIQ_PROVE\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000000004\tV_TRANSITO=D\tF_PRECIO=2\n"
    "row\tCONF_USUARIO\tI_ID=1\tV_NOM=AlertasAuto\tV_VALOR=True\tV_TIPO=B\tB_REL_TABLA=0\tI_TAMANNO=0\tV_COD_USU=USU1\n"
    "row\tCONF_USUARIO\tI_ID=2\tV_NOM=AlertasAuto\tV_VALOR=True\tV_TIPO=B\tB_REL_TABLA=0\tI_TAMANNO=0\tV_COD_USU=NOCR\n"
    "row\tCONF_USUARIO\tI_ID=3\tV_NOM=AlertasAuto\tV_VALOR=True\tV_TIPO=B\tB_REL_TABLA=0\tI_TAMANNO=0\tV_COD_AGE=000001\tV_COD_CLI=CLI1\n"
    "row\tCONF_USUARIO\tI_ID=4\tV_NOM=AlertasAuto\tV_VALOR=True\tV_TIPO=B\tB_REL_TABLA=0\tI_TAMANNO=0\tV_COD_AGE=000001\tV_COD_CLI=CLI1"
    "\tV_COD_CLI_DEP=DEP1\n"
    "row\tACC_PERFILES_CLI\tI_ID=1\tV_COD_AGE=000001\tV_DES=Clientes uno\n"
    "row\tACC_PERFILES_CLI\tI_ID=2\tV_COD_AGE=000002\tV_DES=Clientes dos\n"
    "row\tACC_PERFILES_CLI_D\tI_ID_PERF=1\tV_NOM_MENU=miEnviosCli\tV_TIPO=SL\n"
    "row\tACC_PERFILES_CLI_D\tI_ID_PERF=2\tV_NOM_MENU=miEnviosCli\tV_TIPO=SL\n"
    "row\tACC_PERFILES_AGE\tI_ID=11\tV_COD_AGE=000001\tV_DES=Agencia uno\n"
    "row\tACC_PERFILES_AGE\tI_ID=12\tV_COD_AGE=000002\tV_DES=Agencia dos\n"
    "row\tACC_PERFILES_AGE_D\tI_ID_PERF=11\tV_NOM_MENU=miEnvios\tV_TIPO=SL\n"
    "row\tACC_PERFILES_AGE_D\tI_ID_PERF=12\tV_NOM_MENU=miEnvios\tV_TIPO=SL\n"
    "row\tPEDIDOS\tV_COD=P1\tV_COD_AGE_SOL=000001\tV_ESTADO=P\n"
    "row\tPEDIDOS\tV_COD=P2\tV_COD_AGE_SOL=000002\tV_ESTADO=P\n"
    "row\tPED_ARTI\tV_COD_PED=P1\tV_COD_ARTI=SOBRE\tF_UD_SOL=10\n"
    "row\tPED_ARTI\tV_COD_PED=P2\tV_COD_ARTI=SOBRE\tF_UD_SOL=10\n"
    "row\tREPORTS_DET_AGE\tV_COD_REP=frEtiqueta\tV_COD_AGE=000001\tI_ID_REP_DET=1\tB_ES_TABLA_LOCAL=0\n"
    "row\tREPORTS_DET_AGE\tV_COD_REP=frEtiqueta\tV_COD_AGE=000002\tI_ID_REP_DET=1\tB_ES_TABLA_LOCAL=0\n"
    "row\tREPORTS_DET_USU\tV_COD_REP=frEtiqueta\tV_COD_USU=USU1\tI_ID_REP_DET=1\tB_ES_TABLA_LOCAL=0\n"
    "row\tREPORTS_DET_USU\tV_COD_REP=frEtiqueta\tV_COD_USU=NOCR\tI_ID_REP_DET=1\tB_ES_TABLA_LOCAL=0\n"
    "row\tUSUARIOS_PERF\tV_COD=USU1\tV_COD_AGE=000001\tV_NOM=Usuaria\tI_ID_PERF_AGE=11\n");

// The enumerators index the clients array, so their order must match the logins in SetUp: Branch
// is 0 and USU1, Region 1 and ADMCR, Admin 2 and ADM, Customer 3, Department 4. A new party needs
// an enumerator, an entry in clients and a login.
enum class Party { Branch, Region, Admin, Customer, Department };

// Gives the key columns that name a shipment; the settlement cases pass them whole and the parcel
// cases add V_BUL to them.
Values shipment(const char* albaran)
{
    // Only 0000000004 belongs to 000002, so another delivery note falls to 000001: 0000000003
    // gives 000001, 000001, 0000000003. A further shipment of 000002 must be added here, or its
    // key would name the wrong branch.
    const bool foreign = s(albaran) == u"0000000004";
    return {{s("V_COD_AGE_CARGO"), s(foreign ? "000002" : "000001")},
            {s("V_COD_AGE_ORI"), s(foreign ? "000002" : "000001")},
            {s("V_ALBARAN"), s(albaran)}};
}

// GoogleTest builds a new fixture for each test, so the database, the server and the five sessions
// start from ownedSeed each time. Within a test they are shared, and a change stored for one party
// is there for the later steps.
class OwnedRowsRightsTest : public ::testing::Test {
protected:
    // A failed ASSERT here ends SetUp and GoogleTest skips the test body, so no case is judged
    // through a client without a session. A refusal for want of a login could otherwise pass for a
    // refusal on ownership.
    void SetUp() override
    {
        // USU1 belongs to 000001, which owns profiles 1 and 11 and order P1, and has setting 1 of
        // its own.
        ASSERT_TRUE(client(Party::Branch).loginSimple(s("USU1"), s("secreto")));
        ASSERT_TRUE(client(Party::Region).loginSimple(s("ADMCR"), s("x")));
        ASSERT_TRUE(client(Party::Admin).loginSimple(s("ADM"), s("x")));
        // The customer and its department share the branch and the customer code; only DEP1
        // separates them, and settings 3 and 4 differ in just that column.
        ASSERT_TRUE(client(Party::Customer).loginCustomer(s("000001"), s("CLI1"), s("c")));
        ASSERT_TRUE(client(Party::Department).loginDepartment(s("000001"), s("CLI1"), s("DEP1"), s("d")));
    }

    ServerTestClient& client(Party who) { return *clients[size_t(who)]; }

    // Sends a one-row delta and folds the outcome into one string: an empty refusal becomes
    // "applied", otherwise the refusal text itself is returned. The cases can then compare a
    // single value, and an unexpected refusal shows its reason in the failure message.
    QString change(Party who, const char* table, ChangeType type, const Values& key, const Values& values = {})
    {
        const QString refusal = servertest::deltaRefusal(client(who), servertest::oneChange(s(table), type, key, values));
        return refusal.isEmpty() ? s("applied") : refusal;
    }

    // The database is read from its path and not through one of the clients, so what a party is
    // allowed to see does not limit the comparison.
    QString dump() const { return testsupport::storedDump(database); }

    // Members are built in this order and destroyed in reverse. The directory must exist before
    // the path is made, the path before the server is given it, and the server before the clients;
    // at the end the clients go first and the directory last.
    testsupport::TempDir dir;
    const QString database = dir.file(s("owned.db"));
    // The lambda runs while the fixture is being constructed and reads database through this,
    // which works only because database is declared above. Moving server higher would pass on a
    // string not yet constructed.
    VeldaServer server{[this] {
        VeldaServer::Options o;
        o.seed = ownedSeed;
        o.arguments = {s("--database"), database};
        return o;
    }()};
    std::array<std::unique_ptr<ServerTestClient>, 5> clients{std::make_unique<ServerTestClient>(server), std::make_unique<ServerTestClient>(server),
                                                             std::make_unique<ServerTestClient>(server), std::make_unique<ServerTestClient>(server),
                                                             std::make_unique<ServerTestClient>(server)};
};

} // namespace

// The cases run in order on one database; a refused one must leave the dump as it was, an allowed
// one must change it.
TEST_F(OwnedRowsRightsTest, EachPartyChangesOnlyTheRowsItOwns)
{
    // The new values have to differ from the seeded ones, or an applied change would leave the
    // dump equal: settings hold True and get False, rights hold SL and get LE.
    const Values value{{s("V_VALOR"), s("False")}};
    const Values tipo{{s("V_TIPO"), s("LE")}};
    const Values precio{{s("F_PRECIO"), 99.0}};
    // Because the cases share a database, their order carries meaning. Setting 4 is first refused
    // to the customer and then changed by its department, both with False; in the reverse order a
    // customer's write that slipped through would store the same value again and leave no trace in
    // the dump.
    const struct {
        const char* what;
        Party who;
        const char* table;
        ChangeType type;
        // The columns that identify the row: an existing one for an update or delete, the new one
        // for an insert. Rights, articles and report variants need two columns, the owner's or
        // master's code together with the item's.
        Values key;
        Values values;
        // True expects the change to be applied and the dump to differ; false expects a refusal
        // and an identical dump. Shipment 0000000004 is delivered by 000001 but charged to 000002,
        // so the parcel added to it is false, while the same insert for 0000000003 is true.
        bool stored;
    } cases[] = {
        {"a user changes its own setting", Party::Branch, "CONF_USUARIO", ChangeType::Update, {{s("I_ID"), 1}}, value, true},
        {"a user changes another branch user's setting", Party::Branch, "CONF_USUARIO", ChangeType::Update, {{s("I_ID"), 2}}, value, false},
        {"a user changes a customer's setting", Party::Branch, "CONF_USUARIO", ChangeType::Update, {{s("I_ID"), 3}}, value, false},
        {"a user deletes another user's setting", Party::Region, "CONF_USUARIO", ChangeType::Delete, {{s("I_ID"), 2}}, {}, false},
        {"a user adds a setting for another user",
         Party::Branch,
         "CONF_USUARIO",
         ChangeType::Insert,
         {{s("I_ID"), 9}},
         {{s("V_NOM"), s("X")}, {s("V_TIPO"), s("B")}, {s("B_REL_TABLA"), false}, {s("I_TAMANNO"), 0}, {s("V_COD_USU"), s("NOCR")}},
         false},
        {"a customer changes its department's setting", Party::Customer, "CONF_USUARIO", ChangeType::Update, {{s("I_ID"), 4}}, value, false},
        {"a customer changes its own setting", Party::Customer, "CONF_USUARIO", ChangeType::Update, {{s("I_ID"), 3}}, value, true},
        {"a department changes its own setting", Party::Department, "CONF_USUARIO", ChangeType::Update, {{s("I_ID"), 4}}, value, true},
        {"an administrator changes any setting", Party::Admin, "CONF_USUARIO", ChangeType::Update, {{s("I_ID"), 2}}, {{s("V_VALOR"), s("Otro")}},
         true},

        {"a branch sets a right of its customer profile",
         Party::Branch,
         "ACC_PERFILES_CLI_D",
         ChangeType::Update,
         {{s("I_ID_PERF"), 1}, {s("V_NOM_MENU"), s("miEnviosCli")}},
         tipo,
         true},
        {"a branch sets a right of another branch's customer profile",
         Party::Branch,
         "ACC_PERFILES_CLI_D",
         ChangeType::Update,
         {{s("I_ID_PERF"), 2}, {s("V_NOM_MENU"), s("miEnviosCli")}},
         tipo,
         false},
        {"a branch adds a right to another branch's customer profile",
         Party::Branch,
         "ACC_PERFILES_CLI_D",
         ChangeType::Insert,
         {{s("I_ID_PERF"), 2}, {s("V_NOM_MENU"), s("miRecogidasCli")}},
         tipo,
         false},
        {"a branch adds an option to another branch's customer profile",
         Party::Branch,
         "ACC_PERFILES_CLI_AV",
         ChangeType::Insert,
         {{s("I_ID_PERF"), 2}, {s("V_NOM"), s("AlertasAuto")}},
         {{s("V_VALOR"), s("True")}, {s("V_TIPO"), s("B")}},
         false},
        {"a regional centre sets a right of its branch's profile",
         Party::Region,
         "ACC_PERFILES_AGE_D",
         ChangeType::Update,
         {{s("I_ID_PERF"), 11}, {s("V_NOM_MENU"), s("miEnvios")}},
         tipo,
         true},
        {"a regional centre sets a right of a branch outside its region",
         Party::Region,
         "ACC_PERFILES_AGE_D",
         ChangeType::Update,
         {{s("I_ID_PERF"), 12}, {s("V_NOM_MENU"), s("miEnvios")}},
         tipo,
         false},

        {"a branch changes an article of its order",
         Party::Branch,
         "PED_ARTI",
         ChangeType::Update,
         {{s("V_COD_PED"), s("P1")}, {s("V_COD_ARTI"), s("SOBRE")}},
         {{s("F_UD_SOL"), 20.0}},
         true},
        {"a branch changes an article of another branch's order",
         Party::Branch,
         "PED_ARTI",
         ChangeType::Update,
         {{s("V_COD_PED"), s("P2")}, {s("V_COD_ARTI"), s("SOBRE")}},
         {{s("F_UD_SOL"), 20.0}},
         false},
        {"a branch deletes an article of another branch's order",
         Party::Branch,
         "PED_ARTI",
         ChangeType::Delete,
         {{s("V_COD_PED"), s("P2")}, {s("V_COD_ARTI"), s("SOBRE")}},
         {},
         false},

        {"the charge branch records the customer settlement by a delta", Party::Branch, "LIQ_CLI", ChangeType::Insert, shipment("0000000003"), precio,
         false},
        {"the delivering branch records the customer settlement",
         Party::Branch,
         "LIQ_CLI",
         ChangeType::Insert,
         shipment("0000000004"),
         precio,
         false},
        {"the delivering branch records a courier settlement",
         Party::Branch,
         "LIQ_PROVE",
         ChangeType::Insert,
         shipment("0000000004"),
         precio + Values{{s("V_TRANSITO"), s("D")}},
         false},
        {"the delivering branch adds a parcel",
         Party::Branch,
         "ENV_BULTOS",
         ChangeType::Insert,
         shipment("0000000004") + Values{{s("V_BUL"), s("002")}},
         {{s("F_PESO"), 3.0}},
         false},
        {"the charge branch adds a parcel",
         Party::Branch,
         "ENV_BULTOS",
         ChangeType::Insert,
         shipment("0000000003") + Values{{s("V_BUL"), s("002")}},
         {{s("F_PESO"), 3.0}},
         true},
        {"an administrator records a customer settlement by a delta", Party::Admin, "LIQ_CLI", ChangeType::Insert, shipment("0000000004"), precio,
         false},

        {"a branch writes into the courier settlement's consultation",
         Party::Branch,
         "LIQ_REP",
         ChangeType::Insert,
         {{s("V_COD_REP"), s("REP01")}},
         {{s("F_TOTAL"), 100.0}},
         false},

        {"a branch chooses its own report variant",
         Party::Branch,
         "REPORTS_DET_AGE",
         ChangeType::Update,
         {{s("V_COD_REP"), s("frEtiqueta")}, {s("V_COD_AGE"), s("000001")}},
         {{s("I_ID_REP_DET"), 2}},
         true},
        {"a branch chooses another branch's report variant",
         Party::Branch,
         "REPORTS_DET_AGE",
         ChangeType::Update,
         {{s("V_COD_REP"), s("frEtiqueta")}, {s("V_COD_AGE"), s("000002")}},
         {{s("I_ID_REP_DET"), 2}},
         false},
        {"a user chooses its own report variant",
         Party::Branch,
         "REPORTS_DET_USU",
         ChangeType::Update,
         {{s("V_COD_REP"), s("frEtiqueta")}, {s("V_COD_USU"), s("USU1")}},
         {{s("I_ID_REP_DET"), 2}},
         true},
        {"a user chooses another user's report variant",
         Party::Branch,
         "REPORTS_DET_USU",
         ChangeType::Update,
         {{s("V_COD_REP"), s("frEtiqueta")}, {s("V_COD_USU"), s("NOCR")}},
         {{s("I_ID_REP_DET"), 2}},
         false},

        {"a branch changes a user's profile in the users lookup",
         Party::Branch,
         "USUARIOS_PERF",
         ChangeType::Update,
         {{s("V_COD"), s("USU1")}},
         {{s("I_ID_PERF_ADM"), 1}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, since an earlier allowed change has already altered the
        // database and a dump from the start would no longer match.
        const QString before = dump();
        const QString answer = change(c.who, c.table, c.type, c.key, c.values);
        if (c.stored) {
            // Both checks are needed: the answer alone would accept a change that was acknowledged
            // and not stored.
            EXPECT_EQ(answer.toStdString(), "applied");
            EXPECT_NE(dump(), before) << "nothing stored";
        } else {
            // The wording of the refusal is not pinned, only that the change was not accepted.
            EXPECT_NE(answer.toStdString(), "applied");
            // Compared as a bool so that a failure prints the short message and not two whole
            // dumps. The check catches a refusal that is answered after part of the change was
            // already written.
            EXPECT_TRUE(dump() == before) << "the refused change stored something";
        }
    }
}
