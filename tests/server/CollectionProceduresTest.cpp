// The collections of shipments are deposited and validated by PA_INGRESA_ENV_AUX and
// PA_VALIDA_ENV_AUX on the stand-in: every listed row is checked before the first is written, a
// branch user deposits with the server's date and keeps an existing one, a call sent again stores
// nothing twice, and a long list is written in steps that let another session's save through. The
// rights of ENV_AUX let each kind of session change what the collections windows let it change.
#include "tests/support/ServerTestClient.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QXmlStreamReader>

#include <chrono>
#include <thread>
#include <tuple>
#include <vector>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

using Values = QList<std::pair<QString, core::Variant>>;
using dataset::ChangeType;

// Shipments charged by 000001, sent by 000002 and delivered by 000004 (whose regional centre is
// 000001's): the local L1, L2 and L3 and the national N1 and N2, N2's cash on delivery already
// deposited and validated; T is 000003's alone. Banks: 1 of 000004, 2 of 000001, 3 of 000003.
const QString collectionLogins = s(
    "row\tAGENCIAS\tV_COD=000003\tV_NOM=Tercera\tV_COD_CR=CR0003\tB_PROPIA=1\n"
    "row\tAGENCIAS\tV_COD=000004\tV_NOM=Cuarta\tV_COD_CR=CR0001\tB_PROPIA=1\n"
    "login\tu2\tkind=user\tcod=USU2\tpass=x\tage=000002\ttipo=1\n"
    "login\tu3\tkind=user\tcod=USU3\tpass=x\tage=000003\ttipo=1\n"
    "login\tu4\tkind=user\tcod=USU4\tpass=x\tage=000004\ttipo=1\n"
    "login\tusl\tkind=user\tcod=USUSL\tpass=x\tage=000004\ttipo=1\n"
    "right\tusl\tmenu=bbtnAuxIngresar\ttipo=SL\n"
    "right\tusl\tmenu=bbtnAuxValidar\ttipo=SL\n");

// Builds one ENVIOS seed line. The five texts go in by a single arg call and the cash by a second,
// which fills %6. The defaults give a shipment charged by 000001, sent by 000002 and delivered by
// 000004. Each one carries F_ANTICIPO 2.5 but zero F_PORTE_DEB and F_COB_CLI, so kind A has an
// amount on every shipment and kind C has none; the refusal and report tests rely on both facts.
QString auxShipmentRow(const char* note, const char* kind, double cash, const char* charge = "000001", const char* origin = "000002",
                    const char* destination = "000004")
{
    return s("row\tENVIOS\tV_COD_AGE_CARGO=%1\tV_COD_AGE_ORI=%2\tV_ALBARAN=%3\tV_COD_AGE_DES=%4\tV_COD_CLI=CLI1\tV_TIPO_ENV=%5"
             "\tI_BUL=1\tF_REEMBOLSO=%6\tF_PORTE_DEB=0\tF_ANTICIPO=2.5\tF_COB_CLI=0\tB_ANULADO=0\n")
        .arg(s(charge), s(origin), s(note), s(destination), s(kind))
        .arg(cash);
}

// L2 starts with a deposit remarked "Primero" and no validation, N2 with both, and L1, L3 and N1
// with no ENV_AUX row at all. Tests pick their shipment by this starting state, so adding a
// collection here changes the expected lists. Bank 4 belongs to the origin branch, so that the
// origin can be tested with a bank of its own.
const QString collectionRows = auxShipmentRow("0000000001", "L", 10.5) + auxShipmentRow("0000000002", "L", 20.25)
                               + auxShipmentRow("0000000003", "L", 0.1) + auxShipmentRow("0000000011", "N", 30)
                               + auxShipmentRow("0000000012", "N", 5) + auxShipmentRow("0000000009", "L", 7, "000003", "000003", "000003")
                               + s("row\tENV_AUX\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000000012\tV_TIPO=R"
                                   "\tD_FEC_ING=2026-12-30T00:00:00\tV_COD_USU_ING=USU4\tI_ID_BAN_ING=1\tD_FEC_VAL=2026-12-31T00:00:00"
                                   "\tV_COD_USU_VAL=ADM\tI_ID_BAN_PAGO=0\tB_PAGADO_REMITENTE=0\n"
                                   "row\tENV_AUX\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000000002\tV_TIPO=R"
                                   "\tD_FEC_ING=2026-12-30T00:00:00\tV_OBS_ING=Primero\tV_COD_USU_ING=USU4\tI_ID_BAN_ING=1"
                                   "\tI_ID_BAN_PAGO=0\tB_PAGADO_REMITENTE=0\n"
                                   "row\tBANCOS_AGE\tI_ID=1\tV_COD_AGE=000004\tV_NOM_BAN=Banco de la Cuarta\n"
                                   "row\tBANCOS_AGE\tI_ID=2\tV_COD_AGE=000001\tV_NOM_BAN=Banco Central\n"
                                   "row\tBANCOS_AGE\tI_ID=3\tV_COD_AGE=000003\tV_NOM_BAN=Banco de la Tercera\n"
                                   "row\tBANCOS_AGE\tI_ID=4\tV_COD_AGE=000002\tV_NOM_BAN=Banco Norte\n");

// This must stay below collectionLogins and collectionRows: globals of one file are initialised
// from top to bottom, and this one reads both. The login usl is left out of windowRights because
// its SL rights on the two windows come from its own lines in collectionLogins.
const QString collectionSeed = servertest::testSeed
                               + servertest::windowRights({s("u1"), s("u2"), s("u3"), s("u4"), s("cr"), s("adm"), s("c1"), s("d1")},
                                                          {s("bbtnAuxIngresar"), s("bbtnAuxValidar")})
                               + collectionLogins + collectionRows;

// A shipment's key is 22 digits: charge branch, origin branch and note, of 6, 6 and 10 digits.
// This one reads 000001, 000002 and 0000000001, which is L1.
const char* const auxL1 = "0000010000020000000001";
const char* const auxL2 = "0000010000020000000002";
const char* const auxL3 = "0000010000020000000003";
const char* const auxN1 = "0000010000020000000011";
const char* const auxN2 = "0000010000020000000012";
// The shipment with 000003 as charge, origin and destination, which a session of 000004 has no
// part in.
const char* const auxOther = "0000030000030000000009";

// The sessions: the delivering branch, the charge branch, the origin, another branch, the
// regional centre of the delivering one, an administrator, the customer, a read-only profile,
// the customer's department.
enum class AuxWho { Delivering, Charge, Origin, Other, Region, Admin, Customer, ReadOnly, Department };

// Writes the list in the exact text the call log is later compared with, including the blank
// before each Item and before the closing tag. An empty list gives "<Root> </Root>", the input of
// the empty list case. Keys are inserted without escaping, so pass digits alone.
QString auxKeyList(const QStringList& keys)
{
    QString text = s("<Root>");
    for (const QString& key : keys)
        text += s(" <Item Valor = '%1'/>").arg(key);
    return text + s(" </Root>");
}

// A whole day counted from the local current date: 0 is today, -3 three days ago. The seeds and
// checks that count from today use the same local clock.
core::Variant auxDay(int fromToday)
{
    return core::Variant(core::DateTime::fromDate(QDate::currentDate().addDays(fromToday)));
}

// The default date is three days back so that a stored date tells where it came from: 0 days from
// today is the server's, -3 is the typed one. Bank 1 belongs to 000004 and suits the delivering
// session; other sessions must name their own. The order of the pairs is the order in which the
// call log shows them.
Values depositInputs(const QStringList& keys, const QString& remark = s("Ingreso del día"), qint64 bank = 1,
                     const core::Variant& date = auxDay(-3), const char* kind = "R")
{
    return {{s("arrEnvAux"), auxKeyList(keys)}, {s("vTipo"), s(kind)}, {s("dFecIng"), date}, {s("vObsIng"), remark},
            {s("iIdBanIng"), core::Variant(int(bank))}};
}

// The default date is yesterday, which differs both from today, the date of a branch's new
// deposit, and from the -3 of depositInputs. A validation sends no bank, and the kind is fixed to
// R, the kind the seeded collections have.
Values validationInputs(const QStringList& keys, const QString& remark = s("Comprobado"), const core::Variant& date = auxDay(-1))
{
    return {{s("arrEnvAux"), auxKeyList(keys)}, {s("vTipo"), s("R")}, {s("dFecVal"), date}, {s("vObsVal"), remark}};
}

// Gives each test its own server and database file, with one logged-in client for each AuxWho
// value. Tests act through the clients and then read the database file directly, so a check does
// not depend on what the server answers about its own writes.
class CollectionProceduresTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // The order must match the enumerators of AuxWho, because client() uses the enumerator as
        // an index into this list. The pair of empty texts stands in the customer's place, and
        // DEP1 in the department's.
        const std::vector<std::pair<const char*, const char*>> logins = {{"USU4", "x"}, {"USU1", "secreto"}, {"USU2", "x"}, {"USU3", "x"},
                                                                         {"ADMCR", "x"}, {"ADM", "x"}, {"", ""}, {"USUSL", "x"}, {"DEP1", "d"}};
        // A failed login is a fatal failure inside SetUp, so the test body is not run with a
        // client missing or at the wrong index.
        for (const auto& [user, password] : logins) {
            clients.push_back(std::make_unique<ServerTestClient>(server));
            const QString who = s(user);
            // The login call depends on the entry: DEP1 goes in as a department of CLI1, an empty
            // user as the customer itself, and the others as plain users.
            const bool ok = who == u"DEP1" ? clients.back()->loginDepartment(s("000001"), s("CLI1"), who, s(password))
                            : *user        ? clients.back()->loginSimple(who, s(password))
                                           : clients.back()->loginCustomer(s("000001"), s("CLI1"), s("c"));
            ASSERT_TRUE(ok) << user;
        }
    }

    // Valid after SetUp has filled clients; the index is not checked.
    ServerTestClient& client(AuxWho who) { return *clients[size_t(who)]; }

    // iCodError of the call, or "ServerError" when it raised one.
    QString call(AuxWho who, const char* procedure, const Values& inputs)
    {
        // Stays empty when the call raises or returns no outputs, which is why the search below
        // tests it before reading it.
        std::optional<remoting::DataParameterArray> outputs;
        // The server's exception is caught and turned into its text; an empty text means that the
        // call returned normally.
        const QString raised = servertest::serverException(
            [&] { client(who).mantenimientos->ExecuteCommandEx(s(procedure), servertest::parameters(inputs), outputs); });
        // Any exception gives one fixed word, so a test can tell a raised error from a refusal
        // code without depending on the wording of the message.
        if (!raised.isEmpty())
            return s("ServerError");
        // The code is looked up by name and not by position. If it is absent the result is "none",
        // which equals no expected code and so fails the calling check.
        for (int i = 0; outputs && i < outputs->Count(); ++i)
            if (outputs->ItemAt(i)->Name == u"iCodError")
                return outputs->ItemAt(i)->Value.toString();
        return s("none");
    }
    QString deposit(AuxWho who, const Values& inputs) { return call(who, "PA_INGRESA_ENV_AUX", inputs); }
    QString validate(AuxWho who, const Values& inputs) { return call(who, "PA_VALIDA_ENV_AUX", inputs); }

    // Evaluates an SQL expression over the matching ENV_AUX rows and joins the results with '|'.
    // The inner query sorts by note and kind, so expected texts list L1, L2, L3, N1, N2 in that
    // order whatever the order of the writes. Both arguments are pasted into the query as they
    // are, so an aggregate such as count(*) works too and gives a single value.
    QString stored(const char* what, const char* where) const
    {
        return QString::fromUtf8(testsupport::storedBlob(
            database,
            s("SELECT group_concat(x, '|') FROM (SELECT %1 AS x FROM ENV_AUX WHERE %2 ORDER BY V_ALBARAN, V_TIPO)").arg(QLatin1StringView(what), QLatin1StringView(where))));
    }
    // Deposit of each row: note, day from today, remark, user, bank.
    QString deposits(const char* where = "1 = 1") const
    {
        // Dates are stored as day numbers, and subtracting 2415018.5 puts the Julian day of now on
        // the same count. The casts drop the time of day, so a deposit stored as 46020 while today
        // is 46023 shows as -3. The coalesce calls matter: in SQLite one NULL makes the whole
        // concatenation NULL, and group_concat would then leave the row out without a trace.
        return stored("V_ALBARAN || '/' || V_TIPO || '/' || coalesce(CAST(D_FEC_ING - CAST(julianday('now', 'localtime') - 2415018.5 AS INTEGER) AS INTEGER), '-')"
                      " || '/' || coalesce(V_OBS_ING, '-') || '/' || coalesce(V_COD_USU_ING, '-') || '/' || coalesce(I_ID_BAN_ING, '-')",
                      where);
    }
    // A text of the stored data for comparing before and after: equal texts mean that a refused or
    // repeated call changed nothing in it.
    QString dump() const { return testsupport::storedDump(database); }

    // The order of these members matters. The server's options read database, which is built from
    // dir, so both come first. Destruction runs backwards: the clients go before the server they
    // talk to, and the server before the directory that holds its file.
    testsupport::TempDir dir;
    const QString database = dir.file(s("auxiliares.db"));
    // The lambda runs while the fixture is being constructed and may use database because that
    // member is already initialised.
    VeldaServer server{[this] {
        VeldaServer::Options o;
        o.seed = collectionSeed;
        o.arguments = {s("--database"), database};
        return o;
    }()};
    std::vector<std::unique_ptr<ServerTestClient>> clients;
};

} // namespace

TEST_F(CollectionProceduresTest, ThreeRowsAreDepositedByOneCallWithTheServersDateForABranch)
{
    // The logins of SetUp have already made calls; without clearing them the count of one call
    // below would fail.
    server.control(s("clear-log"));
    // The keys are sent out of order, L1, L3, L2, and mix new rows with an existing one. The call
    // log must show the order sent, while deposits() sorts by note.
    ASSERT_EQ(deposit(AuxWho::Delivering, depositInputs({s(auxL1), s(auxL3), s(auxL2)})), s("0"));
    // A branch user's deposit takes the server's date and keeps an existing one (L2's, 2 days ago).
    const int kept = int(QDate(2026, 12, 30).daysTo(QDate::currentDate()));
    // L1 and L3 show day 0 although -3 was typed. L2 keeps its seeded date, but its remark changes
    // from "Primero" to the new one. N2 was not in the list and stays as seeded, without a remark.
    EXPECT_EQ(deposits(),
              s("0000000001/R/0/Ingreso del día/USU4/1|0000000002/R/-%1/Ingreso del día/USU4/1|0000000003/R/0/Ingreso del día/USU4/1|"
                "0000000012/R/-%1/-/USU4/1")
                  .arg(kept));

    // One call, its inputs as the window sends them, no SQL text.
    QStringList calls;
    // The log is read before the administrator's deposit further down, which would add a second
    // entry.
    for (const VeldaServer::CallLogEntry& e : server.callLog()) {
        calls.append(e.method + u' ' + e.detail);
        EXPECT_FALSE(e.detail.contains(u"insert into", Qt::CaseInsensitive) || e.detail.contains(u"update ENV_AUX", Qt::CaseInsensitive)
                     || e.detail.contains(u"select ", Qt::CaseInsensitive) || e.detail.contains(u"where ", Qt::CaseInsensitive))
            << e.detail.toStdString();
    }
    ASSERT_EQ(calls.size(), 1) << calls.join(u'\n').toStdString();
    // The typed date, three days back, is what travels, so it is the server that replaces it with
    // its own for a branch user.
    EXPECT_EQ(calls.first(),
              s("ExecuteCommandEx PA_INGRESA_ENV_AUX;arrEnvAux=String:<Root> <Item Valor = '%1'/> <Item Valor = '%2'/> <Item Valor = '%3'/> </Root>;"
                "vTipo=String:R;dFecIng=DateTime:%4;vObsIng=String:Ingreso del día;iIdBanIng=Integer:1")
                  .arg(s(auxL1), s(auxL3), s(auxL2), auxDay(-3).toString()));

    // Another user's deposit sets the typed date on new and existing rows alike, and the bank.
    ASSERT_EQ(deposit(AuxWho::Admin, depositInputs({s(auxL2), s(auxN1)}, s("Central"), 2, auxDay(-3))), s("0"));
    // L2's date, which the branch's deposit had kept, is now the typed one, and its user and bank
    // change from USU4 and 1 to ADM and 2.
    EXPECT_EQ(deposits("V_ALBARAN IN ('0000000002', '0000000011')"), s("0000000002/R/-3/Central/ADM/2|0000000011/R/-3/Central/ADM/2"));
}

TEST_F(CollectionProceduresTest, ARemarkIsStoredAsTyped)
{
    // Quotes, a backtick, a colon, a semicolon, angle brackets and an ampersand would each be
    // damaged, or break the statement, if the remark were pasted into SQL or XML text instead of
    // being passed as a value.
    const QString remark = s("O'Donnell `urgente`: pagado; \"sin\" <cambio> & resto");
    ASSERT_EQ(deposit(AuxWho::Delivering, depositInputs({s(auxL1)}, remark)), s("0"));
    EXPECT_EQ(stored("V_OBS_ING", "V_ALBARAN = '0000000001'"), remark);
    // Validation needs the deposit made above: L1 has no seeded row, and a row not deposited is
    // refused with code 5.
    ASSERT_EQ(validate(AuxWho::Delivering, validationInputs({s(auxL1)}, remark)), s("0"));
    EXPECT_EQ(stored("V_OBS_VAL", "V_ALBARAN = '0000000001'"), remark);
}

TEST_F(CollectionProceduresTest, AListWithOneRefusedRowIsRefusedWholeAndStoresNothing)
{
    // One refused call. The name is printed on failure, and the code is the iCodError expected.
    struct Case {
        const char* name;
        AuxWho who;
        const char* procedure;
        Values inputs;
        // As the cases below use them: 1 is a list without keys, 2 a missing date, 3 a bank the
        // session may not use, 4 an unknown kind, 5 a row the session may not change in its
        // present state, and 6 a remark that is too long.
        const char* code;
    };
    // Each case should fail for one reason alone. The charge branch, the origin and the customer
    // therefore name a bank of their own branch, so that code 5 and not 3 answers. The missing
    // date is sent by the administrator, because a branch user's deposit takes the server's date.
    // In lists of several keys an acceptable one comes first, so a server that wrote while still
    // checking would leave a row behind and change the dump.
    const std::vector<Case> cases = {
        {"another branch's collection", AuxWho::Delivering, "PA_INGRESA_ENV_AUX", depositInputs({s(auxL1), s(auxOther), s(auxL3)}), "5"},
        {"a read-only profile", AuxWho::ReadOnly, "PA_INGRESA_ENV_AUX", depositInputs({s(auxL1), s(auxL3)}), "5"},
        {"the charge branch", AuxWho::Charge, "PA_INGRESA_ENV_AUX", depositInputs({s(auxL1)}, s("x"), 2), "5"},
        {"the origin", AuxWho::Origin, "PA_INGRESA_ENV_AUX", depositInputs({s(auxL1)}, s("x"), 4), "5"},
        {"a customer", AuxWho::Customer, "PA_INGRESA_ENV_AUX", depositInputs({s(auxL1)}, s("x"), 2), "5"},
        {"the customer's department", AuxWho::Department, "PA_INGRESA_ENV_AUX", depositInputs({s(auxL1)}, s("x"), 2), "5"},
        {"a national shipment validated", AuxWho::Delivering, "PA_INGRESA_ENV_AUX", depositInputs({s(auxL1), s(auxN2)}), "5"},
        {"an unknown shipment", AuxWho::Delivering, "PA_INGRESA_ENV_AUX", depositInputs({s(auxL1), s("0000010000020000000099")}), "5"},
        {"no amount of the kind", AuxWho::Delivering, "PA_INGRESA_ENV_AUX", depositInputs({s(auxL1)}, s("x"), 1, auxDay(0), "C"), "5"},
        {"an empty list", AuxWho::Delivering, "PA_INGRESA_ENV_AUX", depositInputs({}), "1"},
        {"no list", AuxWho::Delivering, "PA_INGRESA_ENV_AUX",
         {{s("arrEnvAux"), s("insert into ENV_AUX")}, {s("vTipo"), s("R")}, {s("dFecIng"), auxDay(0)}, {s("iIdBanIng"), core::Variant(qint64(1))}},
         "1"},
        {"no date", AuxWho::Admin, "PA_INGRESA_ENV_AUX", depositInputs({s(auxL1)}, s("x"), 2, core::Variant::null()), "2"},
        {"another branch's bank", AuxWho::Delivering, "PA_INGRESA_ENV_AUX", depositInputs({s(auxL1)}, s("x"), 3), "3"},
        {"no bank", AuxWho::Delivering, "PA_INGRESA_ENV_AUX", depositInputs({s(auxL1)}, s("x"), 0), "3"},
        {"no such kind", AuxWho::Delivering, "PA_INGRESA_ENV_AUX", depositInputs({s(auxL1)}, s("x"), 1, auxDay(0), "X"), "4"},
        {"a remark of 101 characters", AuxWho::Delivering, "PA_INGRESA_ENV_AUX", depositInputs({s(auxL1)}, QString(101, u'x')), "6"},
        {"a validation of a row not deposited", AuxWho::Delivering, "PA_VALIDA_ENV_AUX", validationInputs({s(auxL2), s(auxL1)}), "5"},
        {"a validation of a national shipment", AuxWho::Delivering, "PA_VALIDA_ENV_AUX", validationInputs({s(auxL2), s(auxN2)}), "5"},
        {"a validation by a read-only profile", AuxWho::ReadOnly, "PA_VALIDA_ENV_AUX", validationInputs({s(auxL2)}), "5"},
        {"a validation by the charge branch", AuxWho::Charge, "PA_VALIDA_ENV_AUX", validationInputs({s(auxL2)}), "5"},
        {"a validation by a customer", AuxWho::Customer, "PA_VALIDA_ENV_AUX", validationInputs({s(auxL2)}), "5"},
        {"a validation by the customer's department", AuxWho::Department, "PA_VALIDA_ENV_AUX", validationInputs({s(auxL2)}), "5"},
        {"a validation without date", AuxWho::Delivering, "PA_VALIDA_ENV_AUX", validationInputs({s(auxL2)}, s("x"), core::Variant::null()), "2"},
    };
    // Taken once for all the cases, since none may store anything. If one did, the cases after it
    // would fail this comparison as well, so look at the first failure.
    const QString before = dump();
    for (const Case& c : cases) {
        EXPECT_EQ(call(c.who, c.procedure, c.inputs), s(c.code)) << c.name;
        // The code alone does not show that the acceptable rows of a refused list were left
        // unwritten; comparing the dumps does.
        EXPECT_EQ(dump(), before) << c.name;
    }
}

TEST_F(CollectionProceduresTest, ValidationDatesTheDepositedRowsWithTheTypedDate)
{
    // L2 is left out because the seed has deposited it already; L1 and L3 need a row before they
    // can be validated.
    ASSERT_EQ(deposit(AuxWho::Delivering, depositInputs({s(auxL1), s(auxL3)})), s("0"));
    ASSERT_EQ(validate(AuxWho::Delivering, validationInputs({s(auxL1), s(auxL2), s(auxL3)})), s("0"));
    // Unlike the deposit, a branch user's validation keeps the typed date, hence -1 and not 0. N2
    // is excluded because the seed had validated it.
    EXPECT_EQ(stored("V_ALBARAN || '/' || CAST(D_FEC_VAL - CAST(julianday('now', 'localtime') - 2415018.5 AS INTEGER) AS INTEGER) || '/' || V_OBS_VAL "
                     "|| '/' || V_COD_USU_VAL",
                     "D_FEC_VAL IS NOT NULL AND V_ALBARAN <> '0000000012'"),
              s("0000000001/-1/Comprobado/USU4|0000000002/-1/Comprobado/USU4|0000000003/-1/Comprobado/USU4"));
    // The regional centre and an administrator validate a national shipment.
    ASSERT_EQ(deposit(AuxWho::Region, depositInputs({s(auxN1)}, s("x"), 2)), s("0"));
    EXPECT_EQ(validate(AuxWho::Region, validationInputs({s(auxN1)})), s("0"));
    // N2 is already validated by the seed, so this also shows that an administrator may validate a
    // row again: the seeded row has no V_OBS_VAL, and now holds "Revisado".
    EXPECT_EQ(validate(AuxWho::Admin, validationInputs({s(auxN2)}, s("Revisado"))), s("0"));
    EXPECT_EQ(stored("V_OBS_VAL || '/' || V_COD_USU_VAL", "V_ALBARAN IN ('0000000011', '0000000012')"), s("Comprobado/ADMCR|Revisado/ADM"));
}

TEST_F(CollectionProceduresTest, ACallSentAgainAfterALostReplyStoresNothingTwice)
{
    // The first reply is taken as lost: the clerk sends the same call again.
    ASSERT_EQ(deposit(AuxWho::Delivering, depositInputs({s(auxL1), s(auxL2)})), s("0"));
    // Covers both ways of depositing, since L1 got a new row and L2 had its existing one updated.
    // The second call finds both rows present and must leave the same text.
    const QString first = dump();
    ASSERT_EQ(deposit(AuxWho::Delivering, depositInputs({s(auxL1), s(auxL2)})), s("0"));
    EXPECT_EQ(dump(), first);

    // The same check for a validation, whose second call meets rows that are already validated.
    // Both are local shipments, which the delivering branch may validate.
    ASSERT_EQ(validate(AuxWho::Delivering, validationInputs({s(auxL1), s(auxL2)})), s("0"));
    const QString validated = dump();
    ASSERT_EQ(validate(AuxWho::Delivering, validationInputs({s(auxL1), s(auxL2)})), s("0"));
    EXPECT_EQ(dump(), validated);

    // A server that cannot reach its database stores nothing and says so.
    server.control(s("database-down on"));
    // L3 has no row yet, so a deposit that got through in spite of the error would show up as a
    // new one in the comparison below.
    EXPECT_EQ(deposit(AuxWho::Delivering, depositInputs({s(auxL3)})), s("ServerError"));
    // Brings the database back before the comparison, so the server is also given the chance to
    // write anything it might have held back.
    server.control(s("database-down off"));
    EXPECT_EQ(dump(), validated);
}

TEST_F(CollectionProceduresTest, TheLongestListIsWrittenInStepsThatLetAnotherSaveThrough)
{
    // 10,000 local shipments delivered by 000001 with cash on delivery.
    const int count = 10000;
    // Written straight into the file while the server runs, because sending this many shipments
    // through the windows' calls is not what is measured.
    testsupport::storedExec(database, testsupport::manyShipmentsSql(count, QDate::currentDate()));
    // The notes all have ten digits, so comparing them as text orders them like numbers, and the
    // other seeded notes, which begin with 0, stay outside the range. An amount of cash is needed
    // because a shipment without one of the kind is refused; being local lets the delivering
    // branch validate it later.
    testsupport::storedExec(database, s("UPDATE ENVIOS SET F_REEMBOLSO = 1.25, V_TIPO_ENV = 'L' WHERE V_ALBARAN >= '8000000001'"));
    QStringList keys;
    // Charge and origin are both 000001 here. The notes run from 8000000001 to 8000010000, beyond
    // a 32-bit integer, hence the LL.
    for (int i = 1; i <= count; ++i)
        keys.append(s("000001000001%1").arg(8000000000LL + i));

    // Despite its name this holds the duration of the single other save. It is written by the
    // saver thread, like otherStart and other, and read after the join.
    std::chrono::milliseconds longest{0};
    std::chrono::steady_clock::time_point otherStart;
    QString other;
    // The saver uses the administrator's client and the main thread the charge branch's, so no
    // client is shared between the two threads. N1 is not in the long list, so the two calls write
    // different rows.
    std::thread saver([&] {
        // Gives the main thread time to send the long list first. If the list were finished within
        // these 100 ms, the save would not overlap it and the check on otherStart would fail.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        otherStart = std::chrono::steady_clock::now();
        other = deposit(AuxWho::Admin, depositInputs({s(auxN1)}, s("Aparte"), 2));
        longest = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - otherStart);
    });
    const auto start = std::chrono::steady_clock::now();
    // Bank 2 is the one of 000001, the branch that delivers these shipments. The session named
    // Charge acts here as the delivering branch.
    const QString code = deposit(AuxWho::Charge, depositInputs(keys, s("Liquidación"), 2));
    const auto end = std::chrono::steady_clock::now();
    const auto whole = std::chrono::duration_cast<std::chrono::milliseconds>(end - start);
    // Join before any fatal check: returning from the test with the thread still joinable would
    // end the whole program, and the values it writes may not be read until it has finished.
    saver.join();
    // Measured while the list was being written, not after it.
    EXPECT_LT(otherStart, end) << "the whole list took " << whole.count() << " ms";
    ASSERT_EQ(code, s("0"));
    EXPECT_EQ(other, s("0"));
    // The other save may wait for a step of the list but not for all of it. The total time is
    // printed so that a failure shows how the two compare.
    EXPECT_LT(longest.count(), 1000) << "the whole list took " << whole.count() << " ms";
    // One distinct date over all 10,000 rows means that each step wrote the same date, even though
    // the steps ran at different moments.
    EXPECT_EQ(stored("count(*) || '/' || count(DISTINCT D_FEC_ING) || '/' || min(V_COD_USU_ING)", "V_ALBARAN >= '8000000001'"), s("10000/1/USU1"));
    // A validation of the same length goes through the whole list too, and depends on every row
    // having been deposited above.
    ASSERT_EQ(validate(AuxWho::Charge, validationInputs(keys)), s("0"));
    EXPECT_EQ(stored("count(*)", "V_ALBARAN >= '8000000001' AND D_FEC_VAL IS NOT NULL"), s("10000"));
}

TEST_F(CollectionProceduresTest, EachKindChangesOnlyWhatTheWindowsLetIt)
{
    // The four columns that identify a collection row. The kind is part of the key, so the writes
    // below touch kind R alone.
    const auto key = [](const char* note) {
        return Values{{s("V_COD_AGE_CARGO"), s("000001")}, {s("V_COD_AGE_ORI"), s("000002")}, {s("V_ALBARAN"), s(note)}, {s("V_TIPO"), s("R")}};
    };
    const core::Variant today = auxDay(0);
    // One change sent as a dataset delta instead of through the two procedures. Only the columns
    // being changed are listed; the key is added when it is sent.
    struct Write {
        const char* name;
        ChangeType type;
        const char* note;
        Values values;
    };
    // L2 and N1 deposited (N1 first, by the administrator), N2 validated.
    const std::vector<Write> writes = {
        {"deposit of a local shipment", ChangeType::Insert, "0000000001", {{s("D_FEC_ING"), today}, {s("I_ID_BAN_ING"), qint64(1)}}},
        {"deposit of a national shipment", ChangeType::Insert, "0000000003", {{s("D_FEC_ING"), today}, {s("I_ID_BAN_ING"), qint64(1)}}},
        {"new deposit of a national shipment", ChangeType::Update, "0000000011", {{s("V_OBS_ING"), s("Otra")}}},
        {"validation of a local shipment", ChangeType::Update, "0000000002", {{s("D_FEC_VAL"), today}, {s("V_COD_USU_VAL"), s("USU4")}}},
        {"validation of a national shipment", ChangeType::Update, "0000000011", {{s("D_FEC_VAL"), today}}},
        {"payment of a local shipment", ChangeType::Update, "0000000002", {{s("D_FEC_PAGO"), today}, {s("V_NUM_DOC"), s("T1")}}},
        {"payment of a national shipment", ChangeType::Update, "0000000011", {{s("D_FEC_PAGO"), today}}},
        {"deposit of a validated national shipment", ChangeType::Update, "0000000012", {{s("V_OBS_ING"), s("Cambio")}}},
    };
    // Which writes each kind may make, in the order above.
    struct Kind {
        AuxWho who;
        // One letter for each entry of writes, by position, with Y for allowed. A write added in
        // the middle shifts the letters, so each string must get its own letter at the same place.
        const char* allowed;
    };
    // For the delivering branch, YYYYNYNN reads: both new deposits, the changed deposit of N1, and
    // the validation and payment of local L2 are allowed, while validating or paying national N1,
    // and changing the deposit of validated N2, are refused.
    const std::vector<Kind> kinds = {{AuxWho::Delivering, "YYYYNYNN"}, {AuxWho::Charge, "NNNNNNNN"}, {AuxWho::Origin, "NNNNNNNN"},
                                     {AuxWho::Other, "NNNNNNNN"},      {AuxWho::Region, "YYYYYYYY"}, {AuxWho::Admin, "YYYYYYYY"},
                                     {AuxWho::Customer, "NNNNNNNN"},   {AuxWho::Department, "NNNNNNNN"}};
    // L3 is national for these cases.
    testsupport::storedExec(database, s("UPDATE ENVIOS SET V_TIPO_ENV = 'N' WHERE V_ALBARAN = '0000000003'"));
    // Gives N1 a row, without which the update cases on it would have nothing to change.
    ASSERT_EQ(deposit(AuxWho::Admin, depositInputs({s(auxN1)}, s("Primera"), 2)), s("0"));
    // Copied after all the preparation, so each write starts from the same rows: L2, N1 and N2
    // present, L1 and L3 absent. Without going back to this copy, an allowed insert of L1 would
    // still be there when the next kind tries the same insert.
    testsupport::storedExec(database, s("CREATE TABLE x_env_aux AS SELECT * FROM ENV_AUX"));
    for (const Kind& k : kinds) {
        for (size_t w = 0; w < writes.size(); ++w) {
            const Write& write = writes[w];
            // Taken anew for each write; the copy table already exists by now, so it is the same
            // in both dumps.
            const QString before = dump();
            // Returns the text of the refusal, or an empty one when the server took the change.
            const QString refusal = servertest::deltaRefusal(client(k.who), servertest::oneChange(s("ENV_AUX"), write.type, key(write.note), write.values));
            const bool allowed = k.allowed[w] == 'Y';
            EXPECT_EQ(refusal.isEmpty(), allowed) << int(k.who) << " " << write.name << ": " << refusal.toStdString();
            // A refused write leaves every row as it was; an allowed one is stored.
            EXPECT_EQ(dump() == before, !allowed) << int(k.who) << " " << write.name;
            // Back to the rows before the write.
            testsupport::storedExec(database, s("DELETE FROM ENV_AUX; INSERT INTO ENV_AUX SELECT * FROM x_env_aux"));
        }
    }
}

TEST_F(CollectionProceduresTest, TheReportAndTheDepositSheetReadTheSessionsRows)
{
    // Leaves each shipment in a known state for the report: L1 and L3 deposited today, L2
    // deposited earlier, N2 validated and N1 still pending.
    ASSERT_EQ(deposit(AuxWho::Delivering, depositInputs({s(auxL1), s(auxL3)}, s("Hoja"))), s("0"));
    // The report's rows of the kind, with their state as the window's fragment asks for it.
    const auto report = [&](AuxWho who, const char* kind, const QString& fragment) {
        // The kind is passed as the value of V_IMPORTE and decides which amount column appears as
        // F_IMPORTE; the fragment is appended to the query as the caller wrote it.
        const auto t = servertest::loadTable(client(who).consultas->TraeRegAddSQL(s("INF_AUX"), servertest::strings({s("V_IMPORTE")}),
                                                                                   servertest::variants({s(kind)}), fragment),
                                             s("INF_AUX"));
        QStringList rows;
        for (t->first(); !t->eof(); t->next())
            rows.append(t->value(s("V_ALBARAN")).toString() + u'/' + t->value(s("F_IMPORTE")).toString() + u'/'
                        + (t->value(s("CB_ING")).toBool() ? u'I' : u'-') + (t->value(s("CB_VAL")).toBool() ? u'V' : u'-')
                        + u'/' + t->value(s("V_NOM_BAN_ING")).toString());
        // Sorted here because the fragments give no order. Each row reads note, amount, deposited
        // and validated marks, and bank, as in 0000000001/10.5/I-/Banco de la Cuarta.
        rows.sort();
        return rows.join(u'|');
    };
    const QString today = QDate::currentDate().toString(u"yyyyMMdd");
    // Asks for cash on delivery without a deposit date, which leaves N1 alone.
    const QString pending = s(" and E.F_REEMBOLSO <> 0 and (A.D_FEC_ING is NULL)");
    EXPECT_EQ(report(AuxWho::Delivering, "R", pending), s("0000000011/30/--/"));
    EXPECT_EQ(report(AuxWho::Delivering, "R", s(" and E.F_REEMBOLSO <> 0 and ((A.D_FEC_ING is not NULL) and (A.D_FEC_ING is not null and A.D_FEC_VAL is NULL))")),
              s("0000000001/10.5/I-/Banco de la Cuarta|0000000002/20.25/I-/Banco de la Cuarta|0000000003/0.1/I-/Banco de la Cuarta"));
    // L2 is missing although its deposit is still unvalidated: its seeded date was kept, so it
    // does not belong to today. The stored dates match this single day at both ends of the range.
    EXPECT_EQ(report(AuxWho::Delivering, "R", s(" and A.D_FEC_ING >= '%1' and A.D_FEC_ING <= '%1'").arg(today)),
              s("0000000001/10.5/I-/Banco de la Cuarta|0000000003/0.1/I-/Banco de la Cuarta"));
    // All five shipments have an F_ANTICIPO of 2.5 and none has a collection row of kind A, so the
    // marks and the bank are empty even for those deposited under kind R.
    EXPECT_EQ(report(AuxWho::Delivering, "A", s(" and E.F_ANTICIPO <> 0 and not exists(select EST.B_ULT from ENV_ESTADOS EST where E.V_COD_AGE_CARGO = "
                                             "EST.V_COD_AGE_CARGO and E.V_COD_AGE_ORI = EST.V_COD_AGE_ORI and E.V_ALBARAN = EST.V_ALBARAN"
                                             " and (EST.V_COD_TIPO_EST = 'ENT'))")),
              s("0000000001/2.5/--/|0000000002/2.5/--/|0000000003/2.5/--/|0000000011/2.5/--/|0000000012/2.5/--/"));
    // Another branch sees none of these shipments, whatever the fragment says.
    EXPECT_EQ(report(AuxWho::Other, "R", s(" or 1 = 1")), s("0000000009/7/--/"));

    // The deposit sheet binds the day, kind and bank from the fetch's parameters.
    const auto sheet = [&](AuxWho who, const QList<core::Variant>& values, const QString& tail) {
        // The three names and the values are matched by position, so the callers must give kind,
        // bank and day in that order.
        const auto t = servertest::loadTable(
            client(who).consultas->TraeRegAddSQL(s("CONS_ENV_AUX_ING"), servertest::strings({s("V_TIPO"), s("I_ID_BAN_ING"), s("D_FEC_ING")}),
                                                 servertest::variants(values), tail),
            s("CONS_ENV_AUX_ING"));
        QStringList rows;
        for (t->first(); !t->eof(); t->next())
            rows.append(t->value(s("V_ENVIO")).toString() + u'/' + t->value(s("F_IMPORTE")).toString() + u'/'
                        + t->value(s("V_NOM_BAN")).toString() + u'/' + t->value(s("V_NOM_AGE_ING")).toString());
        rows.sort();
        return rows.join(u'|');
    };
    // The named parameters must spell the names passed in the fetch. The day is compared for
    // equality, so a deposit stored with a time of day would not be found.
    const QString tail = s(" left join AGENCIAS A on A.V_COD = E.V_COD_AGE_DES left join PROVINCIAS P on P.V_COD = A.V_COD_PRO"
                           " where EA.D_FEC_ING = :D_FEC_ING and EA.V_TIPO = :V_TIPO and EA.I_ID_BAN_ING = :I_ID_BAN_ING");
    const QList<core::Variant> todays{s("R"), qint64(1), auxDay(0)};
    // L2 has the same kind and bank but another deposit day, so the sheet leaves it out.
    EXPECT_EQ(sheet(AuxWho::Delivering, todays, tail + s(" and E.V_COD_AGE_DES = '000004'")),
              s("%1/10.5/Banco de la Cuarta/Cuarta|%2/0.1/Banco de la Cuarta/Cuarta").arg(s(auxL1), s(auxL3)));
    // The next three fetches each change one thing, the day, the kind and then the session, and
    // must find nothing. The last shows that a matching day, kind and bank do not let another
    // branch see the rows.
    EXPECT_EQ(sheet(AuxWho::Delivering, {s("R"), qint64(1), auxDay(-1)}, tail), QString());
    EXPECT_EQ(sheet(AuxWho::Delivering, {s("A"), qint64(1), auxDay(0)}, tail), QString());
    EXPECT_EQ(sheet(AuxWho::Other, todays, tail), QString());
    // A name the table does not bind still fails the fetch.
    EXPECT_EQ(servertest::serverException([&] { sheet(AuxWho::Delivering, todays, tail + s(" and EA.V_OBS_ING = :OTRO")); }), s("ServerError"));
}

// The demo's collections, dated today: each kind in each state, local and national, for the demo
// branch, which lists them and deposits its own in one of its two banks; the northern branch's it
// does not see; no flag a collection row requires is null.
TEST(CollectionDemo, TheDemosCollectionsCoverEachKindAndStateForTheDemoBranch)
{
    testsupport::TempDir dir;
    const QString database = dir.file(s("demo.db"));
    VeldaServer::Options o = servertest::demoWithLookups();
    // Added to the demo's own arguments rather than replacing them, so that the file can be read
    // directly by the counts below.
    o.arguments += {s("--database"), database};
    VeldaServer server(o);
    ServerTestClient branch(server);
    ASSERT_TRUE(branch.loginUser(s("DEMO"), s("demo")).ok);
    const QString today = QDate::currentDate().toString(u"yyyyMMdd");
    // Lists the state of today's collections of one kind and shipment type. The field must be the
    // amount column of that kind, since it drops the shipments that have no such amount.
    const auto states = [&](const char* kind, const char* field, const char* type) {
        const auto t = servertest::loadTable(
            branch.consultas->TraeRegAddSQL(s("INF_AUX"), servertest::strings({s("V_IMPORTE")}), servertest::variants({s(kind)}),
                                            s(" and E.D_FECHA >= '%1' and E.D_FECHA <= '%1' and E.%2 <> 0 and E.V_TIPO_ENV = '%3'")
                                                .arg(today, s(field), s(type))),
            s("INF_AUX"));
        QStringList got;
        // The furthest state is tested first, since one row may carry several marks: a paid one
        // that is also deposited and validated counts once, as pagado.
        for (t->first(); !t->eof(); t->next())
            got.append(s(t->value(s("CB_PAGO")).toBool() ? "pagado" : t->value(s("CB_VAL")).toBool() ? "validado" : t->value(s("CB_ING")).toBool() ? "ingresado" : "pendiente"));
        got.sort();
        return got.join(u',');
    };
    // Four kinds by two shipment types make eight lists. Each must hold exactly one collection in
    // each of the four states, in alphabetical order because of the sort.
    for (const auto& [kind, field] : {std::pair{"R", "F_REEMBOLSO"}, {"P", "F_PORTE_DEB"}, {"A", "F_ANTICIPO"}, {"C", "F_COB_CLI"}})
        for (const char* type : {"L", "N"})
            EXPECT_EQ(states(kind, field, type), s("ingresado,pagado,pendiente,validado")) << kind << type;
    const auto count = [&](const char* sql) { return QString::fromUtf8(testsupport::storedBlob(database, s(sql))); };
    EXPECT_EQ(count("SELECT count(*) FROM BANCOS_AGE WHERE V_COD_AGE = '000001'"), s("2"));
    EXPECT_EQ(count("SELECT count(*) FROM ENV_AUX WHERE B_PAGADO_REMITENTE IS NULL OR I_ID_BAN_ING IS NULL OR I_ID_BAN_PAGO IS NULL"), s("0"));
    // Shows that the northern branch's collection is really stored. Without this, its absence from
    // the demo branch's list would prove nothing.
    EXPECT_EQ(count("SELECT count(*) FROM ENV_AUX WHERE V_COD_AGE_CARGO = '000002' AND V_ALBARAN = '0000002101'"), s("1"));
    // Three commas mean four rows, so a fifth coming from the other branch would be noticed.
    EXPECT_EQ(states("R", "F_REEMBOLSO", "L").count(u','), 3) << "the northern branch's collection is not the demo branch's";
    // The demo branch deposits its pending local cash on delivery in one of its banks.
    std::optional<remoting::DataParameterArray> out;
    // The key names charge and origin 000001 and note 0000000983, the demo's pending local cash on
    // delivery.
    branch.mantenimientos->ExecuteCommandEx(
        s("PA_INGRESA_ENV_AUX"),
        servertest::parameters({{s("arrEnvAux"), s("<Root> <Item Valor = '0000010000010000000983'/> </Root>")}, {s("vTipo"), s("R")},
                                {s("dFecIng"), core::Variant(core::DateTime::fromDate(QDate::currentDate()))}, {s("vObsIng"), s("Demo")},
                                {s("iIdBanIng"), core::Variant(1)}}),
        out);
    // Exactly one output is expected, which is why the code can be read at position 0 afterwards.
    ASSERT_TRUE(out && out->Count() == 1);
    EXPECT_EQ(out->ItemAt(0)->Value.toString(), s("0"));
    // The former pendiente has become a second ingresado; the other two are unchanged.
    EXPECT_EQ(states("R", "F_REEMBOLSO", "L"), s("ingresado,ingresado,pagado,validado"));
}

// The report's and the deposit sheet's templates bind columns of their tables alone; the report
// has the three memos the window fills.
TEST(CollectionTemplates, BindTheirTablesColumns)
{
    // Reads a table's column names from the tab-separated catalogue: the second field is the table
    // and the first word of the third is the column. The value() calls give an empty text for
    // short lines, so a blank last line does no harm. A file that cannot be opened gives an empty
    // set, which the caller turns into a failure.
    const auto columnsOf = [](const char* table) {
        QSet<QString> columns;
        QFile catalogue(QStringLiteral(VELDA_SOURCE_DIR "/data/catalogues/datamodule_columns.tsv"));
        if (!catalogue.open(QIODevice::ReadOnly))
            return columns;
        for (const QByteArray& line : catalogue.readAll().split('\n'))
            if (line.split('\t').value(1) == table)
                columns.insert(QString::fromLatin1(line.split('\t').value(2).split(' ').value(0)));
        return columns;
    };
    // Each entry joins the template's file name, its table in the catalogue and the dataset name
    // that its memos use.
    for (const auto& [name, table, dataSet] : {std::tuple{"InfAux", "tbInfAux", "frxdsInfAux"}, {"ConsEnvAuxIng", "tbConsEnvAuxIng", "frxdsConsEnvAuxIng"}}) {
        const QSet<QString> columns = columnsOf(table);
        ASSERT_FALSE(columns.isEmpty()) << table;
        QFile file(QStringLiteral(VELDA_SOURCE_DIR "/server/reports/") + QLatin1StringView(name) + u".fr3");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        QXmlStreamReader xml(&file);
        QSet<QString> memos;
        QStringList fields;
        // Matches a field written as the dataset, a dot and a quoted name: frxdsInfAux."V_ALBARAN"
        // gives V_ALBARAN. References to other datasets do not match and are not checked.
        const QRegularExpression field(QStringLiteral("%1\\.\"([A-Z_]+)\"").arg(QLatin1StringView(dataSet)));
        while (!xml.atEnd()) {
            // Skips everything but the opening tags of memos, where both the name and the text are
            // attributes.
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"TfrxMemoView")
                continue;
            memos.insert(xml.attributes().value(QStringLiteral("Name")).toString());
            // A memo's text may mention several fields, so all matches are collected.
            for (auto it = field.globalMatch(xml.attributes().value(QStringLiteral("Text"))); it.hasNext();)
                fields.append(it.next().captured(1));
        }
        // The loop also ends at malformed XML, so without this check a damaged template would be
        // judged by the part before the damage.
        ASSERT_FALSE(xml.hasError()) << name;
        // If no field matched, the loop below would check nothing and still succeed.
        EXPECT_FALSE(fields.isEmpty()) << name;
        for (const QString& f : fields)
            EXPECT_TRUE(columns.contains(f)) << name << " " << f.toStdString();
        // The name is a plain character pointer, so it is turned into a string to compare the text
        // and not the address.
        if (std::string(name) == "InfAux") {
            for (const char* memo : {"mMemoDesde", "mMemoHasta", "mMemoFecha"})
                EXPECT_TRUE(memos.contains(QLatin1StringView(memo))) << memo;
        }
    }
}
