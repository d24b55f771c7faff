/*
 * Checks the condition and the order that ConsultaInfTrazSacas builds for the tracing of sacks.
 * The cases are made for a day: a fixed one to compare the text, and today to run the expected
 * text on the demo server and compare the sacks it returns. The fragment brings its own "order
 * by", so the rows are compared in the order they arrive.
 */
#include "distribution/reports/FiltroInfTrazSacas.h"

#include "data/TfcdmConsultas.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// An empty esperado marks a refused case. An empty filas in a valid one means that the query must
// run and find nothing.
struct CasoSacas {
    const char* que;
    FiltroInfTrazSacas filtro;
    QString esperado; // empty: refused with mensaje
    QString mensaje = {};
    QString filas = {}; // the sacks the stand-in answers for the demo branch
};

// The hours are left at their defaults, which the expected texts show as 00:00 to 23:59.
FiltroInfTrazSacas filtroDiaSacas(const QDate& dia)
{
    FiltroInfTrazSacas f;
    f.desde = dia;
    f.hasta = dia;
    return f;
}

QList<CasoSacas> casosSacas(const QDate& dia)
{
    const QString d = dia.toString(u"yyyyMMdd"_s);
    // Closes each valid fragment; any new condition has to go before it.
    const QString orden = u" order by TS.V_COD_AGE, TS.V_ID_SACA, TS.V_COD_PUN_LEC, TS.D_FEC_HORA_LEC"_s;
    // The day, %1, appears at both ends; %2 and %3 are the hours.
    const QString rango = u"TS.D_FEC_HORA_LEC >= '%1 %2' and TS.D_FEC_HORA_LEC <= '%1 %3'"_s;
    // Branch and sack must be both filled or both null; a row with just one of them is left out
    // even when read and unread are both wanted.
    const QString todos = u" and ((TS.V_COD_AGE is null and TS.V_ID_SACA is null) or (TS.V_COD_AGE is not null and TS.V_ID_SACA is not null))"_s;
    QList<CasoSacas> casos;
    // An unread row has no reading time and would fail any range, hence the "or ... is null"
    // beside it.
    casos.append({"the defaults: the whole day, read or not", filtroDiaSacas(dia),
                  u" where (("_s + rango.arg(d, u"00:00"_s, u"23:59"_s) + u") or TS.D_FEC_HORA_LEC is null)"_s + todos + orden, {},
                  u"S01,S02,S03"_s});
    FiltroInfTrazSacas f = filtroDiaSacas(dia);
    // For sacks already read, both the null alternative and the condition on the pair disappear,
    // and the range stands alone.
    f.leidas = ThreeWay::Yes;
    f.de = QTime(8, 0);
    f.a = QTime(9, 0);
    casos.append({"read between 08:00 and 09:00", f, u" where "_s + rango.arg(d, u"08:00"_s, u"09:00"_s) + orden, {}, u"S01"_s});
    f = filtroDiaSacas(dia);
    // Keeps the range with its null alternative but asks for branch and sack to be null. The demo
    // has no such row for the day.
    f.leidas = ThreeWay::No;
    casos.append({"not read", f,
                  u" where (("_s + rango.arg(d, u"00:00"_s, u"23:59"_s)
                      + u") or TS.D_FEC_HORA_LEC is null) and (TS.V_COD_AGE is null and TS.V_ID_SACA is null)"_s + orden,
                  {}, QString()});
    f = filtroDiaSacas(dia);
    f.leidas = ThreeWay::Yes;
    // Compares the branch of the reading point with that of the sack: "<>" for another branch's
    // point, "=" in the next case for its own.
    f.otrasAgencias = ThreeWay::Yes;
    casos.append({"read at another branch's point", f,
                  u" where "_s + rango.arg(d, u"00:00"_s, u"23:59"_s)
                      + u" and exists (select PL1.V_COD from PUNTO_LECT PL1 where PL1.V_COD = TS.V_COD_PUN_LEC and PL1.V_COD_AGE <> TS.V_COD_AGE)"_s
                      + orden,
                  {}, u"S02"_s});
    // leidas is still Yes from the case above, so the range stays without its null alternative.
    f.otrasAgencias = ThreeWay::No;
    f.todasAgencias = false;
    f.agencias = {u"000001"_s, u"O'1"_s};
    casos.append({"at its own branch's point, two branches, a quote doubled", f,
                  u" where "_s + rango.arg(d, u"00:00"_s, u"23:59"_s)
                      + u" and exists (select PL1.V_COD from PUNTO_LECT PL1 where PL1.V_COD = TS.V_COD_PUN_LEC and PL1.V_COD_AGE = TS.V_COD_AGE)"
                        " and (TS.V_COD_AGE = '000001' or TS.V_COD_AGE = 'O''1')"_s
                      + orden,
                  {}, u"S01"_s});
    f = filtroDiaSacas(dia);
    // All branches off and none listed is refused.
    f.todasAgencias = false;
    casos.append({"no branch marked", f, QString(), u"Debe indicar al menos una agencia de cargo"_s});
    f = filtroDiaSacas(dia);
    f.desde.reset();
    casos.append({"no start date", f, QString(), u"Debe indicar un rango de fechas"_s});
    return casos;
}

} // namespace

// The function takes just the filter: branch and visibility play no part in this text.
TEST(FiltroInfTrazSacas, LosFragmentosDeUnaTablaDeFiltros)
{
    for (const CasoSacas& c : casosSacas(QDate(2026, 6, 1))) {
        SCOPED_TRACE(c.que);
        const QueryFragment q = ConsultaInfTrazSacas(c.filtro);
        if (c.esperado.isEmpty()) {
            EXPECT_FALSE(q.isValid());
            // Stops here if there is no message, since front() needs one.
            ASSERT_EQ(q.messages().size(), 1);
            EXPECT_EQ(q.messages().front().text, c.mensaje);
        } else {
            EXPECT_TRUE(q.isValid());
            EXPECT_EQ(q.text().toStdString(), c.esperado.toStdString());
        }
    }
}

TEST(FiltroInfTrazSacas, CadaFragmentoCorreEnElServidor)
{
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o(QString(), true);
    ASSERT_TRUE(o.loggedIn);
    dataset::MemTable& tabla = fcdmConsultas->tbInfTrazSacas;
    for (const CasoSacas& c : casosSacas(QDate::currentDate())) {
        if (c.esperado.isEmpty())
            continue;
        SCOPED_TRACE(c.que);
        // The previous case's rows are closed before the condition is replaced.
        tabla.close();
        tabla.setParam(u"AddSQL"_s, c.esperado);
        tabla.open();
        ASSERT_TRUE(tabla.isActive());
        // Not sorted on purpose: S01,S02,S03 also proves the fragment's order.
        QStringList sacas;
        for (tabla.first(); !tabla.eof(); tabla.next())
            sacas << tabla.value(u"V_ID_SACA"_s).toString();
        EXPECT_EQ(sacas.join(u','), c.filas);
    }
}
