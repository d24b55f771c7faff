/*
 * Checks who may add, delete or move the digitised documents of a pickup, by sending single-change
 * deltas under different logins. A fixture starts a server with four pickups of one document each
 * and keeps an administrator client open as an independent reader. For each case the test reads
 * the documents, lets the case's login send its delta, and reads them again. Both the status
 * returned and the stored rows must agree with the expected outcome. The cases share one server,
 * so what one writes is there for the next.
 */
#include "tests/support/ServerTestClient.h"

#include "platform/remoting/StringArray.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <functional>

using dataset::ChangeStatus;
using dataset::ChangeType;
using dataset::Field;
using dataset::FieldType;
using servertest::ServerTestClient;
using servertest::strings;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// Branch 000001 requested R1 and is the destination of R3; R2 and R4 are another branch's. The
// customer CLI1 of 000001 owns R1. Each pickup has one digitised document.
const QString seed = s(
    "row\tAGENCIAS\tV_COD=000001\tV_NOM=Uno\tV_COD_CR=CR0001\n"
    "row\tAGENCIAS\tV_COD=000002\tV_NOM=Dos\tV_COD_CR=CR0002\n"
    "login\tu\tkind=user\tcod=AGE1\tpass=x\tage=000001\ttipo=1\n"
    "login\tv\tkind=user\tcod=AGE2\tpass=x\tage=000002\ttipo=1\n"
    "login\ta\tkind=user\tcod=ADM1\tpass=x\tage=000001\ttipo=3\n"
    "login\tc\tkind=customer\tcod=CLI1\tpass=x\tage=000001\n"
    "row\tCLIENTES\tV_COD_AGE=000001\tV_COD=CLI1\tV_NOM=Uno\n"
    "row\tRECOGIDAS\tV_COD=R1\tV_COD_AGE_CARGO=000001\tV_COD_AGE_SOL=000001\tB_VALIDADA=1\tV_COD_CLI=CLI1\n"
    "row\tRECOGIDAS\tV_COD=R2\tV_COD_AGE_CARGO=000002\tV_COD_AGE_SOL=000002\tB_VALIDADA=1\tV_COD_CLI=CLI2\n"
    "row\tRECOGIDAS\tV_COD=R3\tV_COD_AGE_CARGO=000002\tV_COD_AGE_DES=000001\tB_VALIDADA=1\tV_COD_CLI=CLI2\n"
    "row\tRECOGIDAS\tV_COD=R4\tV_COD_AGE_CARGO=000002\tV_COD_AGE_SOL=000002\tB_VALIDADA=1\tV_COD_CLI=CLI2\n"
    "row\tREC_DOC_DIG\tV_COD_REC=R1\tV_DOC_DIG=D1\n"
    "row\tREC_DOC_DIG\tV_COD_REC=R2\tV_DOC_DIG=D2\n"
    "row\tREC_DOC_DIG\tV_COD_REC=R3\tV_DOC_DIG=D3\n"
    "row\tREC_DOC_DIG\tV_COD_REC=R4\tV_DOC_DIG=D4\n");

// Both columns form the key, so a document is identified by pickup and document together. The
// values of a change must come in this order. The length of 18 is what the last case exceeds, with
// 19 characters.
const QList<Field> fields = {Field(s("V_COD_REC"), FieldType::String, 10, dataset::FieldFlag::Key),
                             Field(s("V_DOC_DIG"), FieldType::String, 18, dataset::FieldFlag::Key)};

// Builds a delta with one change. An insert passes no old values, a delete no new ones, and an
// update both, the old ones finding the row by its key.
dataset::Delta delta(ChangeType type, const QList<core::Variant>& oldValues, const QList<core::Variant>& newValues)
{
    dataset::Delta d;
    d.tableName = s("REC_DOC_DIG");
    d.fields = fields;
    dataset::DeltaChange c;
    c.id = 1;
    c.type = type;
    c.oldValues = oldValues;
    c.newValues = newValues;
    d.changes = {c};
    return d;
}

class PickupDocumentRightsTest : public ::testing::Test {
protected:
    static VeldaServer::Options options()
    {
        VeldaServer::Options o;
        o.seed = seed;
        return o;
    }

    // CLI1 is the one customer of the seed and logs in under its branch; every other code is tried
    // as a user.
    bool logIn(ServerTestClient& client, const QString& who)
    {
        if (who == u"CLI1")
            return client.loginCustomer(s("000001"), who, s("x"));
        return client.loginUser(who, s("x")).ok;
    }

    // Every document as the administrator reads it, "pickup/document".
    QStringList documents()
    {
        auto rows = servertest::loadTable(admin.mantenimientos->GetData(strings({s("REC_DOC_DIG")}), std::nullopt), s("REC_DOC_DIG"));
        QStringList out;
        for (rows->first(); !rows->eof(); rows->next())
            out.append(rows->value(s("V_COD_REC")).toString() + u'/' + rows->value(s("V_DOC_DIG")).toString());
        // Sorted so that two readings can be compared whatever order the rows arrive in.
        out.sort();
        return out;
    }

    // A fatal failure here keeps the test body from running, so no case is judged by an
    // administrator who could not log in.
    void SetUp() override { ASSERT_TRUE(logIn(admin, s("ADM1"))); }

    // Declared before the administrator's client, which is built from it and must be destroyed
    // first.
    VeldaServer server{options()};
    ServerTestClient admin{server};
};

} // namespace

TEST_F(PickupDocumentRightsTest, ABranchWritesTheDocumentsOfThePickupsItSeesAndACustomerNone)
{
    using V = QList<core::Variant>;
    // The two updates test both ends of a move: R3 to R4 starts from a visible pickup and ends in
    // a foreign one, R2 to R1 the reverse, and either is refused. R3 names 000001 just as its
    // destination, which is enough to add a document.
    const struct {
        const char* name;
        const char* who;
        dataset::Delta delta;
        bool allowed;
        QString gone, added;
    } cases[] = {
        {"a branch adds a document to its own pickup", "AGE1", delta(ChangeType::Insert, {}, V{s("R1"), s("N1")}), true, {}, s("R1/N1")},
        {"a branch adds a document to the pickup it delivers", "AGE1", delta(ChangeType::Insert, {}, V{s("R3"), s("N3")}), true, {},
         s("R3/N3")},
        {"a branch deletes its own pickup's document", "AGE1", delta(ChangeType::Delete, V{s("R1"), s("D1")}, {}), true, s("R1/D1"), {}},
        {"a branch adds a document to another branch's pickup", "AGE1", delta(ChangeType::Insert, {}, V{s("R2"), s("N2")}), false, {}, {}},
        {"a branch deletes another branch's document", "AGE1", delta(ChangeType::Delete, V{s("R4"), s("D4")}, {}), false, {}, {}},
        {"a branch moves a document of its pickup to another branch's", "AGE1",
         delta(ChangeType::Update, V{s("R3"), s("D3")}, V{s("R4"), s("D3")}), false, {}, {}},
        {"a branch takes another branch's document to its pickup", "AGE1",
         delta(ChangeType::Update, V{s("R2"), s("D2")}, V{s("R1"), s("D2")}), false, {}, {}},
        {"the other branch adds a document to its own pickup", "AGE2", delta(ChangeType::Insert, {}, V{s("R4"), s("N4")}), true, {},
         s("R4/N4")},
        {"a customer adds a document to its own pickup", "CLI1", delta(ChangeType::Insert, {}, V{s("R1"), s("N5")}), false, {}, {}},
        {"a customer deletes its own pickup's document", "CLI1", delta(ChangeType::Delete, V{s("R1"), s("D1")}, {}), false, {}, {}},
        {"a document over its 18 characters", "AGE1", delta(ChangeType::Insert, {}, V{s("R1"), s("1234567890123456789")}), false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from the documents stored now, not from the seed, because earlier cases have
        // changed them. The first case turns the four seeded documents into five by adding R1/N1.
        QStringList expected = documents();
        if (!c.gone.isEmpty())
            expected.removeAll(c.gone);
        if (!c.added.isEmpty())
            expected.append(c.added);
        // An added document was appended at the end, so the list is put back in the order that
        // documents() returns.
        expected.sort();
        const QStringList before = documents();
        ServerTestClient client(server);
        ASSERT_TRUE(logIn(client, QLatin1String(c.who)));
        // One change was sent, so one result must come back before its status can be read.
        const QList<dataset::ChangeResult> results =
            dataset::TableStream::readResults(*client.mantenimientos->UpdateData(dataset::TableStream::writeDelta(c.delta)));
        ASSERT_EQ(results.size(), 1);
        EXPECT_EQ(results[0].status, c.allowed ? ChangeStatus::Resolved : ChangeStatus::Failed) << results[0].message.toStdString();
        // The whole table is compared, so a refused change that still wrote something, or an
        // accepted one that touched another pickup's document, fails here.
        EXPECT_EQ(documents(), c.allowed ? expected : before);
    }
}
