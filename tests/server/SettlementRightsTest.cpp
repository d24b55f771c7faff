// A shipment's settlements (LIQ_CLI, LIQ_PROVE) are the server's on the stand-in: no party writes
// them by a delta, whatever its kind or profile; the settlement procedures add and recompute them
// for the shipments the session may write, and for no other. Each refusal leaves the database as
// it was.
#include "tests/support/ShipmentSeed.h"

#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <functional>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

using Values = QList<std::pair<QString, core::Variant>>;
using dataset::ChangeType;

// Shipments 0000000001 and 0000000003 are 000001's (the first with its customer settlement, the
// second with none); 0000000004 and 0000000005 are 000002's, delivered by 000001, the first with
// both settlements. USUSL is a user of 000001 whose shipment windows are read-only ("SL").
const QString settlementSeed = servertest::shipmentSeed
                               + servertest::windowRights({s("usl")}, servertest::staffWriteWindows, s("SL"))
                               + s("login\tusl\tkind=user\tcod=USUSL\tpass=x\tage=000001\ttipo=1\n"
                                   "row\tENVIOS\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000000004\tV_COD_AGE_DES=000001\tI_BUL=1\n"
                                   "row\tENVIOS\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000000005\tV_COD_AGE_DES=000001\tI_BUL=1\n"
                                   "row\tLIQ_CLI\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tF_PRECIO=5\tI_NUM_INC=2"
                                   "\tF_PRECIO_INC=1.5\tF_TOTAL_INC=0\n"
                                   "row\tLIQ_CLI\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000000004\tF_PRECIO=5\tI_NUM_INC=0"
                                   "\tF_PRECIO_INC=0\tF_TOTAL_INC=0\n"
                                   "row\tLIQ_PROVE\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000000004\tV_TRANSITO=D\tF_PRECIO=2"
                                   "\tI_NUM_INC=0\tF_PRECIO_INC=0\tF_TOTAL_INC=0\n");

// The values double as indexes into the fixture's clients array, so their order and number must
// match it: Branch is 0 and ReadOnly is 6. A new party also needs a client there and a login in
// SetUp.
enum class Party { Branch, OtherBranch, Region, Admin, Customer, Department, ReadOnly };

// Builds the three-column key of a seeded shipment. code() reads the entries by position, so their
// order matters as well as their names.
Values shipment(const char* albaran)
{
    // Text comparison works as a numeric one here because the numbers are zero-padded to ten
    // digits. 0000000003 sorts below the limit and gets 000001 in both branch columns; 0000000004
    // and 0000000005 get 000002. A seeded shipment that breaks this split needs a change here.
    const bool foreign = s(albaran) >= u"0000000004";
    return {{s("V_COD_AGE_CARGO"), s(foreign ? "000002" : "000001")},
            {s("V_COD_AGE_ORI"), s(foreign ? "000002" : "000001")},
            {s("V_ALBARAN"), s(albaran)}};
}

// Joins the key into the single string the settlement procedures take as vEnvio: charge branch,
// origin branch, then number. Shipment 0000000003 becomes 0000010000010000000003.
QString code(const char* albaran)
{
    const Values key = shipment(albaran);
    return key[0].second.toString() + key[1].second.toString() + key[2].second.toString();
}

// Gives each test a server on its own database file with all parties already logged in. A test
// picks a party, acts through change() or settle(), and reads the effect with dump() or rows().
class SettlementRightsTest : public ::testing::Test {
protected:
    // Logs every party in before the test body. A failed assertion here is fatal, so the body is
    // skipped and no refusal can be mistaken for one caused by a missing login.
    void SetUp() override
    {
        ASSERT_TRUE(client(Party::Branch).loginSimple(s("USU1"), s("secreto")));
        ASSERT_TRUE(client(Party::OtherBranch).loginSimple(s("NOCR"), s("x")));
        ASSERT_TRUE(client(Party::Region).loginSimple(s("ADMCR"), s("x")));
        ASSERT_TRUE(client(Party::Admin).loginSimple(s("ADM"), s("x")));
        ASSERT_TRUE(client(Party::Customer).loginCustomer(s("000001"), s("CLI1"), s("c")));
        ASSERT_TRUE(client(Party::Department).loginDepartment(s("000001"), s("CLI1"), s("DEP1"), s("d")));
        ASSERT_TRUE(client(Party::ReadOnly).loginSimple(s("USUSL"), s("x")));
    }

    ServerTestClient& client(Party who) { return *clients[size_t(who)]; }

    // "applied", or why the server refused.
    QString change(Party who, const char* table, ChangeType type, const Values& key, const Values& values = {})
    {
        // Sends a single change as a delta. An empty refusal means the server took it, and this is
        // turned into the same word settle() uses, so the case table can treat both kinds of write
        // alike.
        const QString refusal = servertest::deltaRefusal(client(who), servertest::oneChange(s(table), type, key, values));
        return refusal.isEmpty() ? s("applied") : refusal;
    }

    // Runs a settlement procedure for one shipment as the given party and returns "applied" or the
    // name of the exception. The procedure name must be one of the two used in the cases, since
    // the inputs are built for those.
    QString settle(Party who, const char* procedure, const char* albaran)
    {
        Values inputs{{s("vEnvio"), code(albaran)}, {s("bPrecioCerrado"), false}};
        // The courier procedure takes one more input than PA_LIQ_CLI, appended after the shared
        // two.
        if (s(procedure) == u"PA_LIQ_PROVE_COMPLETA")
            inputs.append({s("bLiqProve"), true});
        std::optional<remoting::DataParameterArray> outputs;
        const QString error = servertest::serverException(
            [&] { client(who).mantenimientos->ExecuteCommandEx(s(procedure), servertest::parameters(inputs), outputs); });
        return error.isEmpty() ? s("applied") : error;
    }

    // Counts the rows the server returns to this party, which may be fewer than the table holds.
    int rows(Party who, const char* table)
    {
        remoting::StringArray names;
        names.AddValue(s(table));
        return servertest::loadTable(client(who).mantenimientos->GetData(names, std::nullopt), s(table))->recordCount();
    }

    // Works from the database path and not through a party's session, so the comparison does not
    // depend on what the acting party may see.
    QString dump() const { return testsupport::storedDump(database); }

    // Members are built in the order they are declared and destroyed in reverse. The directory
    // must exist before the path is formed, the path before the server starts on it, and the
    // server before the clients connect; at the end the clients go first and the directory last.
    testsupport::TempDir dir;
    const QString database = dir.file(s("settlements.db"));
    // The lambda reads database through this, which is valid just because that member is declared
    // above.
    VeldaServer server{[this] {
        VeldaServer::Options o;
        o.seed = settlementSeed;
        o.arguments = {s("--database"), database};
        return o;
    }()};
    // One client per Party value, each with a session of its own, so logging one in does not
    // replace another's.
    std::array<std::unique_ptr<ServerTestClient>, 7> clients{
        std::make_unique<ServerTestClient>(server), std::make_unique<ServerTestClient>(server), std::make_unique<ServerTestClient>(server),
        std::make_unique<ServerTestClient>(server), std::make_unique<ServerTestClient>(server), std::make_unique<ServerTestClient>(server),
        std::make_unique<ServerTestClient>(server)};
};

} // namespace

// The cases run in order on one database; a refused one must leave the dump as it was, an allowed
// one must change it.
TEST_F(SettlementRightsTest, OnlyTheSettlementProceduresWriteSettlements)
{
    // The price differs from the seeded 5 and 2, so an update that slipped through would show up
    // in the dump. With the seeded price, a wrongly accepted update could go unnoticed.
    const Values precio{{s("F_PRECIO"), 99.0}};
    const Values transito{{s("V_TRANSITO"), s("D")}};
    // The seeded courier row carries V_TRANSITO as well as the shipment columns, so updates and
    // deletes on LIQ_PROVE identify it by all four.
    const Values delivery = shipment("0000000004") + transito;
    // The refused cases come before the allowed ones, so they meet the seeded rows: inserts aim at
    // shipments with no such row yet, and updates and deletes at rows that exist. Settling
    // 0000000003 any earlier would let the first insert fail as a duplicate instead of on rights.
    // The lambdas capture the locals above by reference and run later, in the loop.
    const struct {
        const char* what;
        std::function<QString()> run;
        bool stored;
    } cases[] = {
        {"the charge branch adds its shipment's customer settlement",
         [&] { return change(Party::Branch, "LIQ_CLI", ChangeType::Insert, shipment("0000000003"), precio); }, false},
        {"the charge branch changes its shipment's price",
         [&] { return change(Party::Branch, "LIQ_CLI", ChangeType::Update, shipment("0000000001"), precio); }, false},
        {"the charge branch deletes its shipment's customer settlement",
         [&] { return change(Party::Branch, "LIQ_CLI", ChangeType::Delete, shipment("0000000001")); }, false},
        {"the delivering branch adds a courier settlement",
         [&] { return change(Party::Branch, "LIQ_PROVE", ChangeType::Insert, shipment("0000000005"), precio + transito); }, false},
        {"the delivering branch changes its delivery's price",
         [&] { return change(Party::Branch, "LIQ_PROVE", ChangeType::Update, delivery, precio); }, false},
        {"the other charge branch changes its shipment's price",
         [&] { return change(Party::OtherBranch, "LIQ_CLI", ChangeType::Update, shipment("0000000004"), precio); }, false},
        {"the other branch changes a price of a shipment it does not see",
         [&] { return change(Party::OtherBranch, "LIQ_CLI", ChangeType::Update, shipment("0000000001"), precio); }, false},
        {"a regional centre changes a price of its branch",
         [&] { return change(Party::Region, "LIQ_CLI", ChangeType::Update, shipment("0000000001"), precio); }, false},
        {"an administrator adds a customer settlement",
         [&] { return change(Party::Admin, "LIQ_CLI", ChangeType::Insert, shipment("0000000005"), precio); }, false},
        {"an administrator deletes a courier settlement",
         [&] { return change(Party::Admin, "LIQ_PROVE", ChangeType::Delete, delivery); }, false},
        {"the customer changes its shipment's price",
         [&] { return change(Party::Customer, "LIQ_CLI", ChangeType::Update, shipment("0000000001"), precio); }, false},
        {"the department changes its shipment's price",
         [&] { return change(Party::Department, "LIQ_CLI", ChangeType::Update, shipment("0000000001"), precio); }, false},
        {"a read-only profile changes its branch's price",
         [&] { return change(Party::ReadOnly, "LIQ_CLI", ChangeType::Update, shipment("0000000001"), precio); }, false},

        {"a read-only profile settles its branch's shipment", [&] { return settle(Party::ReadOnly, "PA_LIQ_CLI", "0000000003"); }, false},
        {"the customer settles its shipment", [&] { return settle(Party::Customer, "PA_LIQ_CLI", "0000000001"); }, false},
        {"the delivering branch settles the customer side",
         [&] { return settle(Party::Branch, "PA_LIQ_CLI", "0000000005"); }, false},
        {"the delivering branch settles the courier side",
         [&] { return settle(Party::Branch, "PA_LIQ_PROVE_COMPLETA", "0000000005"); }, false},
        {"the charge branch settles a shipment without a settlement",
         [&] { return settle(Party::Branch, "PA_LIQ_CLI", "0000000003"); }, true},
        {"the charge branch recomputes its shipment's increments",
         [&] { return settle(Party::Branch, "PA_LIQ_CLI", "0000000001"); }, true},
        {"the charge branch settles the courier side",
         [&] { return settle(Party::Branch, "PA_LIQ_PROVE_COMPLETA", "0000000003"); }, true},
        {"a regional centre settles its branch's courier side",
         [&] { return settle(Party::Region, "PA_LIQ_PROVE_COMPLETA", "0000000001"); }, true},
        {"an administrator settles any shipment", [&] { return settle(Party::Admin, "PA_LIQ_CLI", "0000000005"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, because allowed cases change the database and the next one
        // must be compared with that state, not with the seed.
        const QString before = dump();
        const QString answer = c.run();
        if (c.stored) {
            EXPECT_EQ(answer.toStdString(), "applied");
            // An accepted call that writes nothing fails here. Recomputing 0000000001 has
            // something to change because the seed leaves F_TOTAL_INC at 0 beside 2 increments of
            // 1.5.
            EXPECT_NE(dump(), before) << "nothing stored";
        } else {
            EXPECT_NE(answer.toStdString(), "applied");
            // Comparing inside EXPECT_TRUE keeps two whole dumps out of the failure output.
            EXPECT_TRUE(dump() == before) << "the refused change stored something";
        }
    }
}

// What each party reads of a shipment's settlements: the rows of the shipments it sees.
TEST_F(SettlementRightsTest, EachPartyReadsTheSettlementsOfTheShipmentsItSees)
{
    // The seed holds customer settlements for 0000000001 and 0000000004 and a courier one for
    // 0000000004. Branch charges the first and delivers the other, so it reads 2 and 1;
    // OtherBranch does not see 0000000001 and reads 1. These counts rely on the fixture's fresh
    // database, since the previous test adds rows.
    const struct {
        Party who;
        const char* table;
        int rows;
    } cases[] = {
        {Party::Branch, "LIQ_CLI", 2},   {Party::Branch, "LIQ_PROVE", 1},   {Party::OtherBranch, "LIQ_CLI", 1},
        {Party::Customer, "LIQ_CLI", 1}, {Party::Customer, "LIQ_PROVE", 0}, {Party::Admin, "LIQ_PROVE", 1},
    };
    for (const auto& c : cases) {
        // The party is printed as its enum number, so "LIQ_PROVE by party 4" means Customer.
        SCOPED_TRACE(std::string(c.table) + " by party " + std::to_string(int(c.who)));
        EXPECT_EQ(rows(c.who, c.table), c.rows);
    }
}
