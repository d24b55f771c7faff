/*
 * Checks the query for the daily route vehicles twice, from one shared table of cases. The first
 * test compares the SQL that ConsultaInfConsDatosRutas builds, or its message when it refuses,
 * with the expected text. The second sends those expected texts to the demo server and compares
 * the vehicles that come back. A new case therefore needs both its text and its rows.
 */
#include "distribution/reports/FiltroInfConsDatosRutas.h"

#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct CasoDatosRutas {
    const char* que;
    FiltroInfConsDatosRutas filtro;
    QString esperado; // empty: refused with mensaje
    QString mensaje = {};
    QString filas = {}; // the vehicles the stand-in answers for the demo branch's clerk
};

// An administrator at the platform Agencia Sur, one day.
FiltroInfConsDatosRutas filtroDatosRutas(const QDate& dia, bool plataforma = true)
{
    // The agency code follows the platform flag, so the two cannot contradict each other: 000012
    // for the platform, 000001 otherwise.
    FiltroInfConsDatosRutas f;
    f.desde = dia;
    f.hasta = dia;
    f.administrador = true;
    f.plataforma = plataforma;
    f.agencia = plataforma ? u"000012"_s : u"000001"_s;
    return f;
}

QList<CasoDatosRutas> casosDatosRutas(const QDate& dia)
{
    // The end is the next day and is excluded, so 1 June 2026 gives >= '20260601' and < '20260602'
    // and covers any hour of that day.
    const QString rango = u" where RVD.D_FECHA >= '%1' and RVD.D_FECHA < '%2'"_s.arg(dia.toString(u"yyyyMMdd"_s),
                                                                                      dia.addDays(1).toString(u"yyyyMMdd"_s));
    // Applies when no side is chosen: the agency may be either the origin or the destination of
    // the route.
    const QString ambas = u" and (R.V_COD_AGE_ORI = '000012' or R.V_COD_AGE_DES = '000012')"_s;
    QList<CasoDatosRutas> casos;
    casos.append({"an administrator at a platform: both its sides", filtroDatosRutas(dia), rango + ambas, {}, u"1,2,3"_s});
    casos.append({"an administrator at a non-platform: every branch", filtroDatosRutas(dia, false), rango, {}, u"1,2,3"_s});
    FiltroInfConsDatosRutas f = filtroDatosRutas(dia, false);
    // Yes asks for departures, so only the origin is compared, and this limits even an
    // administrator who would otherwise see every branch.
    f.plataformas = ThreeWay::Yes;
    casos.append({"an administrator at a non-platform, its departures", f, rango + u" and R.V_COD_AGE_ORI = '000001'"_s, {}, QString()});
    f = filtroDatosRutas(dia);
    f.administrador = false;
    // No asks for arrivals and compares the destination alone.
    f.plataformas = ThreeWay::No;
    casos.append({"a platform clerk, its arrivals", f, rango + u" and R.V_COD_AGE_DES = '000012'"_s, {}, u"3"_s});
    f = filtroDatosRutas(dia, false);
    // Without administrator rights the agency condition stays, although the same filter with them
    // has none.
    f.administrador = false;
    casos.append({"a clerk at a non-platform keeps the branch condition", f,
                  rango + u" and (R.V_COD_AGE_ORI = '000001' or R.V_COD_AGE_DES = '000001')"_s, {}, QString()});
    f = filtroDatosRutas(dia);
    f.todasRutas = false;
    // Routes are joined with "or" in brackets and R'9 becomes 'R''9'. They come right after the
    // dates, then the doubling condition, then the agency.
    f.rutas = {u"R01"_s, u"R'9"_s};
    f.doblaje = ThreeWay::No;
    casos.append({"two routes, a quote doubled, not doubled", f,
                  rango + u" and (RVD.V_COD_RUTA = 'R01' or RVD.V_COD_RUTA = 'R''9') and RVD.B_DOBLAJE = 0"_s + ambas, {}, u"1,2"_s});
    // Reuses the filter above, so the two routes still apply and only the doubling changes.
    f.doblaje = ThreeWay::Yes;
    casos.append({"doubled vehicles", f, rango + u" and (RVD.V_COD_RUTA = 'R01' or RVD.V_COD_RUTA = 'R''9') and RVD.B_DOBLAJE = 1"_s + ambas,
                  {}, QString()});
    f = filtroDatosRutas(dia);
    // No route is in the list, so with "all routes" off there is nothing to search for and the
    // filter is refused.
    f.todasRutas = false;
    casos.append({"no route marked", f, QString(), u"Debe indicar al menos una ruta"_s});
    f = filtroDatosRutas(dia);
    f.hasta.reset();
    casos.append({"no end date", f, QString(), u"Debe indicar un rango de fechas"_s});
    return casos;
}

} // namespace

TEST(FiltroInfConsDatosRutas, LosFragmentosDeUnaTablaDeFiltros)
{
    // The upper bound is the day after "Hasta", excluded.
    for (const CasoDatosRutas& c : casosDatosRutas(QDate(2026, 6, 1))) {
        SCOPED_TRACE(c.que);
        const QueryFragment q = ConsultaInfConsDatosRutas(c.filtro);
        // An empty expected text marks a refusal, which must leave exactly one message.
        if (c.esperado.isEmpty()) {
            EXPECT_FALSE(q.isValid());
            ASSERT_EQ(q.messages().size(), 1);
            EXPECT_EQ(q.messages().front().text, c.mensaje);
        } else {
            EXPECT_TRUE(q.isValid());
            EXPECT_EQ(q.text().toStdString(), c.esperado.toStdString());
        }
    }
    // The table computes its dates with the same next-day rule, so this check against dates
    // written out by hand would catch a mistake common to both.
    FiltroInfConsDatosRutas f = filtroDatosRutas(QDate(2026, 6, 1));
    ASSERT_TRUE(ConsultaInfConsDatosRutas(f).text().startsWith(u" where RVD.D_FECHA >= '20260601' and RVD.D_FECHA < '20260602'"_s));
}

TEST(FiltroInfConsDatosRutas, CadaFragmentoCorreEnElServidor)
{
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o(QString(), true);
    ASSERT_TRUE(o.loggedIn);
    dataset::MemTable& tabla = fcdmConsultas->tbInfRutasVehiculosDiarios;
    // Built for today instead of a fixed day; the expected vehicles are those the server has for
    // the current date.
    for (const CasoDatosRutas& c : casosDatosRutas(QDate::currentDate())) {
        // A refused filter has no SQL to run.
        if (c.esperado.isEmpty())
            continue;
        SCOPED_TRACE(c.que);
        // Sends the expected text, which the test above ties to the real query. Sorting by I_ID
        // fixes the row order, so the joined list can be compared as one string.
        fClientDataModule->TraeMaestroDetalle({TMaestroDetalle{&tabla, nullptr, c.esperado + u" order by RVD.I_ID"_s}},
                                              ServiceKind::ConsultasService);
        QStringList vehiculos;
        for (tabla.first(); !tabla.eof(); tabla.next())
            vehiculos << tabla.value(u"I_ID"_s).toString();
        EXPECT_EQ(vehiculos.join(u',').toStdString(), c.filas.toStdString());
    }
}
