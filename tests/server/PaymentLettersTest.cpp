// The payment letters on the stand-in over HTTP: the window's fragments, byte for byte, complete the
// query of the paid collection records the session sees, by cheque or transfer, by branch and kind
// of amount, or by the cheque's number; the demo's collections paid out today.
#include "tests/support/ServerTestClient.h"

#include "tests/support/CartasPagoFragmentos.h"
#include "tests/support/Utf8.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using servertest::ServerTestClient;
using servertest::strings;
using servertest::variants;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// Each test gets its own server and a session for DEMO; the helpers go through that session unless
// another client is passed.
class PaymentLettersTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok); }

    // The query gets no named parameters, so both lists are empty and the whole filter travels in
    // the fragment.
    std::unique_ptr<dataset::MemTable> fetch(ServerTestClient& c, const QString& fragment)
    {
        return servertest::loadTable(c.consultas->TraeRegAddSQL(s("ENV_AUX_CARTAS_PAGO"), strings({}), variants({}), fragment),
                                     s("ENV_AUX_CARTAS_PAGO"));
    }
    // The rows' payment and delivery note, "501:971", in the server's order.
    QStringList letters(const QString& fragment, ServerTestClient* c = nullptr)
    {
        const auto t = fetch(c ? *c : client, fragment);
        QStringList out;
        for (t->first(); !t->eof(); t->next())
            out.append(t->value(s("I_ID_PAGO")).toString() + u':' + t->value(s("V_ALBARAN")).toString().right(3));
        // The rows are left unsorted, so the expected lists also check the server's order.
        return out;
    }
    static QString today() { return QDate::currentDate().toString(u"yyyyMMdd"); }
    // Both ends count in SQL's between, so today() passed twice selects that one day. The text
    // starts with "and" because it is joined onto other conditions.
    static QString dates(const QString& from, const QString& to)
    {
        return s(" and EA.D_FEC_PAGO between '%1' and '%2'").arg(from, to);
    }

    VeldaServer server{servertest::demoWithLookups()};
    ServerTestClient client{server};
};

// A payment with a document number is a cheque, one without is a transfer. isnull turns a NULL
// number into an empty one, so the two conditions exclude each other and leave no payment out: 503
// comes only under the transfers, 501 and 502 only under the cheques.
const char* const lettersCheque = " and isnull(EA.V_NUM_DOC, '') <> ''";
const char* const lettersTransfer = " and isnull(EA.V_NUM_DOC, '') = ''";

} // namespace

// A filter has two parts: the conditions on the payments, and a branch condition on
// V_COD_AGE_AGRUP that cartaPagoFiltro takes separately and that is empty when every branch is
// wanted. Within the cheques, kind A leaves 502:972, kinds R and P leave 501:971, and ARPC gives
// both.
TEST_F(PaymentLettersTest, TheFilterFindsThePaymentsOfTheChosenFormBranchesAndKinds)
{
    const QString d = dates(today(), today());
    const QString v = QString::fromUtf8(testsupport::visibleCartasPago);
    const QString mine = s(" and (V_COD_AGE_AGRUP = '000001')");
    const auto kinds = [](const char* k) -> QString { return s(" and (") + testsupport::tiposCartaPago(s("000001"), QString::fromLatin1(k)) + u')'; };
    const struct {
        const char* name;
        QString c;
        QString b;
        QStringList expected;
    } cases[] = {
        {"cheques of the branch, every kind", d + QString::fromUtf8(lettersCheque) + kinds("ARPC") + v, mine, {s("501:971"), s("502:972")}},
        {"transfers of the branch", d + QString::fromUtf8(lettersTransfer) + kinds("ARPC") + v, mine, {s("503:973")}},
        {"cheques of advances only", d + QString::fromUtf8(lettersCheque) + kinds("A") + v, mine, {s("502:972")}},
        {"cheques of cash on delivery and carriage forward", d + QString::fromUtf8(lettersCheque) + kinds("RP") + v, mine, {s("501:971")}},
        {"every branch, advances only", d + QString::fromUtf8(lettersCheque) + s(" and (EA.V_TIPO = 'A')") + v, QString(), {s("502:972")}},
        {"every branch, every kind", d + QString::fromUtf8(lettersCheque) + v, QString(), {s("501:971"), s("502:972")}},
        {"another branch", d + QString::fromUtf8(lettersCheque) + s(" and ((E.V_COD_AGE_ORI = '000002' and EA.V_TIPO = 'A'))") + v,
         s(" and (V_COD_AGE_AGRUP = '000002')"), {}},
        {"another day", dates(s("20240101"), s("20240102")) + QString::fromUtf8(lettersCheque) + v, QString(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(letters(testsupport::cartaPagoFiltro(c.c, c.b)), c.expected);
    }
}

// The same cheque is asked for with the digits 6 and 5; the second finding nothing shows that the
// digit after the hyphen takes part in the comparison.
TEST_F(PaymentLettersTest, TheSearchFindsTheChequeByNumberAndDigit)
{
    const QString v = QString::fromUtf8(testsupport::visibleCartasPago);
    EXPECT_EQ(letters(testsupport::cartaPagoBusqueda(s(" and EA.V_NUM_DOC = '1234567-6'") + v)), QStringList{s("501:971")});
    EXPECT_EQ(letters(testsupport::cartaPagoBusqueda(s(" and EA.V_NUM_DOC = '1234567-5'") + v)), QStringList());
}

TEST_F(PaymentLettersTest, ALetterRowCarriesItsPaymentBankBranchAndPayee)
{
    const auto t = fetch(client, testsupport::cartaPagoBusqueda(s(" and EA.V_NUM_DOC = '1234567-6'")
                                                                + QString::fromUtf8(testsupport::visibleCartasPago)));
    ASSERT_EQ(t->recordCount(), 1);
    EXPECT_EQ(t->value(s("V_NOM_BAN")).toString(), s("Banco de Valdemora"));
    EXPECT_EQ(t->value(s("V_COD_AGE_AGRUP")).toString(), s("000001"));
    EXPECT_EQ(t->value(s("V_NOM_PRO")).toString(), s("Madrid"));
    EXPECT_EQ(t->value(s("V_NOM_AGE")).toString(), s("Agencia de demostración"));
    EXPECT_EQ(t->value(s("V_NOM_CLI_PAGO")).toString(), s("Cliente de demostración"));
    EXPECT_EQ(t->value(s("V_TIPO")).toString(), s("R"));
    // The payment is of kind R, so its 45.5 stands in F_REEMBOLSO and the advance is zero.
    EXPECT_DOUBLE_EQ(t->value(s("F_REEMBOLSO")).toDouble(), 45.5);
    EXPECT_DOUBLE_EQ(t->value(s("F_TOTAL_REEMBOLSO")).toDouble(), 45.5);
    EXPECT_DOUBLE_EQ(t->value(s("F_ANTICIPO")).toDouble(), 0.0);

    // The other branch's clerk reads none of the branch's letters, whatever the fragment asks.
    ServerTestClient north{server};
    ASSERT_TRUE(north.loginUser(s("NOR01"), s("demo")).ok);
    // In SQL "or" binds looser than "and", so this fragment would match every payment if it alone
    // decided. It also leaves out visibleCartasPago, so the empty result has to come from the
    // limit the server sets for the session.
    EXPECT_EQ(letters(testsupport::cartaPagoBusqueda(s(" and EA.V_NUM_DOC = '1234567-6' or 1 = 1")), &north), QStringList());
}

namespace {

// The payees' data of a cheque run's letters: "branch/customer/name/address/postcode/town/province".
QStringList payees(ServerTestClient& c, const QString& statement)
{
    // Here the fragment argument carries a whole select statement and not just a condition.
    const auto t = servertest::loadTable(c.consultas->TraeRegAddSQL(s("CONS_DATOS_AGE_CLI_CARTAS_PAGO"), strings({}), variants({}), statement),
                                         s("CONS_DATOS_AGE_CLI_CARTAS_PAGO"));
    QStringList out;
    for (t->first(); !t->eof(); t->next()) {
        QStringList row;
        for (const char* f : {"V_COD_AGE", "V_COD_CLI", "V_NOM_CLI", "V_DIR", "V_CP", "V_POB", "V_NOM_PRO"})
            row.append(t->value(QString::fromLatin1(f)).toString());
        // Empty fields keep their slash, so a branch's row, which has no customer code or name,
        // begins with 000001/// and then the address.
        out.append(row.join(u'/'));
    }
    out.sort();
    return out;
}

// The left join to PROVINCIAS keeps a branch whose province is not found, with an empty name, as
// the trailing slash in the expected row of 000002 shows. The runs of blanks belong to the
// statement as sent.
const char* const byCustomer = "select A.V_COD as V_COD_AGE, A.V_NOM as V_NOM_AGE,   P.V_NOM as V_NOM_PRO, C.V_COD as V_COD_CLI,"
                               "   C.V_NOM as V_NOM_CLI, C.V_DIR, C.V_CP, C.V_POB from AGENCIAS A left join CLIENTES C"
                               "   on C.V_COD_AGE = A.V_COD left join PROVINCIAS P   on P.V_COD = A.V_COD_PRO";
const char* const byBranch = "select A.V_COD as V_COD_AGE, A.V_NOM as V_NOM_AGE,   P.V_NOM as V_NOM_PRO, '' as V_COD_CLI,"
                             "   '' as V_NOM_CLI, A.V_DIR, A.V_CP, A.V_POB from AGENCIAS A left join PROVINCIAS P"
                             "   on P.V_COD = A.V_COD_PRO";

// The codes go into the text as they are, so a caller doubles a quote itself, as in 0''1. An empty
// list leaves the statement without a where, which the last test uses as a refused form.
QString customers(std::initializer_list<std::pair<const char*, const char*>> keys)
{
    QString out = QString::fromUtf8(byCustomer);
    bool first = true;
    for (const auto& [branch, customer] : keys) {
        // Each pair gets its own parentheses and the pairs are joined by "or": two customers give
        // where (A.V_COD = '000001' and C.V_COD = '00001') or (A.V_COD = '000001' and C.V_COD =
        // '00002').
        out += s(first ? " where " : " or ") + s("(A.V_COD = '%1' and C.V_COD = '%2')").arg(QString::fromUtf8(branch), QString::fromUtf8(customer));
        first = false;
    }
    return out;
}

QString branches(std::initializer_list<const char*> keys)
{
    QString out = QString::fromUtf8(byBranch);
    bool first = true;
    for (const char* branch : keys) {
        out += s(first ? " where " : " or ") + s("A.V_COD = '%1'").arg(QString::fromUtf8(branch));
        first = false;
    }
    return out;
}

} // namespace

// What a statement returns depends on its session: the same two branches give DEMO both rows and
// the customer only 000001, and a pair of customers gives the customer only itself. The keys asked
// for can narrow this, not widen it.
TEST_F(PaymentLettersTest, ARunsPayeesAreItsCustomersWithTheirAddressOrItsBranches)
{
    const QString industria = QString::fromUtf8("000001/00001/Cliente de demostración/Calle de la Industria/28001/Valdemora/Madrid");
    const QString papeleria = QString::fromUtf8("000001/00002/Papelería Valdemora S.L./Avenida de la Constitución/28001/Valdemora/Madrid");
    const QString agencia = s("000001///Calle de la Industria, 2/28001/Valdemora/Madrid");
    ServerTestClient north{server};
    ASSERT_TRUE(north.loginUser(s("NOR01"), s("demo")).ok);
    ServerTestClient customer{server};
    ASSERT_TRUE(customer.loginCustomer(s("000001"), s("00001"), s("demo")));
    const struct {
        const char* name;
        ServerTestClient* c;
        QString statement;
        QStringList expected;
    } cases[] = {
        {"the branch's two customers", &client, customers({{"000001", "00001"}, {"000001", "00002"}}), {industria, papeleria}},
        {"a quote in a customer's code", &client, customers({{"000001", "0''1"}}), {}},
        {"another branch's customer is hidden", &client, customers({{"000002", "00011"}}), {}},
        {"the branch, its own address", &client, branches({"000001"}), {agencia}},
        {"two branches", &client, branches({"000001", "000002"}), {agencia, QString::fromUtf8("000002///Plaza de España, 7/28002/Valdemora/")}},
        {"the other branch's clerk reads not this branch's customer", &north, customers({{"000001", "00001"}}), {}},
        {"a customer reads itself", &customer, customers({{"000001", "00001"}, {"000001", "00002"}}), {industria}},
        {"a customer reads its own branch alone", &customer, branches({"000001", "000002"}), {agencia}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList rows;
        // Several cases expect no rows, and a refused statement would leave rows empty too. The
        // check for exceptions tells a hidden row from a refusal.
        EXPECT_NO_THROW(rows = payees(*c.c, c.statement));
        EXPECT_EQ(rows, c.expected) << rows.join(u" | ").toStdString();
    }
}

TEST_F(PaymentLettersTest, ThePayeesTakeNoOtherStatement)
{
    const QString one = customers({{"000001", "00001"}});
    // The last case closes the literal and the parenthesis early: the text becomes C.V_COD =
    // '00001') or (1 = 1'), which looks like the start of a second pair but is not one.
    const struct {
        const char* name;
        QString statement;
    } cases[] = {
        {"no statement", QString()},
        {"no key", QString::fromUtf8(byCustomer)},
        {"a condition more", one + s(" or 1 = 1")},
        {"a changed select list", QString(one).replace(s("C.V_DIR,"), s("C.V_PASS as V_DIR,"))},
        {"a customer's key by branch", QString::fromUtf8(byBranch) + s(" where (A.V_COD = '000001' and C.V_COD = '00001')")},
        {"a second statement", one + s("; delete from ENV_AUX")},
        {"a key closing its literal", customers({{"000001", "00001') or (1 = 1"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString message;
        // payees() runs for its exception alone and its rows are dropped. Both the class and the
        // text are checked, since an error raised for some other reason could otherwise pass as
        // this refusal.
        EXPECT_EQ(servertest::serverException([&] { payees(client, c.statement); }, &message), u"ServerError");
        EXPECT_TRUE(message.contains(u"takes no such fragment"_s)) << message.toStdString();
    }
}
