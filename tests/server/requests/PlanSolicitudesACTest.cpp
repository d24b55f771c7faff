// The requests report's rows as SQLite finds them on the stand-in's own tables: the change and the
// cancellation requests by each date the report ranges over and by state through an index, and
// each request's shipment by its key, never by a scan.
#include "tests/support/ServerTestClient.h"

#include "tests/support/PlanSentencias.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using testsupport::VeldaServer;

TEST(PlanSolicitudesAC, EachDateKindAndTheStateFindTheRequestsByIndexAndTheirShipmentByKey)
{
    VeldaServer::Options o;
    o.demo = true;
    o.databaseFile = true;
    VeldaServer server(o);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(server.databaseFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> cierre(db, sqlite3_close);
    const char* condiciones[] = {"S.D_FEC_HORA_ALTA >= 46000 AND S.D_FEC_HORA_ALTA < 46001",
                                 "S.D_FEC_HORA_LEIDA >= 46000 AND S.D_FEC_HORA_LEIDA < 46001",
                                 "S.D_FEC_HORA_PENDIENTE >= 46000 AND S.D_FEC_HORA_PENDIENTE < 46001",
                                 "S.D_FEC_HORA_REALIZADA >= 46000 AND S.D_FEC_HORA_REALIZADA < 46001", "S.V_ESTADO = 'A'"};
    for (const char* tabla : {"ENV_MODIFICACIONES", "ENV_ANULACIONES"}) {
        for (const char* condicion : condiciones) {
            SCOPED_TRACE(std::string(tabla) + ": " + condicion);
            const QStringList plan = testsupport::pasosPlan(db, u"SELECT S.*, E.D_FECHA FROM %1 AS S JOIN ENVIOS AS E ON E.V_COD_AGE_CARGO = S.V_COD_AGE_CARGO"
                                                " AND E.V_COD_AGE_ORI = S.V_COD_AGE_ORI AND E.V_ALBARAN = S.V_ALBARAN WHERE %2"_s
                                                    .arg(QString::fromLatin1(tabla), QString::fromLatin1(condicion)));
            const QString columna = QString::fromLatin1(condicion).section(u' ', 0, 0).mid(2);
            EXPECT_EQ(plan.filter(u"SEARCH S USING INDEX"_s).filter(columna).size(), 1) << plan.join(u" | "_s).toStdString();
            EXPECT_EQ(plan.filter(u"SEARCH E USING"_s).size(), 1) << plan.join(u" | "_s).toStdString();
            EXPECT_TRUE(plan.filter(u"SCAN"_s).isEmpty()) << plan.join(u" | "_s).toStdString();
        }
    }
}
