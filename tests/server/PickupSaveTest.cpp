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
#include <QtCore/QSet>

#include <functional>
#include <latch>
#include <limits>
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
// CLI1's other department, and the Tralvo 0000000202 charged to 000001, requested by 000002; USU1
// enters standing pickups of the active branch 000001 and service type 24.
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
    "row\tREC_TRALVO\tV_COD=0000000202\tV_COD_AGE_CARGO=000001\tV_COD_AGE_SOL=000002\tB_VALIDADA=1\n"
    "right\tu1\tmenu=bbtnRecFijas\ttipo=LE\n"
    "row\tCONS_AGENCIAS\tV_COD=000001\tV_NOM=Uno\tB_ACTIVA=1\n"
    "row\tCONS_TIPO_SERV\tV_COD=24\tV_DES=24 horas\tB_ACTIVO=1\n");

enum class Who { Branch, OtherBranch, Region, Admin, Customer, Department };

using Values = QList<std::pair<QString, core::Variant>>;

using servertest::rowStream;

// GrabaRecogida of a new pickup of the row with a notices and a references row, under the reserved
// code, on the session of c.
std::pair<int, QString> saveNew(ServerTestClient& c, const QString& reserved, const Values& row)
{
    const QString table = s("RECOGIDAS");
    int idNoAdm = 0, codErrorEst = 0, codError = 0;
    core::DateTime alta;
    QString code, guid, tipo, ageOri, proOri, ageDes, proDes, env;
    double porte = 0;
    std::optional<RecDestinosOutStructArray> destinos;
    const bool saved = c.mantenimientos->GrabaRecogida(reserved, QString(), false, rowStream(table, row),
                                                       rowStream(s("REC_AVISOS"), {{s("V_COD_REC"), s(" ")}}),
                                                       rowStream(s("REC_REF"), {{s("V_COD_REC"), s(" ")}}), std::nullopt, IntegerArray(), table,
                                                       false, codError, idNoAdm, codErrorEst, code, alta, guid, tipo, ageOri, proOri, ageDes,
                                                       proDes, porte, destinos, env);
    return {saved ? 0 : codError == 0 ? -1 : codError, saved ? code : QString()};
}

// The code a session draws from the pickups' counter, padded to ten digits.
QString drawn(ServerTestClient& c)
{
    qint64 value = 0;
    c.mantenimientos->ProxContador(s("RECOGIDAS"), value);
    return s("%1").arg(value, 10, 10, QLatin1Char('0'));
}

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

    // A pickup code who draws from the counter, as the pickup form reserves one.
    QString draw(Who who) { return drawn(client(who)); }

    // A procedure's output as who, "NAME=VALUE", or the server's message when it raised.
    QString procedure(Who who, const char* name, const Values& inputs, const char* output)
    {
        std::optional<remoting::DataParameterArray> outputs;
        QString message;
        const QString error = servertest::serverException(
            [&] { client(who).mantenimientos->ExecuteCommandEx(s(name), servertest::parameters(inputs), outputs); }, &message);
        if (!error.isEmpty())
            return message;
        for (int i = 0; outputs && i < outputs->Count(); ++i)
            if (outputs->ItemAt(i)->Name == QLatin1StringView(output))
                return s(output) + u'=' + outputs->ItemAt(i)->Value.toString();
        return s("no ") + s(output);
    }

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
        return servertest::deltaRefusal(client(who), delta);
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
    QStringList reserved;
    for (const auto& c : cases)
        reserved.append(draw(c.who));
    const QString before = dump();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Saved r = save(c.who, reserved[n++], c.row, c.destination, c.deleted);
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
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.who));
        const Saved nueva = save(c.who, draw(c.who), pickup(c.own + forged),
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
// login: another that names the same reserved code is refused with 2, learns nothing of the first
// and stores nothing, and stores its pickup under a code of its own.
TEST_F(PickupSaveTest, AResentSaveFindsTheStoredPickupOnlyForTheLoginThatStoredIt)
{
    const QString reserved = draw(Who::Branch);
    const Saved first = save(Who::Branch, reserved, pickup());
    ASSERT_TRUE(first.result) << first.message.toStdString();
    EXPECT_EQ(first.cod, reserved);
    const Saved again = save(Who::Branch, reserved, pickup());
    EXPECT_TRUE(again.result);
    EXPECT_EQ(again.cod, first.cod);
    EXPECT_EQ(stored(s("SELECT count(*) FROM RECOGIDAS WHERE V_NOM_ORI = 'Remitente'")), s("1"));

    const Values otro = {{s("V_COD_AGE_CARGO"), s("000002")}, {s("V_COD_AGE_SOL"), s("000002")}, {s("V_CP_ORI"), s("28102")},
                         {s("V_POB_ORI"), s("Dos")}, {s("V_NOM_ORI"), s("Otro remitente")}};
    const QString before = dump();
    const Saved robada = save(Who::OtherBranch, reserved, pickup(otro));
    EXPECT_FALSE(robada.result);
    EXPECT_EQ(robada.codError, 2);
    EXPECT_TRUE(robada.cod.isEmpty());
    EXPECT_EQ(dump(), before);
    const Saved other = save(Who::OtherBranch, draw(Who::OtherBranch), pickup(otro));
    ASSERT_TRUE(other.result) << other.message.toStdString();
    EXPECT_NE(other.cod, first.cod);
    EXPECT_EQ(stored(s("SELECT V_NOM_ORI FROM RECOGIDAS WHERE V_COD = '%1'").arg(other.cod)), s("Otro remitente"));
    EXPECT_EQ(save(Who::Branch, reserved, pickup()).cod, first.cod) << "the first login's save is still found";
}

// A reserved code keys the new pickup of the login that stored it: the same rows sent again answer
// that pickup and store nothing, other rows under that code are refused with 2 and store nothing,
// and an empty code is the counter's next code each time, never the pickup saved before; twenty
// sessions of the login saving one pickup under one code at once store it once.
TEST_F(PickupSaveTest, AReservedCodeAnswersOnlyItsOwnSaveAgainAndAnEmptyOneIsAlwaysTheNextCode)
{
    const struct {
        const char* what;
        bool reserves;    // the first call under a code the login drew, else with none
        bool againSame;   // the second call under the first's code, else with none
        Values changes;   // of the second call's row
        int codError;     // of the second call
        bool sameCode;
        int stored;
    } cases[] = {
        {"the same save under its reserved code", true, true, {}, 0, true, 1},
        {"other remarks under the used code", true, true, {{s("V_OBS"), s("Otra cosa")}}, 2, false, 1},
        {"another date under the used code", true, true, {{s("D_FEC_REC"), core::Variant(core::DateTime::fromDate(QDate(2025, 12, 10)))}}, 2,
         false, 1},
        {"an empty code twice", false, false, {}, 0, false, 2},
        {"an empty code after a reserved one", true, false, {}, 0, false, 2},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString sender = s("Caso %1").arg(++n);
        const Values row{{s("V_NOM_ORI"), sender}};
        const QString code = c.reserves ? draw(Who::Branch) : QString();
        const Saved first = save(Who::Branch, code, pickup(row));
        ASSERT_TRUE(first.result) << first.message.toStdString();
        const QString before = dump();
        const Saved again = save(Who::Branch, c.againSame ? code : QString(), pickup(row + c.changes));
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
    const QString shared = draw(Who::Branch);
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
                shared, QString(), false, rowStream(table, pickup(row)), rowStream(s("REC_AVISOS"), {{s("V_COD_REC"), s(" ")}}),
                rowStream(s("REC_REF"), {{s("V_COD_REC"), s(" ")}, {s("V_REF_2"), s("R2")}}), std::nullopt, IntegerArray(), table, false,
                codError, idNoAdm, codErrorEst, code, alta, guid, tipo, ageOri, proOri, ageDes, proDes, porte, destinos, env);
            codes[i] = saved ? code : s("refused %1").arg(codError);
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(codes, QStringList(sessions, shared));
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
    const QStringList reserved{draw(Who::Branch), draw(Who::Branch), draw(Who::Branch)};
    const QString before = dump();
    const Saved festivo = save(Who::Branch, reserved[0], pickup({{s("D_FEC_REC"), core::Variant(core::DateTime::fromDate(QDate(2025, 1, 6)))}}));
    EXPECT_FALSE(festivo.result);
    EXPECT_EQ(festivo.codError, 32);
    EXPECT_EQ(dump(), before);

    const core::Variant hoy(core::DateTime::fromDate(QDate::currentDate()));
    server.control(s("pickup-cutoff 00:00"));
    const Saved tarde = save(Who::Branch, reserved[1], pickup({{s("D_FEC_REC"), hoy}}));
    EXPECT_FALSE(tarde.result);
    EXPECT_EQ(tarde.codError, 33);
    EXPECT_EQ(dump(), before);

    core::DateTime siguiente;
    client(Who::Branch).consultas->DevuelveSiguienteDiaHabil(hoy.toDateTime(), s("000001"), s("Uno"), s("28101"), s("28"), false, siguiente);
    EXPECT_GT(siguiente.days(), hoy.toDateTime().days());
    const Saved luego = save(Who::Branch, reserved[1], pickup({{s("D_FEC_REC"), core::Variant(siguiente)}}));
    EXPECT_TRUE(luego.result) << "code " << luego.codError;

    server.control(s("pickup-cutoff off"));
    const Saved ahora = save(Who::Branch, reserved[2], pickup({{s("D_FEC_REC"), hoy}}));
    EXPECT_TRUE(ahora.result) << "without a cut-off, code " << ahora.codError;
}

// Every row a save stores carries a U_GUID of its own and a row version past those handed out
// before it, so that a later refresh finds it; a stored destination that a save removes goes, and
// its U_GUID is noted as deleted with such a version, so that a refresh drops it too.
TEST_F(PickupSaveTest, ASavesRowsAreStampedForTheRefreshAndARemovedDestinationLeavesItsMark)
{
    const auto version = [this] { return stored(s("SELECT value FROM srv_meta WHERE name = 'version'")).toLongLong(); };
    const qint64 before = version();
    const Saved nueva = save(Who::Branch, draw(Who::Branch), pickup(),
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
    ASSERT_TRUE(save(Who::Branch, draw(Who::Branch), pickup(), destino).result);
    std::optional<remoting::DataParameterArray> outputs;
    client(Who::Admin).mantenimientos->ExecuteCommandEx(s("PA_PRUEBA_ESQUEMA"), servertest::parameters({}), outputs);
    ASSERT_EQ(stored(s("SELECT count(*) FROM pragma_table_info('REC_REF') WHERE name = 'V_PRUEBA'")), s("1"));
    const Saved despues = save(Who::Branch, draw(Who::Branch), pickup(), destino);
    ASSERT_TRUE(despues.result) << despues.message.toStdString();
    EXPECT_EQ(stored(s("SELECT (SELECT count(*) FROM RECOGIDAS WHERE V_COD = '%1') || (SELECT count(*) FROM REC_AVISOS WHERE V_COD_REC = '%1')"
                       " || (SELECT V_REF_2 FROM REC_REF WHERE V_COD_REC = '%1') || (SELECT count(*) FROM REC_DESTINOS WHERE V_COD_REC = '%1')")
                         .arg(despues.cod)),
              s("11R21"));
}

// A new pickup takes a reserved code only when it is a value of the counter the login drew, written
// as exactly its ten digits: any other is refused with 2 and stores nothing (one no one drew, the
// highest code, another login's, one with a newline or a blank, nine digits, letters, blanks);
// the drawn one is then taken, and an empty code still takes the counter's next, of ten digits.
TEST_F(PickupSaveTest, AReservedCodeIsOnlyAValueTheLoginDrewWrittenAsItsTenDigits)
{
    const QString mine = draw(Who::Branch);
    const struct {
        const char* what;
        QString code;
    } cases[] = {
        {"a code no one drew", s("0000009999")},
        {"the highest code", s("9999999999")},
        {"a code another branch's user drew", draw(Who::OtherBranch)},
        {"a code a customer of the branch drew", draw(Who::Customer)},
        {"its code with a trailing newline", mine + u'\n'},
        {"its code with a trailing blank", mine + u' '},
        {"its code after a blank", u' ' + mine},
        {"its code as nine digits", mine.mid(1)},
        {"its code with letters", mine.left(8) + s("AB")},
        {"a blank code", s("   ")},
    };
    const QString before = dump();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Saved r = save(Who::Branch, c.code, pickup());
        ASSERT_TRUE(r.exception.isEmpty()) << r.message.toStdString();
        EXPECT_FALSE(r.result);
        EXPECT_EQ(r.codError, 2);
        EXPECT_EQ(dump(), before) << "nothing of a refused save is stored";
    }
    const Saved reserved = save(Who::Branch, mine, pickup());
    ASSERT_TRUE(reserved.result) << reserved.message.toStdString();
    EXPECT_EQ(reserved.cod, mine);
    for (const Who who : {Who::Branch, Who::Customer}) {
        const Saved next = save(who, QString(), pickup({{s("V_NOM_ORI"), s("Sin reserva")}}));
        ASSERT_TRUE(next.result) << next.message.toStdString();
        EXPECT_EQ(next.cod.size(), 10);
        EXPECT_GT(next.cod.toLongLong(), mine.toLongLong());
    }
    EXPECT_EQ(stored(s("SELECT count(*) FROM RECOGIDAS WHERE length(V_COD) <> 10")), s("0"));
}

// Sessions of two logins drawing codes and saving under them, or with none, all at once: every
// save is stored, each pickup under a code of its own, a reserved one under the code drawn.
TEST_F(PickupSaveTest, SessionsDrawingAndSavingAtOnceNeverShareACode)
{
    constexpr int sessions = 8;
    constexpr int saves = 6;
    std::vector<std::unique_ptr<ServerTestClient>> racing;
    for (int i = 0; i < sessions; ++i) {
        racing.push_back(std::make_unique<ServerTestClient>(server));
        ASSERT_TRUE(i % 2 ? racing.back()->loginSimple(s("USU2"), s("x")) : racing.back()->loginSimple(s("USU1"), s("secreto")));
    }
    std::latch start(sessions);
    std::vector<QStringList> codes(sessions);
    std::vector<std::thread> threads;
    for (int i = 0; i < sessions; ++i)
        threads.emplace_back([&, i] {
            ServerTestClient& c = *racing[size_t(i)];
            const Values own = i % 2 ? Values{{s("V_COD_AGE_CARGO"), s("000002")}, {s("V_COD_AGE_SOL"), s("000002")},
                                              {s("V_CP_ORI"), s("28102")}, {s("V_POB_ORI"), s("Dos")}}
                                     : Values{};
            start.arrive_and_wait();
            for (int k = 0; k < saves; ++k) {
                const QString reserved = k % 2 ? QString() : drawn(c);
                const auto [codError, code] = saveNew(c, reserved, pickup(own + Values{{s("V_NOM_ORI"), s("Par %1-%2").arg(i).arg(k)}}));
                codes[size_t(i)].append(codError != 0 ? s("refused %1").arg(codError)
                                        : reserved.isEmpty() || code == reserved ? code
                                                                                 : s("%1 for %2").arg(code, reserved));
            }
        });
    for (std::thread& t : threads)
        t.join();
    QSet<QString> distinct;
    for (const QStringList& list : codes)
        for (const QString& code : list) {
            EXPECT_EQ(code.size(), 10) << code.toStdString();
            distinct.insert(code);
        }
    EXPECT_EQ(distinct.size(), sessions * saves);
    EXPECT_EQ(stored(s("SELECT count(DISTINCT V_COD) FROM RECOGIDAS WHERE V_NOM_ORI LIKE 'Par %'")), QString::number(sessions * saves));
}

// Every pickup, standing-pickup and state road, the change log's included, refuses a count or an
// amount below 0, a date outside the years 1 to 9999 (an infinity too) and a text longer than its
// column, which it never cuts, each with its road's code (the write gate's error where the road
// has none) and stores nothing.
TEST_F(PickupSaveTest, EveryPickupRoadRefusesValuesOutOfTheirBoundsAndStoresNothing)
{
    const QString reserved = draw(Who::Branch);
    const double infinity = std::numeric_limits<double>::infinity();
    const auto fecha = [](double days) { return core::Variant(core::DateTime(days)); };
    const double hoy = core::DateTime::fromDate(QDate::currentDate()).days();
    const double pasado9999 = core::DateTime::fromDate(QDate(9999, 12, 31)).days() + 1;
    const auto pickupAnswer = [&](const Values& row, const Values& destination = {}) {
        const Saved r = save(Who::Branch, reserved, pickup(row), destination);
        return r.exception.isEmpty() ? s("code=%1").arg(r.codError) : r.message;
    };
    const Values destino{{s("V_COD_REC"), s(" ")}, {s("I_ID"), -1}, {s("V_CP"), s("28101")}};
    const auto state = [&](const Values& values) {
        return procedure(Who::Branch, "PA_GRABA_ESTADO_RECOGIDA",
                         servertest::fileInputs("pa_graba_estado_recogida.tsv", values + Values{{s("vCod"), s("0000000101")}, {s("vCodEst"), s("ALR")},
                                                                                                  {s("vCodUsuGraba"), s("USU1")}, {s("bRecFija"), false},
                                                                                                  {s("bModDatosTralvo"), true}}),
                         "iCodError");
    };
    const auto newDate = [&](double days) {
        return procedure(Who::Branch, "PA_CAMBIA_FEC_REC_RECOGIDA",
                         {{s("dFecRec"), fecha(days)}, {s("vCodRec"), s("0000000101")}, {s("vCodAgeOri"), s("000001")},
                          {s("bBorraCodRep"), false}, {s("bModoConsultaErrores"), false}},
                         "iCodError");
    };
    const auto standing = [&](const Values& values) {
        return procedure(Who::Branch, "PA_GRABA_RECFIJA",
                         servertest::fileInputs("pa_graba_recfija.tsv",
                                                values + Values{{s("vCod"), s(" ")}, {s("vCodAgeCargo"), s("000001")}, {s("dFecIni"), fecha(hoy)},
                                                                {s("dFecFin"), fecha(hoy)}, {s("vCodTipoServ"), s("24")}, {s("vCodCli"), s("CLI1")},
                                                                {s("vCPOri"), s("28101")}, {s("vCPDes"), s("28102")}, {s("bRecProgWeb"), false}}),
                         "iCodErrorOut");
    };
    // A change of the stored pickup 0000000101 (2 parcels) by the change log.
    const auto changed = [&](const QString& column, const core::Variant& was, const core::Variant& value) {
        dataset::Delta delta;
        delta.tableName = s("RECOGIDAS");
        delta.fields = {Field(s("V_COD"), FieldType::String, 10, dataset::FieldFlag::Key),
                        Field(column, value.kind() == core::VariantKind::Double ? FieldType::Float : FieldType::Integer)};
        delta.changes = {dataset::DeltaChange{1, ChangeType::Update, dataset::ChangeStatus::Pending, {}, {s("0000000101"), was},
                                              {s("0000000101"), value}}};
        QString message;
        const QString error = servertest::serverException(
            [&] {
                for (const dataset::ChangeResult& r :
                     dataset::TableStream::readResults(*client(Who::Branch).mantenimientos->UpdateData(dataset::TableStream::writeDelta(delta))))
                    message = r.status == dataset::ChangeStatus::Resolved ? s("resolved") : r.message;
            },
            &message);
        return message;
    };
    const struct {
        const char* what;
        std::function<QString()> call;
        const char* answer; // the answer, or a part of the server's message
    } cases[] = {
        {"a stored pickup's parcels changed below 0", [&] { return changed(s("I_BUL"), 2, -1); }, "I_BUL in \"RECOGIDAS\" is below 0"},
        {"a stored pickup's weight changed below 0", [&] { return changed(s("F_PESO"), 3.5, -3.5); }, "F_PESO in \"RECOGIDAS\" is below 0"},
        {"a pickup's cash on delivery below 0", [&] { return pickupAnswer({{s("F_REEMBOLSO"), -1.0}}); },
         "F_REEMBOLSO in \"RECOGIDAS\" is below 0"},
        {"a pickup's parcels below 0", [&] { return pickupAnswer({{s("I_BUL"), -5}}); }, "I_BUL in \"RECOGIDAS\" is below 0"},
        {"a pickup's shipments below 0", [&] { return pickupAnswer({{s("I_NUM_ENVIOS"), -3}}); }, "I_NUM_ENVIOS in \"RECOGIDAS\" is below 0"},
        {"a destination's parcels below 0", [&] { return pickupAnswer({}, destino + Values{{s("I_BUL"), -2}}); },
         "I_BUL in \"REC_DESTINOS\" is below 0"},
        {"a pickup dated 1e300", [&] { return pickupAnswer({{s("D_FEC_REC"), fecha(1e300)}}); }, "code=5"},
        {"a pickup dated -1e6", [&] { return pickupAnswer({{s("D_FEC_REC"), fecha(-1e6)}}); }, "code=5"},
        {"a pickup dated past the year 9999", [&] { return pickupAnswer({{s("D_FEC_REC"), fecha(pasado9999)}}); }, "code=5"},
        {"a pickup's time at infinity", [&] { return pickupAnswer({{s("SD_HORA_REC_INI"), fecha(infinity)}}); }, "code=5"},
        {"a destination's window at infinity", [&] { return pickupAnswer({}, destino + Values{{s("SD_HORA_CONC_INI"), fecha(infinity)}}); },
         "SD_HORA_CONC_INI in \"REC_DESTINOS\" is no date"},
        {"a kind of pickup longer than its column", [&] { return pickupAnswer({{s("V_TIPO_REC"), s("ZZZZZZ")}}); },
         "V_TIPO_REC in \"RECOGIDAS\" is longer than its 1 characters"},
        {"a state's parcels below 0", [&] { return state({{s("iBultosMDR"), -5}}); }, "iCodError=33"},
        {"a state's weight below 0", [&] { return state({{s("fPesoMDR"), -0.5}}); }, "iCodError=33"},
        {"a state's shipments below 0", [&] { return state({{s("iNumEnviosMDR"), -1}}); }, "iCodError=33"},
        {"a state dated 1e300", [&] { return state({{s("dFechaHora"), fecha(1e300)}}); }, "iCodError=33"},
        {"a pickup date past the year 9999", [&] { return newDate(pasado9999); }, "iCodError=3"},
        {"a pickup date of 1e300", [&] { return newDate(1e300); }, "iCodError=3"},
        {"a standing pickup's cash on delivery below 0", [&] { return standing({{s("fReembolso"), -50.0}}); }, "iCodErrorOut=33"},
        {"a standing pickup's parcels below 0", [&] { return standing({{s("iBul"), -1}}); }, "iCodErrorOut=33"},
        {"a standing pickup from 1e300", [&] { return standing({{s("dFecIni"), fecha(1e300)}}); }, "iCodErrorOut=1"},
        {"a standing pickup until infinity", [&] { return standing({{s("dFecFin"), fecha(infinity)}}); }, "iCodErrorOut=2"},
    };
    const QString before = dump();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString answer = c.call();
        EXPECT_TRUE(answer == QLatin1StringView(c.answer) || (!answer.contains(u'=') && answer.contains(QLatin1StringView(c.answer))))
            << answer.toStdString();
        EXPECT_EQ(dump(), before) << "nothing of a refused call is stored";
    }
    // The same roads store the values within their bounds.
    EXPECT_EQ(pickupAnswer({{s("I_BUL"), 0}, {s("F_REEMBOLSO"), 0.0}, {s("D_FEC_REC"), fecha(pasado9999 - 1)}}), s("code=0"));
    EXPECT_EQ(state({{s("iBultosMDR"), 0}}), s("iCodError=0"));
    EXPECT_EQ(newDate(hoy + 1), s("iCodError=0"));
    EXPECT_EQ(standing({{s("fReembolso"), 0.0}}), s("iCodErrorOut=0"));
    EXPECT_EQ(changed(s("I_BUL"), 2, 0), s("resolved"));
}
