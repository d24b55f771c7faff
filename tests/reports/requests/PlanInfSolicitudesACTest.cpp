#include "tests/support/VeldaServer.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <algorithm>

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;
using testsupport::VeldaServer;

namespace {

// A table's item ("query", "answer") as server/tables.tsv writes it, its continued lines joined.
QString elemento(const QString& tabla, const QString& item)
{
    QFile f(QStringLiteral(VELDA_SOURCE_DIR "/server/tables.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString texto;
    bool enTabla = false, dentro = false;
    for (const QString& linea : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (linea.startsWith(u"table\t"_s))
            enTabla = linea == u"table\t"_s + tabla;
        if (!enTabla)
            continue;
        if (texto.isEmpty() && linea.startsWith(item + u'\t')) {
            texto = linea.mid(item.size() + 1).trimmed();
            dentro = true;
        } else if (dentro && (linea.startsWith(u'\t') || linea.startsWith(u' ')))
            texto += u' ' + linea.trimmed();
        else
            dentro = false;
    }
    return texto;
}

QStringList plan(sqlite3* db, const QString& sql)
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

// The requests report's two queries as SQLite reads them on the stand-in's tables, for a branch
// user's texts (a day of one date kind and the branch's shipments): the requests of the day are
// found by that date's index and their shipments by key, so the F5 of a day grows with the day's
// requests, not with every shipment of the branch.
TEST(PlanInfSolicitudesAC, TheDaysRequestsAreFoundByTheirDateNotByTheBranchsShipments)
{
    VeldaServer::Options o;
    o.demo = true;
    o.databaseFile = true;
    VeldaServer server(o);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(server.databaseFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const QString modificaciones = elemento(u"INF_ENV_MODIFICACIONES"_s, u"query"_s);
    const QString anulaciones = elemento(u"INF_ENV_ANULACIONES"_s, u"answer"_s);
    ASSERT_FALSE(modificaciones.isEmpty());
    ASSERT_FALSE(anulaciones.isEmpty());
    const QString visibilidad = u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_ORI = '000001' or E.V_COD_AGE_DES = '000001')"_s;
    for (const char* fecha : {"D_FEC_HORA_ALTA", "D_FEC_HORA_LEIDA", "D_FEC_HORA_PENDIENTE", "D_FEC_HORA_REALIZADA"}) {
        const QString columna = QString::fromLatin1(fecha);
        SCOPED_TRACE(fecha);
        const auto dia = [&](const QString& alias) -> QString {
            return u"%1.%2 >= 46387 and %1.%2 < 46388"_s.arg(alias, columna) + visibilidad;
        };
        const struct {
            const char* lista;
            QString sql;
            QString alias;
        } casos[] = {
            {"changes", QString(modificaciones).replace(u"{rows}"_s, u"ENV_MODIFICACIONES"_s) + u" where "_s + dia(u"SM"_s), u"SM"_s},
            {"cancellations",
             QString(anulaciones)
                 .replace(u"{rows}"_s, u"ENV_ANULACIONES"_s)
                 .replace(u"{actuales}"_s, dia(u"SA"_s))
                 .replace(u"{archivadas}"_s, dia(u"SA"_s)),
             u"SA"_s},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.lista);
            const QStringList pasos = plan(db, c.sql);
            const QString porFecha = u"SEARCH %1 USING INDEX "_s.arg(c.alias);
            EXPECT_TRUE(std::any_of(pasos.begin(), pasos.end(), [&](const QString& p) {
                return p.startsWith(porFecha) && p.contains(u'(' + columna + u'>');
            })) << pasos.join(u"; "_s).toStdString();
            EXPECT_FALSE(pasos.contains(u"MULTI-INDEX OR"_s)) << pasos.join(u"; "_s).toStdString();
        }
    }
    sqlite3_close(db);
}
