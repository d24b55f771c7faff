#include "tests/support/ServerTestClient.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <map>

using namespace Qt::Literals::StringLiterals;
using testsupport::VeldaServer;

namespace {

// The stand-in's answer of INF_TRAZ_ENV_CLI as server/tables.tsv writes it, its continued lines joined.
QString respuestaInfTrazEnvCli()
{
    QFile f(QStringLiteral(VELDA_SOURCE_DIR "/server/tables.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(u'\n');
    QString respuesta;
    bool tabla = false, dentro = false;
    for (const QString& linea : lineas) {
        if (linea.startsWith(u"table\t"_s))
            tabla = linea == u"table\tINF_TRAZ_ENV_CLI"_s;
        if (!tabla)
            continue;
        if (linea.startsWith(u"answer\t"_s)) {
            respuesta = linea.mid(7).trimmed();
            dentro = true;
        } else if (dentro && (linea.startsWith(u'\t') || linea.startsWith(u' ')))
            respuesta += u' ' + linea.trimmed();
        else
            dentro = false;
    }
    return respuesta;
}

// The details of the plan that search a table by a full scan inside a correlated sub-query.
QStringList barridosCorreladosTraz(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray texto = "EXPLAIN QUERY PLAN " + sql.toUtf8();
    if (sqlite3_prepare_v2(db, texto.constData(), -1, &st, nullptr) != SQLITE_OK)
        return {u"(no plan) "_s + QString::fromUtf8(sqlite3_errmsg(db))};
    std::map<int, std::pair<int, QString>> nodos; // id: parent, detail
    while (sqlite3_step(st) == SQLITE_ROW)
        nodos[sqlite3_column_int(st, 0)] = {sqlite3_column_int(st, 1), QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)))};
    sqlite3_finalize(st);
    QStringList out;
    for (const auto& [id, nodo] : nodos) {
        if (!nodo.second.startsWith(u"SCAN "_s) || nodo.second.startsWith(u"SCAN CONSTANT"_s))
            continue;
        for (int padre = nodo.first; padre != 0 && nodos.count(padre); padre = nodos[padre].first)
            if (nodos[padre].second.startsWith(u"CORRELATED"_s)) {
                out.append(nodo.second + u" in "_s + nodos[padre].second);
                break;
            }
    }
    return out;
}

// The plan's details, one a line.
QStringList planTraz(sqlite3* db, const QString& sql)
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

// The report's answer as SQLite reads it on the stand-in's tables: a parcel's later reading is
// sought by the readings' key, each point by its code, and the shipments of the day by their
// transit date, so no correlated sub-query scans its table and the listed shipments are found by
// index, whatever their number.
TEST(PlanInfTrazEnvCli, TheShipmentsAreFoundByDateAndNoCorrelatedSubQueryScansItsTable)
{
    VeldaServer::Options o;
    o.demo = true;
    o.databaseFile = true;
    VeldaServer server(o);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(server.databaseFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    QString respuesta = respuestaInfTrazEnvCli();
    ASSERT_FALSE(respuesta.isEmpty());
    // The session's function, which a plain connection lacks, and the conditions of a day's run.
    respuesta.replace(u"velda_session('who')"_s, u"'1'"_s)
        .replace(u"{rows}"_s, u"ENVIOS"_s)
        .replace(u"{tail}"_s, u" and E.D_FECHA >= 46387 and E.D_FECHA < 46388 and E.I_BUL > ifnull(ET.I_LEIDOS, 0) and E.B_VALIDADO = 0"
                              " and E.V_COD_AGE_CARGO = '000001'"_s);
    EXPECT_EQ(barridosCorreladosTraz(db, respuesta).join(u"; "_s).toStdString(), "");
    const QStringList plan = planTraz(db, respuesta);
    EXPECT_TRUE(std::any_of(plan.cbegin(), plan.cend(), [](const QString& d) { return d.startsWith(u"SEARCH E USING INDEX"_s); }))
        << plan.join(u'\n').toStdString();
    sqlite3_close(db);
}
