/*
 * Checks that a shipment's price is reported as closed only when its price row is flagged so and
 * the session may see the shipment.
 */
#include "tests/support/ServerTestClient.h"
#include "tests/support/ShipmentSeed.h"

#include <gtest/gtest.h>

using servertest::ServerTestClient;
using testsupport::VeldaServer;

TEST(ExisteEnvioLiqCerrTest, AClosedPriceIsAnsweredOnlyForAShipmentTheSessionSees)
{
    VeldaServer::Options options = servertest::shipmentSeeded();
    // A closed price on the first shipment and on the second (branch 000002), an open one on the third.
    options.seed += QStringLiteral(
        "row\tLIQ_CLI\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tF_PRECIO=5\tB_PRECIO_CERRADO=1\n"
        "row\tLIQ_CLI\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000000002\tF_PRECIO=5\tB_PRECIO_CERRADO=1\n"
        "row\tLIQ_CLI\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000003\tF_PRECIO=5\tB_PRECIO_CERRADO=0\n");
    VeldaServer server(options);
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));
    // The second row is flagged as closed just like the first, so its false comes from the
    // session's branch alone. An open price, a hidden shipment and an unknown one all give the
    // same false, and the caller cannot tell them apart.
    const struct {
        const char* cargo;
        const char* albaran;
        bool cerrado;
    } casos[] = {
        {"000001", "0000000001", true},
        {"000002", "0000000002", false}, // of another branch: not seen
        {"000001", "0000000003", false},
        {"000001", "0000000009", false}, // no such shipment
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.albaran);
        const QString cargo = QString::fromLatin1(c.cargo);
        // The branch is passed twice because the seeded rows have the same code in V_COD_AGE_CARGO
        // and V_COD_AGE_ORI.
        EXPECT_EQ(client.consultas->ExisteEnvioLiqCerr(cargo, cargo, QString::fromLatin1(c.albaran)), c.cerrado);
    }
}
