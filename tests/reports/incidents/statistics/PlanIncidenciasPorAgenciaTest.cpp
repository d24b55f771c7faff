// The incident statistics' statement on the stand-in's database: the shipments of a range found by
// their dates (walked once found, never in the grouped column's order), their incidents and actions
// by the shipment's key, whatever rows the demo holds.
#include "tests/support/PlanSentencias.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;
using testsupport::VeldaServer;

TEST(PlanIncidenciasPorAgencia, TheRangesShipmentsAndTheirIncidentsAndActionsAreFoundByIndex)
{
    VeldaServer::Options o;
    o.demo = true;
    o.databaseFile = true;
    VeldaServer server(o);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(server.databaseFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // The stand-in's own statement over every shipment.
    const QString desde = testsupport::sentenciaDe(u"EST_INCIDENCIAS_POR_AGENCIA"_s, u"query"_s).replace(u"{rows}"_s, u"ENVIOS"_s);
    ASSERT_FALSE(desde.isEmpty());
    const QString grupo = u" group by E.V_COD_AGE_DES having count(distinct I.I_ID) = 1"_s;
    for (const QString& resto :
         {u" where D_FECHA >= '20261201' and D_FECHA <= '20261230' and (I.B_RESUELTA = 0) and (A.B_LEIDA = 0) and E.V_TIPO_ENV <> 'L'"_s,
          u" where D_FEC_ENTR >= '20261201' and D_FEC_ENTR < '20261231' and (I.B_RESUELTA = 0) and (A.B_LEIDA = 0)"_s,
          u" where D_FECHA >= '20261201' and D_FECHA <= '20261230'"_s,
          u" where D_FECHA >= '20261201' and D_FECHA <= '20261230' and (E.V_COD_AGE_DES = '000002' or E.V_COD_AGE_DES = '000012')"_s}) {
        const QString sql = desde + resto + grupo;
        SCOPED_TRACE(sql.toStdString());
        const QStringList pasos = testsupport::pasosPlan(db, sql);
        ASSERT_FALSE(pasos.isEmpty());
        EXPECT_FALSE(pasos.first().startsWith(u"(no plan)"_s)) << pasos.first().toStdString();
        // Only the range's own rows are walked ("SCAN E" over the select of the range).
        for (const QString& paso : pasos)
            EXPECT_TRUE(!paso.startsWith(u"SCAN "_s) || paso == u"SCAN E"_s) << pasos.join(u"; "_s).toStdString();
        EXPECT_TRUE(pasos.indexOf(QRegularExpression(u"SEARCH E_ USING INDEX \\w+ \\((D_FEC|V_COD_AGE_DES=).*"_s)) >= 0) << pasos.join(u"; "_s).toStdString();
        EXPECT_TRUE(pasos.indexOf(QRegularExpression(u"SEARCH I USING (COVERING )?INDEX.*"_s)) >= 0) << pasos.join(u"; "_s).toStdString();
        EXPECT_TRUE(pasos.indexOf(QRegularExpression(u"SEARCH A USING (COVERING )?INDEX.*"_s)) >= 0) << pasos.join(u"; "_s).toStdString();
    }
    sqlite3_close(db);
}
