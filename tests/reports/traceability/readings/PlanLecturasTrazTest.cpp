#include "tests/support/ServerTestClient.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;
using testsupport::VeldaServer;

namespace {

// The plan SQLite gives the statement on the server's database, one detail a line.
QStringList planLecturas(sqlite3* db, const QString& sql)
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

// The readings as the traceability reports ask for them: a shipment's readings at the points of a
// branch (the side joins, the parcels read, the shipments without readings) and the readings of a
// range of times, each found by an index of the readings (ENV_TRAZ, the view the texts name, reads
// ENV_TRAZ_DET_BUL: an index of its own or its key), the points by theirs.
TEST(PlanLecturasTraz, LasLecturasDeUnEnvioYDeUnRangoDeHorasSeBuscanPorIndice)
{
    VeldaServer::Options o;
    o.demo = true;
    o.databaseFile = true;
    VeldaServer server(o);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(server.databaseFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const QString clave = u"T.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and T.V_COD_AGE_ORI = E.V_COD_AGE_ORI and T.V_ALBARAN = E.V_ALBARAN"_s;
    const struct {
        const char* nombre;
        QString sql;
        const char* indice; // the index a step must name
        // A side's derived table groups every reading the session sees: read along the index,
        // never the table itself.
        bool recorreLecturas = false;
    } casos[] = {
        {"a side's latest reading per shipment and branch",
         u"SELECT E.V_ALBARAN, X.D_FEC_HORA_LEC FROM ENVIOS AS E LEFT JOIN (select T.V_COD_AGE_CARGO, T.V_COD_AGE_ORI, T.V_ALBARAN,"
         " PL.V_COD_AGE, max(T.D_FEC_HORA_LEC) as D_FEC_HORA_LEC from ENV_TRAZ T inner join PUNTO_LECT PL on PL.V_COD = T.V_COD_PUN_LEC"
         " group by T.V_COD_AGE_CARGO, T.V_COD_AGE_ORI, T.V_ALBARAN, PL.V_COD_AGE) AS X on X.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
         " and X.V_COD_AGE_ORI = E.V_COD_AGE_ORI and X.V_ALBARAN = E.V_ALBARAN and X.V_COD_AGE = E.V_COD_AGE_ORI"
         " where E.D_FECHA >= 46000 and E.D_FECHA < 46001"_s,
         "ENVIOS", true},
        {"the parcels read at a branch's points",
         u"SELECT E.V_ALBARAN FROM ENVIOS AS E where E.D_FECHA >= 46000 and E.I_BUL > (select count(distinct T.V_BUL) from ENV_TRAZ T"
         " inner join PUNTO_LECT PUN on "_s + clave + u" and T.V_COD_PUN_LEC = PUN.V_COD and PUN.V_COD_AGE = E.V_COD_AGE_DES)"_s,
         "ENV_TRAZ_DET_BUL"},
        {"a shipment without readings at a branch",
         u"SELECT E.V_ALBARAN FROM ENVIOS AS E where E.D_FEC_ENTR >= 46000 and not exists(select 1 from ENV_TRAZ T inner join PUNTO_LECT PL"
         " on PL.V_COD = T.V_COD_PUN_LEC where "_s + clave + u" and PL.V_COD_AGE = E.V_COD_AGE_ORI)"_s,
         "ENV_TRAZ_DET_BUL"},
        {"a shipment's readings at one point",
         u"SELECT E.V_ALBARAN FROM ENVIOS AS E where E.D_FEC_HORA_ALTA >= 46000 and exists(select 1 from ENV_TRAZ T where "_s + clave
             + u" and T.V_COD_PUN_LEC = 'PL0001')"_s,
         "ENV_TRAZ_DET_BUL"},
        {"the readings of a range of times",
         u"SELECT T.V_ALBARAN, PL.V_COD_AGE FROM ENV_TRAZ T inner join PUNTO_LECT PL on PL.V_COD = T.V_COD_PUN_LEC"
         " where T.D_FEC_HORA_LEC >= 46000.25 and T.D_FEC_HORA_LEC <= 46000.75"_s,
         "ENV_TRAZ_DET_BUL"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QStringList plan = planLecturas(db, c.sql);
        ASSERT_FALSE(plan.isEmpty());
        EXPECT_FALSE(plan.first().startsWith(u"(no plan)"_s)) << plan.first().toStdString();
        for (const QString& paso : plan) {
            const bool porIndice = c.recorreLecturas && paso.startsWith(u"SCAN ENV_TRAZ_DET_BUL USING INDEX IX_ENV_TRAZ_DET_BUL_"_s);
            EXPECT_TRUE(porIndice || !paso.startsWith(u"SCAN "_s)) << plan.join(u"; "_s).toStdString();
        }
        const QString pasos = plan.join(u' ');
        const QString tabla = QString::fromLatin1(c.indice);
        EXPECT_TRUE(pasos.contains(u"INDEX IX_"_s + tabla + u'_') || pasos.contains(u"INDEX sqlite_autoindex_"_s + tabla + u"_1"_s))
            << plan.join(u"; "_s).toStdString();
    }
    sqlite3_close(db);
}
