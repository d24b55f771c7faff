/*
 * Asks SQLite how it would run the couriers' report queries on the server's database and fails if
 * any step reads a table from end to end. The server is started with its database in a file, which
 * the test opens on a second, read-only connection. `planTrazRep` turns each statement into its
 * plan lines, and the test looks at how each line begins.
 */
#include "tests/support/ServerTestClient.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;
using testsupport::VeldaServer;

namespace {

// The plan SQLite gives the statement on the server's database, one detail a line.
QStringList planTrazRep(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    // The prefix makes SQLite describe the statement instead of running it, so the result does not
    // depend on the rows that match.
    const QByteArray texto = "EXPLAIN QUERY PLAN " + sql.toUtf8();
    // A statement SQLite rejects, for instance over an unknown column, comes back as one "(no
    // plan)" line with the error; no statement was made, so there is none to finalize.
    if (sqlite3_prepare_v2(db, texto.constData(), -1, &st, nullptr) != SQLITE_OK)
        return {u"(no plan) "_s + QString::fromUtf8(sqlite3_errmsg(db))};
    QStringList out;
    // The fourth column of a plan row is its readable detail, such as "SEARCH E USING INDEX ...".
    while (sqlite3_step(st) == SQLITE_ROW)
        out.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))));
    sqlite3_finalize(st);
    return out;
}

} // namespace

// The couriers' missing readings and route sheets as SQLite reads them on the stand-in's tables:
// the shipments by their delivery or assignment dates and branch, the pickups by branch, courier
// and date, each shipment's parcels and each parcel's courier readings searched by an index.
TEST(PlanTrazRep, TheMissingReadingsAndRouteSheetsFindTheirRowsByIndexes)
{
    VeldaServer::Options o;
    o.demo = true;
    o.databaseFile = true;
    VeldaServer server(o);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(server.databaseFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Refers to `E` of the enclosing query, so it is evaluated per shipment and an unindexed
    // search here would multiply.
    const QString lecturas = u"(SELECT count(DISTINCT T_.V_BUL) FROM ENV_TRAZ_REP AS T_ WHERE T_.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
                             " AND T_.V_COD_AGE_ORI = E.V_COD_AGE_ORI AND T_.V_ALBARAN = E.V_ALBARAN)"_s;
    const struct {
        const char* nombre;
        QString sql;
    } casos[] = {
        {"missing readings: the parcels of the delivery range no courier read",
         u"SELECT E.V_ALBARAN, B_.V_BUL FROM ENVIOS AS E JOIN ENV_BULTOS AS B_ ON B_.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
         " AND B_.V_COD_AGE_ORI = E.V_COD_AGE_ORI AND B_.V_ALBARAN = E.V_ALBARAN LEFT JOIN ENV_ESTADOS AS S ON"
         " S.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO AND S.V_COD_AGE_ORI = E.V_COD_AGE_ORI AND S.V_ALBARAN = E.V_ALBARAN AND S.B_ULT = 1"
         " WHERE coalesce(E.V_COD_REP, '') <> '' AND NOT EXISTS (SELECT 1 FROM ENV_TRAZ_REP AS T_ WHERE"
         " T_.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO AND T_.V_COD_AGE_ORI = E.V_COD_AGE_ORI AND T_.V_ALBARAN = E.V_ALBARAN"
         " AND T_.V_BUL = B_.V_BUL) and E.D_FEC_ENTR >= 46000 and E.D_FEC_ENTR <= 46001"_s},
        {"route sheets: a branch's shipments of the assignment range with their couriers' readings",
         u"SELECT E.V_ALBARAN, "_s + lecturas
             + u" FROM ENVIOS AS E where E.D_FEC_HORA_ASIG_REP >= 46000 and E.D_FEC_HORA_ASIG_REP < 46001"
               " and E.V_COD_AGE_DES = '000001' and coalesce(E.V_COD_REP, '') <> ''"_s},
        {"route sheets: a branch's pickups of the range",
         u"SELECT R.V_COD FROM RECOGIDAS AS R where R.D_FEC_REC >= 46000 and R.D_FEC_REC < 46001 and R.V_COD_AGE_ORI = '000001'"
         " and coalesce(R.V_COD_REP, '') <> ''"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QStringList plan = planTrazRep(db, c.sql);
        ASSERT_FALSE(plan.isEmpty());
        EXPECT_FALSE(plan.first().startsWith(u"(no plan)"_s)) << plan.first().toStdString();
        // SQLite begins a step with "SCAN" when it walks a whole table or index and with "SEARCH"
        // when it goes to a subset of rows. Each step counts, subqueries included.
        for (const QString& paso : plan)
            EXPECT_FALSE(paso.startsWith(u"SCAN "_s)) << plan.join(u"; "_s).toStdString();
    }
    sqlite3_close(db);
}
