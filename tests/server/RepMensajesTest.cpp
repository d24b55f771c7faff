// The couriers' messages on the demo over HTTP: the day's messages of the session's branch through
// CONS_REP_MENSAJES, marking a received one read through it, a message sent through
// REP_MENSAJES_ENVIADOS; the times and users stamped by the server, another branch's messages
// neither read nor written, a message longer than its column or to no courier of the branch refused.
#include "tests/support/ServerTestClient.h"

#include "platform/core/DateTime.h"
#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>
#include <QtCore/QDateTime>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// The day's messages of a branch as the monitor asks for them.
std::unique_ptr<dataset::MemTable> mensajes(ServerTestClient& c, const QString& agencia, int dias = 0)
{
    remoting::StringArray names;
    names.AddValue(s("CONS_REP_MENSAJES"));
    remoting::TableRequestInfoArray requests;
    remoting::TableRequestInfo& info = requests.AddNew();
    info.MaxRecords = -1;
    // The day is today plus dias, so -1 asks for yesterday. It is worked out from the clock at
    // each call because the demo's messages are dated on the current day.
    info.Parameters.set(servertest::parameters(
        {{s("V_COD_AGE"), agencia}, {s("D_FECHA"), core::DateTime::fromDate(QDate::currentDate().addDays(dias))}}));
    return servertest::loadTable(c.consultas->GetData(names, requests), s("CONS_REP_MENSAJES"));
}

// "id courier direction read" of each row, in the query's order.
QStringList filas(dataset::MemTable& t)
{
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out.append(QStringList{t.value(s("I_ID")).toString(), t.value(s("V_COD_REP")).toString(), t.value(s("V_SENT")).toString(),
                               t.value(s("B_LEIDO")).toBool() ? s("1") : s("0")}
                       .join(u' '));
    return out;
}

// Sends a delta and tells whether its one change was accepted. The result's message is handed over
// on success too, so a caller that needs a refusal checks the return value as well.
bool resuelto(ServerTestClient& c, const dataset::Delta& delta, QString* mensaje = nullptr)
{
    // The day's messages are updated through consultas, and the table of sent messages through
    // mantenimoientos.
    const QList<dataset::ChangeResult> r = dataset::TableStream::readResults(
        *(delta.tableName == s("CONS_REP_MENSAJES") ? c.consultas->UpdateData(dataset::TableStream::writeDelta(delta))
                                                      : c.mantenimientos->UpdateData(dataset::TableStream::writeDelta(delta))));
    if (mensaje && !r.isEmpty())
        *mensaje = r[0].message;
    // No result at all, or more than one, counts as not resolved.
    return r.size() == 1 && r[0].status == dataset::ChangeStatus::Resolved;
}

// The row of the message marked read, with the reading's time and user the client sends.
dataset::Delta marcaLeido(dataset::MemTable& fila, const core::Variant& hora, const QString& usuario)
{
    // Takes the identifier and the old values from the table's current row, so the caller must
    // have located the message first.
    dataset::Delta delta;
    delta.tableName = s("CONS_REP_MENSAJES");
    // Fields, old values and new values are matched by position: the three lists must keep the
    // same order and length.
    delta.fields = {dataset::Field(s("I_ID"), dataset::FieldType::AutoInc), dataset::Field(s("B_LEIDO"), dataset::FieldType::Boolean),
                    dataset::Field(s("D_FEC_HORA_LEIDO"), dataset::FieldType::DateTime),
                    dataset::Field(s("V_COD_USU_LEIDO"), dataset::FieldType::String, 5)};
    dataset::DeltaChange cambio;
    cambio.id = 1;
    cambio.type = dataset::ChangeType::Update;
    cambio.oldValues = {fila.value(s("I_ID")), fila.value(s("B_LEIDO")), fila.value(s("D_FEC_HORA_LEIDO")), fila.value(s("V_COD_USU_LEIDO"))};
    // Only the flag is a value the server should keep; the time and the user are sent so that the
    // tests can see them replaced.
    cambio.newValues = {fila.value(s("I_ID")), true, hora, usuario};
    delta.changes = {cambio};
    return delta;
}

// A received message's text, courier and direction changed by a client.
dataset::Delta reescribe(dataset::MemTable& fila)
{
    // Built like the reading's delta from the located row, but it changes columns that a client
    // may not rewrite. Courier REP02 and direction 3 differ from the REP01 and 2 of message 3, so
    // a change that got through would show.
    dataset::Delta delta;
    delta.tableName = s("CONS_REP_MENSAJES");
    delta.fields = {dataset::Field(s("I_ID"), dataset::FieldType::AutoInc), dataset::Field(s("V_MENSAJE"), dataset::FieldType::String, 250),
                    dataset::Field(s("V_COD_REP"), dataset::FieldType::String, 5), dataset::Field(s("V_SENT"), dataset::FieldType::String, 1)};
    dataset::DeltaChange cambio;
    cambio.id = 1;
    cambio.type = dataset::ChangeType::Update;
    cambio.oldValues = {fila.value(s("I_ID")), fila.value(s("V_MENSAJE")), fila.value(s("V_COD_REP")), fila.value(s("V_SENT"))};
    cambio.newValues = {fila.value(s("I_ID")), s("Otro texto"), s("REP02"), s("3")};
    delta.changes = {cambio};
    return delta;
}

// A message of the branch to a courier ("3"; "2" as if the courier had sent it), with the author
// and time the client sends.
dataset::Delta envia(const QString& agencia, const QString& repartidor, const QString& texto, const QString& sentido = s("3"))
{
    // An insert carries new values only, in the order of the fields. The text is not cut to the
    // 250 of its field, so the test can send one that is too long.
    dataset::Delta delta;
    delta.tableName = s("REP_MENSAJES_ENVIADOS");
    delta.fields = {dataset::Field(s("V_COD_REP"), dataset::FieldType::String, 5), dataset::Field(s("V_COD_AGE"), dataset::FieldType::String, 6),
                    dataset::Field(s("V_COD_USU_ALTA"), dataset::FieldType::String, 5),
                    dataset::Field(s("D_FEC_HORA_ALTA"), dataset::FieldType::DateTime), dataset::Field(s("V_MENSAJE"), dataset::FieldType::String, 250),
                    dataset::Field(s("B_LEIDO"), dataset::FieldType::Boolean), dataset::Field(s("V_SENT"), dataset::FieldType::String, 1)};
    dataset::DeltaChange cambio;
    cambio.id = 1;
    cambio.type = dataset::ChangeType::Insert;
    // Author OTRO and a date three days back are deliberately not what the server should store.
    // Kept as sent, the message would also be missing from today's list.
    cambio.newValues = {repartidor, agencia, s("OTRO"), core::DateTime::fromDate(QDate::currentDate().addDays(-3)), texto, false, sentido};
    delta.changes = {cambio};
    return delta;
}

// True for a time within two minutes of now, before or after, which leaves room for a slow run. An
// empty value or an invalid time gives false.
bool ahoraMismo(const core::Variant& v)
{
    const QDateTime t = v.isEmpty() ? QDateTime() : v.toDateTime().toQDateTime();
    return t.isValid() && std::abs(t.secsTo(QDateTime::currentDateTime())) < 120;
}

// Five sessions on one server: DEMO, the regional centre's clerk and an administrator for branch
// 000001, the clerk of 000002, and a customer. What one of them writes, the others can read back.
class RepMensajesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(demo.loginUser(s("DEMO"), s("demo")).ok);
        ASSERT_TRUE(centro.loginUser(s("CR01"), s("demo")).ok);
        ASSERT_TRUE(admin.loginUser(s("ADM01"), s("demo")).ok);
        ASSERT_TRUE(norte.loginUser(s("NOR01"), s("demo")).ok);
        ASSERT_TRUE(cliente.loginCustomer(s("000001"), s("00001"), s("demo")));
    }

    // Must stay above the five clients, which are built on it and destroyed before it.
    VeldaServer server{servertest::demoWithLookups()};
    ServerTestClient demo{server};
    ServerTestClient centro{server};
    ServerTestClient admin{server};
    ServerTestClient norte{server};
    ServerTestClient cliente{server};
};

// The demo's messages of today for branch 000001, in the form filas gives: "3 REP01 2 0" is
// message 3, courier REP01, direction 2 (received), unread. The order is by time, not by
// identifier, so 3 comes after 6.
const QStringList kMensajesHoy000001{s("1 REP01 2 1"), s("2 REP01 3 0"), s("5 REP02 2 0"), s("6 REP02 3 1"), s("3 REP01 2 0"),
                                     s("4 REP01 2 0"), s("8 REP01 2 0")};

} // namespace

TEST_F(RepMensajesTest, EachSessionReadsTheDaysMessagesOfItsOwnBranchAlone)
{
    // A session that may not see the branch gets an empty table, not an error. Message 7 is the
    // only one of 000002, and only that branch's clerk receives it.
    const struct {
        const char* name;
        ServerTestClient* sesion;
        QString agencia;
        int dias;
        QStringList esperadas;
    } cases[] = {
        {"the branch's clerk, today in time order", &demo, s("000001"), 0, kMensajesHoy000001},
        {"the regional centre's clerk of the same branch", &centro, s("000001"), 0, kMensajesHoy000001},
        {"an administrator of the branch", &admin, s("000001"), 0, kMensajesHoy000001},
        {"yesterday: none", &demo, s("000001"), -1, {}},
        {"another branch's clerk asking for the branch", &norte, s("000001"), 0, {}},
        {"that clerk's own branch", &norte, s("000002"), 0, {s("7 NRP01 2 0")}},
        {"the clerk asking for another branch", &demo, s("000002"), 0, {}},
        {"a customer", &cliente, s("000001"), 0, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const auto t = mensajes(*k.sesion, k.agencia, k.dias);
        // filas does not sort, so the comparison covers the order of the messages as well as their
        // content.
        EXPECT_EQ(filas(*t), k.esperadas);
    }
}

TEST_F(RepMensajesTest, MarkingReadIsStampedByTheServerAndRefusedToAnotherBranch)
{
    // Kept as first read, with message 3 unread, and used again below for the accepted mark. What
    // the server stored is seen only by loading the messages again.
    const auto t = mensajes(demo, s("000001"));
    ASSERT_TRUE(t->locate(s("I_ID"), 3));
    // Yesterday at midnight is at least a day away, so ahoraMismo fails if the server keeps the
    // time sent.
    const core::Variant ayer = core::DateTime::fromDate(QDate::currentDate().addDays(-1));

    // Another branch's clerk and a customer: refused, nothing changes.
    for (ServerTestClient* ajeno : {&norte, &cliente}) {
        QString mensaje;
        EXPECT_FALSE(resuelto(*ajeno, marcaLeido(*t, ayer, s("NOR01")), &mensaje));
        // The refusal must also give the user a reason.
        EXPECT_FALSE(mensaje.isEmpty());
    }
    auto despues = mensajes(demo, s("000001"));
    ASSERT_TRUE(despues->locate(s("I_ID"), 3));
    EXPECT_FALSE(despues->value(s("B_LEIDO")).toBool());

    // The branch's clerk: the reading's time and user are the server's, whatever the client sent.
    EXPECT_TRUE(resuelto(demo, marcaLeido(*t, ayer, s("OTRO"))));
    // The table in despues is replaced by a new load, which has no current row for the message
    // until it is located again.
    despues = mensajes(demo, s("000001"));
    ASSERT_TRUE(despues->locate(s("I_ID"), 3));
    EXPECT_TRUE(despues->value(s("B_LEIDO")).toBool());
    EXPECT_EQ(despues->value(s("V_COD_USU_LEIDO")).toString(), s("DEMO"));
    EXPECT_TRUE(ahoraMismo(despues->value(s("D_FEC_HORA_LEIDO")))) << despues->value(s("D_FEC_HORA_LEIDO")).toString().toStdString();

    // Read again by the regional centre: the first reading stays.
    const core::Variant primera = despues->value(s("D_FEC_HORA_LEIDO"));
    // The second mark is reported as resolved although it changes nothing, so the client at the
    // centre sees no error. The user and the time must remain those of DEMO's reading.
    EXPECT_TRUE(resuelto(centro, marcaLeido(*despues, ayer, s("CR01"))));
    despues = mensajes(demo, s("000001"));
    ASSERT_TRUE(despues->locate(s("I_ID"), 3));
    EXPECT_EQ(despues->value(s("V_COD_USU_LEIDO")).toString(), s("DEMO"));
    EXPECT_EQ(despues->value(s("D_FEC_HORA_LEIDO")).toString(), primera.toString());

    // A client rewriting the courier's message: its text, courier and direction stay the courier's.
    const QString texto = despues->value(s("V_MENSAJE")).toString();
    // The result is left unread on purpose: whether the server refuses the change or accepts it
    // without effect, only the stored row counts.
    resuelto(demo, reescribe(*despues));
    despues = mensajes(demo, s("000001"));
    ASSERT_TRUE(despues->locate(s("I_ID"), 3));
    EXPECT_EQ(despues->value(s("V_MENSAJE")).toString(), texto);
    EXPECT_EQ(despues->value(s("V_COD_REP")).toString(), s("REP01"));
    EXPECT_EQ(despues->value(s("V_SENT")).toString(), s("2"));
}

// Sends valid and refused messages one after another on one server, then compares the totals of
// both branches.
TEST_F(RepMensajesTest, AMessageSentIsStampedByTheServerAndBoundedByItsBranchAndColumns)
{
    const struct {
        const char* name;
        ServerTestClient* sesion;
        QString agencia;
        QString repartidor;
        QString texto;
        bool guardado;
        // Last and with a default, so only the case that poses as a received message has to give
        // it.
        QString sentido = s("3");
    } cases[] = {
        {"to a courier of the branch", &demo, s("000001"), s("REP02"), s("Vuelve a la agencia"), true},
        {"by the regional centre", &centro, s("000001"), s("REP01"), s("Llama a la agencia"), true},
        {"the longest message", &demo, s("000001"), s("REP01"), QString(250, u'x'), true},
        {"one character too long", &demo, s("000001"), s("REP01"), QString(251, u'x'), false},
        {"to another branch's courier", &norte, s("000001"), s("REP01"), s("Hola"), false},
        {"naming its own branch with another branch's courier", &norte, s("000002"), s("REP01"), s("Hola"), false},
        {"to a courier no longer active", &demo, s("000001"), s("REP09"), s("Hola"), false},
        {"by a customer", &cliente, s("000001"), s("REP01"), s("Hola"), false},
        {"as if received from the courier", &demo, s("000001"), s("REP01"), s("Recibido"), false, s("2")},
    };
    int guardados = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        QString mensaje;
        // On a mismatch the server's message is printed with the case's name.
        EXPECT_EQ(resuelto(*k.sesion, envia(k.agencia, k.repartidor, k.texto, k.sentido), &mensaje), k.guardado) << mensaje.toStdString();
        // A bool adds 1 or 0: three of the cases are stored.
        guardados += k.guardado;
    }
    const auto t = mensajes(demo, s("000001"));
    // The seven messages of the demo and the three stored make ten. They count as today's only
    // because the server replaced the date three days back.
    EXPECT_EQ(t->recordCount(), kMensajesHoy000001.size() + guardados);
    // Still only message 7: the northern clerk's refused messages left nothing in her branch.
    EXPECT_EQ(mensajes(norte, s("000002"))->recordCount(), 1);
    ASSERT_TRUE(t->locate(s("V_MENSAJE"), s("Vuelve a la agencia")));
    // The delta said OTRO. The stored author is the session's user, here DEMO and further down
    // CR01 for the centre's message.
    EXPECT_EQ(t->value(s("V_COD_USU_ALTA")).toString(), s("DEMO"));
    EXPECT_TRUE(ahoraMismo(t->value(s("D_FEC_HORA_ALTA"))));
    EXPECT_EQ(t->value(s("V_COD_REP")).toString(), s("REP02"));
    ASSERT_TRUE(t->locate(s("V_MENSAJE"), s("Llama a la agencia")));
    EXPECT_EQ(t->value(s("V_COD_USU_ALTA")).toString(), s("CR01"));
}
