#include "tests/support/ServerTestClient.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <map>

using namespace Qt::Literals::StringLiterals;
using testsupport::VeldaServer;

namespace {

// The stand-in's answers of the table as server/tables.tsv writes them, their continued lines joined.
QStringList respuestasBultos(const QString& nombre)
{
    QFile f(QStringLiteral(VELDA_SOURCE_DIR "/server/tables.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    bool tabla = false, dentro = false;
    for (const QString& linea : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (linea.startsWith(u"table\t"_s))
            tabla = linea == u"table\t"_s + nombre;
        if (!tabla)
            continue;
        if (linea.startsWith(u"answer\t"_s)) {
            out.append(linea.mid(7).trimmed());
            dentro = true;
        } else if (dentro && (linea.startsWith(u'\t') || linea.startsWith(u' ')))
            out.last() += u' ' + linea.trimmed();
        else
            dentro = false;
    }
    return out;
}

// The plan's full scans of a table inside a correlated sub-query, and the scans of a table other
// than the shipments the date range narrows.
QStringList barridos(sqlite3* db, const QString& sql)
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
    for (const auto& [id, nodo] : nodos)
        if (nodo.second.startsWith(u"SCAN "_s) && !nodo.second.startsWith(u"SCAN CONSTANT"_s))
            out.append(nodo.second);
    return out;
}

} // namespace

// Each answer of the parcel reports as SQLite reads it on the stand-in's tables, for a run by
// transit days: the shipments come from the date's index and every reading, point, branch, state
// and incident of a shipment is found by key, so the time grows with the shipments of the range,
// not with the tables' size.
TEST(PlanInfBultos, EachAnswerSearchesByIndexFromTheShipmentsOfTheRange)
{
    VeldaServer::Options o;
    o.demo = true;
    o.databaseFile = true;
    VeldaServer server(o);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(server.databaseFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    for (const QString& tabla : {u"INF_SOBRAS"_s, u"INF_FALTAS"_s, u"INF_FALTAS_ORI"_s}) {
        const QStringList respuestas = respuestasBultos(tabla);
        SCOPED_TRACE(tabla.toStdString());
        ASSERT_FALSE(respuestas.isEmpty());
        for (QString r : respuestas) {
            // The session's function, which a plain connection lacks, and a day of transit.
            r.replace(u"velda_session('who')"_s, u"'3'"_s)
                .replace(u"velda_session('branch')"_s, u"'000001'"_s)
                .replace(u"{rows}"_s, u"ENVIOS"_s)
                .replace(u"{tail}"_s, u"E.D_FECHA >= 46388 and E.D_FECHA <= 46388"_s);
            EXPECT_EQ(barridos(db, r).join(u"; "_s).toStdString(), "");
        }
    }
    sqlite3_close(db);
}
