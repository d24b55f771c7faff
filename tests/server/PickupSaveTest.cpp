// The stand-in's pickup save (GrabaRecogida) and a pickup's delete by a delta keep the session's
// rights: a refused call stores nothing in any table, the creator is the session's, and the
// pickup-level refusals are the ones the client reads.
#include "tests/support/PickupSeed.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/DataParameterArray.h"
#include "service/IntegerArray.h"
#include "service/RecDestinosOutStructArray.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>

#include <latch>
#include <thread>
#include <vector>

using dataset::ChangeType;
using dataset::Field;
using dataset::FieldType;
using dataset::MemTable;
using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// The pickup seed with a town map of two branches (28101 of 000001, 28102 of 000002), branch
// 000004 of 000001's regional centre, the first and read states of the general variables, a holiday, and
// pickups to judge the roads by: 0000000103 to 0000000106 requested by 000001 (a read state, a
// courier's read state, read marks without a read state, nothing read), 0000000107 charged to
// and requested by 000004, 0000000108 of 000001 for 000002 not yet validated, 0000000109 of
// CLI1's other department, and the Tralvo 0000000202 charged to 000001, requested by 000002.
const QString saveSeed = servertest::shipmentSeed + servertest::pickupSeed + s(
    "login\tcr\tkind=user\tcod=ADMCR\tpass=x\tage=000001\ttipo=2\n"
    "row\tAGENCIAS\tV_COD=000004\tV_NOM=Cuarta\tV_COD_CR=CR0001\tB_PROPIA=1\n"
    "row\tCONS_POBLA\tI_COD=101\tV_POB=Uno\tV_COD_PRO=28\tV_CP=28101\tV_COD_AGE=000001\n"
    "row\tCONS_POBLA\tI_COD=102\tV_POB=Dos\tV_COD_PRO=45\tV_CP=28102\tV_COD_AGE=000002\n"
    "row\tCONS_VAR_GEN\tV_NOM=EstAltaRec\tV_VALOR=ALR\tV_TIPO=TEXTO\n"
    "row\tCONS_VAR_GEN\tV_NOM=EstLeido\tV_VALOR=LEI\tV_TIPO=TEXTO\n"
    "row\tCONS_VAR_GEN\tV_NOM=EstLeidoRep\tV_VALOR=LRP\tV_TIPO=TEXTO\n"
    "row\tDIAS_FESTIVOS\tD_FECHA=2025-01-06T00:00:00\n"
    "row\tRECOGIDAS\tV_COD=0000000103\tV_COD_AGE_CARGO=000001\tV_COD_AGE_SOL=000001\tB_VALIDADA=1\tB_LEIDA=0\tB_LEIDA_REP=0\n"
    "row\tREC_ESTADOS\tV_COD_REC=0000000103\tI_ID=1\tV_COD_TIPO_EST=LEI\tB_ULT=1\n"
    "row\tRECOGIDAS\tV_COD=0000000104\tV_COD_AGE_CARGO=000001\tV_COD_AGE_SOL=000001\tB_VALIDADA=1\n"
    "row\tREC_ESTADOS\tV_COD_REC=0000000104\tI_ID=1\tV_COD_TIPO_EST=ALR\tB_ULT=0\n"
    "row\tREC_ESTADOS\tV_COD_REC=0000000104\tI_ID=2\tV_COD_TIPO_EST=LRP\tB_ULT=1\n"
    "row\tRECOGIDAS\tV_COD=0000000105\tV_COD_AGE_CARGO=000001\tV_COD_AGE_SOL=000001\tB_VALIDADA=1\tB_LEIDA=1\tB_LEIDA_REP=1\n"
    "row\tREC_ESTADOS\tV_COD_REC=0000000105\tI_ID=1\tV_COD_TIPO_EST=ALR\tB_ULT=1\n"
    "row\tRECOGIDAS\tV_COD=0000000106\tV_COD_AGE_CARGO=000002\tV_COD_AGE_DES=000001\tV_COD_AGE_SOL=000001\tB_VALIDADA=1\n"
    "row\tRECOGIDAS\tV_COD=0000000107\tV_COD_AGE_CARGO=000004\tV_COD_AGE_SOL=000004\tB_VALIDADA=1\n"
    "row\tRECOGIDAS\tV_COD=0000000108\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_DES=000002\tV_COD_AGE_SOL=000001"
    "\tB_VALIDADA=0\tV_CP_ORI=28101\n"
    "row\tRECOGIDAS\tV_COD=0000000109\tV_COD_AGE_CARGO=000001\tV_COD_AGE_SOL=000001\tV_COD_CLI=CLI1\tV_COD_CLI_DEP=DEP2\tB_VALIDADA=1"
    "\tV_CP_ORI=28101\n"
    "row\tREC_TRALVO\tV_COD=0000000202\tV_COD_AGE_CARGO=000001\tV_COD_AGE_SOL=000002\tB_VALIDADA=1\n");

enum class Who { Branch, OtherBranch, Region, Admin, Customer, Department };

using Values = QList<std::pair<QString, core::Variant>>;

using servertest::rowStream;

// A pickup of customer CLI1 as the form sends it: charged to and requested by 000001, from
// 28101 to 28102, dated a fixed day; changes by name, added when new.
Values pickup(const Values& changes = {})
{
    Values values{{s("V_COD"), s(" ")},
                  {s("V_COD_AGE_CARGO"), s("000001")},
                  {s("V_COD_AGE_SOL"), s("000001")},
                  {s("V_COD_CLI"), s("CLI1")},
                  {s("V_COD_CLI_DEP"), core::Variant::null()},
                  {s("V_NOM_ORI"), s("Remitente")},
                  {s("V_CP_ORI"), s("28101")},
                  {s("V_POB_ORI"), s("Uno")},
                  {s("V_CP_DES"), s("28102")},
                  {s("V_OBS"), s("Frágil")},
                  {s("B_VALIDADA"), true},
                  {s("B_SABADO"), false},
                  {s("D_FEC_REC"), core::Variant(core::DateTime::fromDate(QDate(2025, 12, 9)))}};
    for (const auto& change : changes) {
        const auto it = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == change.first; });
        if (it != values.end())
            it->second = change.second;
        else
            values.append(change);
    }
    return values;
}

struct Saved {
    QString exception; // the server exception's class, empty when none
    QString message;
    bool result = false;
    int codError = 0;
    QString cod;
};

class PickupSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(clients[int(Who::Branch)]->loginSimple(s("USU1"), s("secreto")));
        ASSERT_TRUE(clients[int(Who::OtherBranch)]->loginSimple(s("USU2"), s("x")));
        ASSERT_TRUE(clients[int(Who::Region)]->loginSimple(s("ADMCR"), s("x")));
        ASSERT_TRUE(clients[int(Who::Admin)]->loginSimple(s("ADM"), s("x")));
        ASSERT_TRUE(clients[int(Who::Customer)]->loginCustomer(s("000001"), s("CLI1"), s("c")));
        ASSERT_TRUE(clients[int(Who::Department)]->loginDepartment(s("000001"), s("CLI1"), s("DEP1"), s("d")));
    }

    ServerTestClient& client(Who who) { return *clients[int(who)]; }

    // GrabaRecogida of the pickup row with a notices and a references row and, when given, one
    // destination, as the session of who.
    Saved save(Who who, const QString& reserved, const Values& row, const Values& destination = {}, const QList<int>& deleted = {})
    {
        const QString table = s("RECOGIDAS");
        const QString code = row.value(0).second.toString();
        Saved out;
        int idNoAdm = 0, codErrorEst = 0;
        core::DateTime alta;
        QString guid, tipo, ageOri, proOri, ageDes, proDes, env;
        double porte = 0;
        std::optional<RecDestinosOutStructArray> destinos;
        IntegerArray borrados;
        for (const int id : deleted)
            borrados.AddValue(id);
        out.exception = servertest::serverException(
            [&] {
                out.result = client(who).mantenimientos->GrabaRecogida(
                    reserved, QString(), false, rowStream(table, row), rowStream(s("REC_AVISOS"), {{s("V_COD_REC"), code}}),
                    rowStream(s("REC_REF"), {{s("V_COD_REC"), code}, {s("V_REF_2"), s("R2")}}),
                    destination.isEmpty() ? std::optional<QByteArray>() : rowStream(s("REC_DESTINOS"), destination), borrados, table,
                    false, out.codError, idNoAdm, codErrorEst, out.cod, alta, guid, tipo, ageOri, proOri, ageDes, proDes, porte,
                    destinos, env);
            },
            &out.message);
        return out;
    }

    // The delete of a pickup by the change log, as who; empty when applied, else its message.
    QString remove(Who who, const QString& code, const QString& table = s("RECOGIDAS"))
    {
        dataset::Delta delta;
        delta.tableName = table;
        delta.fields = {Field(s("V_COD"), FieldType::String, 10, dataset::FieldFlag::Key)};
        dataset::DeltaChange change;
        change.id = 1;
        change.type = ChangeType::Delete;
        change.oldValues = {code};
        delta.changes.append(change);
        QString message;
        const QString error = servertest::serverException(
            [&] {
                const QByteArray results = *client(who).mantenimientos->UpdateData(dataset::TableStream::writeDelta(delta));
                for (const dataset::ChangeResult& r : dataset::TableStream::readResults(results))
                    if (r.status != dataset::ChangeStatus::Resolved)
                        message = r.message;
            },
            &message);
        return error.isEmpty() ? message : error + u": " + message;
    }

    QString dump() const { return testsupport::storedDump(database); }
    QString stored(const QString& sql) const { return QString::fromUtf8(testsupport::storedBlob(database, sql)); }

    testsupport::TempDir dir;
    const QString database = dir.file(s("pickups.db"));
    VeldaServer server{[this] {
        VeldaServer::Options o;
        o.seed = saveSeed;
        o.arguments = {s("--database"), database};
        // A change of the schema between two saves, run by the administrator.
        o.procedures = s("procedure\tPA_PRUEBA_ESQUEMA\nout\tiHecho\tinteger\n"
                         "sql\tALTER TABLE REC_REF ADD COLUMN V_PRUEBA TEXT\nsql\tDROP INDEX IF EXISTS UX_REC_AVISOS_GUID\n"
                         "sql\tSELECT 1 AS iHecho\n");
        return o;
    }()};
    std::array<std::unique_ptr<ServerTestClient>, 6> clients{
        std::make_unique<ServerTestClient>(server), std::make_unique<ServerTestClient>(server), std::make_unique<ServerTestClient>(server),
        std::make_unique<ServerTestClient>(server), std::make_unique<ServerTestClient>(server), std::make_unique<ServerTestClient>(server)};
};

} // namespace

// A save of a pickup the session may not write, changed or new, fails with the gate's error and
// leaves every table as it was: the pickup, its notices, references and destinations.
TEST_F(PickupSaveTest, ASaveOutsideTheSessionsRightsIsRefusedAndStoresNothing)
{
    const struct {
        const char* what;
        Who who;
        Values row;
        Values destination = {};
        QList<int> deleted = {};
    } cases[] = {
        {"a branch changes another branch's pickup", Who::Branch,
         pickup({{s("V_COD"), s("0000000102")}, {s("V_COD_AGE_CARGO"), s("000002")}, {s("V_COD_AGE_SOL"), s("000002")}})},
        {"a branch deletes a destination of another branch's pickup", Who::Branch,
         pickup({{s("V_COD"), s("0000000102")}, {s("V_COD_AGE_CARGO"), s("000002")}}), {}, {1}},
        {"a branch takes another branch's pickup as its own", Who::Branch, pickup({{s("V_COD"), s("0000000102")}}),
         {{s("V_COD_REC"), s("0000000102")}, {s("I_ID"), -1}, {s("V_CP"), s("28101")}}},
        {"the destination branch changes a pickup not yet validated", Who::OtherBranch,
         pickup({{s("V_COD"), s("0000000108")}, {s("B_VALIDADA"), false}})},
        {"a customer changes another customer's pickup", Who::Customer,
         pickup({{s("V_COD"), s("0000000102")}, {s("V_COD_AGE_CARGO"), s("000002")}, {s("V_COD_CLI"), s("CLI3")}})},
        {"a customer changes its pickup into another customer's", Who::Customer,
         pickup({{s("V_COD"), s("0000000101")}, {s("V_COD_CLI"), s("CLI2")}})},
        {"a customer adds a destination to another customer's pickup", Who::Customer,
         pickup({{s("V_COD"), s("0000000102")}, {s("V_COD_AGE_CARGO"), s("000002")}, {s("V_COD_CLI"), s("CLI3")}}),
         {{s("V_COD_REC"), s("0000000102")}, {s("I_ID"), -1}, {s("V_CP"), s("28101")}}},
        {"a department changes its customer's pickup of another department", Who::Department,
         pickup({{s("V_COD"), s("0000000109")}, {s("V_COD_CLI_DEP"), s("DEP2")}})},
        {"a customer enters a pickup of another customer", Who::Customer, pickup({{s("V_COD_CLI"), s("CLI2")}})},
        {"a department enters one of another department", Who::Department, pickup({{s("V_COD_CLI_DEP"), s("DEP2")}})},
        {"a branch enters a pickup wholly of another branch", Who::Branch,
         pickup({{s("V_COD_AGE_CARGO"), s("000002")}, {s("V_COD_AGE_SOL"), s("000002")}, {s("V_CP_ORI"), s("28102")},
                 {s("V_POB_ORI"), s("Dos")}})},
        {"a branch enters an unvalidated pickup charged to another branch", Who::Branch,
         pickup({{s("V_COD_AGE_CARGO"), s("000002")}, {s("B_VALIDADA"), false}})},
        {"a branch enters a pickup whose remarks pass their column", Who::Branch, pickup({{s("V_OBS"), QString(2000, u'x')}})},
        {"a branch enters a destination whose remarks pass their column", Who::Branch, pickup(),
         {{s("V_COD_REC"), s(" ")}, {s("I_ID"), -1}, {s("V_CP"), s("28101")}, {s("V_OBS"), QString(2000, u'x')}}},
    };
    const QString before = dump();
    int reserved = 500;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Saved r = save(c.who, s("%1").arg(++reserved, 10, 10, QLatin1Char('0')), c.row, c.destination, c.deleted);
        EXPECT_FALSE(r.result);
        EXPECT_FALSE(r.exception.isEmpty()) << "code " << r.codError;
        EXPECT_TRUE(r.message.contains(u"No right") || r.message.contains(u"The value of V_OBS")) << r.message.toStdString();
        EXPECT_EQ(dump(), before) << "nothing of a refused save is stored";
    }
}

// Each kind enters a pickup of its own with a destination and then changes it: the creator and
// the creation time are the session's and the server's whatever the row names, and a change keeps
// them.
TEST_F(PickupSaveTest, ASessionSavesItsOwnPickupAsItselfWhateverCreatorTheRowNames)
{
    const Values forged{{s("V_COD_USU_ALTA"), s("OTRO")},
                        {s("V_COD_AGE_ALTA"), s("000002")},
                        {s("V_COD_CLI_ALTA"), s("CLI9")},
                        {s("V_COD_CLI_DEP_ALTA"), s("DEPX")},
                        {s("D_FEC_HORA_ALTA"), core::Variant(core::DateTime::fromDate(QDate(2000, 1, 1)))}};
    const struct {
        Who who;
        Values own;
        const char* creator; // user|branch|customer|department as stored
    } cases[] = {
        {Who::Branch, {}, "USU1|000001||"},
        {Who::Customer, {}, "||CLI1|"},
        {Who::Department, {{s("V_COD_CLI_DEP"), s("DEP1")}}, "||CLI1|DEP1"},
    };
    int reserved = 600;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.who));
        const Saved nueva = save(c.who, s("%1").arg(++reserved, 10, 10, QLatin1Char('0')), pickup(c.own + forged),
                                 {{s("V_COD_REC"), s(" ")}, {s("I_ID"), -1}, {s("V_CP"), s("28101")}, {s("V_NOM"), s("Destino")}});
        ASSERT_TRUE(nueva.exception.isEmpty()) << nueva.message.toStdString();
        ASSERT_TRUE(nueva.result) << "code " << nueva.codError;
        const QString creator = s("SELECT coalesce(V_COD_USU_ALTA, '') || '|' || coalesce(V_COD_AGE_ALTA, '') || '|' || "
                                  "coalesce(V_COD_CLI_ALTA, '') || '|' || coalesce(V_COD_CLI_DEP_ALTA, '') || '|' || "
                                  "(D_FEC_HORA_ALTA > 40000) || '|' || V_NOM_ORI FROM RECOGIDAS WHERE V_COD = '%1'")
                                    .arg(nueva.cod);
        EXPECT_EQ(stored(creator), s(c.creator) + s("|1|Remitente"));
        EXPECT_EQ(stored(s("SELECT count(*) FROM REC_DESTINOS WHERE V_COD_REC = '%1'").arg(nueva.cod)), s("1"));
        // Its first state, the session's too, stamped with a row version after the pickup's.
        const QString state = s("SELECT count(*) || '|' || group_concat(E.I_ID || '|' || E.V_COD_TIPO_EST || '|' || E.B_ULT || '|' || "
                                "coalesce(E.V_COD_USU_ALTA, '') || '|' || coalesce(E.V_COD_AGE_ALTA, '') || '|' || "
                                "coalesce(E.V_COD_CLI_ALTA, '') || '|' || coalesce(E.V_COD_CLI_DEP_ALTA, '') || '|' || "
                                "(E.D_FEC_HORA_ALTA > 40000) || '|' || (length(E.U_GUID) = 38) || '|' || (E.RV_VERSION > R.RV_VERSION)) "
                                "FROM REC_ESTADOS AS E JOIN RECOGIDAS AS R ON R.V_COD = E.V_COD_REC WHERE E.V_COD_REC = '%1'")
                                  .arg(nueva.cod);
        EXPECT_EQ(stored(state), s("1|1|ALR|1|") + s(c.creator) + s("|1|1|1"));

        const Values otro{{s("V_COD_USU_ALTA"), s("OTRO2")}, {s("V_COD_CLI_ALTA"), s("CLI8")}, {s("V_NOM_ORI"), s("Cambiado")}};
        const Saved cambio = save(c.who, nueva.cod, pickup(c.own + forged + otro + Values{{s("V_COD"), nueva.cod}}));
        ASSERT_TRUE(cambio.exception.isEmpty()) << cambio.message.toStdString();
        EXPECT_TRUE(cambio.result);
        EXPECT_EQ(stored(creator), s(c.creator) + s("|1|Cambiado"));
        EXPECT_EQ(stored(s("SELECT count(*) FROM REC_ESTADOS WHERE V_COD_REC = '%1'").arg(nueva.cod)), s("1")) << "a change adds no state";
    }
}

// A save sent again after a lost reply answers the pickup stored the first time only to the same
// login: another that names the same reserved code stores a pickup of its own and learns nothing
// of the first.
TEST_F(PickupSaveTest, AResentSaveFindsTheStoredPickupOnlyForTheLoginThatStoredIt)
{
    const QString reserved = s("0000000700");
    const Saved first = save(Who::Branch, reserved, pickup());
    ASSERT_TRUE(first.result) << first.message.toStdString();
    const Saved again = save(Who::Branch, reserved, pickup());
    EXPECT_TRUE(again.result);
    EXPECT_EQ(again.cod, first.cod);
    EXPECT_EQ(stored(s("SELECT count(*) FROM RECOGIDAS WHERE V_NOM_ORI = 'Remitente'")), s("1"));

    const Saved other = save(Who::OtherBranch, reserved,
                             pickup({{s("V_COD_AGE_CARGO"), s("000002")}, {s("V_COD_AGE_SOL"), s("000002")}, {s("V_CP_ORI"), s("28102")},
                                     {s("V_POB_ORI"), s("Dos")}, {s("V_NOM_ORI"), s("Otro remitente")}}));
    ASSERT_TRUE(other.result) << other.message.toStdString();
    EXPECT_NE(other.cod, first.cod);
    EXPECT_EQ(stored(s("SELECT V_NOM_ORI FROM RECOGIDAS WHERE V_COD = '%1'").arg(other.cod)), s("Otro remitente"));
    EXPECT_EQ(save(Who::Branch, reserved, pickup()).cod, first.cod) << "the first login's save is still found";
}

// A reserved code keys the new pickup of the login that stored it: the same rows sent again answer
// that pickup and store nothing, other rows under that code are refused with 2 and store nothing,
// and an empty or blank code is the next code each time, never the pickup saved before; twenty
// sessions of the login saving one pickup under one code at once store it once.
TEST_F(PickupSaveTest, AReservedCodeAnswersOnlyItsOwnSaveAgainAndAnEmptyOneIsAlwaysTheNextCode)
{
    const struct {
        const char* what;
        const char* first;
        const char* again;
        Values changes; // of the second call's row
        int codError;   // of the second call
        bool sameCode;
        int stored;
    } cases[] = {
        {"the same save under its reserved code", "0000000710", "0000000710", {}, 0, true, 1},
        {"other remarks under the used code", "0000000711", "0000000711", {{s("V_OBS"), s("Otra cosa")}}, 2, false, 1},
        {"another date under the used code", "0000000712", "0000000712",
         {{s("D_FEC_REC"), core::Variant(core::DateTime::fromDate(QDate(2025, 12, 10)))}}, 2, false, 1},
        {"an empty code twice", "", "", {}, 0, false, 2},
        {"a blank code twice", "   ", "   ", {}, 0, false, 2},
        {"an empty code after a reserved one", "0000000713", "", {}, 0, false, 2},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString sender = s("Caso %1").arg(++n);
        const Values row{{s("V_NOM_ORI"), sender}};
        const Saved first = save(Who::Branch, s(c.first), pickup(row));
        ASSERT_TRUE(first.result) << first.message.toStdString();
        const QString before = dump();
        const Saved again = save(Who::Branch, s(c.again), pickup(row + c.changes));
        ASSERT_TRUE(again.exception.isEmpty()) << again.message.toStdString();
        EXPECT_EQ(again.result, c.codError == 0);
        EXPECT_EQ(again.codError, c.codError);
        if (c.codError == 0) {
            EXPECT_EQ(again.cod == first.cod, c.sameCode) << again.cod.toStdString();
        }
        if (c.codError != 0 || c.sameCode) {
            EXPECT_EQ(dump(), before) << "nothing stored";
        }
        EXPECT_EQ(stored(s("SELECT count(*) FROM RECOGIDAS WHERE V_NOM_ORI = '%1'").arg(sender)), QString::number(c.stored));
    }

    constexpr int sessions = 20;
    std::vector<std::unique_ptr<ServerTestClient>> racing;
    for (int i = 0; i < sessions; ++i) {
        racing.push_back(std::make_unique<ServerTestClient>(server));
        ASSERT_TRUE(racing.back()->loginSimple(s("USU1"), s("secreto")));
    }
    std::latch start(sessions);
    QStringList codes(sessions);
    std::vector<std::thread> threads;
    for (int i = 0; i < sessions; ++i)
        threads.emplace_back([&, i] {
            ServerTestClient& c = *racing[size_t(i)];
            QString code;
            const Values row{{s("V_NOM_ORI"), s("Carrera")}};
            int idNoAdm = 0, codErrorEst = 0, codError = 0;
            core::DateTime alta;
            QString guid, tipo, ageOri, proOri, ageDes, proDes, env;
            double porte = 0;
            std::optional<RecDestinosOutStructArray> destinos;
            start.arrive_and_wait();
            const QString table = s("RECOGIDAS");
            const bool saved = c.mantenimientos->GrabaRecogida(
                s("0000000720"), QString(), false, rowStream(table, pickup(row)), rowStream(s("REC_AVISOS"), {{s("V_COD_REC"), s(" ")}}),
                rowStream(s("REC_REF"), {{s("V_COD_REC"), s(" ")}, {s("V_REF_2"), s("R2")}}), std::nullopt, IntegerArray(), table, false,
                codError, idNoAdm, codErrorEst, code, alta, guid, tipo, ageOri, proOri, ageDes, proDes, porte, destinos, env);
            codes[i] = saved ? code : s("refused %1").arg(codError);
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(codes, QStringList(sessions, s("0000000720")));
    EXPECT_EQ(stored(s("SELECT count(*) FROM RECOGIDAS WHERE V_NOM_ORI = 'Carrera'")), s("1"));
}

// A pickup goes by a delete in a delta for an administrator, or for its requesting branch's staff
// while it holds no state that the general variables "EstLeido" and "EstLeidoRep" name, whatever
// the read marks say; for no one else, even with the right to delete pickups.
TEST_F(PickupSaveTest, APickupIsDeletedOnlyByItsRequestingBranchWhileNotReadOrByAnAdministrator)
{
    const struct {
        const char* what;
        Who who;
        const char* code;
        bool deleted;
        const char* table = "RECOGIDAS";
    } cases[] = {
        {"its requesting branch, with a read state", Who::Branch, "0000000103", false},
        {"its requesting branch, once read by the courier", Who::Branch, "0000000104", false},
        {"another branch that charges it", Who::OtherBranch, "0000000106", false},
        {"a regional centre, for a branch of its own", Who::Region, "0000000107", false},
        {"its customer", Who::Customer, "0000000101", false},
        {"its department", Who::Department, "0000000101", false},
        {"a branch that neither requested nor charges a Tralvo pickup", Who::Branch, "0000000202", false, "REC_TRALVO"},
        {"its requesting branch, not charging it", Who::Branch, "0000000106", true},
        {"its requesting branch, read marks but no read state", Who::Branch, "0000000105", true},
        {"an administrator, with a read state", Who::Admin, "0000000103", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = dump();
        const QString table = QString::fromLatin1(c.table);
        const QString answer = remove(c.who, s(c.code), table);
        const QString count = stored(s("SELECT count(*) FROM %1 WHERE V_COD = '%2'").arg(table, s(c.code)));
        if (c.deleted) {
            EXPECT_EQ(answer, QString());
            EXPECT_EQ(count, s("0"));
        } else {
            EXPECT_TRUE(answer.contains(u"No right")) << answer.toStdString();
            EXPECT_EQ(dump(), before);
        }
    }
}

// A holiday is code 32; with a cut-off passed, a pickup for today is code 33 and stores nothing,
// and the next working day the server gives saves.
TEST_F(PickupSaveTest, AHolidayIs32AndTodayPastTheCutOffIs33UntilTheNextWorkingDay)
{
    const QString before = dump();
    const Saved festivo = save(Who::Branch, s("0000000801"), pickup({{s("D_FEC_REC"), core::Variant(core::DateTime::fromDate(QDate(2025, 1, 6)))}}));
    EXPECT_FALSE(festivo.result);
    EXPECT_EQ(festivo.codError, 32);
    EXPECT_EQ(dump(), before);

    const core::Variant hoy(core::DateTime::fromDate(QDate::currentDate()));
    server.control(s("pickup-cutoff 00:00"));
    const Saved tarde = save(Who::Branch, s("0000000802"), pickup({{s("D_FEC_REC"), hoy}}));
    EXPECT_FALSE(tarde.result);
    EXPECT_EQ(tarde.codError, 33);
    EXPECT_EQ(dump(), before);

    core::DateTime siguiente;
    client(Who::Branch).consultas->DevuelveSiguienteDiaHabil(hoy.toDateTime(), s("000001"), s("Uno"), s("28101"), s("28"), false, siguiente);
    EXPECT_GT(siguiente.days(), hoy.toDateTime().days());
    const Saved luego = save(Who::Branch, s("0000000802"), pickup({{s("D_FEC_REC"), core::Variant(siguiente)}}));
    EXPECT_TRUE(luego.result) << "code " << luego.codError;

    server.control(s("pickup-cutoff off"));
    const Saved ahora = save(Who::Branch, s("0000000803"), pickup({{s("D_FEC_REC"), hoy}}));
    EXPECT_TRUE(ahora.result) << "without a cut-off, code " << ahora.codError;
}

// Every row a save stores carries a U_GUID of its own and a row version past those handed out
// before it, so that a later refresh finds it; a stored destination that a save removes goes, and
// its U_GUID is noted as deleted with such a version, so that a refresh drops it too.
TEST_F(PickupSaveTest, ASavesRowsAreStampedForTheRefreshAndARemovedDestinationLeavesItsMark)
{
    const auto version = [this] { return stored(s("SELECT value FROM srv_meta WHERE name = 'version'")).toLongLong(); };
    const qint64 before = version();
    const Saved nueva = save(Who::Branch, s("0000000900"), pickup(),
                             {{s("V_COD_REC"), s(" ")}, {s("I_ID"), -1}, {s("V_CP"), s("28101")}, {s("V_NOM"), s("Destino")}});
    ASSERT_TRUE(nueva.result) << nueva.message.toStdString();
    for (const char* table : {"RECOGIDAS", "REC_AVISOS", "REC_REF", "REC_DESTINOS"}) {
        SCOPED_TRACE(table);
        const QString key = s(table) == u"RECOGIDAS" ? s("V_COD") : s("V_COD_REC");
        EXPECT_EQ(stored(s("SELECT count(*) || '|' || count(DISTINCT U_GUID) || '|' || min(RV_VERSION > %1) FROM %2 WHERE %3 = '%4'")
                             .arg(before)
                             .arg(s(table), key, nueva.cod)),
                  s("1|1|1"));
    }
    const QString id = stored(s("SELECT I_ID FROM REC_DESTINOS WHERE V_COD_REC = '%1'").arg(nueva.cod));
    const QString guid = stored(s("SELECT U_GUID FROM REC_DESTINOS WHERE V_COD_REC = '%1'").arg(nueva.cod));
    ASSERT_FALSE(guid.isEmpty());

    const qint64 saved = version();
    const Saved cambio = save(Who::Branch, nueva.cod, pickup({{s("V_COD"), nueva.cod}}), {}, {id.toInt()});
    ASSERT_TRUE(cambio.result) << cambio.message.toStdString();
    EXPECT_EQ(stored(s("SELECT count(*) FROM REC_DESTINOS WHERE V_COD_REC = '%1'").arg(nueva.cod)), s("0"));
    EXPECT_EQ(stored(s("SELECT count(*) FROM srv_borrados WHERE tabla = 'REC_DESTINOS' AND guid = '%1' AND version > %2").arg(guid).arg(saved)),
              s("1"));
    EXPECT_EQ(stored(s("SELECT (RV_VERSION > %1) || '|' || U_GUID FROM RECOGIDAS WHERE V_COD = '%2'").arg(saved).arg(nueva.cod)),
              s("1|") + stored(s("SELECT U_GUID FROM RECOGIDAS WHERE V_COD = '%1'").arg(nueva.cod)))
        << "a change takes a new version and keeps the row's U_GUID";
}

// The save's statements, kept compiled from one save to the next, still store a pickup whole once
// the schema of its tables changed between two saves.
TEST_F(PickupSaveTest, ASaveAfterTheSchemaChangedStoresThePickupWhole)
{
    const Values destino{{s("V_COD_REC"), s(" ")}, {s("I_ID"), -1}, {s("V_CP"), s("28101")}, {s("V_NOM"), s("Destino")}};
    ASSERT_TRUE(save(Who::Branch, s("0000000910"), pickup(), destino).result);
    std::optional<remoting::DataParameterArray> outputs;
    client(Who::Admin).mantenimientos->ExecuteCommandEx(s("PA_PRUEBA_ESQUEMA"), servertest::parameters({}), outputs);
    ASSERT_EQ(stored(s("SELECT count(*) FROM pragma_table_info('REC_REF') WHERE name = 'V_PRUEBA'")), s("1"));
    const Saved despues = save(Who::Branch, s("0000000911"), pickup(), destino);
    ASSERT_TRUE(despues.result) << despues.message.toStdString();
    EXPECT_EQ(stored(s("SELECT (SELECT count(*) FROM RECOGIDAS WHERE V_COD = '%1') || (SELECT count(*) FROM REC_AVISOS WHERE V_COD_REC = '%1')"
                       " || (SELECT V_REF_2 FROM REC_REF WHERE V_COD_REC = '%1') || (SELECT count(*) FROM REC_DESTINOS WHERE V_COD_REC = '%1')")
                         .arg(despues.cod)),
              s("11R21"));
}
