// The shipment statistics' statements on the stand-in's database, by the window's own texts: the
// range's shipments found by their dates, each branch's total by its branch and dates, the states,
// incidents and follow-ups by the shipment's key; no step reads a whole table, whatever the
// grouping and the date.
#include "reports/statistics/shipments/FiltroInfEstEnvios.h"
#include "tests/support/PlanSentencias.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;
using namespace informes;
using testsupport::VeldaServer;

namespace {

// The server's statement as SQLite takes it outside the server: the decimals given, no
// functions of the server's own.
QString sentenciaEst(const char* tabla)
{
    // The placeholders are the server's own and SQLite would not parse them. {rows} becomes the
    // plain table ENVIOS, so the plan is the one over all the shipments, without a session's
    // limits.
    return testsupport::sentenciaDe(QString::fromUtf8(tabla), u"query"_s)
        .replace(u"{param I_DEC_FLOAT}"_s, u"2"_s)
        .replace(u"{rows}"_s, u"ENVIOS"_s);
}

} // namespace

// Reads the plans and not the rows: 3 groupings, 2 dates, with and without conditions, and 2
// statements each, 24 plans in all.
TEST(PlanEstEnvios, TheRangesShipmentsAndEachBranchTotalAreFoundByIndex)
{
    VeldaServer::Options o;
    o.demo = true;
    // The database has to be a file so that this test can open it through a second connection.
    o.databaseFile = true;
    VeldaServer server(o);
    sqlite3* db = nullptr;
    // Read-only, so the test cannot alter the database that the running server is using.
    ASSERT_EQ(sqlite3_open_v2(server.databaseFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const QString maestro = sentenciaEst("EST_ENVIOS");
    const QString detalle = sentenciaEst("EST_ENVIOS_DET");
    // Without this an unknown statement name would leave only the filter's text, and the failure
    // would show up later as a missing plan.
    ASSERT_FALSE(maestro.isEmpty());
    ASSERT_FALSE(detalle.isEmpty());
    for (const AgrupacionEstEnvios agrupacion : {AgrupacionEstEnvios::AgenciasCargo, AgrupacionEstEnvios::AgenciasOrigen, AgrupacionEstEnvios::AgenciasDestino})
        for (const FechaDiasEntrega fecha : {FechaDiasEntrega::Transito, FechaDiasEntrega::Entrega})
            for (const bool condiciones : {false, true}) {
                FiltroInfEstEnvios f;
                f.desde = QDate(2026, 12, 1);
                f.hasta = QDate(2026, 12, 31);
                f.agrupacion = agrupacion;
                f.fecha = fecha;
                if (condiciones) {
                    // These four choices bring in the subselects EE, I, S and P, the aliases
                    // looked for at the end of the loop.
                    f.estadoUlt = {false, {u"ENT"_s}};
                    f.resueltas = false;
                    f.combo(ComboEstEnvios::Seguimto) = ThreeWay::Yes;
                    f.combo(ComboEstEnvios::POD) = ThreeWay::No;
                }
                const ConsultaEstEnvios consulta = ConsultaInfEstEnvios(f);
                ASSERT_TRUE(consulta.valida());
                for (const QString& sql : QStringList{maestro + consulta.maestro, detalle + consulta.detalle}) {
                    SCOPED_TRACE(sql.toStdString());
                    const QStringList pasos = testsupport::pasosPlan(db, sql);
                    ASSERT_FALSE(pasos.isEmpty());
                    EXPECT_FALSE(pasos.first().startsWith(u"(no plan)"_s)) << pasos.first().toStdString();
                    // In SQLite's plan SCAN is a pass over a whole table or index, and SEARCH a
                    // lookup of part of it.
                    for (const QString& paso : pasos)
                        EXPECT_FALSE(paso.startsWith(u"SCAN "_s)) << pasos.join(u"; "_s).toStdString();
                    // indexOf with a regular expression needs the whole step to match, hence the
                    // closing ".*". The index may start with the date or with a branch followed by
                    // the date; D_FEC fits both D_FECHA and D_FEC_ENTR.
                    EXPECT_TRUE(pasos.indexOf(QRegularExpression(u"SEARCH E USING INDEX \\w+ \\((V_COD_AGE_\\w+=\\? AND )?D_FEC.*"_s)) >= 0)
                        << pasos.join(u"; "_s).toStdString();
                    // Only the master has the total's subselect. It runs for each branch, so its
                    // index must fix the branch first and then the range of dates.
                    if (sql.startsWith(maestro)) {
                        EXPECT_TRUE(pasos.indexOf(QRegularExpression(u".*SEARCH E1 USING (COVERING )?INDEX \\w+ \\(V_COD_AGE_\\w+=\\? AND D_FEC.*"_s)) >= 0)
                            << pasos.join(u"; "_s).toStdString();
                    }
                    if (condiciones) {
                        for (const char* alias : {"EE", "I", "S", "P"})
                            EXPECT_TRUE(pasos.indexOf(QRegularExpression(u".*SEARCH "_s + QString::fromUtf8(alias) + u" USING .*INDEX.*"_s)) >= 0)
                                << alias << ": " << pasos.join(u"; "_s).toStdString();
                    }
                }
            }
    sqlite3_close(db);
}
