// The deletion of cancelled shipments over HTTP on the demo: a branch deletes those charged to it
// with their cancelled twins; another branch's, a customer's and a read-only profile's call are
// refused with the database unchanged; a resent call deletes nothing more.
#include "tests/support/ServerTestClient.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "service/EnviosAnulStructArray.h"
#include "tests/support/Printers.h"
#include "tests/support/StoredImage.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

using servertest::ServerTestClient;
using servertest::strings;
using servertest::variants;
using testsupport::s;
using testsupport::VeldaServer;
using namespace Qt::Literals::StringLiterals;

namespace {

// The demo in a file, so that its rows can be dumped; seed lines after the demo's.
VeldaServer::Options demoEnFichero(const QString& semilla = QString())
{
    VeldaServer::Options o = servertest::demoWithLookups();
    o.databaseFile = true;
    o.seed = semilla;
    return o;
}

// Each shipment as its charge and origin branch (the same) and its delivery note, "000001/0000001031".
EnviosAnulStructArray anulados(const QStringList& envios)
{
    EnviosAnulStructArray arr;
    for (const QString& envio : envios) {
        const QStringList partes = envio.split(u'/');
        EnviosAnulStruct& e = arr.AddNew();
        e.strCodAgeCargo = partes.value(0);
        e.strCodAgeOri = partes.value(0);
        e.strAlbaran = partes.value(1);
    }
    return arr;
}

// The cancelled shipments of the demo branch the session lists today, and their incidents' twins.
QString albaranes(ServerTestClient& client, const QString& tabla)
{
    const auto t = servertest::loadTable(client.consultas->TraeRegAddSQL(tabla, strings({}), variants({}), QString()), tabla);
    QStringList out;
    for (t->first(); !t->eof(); t->next())
        out << t->value(s("V_ALBARAN")).toString();
    out.sort();
    out.removeDuplicates();
    return out.join(u' ');
}

} // namespace

TEST(BorradoEnviosAnul, ABranchDeletesItsOwnCancelledShipmentsWithTheirTwinsOnce)
{
    VeldaServer server(demoEnFichero());
    ServerTestClient demo(server);
    ASSERT_TRUE(demo.loginUser(s("DEMO"), s("demo")).ok);
    EXPECT_EQ(albaranes(demo, s("CONS_ENVIO_ANUL")), s("0000001009 0000001019 0000001031 0000001032 0000001033"));
    EXPECT_EQ(albaranes(demo, s("CONS_ENV_INCIDENCIAS_ANUL")), s("0000001009 0000001032"));

    demo.mantenimientos->BorraEnviosAnul(anulados({s("000001/0000001032"), s("000001/0000001033")}));
    EXPECT_EQ(albaranes(demo, s("CONS_ENVIO_ANUL")), s("0000001009 0000001019 0000001031"));
    EXPECT_EQ(albaranes(demo, s("CONS_ENV_INCIDENCIAS_ANUL")), s("0000001009")) << "the twin went with its shipment";

    const QString antes = testsupport::storedDump(server.databaseFile());
    demo.mantenimientos->BorraEnviosAnul(anulados({s("000001/0000001032"), s("000001/0000001033")}));
    EXPECT_TRUE(testsupport::storedDump(server.databaseFile()) == antes) << "a resent call deletes nothing more";
}

TEST(BorradoEnviosAnul, WhatTheSessionMayNotDeleteIsRefusedAndNothingChanges)
{
    const struct {
        const char* que;
        const char* login; // a user, or "customer"
        const char* semilla;
        EnviosAnulStructArray lista;
    } casos[] = {
        {"another branch's", "NOR01", "", anulados({s("000001/0000001031")})},
        {"one of another branch among its own", "DEMO", "", anulados({s("000001/0000001031"), s("000002/0000002031")})},
        {"a customer's", "customer", "", anulados({s("000001/0000001031")})},
        {"a read-only profile's", "DEMOSL",
         "login\tdemosl\tkind=user\tcod=DEMOSL\tnom=Solo lectura\tpass=demo\tage=000001\ttipo=1\tmultidel=0\n"
         "right\tdemosl\tmenu=bbtnInfEnviosAnul\ttipo=SL\n",
         anulados({s("000001/0000001031")})},
        {"a key longer than its column", "DEMO", "", anulados({s("000001/00000010311")})},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        VeldaServer server(demoEnFichero(QString::fromUtf8(c.semilla)));
        ServerTestClient client(server);
        if (QString::fromUtf8(c.login) == u"customer")
            ASSERT_TRUE(client.loginCustomer(s("000001"), s("00001"), s("demo")));
        else
            ASSERT_TRUE(client.loginUser(QString::fromUtf8(c.login), s("demo")).ok);
        const QString antes = testsupport::storedDump(server.databaseFile());
        EXPECT_FALSE(servertest::serverException([&] { client.mantenimientos->BorraEnviosAnul(c.lista); }).isEmpty());
        EXPECT_TRUE(testsupport::storedDump(server.databaseFile()) == antes) << "nothing deleted";
    }
}
