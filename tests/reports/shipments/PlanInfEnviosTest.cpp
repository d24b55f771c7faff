#include "tests/support/ServerTestClient.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;
using testsupport::VeldaServer;

namespace {

// The plan SQLite gives the statement on the server's database, one detail a line.
QStringList planInfEnv(sqlite3* db, const QString& sql)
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

// The two reports' statements and the sub-queries of their fragments, as SQLite reads them on the
// stand-in's tables: the shipments found by their dates in an index, and every correlated
// sub-query and join on the states, incidents, proofs and charges searched by an index, none
// scanning its table.
TEST(PlanInfEnvios, TheReportsFindTheirRowsByIndexesWithoutScanningALargeTable)
{
    VeldaServer::Options o;
    o.demo = true;
    o.databaseFile = true;
    VeldaServer server(o);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(server.databaseFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const QString ultimo = u" LEFT JOIN ENV_ESTADOS AS EE ON EE.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO AND EE.V_COD_AGE_ORI = E.V_COD_AGE_ORI"
                           " AND EE.V_ALBARAN = E.V_ALBARAN AND EE.B_ULT = 1"_s;
    const QString clave = u"X.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and X.V_COD_AGE_ORI = E.V_COD_AGE_ORI and X.V_ALBARAN = E.V_ALBARAN"_s;
    const struct {
        const char* nombre;
        QString sql;
    } casos[] = {
        {"general: delivery dates and the last state",
         u"SELECT E.V_ALBARAN, EE.V_COD_TIPO_EST FROM ENVIOS AS E"_s + ultimo + u" where E.D_FEC_ENTR >= 46000 and E.D_FEC_ENTR < 46001"_s},
        {"general: with incidents",
         u"SELECT E.V_ALBARAN FROM ENVIOS AS E where E.D_FEC_ENTR >= 46000 and exists(select X.B_RESUELTA from ENV_INCIDENCIAS X where "_s + clave
             + u" and X.B_RESUELTA = 1)"_s},
        {"general: in delivery by the last state",
         u"SELECT E.V_ALBARAN FROM ENVIOS AS E"_s + ultimo + u" where E.D_FEC_ENTR >= 46000 and EE.V_COD_TIPO_EST = 'REP'"_s},
        {"general: with additional charges",
         u"SELECT E.V_ALBARAN FROM ENVIOS AS E where E.D_FEC_ENTR >= 46000 and exists(select C.B_RECLAM from CARGOS C join TIPO_CAR TC"
         " on TC.V_COD = C.V_COD_TIPO_CAR where C.V_COD_ENVIO = E.V_COD_AGE_CARGO || E.V_COD_AGE_ORI || E.V_ALBARAN and TC.V_TIPO = 'A')"_s},
        {"by state: transit dates, each state and the last one",
         u"SELECT E.V_ALBARAN, ST.I_ID, UE.V_COD_TIPO_EST FROM ENVIOS AS E JOIN ENV_ESTADOS AS ST ON ST.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
         " AND ST.V_COD_AGE_ORI = E.V_COD_AGE_ORI AND ST.V_ALBARAN = E.V_ALBARAN LEFT JOIN ENV_ESTADOS AS UE ON UE.V_COD_AGE_CARGO ="
         " E.V_COD_AGE_CARGO AND UE.V_COD_AGE_ORI = E.V_COD_AGE_ORI AND UE.V_ALBARAN = E.V_ALBARAN AND UE.B_ULT = 1"
         " where E.D_FECHA >= 46000 and E.D_FECHA < 46001"_s},
        {"by state: passed states",
         u"SELECT E.V_ALBARAN FROM ENVIOS AS E where E.D_FECHA >= 46000 and not exists(select X.B_ULT from ENV_ESTADOS X where "_s + clave
             + u" and (X.V_COD_TIPO_EST = 'A' or X.V_COD_TIPO_EST = 'B'))"_s},
        {"by state: proof of delivery",
         u"SELECT E.V_ALBARAN FROM ENVIOS AS E where E.D_FECHA >= 46000 and exists (select X.V_COD_USU_ALTA from ENV_POD X where "_s + clave
             + u")"_s},
    };

    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QStringList plan = planInfEnv(db, c.sql);
        ASSERT_FALSE(plan.isEmpty());
        EXPECT_FALSE(plan.first().startsWith(u"(no plan)"_s)) << plan.first().toStdString();
        // A plan names each table by its alias: no step may read a whole table.
        for (const QString& paso : plan)
            EXPECT_FALSE(paso.startsWith(u"SCAN "_s)) << plan.join(u"; "_s).toStdString();
    }
    sqlite3_close(db);
}
