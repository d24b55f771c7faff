#include "tests/support/ServerTestClient.h"

#include "tests/support/PlanSentencias.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <sqlite3.h>


using namespace Qt::Literals::StringLiterals;
using testsupport::VeldaServer;

namespace {

// The details of the plan that search a table by a full scan inside a correlated sub-query.
QStringList barridosCorrelados(sqlite3* db, const QString& sql)
{
    const testsupport::ArbolPlan plan = testsupport::arbolPlan(db, sql);
    return plan.error.isEmpty() ? plan.BarridosCorrelados() : QStringList{u"(no plan) "_s + plan.error};
}

} // namespace

// The report's statement as SQLite reads it on the stand-in's tables: every correlated sub-query
// (the last reading, follow-up note, action "00", attempts and cover reports of each row) searches
// its table by an index, so the time grows with the rows listed, not with the tables' size.
TEST(PlanInfIncidencias, NoCorrelatedSubQueryOfTheAnswerScansItsTable)
{
    VeldaServer::Options o;
    o.demo = true;
    o.databaseFile = true;
    VeldaServer server(o);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(server.databaseFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    QString respuesta = testsupport::sentenciaDe(u"INF_INCIDENCIAS"_s, u"answer"_s);
    ASSERT_FALSE(respuesta.isEmpty());
    // The session's function, which a plain connection lacks, and the conditions of a run by action dates.
    respuesta.replace(u"velda_session('who')"_s, u"'1'"_s)
        .replace(u"{rows}"_s, u"ENVIOS"_s)
        .replace(u"{X}"_s, u" and A.D_FEC_HORA_ALTA >= 46387 and A.D_FEC_HORA_ALTA < 46388 and A.B_SOLUCIONADO = 0"_s)
        .replace(u"{N}"_s, u" and I.B_RESUELTA = 0"_s)
        .replace(u"{J1}"_s, u" and I.RN_ULTIMA = 1 "_s)
        .replace(u"{J2}"_s, u" and A.RN_ULTIMA_ACTU = 1 "_s)
        .replace(u"{J3}"_s, u" and S.V_COD_TIPO_EST in ('TRA')"_s)
        .replace(u"{tail}"_s, u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_DES = '000001')"_s);
    EXPECT_EQ(barridosCorrelados(db, respuesta).join(u"; "_s).toStdString(), "");
    sqlite3_close(db);
}
