/*
 * Asks SQLite for the query plan of the customers' shipments report over the demo server's
 * database file and fails when a step walks through a whole table. A helper turns one statement
 * into the texts of its plan steps. The test builds the select list and joins once, appends a
 * different condition for each case and checks the plan step by step. The statements are explained
 * and not run, so what matters is the schema and its indexes.
 */
#include "tests/support/ServerTestClient.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;
using testsupport::VeldaServer;

namespace {

// A statement SQLite can't prepare comes back as a single line starting with "(no plan) " and the
// error text, which the test looks for, so a misspelt column isn't taken for a good plan.
QStringList planInfEnvCli(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray texto = "EXPLAIN QUERY PLAN " + sql.toUtf8();
    if (sqlite3_prepare_v2(db, texto.constData(), -1, &st, nullptr) != SQLITE_OK)
        return {u"(no plan) "_s + QString::fromUtf8(sqlite3_errmsg(db))};
    QStringList out;
    // Column 3 of a plan row is its readable detail. The text is copied at once because SQLite's
    // pointer lasts only until the next step or the finalize.
    while (sqlite3_step(st) == SQLITE_ROW)
        out.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))));
    sqlite3_finalize(st);
    return out;
}

} // namespace

// The customers' shipments report as SQLite reads it on the stand-in's tables: the shipments found
// by each of the three dates in an index, the names joined by their keys and the sub-queries of the
// fragment on states, incidents and traceability searched by an index, none scanning its table.
TEST(PlanInfEnvCli, EachDateKindAndSubQueryFindsItsRowsByAnIndex)
{
    VeldaServer::Options o;
    o.demo = true;
    o.databaseFile = true;
    VeldaServer server(o);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(server.databaseFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const QString filas = u"SELECT E.V_ALBARAN, TS_.V_DES, AC_.V_NOM, AO_.V_NOM, AD_.V_NOM, DP_.V_NOM FROM ENVIOS AS E"
                          " LEFT JOIN CONS_TIPO_SERV AS TS_ ON TS_.V_COD = E.V_COD_TIPO_SERV"
                          " LEFT JOIN AGENCIAS AS AC_ ON AC_.V_COD = E.V_COD_AGE_CARGO LEFT JOIN AGENCIAS AS AO_ ON AO_.V_COD = E.V_COD_AGE_ORI"
                          " LEFT JOIN AGENCIAS AS AD_ ON AD_.V_COD = E.V_COD_AGE_DES LEFT JOIN CLI_DEP AS DP_ ON DP_.V_COD_AGE = E.V_COD_AGE_CARGO"
                          " AND DP_.V_COD_CLI = E.V_COD_CLI AND DP_.V_COD = E.V_COD_CLI_DEP"_s;
    // Ties a sub-query to the outer shipment by its three-part key. The sub-queries alias their
    // table as X so that they can share this text.
    const QString clave = u" where E.V_COD_AGE_CARGO = X.V_COD_AGE_CARGO and E.V_COD_AGE_ORI = X.V_COD_AGE_ORI and E.V_ALBARAN = X.V_ALBARAN"_s;
    // Half-open range: 46000 and 46000.5 fall in it, 46001 does not.
    const QString transito = u" where E.D_FECHA >= 46000 and E.D_FECHA < 46001"_s;
    const struct {
        const char* nombre;
        QString sql;
    } casos[] = {
        {"documentation dates", filas + u" where E.D_FEC_HORA_ALTA >= 46000 and E.D_FEC_HORA_ALTA < 46001"_s},
        {"transit dates", filas + transito},
        {"delivery dates", filas + u" where E.D_FEC_ENTR >= 46000 and E.D_FEC_ENTR < 46001"_s},
        {"the last state", filas + transito + u" and exists (select X.I_ID from ENV_ESTADOS X"_s + clave + u" and X.B_ULT = 1)"_s},
        {"without incidents or with an open one",
         filas + transito + u" and (not exists (select X.I_ID from ENV_INCIDENCIAS X"_s + clave
             + u") or exists (select X.I_ID from ENV_INCIDENCIAS X"_s + clave + u" and X.B_RESUELTA = 0))"_s},
        {"without traceability", filas + transito + u" and not exists (select X.V_BUL from ENV_TRAZ X"_s + clave + u")"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QStringList plan = planInfEnvCli(db, c.sql);
        // With an empty plan the loop below would check nothing and pass.
        ASSERT_FALSE(plan.isEmpty());
        EXPECT_FALSE(plan.first().startsWith(u"(no plan)"_s)) << plan.first().toStdString();
        for (const QString& paso : plan)
            EXPECT_FALSE(paso.startsWith(u"SCAN "_s)) << plan.join(u"; "_s).toStdString();
    }
    sqlite3_close(db);
}
