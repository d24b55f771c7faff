// Who may change a pickup on the stand-in: the branch it is charged to edits it, the branches it is
// collected or delivered by only record its courier and shipment, a profile that only looks writes
// nothing, a customer validates nothing and never sets the server's columns. Each refusal leaves
// the database as it was.
#include "tests/support/PickupSeed.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/TableStream.h"
#include "service/IntegerArray.h"
#include "service/RecDestinosOutStructArray.h"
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

// Branch 000001 (USU1) is only the destination of 0000000110 and only the origin of 0000000111,
// both charged to and requested by 000002, and only the requester of 0000000114; 0000000112 is
// wholly its own and 0000000113 its own still to validate, both of customer CLI1. USU3 of 000001
// may only look at the pickups and at those to validate ("SL"). The towns decide the origin and
// destination branches a save stores.
const QString partySeed = servertest::shipmentSeed + servertest::pickupSeed + s(
    "login\tro\tkind=user\tcod=USU3\tnom=Solo Consulta\tpass=x\tage=000001\ttipo=1\n"
    "right\tro\tmenu=bbtnRecogidas\ttipo=SL\n"
    "right\tro\tmenu=bbtnValRec\ttipo=SL\n"
    "row\tCONS_POBLA\tI_COD=101\tV_POB=Uno\tV_COD_PRO=28\tV_CP=28101\tV_COD_AGE=000001\n"
    "row\tCONS_POBLA\tI_COD=102\tV_POB=Dos\tV_COD_PRO=45\tV_CP=28102\tV_COD_AGE=000002\n"
    "row\tRECOGIDAS\tV_COD=0000000110\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_COD_AGE_DES=000001\tV_COD_AGE_SOL=000002"
    "\tV_COD_CLI=CLI3\tV_NOM_ORI=Remite Dos\tV_CP_ORI=28102\tV_POB_ORI=Dos\tV_CP_DES=28101\tV_POB_DES=Uno\tV_OBS=Original\tB_VALIDADA=1\n"
    "row\tRECOGIDAS\tV_COD=0000000111\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000001\tV_COD_AGE_DES=000002\tV_COD_AGE_SOL=000002"
    "\tV_COD_CLI=CLI3\tV_NOM_ORI=Remite Uno\tV_CP_ORI=28101\tV_POB_ORI=Uno\tV_CP_DES=28102\tV_POB_DES=Dos\tV_OBS=Original\tB_VALIDADA=1\n"
    "row\tRECOGIDAS\tV_COD=0000000114\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_COD_AGE_DES=000002\tV_COD_AGE_SOL=000001"
    "\tV_COD_CLI=CLI3\tB_VALIDADA=1\n"
    "row\tRECOGIDAS\tV_COD=0000000112\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_DES=000001\tV_COD_AGE_SOL=000001"
    "\tV_COD_CLI=CLI1\tV_NOM_ORI=Remite Uno\tV_CP_ORI=28101\tV_POB_ORI=Uno\tV_CP_DES=28101\tV_POB_DES=Uno\tV_OBS=Original\tB_VALIDADA=1\n"
    "row\tRECOGIDAS\tV_COD=0000000113\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_DES=000001\tV_COD_AGE_SOL=000001"
    "\tV_COD_CLI=CLI1\tV_NOM_ORI=Remite Uno\tV_CP_ORI=28101\tV_POB_ORI=Uno\tV_CP_DES=28101\tV_POB_DES=Uno\tV_OBS=Original\tB_VALIDADA=0\n");

// The order is an index: client() turns the enumerator into a position in the array of six
// clients, and SetUp logs in one session per enumerator. A new party needs its own client in that
// array and its own login, since the array access checks no bounds.
enum class Party { Branch, Region, Admin, Customer, Department, ReadOnly };

// The row of a stored pickup as the form sends it back, with the changes by name.
Values sent(const char* code, const Values& changes = {})
{
    // The defaults repeat what the seed stores for 0000000110 to 0000000113, so a case differs
    // from the stored pickup by the changes it names. 0000000114 would come out with charge branch
    // 000001 and customer CLI1, which is not how it is seeded; the test reaches it by a delta
    // instead.
    const QString c = s(code);
    const bool onlyDestination = c == u"0000000110";
    const bool onlyOrigin = c == u"0000000111";
    const bool other = onlyDestination || onlyOrigin;
    // V_COD has to stay the first entry, because ACustomersRowsKeepTheServersColumns blanks the
    // code through row[0]. The row carries postcodes and towns but no origin or destination
    // branch: 28102 and Dos as the origin of 0000000110 stand for town 102, which the seed gives
    // to branch 000002.
    Values values{{s("V_COD"), c},
                  {s("V_COD_AGE_CARGO"), s(other ? "000002" : "000001")},
                  {s("V_COD_AGE_SOL"), s(other ? "000002" : "000001")},
                  {s("V_COD_CLI"), s(other ? "CLI3" : "CLI1")},
                  {s("V_NOM_ORI"), s(onlyDestination ? "Remite Dos" : "Remite Uno")},
                  {s("V_CP_ORI"), s(onlyDestination ? "28102" : "28101")},
                  {s("V_POB_ORI"), s(onlyDestination ? "Dos" : "Uno")},
                  {s("V_CP_DES"), s(onlyOrigin ? "28102" : "28101")},
                  {s("V_POB_DES"), s(onlyOrigin ? "Dos" : "Uno")},
                  {s("V_OBS"), s("Original")},
                  {s("B_SABADO"), false},
                  {s("D_FEC_REC"), core::Variant(core::DateTime::fromDate(QDate(2025, 12, 9)))}};
    // A name already in the row is overwritten in place and a new one goes to the end, so no
    // column is sent twice and the last change of a name wins. With B_VALIDADA false and later
    // true among the changes, the first appends the column and the second finds it and leaves it
    // true.
    for (const auto& change : changes) {
        const auto it = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == change.first; });
        if (it != values.end())
            it->second = change.second;
        else
            values.append(change);
    }
    return values;
}

// Members are built from top to bottom and destroyed in reverse: the directory gives the database
// path, the server starts on that path and the clients need the running server. Keep this order
// when adding members. googletest builds a new fixture for each TEST_F, so the two tests share no
// data.
class PickupPartyRightsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A login that fails ends SetUp, and googletest then skips the test body, so a case never
        // takes a missing session for a refusal of rights.
        ASSERT_TRUE(client(Party::Branch).loginSimple(s("USU1"), s("secreto")));
        ASSERT_TRUE(client(Party::Region).loginSimple(s("ADMCR"), s("x")));
        ASSERT_TRUE(client(Party::Admin).loginSimple(s("ADM"), s("x")));
        ASSERT_TRUE(client(Party::Customer).loginCustomer(s("000001"), s("CLI1"), s("c")));
        ASSERT_TRUE(client(Party::Department).loginDepartment(s("000001"), s("CLI1"), s("DEP1"), s("d")));
        ASSERT_TRUE(client(Party::ReadOnly).loginSimple(s("USU3"), s("x")));
    }

    ServerTestClient& client(Party who) { return *clients[size_t(who)]; }

    // GrabaRecogida of the row alone, validating or not: "saved", else the server's message.
    QString save(Party who, const Values& row, bool validating = false)
    {
        const QString table = s("RECOGIDAS");
        // Of these output arguments the helper reads codError alone. It starts at 0, so a call
        // that returned false without setting it would answer "code 0".
        int codError = 0, idNoAdm = 0, codErrorEst = 0;
        core::DateTime alta;
        QString cod, guid, tipo, ageOri, proOri, ageDes, proDes, env;
        double porte = 0;
        std::optional<RecDestinosOutStructArray> destinos;
        bool result = false;
        QString message;
        // The helper returns the kind of error as text, empty when nothing was thrown, and puts
        // the server's words in message. The result is assigned inside the lambda and stays false
        // if the call throws.
        const QString error = servertest::serverException(
            [&] {
                result = client(who).mantenimientos->GrabaRecogida(QString(), QString(), false, servertest::rowStream(table, row), std::nullopt,
                                                                   std::nullopt, std::nullopt, IntegerArray(), table, validating, codError,
                                                                   idNoAdm, codErrorEst, cod, alta, guid, tipo, ageOri, proOri, ageDes,
                                                                   proDes, porte, destinos, env);
            },
            &message);
        // A call that returns false without throwing answers "code" and its number. That text
        // meets neither outcome of the case table, being no success word and holding no refusal
        // text, so an ordinary failure of the save cannot pass for a refusal of rights.
        return !error.isEmpty() ? message : result ? s("saved") : s("code %1").arg(codError);
    }

    // A delta of one change on the table (RECOGIDAS unless named) as who: "applied", else its message.
    QString delta(Party who, dataset::ChangeType type, const Values& key, const Values& values = {}, const char* table = "RECOGIDAS")
    {
        dataset::Delta d;
        d.tableName = s(table);
        dataset::DeltaChange change;
        change.id = 1;
        change.type = type;
        // Key columns carry their value on both sides, changed columns a null as old value.
        // Recording courier REP01 on 0000000111 gives the fields V_COD and V_COD_REP, the old
        // values 0000000111 and null, and the new values 0000000111 and REP01. The values must
        // follow the order of the fields, which is why one loop fills all three lists.
        for (const auto& [name, value] : key + values) {
            d.fields.append(dataset::Field(name, dataset::FieldType::String, 10, dataset::FieldFlag::Key));
            change.oldValues.append(key.contains({name, value}) ? value : core::Variant::null());
            change.newValues.append(value);
        }
        // The side that does not apply is emptied after the common loop. Deleting 0000000110
        // therefore sends its code as the one old value and no new values, while an insert sends
        // new values alone.
        if (type == dataset::ChangeType::Delete)
            change.newValues.clear();
        if (type == dataset::ChangeType::Insert)
            change.oldValues.clear();
        d.changes.append(change);
        const QString refusal = servertest::deltaRefusal(client(who), d);
        return refusal.isEmpty() ? s("applied") : refusal;
    }

    // The call returns nothing, so the absence of an exception is the sign of success. The whole
    // list of codes goes in one call.
    QString validate(Party who, const QStringList& codes)
    {
        QString message;
        const QString error =
            servertest::serverException([&] { client(who).mantenimientos->ValidaRecogidas(servertest::strings(codes)); }, &message);
        return error.isEmpty() ? s("validated") : message;
    }

    // The dump is taken by the path of the database file and not through a session, so no party's
    // rights narrow what is compared.
    QString dump() const { return testsupport::storedDump(database); }
    // The query has to yield a single text, which is why the callers join several columns with ||.
    QString column(const char* sql) const { return QString::fromUtf8(testsupport::storedBlob(database, s(sql))); }

    testsupport::TempDir dir;
    const QString database = dir.file(s("party.db"));
    // The lambda is called at once to build the options. Its --database argument names the same
    // file that dump() and column() read, which is how they see what the server has stored.
    VeldaServer server{[this] {
        VeldaServer::Options o;
        o.seed = partySeed;
        o.arguments = {s("--database"), database};
        return o;
    }()};
    std::array<std::unique_ptr<ServerTestClient>, 6> clients{
        std::make_unique<ServerTestClient>(server), std::make_unique<ServerTestClient>(server), std::make_unique<ServerTestClient>(server),
        std::make_unique<ServerTestClient>(server), std::make_unique<ServerTestClient>(server), std::make_unique<ServerTestClient>(server)};
};

} // namespace

// Each write a party's roles do not give it is refused and stores nothing; each one they give is
// stored. The cases run in order on one database, the allowed ones changing only their own row.
TEST_F(PickupPartyRightsTest, EachPartyChangesOnlyThePickupsAndColumnsItsRolesGiveIt)
{
    // The save is wrapped and not run here: the table below is built completely before the first
    // case, and the loop needs a dump taken just before each call. The row is moved into the inner
    // lambda, so it lives as long as the case.
    const auto saves = [this](Party who, Values row, bool validating = false) {
        return [this, who, row = std::move(row), validating] { return save(who, row, validating); };
    };
    // Some cases depend on their place. The administrator's hand-over gives 0000000111 to branch
    // 000001, so it comes after the cases in which that branch is merely its origin. 0000000113 is
    // validated last, since the refused validations before it need a pickup that is still pending.
    const struct {
        const char* what;
        std::function<QString()> call;
        bool stored;
    } cases[] = {
        {"the destination branch names itself the charge branch", saves(Party::Branch, sent("0000000110", {{s("V_COD_AGE_CARGO"), s("000001")}})),
         false},
        {"the destination branch changes the remarks", saves(Party::Branch, sent("0000000110", {{s("V_OBS"), s("Mía")}})), false},
        {"the destination branch gives the pickup to another customer", saves(Party::Branch, sent("0000000110", {{s("V_COD_CLI"), s("CLI1")}})),
         false},
        {"the destination branch names itself the requesting branch",
         saves(Party::Branch, sent("0000000110", {{s("V_COD_AGE_SOL"), s("000001")}})), false},
        {"the destination branch names itself the requester by a delta",
         [this] {
             // The same change as in the case above, now as a delta of one column, so that the
             // rule is checked on both ways into the table.
             return delta(Party::Branch, dataset::ChangeType::Update, {{s("V_COD"), s("0000000110")}}, {{s("V_COD_AGE_SOL"), s("000001")}});
         },
         false},
        {"the destination branch deletes it", [this] { return delta(Party::Branch, dataset::ChangeType::Delete, {{s("V_COD"), s("0000000110")}}); },
         false},
        {"the origin branch changes the sender", saves(Party::Branch, sent("0000000111", {{s("V_NOM_ORI"), s("Otro remitente")}})), false},
        {"the origin branch records the pickup's courier",
         [this] {
             return delta(Party::Branch, dataset::ChangeType::Update, {{s("V_COD"), s("0000000111")}}, {{s("V_COD_REP"), s("REP01")}});
         },
         true},
        {"the destination branch records the pickup's courier",
         [this] {
             // This courier stays on 0000000110 and is read again by the final check of the test.
             return delta(Party::Branch, dataset::ChangeType::Update, {{s("V_COD"), s("0000000110")}}, {{s("V_COD_REP"), s("REP01")}});
         },
         true},
        {"the requesting branch alone opens an incident",
         [this] {
             // Branch 000001 requested 0000000114 but neither collects, delivers nor is charged
             // for it, and requesting alone is no role that opens incidents.
             return delta(Party::Branch, dataset::ChangeType::Insert, {{s("V_COD_REC"), s("0000000114")}, {s("I_ID"), s("1")}},
                          {{s("V_COD_TIPO_INC"), s("A")}}, "REC_INCIDENCIAS");
         },
         false},
        {"the destination branch records the proof of the collection",
         [this] {
             // The destination may record the courier but not the proof of collection; the same
             // insert by the origin branch on 0000000111 is accepted further down.
             return delta(Party::Branch, dataset::ChangeType::Insert, {{s("V_COD_REC"), s("0000000110")}}, {{s("V_NOM"), s("Recibe")}}, "REC_POD");
         },
         false},
        {"the origin branch opens an incident",
         [this] {
             return delta(Party::Branch, dataset::ChangeType::Insert, {{s("V_COD_REC"), s("0000000111")}, {s("I_ID"), s("1")}},
                          {{s("V_COD_TIPO_INC"), s("A")}}, "REC_INCIDENCIAS");
         },
         true},
        {"the origin branch records the proof of the collection",
         [this] {
             return delta(Party::Branch, dataset::ChangeType::Insert, {{s("V_COD_REC"), s("0000000111")}}, {{s("V_NOM"), s("Recibe")}}, "REC_POD");
         },
         true},
        {"the charge branch changes its remarks", saves(Party::Branch, sent("0000000112", {{s("V_OBS"), s("Cambiada")}})), true},
        {"the charge branch hands it to another branch", saves(Party::Branch, sent("0000000112", {{s("V_COD_AGE_CARGO"), s("000002")}})),
         false},
        {"a profile that only looks changes the remarks", saves(Party::ReadOnly, sent("0000000112", {{s("V_OBS"), s("Consulta")}})), false},
        {"a profile that only looks validates", [this] { return validate(Party::ReadOnly, {s("0000000113")}); }, false},
        {"a customer validates its own pickup", [this] { return validate(Party::Customer, {s("0000000113")}); }, false},
        {"a customer saves its own pickup validating it", saves(Party::Customer, sent("0000000113"), true), false},
        {"a department validates its customer's pickup", [this] { return validate(Party::Department, {s("0000000113")}); }, false},
        {"the regional centre of the destination changes the remarks", saves(Party::Region, sent("0000000110", {{s("V_OBS"), s("Región")}})),
         true},
        {"the regional centre hands it to its own branch",
         saves(Party::Region, sent("0000000110", {{s("V_OBS"), s("Región")}, {s("V_COD_AGE_CARGO"), s("000001")}})), false},
        {"the administrator hands it to another branch", saves(Party::Admin, sent("0000000111", {{s("V_COD_AGE_CARGO"), s("000001")}})), true},
        {"the charge branch validates", [this] { return validate(Party::Branch, {s("0000000113")}); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = dump();
        const QString answer = c.call();
        // Whichever helper made the call, its one success word counts, and the result must agree
        // with the case's flag in both directions.
        EXPECT_EQ(answer == u"saved" || answer == u"applied" || answer == u"validated", c.stored) << answer.toStdString();
        if (c.stored) {
            // A success word alone is not enough: the stored data must have changed too. A case
            // that sent exactly what is already stored would fail here.
            EXPECT_NE(dump(), before);
        } else {
            // The refusal has to be one of these two texts, so a malformed row or delta that fails
            // for another reason does not count as a refusal.
            EXPECT_TRUE(answer.contains(u"No right") || answer.contains(u"none the session sees")) << answer.toStdString();
            EXPECT_EQ(dump(), before) << "nothing of a refused write is stored";
        }
    }
    // The text reads as charge branch 000002, requesting branch 000002, customer CLI3, remarks
    // Región and courier REP01. The remarks come from the regional centre's save and the courier
    // from the earlier delta: that later save sends no V_COD_REP and must leave the stored one
    // standing.
    EXPECT_EQ(column("SELECT V_COD_AGE_CARGO || V_COD_AGE_SOL || V_COD_CLI || V_OBS || V_COD_REP FROM RECOGIDAS WHERE V_COD = '0000000110'"),
              s("000002000002CLI3RegiónREP01"));
}

// A customer's or department's rows never set the pickup's validation, read marks, courier or
// generated shipment: a new pickup takes the server's values, a change keeps the stored ones,
// whether sent through the save or by a delta.
TEST_F(PickupPartyRightsTest, ACustomersRowsKeepTheServersColumns)
{
    // The values are chosen against what the server stores by itself: B_VALIDADA is false where a
    // new pickup of this customer ends up validated, and the others claim a reading, a courier and
    // a shipment it does not have.
    const Values forged{{s("B_VALIDADA"), false},       {s("B_LEIDA"), true},           {s("B_LEIDA_REP"), true},
                        {s("V_COD_REP"), s("REP01")},   {s("V_COD_ENV"), s("0000010000010000000001")}};
    // Joining a null with || makes the whole text null, so each column is replaced by a dash when
    // it has no value. The result always shows the five columns in this order.
    const QString server = s("coalesce(B_VALIDADA, '-') || coalesce(B_LEIDA, '-') || coalesce(B_LEIDA_REP, '-') || coalesce(V_COD_REP, '-') "
                             "|| coalesce(V_COD_ENV, '-')");
    for (const Party who : {Party::Customer, Party::Department}) {
        SCOPED_TRACE(who == Party::Customer ? "customer" : "department");
        Values row = sent("0000000112", forged);
        // A blank code asks the save for a new pickup; with the code left in, the row would change
        // 0000000112 instead.
        row[0].second = s(" ");
        if (who == Party::Department)
            row.append({s("V_COD_CLI_DEP"), s("DEP1")});
        ASSERT_EQ(save(who, row), s("saved"));
        // The highest rowid is the row just inserted. In "100--" the 1 is B_VALIDADA, the two
        // zeros are the read marks and the dashes are the courier and the shipment.
        EXPECT_EQ(column(qPrintable(s("SELECT %1 FROM RECOGIDAS ORDER BY rowid DESC LIMIT 1")
                                        .arg(server))),
                  s("100--")) << "a new pickup: validated, as its customer asks for no validation, unread, without courier or shipment";
    }
    // The forged list already holds B_VALIDADA as false; the entry added after it wins in sent(),
    // so here the customer claims that its pending pickup is validated.
    EXPECT_EQ(save(Party::Customer, sent("0000000113", forged + Values{{s("B_VALIDADA"), true}})), s("saved"));
    // The delta is accepted as a whole although two of its three changes are not taken over: the
    // server's columns are kept silently and are no ground for a refusal.
    EXPECT_EQ(delta(Party::Customer, dataset::ChangeType::Update, {{s("V_COD"), s("0000000113")}},
                    {{s("B_VALIDADA"), s("1")}, {s("V_COD_REP"), s("REP01")}, {s("V_OBS"), s("Del cliente")}}),
              s("applied"));
    // The seed gives 0000000113 a B_VALIDADA of 0 and none of the other four columns, hence a 0
    // and four dashes before the remarks.
    EXPECT_EQ(column(qPrintable(s("SELECT %1 || V_OBS FROM RECOGIDAS WHERE V_COD = '0000000113'").arg(server))), s("0----Del cliente"))
        << "the stored pickup keeps the server's columns and takes the customer's remarks";
}
