// The quantities pivot's grouping as SQLite reads it on the stand-in's tables: the shipments of a
// range of transit or delivery dates found by an index, for an administrator and for a branch
// (its three branch columns), and every branch, service type and centre joined by its key.
#include "tests/support/VeldaServer.h"

#include <QtCore/QStringList>

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList planCuadrante(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray texto = "EXPLAIN QUERY PLAN " + sql.toUtf8();
    if (sqlite3_prepare_v2(db, texto.constData(), -1, &st, nullptr) != SQLITE_OK)
        return {u"(no plan) "_s + QString::fromUtf8(sqlite3_errmsg(db))};
    QStringList out;
    while (sqlite3_step(st) == SQLITE_ROW)
        out.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))));
    sqlite3_finalize(st);
    return out;
}

} // namespace

TEST(PlanEstCuadrCant, TheGroupingFindsTheShipmentsOfTheRangeByAnIndex)
{
    testsupport::VeldaServer::Options o;
    o.demo = true;
    o.databaseFile = true;
    testsupport::VeldaServer server(o);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(server.databaseFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // The template's joins with the widest pair, charge branch by regional centre.
    const QString consulta = u"SELECT E.V_COD_AGE_CARGO || ' ' || ifnull(AC.V_NOM, '') AS V_COD_AGE_CARGO,"
                             " ifnull(AC.V_COD_CR, '') || ' ' || ifnull(CR.V_NOM, '') AS V_COD_CR, count(*) AS I_ENVIOS"
                             " FROM ENVIOS AS E LEFT JOIN AGENCIAS AS AC ON AC.V_COD = E.V_COD_AGE_CARGO"
                             " LEFT JOIN AGENCIAS AS AO ON AO.V_COD = E.V_COD_AGE_ORI LEFT JOIN AGENCIAS AS AD ON AD.V_COD = E.V_COD_AGE_DES"
                             " LEFT JOIN CONS_TIPO_SERV AS TS ON TS.V_COD = E.V_COD_TIPO_SERV"
                             " LEFT JOIN AGENCIAS AS CR ON CR.V_COD = AC.V_COD_CR"_s;
    const QString agrupa = u" group by E.V_COD_AGE_CARGO, AC.V_NOM, AC.V_COD_CR, CR.V_NOM order by V_COD_AGE_CARGO, V_COD_CR"_s;
    const QString agencia = u" and (V_COD_AGE_CARGO = '000021' or V_COD_AGE_ORI = '000021' or V_COD_AGE_DES = '000021')"_s;
    const struct {
        const char* nombre;
        QString sql;
    } casos[] = {
        {"an administrator's transit dates", consulta + u" where E.D_FECHA >= 46000 and E.D_FECHA <= 46030"_s + agrupa},
        {"an administrator's delivery dates", consulta + u" where E.D_FEC_ENTR >= 46000 and E.D_FEC_ENTR <= 46030"_s + agrupa},
        {"a branch's transit dates", consulta + u" where E.D_FECHA >= 46000 and E.D_FECHA <= 46030"_s + agencia + agrupa},
        {"a branch's delivery dates, local shipments left out",
         consulta + u" where E.D_FEC_ENTR >= 46000 and E.D_FEC_ENTR <= 46030 and E.V_TIPO_ENV <> 'L'"_s + agencia + agrupa},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QStringList plan = planCuadrante(db, c.sql);
        ASSERT_FALSE(plan.isEmpty());
        EXPECT_FALSE(plan.first().startsWith(u"(no plan)"_s)) << plan.first().toStdString();
        for (const QString& paso : plan)
            EXPECT_FALSE(paso.startsWith(u"SCAN "_s)) << plan.join(u"; "_s).toStdString();
    }
    sqlite3_close(db);
}
