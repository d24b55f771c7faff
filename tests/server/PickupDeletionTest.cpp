// A pickup deleted by a delta (the client's Delete sends the pickup's row alone) takes its rows in
// every table that follows it, in one transaction and through the write gate: a refused delete
// leaves every table as it was.
#include "tests/support/PickupSeed.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/TableStream.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

using dataset::ChangeType;
using dataset::Field;
using dataset::FieldType;
using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// The pickup seed (0000000101 with rows in every table the pickup form loads, the Tralvo
// 0000000201 with its own) and, requested by 000001: 0000000301 with a second address, its
// courier, a tracking entry and a digitised document; 0000000302 read ("EstLeido"); 0000000303
// read by the courier ("EstLeidoRep"); 0000000304 with a charge that 000002 supports; 0000000305
// charged to 000002, with its notices, references, destination and proof; and the pickup
// 0000000102 of 000002, whose rows stay whatever is deleted.
const QString deletionSeed = servertest::shipmentSeed + servertest::pickupSeed + s(
    "row\tCONS_VAR_GEN\tV_NOM=EstLeido\tV_VALOR=LEI\tV_TIPO=TEXTO\n"
    "row\tCONS_VAR_GEN\tV_NOM=EstLeidoRep\tV_VALOR=LRP\tV_TIPO=TEXTO\n"
    "row\tRECOGIDAS\tV_COD=0000000301\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_SOL=000001\tB_VALIDADA=1\n"
    "row\tREC_ESTADOS\tV_COD_REC=0000000301\tI_ID=1\tV_COD_TIPO_EST=ALR\tB_ULT=0\n"
    "row\tREC_ESTADOS\tV_COD_REC=0000000301\tI_ID=2\tV_COD_TIPO_EST=FIN\tB_ULT=1\n"
    "row\tREC_AVISOS\tV_COD_REC=0000000301\n"
    "row\tCONS_SEG_DIR_REC\tV_COD_REC=0000000301\tI_ID=1\tV_DIR=Calle Segunda\tB_ULT=1\n"
    "row\tREC_REPARTIDOR\tV_COD_REC=0000000301\tI_ID=1\tV_COD_REP=REP01\n"
    "row\tREC_SEGUIMIENTO\tV_COD=0000000301\tI_ID=1\tT_OBS=Llamado\n"
    "row\tREC_DOC_DIG\tV_COD_REC=0000000301\tV_DOC_DIG=ALB-1\n"
    "row\tRECOGIDAS\tV_COD=0000000302\tV_COD_AGE_CARGO=000001\tV_COD_AGE_SOL=000001\tB_VALIDADA=1\n"
    "row\tREC_ESTADOS\tV_COD_REC=0000000302\tI_ID=1\tV_COD_TIPO_EST=LEI\tB_ULT=1\n"
    "row\tREC_AVISOS\tV_COD_REC=0000000302\n"
    "row\tRECOGIDAS\tV_COD=0000000303\tV_COD_AGE_CARGO=000001\tV_COD_AGE_SOL=000001\tB_VALIDADA=1\n"
    "row\tREC_ESTADOS\tV_COD_REC=0000000303\tI_ID=1\tV_COD_TIPO_EST=LRP\tB_ULT=1\n"
    "row\tRECOGIDAS\tV_COD=0000000304\tV_COD_AGE_CARGO=000001\tV_COD_AGE_SOL=000001\tB_VALIDADA=1\n"
    "row\tREC_ESTADOS\tV_COD_REC=0000000304\tI_ID=1\tV_COD_TIPO_EST=ALR\tB_ULT=1\n"
    "row\tCARGOS_REC\tV_COD=0000000503\tV_COD_REC=0000000304\tV_COD_AGE_CARGA=000001\tV_COD_AGE_SOP=000002\tF_UNIDADES=1\n"
    "row\tRECOGIDAS\tV_COD=0000000305\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_COD_AGE_SOL=000001\tB_VALIDADA=1\n"
    "row\tREC_AVISOS\tV_COD_REC=0000000305\n"
    "row\tREC_REF\tV_COD_REC=0000000305\tV_REF_2=R2\n"
    "row\tREC_DESTINOS\tV_COD_REC=0000000305\tI_ID=1\tV_NOM=Destino\n"
    "row\tREC_POD\tV_COD_REC=0000000305\tV_NOM=Recibe\n");

// The tables whose rows name a pickup, and the column that names it.
const std::pair<const char*, const char*> pickupRows[] = {
    {"REC_ESTADOS", "V_COD_REC"},          {"REC_AVISOS", "V_COD_REC"},        {"REC_REF", "V_COD_REC"},
    {"REC_DESTINOS", "V_COD_REC"},         {"CARGOS", "V_COD_REC"},        {"REC_POD", "V_COD_REC"},
    {"REC_INCIDENCIAS", "V_COD_REC"},      {"REC_INC_ACTUACIONES", "V_COD_REC"}, {"CONS_SEG_DIR_REC", "V_COD_REC"},
    {"MENSAJES_RECOGIDA", "V_COD_REC"},    {"REC_INTERVENCIONES", "V_COD_REC"}, {"REC_INTERV_TIPO_GESTION", "V_COD_REC"},
    {"REC_INTERV_RESOLUCIONES", "V_COD_REC"}, {"REC_PLAN_RECOGIDAS", "V_COD_REC"}, {"REC_REPARTIDOR", "V_COD_REC"},
    {"REC_SEGUIMIENTO", "V_COD"},          {"REC_DOC_DIG", "V_COD_REC"},
};

enum class Who { Branch, OtherBranch, Admin };

class PickupDeletionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(clients[int(Who::Branch)]->loginSimple(s("USU1"), s("secreto")));
        ASSERT_TRUE(clients[int(Who::OtherBranch)]->loginSimple(s("USU2"), s("x")));
        ASSERT_TRUE(clients[int(Who::Admin)]->loginSimple(s("ADM"), s("x")));
    }

    // The delete of a row by its key column as who; empty when applied, else its message.
    QString remove(Who who, const QString& table, const QString& key, const QString& value)
    {
        dataset::Delta delta;
        delta.tableName = table;
        delta.fields = {Field(key, FieldType::String, 10, dataset::FieldFlag::Key)};
        dataset::DeltaChange change;
        change.id = 1;
        change.type = ChangeType::Delete;
        change.oldValues = {value};
        delta.changes.append(change);
        return servertest::deltaRefusal(*clients[int(who)], delta);
    }

    // The rows of every table that follows a pickup naming the code, "TABLE n" each, nonzero ones.
    QString rowsOf(const QString& code) const
    {
        QStringList out;
        for (const auto& [table, column] : pickupRows) {
            const QString n = stored(s("SELECT count(*) FROM %1 WHERE %2 = '%3'").arg(s(table), s(column), code));
            if (n != u"0")
                out.append(s(table) + u' ' + n);
        }
        return out.join(u", ");
    }

    QString dump() const { return testsupport::storedDump(database); }
    QString stored(const QString& sql) const { return QString::fromUtf8(testsupport::storedBlob(database, sql)); }

    testsupport::TempDir dir;
    const QString database = dir.file(s("pickups.db"));
    VeldaServer server{[this] {
        VeldaServer::Options o;
        o.seed = deletionSeed;
        o.arguments = {s("--database"), database};
        return o;
    }()};
    std::array<std::unique_ptr<ServerTestClient>, 3> clients{std::make_unique<ServerTestClient>(server),
                                                             std::make_unique<ServerTestClient>(server),
                                                             std::make_unique<ServerTestClient>(server)};
};

} // namespace

// The requesting branch deletes its unread pickup and an administrator any: the pickup goes with
// its rows in every table that follows it, each noted as deleted for a later refresh, and no other
// pickup's rows go with it.
TEST_F(PickupDeletionTest, ADeletedPickupTakesItsRowsWithIt)
{
    const struct {
        const char* what;
        Who who;
        const char* table;
        const char* code;
    } cases[] = {
        {"its requesting branch, a pickup with rows in every table", Who::Branch, "RECOGIDAS", "0000000101"},
        {"its requesting branch, a done pickup with its courier and second address", Who::Branch, "RECOGIDAS", "0000000301"},
        {"its requesting branch, a Tralvo pickup", Who::Branch, "REC_TRALVO", "0000000201"},
        {"its requesting branch, a pickup charged to another branch", Who::Branch, "RECOGIDAS", "0000000305"},
        {"an administrator, a read pickup", Who::Admin, "RECOGIDAS", "0000000302"},
        {"an administrator, a pickup with a charge another branch supports", Who::Admin, "RECOGIDAS", "0000000304"},
    };
    const QString others = rowsOf(s("0000000102"));
    ASSERT_FALSE(others.isEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString code = s(c.code);
        ASSERT_FALSE(rowsOf(code).isEmpty());
        const QString states = stored(s("SELECT count(*) FROM REC_ESTADOS WHERE V_COD_REC = '%1'").arg(code));
        EXPECT_EQ(remove(c.who, s(c.table), s("V_COD"), code), QString());
        EXPECT_EQ(stored(s("SELECT count(*) FROM %1 WHERE V_COD = '%2'").arg(s(c.table), code)), s("0"));
        EXPECT_EQ(rowsOf(code), QString());
        EXPECT_EQ(stored(s("SELECT count(*) FROM srv_borrados WHERE tabla = 'REC_ESTADOS' AND version = (SELECT max(version) FROM srv_borrados)")),
                  states)
            << "the states are noted deleted in the pickup's row version";
    }
    EXPECT_EQ(rowsOf(s("0000000102")), others);
}

// A delete the rights refuse, of the pickup or of one of its rows, leaves every table as it was.
TEST_F(PickupDeletionTest, ARefusedDeleteLeavesThePickupAndItsRows)
{
    const struct {
        const char* what;
        Who who;
        const char* code;
    } cases[] = {
        {"its requesting branch, a read pickup", Who::Branch, "0000000302"},
        {"its requesting branch, a pickup its courier read", Who::Branch, "0000000303"},
        {"its requesting branch, a pickup with a charge another branch supports", Who::Branch, "0000000304"},
        {"another branch, which neither requested nor charges it", Who::OtherBranch, "0000000101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = dump();
        EXPECT_TRUE(remove(c.who, s("RECOGIDAS"), s("V_COD"), s(c.code)).contains(u"No right"));
        EXPECT_EQ(dump(), before);
    }
}

// Without the general variable "EstLeido" no state is the read one, as the client's own check
// reads it: the requesting branch deletes a pickup whatever its states but the courier's read one.
TEST_F(PickupDeletionTest, WithoutTheReadStateVariableOnlyTheCouriersReadStateKeepsAPickup)
{
    ASSERT_EQ(remove(Who::Admin, s("CONS_VAR_GEN"), s("V_NOM"), s("EstLeido")), QString());
    const QString before = dump();
    EXPECT_TRUE(remove(Who::Branch, s("RECOGIDAS"), s("V_COD"), s("0000000303")).contains(u"No right"));
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(remove(Who::Branch, s("RECOGIDAS"), s("V_COD"), s("0000000302")), QString());
    EXPECT_EQ(rowsOf(s("0000000302")), QString());
}
