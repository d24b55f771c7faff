// The incident statistics' statement on the stand-in's database: the shipments of a range found by
// their dates (walked once found, never in the grouped column's order), their incidents and actions
// by the shipment's key, whatever rows the demo holds.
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
    const auto plan = [db](const QString& sql) {
        sqlite3_stmt* st = nullptr;
        const QByteArray texto = "EXPLAIN QUERY PLAN " + sql.toUtf8();
        if (sqlite3_prepare_v2(db, texto.constData(), -1, &st, nullptr) != SQLITE_OK)
            return QStringList{u"(no plan) "_s + QString::fromUtf8(sqlite3_errmsg(db))};
        QStringList out;
        while (sqlite3_step(st) == SQLITE_ROW)
            out.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))));
        sqlite3_finalize(st);
        return out;
    };
    const QString desde = u"SELECT E.V_COD_AGE_DES, count(DISTINCT E.V_ALBARAN), count(DISTINCT I.I_ID) FROM (SELECT DISTINCT * FROM ENVIOS AS E_) AS E"
                          " LEFT JOIN ENV_INCIDENCIAS AS I ON I.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO AND I.V_COD_AGE_ORI = E.V_COD_AGE_ORI"
                          " AND I.V_ALBARAN = E.V_ALBARAN LEFT JOIN ENV_INC_ACTUACIONES AS A ON A.V_COD_AGE_CARGO = I.V_COD_AGE_CARGO"
                          " AND A.V_COD_AGE_ORI = I.V_COD_AGE_ORI AND A.V_ALBARAN = I.V_ALBARAN AND A.I_ID_ENV_INC = I.I_ID"_s;
    const QString grupo = u" group by E.V_COD_AGE_DES having count(distinct I.I_ID) = 1"_s;
    for (const QString& resto :
         {u" where D_FECHA >= '20261201' and D_FECHA <= '20261230' and (I.B_RESUELTA = 0) and (A.B_LEIDA = 0) and E.V_TIPO_ENV <> 'L'"_s,
          u" where D_FEC_ENTR >= '20261201' and D_FEC_ENTR < '20261231' and (I.B_RESUELTA = 0) and (A.B_LEIDA = 0)"_s,
          u" where D_FECHA >= '20261201' and D_FECHA <= '20261230'"_s,
          u" where D_FECHA >= '20261201' and D_FECHA <= '20261230' and (E.V_COD_AGE_DES = '000002' or E.V_COD_AGE_DES = '000012')"_s}) {
        const QString sql = desde + resto + grupo;
        SCOPED_TRACE(sql.toStdString());
        const QStringList pasos = plan(sql);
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
