// The state and courier given to pickups (GeneraEstadoRecogida): one code per pickup in the order
// sent, each pickup written alone through the write gate as the session's user, and nothing for a
// pickup of another origin branch, an inactive courier or a customer.
#include "tests/support/PickupSeed.h"

#include "platform/dataset/MemTable.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "service/IntegerArray.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// Beside the pickup seed: the couriers of 000001 (REP09 inactive, REP03 of 000002), the
// assignment state, and pickups 0000000301 (origin 000001), 0000000302 (charged to 000001 but
// collected by 000002) and 0000000303 (origin 000001, last state final).
const QString assignmentSeed = servertest::shipmentSeed + servertest::pickupSeed + s(
    "row\tCONS_TIPO_ESTADOS\tV_COD=ASG\tV_DES=Asignada\tB_ACTIVO=1\tB_FINAL=0\tV_APLICABLE=R\tB_AUTOMATICO=0\n"
    "row\tREPARTIDORES\tV_COD=REP01\tV_COD_AGE=000001\tV_NOM=Repartidor Uno\tB_ACTIVO=1\n"
    "row\tREPARTIDORES\tV_COD=REP09\tV_COD_AGE=000001\tV_NOM=De baja\tB_ACTIVO=0\n"
    "row\tREPARTIDORES\tV_COD=REP03\tV_COD_AGE=000002\tV_NOM=Repartidor Norte\tB_ACTIVO=1\n"
    "row\tRECOGIDAS\tV_COD=0000000301\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_SOL=000001\tB_VALIDADA=1\n"
    "row\tREC_ESTADOS\tV_COD_REC=0000000301\tI_ID=1\tV_COD_TIPO_EST=ALR\tB_ULT=1\n"
    "row\tRECOGIDAS\tV_COD=0000000302\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000002\tV_COD_AGE_SOL=000001\tB_VALIDADA=1\n"
    "row\tREC_ESTADOS\tV_COD_REC=0000000302\tI_ID=1\tV_COD_TIPO_EST=ALR\tB_ULT=1\n"
    "row\tRECOGIDAS\tV_COD=0000000303\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_SOL=000001\tB_VALIDADA=1\n"
    "row\tREC_ESTADOS\tV_COD_REC=0000000303\tI_ID=1\tV_COD_TIPO_EST=FIN\tB_ULT=1\n");

// Each test starts its own server from these options, so writes do not carry over: 0000000101 gets
// a courier in the first test and has none in the second.
VeldaServer::Options asignacionOpciones()
{
    VeldaServer::Options o;
    o.seed = assignmentSeed;
    return o;
}

// Gives back the codes in the order answered. As the cases below expect them, 0 means all that was
// asked is written, 1 nothing, and 2 the courier without the state. A call that leaves no array
// gives an empty list, as an empty array does.
QList<int> genera(ServerTestClient& c, const QStringList& codigos, const QString& estado, const QString& repartidor)
{
    std::optional<IntegerArray> errores;
    // The third argument is the user the client claims. No login here has that name, so a row
    // written with it would read "FALSO" instead of "USU1" in what escrito gives back.
    c.mantenimientos->GeneraEstadoRecogida(servertest::strings(codigos), estado, s("FALSO"), repartidor, errores);
    QList<int> out;
    for (int i = 0; errores && i < errores->Count(); ++i)
        out.append(errores->ItemAt(i));
    return out;
}

std::unique_ptr<dataset::MemTable> filas(ServerTestClient& c, const char* tabla, const char* parametro, const QString& codigo)
{
    remoting::StringArray names;
    names.AddValue(s(tabla));
    remoting::TableRequestInfoArray requests;
    requests.AddNew().Parameters.set(servertest::parameters({{s(parametro), codigo}}));
    return servertest::loadTable(c.mantenimientos->GetData(names, requests), s(tabla));
}

// What the pickup holds: its courier, its last state, its assignments as "courier:user".
struct Escrito {
    QString repartidor;
    // State and user joined by a colon. The rows seeded above carry no user, so "ALR:" is the
    // untouched seed and "ALR:USU1" the same state written anew by the session.
    QString ultimo;
    QStringList asignaciones;
    bool operator==(const Escrito&) const = default;
};

Escrito escrito(ServerTestClient& c, const QString& codigo)
{
    Escrito e;
    e.repartidor = filas(c, "RECOGIDAS", "V_COD", codigo)->value(s("V_COD_REP")).toString();
    std::unique_ptr<dataset::MemTable> estados = filas(c, "REC_ESTADOS", "V_COD_REC", codigo);
    // A pickup may have several state rows, so the one flagged as last is picked, whatever the row
    // order.
    for (int i = 0; i < estados->recordCount(); ++i)
        if (estados->valueAt(i, estados->fieldIndex(s("B_ULT"))).toBool())
            e.ultimo = estados->valueAt(i, estados->fieldIndex(s("V_COD_TIPO_EST"))).toString() + u':'
                       + estados->valueAt(i, estados->fieldIndex(s("V_COD_USU_ALTA"))).toString();
    // Every assignment row is listed, so a second one written by a call that should assign nothing
    // makes the comparison fail.
    std::unique_ptr<dataset::MemTable> asignaciones = filas(c, "REC_REPARTIDOR", "V_COD_REC", codigo);
    for (int i = 0; i < asignaciones->recordCount(); ++i)
        e.asignaciones.append(asignaciones->valueAt(i, asignaciones->fieldIndex(s("V_COD_REP"))).toString() + u':'
                              + asignaciones->valueAt(i, asignaciones->fieldIndex(s("V_COD_USU_ALTA"))).toString());
    return e;
}

} // namespace

TEST(PickupStateAssignmentTest, EachPickupGetsItsCodeAndOnlyWhatTheCodeSaysIsWritten)
{
    // The rows run in order on one server and build on each other. 0000000301 gets REP01 in the
    // first row, so the later call without courier still expects REP01 and the single assignment;
    // only its state moves from "ASG:USU1" to "ALR:USU1". Likewise 0000000303 keeps in the last
    // row what the third gave it. Moving a row means tracing its expected values again.
    const struct {
        const char* what;
        QString codigo, estado, repartidor;
        int code;
        Escrito despues;
    } cases[] = {
        {"state and courier, as the session's user", s("0000000301"), s("ASG"), s("REP01"), 0,
         {s("REP01"), s("ASG:USU1"), {s("REP01:USU1")}}},
        {"another origin branch: nothing", s("0000000302"), s("ASG"), s("REP01"), 1, {{}, s("ALR:"), {}}},
        {"a final last state: the courier alone", s("0000000303"), s("ASG"), s("REP01"), 2, {s("REP01"), s("FIN:"), {s("REP01:USU1")}}},
        {"an inactive courier: nothing", s("0000000101"), s("ASG"), s("REP09"), 1, {{}, s("ALR:"), {}}},
        {"another branch's courier: nothing", s("0000000101"), s("ASG"), s("REP03"), 1, {{}, s("ALR:"), {}}},
        {"an unknown state with a courier: the courier alone", s("0000000101"), s("XXX"), s("REP01"), 2,
         {s("REP01"), s("ALR:"), {s("REP01:USU1")}}},
        {"a state without courier", s("0000000301"), s("ALR"), {}, 0, {s("REP01"), s("ALR:USU1"), {s("REP01:USU1")}}},
        {"a state refused without courier: nothing", s("0000000303"), s("ASG"), {}, 1, {s("REP01"), s("FIN:"), {s("REP01:USU1")}}},
    };
    VeldaServer server{asignacionOpciones()};
    ServerTestClient staff{server};
    ASSERT_TRUE(staff.loginSimple(s("USU1"), s("secreto")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(genera(staff, {c.codigo}, c.estado, c.repartidor), QList<int>{c.code});
        EXPECT_EQ(escrito(staff, c.codigo), c.despues);
    }
    QStringList notados;
    for (const VeldaServer::CallLogEntry& e : server.callLog())
        if (e.method == u"GeneraEstadoRecogida")
            notados.append(e.detail);
    // The detail is pickup, state, claimed user and courier joined by semicolons; the last case
    // sends no courier, so it ends in one. value() gives an empty string for an index out of
    // range, so an empty log fails the comparison instead of stopping the program.
    EXPECT_EQ(notados.value(notados.size() - 1), s("0000000303;ASG;FALSO;")) << "the client's user is noted, never used";
}

TEST(PickupStateAssignmentTest, SeveralPickupsAnswerInTheirOrderAndACustomerGetsNothing)
{
    VeldaServer server{asignacionOpciones()};
    ServerTestClient staff{server};
    ASSERT_TRUE(staff.loginSimple(s("USU1"), s("secreto")));
    // The refused 0000000302 comes first and does not keep 0000000301 from being written. The
    // parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(genera(staff, {s("0000000302"), s("0000000301"), s("0000000999")}, s("ASG"), s("REP01")), (QList<int>{1, 0, 1}));
    EXPECT_TRUE(genera(staff, {}, s("ASG"), s("REP01")).isEmpty());

    ServerTestClient cliente{server};
    ASSERT_TRUE(cliente.loginCustomer(s("000001"), s("CLI1"), s("c")));
    EXPECT_EQ(genera(cliente, {s("0000000101")}, s("ASG"), s("REP01")), QList<int>{1});
    // Read back by the staff session, so that the check does not hang on what a customer may see.
    // In the first test staff can give REP01 to this same pickup, so the refusal here comes from
    // the login.
    EXPECT_EQ(escrito(staff, s("0000000101")), (Escrito{{}, s("ALR:"), {}}));
}
