// The shipments-per-branch statement on the stand-in's database: the range's shipments found by
// their date's index, never every shipment, whatever branch, date or grouping is asked for.
#include "tests/support/PlanSentencias.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;
using testsupport::VeldaServer;

// Takes the statement's text by name, fills its placeholders for 3 groupings by 3 dates by 3 kinds
// of user, 27 plans in all, and checks the steps SQLite reports for each of them.
TEST(PlanEnviosPorAgencia, TheRangesShipmentsAreFoundByTheirDate)
{
    VeldaServer::Options o;
    o.demo = true;
    // The database has to be a file on disk, because the plans are read through a second,
    // read-only connection opened here beside the server's own.
    o.databaseFile = true;
    VeldaServer server(o);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(server.databaseFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const QString respuesta = testsupport::sentenciaDe(u"EST_ENVIOS_POR_AGENCIA"_s, u"answer"_s);
    ASSERT_FALSE(respuesta.isEmpty());
    for (const char* agrupa : {"V_COD_AGE_CARGO", "V_COD_AGE_ORI", "V_COD_AGE_DES"})
        for (const char* fecha : {"D_FEC_HORA_ALTA", "D_FECHA", "D_FEC_ENTR"})
            for (const char* quien : {"'1'", "'2'", "'3'"}) {
                QString sql = respuesta;
                // The velda_session calls become literals because this plain connection registers
                // no such function, and SQLite would refuse to prepare the text.
                sql.replace(u"{rows}"_s, u"ENVIOS"_s)
                    .replace(u"{G}"_s, QString::fromLatin1(agrupa))
                    .replace(u"{D}"_s, QString::fromLatin1(fecha))
                    .replace(u"{DESDE}"_s, u"46082"_s)
                    .replace(u"{HASTA}"_s, u"46090"_s)
                    .replace(u"{AGES}"_s, u" and (V_COD_AGE_CARGO = '000001' or V_COD_AGE_CARGO = '000002')"_s)
                    .replace(u"{tail}"_s, u" and V_TIPO_ENV <> 'L'"_s)
                    .replace(u"{H}"_s, u" having count(V_ALBARAN) = 0"_s)
                    .replace(u"velda_session('who')"_s, QString::fromLatin1(quien))
                    .replace(u"velda_session('centre')"_s, u"'000001'"_s)
                    .replace(u"velda_session('branch')"_s, u"'000001'"_s);
                SCOPED_TRACE(sql.toStdString());
                const QStringList pasos = testsupport::pasosPlan(db, sql);
                // Stops here when no step came back, since first() on an empty list is undefined.
                ASSERT_FALSE(pasos.isEmpty());
                EXPECT_FALSE(pasos.first().startsWith(u"(no plan)"_s)) << pasos.first().toStdString();
                // The branches are a lookup of a few rows; the shipments are never walked whole.
                for (const QString& paso : pasos)
                    EXPECT_FALSE(paso.startsWith(u"SCAN E_"_s) || paso.startsWith(u"SCAN ENVIOS"_s)) << pasos.join(u"; "_s).toStdString();
                // D_FE begins all three date columns' names, so one pattern serves them all. The
                // list search matches whole strings, hence the closing ".*".
                EXPECT_TRUE(pasos.indexOf(QRegularExpression(u"SEARCH E_ USING INDEX \\w+ \\(D_FE.*"_s)) >= 0) << pasos.join(u"; "_s).toStdString();
            }
    sqlite3_close(db);
}
