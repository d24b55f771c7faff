// The courier assignment at the counter on the stand-in: the options and codes of
// PA_ASIGNA_REP_ENVIO for each step that fails, the rows it writes, the note on partial
// deliveries and the remaining parcels of a shipment.
#include "tests/support/ServerTestClient.h"

#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "platform/remoting/VariantArray.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>
#include <QtCore/QHash>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

using CourierInputs = QList<std::pair<QString, core::Variant>>;
using CourierOutputs = QHash<QString, core::Variant>;

// Beside the demo: shipments that branch 000001 delivers (C1 plain of three parcels, its customer
// taking no partial deliveries; C2 blocked; C3 delivered; C4 of a service that takes no courier;
// C5 the consignee asked for another day, C6 the customer asked for another day, C7 the same with
// a resolved incident; C8 with an associated pickup the branch does not see), one it charges that
// branch 000002 delivers (C10), two its couriers took out today (C11 asking for a return, one
// parcel read, C12 delivered asking for an acknowledgement) and one of branch 000002 alone.
QString courierSeed()
{
    // Three days ahead, so it is neither today nor tomorrow, the dates the assignment cases pass.
    // ISODate writes it as yyyy-MM-dd, and it fills the dates agreed for 0000008005, 0000008006
    // and 0000008007.
    const QString other = QDate::currentDate().addDays(3).toString(Qt::ISODate);
    // The adjacent literals join into one text with a row on each line: the word row, the table,
    // then column=value fields parted by tabs. The words today and todayT09:00:00 are passed on as
    // written; only the %1 marks are filled here. Columns left out matter too: the shipments
    // without V_COD_REP are the ones a test can assign, and D_FEC_ENTR is given only to 0000008011
    // and 0000008012.
    const QString rows = QStringLiteral(
        "row\tCLIENTES\tV_COD_AGE=000001\tV_COD=00031\tV_NOM=Sin entregas parciales\tB_PERMITE_ENTREGA_PARCIAL=0\n"
        "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008001\tD_FECHA=today\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=24\tV_COD_CLI=00031\tI_BUL=3\tV_CP_DES=28001\n"
        "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008001\tI_ID=1\tV_COD_TIPO_EST=TRA\tB_ULT=1\n"
        "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008002\tD_FECHA=today\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=24\tI_BUL=1\n"
        "row\tENV_BLOQUEADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008002\n"
        "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008003\tD_FECHA=today\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=24\tI_BUL=1\n"
        "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008003\tI_ID=1\tV_COD_TIPO_EST=ENT\tB_ULT=1\n"
        "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008004\tD_FECHA=today\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=99\tI_BUL=1\n"
        "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008005\tD_FECHA=today\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=24\tI_BUL=1\tD_FEC_ENTR_MOD_DES=%1\n"
        "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008006\tD_FECHA=today\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=24\tI_BUL=1\tD_FEC_ENTR_CLI=%1\n"
        "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008007\tD_FECHA=today\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=24\tI_BUL=1\tD_FEC_ENTR_CLI=%1\n"
        "row\tENV_INCIDENCIAS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008007\tI_ID=1\tV_COD_TIPO_INC=AUS\tB_RESUELTA=1\n"
        "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008008\tD_FECHA=today\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=24\tI_BUL=1\tV_COD_REC_ASOC=0000000731\n"
        "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008010\tD_FECHA=today\tV_COD_AGE_DES=000002\tV_COD_TIPO_SERV=24\tI_BUL=1\n"
        "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008011\tD_FECHA=today\tD_FEC_ENTR=today\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=24\tI_BUL=2\tV_COD_REP=REP01\tD_FEC_HORA_ASIG_REP=todayT09:00:00\tV_COD_SAL_RUTA=M\tB_RETORNO=1\tB_ACUSE=0\tF_REEMBOLSO=12.5\tF_PORTE_DEB=0\tF_ANTICIPO=0\tF_COB_CLI=0\n"
        "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008011\tI_ID=1\tV_COD_TIPO_EST=REP\tB_ULT=1\n"
        "row\tENV_TRAZ_DET_BUL\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008011\tV_BUL=002\tV_COD_PUN_LEC=PL0003\tD_FEC_HORA_LEC=todayT09:00:00\n"
        "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008012\tD_FECHA=today\tD_FEC_ENTR=today\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=24\tI_BUL=1\tV_COD_REP=REP02\tD_FEC_HORA_ASIG_REP=todayT09:30:00\tV_COD_SAL_RUTA=T\tB_RETORNO=0\tB_ACUSE=1\tF_REEMBOLSO=0\tF_PORTE_DEB=4\tF_ANTICIPO=1\tF_COB_CLI=0\n"
        "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008012\tI_ID=1\tV_COD_TIPO_EST=ENT\tB_ULT=1\n"
        "row\tENVIOS\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000008009\tD_FECHA=today\tV_COD_AGE_DES=000002\tV_COD_TIPO_SERV=24\tI_BUL=1\n"
        // Delivered, then back in transit; and the other way round: the last state decides.
        "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008013\tD_FECHA=today\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=24\tI_BUL=1\n"
        "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008013\tI_ID=1\tV_COD_TIPO_EST=ENT\tB_ULT=0\n"
        "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008013\tI_ID=2\tV_COD_TIPO_EST=TRA\tB_ULT=1\n"
        "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008014\tD_FECHA=today\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=24\tI_BUL=1\n"
        "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008014\tI_ID=1\tV_COD_TIPO_EST=TRA\tB_ULT=0\n"
        "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008014\tI_ID=2\tV_COD_TIPO_EST=ENT\tB_ULT=1\n");
    // QString::arg replaces every occurrence of the lowest numbered mark, so this single call
    // fills %1 in all three rows.
    return rows.arg(other);
}

// A default-constructed Variant, kept apart from Variant::null(): the assignment passes this one
// for the reading point and the two dates, and null for vCodRepAlta and vCodAgeAlta.
const core::Variant unassigned;

// The sixteen inputs of the assignment window for parcel 001 of C1 to REP01, with some replaced.
CourierInputs assignment(const CourierInputs& changes = {})
{
    // The base looks the shipment up by its full key, charging branch, origin branch and number. A
    // search by short code has to change two inputs together: vAgeOri emptied and
    // bBuscaPorCargoAlbaran set to true. vCodPto starts unassigned, so the cases about a reading
    // point must give one.
    CourierInputs inputs = {{s("vAgeCar"), s("000001")},     {s("vAgeOri"), s("000001")},   {s("vAlbaran"), s("0000008001")},
                            {s("vBulto"), s("001")},         {s("vAgeDes"), s("000001")},   {s("vCodRep"), s("REP01")},
                            {s("vCodPto"), unassigned},      {s("vCodUsuAlta"), s("DEMO")}, {s("vCodRepAlta"), core::Variant::null()},
                            {s("vCodAgeAlta"), core::Variant::null()}, {s("dFecEntr"), unassigned}, {s("dFecHoraAsigRep"), unassigned},
                            {s("bBuscaPorCargoAlbaran"), false}, {s("bAsigRepManual"), true}, {s("iProceso"), 0},
                            {s("bAsigRecAsoc"), true}};
    // Each change is matched by input name and overwrites the value in place, so the order and
    // number of the inputs stay the same. For example, vBulto with 003 turns the fourth entry from
    // 001 into 003 and leaves the other fifteen alone.
    for (const auto& change : changes) {
        const auto it = std::find_if(inputs.begin(), inputs.end(), [&change](const auto& p) { return p.first == change.first; });
        // A misspelt name fails the test here instead of silently running the base case. It has to
        // be EXPECT: a gtest ASSERT returns without a value and can't be used in a function that
        // returns one.
        EXPECT_NE(it, inputs.end()) << change.first.toStdString();
        // EXPECT doesn't stop the function, so the end iterator still has to be kept from being
        // dereferenced.
        if (it != inputs.end())
            it->second = change.second;
    }
    // The caller gets its own list, so one case's replacements don't carry over to the next.
    return inputs;
}

// A change list for assignment() that swaps only the number. Both branch inputs stay 000001, so it
// reaches only shipments charged by and originating in that branch; 0000008009 of branch 000002
// needs all three parts of the key replaced.
CourierInputs shipment(const char* albaran) { return {{s("vAlbaran"), s(albaran)}}; }

// gtest builds a new fixture for every TEST_F, so each test has its own server and seed, and rows
// written by one are not seen by another. Within a test the calls do build on each other. The
// branch session makes the calls under test; the admin session reads the tables back.
class CourierAssignmentTest : public ::testing::Test {
protected:
    // Static because it runs in the initializer of the server member, before the fixture is
    // complete. It starts from the demo options and sets the seed on them; the tests use both the
    // shipments seeded above and demo ones such as 0000000911.
    static VeldaServer::Options options()
    {
        VeldaServer::Options o = servertest::demoWithLookups();
        o.seed = courierSeed();
        return o;
    }
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes gtest skip the test body, so no case runs without its
        // session. DEMO is also the user the procedures are given as the one saving; naming
        // another is refused.
        ASSERT_TRUE(branch.loginUser(s("DEMO"), s("demo")).ok);
        ASSERT_TRUE(admin.loginUser(s("ADM01"), s("demo")).ok);
    }

    // Runs a procedure and returns its outputs by name, so callers don't depend on their order.
    // Server exceptions are not caught here but pass through to the caller, which the test of
    // refused inputs relies on.
    static CourierOutputs run(ServerTestClient& c, const QString& procedure, const CourierInputs& list)
    {
        // Stays empty if the call sets no outputs; the loop condition checks that before each
        // count, and the result is then an empty hash.
        std::optional<remoting::DataParameterArray> outputs;
        c.mantenimientos->ExecuteCommandEx(procedure, servertest::parameters(list), outputs);
        CourierOutputs out;
        for (int i = 0; outputs && i < outputs->Count(); ++i)
            out.insert(outputs->ItemAt(i)->Name, outputs->ItemAt(i)->Value);
        return out;
    }
    // Bound to the branch session, so what a case may see or assign is judged for DEMO of branch
    // 000001.
    CourierOutputs assign(const CourierInputs& list) { return run(branch, s("PA_ASIGNA_REP_ENVIO"), list); }

    // "option/code/info" of an answer.
    static QString answer(const CourierOutputs& out)
    {
        // Joining the three codes lets one comparison check them all and show them all on failure:
        // option 3 with error 2 and no note reads 3/2/0, and a full success reads 0/0/0.
        return QStringLiteral("%1/%2/%3")
            .arg(out.value(s("iCodOpcionError")).toInt())
            .arg(out.value(s("iCodError")).toInt())
            .arg(out.value(s("iCodInfoOut")).toInt());
    }

    // The rows of a table as the administrator reads them, narrowed by the parameters.
    std::unique_ptr<dataset::MemTable> rows(const QString& table, const CourierInputs& params = {})
    {
        // Names and requests go in parallel: the single request holds the parameters for the
        // single table named. The result is a copy taken at this moment and owned by the caller,
        // so a test has to read again after each call that may have written.
        remoting::StringArray names;
        names.AddValue(table);
        remoting::TableRequestInfoArray requests;
        requests.AddNew().Parameters.set(servertest::parameters(params));
        return servertest::loadTable(admin.mantenimientos->GetData(names, requests), table);
    }
    std::unique_ptr<dataset::MemTable> of(const char* table, const char* albaran)
    {
        // Narrows by number alone, not by the full key. A record count of 1 therefore holds only
        // for numbers that one shipment bears, which is so for the seeded ones.
        return rows(s(table), {{s("V_ALBARAN"), s(albaran)}});
    }

    // The server must be declared before the clients. Members are built in order of declaration
    // and destroyed in reverse, so it exists when the clients connect and outlives them.
    VeldaServer server{options()};
    ServerTestClient branch{server};
    ServerTestClient admin{server};
};

} // namespace

// All cases run in turn on one server, which works because a refusal leaves the rows as they were.
// After the loop the tables are read back to prove that.
TEST_F(CourierAssignmentTest, EachFailingStepAnswersItsOptionAndCodeAndWritesNothing)
{
    // Each case departs from the accepted base only as far as its refusal needs, so the code can
    // be laid to that change. The pairs on an agreed date show the rule: 0000008005 without
    // dFecEntr answers 11, and with today as dFecEntr it answers 9; for 0000008006 the codes are
    // 13 and 12.
    const struct {
        const char* what;
        CourierInputs inputs;
        const char* expected;
    } cases[] = {
        {"a shipment the branch does not see", assignment({{s("vAgeCar"), s("000002")}, {s("vAgeOri"), s("000002")}, {s("vAlbaran"), s("0000008009")}}), "1/1/0"},
        {"a short code that two visible shipments share",
         assignment({{s("vAgeOri"), QString()}, {s("vAlbaran"), s("0000001001")}, {s("bBuscaPorCargoAlbaran"), true}}), "1/4/0"},
        {"a short code of no visible shipment",
         assignment({{s("vAgeOri"), QString()}, {s("vAlbaran"), s("0000008099")}, {s("bBuscaPorCargoAlbaran"), true}}), "1/1/0"},
        {"a courier of another branch", assignment({{s("vCodRep"), s("NRP01")}}), "1/3/0"},
        {"an inactive courier", assignment({{s("vCodRep"), s("REP09")}}), "1/3/0"},
        {"a shipment another branch delivers", assignment(shipment("0000008010")), "1/5/0"},
        {"blocked", assignment(shipment("0000008002")), "1/17/0"},
        {"waiting for its return", assignment(shipment("0000000961")), "1/16/0"},
        {"delivered", assignment(shipment("0000008003")), "1/8/0"},
        {"delivered after being in transit", assignment(shipment("0000008014")), "1/8/0"},
        {"a service type that takes no courier", assignment(shipment("0000008004")), "1/10/0"},
        {"the consignee's other day", assignment(shipment("0000008005")), "1/11/0"},
        {"a new date over the consignee's", assignment({{s("vAlbaran"), s("0000008005")}, {s("dFecEntr"), core::DateTime::fromDate(QDate::currentDate())}}), "1/9/0"},
        {"the customer's other day", assignment(shipment("0000008006")), "1/13/0"},
        {"a new date over the customer's", assignment({{s("vAlbaran"), s("0000008006")}, {s("dFecEntr"), core::DateTime::fromDate(QDate::currentDate())}}), "1/12/0"},
        {"an unknown reading point", assignment({{s("vCodPto"), s("PL0077")}}), "3/2/0"},
        {"a reading of no parcel number", assignment({{s("vCodPto"), s("PL0001")}, {s("vBulto"), s("1")}}), "3/7/0"},
        {"a courier's reading of letters", assignment({{s("vBulto"), s("0A1")}}), "4/3/0"},
        {"an associated pickup the branch does not see", assignment(shipment("0000008008")), "5/4/0"},
    };
    for (const auto& c : cases) {
        // Names the case in any failure inside the loop, where the line number alone would not
        // tell them apart.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(answer(assign(c.inputs)), QLatin1StringView(c.expected));
    }
    // The seeded shipments of this branch that the cases tried to assign. 0000008001 stands for
    // several cases at once, those about the courier, the reading point and the parcel number.
    for (const char* albaran : {"0000008001", "0000008002", "0000008003", "0000008004", "0000008005", "0000008006", "0000008008"}) {
        SCOPED_TRACE(albaran);
        const auto shipments = of("ENVIOS", albaran);
        ASSERT_EQ(shipments->recordCount(), 1);
        EXPECT_TRUE(shipments->value(s("V_COD_REP")).isEmpty());
        // At most one, not exactly one: the seed gives 0000008001 and 0000008003 a single state
        // and the others none.
        EXPECT_LE(of("ENV_ESTADOS", albaran)->recordCount(), 1);
    }
    // The refused readings, at an unknown point and with parcel number 1, were both aimed at
    // 0000008001, so neither may have left a row.
    EXPECT_TRUE(of("ENV_TRAZ_DET_BUL", "0000008001")->isEmpty());
}

// The steps are one sequence on 0000008001 and can't be reordered: the parcels read so far decide
// the note, and the counts and I_ID values checked later add up the earlier calls.
TEST_F(CourierAssignmentTest, AnAssignmentTakesTheCourierItsStateAndTheReadingAndNotesTheUnreadParcels)
{
    // Returns the parcels of 0000008001 that were read at the given point, as the branch session
    // gets them. The order is kept as received, and the comparisons below rely on it.
    const auto readAt = [&](const char* point) {
        remoting::StringArray names;
        names.AddValue(s("CONS_ENV_TRAZ_BUL_SIN_LEC"));
        remoting::TableRequestInfoArray requests;
        requests.AddNew().Parameters.set(servertest::parameters({{s("V_COD_AGE_CARGO"), s("000001")}, {s("V_COD_AGE_ORI"), s("000001")},
                                                                  {s("V_ALBARAN"), s("0000008001")}, {s("V_CP_DES"), s("28001")},
                                                                  {s("V_COD_PUN_LEC"), s(point)}}));
        const auto t = servertest::loadTable(branch.mantenimientos->GetData(names, requests), s("CONS_ENV_TRAZ_BUL_SIN_LEC"));
        return servertest::column(*t, s("V_BUL"));
    };
    // Its customer takes no partial deliveries: the note stays until the last parcel is read.
    EXPECT_EQ(answer(assign(assignment({{s("vCodPto"), s("PL0001")}}))), u"0/0/1");
    // Only the parcel named in vBulto is recorded, though the whole shipment took the courier.
    EXPECT_EQ(readAt("PL0001"), QStringList{s("001")});
    // Parcel 003 is read before 002, so the note can't depend on the highest number read: two of
    // three are in and it still answers 1.
    EXPECT_EQ(answer(assign(assignment({{s("vCodPto"), s("PL0001")}, {s("vBulto"), s("003")}}))), u"0/0/1");
    EXPECT_EQ(readAt("PL0001"), (QStringList{s("001"), s("003")}));
    // Readings belong to their point. Two parcels are recorded at PL0001 by now, and none of them
    // shows at PL0003.
    EXPECT_TRUE(readAt("PL0003").isEmpty());
    // By short code, the one shipment the branch sees under it.
    EXPECT_EQ(answer(assign(assignment({{s("vAgeOri"), QString()}, {s("bBuscaPorCargoAlbaran"), true}, {s("vCodPto"), s("PL0001")},
                                        {s("vBulto"), s("002")}, {s("dFecEntr"), core::DateTime::fromDate(QDate::currentDate().addDays(1))}}))),
              u"0/0/0");

    auto shipments = of("ENVIOS", "0000008001");
    ASSERT_EQ(shipments->recordCount(), 1);
    EXPECT_EQ(shipments->value(s("V_COD_REP")).toString(), s("REP01"));
    EXPECT_EQ(shipments->value(s("D_FEC_ENTR")).toDateTime().date(), QDate::currentDate().addDays(1));
    EXPECT_EQ(shipments->value(s("D_FEC_HORA_ASIG_REP")).toDateTime().date(), QDate::currentDate());
    auto states = of("ENV_ESTADOS", "0000008001");
    // The seeded TRA plus one state for each of the three assignments. Assigning the same courier
    // again still adds a state.
    ASSERT_EQ(states->recordCount(), 4);
    // locate moves to the matching record, and the reads that follow take their values from it. It
    // is an ASSERT because without a match they would describe some other state.
    ASSERT_TRUE(states->locate(s("B_ULT"), core::Variant(true)));
    EXPECT_EQ(states->value(s("V_COD_TIPO_EST")).toString(), s("REP")) << "EstAsigRep";
    EXPECT_EQ(states->value(s("I_ID")).toInt(), 4);
    EXPECT_EQ(states->value(s("V_COD_USU_ALTA")).toString(), s("DEMO"));

    // No courier takes it off, the shipment back in the registered state.
    EXPECT_EQ(answer(assign(assignment({{s("vCodRep"), QString()}}))), u"0/0/0");
    shipments = of("ENVIOS", "0000008001");
    EXPECT_TRUE(shipments->value(s("V_COD_REP")).isEmpty());
    states = of("ENV_ESTADOS", "0000008001");
    // Looked up by number: after the four states above, taking the courier off must add the fifth.
    ASSERT_TRUE(states->locate(s("I_ID"), core::Variant(5)));
    EXPECT_EQ(states->value(s("V_COD_TIPO_EST")).toString(), s("ALT")) << "EstAltaEnv";

    // Delivered once, back in transit since: assignable.
    EXPECT_EQ(answer(assign(assignment(shipment("0000008013")))), u"0/0/0");

    // The customer's other day is lifted by a resolved incident.
    EXPECT_EQ(answer(assign(assignment(shipment("0000008007")))), u"0/0/0");
}

// These inputs are turned down with an exception, not with an answer of option and code, so the
// calls go through serverException instead of answer().
TEST_F(CourierAssignmentTest, AnotherPartyOrAnInputLongerThanItsColumnIsRefused)
{
    // The first two cases name a branch or a user other than those of the logged-in session. The
    // other two are one character over: seven for the courier, and four for the parcel where 001
    // fits.
    const struct {
        const char* what;
        CourierInputs inputs;
        const char* message;
    } cases[] = {
        {"another branch as the delivering one", assignment({{s("vAgeDes"), s("000002")}}), "the saving party is not the session's"},
        {"another user", assignment({{s("vCodUsuAlta"), s("ADM01")}}), "the saving party is not the session's"},
        {"a courier of seven characters", assignment({{s("vCodRep"), s("REP0001")}}), "an input is longer than its column"},
        {"a parcel of four digits", assignment({{s("vBulto"), s("0001")}}), "an input is longer than its column"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString message;
        // The lambda delays the call so that serverException can catch what it throws, give its
        // kind and fill the message. The text is then only searched for the expected part, so the
        // server may put more around it.
        EXPECT_EQ(servertest::serverException([&] { assign(c.inputs); }, &message), u"ServerError");
        EXPECT_TRUE(message.contains(QLatin1StringView(c.message))) << message.toStdString();
    }
    // All four refused calls were aimed at 0000008001, which must still have no courier.
    EXPECT_TRUE(of("ENVIOS", "0000008001")->value(s("V_COD_REP")).isEmpty());
}

namespace {

// The twelve inputs of the quick assignment for parcel 001 of C1 to REP01, with some replaced.
CourierInputs quickReading(const CourierInputs& changes = {})
{
    // Unlike assignment(), this base already searches by short code: vAgeOri is empty and
    // bBuscaPorCargoAlbaran true. It has no reading point input. Its switches say to assign the
    // courier, not to replace one already assigned, and to read only the parcel in vBulto.
    CourierInputs inputs = {{s("vAgeCar"), s("000001")},     {s("vAgeOri"), QString()},          {s("vAlbaran"), s("0000008001")},
                            {s("vBulto"), s("001")},         {s("vAgeDes"), s("000001")},        {s("vCodRep"), s("REP01")},
                            {s("vCodUsuAlta"), s("DEMO")},   {s("dFecEntr"), core::Variant::null()}, {s("bAsignaRep"), true},
                            {s("bCambiaRepAsignado"), false}, {s("bLeerTodos"), false},          {s("bBuscaPorCargoAlbaran"), true}};
    // Replacement by name as in assignment(): order kept, and a name not in the list fails the
    // test.
    for (const auto& change : changes) {
        const auto it = std::find_if(inputs.begin(), inputs.end(), [&change](const auto& p) { return p.first == change.first; });
        EXPECT_NE(it, inputs.end()) << change.first.toStdString();
        if (it != inputs.end())
            it->second = change.second;
    }
    return inputs;
}

} // namespace

// The refusals come first and must leave no reading. The accepted calls then build on each other:
// REP01 reads everything, REP02 reads without taking over, and REP02 takes over.
TEST_F(CourierAssignmentTest, AQuickReadingRecordsTheCouriersParcelsAndAssignsAsTheSwitchesSay)
{
    // This answer has two parts, option and error. There is no note on unread parcels to check.
    const auto quick = [&](const CourierInputs& inputs) {
        const CourierOutputs out = run(branch, s("PA_LECTURA_REP"), inputs);
        return QStringLiteral("%1/%2").arg(out.value(s("iCodOpcionError")).toInt()).arg(out.value(s("iCodError")).toInt());
    };
    // Codes are particular to each procedure: a short code that two shipments share answers 1/1
    // here, like one that isn't visible, while the assignment window answers 1/4. Parcel 004 is
    // well formed but beyond I_BUL=3, and it gets the same 4/1 as letters.
    const struct {
        const char* what;
        CourierInputs inputs;
        const char* expected;
    } refusals[] = {
        {"a shipment the branch does not see", quickReading({{s("vAgeCar"), s("000002")}, {s("vAlbaran"), s("0000008009")}}), "1/1"},
        {"a short code two visible shipments share", quickReading({{s("vAlbaran"), s("0000001001")}}), "1/1"},
        {"a shipment another branch delivers", quickReading({{s("vAlbaran"), s("0000008010")}}), "1/2"},
        {"an inactive courier", quickReading({{s("vCodRep"), s("REP09")}}), "1/4"},
        {"yesterday as the delivery date", quickReading({{s("dFecEntr"), core::DateTime::fromDate(QDate::currentDate().addDays(-1))}}), "1/6"},
        {"a date over the consignee's", quickReading({{s("vAlbaran"), s("0000008005")}, {s("dFecEntr"), core::DateTime::fromDate(QDate::currentDate())}}), "1/7"},
        {"no courier", quickReading({{s("vCodRep"), QString()}}), "3/2"},
        {"letters as the parcel", quickReading({{s("vBulto"), s("0A1")}}), "4/1"},
        {"a parcel the shipment has not", quickReading({{s("vBulto"), s("004")}}), "4/1"},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(quick(c.inputs), QLatin1StringView(c.expected));
    }
    // Needed for the counts below, which start from no readings at all.
    EXPECT_TRUE(of("ENV_TRAZ_REP_DET_BUL", "0000008001")->isEmpty());

    // "Leer todos los bultos": the three parcels, the courier assigned with its state.
    EXPECT_EQ(quick(quickReading({{s("bLeerTodos"), true}})), u"0/0");
    auto readings = of("ENV_TRAZ_REP_DET_BUL", "0000008001");
    QStringList parcels = servertest::column(*readings, s("V_BUL"));
    // Sorted because the test is about which parcels were read, not the order in which the rows
    // come back.
    parcels.sort();
    EXPECT_EQ(parcels, (QStringList{s("001"), s("002"), s("003")}));
    EXPECT_EQ(of("ENVIOS", "0000008001")->value(s("V_COD_REP")).toString(), s("REP01"));
    auto states = of("ENV_ESTADOS", "0000008001");
    ASSERT_TRUE(states->locate(s("B_ULT"), core::Variant(true)));
    EXPECT_EQ(states->value(s("V_COD_TIPO_EST")).toString(), s("REP"));

    // Another courier replaces the assigned one only when asked to; its reading counts either way.
    EXPECT_EQ(quick(quickReading({{s("vCodRep"), s("REP02")}, {s("vBulto"), s("002")}})), u"0/0");
    // bCambiaRepAsignado is still false from the base list, so REP02's reading of parcel 002 is
    // accepted while the shipment stays with REP01.
    EXPECT_EQ(of("ENVIOS", "0000008001")->value(s("V_COD_REP")).toString(), s("REP01"));
    // vBulto is left at 001, so besides replacing the courier and moving the date two days on,
    // this call records a reading of a parcel that REP01 had already read.
    EXPECT_EQ(quick(quickReading({{s("vCodRep"), s("REP02")}, {s("bCambiaRepAsignado"), true},
                                  {s("dFecEntr"), core::DateTime::fromDate(QDate::currentDate().addDays(2))}})),
              u"0/0");
    const auto shipments = of("ENVIOS", "0000008001");
    EXPECT_EQ(shipments->value(s("V_COD_REP")).toString(), s("REP02"));
    EXPECT_EQ(shipments->value(s("D_FEC_ENTR")).toDateTime().date(), QDate::currentDate().addDays(2));
    readings = of("ENV_TRAZ_REP_DET_BUL", "0000008001");
    // Three from reading all parcels, one of 002 and one of 001 by REP02. Reading a parcel again
    // adds a row and doesn't replace the earlier one.
    EXPECT_EQ(readings->recordCount(), 5);
    // The fifth reading is the one from the last call, so courier and user are checked on that
    // row.
    ASSERT_TRUE(readings->locate(s("I_ID"), core::Variant(5)));
    EXPECT_EQ(readings->value(s("V_COD_REP")).toString(), s("REP02"));
    EXPECT_EQ(readings->value(s("V_COD_USU")).toString(), s("DEMO"));
    // The seeded TRA, one for REP01 and one for REP02 taking over make three.
    EXPECT_EQ(of("ENV_ESTADOS", "0000008001")->recordCount(), 3) << "a state for each assignment, none for the bare reading";
}

// Follows 0000008011 from the list of shipments not yet received, through the refusals, to its
// reception, and then 0000008012, which was delivered beforehand. The report is read before and
// after to show the shipment leaving the list.
TEST_F(CourierAssignmentTest, AReceptionMarksTheShipmentOnceDeliveredAndNamesItsAssociatedService)
{
    // The eleven inputs of the reception window for C11, delivered, with some replaced.
    const auto reception = [&](const CourierInputs& changes = {}) {
        // bMarcarDesmarcar is 1 to mark the reception and 0 to take it back. A replacement has to
        // name one of these inputs.
        CourierInputs inputs = {{s("vAgeCar"), s("000001")},    {s("vAgeOri"), s("000001")},  {s("vAlbaran"), s("0000008011")},
                                {s("vObs"), s("Sin novedad")},  {s("dFecRecep"), core::DateTime::fromDate(QDate::currentDate())},
                                {s("vCodEst"), s("ENT")},       {s("vCodUsuGraba"), s("DEMO")}, {s("bEntregado"), true},
                                {s("bMarcarDesmarcar"), 1},     {s("bImpDig"), false},        {s("bBuscaPorCargoAlbaran"), false}};
        for (const auto& change : changes)
            std::find_if(inputs.begin(), inputs.end(), [&change](const auto& p) { return p.first == change.first; })->second = change.second;
        const CourierOutputs out = run(branch, s("PA_RECEP_ENV_REP"), inputs);
        // The fourth part is text, the origin branch given back, and is empty on a refusal. That
        // is why those answers end in a slash, as in 2/0/0/, while an accepted one reads
        // 0/0/1/000001.
        return QStringLiteral("%1/%2/%3/%4")
            .arg(out.value(s("iCodError")).toInt())
            .arg(out.value(s("iCodErrorEstado")).toInt())
            .arg(out.value(s("iCodInfoEstado")).toInt())
            .arg(out.value(s("vCodAgeOriOut")).toString());
    };
    // Loads the reception report with the given condition added to it. The condition is passed as
    // text, so it must use the report's own table aliases, E and R.
    const auto report = [&](const char* fragment) {
        return servertest::loadTable(branch.consultas->TraeRegAddSQL(s("INF_RECEP_ENV_REP"), servertest::strings({}), servertest::variants({}),
                                                                     QString::fromUtf8(fragment)),
                                     s("INF_RECEP_ENV_REP"));
    };
    // %1 stands at both ends of the between, so one arg call narrows the report to a single day.
    // The isnull turns a missing courier into an empty one, and the comparison then leaves out
    // both.
    const char* const notReceived = " where E.D_FEC_ENTR between '%1' and '%1' and (R.D_FEC_RECEP is null) and isnull(E.V_COD_REP, '') <> ''"
                                    " and E.V_COD_AGE_DES = '000001'";
    const QByteArray today = QDate::currentDate().toString(u"yyyyMMdd").toUtf8();
    // Kept in a named QByteArray because report() takes a bare pointer: constData() has to stay
    // valid for both calls below.
    const QByteArray pending = QString::fromUtf8(notReceived).arg(QString::fromUtf8(today)).toUtf8();

    // This variable hides the fixture's rows() for the rest of the test; of() still calls the
    // method.
    auto rows = report(pending.constData());
    QStringList notes = servertest::column(*rows, s("V_ALBARAN"));
    notes.sort();
    // Four demo shipments and the two seeded with a courier, 0000008011 and 0000008012. The other
    // seeded ones have neither courier nor D_FEC_ENTR and can't meet the condition.
    EXPECT_EQ(notes, (QStringList{s("0000000912"), s("0000000951"), s("0000000952"), s("0000000954"), s("0000008011"), s("0000008012")}));
    ASSERT_TRUE(rows->locate(s("V_ALBARAN"), core::Variant(s("0000008011"))));
    // The seed sets F_REEMBOLSO to 12.5 and the other three amounts to 0.
    EXPECT_EQ(rows->value(s("F_TOTAL")).toDouble(), 12.5);
    // Not the I_BUL of the shipment, which is 2: only parcel 002 has a reading, taken at PL0003.
    EXPECT_EQ(rows->value(s("I_BULTOS")).toInt(), 1);
    EXPECT_EQ(rows->value(s("V_COD_PUN_LEC")).toString(), s("PL0003"));
    EXPECT_EQ(rows->value(s("V_COD_AGE")).toString(), s("000001"));
    EXPECT_EQ(rows->value(s("V_COD_TIPO_EST")).toString(), s("REP"));

    // The last case shows that taking back needs an earlier mark, so it must run before the first
    // accepted reception.
    const struct {
        const char* what;
        CourierInputs changes;
        const char* expected;
    } refusals[] = {
        {"a shipment another branch delivers", {{s("vAlbaran"), s("0000008010")}}, "2/0/0/"},
        {"a short code two visible shipments share", {{s("vAgeOri"), QString()}, {s("vAlbaran"), s("0000001001")}, {s("bBuscaPorCargoAlbaran"), true}}, "2/0/0/"},
        {"no reception date", {{s("dFecRecep"), core::Variant::null()}}, "3/0/0/"},
        {"taken back before it was marked", {{s("bMarcarDesmarcar"), 0}}, "5/0/0/"},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reception(c.changes), QLatin1StringView(c.expected));
    }
    EXPECT_TRUE(of("ENV_RECEP_REP", "0000008011")->isEmpty());

    // By short code: received, delivered, and the return it asks for named.
    EXPECT_EQ(reception({{s("vAgeOri"), QString()}, {s("bBuscaPorCargoAlbaran"), true}}), u"0/0/1/000001");
    // The full key finds the same shipment that the short code did, and a second mark is refused
    // without adding a row, as the count below confirms.
    EXPECT_EQ(reception(), u"4/0/0/") << "received already";
    const auto received = of("ENV_RECEP_REP", "0000008011");
    ASSERT_EQ(received->recordCount(), 1);
    EXPECT_EQ(received->value(s("V_OBS")).toString(), s("Sin novedad"));
    EXPECT_EQ(received->value(s("V_COD_USU_GRABA")).toString(), s("DEMO"));
    EXPECT_EQ(received->value(s("D_FEC_RECEP")).toDateTime().date(), QDate::currentDate());
    auto states = of("ENV_ESTADOS", "0000008011");
    ASSERT_TRUE(states->locate(s("B_ULT"), core::Variant(true)));
    EXPECT_EQ(states->value(s("V_COD_TIPO_EST")).toString(), s("ENT"));
    // The seeded REP and the ENT that the reception added; the refused second mark added none.
    EXPECT_EQ(states->recordCount(), 2);
    // The same condition is run again. The shipment now has a reception date, so the test on
    // R.D_FEC_RECEP leaves it out.
    rows = report(pending.constData());
    EXPECT_FALSE(rows->locate(s("V_ALBARAN"), core::Variant(s("0000008011"))));

    // Delivered already: the reception stands, the state's code says why none was added; the
    // acknowledgement is named.
    EXPECT_EQ(reception({{s("vAlbaran"), s("0000008012")}}), u"0/7/2/000001");
    // Still the seeded ENT alone.
    EXPECT_EQ(of("ENV_ESTADOS", "0000008012")->recordCount(), 1);
    // Taking it back deletes the reception row, as the next line checks. It also frees the
    // shipment to be marked again in the last call.
    EXPECT_EQ(reception({{s("vAlbaran"), s("0000008012")}, {s("bMarcarDesmarcar"), 0}}), u"0/0/0/000001");
    EXPECT_TRUE(of("ENV_RECEP_REP", "0000008012")->isEmpty());
    // An unknown state leaves the first code at 0 and shows only in the second, so a wrong state
    // doesn't refuse the reception itself.
    EXPECT_EQ(reception({{s("vAlbaran"), s("0000008012")}, {s("vCodEst"), s("XYZ")}}), u"0/2/2/000001");
}

// Each day is first counted and then assigned, and both modes must give the same number. The order
// matters, because the assignment uses up the shipments that the count finds.
TEST_F(CourierAssignmentTest, APreAssignmentCountsThenGivesEachShipmentTheCourierOfItsDaysRoute)
{
    // Answers the error and the number of shipments. With count true the procedure only reports
    // the number; with false it writes the couriers.
    const auto preassign = [&](const core::Variant& day, bool count) {
        const CourierOutputs out = run(branch, s("PA_PREASIGNA_REP"), {{s("vAgeDes"), s("000001")}, {s("dFecEntr"), day},
                                                                       {s("vCodUsuGraba"), s("DEMO")}, {s("bModoConsulta"), count}});
        return QStringLiteral("%1/%2").arg(out.value(s("iCodError")).toInt()).arg(out.value(s("iAsignados")).toInt());
    };
    const core::Variant today = core::DateTime::fromDate(QDate::currentDate());
    EXPECT_EQ(preassign(core::Variant::null(), true), u"1/0");
    // A day with nothing to deliver is no error: both modes answer 0 assigned.
    EXPECT_EQ(preassign(core::DateTime::fromDate(QDate::currentDate().addDays(30)), true), u"0/0");
    EXPECT_EQ(preassign(core::DateTime::fromDate(QDate::currentDate().addDays(30)), false), u"0/0");
    // The demo's day: 911 and 913 to the centre route (REP01); 912 has its courier and 914 is blocked.
    EXPECT_EQ(preassign(today, true), u"0/2");
    EXPECT_TRUE(of("ENVIOS", "0000000911")->value(s("V_COD_REP")).isEmpty()) << "counting writes nothing";
    // Equal to the count before. The seeded shipments add nothing to it: those without a courier
    // have no D_FEC_ENTR, and the two dated today have theirs already.
    EXPECT_EQ(preassign(today, false), u"0/2");
    for (const char* albaran : {"0000000911", "0000000913"}) {
        SCOPED_TRACE(albaran);
        EXPECT_EQ(of("ENVIOS", albaran)->value(s("V_COD_REP")).toString(), s("REP01"));
        auto states = of("ENV_ESTADOS", albaran);
        ASSERT_TRUE(states->locate(s("B_ULT"), core::Variant(true)));
        EXPECT_EQ(states->value(s("V_COD_TIPO_EST")).toString(), s("REP"));
    }
    // An existing courier is kept, not replaced by that of the route.
    EXPECT_EQ(of("ENVIOS", "0000000912")->value(s("V_COD_REP")).toString(), s("REP02"));
    EXPECT_TRUE(of("ENVIOS", "0000000914")->value(s("V_COD_REP")).isEmpty());
    EXPECT_EQ(preassign(today, true), u"0/0") << "nothing left to assign";
}

// Two procedures in sequence. The second part relies on the first having moved 0000008012 to
// REP01, so that choosing REP01 and REP02 reaches three shipments.
TEST_F(CourierAssignmentTest, ACourierChangeAndAStateByCourierActOnTheSelectedShipments)
{
    // Builds the XML list that the procedures take, with one Item for each code and the code in
    // its Valor attribute. Codes are inserted as they are, so they must not contain quotes or
    // other characters special to XML.
    const auto items = [](const QStringList& codes) -> QString {
        QString xml = s("<Root>");
        for (const QString& code : codes)
            xml += s(" <Item Valor = '") + code + s("'/>");
        return xml + s(" </Root>");
    };
    const core::Variant today = core::DateTime::fromDate(QDate::currentDate());
    const auto change = [&](const char* from, const char* to, const QString& services, const QString& exits) {
        const CourierOutputs out = run(branch, s("PA_CAMBIA_REP"),
                                       {{s("vCodRepOri"), s(from)}, {s("vCodRepDes"), s(to)}, {s("dFecEntr"), today},
                                        {s("dFecEntrCamb"), core::Variant::null()}, {s("arrCodTipoServ"), services},
                                        {s("arrCodSalRuta"), exits}, {s("vCodAgeDes"), s("000001")}, {s("vCodUsu"), s("DEMO")}});
        return QStringLiteral("%1/%2").arg(out.value(s("iCodOpcionError")).toInt()).arg(out.value(s("iCodError")).toInt());
    };
    // Names both service types so that only the route exits narrow the choice; 0000008012 is of
    // type 24.
    const QString all = items({s("24"), s("48")});
    // The list of services is never closed, and malformed XML is answered under option 1. The two
    // lines after it have valid lists and fail under option 2, on the courier it comes from and on
    // the one it goes to.
    EXPECT_EQ(change("REP02", "REP01", s("<Root><Item Valor = '24'>"), items({s("M")})), u"1/1");
    EXPECT_EQ(change("REP77", "REP01", all, items({s("M")})), u"2/2");
    EXPECT_EQ(change("REP02", "REP09", all, items({s("M")})), u"2/3");
    // Only the route exit T: C12 moves, the demo's 912 (no exit) stays.
    EXPECT_EQ(change("REP02", "REP01", all, items({s("T")})), u"0/0");
    EXPECT_EQ(of("ENVIOS", "0000008012")->value(s("V_COD_REP")).toString(), s("REP01"));
    // Same courier and same day, but the filter on the exit leaves it out.
    EXPECT_EQ(of("ENVIOS", "0000000912")->value(s("V_COD_REP")).toString(), s("REP02"));

    // Sets a state on the shipments of the chosen couriers delivered from today to tomorrow. An
    // empty list of couriers is passed where the state itself is what gets refused.
    const auto state = [&](const char* code, const QString& couriers, ServerTestClient& who, const char* user) {
        const CourierOutputs out = run(who, s("PA_CAMBIA_ESTADO_REP"),
                                       {{s("dFecEntrIni"), today}, {s("dFecEntrFin"), core::DateTime::fromDate(QDate::currentDate().addDays(1))},
                                        {s("vCodEst"), s(code)}, {s("vCodAgeDes"), s("000001")}, {s("vCodUsuGraba"), s(user)},
                                        {s("arrCodRep"), couriers}});
        return QStringLiteral("%1/%2").arg(out.value(s("iCodOpcionError")).toInt()).arg(out.value(s("iCodError")).toInt());
    };
    // Broken XML answers under option 1 here too; an empty, unknown or reserved state and a
    // courier of another branch come under option 2.
    EXPECT_EQ(state("REP", s("<Root"), branch, "DEMO"), u"1/1");
    EXPECT_EQ(state("", QString(), branch, "DEMO"), u"2/1");
    EXPECT_EQ(state("XYZ", QString(), branch, "DEMO"), u"2/2");
    EXPECT_EQ(state("ALT", QString(), branch, "DEMO"), u"2/6") << "an automatic state is the administrators'";
    EXPECT_EQ(state("REP", items({s("NRP01")}), branch, "DEMO"), u"2/4");
    // Only the seeded state: none of the five refusals reached the shipment.
    EXPECT_EQ(of("ENV_ESTADOS", "0000008011")->recordCount(), 1);
    // Two couriers: C11 and C12 (REP01 now) and 912 (REP02) take the state.
    EXPECT_EQ(state("TRA", items({s("REP01"), s("REP02")}), branch, "DEMO"), u"0/0");
    // 0000008012 was seeded as delivered and still takes the new state.
    for (const char* albaran : {"0000008011", "0000008012", "0000000912"}) {
        SCOPED_TRACE(albaran);
        auto states = of("ENV_ESTADOS", albaran);
        ASSERT_TRUE(states->locate(s("B_ULT"), core::Variant(true)));
        EXPECT_EQ(states->value(s("V_COD_TIPO_EST")).toString(), s("TRA"));
        EXPECT_EQ(states->value(s("V_COD_USU_ALTA")).toString(), s("DEMO"));
    }
}

// Covers the list of standing pickups under different conditions, then the change of their
// courier. The refused changes come before the accepted one, and the list is read again after each
// group.
TEST_F(CourierAssignmentTest, StandingPickupsAreListedByWeekdayAndTheSelectedOnesTakeTheCourier)
{
    // Shortens each pickup to the last digit of its code, its courier and T or R for
    // B_REC_PROG_WEB. Code 0000000001 with REP01 and the flag off gives 1:REP01:R; a pickup with
    // no courier has nothing between the colons, as in 4::T.
    const auto list = [&](const QString& fragment) {
        std::optional<QByteArray> stream;
        branch.consultas->TablaPreasignaRepRecogidas(s("INF_ASIG_REP_REC_FIJAS"), fragment, s("000001"), stream);
        const auto t = servertest::loadTable(stream, s("INF_ASIG_REP_REC_FIJAS"));
        QStringList out;
        for (t->first(); !t->eof(); t->next())
            out.append(t->value(s("V_COD")).toString().right(1) + u':' + t->value(s("V_COD_REP")).toString() + u':'
                       + (t->value(s("B_REC_PROG_WEB")).toBool() ? u"T" : u"R"));
        // Sorted so that the comparisons don't depend on the order of the report.
        out.sort();
        return out;
    };
    const QString origin = s(" where (R.V_COD_AGE_ORI = '' or R.V_COD_AGE_ORI = '000001')");
    EXPECT_EQ(list(origin + s(" and (B_LUN <> 0)")), QStringList{s("1:REP01:R")}) << "the branded one has no origin branch";
    // Without the condition on the origin, pickup 4 appears as well. That makes this the condition
    // to use later, when both pickups are changed.
    EXPECT_EQ(list(s(" where (B_LUN <> 0)")), (QStringList{s("1:REP01:R"), s("4::T")}));
    EXPECT_TRUE(list(origin + s(" and (B_SAB <> 0)")).isEmpty()) << "branch 000002's Saturday one is not listed";
    EXPECT_EQ(list(origin + s(" and isnull(R.V_COD_REP, '') <> ''")), QStringList{s("1:REP01:R")});
    std::optional<QByteArray> stream;
    // The table name is checked: RECOGIDAS in place of the report's name throws instead of
    // returning rows.
    EXPECT_THROW(branch.consultas->TablaPreasignaRepRecogidas(s("RECOGIDAS"), QString(), s("000001"), stream), std::exception);

    // Gives the courier to the pickups in an XML list and returns the error code alone. The
    // parameter named list hides the lambda of that name inside this body.
    const auto change = [&](const QString& list, const char* courier) {
        return run(branch, s("PA_CAMBIA_REP_REC_FIJAS"), {{s("arrCod"), list}, {s("strRep"), s(courier)}}).value(s("iCodError")).toInt();
    };
    // A courier of another branch answers 1. The three after it have a valid courier and answer 2
    // for their list: one without items, one never closed and one with a pickup of branch 000002.
    EXPECT_EQ(change(s("<Root> <Item Valor = '0000000001'/> </Root>"), "NRP01"), 1);
    EXPECT_EQ(change(s("<Root> </Root>"), "REP02"), 2);
    EXPECT_EQ(change(s("<Root> <Item Valor = '0000000001'/>"), "REP02"), 2);
    EXPECT_EQ(change(s("<Root> <Item Valor = '0000000003'/> </Root>"), "REP02"), 2) << "another branch's";
    // Same result as before the refused calls, so none of them changed a courier.
    EXPECT_EQ(list(s(" where (B_LUN <> 0)")), (QStringList{s("1:REP01:R"), s("4::T")}));
    // The third value holds an escaped ampersand and an escaped less-than sign, so the list is
    // only well formed if they are read as XML entities. It is accepted together with the two real
    // codes.
    EXPECT_EQ(change(s("<Root> <Item Valor = '0000000001'/> <Item Valor = '0000000004'/> <Item Valor = 'A&amp;B&lt;'/> </Root>"), "REP02"), 0);
    // Only the courier differs from the earlier list. Pickup 4 had none and now has REP02, and the
    // T and R marks stay as they were.
    EXPECT_EQ(list(s(" where (B_LUN <> 0)")), (QStringList{s("1:REP02:R"), s("4:REP02:T")}));
}
