#include "tests/support/ServerTestClient.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/TableStream.h"

#include <QtCore/QSet>

#include <gtest/gtest.h>

#include <thread>

using servertest::ServerTestClient;
using testsupport::VeldaServer;

namespace {

const QString recogidas = QStringLiteral("RECOGIDAS");

qint64 proximo(ServerTestClient& client, const QString& nombre)
{
    qint64 valor = 0;
    client.mantenimientos->ProxContador(nombre, valor);
    return valor;
}

} // namespace

// One counter per name, shared by every session: a branch user and a customer draw one sequence,
// starting at 1.
TEST(Contadores, EachNameIsOneSequenceForEverySession)
{
    VeldaServer server(servertest::seeded());
    ServerTestClient usuario(server);
    ServerTestClient cliente(server);
    ASSERT_TRUE(usuario.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));
    ASSERT_TRUE(cliente.loginCustomer(QStringLiteral("000001"), QStringLiteral("CLI1"), QStringLiteral("c")));

    EXPECT_EQ(proximo(usuario, recogidas), 1);
    EXPECT_EQ(proximo(usuario, recogidas), 2);
    EXPECT_EQ(proximo(cliente, recogidas), 3);
    EXPECT_EQ(proximo(usuario, recogidas), 4);
}

// Two sessions drawing at once never get the same value and leave no gap.
TEST(Contadores, SessionsDrawingAtOnceGetEveryValueOnce)
{
    VeldaServer server(servertest::seeded());
    constexpr int porSesion = 40;
    ServerTestClient a(server);
    ServerTestClient b(server);
    ASSERT_TRUE(a.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));
    ASSERT_TRUE(b.loginCustomer(QStringLiteral("000001"), QStringLiteral("CLI1"), QStringLiteral("c")));
    QList<qint64> deA;
    QList<qint64> deB;
    const auto dibuja = [](ServerTestClient& c, QList<qint64>& valores) {
        for (int i = 0; i < porSesion; ++i)
            valores.append(proximo(c, recogidas));
    };
    std::thread hiloA(dibuja, std::ref(a), std::ref(deA));
    std::thread hiloB(dibuja, std::ref(b), std::ref(deB));
    hiloA.join();
    hiloB.join();

    QSet<qint64> todos;
    for (const QList<qint64>* valores : {&deA, &deB})
        for (qint64 v : *valores)
            todos.insert(v);
    ASSERT_EQ(todos.size(), 2 * porSesion);
    for (qint64 v = 1; v <= 2 * porSesion; ++v)
        EXPECT_TRUE(todos.contains(v)) << v;
}

// The rights line names the pickups' counter alone: another name, a name past its column or no
// name stores nothing, and the pickups' sequence goes on where it was.
TEST(Contadores, ANameTheRightsDoNotGiveIsRefusedAndStoresNothing)
{
    VeldaServer server(servertest::seeded());
    ServerTestClient usuario(server);
    ASSERT_TRUE(usuario.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));
    EXPECT_EQ(proximo(usuario, recogidas), 1);
    for (const QString& nombre : {QStringLiteral("ALBARANES"), QString(51, u'R'), QString(), QStringLiteral("  ")}) {
        SCOPED_TRACE(nombre.toStdString());
        QString mensaje;
        EXPECT_FALSE(servertest::serverException([&] { proximo(usuario, nombre); }, &mensaje).isEmpty());
    }
    EXPECT_EQ(proximo(usuario, recogidas), 2);
}

// Without a session there is no counter.
TEST(Contadores, ACallWithoutSessionIsRefused)
{
    VeldaServer server(servertest::seeded());
    ServerTestClient anonimo(server);
    EXPECT_EQ(servertest::serverException([&] { proximo(anonimo, recogidas); }), u"SessionNotFoundError");
}

// Only a draw advances a counter: a delta that sets the pickups' counter or adds one is refused for
// every kind of session, and the sequence goes on where it was.
TEST(Contadores, NoDeltaSetsACounter)
{
    VeldaServer server(servertest::seeded());
    ServerTestClient usuario(server);
    ServerTestClient administrador(server);
    ServerTestClient cliente(server);
    ASSERT_TRUE(usuario.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));
    ASSERT_TRUE(administrador.loginSimple(QStringLiteral("ADM"), QStringLiteral("x")));
    ASSERT_TRUE(cliente.loginCustomer(QStringLiteral("000001"), QStringLiteral("CLI1"), QStringLiteral("c")));
    EXPECT_EQ(proximo(usuario, recogidas), 1);
    using dataset::ChangeType;
    const struct {
        ChangeType type;
        QList<core::Variant> oldValues;
        QList<core::Variant> newValues;
    } cambios[] = {
        {ChangeType::Update, {recogidas, qint64(1)}, {recogidas, qint64(9999999999)}},
        {ChangeType::Insert, {}, {QStringLiteral("OTRO"), qint64(5)}},
        {ChangeType::Delete, {recogidas, qint64(1)}, {}},
    };
    for (ServerTestClient* sesion : {&usuario, &administrador, &cliente})
        for (const auto& c : cambios) {
            dataset::Delta delta;
            delta.tableName = QStringLiteral("CONTADORES");
            delta.fields = {dataset::Field(QStringLiteral("V_NOM"), dataset::FieldType::String, 50, dataset::FieldFlag::Key),
                            dataset::Field(QStringLiteral("I_VALOR"), dataset::FieldType::LargeInt)};
            delta.changes = {dataset::DeltaChange{1, c.type, dataset::ChangeStatus::Pending, {}, c.oldValues, c.newValues}};
            QString estado;
            const QString error = servertest::serverException([&] {
                for (const dataset::ChangeResult& r :
                     dataset::TableStream::readResults(*sesion->mantenimientos->UpdateData(dataset::TableStream::writeDelta(delta))))
                    estado = r.status == dataset::ChangeStatus::Resolved ? QStringLiteral("resolved") : r.message;
            });
            EXPECT_TRUE(!error.isEmpty() || estado != QStringLiteral("resolved")) << int(c.type);
        }
    EXPECT_EQ(proximo(usuario, recogidas), 2);
}
