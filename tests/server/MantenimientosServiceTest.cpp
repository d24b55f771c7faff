#include "tests/support/ServerTestClient.h"
#include "tests/support/ShipmentSeed.h"

#include <QtCore/QDate>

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

namespace {

// Shipments of branch 000001 dated yesterday (one with a customer settlement row), 40 days ago and
// without a date, besides the shipment seed's (undated, one of them of branch 000002).
QString permisoSeed()
{
    const auto fecha = [](int dias) -> QString { return QDate::currentDate().addDays(-dias).toString(u"yyyy-MM-dd") + u"T00:00:00"; };
    return servertest::shipmentSeed
           + QStringLiteral("row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000101\tV_COD_AGE_DES=000001"
                            "\tV_COD_CLI=CLI1\tD_FECHA=%1\n"
                            "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000102\tV_COD_AGE_DES=000001"
                            "\tD_FECHA=%1\n"
                            "row\tLIQ_CLI\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000102\n"
                            "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000103\tV_COD_AGE_DES=000001"
                            "\tV_COD_CLI=CLI1\tD_FECHA=%2\n")
                 .arg(fecha(1), fecha(40));
}

} // namespace

TEST(MantenimientosServiceTest, PermisoModificarEnvioAnswersFromTheSessionsRights)
{
    testsupport::VeldaServer::Options options;
    options.seed = permisoSeed();
    VeldaServer server(options);
    enum class Quien { Usuario, Cliente, Admin };
    struct Caso {
        Quien quien;
        const char* albaran;
        const char* ori;
        bool borrar;
        bool liquidacion;
        int codigo;
        const char* porque;
    };
    const Caso casos[] = {
        {Quien::Usuario, "0000000101", "000001", true, true, 0, "own branch, recent"},
        {Quien::Usuario, "0000000001", "000001", true, true, 0, "no date"},
        {Quien::Usuario, "0000000103", "000001", true, true, 2, "older than the days allowed"},
        {Quien::Usuario, "0000000103", "000001", false, true, 0, "an edit has no date range"},
        {Quien::Usuario, "0000000102", "000001", true, true, 3, "customer settlement rows"},
        {Quien::Usuario, "0000000102", "000001", true, false, 0, "settlement not asked about"},
        {Quien::Usuario, "0000000002", "000002", true, true, 1, "another branch's: not visible"},
        {Quien::Usuario, "0000009999", "000001", true, true, 1, "no such shipment"},
        {Quien::Cliente, "0000000101", "000001", true, false, 1, "customers may not delete"},
        {Quien::Cliente, "0000000101", "000001", false, false, 0, "customers may update their own"},
        {Quien::Cliente, "0000000102", "000001", false, false, 1, "another customer's"},
        {Quien::Admin, "0000000002", "000002", true, true, 0, "administrators see every branch"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        ServerTestClient client(server);
        const bool dentro = c.quien == Quien::Cliente ? client.loginCustomer(QStringLiteral("000001"), QStringLiteral("CLI1"), QStringLiteral("c"))
                            : c.quien == Quien::Admin ? client.loginSimple(QStringLiteral("ADM"), QStringLiteral("x"))
                                                      : client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto"));
        ASSERT_TRUE(dentro);
        const QString cargo = c.ori == QStringLiteral("000002") ? QStringLiteral("000002") : QStringLiteral("000001");
        int codigo = -1;
        client.mantenimientos->PermisoModificarEnvio(cargo, QString::fromLatin1(c.ori), QString::fromLatin1(c.albaran), c.borrar,
                                                     c.liquidacion, codigo);
        EXPECT_EQ(codigo, c.codigo);
    }
}

TEST(MantenimientosServiceTest, TheDaysAllowedForDeletionAreAServerSetting)
{
    testsupport::VeldaServer::Options options;
    options.seed = permisoSeed();
    options.arguments = {QStringLiteral("--delete-days"), QStringLiteral("60")};
    VeldaServer server(options);
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));
    int codigo = -1;
    client.mantenimientos->PermisoModificarEnvio(QStringLiteral("000001"), QStringLiteral("000001"), QStringLiteral("0000000103"), true, true,
                                                 codigo);
    EXPECT_EQ(codigo, 0) << "40 days old, within 60";
}
