#include "tests/support/ServerTestClient.h"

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
