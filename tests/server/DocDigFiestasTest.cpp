// The pickup digitisation numbers drawn per branch and the branch's holidays, on the demo.
#include "tests/support/ServerTestClient.h"

#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "tests/support/Utf8.h"

#include <QtCore/QDate>
#include <QtCore/QSet>

#include <gtest/gtest.h>

#include <thread>

using servertest::ServerTestClient;
using servertest::parameters;
using servertest::strings;
using servertest::variants;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

const QString kProcedimiento = s("PA_PROX_CONTADOR_DOC_DIG");

// Runs the procedure with the branch as its one input and looks for vDocDig by name among the
// parameters that come back, so their order does not matter. The result is a null string when no
// array or no such parameter returns. A refusal is not caught here: it leaves as an exception,
// which the refusal cases below rely on. A successful call moves the branch's counter, so the same
// call twice gives two numbers.
QString docDig(ServerTestClient& client, const QString& agencia)
{
    std::optional<remoting::DataParameterArray> out;
    client.mantenimientos->ExecuteCommandEx(kProcedimiento, parameters({{s("vCodAge"), agencia}}), out);
    for (int i = 0; out && i < out->Count(); ++i)
        if (out->ItemAt(i)->Name == s("vDocDig"))
            return out->ItemAt(i)->Value.toString();
    return QString();
}

// Reads the counter without drawing from it. Anything but exactly one row gives a null string, so
// a counter the session may not see and one that does not exist look the same to the caller. The
// value comes unpadded, "2" and not twelve digits.
QString contador(ServerTestClient& client, const QString& agencia)
{
    const auto t = servertest::loadTable(client.consultas->TraeRegAddSQL(s("CONTADORES_DOC_DIG"), strings({}), variants({}),
                                                                         s(" where V_COD_AGE = '%1'").arg(agencia)),
                                         s("CONTADORES_DOC_DIG"));
    return t->recordCount() == 1 ? t->value(s("I_VALOR")).toString() : QString();
}

} // namespace

// Two clerks of the demo branch printing sheets at once draw every number once, in sequence, and
// each number is the branch followed by twelve digits.
TEST(DocDigFiestas, TwoSessionsDrawingAtOnceGetEachNumberOnce)
{
    VeldaServer server(servertest::demoWithLookups());
    ServerTestClient a(server);
    ServerTestClient b(server);
    ASSERT_TRUE(a.loginUser(s("DEMO"), s("demo")).ok);
    ASSERT_TRUE(b.loginUser(s("CON01"), s("demo")).ok);
    // Drawn before the threads start, so number 1 is taken and the 50 concurrent draws must fill 2
    // to 51.
    EXPECT_EQ(docDig(a, s("000001")), s("000001000000000001"));

    constexpr int porSesion = 25;
    QStringList deA, deB;
    // Each thread gets its own client and its own list, so the two meet only in the server, where
    // the numbers must be kept apart.
    const auto dibuja = [](ServerTestClient& c, QStringList& numeros) {
        for (int i = 0; i < porSesion; ++i)
            numeros.append(docDig(c, s("000001")));
    };
    // std::thread copies its arguments; std::ref is needed for the lambda to fill the lists
    // declared here.
    std::thread hiloA(dibuja, std::ref(a), std::ref(deA));
    std::thread hiloB(dibuja, std::ref(b), std::ref(deB));
    // Both joins come before the lists are read, as the threads write to them until they end.
    hiloA.join();
    hiloB.join();

    QSet<QString> todos;
    for (const QStringList* numeros : {&deA, &deB})
        for (int i = 0; i < numeros->size(); ++i) {
            todos.insert(numeros->at(i));
            if (i > 0) {
                // Comparing as text gives the numeric order because the numbers are zero-padded to
                // one width: 000001000000000009 sorts before 000001000000000010.
                EXPECT_LT(numeros->at(i - 1), numeros->at(i)) << "each session's numbers rise";
            }
        }
    // A number drawn twice would collapse in the set, so 50 distinct values out of 50 draws means
    // no repeats.
    ASSERT_EQ(todos.size(), 2 * porSesion);
    // Together with the size check this leaves no gap: n = 2 is looked up as 000001 followed by
    // 000000000002, and the last n is 51.
    for (int n = 2; n <= 2 * porSesion + 1; ++n)
        EXPECT_TRUE(todos.contains(s("000001") + QString::number(n).rightJustified(12, u'0'))) << n;
    EXPECT_EQ(contador(a, s("000001")), QString::number(2 * porSesion + 1));
}

// Each branch has its own sequence; a number of another branch, a customer's call or a delta
// on the counter is refused and the counters stay as they were.
TEST(DocDigFiestas, ABranchDrawsOnlyItsOwnNumbers)
{
    VeldaServer server(servertest::demoWithLookups());
    ServerTestClient demo(server);
    ServerTestClient norte(server);
    ServerTestClient cliente(server);
    ASSERT_TRUE(demo.loginUser(s("DEMO"), s("demo")).ok);
    ASSERT_TRUE(norte.loginUser(s("NOR01"), s("demo")).ok);
    ASSERT_TRUE(cliente.loginCustomer(s("000001"), s("00001"), s("demo")));

    // The demo branch draws between the two draws of the other, whose second number is still 2.
    EXPECT_EQ(docDig(norte, s("000002")), s("000002000000000001"));
    EXPECT_EQ(docDig(demo, s("000001")), s("000001000000000001"));
    EXPECT_EQ(docDig(norte, s("000002")), s("000002000000000002"));

    const struct {
        const char* que;
        ServerTestClient* quien;
        const char* agencia;
    } rechazos[] = {
        {"another branch's counter", &demo, "000002"},
        {"a branch with no counter yet", &demo, "000012"},
        {"no branch", &demo, ""},
        {"a customer of the branch", &cliente, "000001"},
    };
    for (const auto& r : rechazos) {
        SCOPED_TRACE(r.que);
        // The drawn number is thrown away; what counts is that the call raised a server exception
        // with a message.
        EXPECT_FALSE(servertest::serverException([&] { docDig(*r.quien, QString::fromUtf8(r.agencia)); }).isEmpty());
    }
    // The counters equal the successful draws, one and two.
    EXPECT_EQ(contador(demo, s("000001")), s("1"));
    EXPECT_EQ(contador(norte, s("000002")), s("2"));
    EXPECT_EQ(contador(demo, s("000002")), QString()) << "a branch reads only its own counter";
    EXPECT_EQ(contador(norte, s("000012")), QString());
    // The next number is 2, so the refused calls used none up.
    EXPECT_EQ(docDig(demo, s("000001")), s("000001000000000002"));
}

// The holidays report reads the branch's own holidays alone, both ends of the range included, in
// date order; a range that ends before it starts reads none.
TEST(DocDigFiestas, TheHolidaysOfTheSessionsBranchInTheRange)
{
    VeldaServer server(servertest::demoWithLookups());
    const QDate hoy = QDate::currentDate();
    // Takes day offsets from today, both bounds included: rango(0, 14) covers fifteen dates. The
    // ordering is part of the fragment, so the expected rows also check it.
    const auto rango = [&](int desde, int hasta) {
        return s(" where D_FECHA >= '%1' and D_FECHA <= '%2' order by D_FECHA")
            .arg(hoy.addDays(desde).toString(s("yyyyMMdd")), hoy.addDays(hasta).toString(s("yyyyMMdd")));
    };
    // Expected rows are "branch holiday" joined by a bar, and no rows give an empty text. The last
    // case has no dates at all and still reads nothing, since the session's branch limits the rows
    // besides what the fragment asks.
    const struct {
        const char* que;
        const char* usuario;
        QString fragmento;
        const char* esperado;
    } casos[] = {
        {"today at the demo branch", "DEMO", rango(0, 0), "000001 Fiesta local"},
        {"two weeks, both ends included", "DEMO", rango(0, 14),
         "000001 Fiesta local|000001 Fiesta patronal|000001 Cierre por inventario|000001 Fiestas de Puebla del Río"},
        {"a range that ends before it starts", "DEMO", rango(7, 0), ""},
        {"today at Agencia Norte", "NOR01", rango(0, 14), "000002 Fiesta de Agencia Norte"},
        {"a branch without holidays", "SUR01", rango(-30, 30), ""},
        {"a fragment naming another branch", "NOR01", s(" where V_COD_AGE = '000001'"), ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        ServerTestClient client(server);
        ASSERT_TRUE(client.loginUser(QString::fromUtf8(c.usuario), s("demo")).ok);
        const auto t = servertest::loadTable(client.consultas->TraeRegAddSQL(s("INF_DIAS_FIESTA"), strings({}), variants({}), c.fragmento),
                                             s("INF_DIAS_FIESTA"));
        QStringList filas;
        for (t->first(); !t->eof(); t->next())
            filas.append(t->value(s("V_COD_AGE")).toString() + u' ' + t->value(s("V_DES")).toString());
        EXPECT_EQ(filas.join(u'|'), QString::fromUtf8(c.esperado));
    }
}
