/*
 * Checks against a test server that ObtieneAgenciaOrigenEnvio gives the origin branch of a
 * shipment the session may read and an empty text otherwise, for staff, customer and department
 * logins.
 */
#include "shipments/routines/RutasEnvio.h"

#include "tests/support/ShipmentsSupport.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using shipmentstest::Login;
using shipmentstest::OnShipmentServer;

TEST(RutasEnvioTest, TheOriginBranchOfAShipmentTheSessionMayRead)
{
    const struct {
        Login login;
        const char* cargo;
        const char* albaran;
        const char* origen;
    } cases[] = {
        {Login::Staff, "000001", "0000000001", "000001"},    {Login::Staff, "000001", "0000000099", ""},
        {Login::Staff, "000002", "0000000002", ""},          {Login::Customer, "000001", "0000000001", "000001"},
        {Login::Customer, "000001", "0000000003", ""},       {Login::Department, "000001", "0000000001", "000001"},
    };
    for (Login login : {Login::Staff, Login::Customer, Login::Department}) {
        OnShipmentServer o(login);
        ASSERT_TRUE(o.loggedIn);
        for (const auto& c : cases) {
            // One table serves the three logins, so the server and session are set up once per
            // login and the rows of the others are skipped.
            if (c.login != login)
                continue;
            SCOPED_TRACE(std::string(shipmentstest::loginName(login)) + " " + c.cargo + "/" + c.albaran);
            EXPECT_EQ(ObtieneAgenciaOrigenEnvio(QString::fromLatin1(c.cargo), QString::fromLatin1(c.albaran)), QString::fromLatin1(c.origen));
        }
    }
}
