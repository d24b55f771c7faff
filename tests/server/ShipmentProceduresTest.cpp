// The shipment procedures of the stand-in: the codes of their tables for bad inputs, the rows they
// write with the session as the saving party, and the refusal of another party.
#include "tests/support/ShipmentSeed.h"

#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QHash>

using servertest::ServerTestClient;
using testsupport::VeldaServer;

namespace {

using testsupport::s;
using ShipmentProceduresInputs = QList<std::pair<QString, core::Variant>>;
using ShipmentProceduresOutputs = QHash<QString, core::Variant>;

// Names the logged-in session that runs a case. The case tables hold this value and client() turns
// it into the fixture's member when the case runs.
enum class ShipmentProceduresKind { Staff, Customer, Department, Admin };

// A default-constructed Variant, for a parameter that is sent without a value. The input lists
// also use Variant::null() and an empty QString, so keep the three spellings apart when copying a
// line.
const core::Variant unassigned;

// The inputs with some values replaced, by name.
ShipmentProceduresInputs shipmentProceduresWith(ShipmentProceduresInputs inputs, const ShipmentProceduresInputs& changes)
{
    // The list is taken by value, so the caller's defaults stay as they were. Changes apply in
    // order: a name given twice ends with its later value, and the order of the parameters never
    // changes.
    for (const auto& change : changes) {
        const auto it = std::find_if(inputs.begin(), inputs.end(), [&change](const auto& p) { return p.first == change.first; });
        // A name that is not among the inputs fails the test instead of being added. Without this
        // a misspelt override would leave the default in place and the case would test something
        // else. It is an EXPECT because the ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_NE(it, inputs.end()) << change.first.toStdString();
        // EXPECT lets the function go on after a failure, so the end iterator still has to be kept
        // from being dereferenced.
        if (it != inputs.end())
            it->second = change.second;
    }
    return inputs;
}

// A state as a branch user records it.
ShipmentProceduresInputs stateInputs(const ShipmentProceduresInputs& changes = {})
{
    // USU1 is the saving party here and matches the staff session. To save as a customer, a case
    // has to clear vCodUsuGraba as well as set vCodCliGraba and vCodAgeGraba, because the user
    // left in the defaults gets the call refused.
    return shipmentProceduresWith({{s("vAgeCar"), s("000001")},       {s("vAgeOri"), s("000001")},      {s("vAlbaran"), s("0000000001")},
                 {s("vCodEst"), s("ENT")},           {s("vCodUsuGraba"), s("USU1")},  {s("vCodCliGraba"), unassigned},
                 {s("vCodCliDepGraba"), unassigned}, {s("vCodRepGraba"), QString()},  {s("vCodAgeGraba"), unassigned},
                 {s("dFechaHora"), unassigned},      {s("bImpDig"), false},           {s("bPantResInci"), false},
                 {s("bProcManual"), true},           {s("bIncCambioEstado"), false}},
                changes);
}

// A reading of parcel 001 at PL1 as a branch user records it, by charge branch and delivery note.
ShipmentProceduresInputs readingInputs(const ShipmentProceduresInputs& changes = {})
{
    // The origin branch can stay empty because bBuscaPorCargoAlbaran is true. A search by the
    // whole key needs both changed: vAgeOri filled in and the flag false. A test that reads the
    // same parcel more than once must also give dFechaHora.
    return shipmentProceduresWith({{s("vAgeCar"), s("000001")},     {s("vAgeOri"), QString()},          {s("vAlbaran"), s("0000000001")},
                 {s("vBulto"), s("001")},         {s("vCodPto"), s("PL1")},           {s("vCodUsu"), s("USU1")},
                 {s("vCodRepAlta"), core::Variant::null()}, {s("vCodAgeAlta"), QString()}, {s("vCodCliAlta"), QString()},
                 {s("vCodCliDepAlta"), QString()}, {s("dFechaHora"), unassigned},     {s("bVerificaEnvio"), true},
                 {s("bValidaEnvio"), false},      {s("bDevuelveLeidos"), true},       {s("bVerificaLeido"), false},
                 {s("bBuscaPorCargoAlbaran"), true}},
                changes);
}

// A supervisor's reading of parcel 001 at PL1 as the administrator records it.
ShipmentProceduresInputs controlInputs(const ShipmentProceduresInputs& changes = {})
{
    // The user becomes ADM because the two-argument run() sends the supervisor's procedure through
    // the admin session, and the saving party has to be that session's.
    ShipmentProceduresInputs inputs = readingInputs({{s("vCodUsu"), s("ADM")}});
    // bCodAgeDes and bFecEntr switch on the comparison with the value that follows each of them.
    // Both start off, so a plain control reading asks for no comparison.
    inputs.append({{s("bCodAgeDes"), false}, {s("vCodAgeDes"), QString()}, {s("bFecEntr"), false}, {s("dFecEntr"), unassigned}});
    // The changes are applied after the four control values are appended, so that they can replace
    // those as well as the reading's own values.
    return shipmentProceduresWith(inputs, changes);
}

// Gives shipment 0000000001 to courier REP01 as USU1, with the whole key and destination branch
// 000001. These defaults are accepted as they stand, so a case changes just the value it wants
// refused.
ShipmentProceduresInputs assignmentInputs(const ShipmentProceduresInputs& changes = {})
{
    return shipmentProceduresWith({{s("vAgeCar"), s("000001")},       {s("vAgeOri"), s("000001")},   {s("vAlbaran"), s("0000000001")},
                 {s("vBulto"), s("001")},           {s("vAgeDes"), s("000001")},   {s("vCodRep"), s("REP01")},
                 {s("vCodPto"), unassigned},        {s("vCodUsuAlta"), s("USU1")}, {s("vCodRepAlta"), core::Variant::null()},
                 {s("vCodAgeAlta"), core::Variant::null()}, {s("dFecEntr"), unassigned}, {s("dFecHoraAsigRep"), unassigned},
                 {s("bBuscaPorCargoAlbaran"), false}, {s("bAsigRepManual"), true}, {s("iProceso"), 0},
                 {s("bAsigRecAsoc"), true}},
                changes);
}

// An e-mail about incident 1 of shipment 0000000001, saved by USU1. The saving branch is left
// unassigned, which this procedure accepts from a user. PA_GRABA_MENSAJE does not, as a later test
// checks.
ShipmentProceduresInputs emailInputs(const ShipmentProceduresInputs& changes = {})
{
    return shipmentProceduresWith({{s("vCodAgeCargo"), s("000001")}, {s("vCodAgeOri"), s("000001")}, {s("vAlbaran"), s("0000000001")},
                 {s("vCodUsuAlta"), s("USU1")},    {s("vCodAgeAlta"), unassigned},  {s("vCodRepAlta"), QString()},
                 {s("vCodCliAlta"), unassigned},   {s("vCodCliDepAlta"), unassigned}, {s("iIdEnvInc"), 1}},
                changes);
}

// A shipment-seeded server with a session of each kind of the seed's branch 000001 and an
// administrator who reads every row.
class ShipmentProceduresTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no test runs with a session
    // that is not logged in. The four logins stay open side by side, which lets one test compare
    // parties on the same data.
    void SetUp() override
    {
        ASSERT_TRUE(staff.loginSimple(s("USU1"), s("secreto")));
        ASSERT_TRUE(customer.loginCustomer(s("000001"), s("CLI1"), s("c")));
        ASSERT_TRUE(department.loginDepartment(s("000001"), s("CLI1"), s("DEP1"), s("d")));
        ASSERT_TRUE(admin.loginSimple(s("ADM"), s("x")));
    }

    // The switch has no default label, so a compiler that warns about unhandled enumerators can
    // point here when a kind is added. Staff leaves the switch and takes the final return, which
    // also gives the function a result on each path.
    ServerTestClient& client(ShipmentProceduresKind kind)
    {
        switch (kind) {
        case ShipmentProceduresKind::Customer:
            return customer;
        case ShipmentProceduresKind::Department:
            return department;
        case ShipmentProceduresKind::Admin:
            return admin;
        case ShipmentProceduresKind::Staff:
            break;
        }
        return staff;
    }

    // The session is passed explicitly, so this overload also serves clients that are not fixture
    // members, such as the regional administrator's. An exception from the server passes through
    // to the caller, and the refusal tests depend on that.
    static ShipmentProceduresOutputs run(ServerTestClient& c, const QString& procedure, const ShipmentProceduresInputs& list)
    {
        // Stays empty when the call hands back no outputs. The loop below then does not run and
        // the result is an empty hash.
        std::optional<remoting::DataParameterArray> outputs;
        c.mantenimientos->ExecuteCommandEx(procedure, servertest::parameters(list), outputs);
        // Keyed by name, so the tests do not depend on the order of the outputs. Looking up a name
        // that did not come back gives a default-constructed Variant, not an error.
        ShipmentProceduresOutputs out;
        for (int i = 0; outputs && i < outputs->Count(); ++i)
            out.insert(outputs->ItemAt(i)->Name, outputs->ItemAt(i)->Value);
        return out;
    }
    // The branch user's call; a supervisor's reading, an administrator's only, the administrator's.
    ShipmentProceduresOutputs run(const QString& procedure, const ShipmentProceduresInputs& list)
    {
        // The session follows the procedure, not the inputs. A test of who may record a
        // supervisor's reading must therefore use the other overload, or its call would go out as
        // the administrator.
        return run(procedure == u"PA_GRABA_TRAZ_CONTROL_SUP" ? admin : staff, procedure, list);
    }

    // The rows of a table as the administrator reads them.
    std::unique_ptr<dataset::MemTable> rows(const QString& table, const ShipmentProceduresInputs& params = {})
    {
        // One table name goes with one request, whose parameters filter the rows. With no
        // parameters the table is read unfiltered, as the checks that nothing was written need.
        // Reading as the administrator keeps the staff session's limits from hiding a row.
        remoting::StringArray names;
        names.AddValue(table);
        remoting::TableRequestInfoArray requests;
        requests.AddNew().Parameters.set(servertest::parameters(params));
        return servertest::loadTable(admin.mantenimientos->GetData(names, requests), table);
    }
    // Both branch codes are fixed at 000001, so the argument chooses among the delivery notes of
    // that branch.
    std::unique_ptr<dataset::MemTable> states(const char* albaran = "0000000001")
    {
        return rows(s("ENV_ESTADOS"), {{s("V_COD_AGE_CARGO"), s("000001")}, {s("V_COD_AGE_ORI"), s("000001")},
                                       {s("V_ALBARAN"), QString::fromLatin1(albaran)}});
    }

    // The server must be declared before the clients, which are built with a reference to it.
    // Members are destroyed in reverse order, so the clients go first. GoogleTest makes a new
    // fixture for each test, so rows written by one test are not seen by the next.
    VeldaServer server{servertest::shipmentSeeded()};
    ServerTestClient staff{server};
    ServerTestClient customer{server};
    ServerTestClient department{server};
    ServerTestClient admin{server};
};

} // namespace

// Each case starts from accepted inputs and changes what it needs to reach one code. The cases
// share one server, and the tables are read once after the loop.
TEST_F(ShipmentProceduresTest, BadInputsGiveTheCodesOfTheirTablesAndWriteNothing)
{
    // Uses the same branch for charge and origin, as in 000002-000002-0000000002. The parameter
    // names are those of the state procedure. The e-mail procedure calls its branches vCodAgeCargo
    // and vCodAgeOri, so its case spells them out.
    const auto other = [](const char* cargo, const char* albaran) {
        return ShipmentProceduresInputs{{s("vAgeCar"), s(cargo)}, {s("vAgeOri"), s(cargo)}, {s("vAlbaran"), s(albaran)}};
    };
    const struct {
        const char* what;
        const char* procedure;
        ShipmentProceduresInputs inputs;
        // The output that carries the code is part of the case because the e-mail procedure
        // answers in iCodErrorOut and the others in iCodError.
        const char* output;
        // Codes belong to their procedure. For a state, 1 is an empty or unassigned state and 4 a
        // shipment that is unknown or of another branch; for a courier's assignment, 1 is the
        // unknown shipment, 3 a courier unknown or inactive and 5 another destination.
        int code;
    } cases[] = {
        {"empty state", "PA_GRABA_ESTADO_ENVIO", stateInputs({{s("vCodEst"), s("  ")}}), "iCodError", 1},
        {"no state", "PA_GRABA_ESTADO_ENVIO", stateInputs({{s("vCodEst"), unassigned}}), "iCodError", 1},
        {"unknown state", "PA_GRABA_ESTADO_ENVIO", stateInputs({{s("vCodEst"), s("XYZ")}}), "iCodError", 2},
        {"inactive state", "PA_GRABA_ESTADO_ENVIO", stateInputs({{s("vCodEst"), s("OLD")}}), "iCodError", 2},
        {"unknown shipment", "PA_GRABA_ESTADO_ENVIO", stateInputs({{s("vAlbaran"), s("0000000099")}}), "iCodError", 4},
        {"another branch's shipment", "PA_GRABA_ESTADO_ENVIO", stateInputs(other("000002", "0000000002")), "iCodError", 4},
        {"empty reading point", "PA_GRABA_TRAZA_ENVIO", readingInputs({{s("vCodPto"), QString()}}), "iCodError", 1},
        {"unknown reading point", "PA_GRABA_TRAZA_ENVIO", readingInputs({{s("vCodPto"), s("PL9")}}), "iCodError", 2},
        {"inactive reading point", "PA_GRABA_TRAZA_ENVIO", readingInputs({{s("vCodPto"), s("PL0")}}), "iCodError", 2},
        {"unread shipment", "PA_GRABA_TRAZA_ENVIO", readingInputs({{s("vAlbaran"), s("0000000099")}}), "iCodError", 4},
        {"another branch's parcel", "PA_GRABA_TRAZA_ENVIO",
         readingInputs({{s("vAgeCar"), s("000002")}, {s("vAlbaran"), s("0000000002")}}), "iCodError", 4},
        {"supervisor: unknown point", "PA_GRABA_TRAZ_CONTROL_SUP", controlInputs({{s("vCodPto"), s("PL9")}}), "iCodError", 2},
        {"courier: unknown shipment", "PA_ASIGNA_REP_ENVIO", assignmentInputs({{s("vAlbaran"), s("0000000099")}}), "iCodError", 1},
        {"courier: unknown courier", "PA_ASIGNA_REP_ENVIO", assignmentInputs({{s("vCodRep"), s("REP77")}}), "iCodError", 3},
        {"courier: inactive courier", "PA_ASIGNA_REP_ENVIO", assignmentInputs({{s("vCodRep"), s("REP09")}}), "iCodError", 3},
        {"courier: another destination", "PA_ASIGNA_REP_ENVIO", assignmentInputs({{s("vAlbaran"), s("0000000003")}}), "iCodError", 5},
        {"e-mail: no customer", "PA_GRABA_MENSAJE_GI_EMAIL_CLI", emailInputs({{s("vAlbaran"), s("0000000003")}}), "iCodErrorOut", 1},
        {"e-mail: another branch's", "PA_GRABA_MENSAJE_GI_EMAIL_CLI",
         emailInputs({{s("vCodAgeCargo"), s("000002")}, {s("vCodAgeOri"), s("000002")}, {s("vAlbaran"), s("0000000002")}}), "iCodErrorOut", 1},
        {"e-mail: unknown incident", "PA_GRABA_MENSAJE_GI_EMAIL_CLI", emailInputs({{s("iIdEnvInc"), 7}}), "iCodErrorOut", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ShipmentProceduresOutputs out = run(s(c.procedure), c.inputs);
        EXPECT_EQ(out.value(s(c.output)), core::Variant(c.code));
        // The assignment has a second output next to its code: 1 in these refused cases, 0 when
        // the assignment succeeds.
        if (QLatin1StringView(c.procedure) == u"PA_ASIGNA_REP_ENVIO") {
            EXPECT_EQ(out.value(s("iCodOpcionError")), core::Variant(1));
        }
    }
    // Checking once after the loop is enough: no case removes rows, so a row written by an earlier
    // one would still be here.
    EXPECT_TRUE(states()->isEmpty());
    EXPECT_TRUE(rows(s("ENV_TRAZ_DET_BUL"))->isEmpty());
    EXPECT_TRUE(rows(s("MENSAJES_ENVIO"))->isEmpty());
    const auto shipments = rows(s("ENVIOS"));
    // An assignment writes into the shipment's own row, so a wrongly accepted one would show as a
    // courier in V_COD_REP and not as an added row.
    for (shipments->first(); !shipments->eof(); shipments->next())
        EXPECT_TRUE(shipments->value(s("V_COD_REP")).isEmpty());
}

// The cases run in order on one shipment and build on each other: REP is recorded, a customer and
// a department are refused, then ENT is recorded. Reordering them changes what the row counts and
// the B_ULT check expect.
TEST_F(ShipmentProceduresTest, AStateIsTheLastOneAndItsCreatorIsTheSession)
{
    // Customers and departments only read a shipment's states: theirs are refused with 4.
    const struct {
        ShipmentProceduresKind kind;
        // Replaces the saving party of the defaults. The customer and the department name
        // themselves correctly, so they get code 4 and not the exception raised for a wrong party.
        ShipmentProceduresInputs party;
        const char* state;
        QList<core::Variant> creator; // user, branch, customer, department; none: refused
    } cases[] = {
        {ShipmentProceduresKind::Staff, {}, "REP", {s("USU1"), core::Variant::null(), core::Variant::null(), core::Variant::null()}},
        {ShipmentProceduresKind::Customer, {{s("vCodUsuGraba"), unassigned}, {s("vCodCliGraba"), s("CLI1")}, {s("vCodAgeGraba"), s("000001")}},
         "ENT", {}},
        {ShipmentProceduresKind::Department,
         {{s("vCodUsuGraba"), unassigned}, {s("vCodCliGraba"), s("CLI1")}, {s("vCodCliDepGraba"), s("DEP1")}, {s("vCodAgeGraba"), s("000001")}},
         "ENT", {}},
        {ShipmentProceduresKind::Staff, {}, "ENT", {s("USU1"), core::Variant::null(), core::Variant::null(), core::Variant::null()}},
    };
    // The number of rows expected so far. It goes from 0 to 1 with REP, stays at 1 through the two
    // refusals and reaches 2 with ENT.
    int recorded = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(recorded);
        const ShipmentProceduresOutputs out =
            run(client(c.kind), s("PA_GRABA_ESTADO_ENVIO"), stateInputs(c.party + ShipmentProceduresInputs{{s("vCodEst"), s(c.state)}}));
        // An empty creator list marks a case as refused, so the expected code is taken from it: 4
        // when empty, otherwise 0.
        EXPECT_EQ(out.value(s("iCodError")), core::Variant(c.creator.isEmpty() ? 4 : 0));
        if (c.creator.isEmpty()) {
            // Compares with the earlier rows instead of zero, because REP is already recorded when
            // the refusals run.
            EXPECT_EQ(states()->recordCount(), recorded) << "a refused state writes nothing";
            continue;
        }
        EXPECT_EQ(out.value(s("iCodInfo")), core::Variant(0));
        ++recorded;

        const auto table = states();
        ASSERT_EQ(table->recordCount(), recorded);
        // Ordering by I_ID puts the rows in the order they were recorded. The check below matches
        // record numbers with that order, so it would mean nothing on an unordered table.
        table->setIndexFieldNames(s("I_ID"));
        for (table->first(); !table->eof(); table->next())
            EXPECT_EQ(table->value(s("B_ULT")).toBool(), table->recNo() == recorded) << table->recNo();
        // The loop leaves the cursor past the end. This moves it back to the newest row, the one
        // the current case wrote.
        table->last();
        EXPECT_EQ(table->value(s("V_COD_TIPO_EST")).toString(), s(c.state));
        // The four columns are compared as one list, so a user's state must also leave branch,
        // customer and department null, not just carry the right user.
        EXPECT_EQ((QList<core::Variant>{table->value(s("V_COD_USU_ALTA")), table->value(s("V_COD_AGE_ALTA")), table->value(s("V_COD_CLI_ALTA")),
                                        table->value(s("V_COD_CLI_DEP_ALTA"))}),
                  c.creator);
        // stateInputs leaves dFechaHora unassigned, so this time cannot have come from the caller.
        EXPECT_GT(table->value(s("D_FEC_HORA_ALTA")).toDouble(), 45000.0) << "the server's own time";
        EXPECT_FALSE(table->value(s("U_GUID")).toString().isEmpty());
    }
}

// A wrong saving party raises an exception, where a bad input gives a code. In "a user for a
// customer" the customer and branch are the session's own; what gets it refused is USU1, still
// there from the defaults.
TEST_F(ShipmentProceduresTest, AnotherSavingPartyIsRefused)
{
    const struct {
        const char* what;
        ShipmentProceduresKind kind;
        const char* procedure;
        ShipmentProceduresInputs inputs;
    } cases[] = {
        {"another user", ShipmentProceduresKind::Staff, "PA_GRABA_ESTADO_ENVIO", stateInputs({{s("vCodUsuGraba"), s("ADM")}})},
        {"no user", ShipmentProceduresKind::Staff, "PA_GRABA_ESTADO_ENVIO", stateInputs({{s("vCodUsuGraba"), unassigned}})},
        {"a courier", ShipmentProceduresKind::Staff, "PA_GRABA_ESTADO_ENVIO", stateInputs({{s("vCodRepGraba"), s("REP01")}})},
        {"a customer for a user", ShipmentProceduresKind::Staff, "PA_GRABA_ESTADO_ENVIO", stateInputs({{s("vCodCliGraba"), s("CLI1")}})},
        {"a user for a customer", ShipmentProceduresKind::Customer, "PA_GRABA_ESTADO_ENVIO",
         stateInputs({{s("vCodCliGraba"), s("CLI1")}, {s("vCodAgeGraba"), s("000001")}})},
        {"another customer", ShipmentProceduresKind::Customer, "PA_GRABA_ESTADO_ENVIO",
         stateInputs({{s("vCodUsuGraba"), unassigned}, {s("vCodCliGraba"), s("CLI2")}, {s("vCodAgeGraba"), s("000001")}})},
        {"another department", ShipmentProceduresKind::Department, "PA_GRABA_ESTADO_ENVIO",
         stateInputs({{s("vCodUsuGraba"), unassigned}, {s("vCodCliGraba"), s("CLI1")}, {s("vCodCliDepGraba"), s("DEP2")},
                      {s("vCodAgeGraba"), s("000001")}})},
        {"a reading of another user", ShipmentProceduresKind::Staff, "PA_GRABA_TRAZA_ENVIO", readingInputs({{s("vCodUsu"), s("ADM")}})},
        {"a reading of a courier", ShipmentProceduresKind::Admin, "PA_GRABA_TRAZ_CONTROL_SUP", controlInputs({{s("vCodRepAlta"), s("REP01")}})},
        {"a customer's reading without branch", ShipmentProceduresKind::Customer, "PA_GRABA_TRAZA_ENVIO",
         readingInputs({{s("vCodUsu"), QString()}, {s("vCodCliAlta"), s("CLI1")}})},
        {"an assignment of another user", ShipmentProceduresKind::Staff, "PA_ASIGNA_REP_ENVIO", assignmentInputs({{s("vCodUsuAlta"), s("ADM")}})},
        {"an assignment for another branch", ShipmentProceduresKind::Staff, "PA_ASIGNA_REP_ENVIO", assignmentInputs({{s("vAgeDes"), s("000002")}})},
        {"an e-mail of another user", ShipmentProceduresKind::Staff, "PA_GRABA_MENSAJE_GI_EMAIL_CLI", emailInputs({{s("vCodUsuAlta"), s("ADM")}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop so that text from an earlier case cannot satisfy the check of a
        // later one.
        QString message;
        EXPECT_EQ(servertest::serverException([&] { run(client(c.kind), s(c.procedure), c.inputs); }, &message), u"ServerError");
        // The exception's name is the same for other refusals by the server, such as an unknown
        // shipment, so the text is what shows that the party was the reason.
        EXPECT_TRUE(message.contains(u"refused the call: the saving party is not the session's")) << message.toStdString();
    }
    // These reads have to come before the accepted calls below, which write a reading and a
    // message of their own.
    EXPECT_TRUE(states()->isEmpty());
    EXPECT_TRUE(rows(s("ENV_TRAZ_DET_BUL"))->isEmpty());
    EXPECT_TRUE(rows(s("MENSAJES_ENVIO"))->isEmpty());

    // The same calls with the session's own party run.
    EXPECT_EQ(run(customer, s("PA_GRABA_TRAZA_ENVIO"),
                  readingInputs({{s("vCodUsu"), QString()}, {s("vCodCliAlta"), s("CLI1")}, {s("vCodAgeAlta"), s("000001")}}))
                  .value(s("iCodError")),
              core::Variant(0));
    // The defaults name USU1, the user of the staff session that this overload picks, so the
    // inputs need no change.
    EXPECT_EQ(run(s("PA_GRABA_MENSAJE_GI_EMAIL_CLI"), emailInputs()).value(s("iCodErrorOut")), core::Variant(0));
}

// The cases add up on a shipment of three parcels. iLeidos counts different parcels, not readings:
// parcel 001 gives 1 and still 1 when read again, 002 is recorded without asking for counts, and
// 003 then brings it to 3.
TEST_F(ShipmentProceduresTest, ReadingsCountTheShipmentsParcelsAndCheckTheSupervisorsControl)
{
    const struct {
        const char* what;
        const char* procedure;
        ShipmentProceduresInputs inputs;
        // The expected iTotal, iLeidos and iCodErrorControl. A control of -1 means the output is
        // not checked, since the plain reading makes no such comparison. For the supervisor's
        // reading 0 is a match, 1 another destination and 2 another delivery day; asking for the
        // day without giving one also yields 0.
        int total, read, control;
    } cases[] = {
        // Each reading of parcel 001 at its own time: two in the same millisecond would be one row.
        {"first parcel", "PA_GRABA_TRAZA_ENVIO", readingInputs({{s("dFechaHora"), core::DateTime(45000.25)}}), 3, 1, -1},
        {"first parcel again", "PA_GRABA_TRAZA_ENVIO", readingInputs({{s("dFechaHora"), core::DateTime(45000.5)}}), 3, 1, -1},
        {"without counts", "PA_GRABA_TRAZA_ENVIO", readingInputs({{s("vBulto"), s("002")}, {s("bDevuelveLeidos"), false}}), 0, 0, -1},
        {"by the whole key", "PA_GRABA_TRAZA_ENVIO",
         readingInputs({{s("vAgeOri"), s("000001")}, {s("vBulto"), s("003")}, {s("bBuscaPorCargoAlbaran"), false}}), 3, 3, -1},
        {"control matches", "PA_GRABA_TRAZ_CONTROL_SUP",
         controlInputs({{s("bCodAgeDes"), true}, {s("vCodAgeDes"), s("000001")}, {s("bFecEntr"), true},
                        {s("dFecEntr"), core::DateTime::fromDate(QDate(2024, 3, 1))}, {s("dFechaHora"), core::DateTime(45000.6)}}),
         3, 3, 0},
        {"control: another destination", "PA_GRABA_TRAZ_CONTROL_SUP",
         controlInputs({{s("bCodAgeDes"), true}, {s("vCodAgeDes"), s("000002")}, {s("dFechaHora"), core::DateTime(45000.7)}}), 3, 3, 1},
        {"control: another day", "PA_GRABA_TRAZ_CONTROL_SUP",
         controlInputs({{s("bFecEntr"), true}, {s("dFecEntr"), core::DateTime::fromDate(QDate(2024, 3, 2))},
                        {s("dFechaHora"), core::DateTime(45000.8)}}),
         3, 3, 2},
        {"control: no day given", "PA_GRABA_TRAZ_CONTROL_SUP",
         controlInputs({{s("bFecEntr"), true}, {s("dFechaHora"), core::DateTime(45000.9)}}), 3, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ShipmentProceduresOutputs out = run(s(c.procedure), c.inputs);
        // A failed comparison does not refuse the reading: iCodError stays 0 and the mismatch is
        // told by iCodErrorControl alone.
        EXPECT_EQ(out.value(s("iCodError")), core::Variant(0));
        EXPECT_EQ(out.value(s("iTotal")), core::Variant(c.total));
        EXPECT_EQ(out.value(s("iLeidos")), core::Variant(c.read));
        if (c.control >= 0) {
            EXPECT_EQ(out.value(s("iCodErrorControl")), core::Variant(c.control));
        }
    }
    const auto readings = rows(s("ENV_TRAZ_DET_BUL"));
    // Four plain readings and four supervisor's readings. Parcel 001 has six of the rows and 002
    // and 003 one each, so repeated readings and failed comparisons are stored too.
    EXPECT_EQ(readings->recordCount(), 8);
    QStringList readers;
    for (readings->first(); !readings->eof(); readings->next()) {
        // Most of these readings sent an empty origin branch, so the stored value has to come from
        // the shipment that was found.
        EXPECT_EQ(readings->value(s("V_COD_AGE_ORI")).toString(), s("000001")) << "the shipment's own key";
        readers.append(readings->value(s("V_COD_USU")).toString());
        EXPECT_FALSE(readings->value(s("U_GUID")).toString().isEmpty());
    }
    // Sorting makes the comparison independent of the order in which the table returns its rows.
    readers.sort();
    EXPECT_EQ(readers, (QStringList{s("ADM"), s("ADM"), s("ADM"), s("ADM"), s("USU1"), s("USU1"), s("USU1"), s("USU1")}))
        << "each reading's saving party is its session";
}

TEST_F(ShipmentProceduresTest, ASupervisorsReadingIsAnAdministratorsOnlyWhateverTheClientChecked)
{
    // A local client, since the fixture has no session of a regional administrator. It is
    // destroyed at the end of the test body, before the fixture's server.
    ServerTestClient region{server};
    ASSERT_TRUE(region.loginSimple(s("ADMCR"), s("x")));
    const struct {
        const char* what;
        // A reference to the session itself and not a ShipmentProceduresKind, because that enum
        // has no value for the regional administrator.
        ServerTestClient& session;
        // Each party is the true one of its session. A false one could be refused for that reason
        // and would hide whether the administrator's right is checked.
        ShipmentProceduresInputs party;
    } cases[] = {
        {"a branch user", staff, {{s("vCodUsu"), s("USU1")}}},
        {"a regional administrator", region, {{s("vCodUsu"), s("ADMCR")}}},
        {"a customer", customer, {{s("vCodUsu"), QString()}, {s("vCodCliAlta"), s("CLI1")}, {s("vCodAgeAlta"), s("000001")}}},
        {"a department", department,
         {{s("vCodUsu"), QString()}, {s("vCodCliAlta"), s("CLI1")}, {s("vCodCliDepAlta"), s("DEP1")}, {s("vCodAgeAlta"), s("000001")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString message;
        // The session has to be passed here: the two-argument run() would send this procedure
        // through the admin session and the call would succeed.
        EXPECT_EQ(servertest::serverException([&] { run(c.session, s("PA_GRABA_TRAZ_CONTROL_SUP"), controlInputs(c.party)); }, &message),
                  u"ServerError");
        EXPECT_TRUE(message.contains(u"refused the call: only an administrator records a supervisor's reading")) << message.toStdString();
    }
    EXPECT_TRUE(rows(s("ENV_TRAZ_DET_BUL"))->isEmpty());

    // The same procedure with its defaults succeeds for the administrator, which shows that the
    // inputs were not the reason for the refusals. One parcel read is this call's own.
    const ShipmentProceduresOutputs out = run(admin, s("PA_GRABA_TRAZ_CONTROL_SUP"), controlInputs());
    EXPECT_EQ(out.value(s("iCodError")), core::Variant(0));
    EXPECT_EQ(out.value(s("iLeidos")), core::Variant(1));
}

TEST_F(ShipmentProceduresTest, AnAssignmentAndAnEmailWriteTheirRows)
{
    ShipmentProceduresOutputs out = run(s("PA_ASIGNA_REP_ENVIO"), assignmentInputs({{s("dFecEntr"), core::DateTime::fromDate(QDate(2024, 3, 4))}}));
    // Comparing the whole hash also fails on an output that is missing or unexpected, which
    // looking up single names would not notice.
    EXPECT_EQ(out, (ShipmentProceduresOutputs{{s("iCodOpcionError"), 0}, {s("iCodError"), 0}, {s("iCodInfoOut"), 0}}));
    const auto shipments = rows(s("ENVIOS"), {{s("V_ALBARAN"), s("0000000001")}});
    ASSERT_EQ(shipments->recordCount(), 1);
    EXPECT_EQ(shipments->value(s("V_COD_REP")).toString(), s("REP01"));
    EXPECT_EQ(shipments->value(s("D_FEC_ENTR")).toDateTime(), core::DateTime::fromDate(QDate(2024, 3, 4)));

    // With the user emptied the customer's call names no saving party, so it is answered with code
    // 2 and not with the exception for somebody else's party.
    out = run(customer, s("PA_ASIGNA_REP_ENVIO"), assignmentInputs({{s("vCodUsuAlta"), QString()}}));
    EXPECT_EQ(out.value(s("iCodError")), core::Variant(2)) << "a customer is no user";

    // A department identifies itself by branch, customer and department together, with the user
    // unassigned. Unlike recording a state, sending this e-mail is open to it.
    EXPECT_EQ(run(department, s("PA_GRABA_MENSAJE_GI_EMAIL_CLI"),
                  emailInputs({{s("vCodUsuAlta"), unassigned}, {s("vCodAgeAlta"), s("000001")}, {s("vCodCliAlta"), s("CLI1")},
                               {s("vCodCliDepAlta"), s("DEP1")}}))
                  .value(s("iCodErrorOut")),
              core::Variant(0));
    const auto messages = rows(s("MENSAJES_ENVIO"));
    ASSERT_EQ(messages->recordCount(), 1);
    // The shipment's code is its three key parts joined without separators: charge branch 000001,
    // origin branch 000001 and delivery note 0000000001, 6 + 6 + 10 = 22 digits.
    EXPECT_EQ(messages->value(s("V_COD_ENVIO")).toString(), s("0000010000010000000001"));
    EXPECT_EQ(messages->value(s("V_VIA")).toString(), s("E"));
    // emailInputs carries no address, so this one was looked up by the server.
    EXPECT_EQ(messages->value(s("V_DIR_EMAILS")).toString(), s("cliente@uno.es"));
}

// These queries have no error code. A question without an answer, or about a shipment the session
// may not read, comes back with null outputs, so the caller cannot tell the two apart. Direction
// counts: 000001 to 000002 has a container, the way back has none.
TEST_F(ShipmentProceduresTest, RouteQueriesAnswerWhatTheSessionMayRead)
{
    const core::Variant null = core::Variant::null();
    const struct {
        const char* what;
        ShipmentProceduresKind kind;
        const char* procedure;
        ShipmentProceduresInputs inputs;
        // The full set of outputs, including the null ones: a query that finds nothing must still
        // return each of its names. It is compared as a whole below.
        ShipmentProceduresOutputs outputs;
    } cases[] = {
        {"container", ShipmentProceduresKind::Staff, "PA_TIPO_CONTENEDOR", {{s("vCodAgeOri"), s("000001")}, {s("vCodAgeDes"), s("000002")}},
         {{s("vTipoContenedor"), s("Jaula")}}},
        {"no container", ShipmentProceduresKind::Staff, "PA_TIPO_CONTENEDOR",
         {{s("vCodAgeOri"), s("000002")}, {s("vCodAgeDes"), s("000001")}}, {{s("vTipoContenedor"), null}}},
        {"route type", ShipmentProceduresKind::Customer, "PA_TIPO_RUTA", {{s("vCodAgeOri"), s("000001")}, {s("vCodAgeDes"), s("000002")}},
         {{s("vTipoRuta"), s("Troncal")}}},
        {"route of the service type", ShipmentProceduresKind::Staff, "PA_CONSULTA_RUTA_DISTRIBUCION",
         {{s("vCodAge"), s("000001")}, {s("vCp"), s("28005")}, {s("vCodTipoServ"), s("24")}},
         {{s("vCodRutaDist"), s("RD1")}, {s("vDesRutaDist"), s("Centro")}, {s("vCodGrupoRuta"), s("G1")}, {s("vDesGrupoRuta"), s("Madrid capital")}}},
        {"route of every service type", ShipmentProceduresKind::Staff, "PA_CONSULTA_RUTA_DISTRIBUCION",
         {{s("vCodAge"), s("000001")}, {s("vCp"), s("28009")}, {s("vCodTipoServ"), s("48")}},
         {{s("vCodRutaDist"), s("RD2")}, {s("vDesRutaDist"), s("Exprés")}, {s("vCodGrupoRuta"), s("G1")}, {s("vDesGrupoRuta"), s("Madrid capital")}}},
        {"postcode of no route", ShipmentProceduresKind::Staff, "PA_CONSULTA_RUTA_DISTRIBUCION",
         {{s("vCodAge"), s("000001")}, {s("vCp"), s("29000")}, {s("vCodTipoServ"), s("24")}},
         {{s("vCodRutaDist"), null}, {s("vDesRutaDist"), null}, {s("vCodGrupoRuta"), null}, {s("vDesGrupoRuta"), null}}},
        {"destination", ShipmentProceduresKind::Department, "PA_CONSULTA_RUTA_DESTINO",
         {{s("vCodAgeCargo"), s("000001")}, {s("vAlbaran"), s("0000000001")}},
         {{s("vNomAgeDesOut"), s("Central")}, {s("vCodRutaDisOut"), s("RD1")}, {s("vDesRutaDisOut"), s("Centro")}, {s("vZonaOut"), s("Z1")}}},
        {"another customer's destination", ShipmentProceduresKind::Customer, "PA_CONSULTA_RUTA_DESTINO",
         {{s("vCodAgeCargo"), s("000002")}, {s("vAlbaran"), s("0000000002")}},
         {{s("vNomAgeDesOut"), null}, {s("vCodRutaDisOut"), null}, {s("vDesRutaDisOut"), null}, {s("vZonaOut"), null}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(client(c.kind), s(c.procedure), c.inputs), c.outputs);
    }
}

// The answer is a plain yes or no. An unknown delivery note and a shipment the session may not see
// both give false, with no error that would tell them apart.
TEST_F(ShipmentProceduresTest, AShipmentExistsForTheSessionThatMaySeeIt)
{
    const struct {
        const char* what;
        ShipmentProceduresKind kind;
        const char* cargo;
        // An empty origin asks for the short code, charge branch and delivery note. If an origin
        // is given it has to match: 000002 makes the existing shipment 0000000001 count as not
        // found.
        const char* origen;
        const char* albaran;
        bool existe;
    } cases[] = {
        {"by its key", ShipmentProceduresKind::Staff, "000001", "000001", "0000000001", true},
        {"by its short code", ShipmentProceduresKind::Staff, "000001", "", "0000000001", true},
        {"of another origin", ShipmentProceduresKind::Staff, "000001", "000002", "0000000001", false},
        {"an unknown note", ShipmentProceduresKind::Staff, "000001", "", "9000000001", false},
        {"of another branch", ShipmentProceduresKind::Staff, "000002", "", "0000000002", false},
        {"the customer's own", ShipmentProceduresKind::Customer, "000001", "", "0000000001", true},
        {"one without the customer", ShipmentProceduresKind::Customer, "000001", "", "0000000003", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ShipmentProceduresOutputs out =
            run(client(c.kind), s("PA_EXISTE_ENVIO"),
                {{s("vCodAgeCargo"), s(c.cargo)}, {s("vCodAgeOri"), s(c.origen)}, {s("vAlbaran"), s(c.albaran)}});
        EXPECT_EQ(out, (ShipmentProceduresOutputs{{s("bExiste"), c.existe}}));
    }
}

TEST_F(ShipmentProceduresTest, MessagesAreStoredForTheSessionsPartyOnShipmentsItSees)
{
    // A new e-mail message of USU1 that keeps to the rules, so each case below can break one of
    // them. bInsert true goes with a null iId; an edit needs bInsert false and the number of an
    // existing message. vCodEnvio is the joined key of 22 digits.
    const ShipmentProceduresInputs general{
        {s("iId"), core::Variant::null()}, {s("vTipo"), s("G")},          {s("vVia"), s("E")},
        {s("vMoviles"), unassigned},        {s("vDirEmails"), s("a@b.es")}, {s("vCodEnvio"), s("0000010000010000000001")},
        {s("vTexto"), s("Hola")},           {s("vCodUsuAlta"), s("USU1")},  {s("vCodAgeAlta"), s("000001")},
        {s("vCodCliAlta"), QString()},      {s("vCodCliDepAlta"), QString()}, {s("vCodRepAlta"), core::Variant::null()},
        {s("bValidado"), false},            {s("vCodUsuValida"), core::Variant::null()}, {s("vRecep"), s("R")},
        {s("vAsunto"), s("Aviso")},         {s("vDirEmailRemit"), unassigned}, {s("bReenviar"), true},
        {s("bInsert"), true}};
    const struct {
        const char* what;
        ShipmentProceduresInputs changes;
        // The address needed depends on the channel. The defaults fill vDirEmails for E and leave
        // vMoviles unassigned, so changing vVia to S is enough to get code 8, while F is no known
        // channel and gives 3.
        int code;
    } codes[] = {
        {"an unknown type", {{s("vTipo"), s("ZZ")}}, 2},
        {"an unknown channel", {{s("vVia"), s("F")}}, 3},
        {"an unknown receiver", {{s("vRecep"), s("X")}}, 4},
        {"another branch's shipment", {{s("vCodEnvio"), s("0000020000020000000002")}}, 6},
        {"an SMS without mobiles", {{s("vVia"), s("S")}}, 8},
        {"an edit of no message", {{s("bInsert"), false}, {s("iId"), 77}}, 1},
    };
    for (const auto& c : codes) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(s("PA_GRABA_MENSAJE"), shipmentProceduresWith(general, c.changes)).value(s("iCodError")), core::Variant(c.code));
    }
    EXPECT_TRUE(rows(s("MENSAJES_ENVIO"))->isEmpty());

    // The defaults name a shipment of branch 000002, so the first refusal below needs no changes.
    // The second moves to a shipment the session sees, which leaves the wrong user as the reason
    // for its refusal.
    const ShipmentProceduresInputs evento{
        {s("vCodAgeCargo"), s("000002")}, {s("vCodAgeOri"), s("000002")}, {s("vAlbaran"), s("0000000002")},
        {s("bForzarEnvio"), true},        {s("vVia"), s("S")},            {s("vRecep"), s("R")},
        {s("vMoviles"), s("600111222")},  {s("vDirEmails"), unassigned},  {s("bReenviar"), true},
        {s("vCodUsuAlta"), s("USU1")},    {s("vCodAgeAlta"), QString()},  {s("vCodRepAlta"), core::Variant::null()},
        {s("vCodCliAlta"), QString()},    {s("vCodCliDepAlta"), QString()}, {s("bAltaManual"), true}};
    const struct {
        const char* what;
        ShipmentProceduresInputs changes;
        // A part of the expected message. This procedure raises an exception even for a shipment
        // the session cannot read, where PA_GRABA_MENSAJE answers the same situation with code 6.
        const char* refusal;
    } refusals[] = {
        {"another branch's shipment", {}, "unknown shipment"},
        {"another user",
         {{s("vAlbaran"), s("0000000001")}, {s("vCodAgeCargo"), s("000001")}, {s("vCodAgeOri"), s("000001")}, {s("vCodUsuAlta"), s("ADM")}},
         "the saving party is not the session's"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        QString message;
        EXPECT_EQ(servertest::serverException([&] { run(s("PA_GRABA_MENSAJE_AE"), shipmentProceduresWith(evento, r.changes)); }, &message),
                  u"ServerError");
        EXPECT_TRUE(message.contains(QString::fromUtf8(r.refusal))) << message.toStdString();
    }
    QString message;
    // The user is still right and just the branch is emptied, so a correct user is not enough for
    // this procedure.
    EXPECT_EQ(servertest::serverException([&] { run(s("PA_GRABA_MENSAJE"), shipmentProceduresWith(general, {{s("vCodAgeAlta"), QString()}})); },
                                          &message),
              u"ServerError")
        << "the general message names the login's branch";
    // Read a second time because the calls since the first check, the event messages and the one
    // without a branch, could have stored a row as well.
    EXPECT_TRUE(rows(s("MENSAJES_ENVIO"))->isEmpty());
}

namespace {

// The date change of shipment 000001-000001 of the delivery note, as a branch user asks for it.
ShipmentProceduresInputs dateInputs(core::Variant fecha, const char* albaran, const ShipmentProceduresInputs& changes = {})
{
    // The date is a Variant and not a DateTime, so that a case can pass null for a missing date.
    // bBorraCodRep and bBuscaPorCargoAlbaran start off and are switched on by the two cases that
    // succeed.
    return shipmentProceduresWith({{s("dFecEntr"), fecha},           {s("vCodAgeCar"), s("000001")},   {s("vCodAgeOri"), s("000001")},
                 {s("vAlbaran"), s(albaran)},       {s("vCodAgeDes"), s("000001")},   {s("bBorraCodRep"), false},
                 {s("bBuscaPorCargoAlbaran"), false}, {s("bIncidencia"), false},      {s("bEstPendNuevoRep"), false},
                 {s("bModoConsultaErrores"), false}},
                changes);
}

} // namespace

// A plain TEST with its own server, because it needs shipments the fixture's seed lacks and the
// seed has to be complete before the server is built.
TEST(ShipmentDateProceduresTest, ADeliveryDateChangesOnAWorkingDayOfAShipmentOfTheSessionsBranch)
{
    VeldaServer server{[] {
        VeldaServer::Options o = servertest::shipmentSeeded();
        // Each line adds a shipment to the common seed, with tabs between the parts and
        // COLUMN=value pairs. They differ in what they test: 0000000004 is cancelled, 0000000005
        // has its date chosen by the recipient and 0000000006 already has a courier.
        o.seed += s("row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000004\tV_COD_AGE_DES=000001\tB_ANULADO=1\n"
                    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000005\tV_COD_AGE_DES=000001\tB_FEC_ENTR_CLI=1\n"
                    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000006\tV_COD_AGE_DES=000001\tV_COD_REP=REP01\n");
        return o;
    }()};
    ServerTestClient staff{server};
    ASSERT_TRUE(staff.loginSimple(s("USU1"), s("secreto")));
    // The first Monday at least a week away, 7 to 13 days from today. From a Wednesday, adding 7
    // gives a Wednesday and the loop goes 5 days further, 12 in all.
    QDate lunes = QDate::currentDate().addDays(7);
    while (lunes.dayOfWeek() != 1)
        lunes = lunes.addDays(1);
    const core::Variant habil(core::DateTime::fromDate(lunes));
    // The day before that Monday is still at least 6 days ahead, so it is refused for being a
    // Sunday (6) and not for being in the past (4).
    const core::Variant domingo(core::DateTime::fromDate(lunes.addDays(-1)));
    const core::Variant ayer(core::DateTime::fromDate(QDate::currentDate().addDays(-1)));
    const struct {
        const char* what;
        ShipmentProceduresInputs inputs;
        // 1 is a shipment unknown or of another branch, 2 another destination, 3 cancelled, 4 a
        // date missing or past, 5 chosen by the recipient, 6 not a working day. The refusals come
        // first, so the dates read afterwards are those of the two accepted changes.
        int code;
    } cases[] = {
        {"unknown shipment", dateInputs(habil, "0000000099"), 1},
        {"another branch's shipment", dateInputs(habil, "0000000002", {{s("vCodAgeCar"), s("000002")}, {s("vCodAgeOri"), s("000002")}}), 1},
        {"another destination, whatever vCodAgeDes says", dateInputs(habil, "0000000003", {{s("vCodAgeDes"), s("000002")}}), 2},
        {"cancelled", dateInputs(habil, "0000000004"), 3},
        {"no date", dateInputs(core::Variant::null(), "0000000001"), 4},
        {"yesterday", dateInputs(ayer, "0000000001"), 4},
        {"chosen by the recipient", dateInputs(habil, "0000000005"), 5},
        {"a Sunday", dateInputs(domingo, "0000000001"), 6},
        {"by charge branch and note", dateInputs(habil, "0000000001", {{s("vCodAgeOri"), QString()}, {s("bBuscaPorCargoAlbaran"), true}}), 0},
        {"taking the courier off", dateInputs(habil, "0000000006", {{s("bBorraCodRep"), true}}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<remoting::DataParameterArray> outputs;
        staff.mantenimientos->ExecuteCommandEx(s("PA_CAMBIA_FEC_ENTR_ENVIO"), servertest::parameters(c.inputs), outputs);
        // The procedure has a single output, so it is read by position. The count is asserted
        // first because ItemAt(0) needs an item to be there.
        ASSERT_TRUE(outputs && outputs->Count() == 1);
        EXPECT_EQ(outputs->ItemAt(0)->Value, core::Variant(c.code));
    }
    const auto envio = [&](const char* albaran) {
        remoting::StringArray names;
        names.AddValue(s("ENVIOS"));
        remoting::TableRequestInfoArray requests;
        requests.AddNew().Parameters.set(servertest::parameters(
            {{s("V_COD_AGE_CARGO"), s("000001")}, {s("V_COD_AGE_ORI"), s("000001")}, {s("V_ALBARAN"), s(albaran)}}));
        return servertest::loadTable(staff.mantenimientos->GetData(names, requests), s("ENVIOS"));
    };
    // The two accepted shipments. The first had no courier to begin with; the second was seeded
    // with REP01 and loses it through bBorraCodRep.
    for (const char* albaran : {"0000000001", "0000000006"}) {
        const auto fila = envio(albaran);
        ASSERT_EQ(fila->recordCount(), 1);
        EXPECT_EQ(fila->value(s("D_FEC_ENTR")).toDateTime().date(), lunes) << albaran;
        EXPECT_TRUE(fila->value(s("V_COD_REP")).isEmpty()) << albaran;
    }
    // The seed row of this shipment has no delivery date, so an empty column means the refused
    // change left it alone.
    EXPECT_EQ(envio("0000000005")->value(s("D_FEC_ENTR")).isEmpty(), true) << "a refused change writes nothing";

    // The next working day skips the weekend; a Friday's is the Monday.
    const QDate viernes = lunes.addDays(4);
    // The day asked about is never the answer, even if it is a working day: Monday gives Tuesday.
    // Friday (lunes + 4) and Saturday (lunes - 2) both move on to the Monday that follows them.
    for (const auto& [dia, siguiente] : {std::pair{lunes, lunes.addDays(1)}, std::pair{viernes, lunes.addDays(7)},
                                         std::pair{lunes.addDays(-2), lunes}}) {
        core::DateTime out;
        staff.mantenimientos->SiguienteDiaHabil(s("000001"), s("000001"), s("0000000001"), core::DateTime::fromDate(dia), out);
        EXPECT_EQ(out.date(), siguiente) << dia.toString(Qt::ISODate).toStdString();
    }

    // A state in a historical database: the state procedure's codes, the session as its creator.
    int codigo = -1;
    // The code comes back through the reference argument. It starts at -1, which is none of the
    // expected codes, so a call that left it untouched would fail the check.
    staff.mantenimientos->AddEstadoEnvBDHist(s("000001"), s("000001"), s("0000000001"), s("XYZ"), codigo);
    EXPECT_EQ(codigo, 2);
    staff.mantenimientos->AddEstadoEnvBDHist(s("000002"), s("000002"), s("0000000002"), s("ENT"), codigo);
    EXPECT_EQ(codigo, 4) << "a shipment the session cannot read";
    staff.mantenimientos->AddEstadoEnvBDHist(s("000001"), s("000001"), s("0000000001"), s("ENT"), codigo);
    EXPECT_EQ(codigo, 0);
    remoting::StringArray names;
    names.AddValue(s("ENV_ESTADOS"));
    remoting::TableRequestInfoArray requests;
    requests.AddNew().Parameters.set(servertest::parameters(
        {{s("V_COD_AGE_CARGO"), s("000001")}, {s("V_COD_AGE_ORI"), s("000001")}, {s("V_ALBARAN"), s("0000000001")}}));
    const auto estados = servertest::loadTable(staff.mantenimientos->GetData(names, requests), s("ENV_ESTADOS"));
    // Of the three calls just the last was accepted, so a single row also shows that the two
    // refused ones wrote nothing for this shipment.
    ASSERT_EQ(estados->recordCount(), 1);
    EXPECT_EQ(estados->value(s("V_COD_TIPO_EST")).toString(), s("ENT"));
    // The call has no argument for a user, so the creator can come from nowhere but the session.
    EXPECT_EQ(estados->value(s("V_COD_USU_ALTA")).toString(), s("USU1"));
}

// Follows one proof from its absence through upload and a refused deletion to its removal. The
// order matters, since each expected code depends on what the calls before it left.
TEST_F(ShipmentProceduresTest, ADigitisedProofIsDeletedOnlyWithTheServersOwnCheckOfTheRight)
{
    // Both start as true so that the false results below must have been written by the call.
    bool existe = true;
    bool permiso = true;
    staff.consultas->ConsPODEnvio(s("000001"), s("000001"), s("0000000001"), existe, permiso);
    EXPECT_FALSE(existe);
    EXPECT_FALSE(permiso);
    int codigo = -1;
    // A precondition of the rest: staff may delete because its agency is the shipment's
    // destination. If the seed changed that, the codes below would fail for a reason that is hard
    // to see.
    ASSERT_EQ(rows(s("ENVIOS"), {{s("V_ALBARAN"), s("0000000001")}})->value(s("V_COD_AGE_DES")).toString(), s("000001"))
        << "the session's agency is the destination one";
    // The boolean is the client's own claim to hold the right to delete. Staff sends false and the
    // customer true, and the server's answers go against the claim both times.
    staff.mantenimientos->BorraImgComprobante(s("000001"), s("000001"), s("0000000001"), false, codigo);
    EXPECT_EQ(codigo, 1) << "no proof yet";
    // The bytes are not a real image; the test needs a stored proof, not its content. The ASSERT
    // stops the test here if the upload fails, since the deletions below need a proof.
    staff.mantenimientos->GrabaImgComprobante(s("000001"), s("000001"), s("0000000001"), QByteArray("jpeg"), s("USU1"), codigo);
    ASSERT_EQ(codigo, 0);
    staff.consultas->ConsPODEnvio(s("000001"), s("000001"), s("0000000001"), existe, permiso);
    EXPECT_TRUE(existe);
    EXPECT_TRUE(permiso) << "a proof recorded today may still be changed";
    customer.mantenimientos->BorraImgComprobante(s("000001"), s("000001"), s("0000000001"), true, codigo);
    EXPECT_EQ(codigo, 2) << "a customer is no destination agency and lacks the profile's right, whatever it says";
    // Reads the table as well as the code, to show that the refused deletion left the proof in
    // place.
    EXPECT_EQ(rows(s("ENV_DIG_IMAGEN"), {{s("V_ALBARAN"), s("0000000001")}})->recordCount(), 1);
    staff.mantenimientos->BorraImgComprobante(s("000001"), s("000001"), s("0000000001"), false, codigo);
    EXPECT_EQ(codigo, 0) << "the destination agency deletes without the profile's right";
    EXPECT_EQ(rows(s("ENV_DIG_IMAGEN"), {{s("V_ALBARAN"), s("0000000001")}})->recordCount(), 0);
}

// One call records the state and changes the delivery date. The test runs it with an unknown state
// and then with a known one, to show that the date changes only when the state is accepted.
TEST_F(ShipmentProceduresTest, AStateByHandIsRecordedWithItsNewDeliveryDate)
{
    int error = -1;
    int info = -1;
    int errorFecha = -1;
    const QDate manana = QDate::currentDate().addDays(1);
    // Reads the shipment again on each call, so that it can be used before and after a change. The
    // lambda returns the value as a copy, which therefore outlives the temporary table it was read
    // from.
    const auto fecha = [&] { return rows(s("ENVIOS"), {{s("V_ALBARAN"), s("0000000001")}})->value(s("D_FEC_ENTR")); };
    const core::Variant antes = fecha();
    // If the date were already tomorrow, the checks below could not tell a change from no change.
    // An empty date is compared as a null QDate, which differs from any real day.
    ASSERT_NE(antes.isEmpty() ? QDate() : antes.toDateTime().date(), manana);
    // Everything but the state is as in the accepted call further down, so the unknown state XYZ
    // is the one reason for refusing. Its code 2 is the one the state procedure gives.
    staff.mantenimientos->GrabaEnvEstados(s("000001"), s("000001"), s("0000000001"), s("XYZ"), false, true, s("000001"),
                                          core::Variant(core::DateTime::fromDate(manana)), error, info, errorFecha);
    EXPECT_EQ(error, 2);
    EXPECT_EQ(fecha().isEmpty(), antes.isEmpty()) << "a refused state keeps the date";
    // The converted dates are compared when there was one before; for an empty value the check
    // above already says all.
    if (!antes.isEmpty()) {
        EXPECT_EQ(fecha().toDateTime(), antes.toDateTime());
    }
    staff.mantenimientos->GrabaEnvEstados(s("000001"), s("000001"), s("0000000001"), s("ENT"), false, true, s("000001"),
                                          core::Variant(core::DateTime::fromDate(manana)), error, info, errorFecha);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(errorFecha, 0);
    // The refused call recorded no state, so the row read here is the one written by the second
    // call.
    EXPECT_EQ(states()->value(s("V_COD_TIPO_EST")).toString(), s("ENT"));
    EXPECT_EQ(fecha().toDateTime().date(), manana);
}
