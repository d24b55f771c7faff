#include "tests/support/ServerTestClient.h"

#include <gtest/gtest.h>

using servertest::ServerTestClient;
using testsupport::VeldaServer;

TEST(MantenimientosServiceTest, TheServersClockIsForSessionsOnly)
{
    VeldaServer server(servertest::seeded());
    ServerTestClient client(server);
    EXPECT_EQ(servertest::serverException([&] { client.mantenimientos->FechaHoraActual(); }), u"SessionNotFoundError");

    ASSERT_TRUE(client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));
    const core::DateTime antes = core::DateTime::now();
    const core::DateTime hora = client.mantenimientos->FechaHoraActual();
    const core::DateTime despues = core::DateTime::now();
    // The wire carries the time to the millisecond.
    const double milisegundo = 1.0 / 86400000;
    EXPECT_LE(antes.days() - hora.days(), milisegundo);
    EXPECT_LE(hora.days() - despues.days(), milisegundo);
}
