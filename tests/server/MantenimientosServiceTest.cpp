#include "tests/support/ServerTestClient.h"
#include "tests/support/ShipmentSeed.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"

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

enum class Quien { Usuario, Cliente, Admin };

// Logs in as the seed's branch user USU1, its customer CLI1 or its administrator.
bool entra(ServerTestClient& client, Quien quien)
{
    switch (quien) {
    case Quien::Cliente:
        return client.loginCustomer(QStringLiteral("000001"), QStringLiteral("CLI1"), QStringLiteral("c"));
    case Quien::Admin:
        return client.loginSimple(QStringLiteral("ADM"), QStringLiteral("x"));
    case Quien::Usuario:
        break;
    }
    return client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto"));
}

} // namespace

TEST(MantenimientosServiceTest, PermisoModificarEnvioAnswersFromTheSessionsRights)
{
    testsupport::VeldaServer::Options options;
    options.seed = permisoSeed();
    VeldaServer server(options);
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
        ASSERT_TRUE(entra(client, c.quien));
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

TEST(MantenimientosServiceTest, GrabaImgComprobanteStoresTheImageOnlyOfAShipmentTheSessionMayChange)
{
    testsupport::TempDir dir;
    const QString database = dir.file(QStringLiteral("servidor.db"));
    testsupport::VeldaServer::Options options = servertest::shipmentSeeded();
    options.arguments = {QStringLiteral("--database"), database};
    VeldaServer server(options);
    const auto guardado = [&](const char* albaran) {
        return testsupport::storedBlob(database, QStringLiteral("SELECT IM_COMPROBANTE || '|' || V_COD_USU_GRABA FROM ENV_DIG_IMAGEN "
                                                                "WHERE V_ALBARAN = '%1'")
                                                     .arg(QLatin1StringView(albaran)));
    };
    struct Caso {
        Quien quien;
        const char* cargo;
        const char* albaran;
        QByteArray imagen;
        int codigo;
        QByteArray queda;
        const char* porque;
    };
    const Caso casos[] = {
        {Quien::Usuario, "000001", "0000000001", "primera", 0, "primera|USU1", "own branch"},
        {Quien::Usuario, "000001", "0000000001", "segunda", 0, "segunda|USU1", "a second store replaces the first"},
        {Quien::Usuario, "000002", "0000000002", "ajena", 1, "", "another branch's: not visible"},
        {Quien::Usuario, "000001", "0000009999", "nada", 1, "", "no such shipment"},
        {Quien::Usuario, "000001", "0000000003", "", 2, "", "no image"},
        {Quien::Cliente, "000002", "0000000002", "otra", 1, "", "another customer's"},
        {Quien::Admin, "000002", "0000000002", "central", 0, "central|ADM", "administrators change every branch's"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        ServerTestClient client(server);
        ASSERT_TRUE(entra(client, c.quien));
        int codigo = -1;
        // The user of record is the session's, whatever the client names.
        client.mantenimientos->GrabaImgComprobante(QString::fromLatin1(c.cargo), QString::fromLatin1(c.cargo), QString::fromLatin1(c.albaran),
                                                   c.imagen, QStringLiteral("OTRO"), codigo);
        EXPECT_EQ(codigo, c.codigo);
        EXPECT_EQ(guardado(c.albaran), c.queda);
    }
}
