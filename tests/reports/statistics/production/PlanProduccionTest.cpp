// The production statements on the stand-in's database: the settlements found by charge branch and
// date, the shipments and charges of each by their keys, the charges of a range of branches by the
// branch that bears them; never a table walked whole.
#include "tests/support/PlanSentencias.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;
using testsupport::VeldaServer;

TEST(PlanProduccion, SettlementsAndChargesAreFoundByIndex)
{
    VeldaServer::Options o;
    o.demo = true;
    o.databaseFile = true;
    VeldaServer server(o);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(server.databaseFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const auto sentencia = [](const char* tabla, const char* almacen) {
        return testsupport::sentenciaDe(QString::fromLatin1(tabla), u"query"_s)
            .replace(u"{rows}"_s, QString::fromLatin1(almacen))
            .replace(u"{param I_DEC_MON}"_s, u"2"_s);
    };
    const QString liq = sentencia("EST_PRODUCCION_LIQ", "LIQ_CLI");
    const QString cargos = sentencia("EST_PRODUCCION_CARGOS", "CARGOS");
    ASSERT_FALSE(liq.isEmpty());
    ASSERT_FALSE(cargos.isEmpty());
    const QString grupo = u" group by L.V_COD_AGE_CARGO, ER.F_REEMBOLSO, EP.F_PORTE_DEB, C.F_TOTAL_CARGOS order by L.V_COD_AGE_CARGO"_s;
    const struct {
        QString sql;
        const char* busca;
    } casos[] = {
        {liq + u" where L.D_FEC_ENV >= 46082 and L.D_FEC_ENV < 46090 and (L.V_COD_AGE_CARGO = '000001' or L.V_COD_AGE_CARGO = '000002')"_s + grupo,
         "SEARCH L USING INDEX \\w+ \\(V_COD_AGE_CARGO=\\? AND D_FEC_ENV>\\? AND D_FEC_ENV<\\?\\)"},
        {liq + u" where L.D_FEC_ENV >= 46082 and L.D_FEC_ENV < 46090"_s + grupo, "SEARCH L USING INDEX \\w+ \\(D_FEC_ENV>\\? AND D_FEC_ENV<\\?\\)"},
        {cargos + u" where C.V_COD_AGE_SOP >= '000001' and C.V_COD_AGE_SOP <= '000012' group by C.V_COD_AGE_SOP, C.V_COD_TIPO_CAR"
                  u" order by C.V_COD_AGE_SOP"_s,
         "SEARCH C_ USING INDEX \\w+ \\(V_COD_AGE_SOP>\\? AND V_COD_AGE_SOP<\\?\\)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql.toStdString());
        const QStringList pasos = testsupport::pasosPlan(db, c.sql);
        ASSERT_FALSE(pasos.isEmpty());
        EXPECT_FALSE(pasos.first().startsWith(u"(no plan)"_s)) << pasos.first().toStdString();
        // The one-row ER, EP and C aside, no table is walked whole.
        static const QRegularExpression todo(u"^SCAN (L|E|C_|CARGOS|LIQ_CLI|ENVIOS)( |$)"_s);
        for (const QString& paso : pasos)
            EXPECT_FALSE(todo.match(paso).hasMatch() || (paso.startsWith(u"SEARCH CS_"_s) && paso.contains(u"(V_COD_AGE_SOP=?)"_s)))
                << pasos.join(u"; "_s).toStdString();
        EXPECT_TRUE(pasos.indexOf(QRegularExpression(QString::fromLatin1(c.busca))) >= 0) << pasos.join(u"; "_s).toStdString();
        // A settlement's charges by its shipment's code.
        if (c.sql.startsWith(u"SELECT L."_s)) {
            EXPECT_TRUE(pasos.indexOf(QRegularExpression(u"SEARCH CS_ USING INDEX \\w+ \\(V_COD_ENVIO=\\?\\)"_s)) >= 0)
                << pasos.join(u"; "_s).toStdString();
        }
    }
    sqlite3_close(db);
}
