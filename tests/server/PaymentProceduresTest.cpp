// The payment of collections by PA_GRABA_PAGOS_ENV_AUX on the stand-in: the window's twelve inputs,
// the numbers printed on the cheques stored on their rows, a run refused whole (a number already
// used, a read-only profile, another branch's collection, a row paid already, numbers that are not
// one a cheque), a run sent again after a lost reply paying nothing twice, and the longest run
// written in steps that let another session's save through.
#include "tests/support/ServerTestClient.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

using Values = QList<std::pair<QString, core::Variant>>;

// Builds one ENVIOS line of the seed. The charge branch, origin branch and note are the same three
// parts that the 22-digit keys below join, so a shipment changed here needs its key changed too.
// The defaults give a local shipment (L) from 000002 to 000004 charged to 000001.
QString payShipmentRow(const char* note, double cash, const char* client, const char* sender, const char* charge = "000001",
                       const char* origin = "000002", const char* destination = "000004", const char* kind = "L")
{
    // The seven texts are filled in one pass, then the cash takes the lowest marker left, %8. A
    // sender's name must therefore hold no marker such as %1, which the second call would fill
    // instead.
    return s("row\tENVIOS\tV_COD_AGE_CARGO=%1\tV_COD_AGE_ORI=%2\tV_ALBARAN=%3\tV_COD_AGE_DES=%4\tV_COD_CLI=%5\tV_NOM_ORI=%6"
             "\tV_TIPO_ENV=%7\tI_BUL=1\tF_REEMBOLSO=%8\tF_PORTE_DEB=0\tF_ANTICIPO=0\tF_COB_CLI=0\tB_ANULADO=0\n")
        .arg(s(charge), s(origin), s(note), s(destination), s(client), s(sender), s(kind))
        .arg(cash);
}

// Shipments charged by 000001, sent by 000002 and delivered by 000004: the local P1 and P2 of
// customer CLI1 (sender "Ana & 'Hijos' <SL>"), P3 of CLI2, the national P4, P5 paid already by
// cheque 1234567-6; Q is 000003's. Banks: 1 of 000004, 3 of 000003.
const QString paymentSeed =
    servertest::testSeed
    + servertest::windowRights({s("u1"), s("u3"), s("u4"), s("adm")}, {s("bbtnAuxPagar"), s("bbtnAuxIngresar")})
    + s("row\tAGENCIAS\tV_COD=000003\tV_NOM=Tercera\tV_COD_CR=CR0003\tB_PROPIA=1\n"
        "row\tAGENCIAS\tV_COD=000004\tV_NOM=Cuarta\tV_COD_CR=CR0001\tB_PROPIA=1\n"
        "login\tu3\tkind=user\tcod=USU3\tpass=x\tage=000003\ttipo=1\n"
        "login\tu4\tkind=user\tcod=USU4\tpass=x\tage=000004\ttipo=1\n"
        "login\tusl\tkind=user\tcod=USUSL\tpass=x\tage=000004\ttipo=1\n"
        "right\tusl\tmenu=bbtnAuxPagar\ttipo=SL\n")
    + payShipmentRow("0000000001", 10.5, "CLI1", "Ana & 'Hijos' <SL>") + payShipmentRow("0000000002", 20.25, "CLI1", "Ana & 'Hijos' <SL>")
    + payShipmentRow("0000000003", 0.1, "CLI2", "Luis \"el Rápido\"") + payShipmentRow("0000000004", 30, "CLI1", "Ana", "000001", "000002", "000004", "N")
    + payShipmentRow("0000000005", 5, "CLI1", "Ana") + payShipmentRow("0000000009", 7, "CLI1", "Otro", "000003", "000003", "000003")
    + s("row\tENV_AUX\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000000005\tV_TIPO=R\tD_FEC_ING=2026-12-30T00:00:00"
        "\tD_FEC_VAL=2026-12-30T00:00:00\tD_FEC_PAGO=2026-12-31T00:00:00\tV_NUM_DOC=1234567-6\tI_ID_PAGO=501\tI_ID_BAN_ING=1"
        "\tI_ID_BAN_PAGO=1\tB_PAGADO_REMITENTE=0\n"
        "row\tBANCOS_AGE\tI_ID=1\tV_COD_AGE=000004\tV_NOM_BAN=Banco de la Cuarta\n"
        "row\tBANCOS_AGE\tI_ID=3\tV_COD_AGE=000003\tV_NOM_BAN=Banco de la Tercera\n");

// The values are positions in the fixture's clients, so their order must match the logins in
// SetUp: Delivering is 0 and picks USU4, Other is 1 and picks USU3.
enum class PayWho { Delivering, Other, ReadOnly, Admin };

// The key is charge branch (6 digits), origin branch (6) and note (10). The number carries its
// control digit after a hyphen, as 0000123-5, and is empty on a transfer.
struct Item {
    QString key;
    QString client, sender, number;
};

QString escaped(const QString& text)
{
    QString t = text;
    // The ampersand goes first: replaced later, it would also hit the ones the other entities
    // bring, and < would end as &amp;lt;.
    t.replace(u'&', s("&amp;")).replace(u'<', s("&lt;")).replace(u'>', s("&gt;")).replace(u'"', s("&quot;")).replace(u'\'', s("&apos;"));
    return t;
}

QString itemList(const QList<Item>& items)
{
    QString text = s("<Root>");
    // kP1 is cut into 000001, 000002 and 0000000001. Only the client and sender are escaped, so a
    // number must hold no character special to XML.
    for (const Item& i : items)
        text += s(" <Item vCodAgeCargo = \"%1\" vCodAgeOri = \"%2\" vAlbaran = \"%3\" vCodCliEnv = \"%4\" vNomOriEnv = \"%5\" vNumDoc = \"%6\"/>")
                    .arg(i.key.mid(0, 6), i.key.mid(6, 6), i.key.mid(12), escaped(i.client), escaped(i.sender), i.number);
    return text + s(" </Root>");
}

core::Variant payDay(int fromToday)
{
    return core::Variant(core::DateTime::fromDate(QDate::currentDate().addDays(fromToday)));
}

// The defaults are a cheque run of USU4 on bank 1 dated today. Some tests fill it by position
// (items, cheque, byClient, user, bank), so a field added or moved before the date changes what
// those lists mean.
struct PaymentRun {
    QList<Item> items;
    bool cheque = true;
    bool byClient = false;
    QString user = s("USU4");
    QString bank = s("1");
    core::Variant date = payDay(0);
};

Values paymentInputs(const PaymentRun& r)
{
    // The window's own number is that of the first item: 0000123-5 gives 0000123 here and 5 as the
    // control digit. The numbers of the other items travel only in the list. An empty run is
    // tested first because first() needs an element, and a transfer sends both texts empty even if
    // its items carry numbers.
    const QString first = r.cheque && !r.items.isEmpty() ? r.items.first().number.section(u'-', 0, 0) : QString();
    const QString digit = r.cheque && !r.items.isEmpty() ? r.items.first().number.section(u'-', 1, 1) : QString();
    return {{s("arrEnvAux"), itemList(r.items)},
            {s("vTipo"), s("R")},
            {s("bPagarAlRemitente"), false},
            {s("bTalon"), r.cheque},
            {s("vNumTalon"), first},
            {s("vControlTalon"), digit},
            {s("dFechaPago"), r.date},
            {s("vObsPago"), s("Pago en ventanilla")},
            {s("vCodUsuPago"), r.user},
            {s("iIdBanPago"), r.bank},
            {s("dFechaVen"), r.cheque ? payDay(30) : core::Variant::null()},
            {s("bAgrupaCli"), r.byClient}};
}

const QString kP1 = s("0000010000020000000001");
const QString kP2 = s("0000010000020000000002");
const QString kP3 = s("0000010000020000000003");
const QString kP4 = s("0000010000020000000004");
const QString kP5 = s("0000010000020000000005");
const QString kQ = s("0000030000030000000009");
const QString kAna = s("Ana & 'Hijos' <SL>");
const QString kLuis = s("Luis \"el Rápido\"");

// Two customers' cheques of the delivering branch.
PaymentRun byClientRun()
{
    PaymentRun r;
    r.byClient = true;
    // P1 and P2 share a customer and so a number, while P3's customer has the next cheque. The
    // tests change these items by index, so their order matters.
    r.items = {{kP1, s("CLI1"), kAna, s("0000123-5")}, {kP2, s("CLI1"), kAna, s("0000123-5")}, {kP3, s("CLI2"), kLuis, s("0000124-6")}};
    return r;
}

// Each test gets its own server on its own database file. The tests pay through the clients and
// then read the file directly, so what they check is what was stored, not what the server says of
// it.
class PaymentProceduresTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // A failed login is fatal here, and the test body is then not run, so clients has its four
        // entries whenever pay indexes it.
        for (const char* user : {"USU4", "USU3", "USUSL", "ADM"}) {
            clients.push_back(std::make_unique<ServerTestClient>(server));
            ASSERT_TRUE(clients.back()->loginSimple(s(user), s("x"))) << user;
        }
    }

    // iCodErrorOut of the call, or "ServerError" when it raised one.
    QString pay(PayWho who, const PaymentRun& run)
    {
        std::optional<remoting::DataParameterArray> outputs;
        const QString raised = servertest::serverException([&] {
            clients[size_t(who)]->mantenimientos->ExecuteCommandEx(s("PA_GRABA_PAGOS_ENV_AUX"), servertest::parameters(paymentInputs(run)),
                                                                   outputs);
        });
        if (!raised.isEmpty())
            return s("ServerError");
        // The code is looked up by name, not by position. A reply without outputs or without that
        // name gives "none", which no expected code equals, so it cannot pass for a success.
        for (int i = 0; outputs && i < outputs->Count(); ++i)
            if (outputs->ItemAt(i)->Name == u"iCodErrorOut")
                return outputs->ItemAt(i)->Value.toString();
        return s("none");
    }

    QString stored(const char* what, const char* where) const
    {
        // Both fragments are put into the SQL as they are. The inner SELECT orders the rows before
        // they are joined with '|', which lets a test compare several rows with one fixed text.
        return QString::fromUtf8(testsupport::storedBlob(
            database, s("SELECT group_concat(x, '|') FROM (SELECT %1 AS x FROM ENV_AUX WHERE %2 ORDER BY V_ALBARAN, V_TIPO)")
                          .arg(QLatin1StringView(what), QLatin1StringView(where))));
    }
    // Each paid row: note, number, day from today, due day, user, bank, customer.
    QString payments(const char* where = "D_FEC_PAGO IS NOT NULL AND V_ALBARAN <> '0000000005'") const
    {
        // Today becomes a day number by taking 2415018.5 from julianday, and each stored date is
        // given as its distance from it: paid today reads 0, due in thirty days reads 30. In SQL a
        // null makes the whole joined text null and group_concat drops it, hence the coalesce on
        // the number, due day and customer. The default filter leaves out P5, which the seed
        // already paid.
        return stored("V_ALBARAN || '/' || coalesce(V_NUM_DOC, '-') || '/' || CAST(D_FEC_PAGO - CAST(julianday('now', 'localtime') - 2415018.5 AS INTEGER) AS INTEGER)"
                      " || '/' || coalesce(CAST(D_FEC_VEN - CAST(julianday('now', 'localtime') - 2415018.5 AS INTEGER) AS INTEGER), '-') || '/' || V_COD_USU_PAGO"
                      " || '/' || I_ID_BAN_PAGO || '/' || coalesce(V_COD_CLI_PAGO, '-') || '/' || V_OBS_PAGO",
                      where);
    }
    QString dump() const { return testsupport::storedDump(database); }

    testsupport::TempDir dir;
    const QString database = dir.file(s("pagos.db"));
    // The lambda reads database while the fixture is being built, so dir and database must stay
    // declared before server.
    VeldaServer server{[this] {
        VeldaServer::Options o;
        o.seed = paymentSeed;
        o.arguments = {s("--database"), database};
        return o;
    }()};
    // Declared last and so destroyed first: the clients go before the server they were made with,
    // and the server before its temporary directory.
    std::vector<std::unique_ptr<ServerTestClient>> clients;
};

} // namespace

TEST_F(PaymentProceduresTest, TheTwelveInputsPayTheRowsWithTheNumbersPrintedOnTheirCheques)
{
    // Empties the log after the four logins of SetUp, so that the single call counted below is the
    // payment.
    server.control(s("clear-log"));
    ASSERT_EQ(pay(PayWho::Delivering, byClientRun()), s("0"));
    EXPECT_EQ(payments(), s("0000000001/0000123-5/0/30/USU4/1/CLI1/Pago en ventanilla|0000000002/0000123-5/0/30/USU4/1/CLI1/Pago en ventanilla|"
                            "0000000003/0000124-6/0/30/USU4/1/CLI2/Pago en ventanilla"));
    // One payment a cheque, none shared with the seed's.
    EXPECT_EQ(stored("count(DISTINCT I_ID_PAGO)", "V_ALBARAN IN ('0000000001', '0000000002', '0000000003')"), s("2"));
    EXPECT_EQ(stored("count(*)", "I_ID_PAGO = 501"), s("1"));

    QStringList calls;
    for (const VeldaServer::CallLogEntry& e : server.callLog())
        calls.append(e.method + u' ' + e.detail);
    ASSERT_EQ(calls.size(), 1) << calls.join(u'\n').toStdString();
    EXPECT_EQ(calls.first(),
              s("ExecuteCommandEx PA_GRABA_PAGOS_ENV_AUX;arrEnvAux=String:%1;vTipo=String:R;bPagarAlRemitente=Boolean:False;bTalon=Boolean:True;"
                "vNumTalon=String:0000123;vControlTalon=String:5;dFechaPago=DateTime:%2;vObsPago=String:Pago en ventanilla;vCodUsuPago=String:USU4;"
                "iIdBanPago=String:1;dFechaVen=DateTime:%3;bAgrupaCli=Boolean:True")
                  .arg(itemList(byClientRun().items), payDay(0).toString(), payDay(30).toString()));

    // A transfer stores no number and no due date.
    PaymentRun transfer;
    transfer.cheque = false;
    transfer.user = s("ADM");
    transfer.bank = s("1");
    transfer.items = {{kP4, s("CLI1"), s("Ana"), QString()}};
    ASSERT_EQ(pay(PayWho::Admin, transfer), s("1")) << "the administrator's branch has no bank 1";
}

// Each run starts from the one that is accepted and breaks one rule, so the code returned belongs
// to that change. The exception is the last case, a run of 000003 with its own row and bank, where
// the number alone is at fault.
TEST_F(PaymentProceduresTest, ARunWithOneRefusedRowOrNumberIsRefusedWholeAndPaysNothing)
{
    PaymentRun used = byClientRun();
    used.items[2].number = s("1234567-6");
    PaymentRun other = byClientRun();
    other.items.append({kQ, s("CLI1"), s("Otro"), s("0000125-0")});
    PaymentRun sl = byClientRun();
    sl.user = s("USUSL");
    PaymentRun paid = byClientRun();
    // P5 gets CLI1's own number, so the rule of one number a payee holds and the answer is 7 for
    // the row paid by the seed.
    paid.items.append({kP5, s("CLI1"), s("Ana"), s("0000123-5")});
    PaymentRun shared = byClientRun();
    shared.items[2].number = s("0000123-5");
    PaymentRun split = byClientRun();
    split.items[1].number = s("0000125-0");
    PaymentRun unnumbered = byClientRun();
    unnumbered.items[2].number.clear();
    PaymentRun numberedTransfer = byClientRun();
    numberedTransfer.cheque = false;
    PaymentRun national = byClientRun();
    national.items.append({kP4, s("CLI1"), s("Ana"), s("0000123-5")});
    PaymentRun anotherUser = byClientRun();
    anotherUser.user = s("USU3");
    PaymentRun anotherBank = byClientRun();
    anotherBank.bank = s("3");
    PaymentRun textBank = byClientRun();
    // The text begins with a valid bank, so reading only its leading digits would accept it.
    textBank.bank = s("1 OR 1=1");
    PaymentRun noDate = byClientRun();
    noDate.date = core::Variant::null();
    PaymentRun none;
    none.items = {};
    const struct {
        const char* name;
        PayWho who;
        PaymentRun run;
        const char* code;
    } cases[] = {
        {"a number already used", PayWho::Delivering, used, "8"},
        {"another branch's collection", PayWho::Delivering, other, "1"},
        {"a read-only profile", PayWho::ReadOnly, sl, "1"},
        {"a row paid already", PayWho::Delivering, paid, "7"},
        {"one number on two payees", PayWho::Delivering, shared, "1"},
        {"two numbers on one payee", PayWho::Delivering, split, "1"},
        {"a cheque row without number", PayWho::Delivering, unnumbered, "1"},
        {"a transfer with numbers", PayWho::Delivering, numberedTransfer, "1"},
        {"a national shipment for a branch", PayWho::Delivering, national, "1"},
        {"another user as the payer", PayWho::Delivering, anotherUser, "ServerError"},
        {"another branch's bank", PayWho::Delivering, anotherBank, "1"},
        {"a bank that is no number", PayWho::Delivering, textBank, "1"},
        {"no date", PayWho::Delivering, noDate, "1"},
        {"an empty list", PayWho::Delivering, none, "1"},
        {"another branch paying its own rows with a used number", PayWho::Other,
         PaymentRun{{{kQ, s("CLI1"), s("Otro"), s("1234567-6")}}, true, false, s("USU3"), s("3")}, "8"},
    };
    // Taken once for all the cases: a change left by one of them fails its own comparison and
    // those after it.
    const QString before = dump();
    for (const auto& c : cases) {
        EXPECT_EQ(pay(c.who, c.run), s(c.code)) << c.name;
        EXPECT_EQ(dump(), before) << c.name;
    }
}

TEST_F(PaymentProceduresTest, ARunSentAgainPaysNothingTwiceAndItsNumbersStayItsOwn)
{
    ASSERT_EQ(pay(PayWho::Delivering, byClientRun()), s("0"));
    const QString first = dump();
    // The first reply is taken as lost: the clerk sends the same run again.
    ASSERT_EQ(pay(PayWho::Delivering, byClientRun()), s("0"));
    // The repeated run answers 0 like the first, yet the whole database is unchanged, so it took
    // no new payment identifier either.
    EXPECT_EQ(dump(), first);
    // Paid again on another day, or with other numbers: refused.
    PaymentRun later = byClientRun();
    later.date = payDay(1);
    EXPECT_EQ(pay(PayWho::Delivering, later), s("7"));
    PaymentRun renumbered = byClientRun();
    // The new numbers still give one to each customer, so the refusal can only come from the rows
    // being paid.
    renumbered.items[0].number = renumbered.items[1].number = s("0000200-1");
    renumbered.items[2].number = s("0000201-2");
    EXPECT_EQ(pay(PayWho::Delivering, renumbered), s("7"));
    EXPECT_EQ(dump(), first);
    // The run's numbers are used now: another branch cannot print them.
    PaymentRun other{{{kQ, s("CLI1"), s("Otro"), s("0000124-6")}}, true, false, s("USU3"), s("3")};
    EXPECT_EQ(pay(PayWho::Other, other), s("8"));
    // The same run with a free number is accepted, which shows that the used number alone stopped
    // it and that the refusal left the row unpaid.
    other.items[0].number = s("0000126-1");
    EXPECT_EQ(pay(PayWho::Other, other), s("0"));
}

TEST_F(PaymentProceduresTest, TheLongestRunIsWrittenInStepsThatLetAnotherSaveThrough)
{
    // 10,000 local shipments delivered by 000001 with cash on delivery: one cheque of its branch.
    const int count = 10000;
    testsupport::storedExec(database, testsupport::manyShipmentsSql(count, QDate::currentDate()));
    // The notes have ten digits each, so comparing them as text selects the generated shipments
    // and none of the seed's.
    testsupport::storedExec(database, s("UPDATE ENVIOS SET F_REEMBOLSO = 1.25, V_TIPO_ENV = 'L' WHERE V_ALBARAN >= '8000000001';"
                                        "INSERT INTO BANCOS_AGE (I_ID, V_COD_AGE, V_NOM_BAN) VALUES (2, '000001', 'Banco Central')"));
    // Added behind the four of SetUp, so the positions named by PayWho stay valid.
    clients.push_back(std::make_unique<ServerTestClient>(server));
    ASSERT_TRUE(clients.back()->loginSimple(s("USU1"), s("secreto")));
    PaymentRun run;
    run.user = s("USU1");
    run.bank = s("2");
    for (int i = 1; i <= count; ++i)
        run.items.append({s("000001000001%1").arg(8000000000LL + i), s("00001"), QString(), s("0000300-3")});

    // The second thread writes these three and the main thread reads them only after join, so they
    // need no lock.
    std::chrono::milliseconds longest{0};
    std::chrono::steady_clock::time_point otherStart;
    QString other;
    // The pause lets the long run begin first. This thread uses the client of USU4 and the main
    // thread the last one, so no connection is shared.
    std::thread saver([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        otherStart = std::chrono::steady_clock::now();
        other = pay(PayWho::Delivering, byClientRun());
        longest = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - otherStart);
    });
    const auto start = std::chrono::steady_clock::now();
    std::optional<remoting::DataParameterArray> outputs;
    QString code = s("none");
    const QString raised = servertest::serverException([&] {
        clients.back()->mantenimientos->ExecuteCommandEx(s("PA_GRABA_PAGOS_ENV_AUX"), servertest::parameters(paymentInputs(run)), outputs);
    });
    for (int i = 0; raised.isEmpty() && outputs && i < outputs->Count(); ++i)
        if (outputs->ItemAt(i)->Name == u"iCodErrorOut")
            code = outputs->ItemAt(i)->Value.toString();
    // Taken before join, so that it marks the end of the long run and not of the other save.
    const auto end = std::chrono::steady_clock::now();
    const auto whole = std::chrono::duration_cast<std::chrono::milliseconds>(end - start);
    // Must come before the ASSERT below: leaving the test with the thread still joinable would end
    // the whole process.
    saver.join();
    // Proves that the two overlapped. If the long run ended within the 100 ms pause, the time
    // measured for the other save would say nothing.
    EXPECT_LT(otherStart, end) << "the whole run took " << whole.count() << " ms";
    ASSERT_EQ(code, s("0")) << raised.toStdString();
    EXPECT_EQ(other, s("0"));
    EXPECT_LT(longest.count(), 1000) << "the whole run took " << whole.count() << " ms";
    EXPECT_EQ(stored("count(*) || '/' || count(DISTINCT V_NUM_DOC) || '/' || min(V_NUM_DOC) || '/' || count(DISTINCT I_ID_PAGO)",
                     "V_ALBARAN >= '8000000001' AND D_FEC_PAGO IS NOT NULL"),
              s("10000/1/0000300-3/1"));
}
