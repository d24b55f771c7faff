#include "pickups/imports/ContrasennaFTP.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

// No Secret Service answers here: the password lasts as long as the process, for its site only.
TEST(ContrasennaFTP, WithoutASecretServiceThePasswordLastsTheProcessForItsSiteOnly)
{
    testsupport::ScopedEnv sinBus("DBUS_SESSION_BUS_ADDRESS", QByteArray());
    EXPECT_EQ(ContrasennaFTP::Lee(QStringLiteral("ana"), QStringLiteral("ftp.ejemplo.es")), QString());
    ContrasennaFTP::Guarda(QStringLiteral("ana"), QStringLiteral("ftp.ejemplo.es"), QStringLiteral("s3creta"));
    EXPECT_EQ(ContrasennaFTP::Lee(QStringLiteral("ana"), QStringLiteral("ftp.ejemplo.es")), QStringLiteral("s3creta"));
    EXPECT_EQ(ContrasennaFTP::Lee(QStringLiteral("ana"), QStringLiteral("otro.ejemplo.es")), QString());
    EXPECT_EQ(ContrasennaFTP::Lee(QStringLiteral("luis"), QStringLiteral("ftp.ejemplo.es")), QString());
    ContrasennaFTP::Guarda(QStringLiteral("ana"), QStringLiteral("ftp.ejemplo.es"), QString());
    EXPECT_EQ(ContrasennaFTP::Lee(QStringLiteral("ana"), QStringLiteral("ftp.ejemplo.es")), QString());
}

// A password an older settings file kept in clear is read once and the file no longer holds it;
// the other settings stay.
TEST(ContrasennaFTP, AClearPasswordInASettingsFileIsTakenOutOfIt)
{
    testsupport::TempDir dir;
    const QString fichero = dir.write(QStringLiteral("fImpRecogidasAut.ini"),
                                      "[edHost]\r\nText=ftp.ejemplo.es\r\n[edContrasenna]\r\nText=clara-123\r\n[edUsuario]\r\nText=ana\r\n");
    EXPECT_EQ(ContrasennaFTP::RecuperaDeFichero(fichero), QStringLiteral("clara-123"));
    const QByteArray queda = dir.read(QStringLiteral("fImpRecogidasAut.ini"));
    EXPECT_FALSE(queda.contains("clara-123")) << queda.toStdString();
    EXPECT_FALSE(queda.contains("edContrasenna"));
    EXPECT_TRUE(queda.contains("ftp.ejemplo.es"));
    EXPECT_TRUE(queda.contains("[edUsuario]"));
    EXPECT_EQ(ContrasennaFTP::RecuperaDeFichero(fichero), QString());
    EXPECT_EQ(ContrasennaFTP::RecuperaDeFichero(dir.file(QStringLiteral("no-existe.ini"))), QString());
}
