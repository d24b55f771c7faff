// The settlement reports' rules without a window: the report boxes by mode and customers' "Todos",
// the exits of the fee period, and the runs of a print (their order, tables, indexes, memos) or
// the failures that stop it before anything is fetched.
#include "settlements/reports/settlement/FiltroInformesLiq.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace liquidaciones;

namespace {

// A box's position in the array is its enum value, so the order of the list has no effect:
// {CargosCliente, Cliente} sets the same two flags as the reverse.
DetallesLiq detalles(std::initializer_list<DetalleLiq> elegidos)
{
    // The braces clear every flag first; the loop only ever sets flags, so a box that is not
    // listed depends on them to read false.
    DetallesLiq d{};
    for (DetalleLiq e : elegidos)
        d[std::size_t(e)] = true;
    return d;
}

FiltroInformesLiq filtro(bool resumido, DetallesLiq elegidos = {})
{
    FiltroInformesLiq f;
    f.rango.desde = QDate(2026, 12, 2);
    f.rango.hasta = QDate(2027, 1, 1);
    f.mes = u"01"_s;
    f.anno = u"2027"_s;
    f.resumido = resumido;
    f.resumenAgencias = resumido;
    f.detalles = elegidos;
    f.agencia = u"000001"_s;
    return f;
}

// Keeps the order of the plan, so comparing the result checks the order of the run as well as its
// members.
QStringList claves(const PlanInformesLiq& plan)
{
    QStringList out;
    for (const InformeLiq& i : plan.informes)
        out << i.clave;
    return out;
}

// Flattens the memos to "name=text" pairs in their stored order, parted by one blank, as in
// "mMemoDesde=02/12/26 mMemoHasta=01/01/27". A comparison therefore fails on a changed order too.
QString memos(const InformeLiq& informe)
{
    QStringList out;
    for (const auto& [memo, texto] : informe.memos)
        out << memo + u'=' + texto;
    return out.join(u' ');
}

} // namespace

TEST(HabilitacionInformesLiq, TheModeAndTheCustomersAllDecideWhichBoxesAreUsable)
{
    const DetallesLiq todos = detalles({DetalleLiq::Cliente, DetalleLiq::Proveedora, DetalleLiq::CobrosPagos, DetalleLiq::CargosCliente,
                                        DetalleLiq::CargosProveedora, DetalleLiq::CanonesClientes, DetalleLiq::CanonesProveedores});
    // What is left once the customers are narrowed: the customer side, collections and payments,
    // and the customer charges. The provider boxes and both kinds of fees drop out.
    const DetallesLiq cliente = detalles({DetalleLiq::Cliente, DetalleLiq::CobrosPagos, DetalleLiq::CargosCliente});
    // The first two members are the arguments of Habilitacion and the other three what it must
    // return. The summary is usable only with both arguments true, while the button for summary
    // mode depends on the customers alone.
    const struct {
        bool resumido, todosClientes;
        bool resumidoUsable, resumen;
        DetallesLiq detalles;
    } casos[] = {
        {true, true, true, true, {}},
        {false, true, true, false, todos},
        // Unchecking "Todos" forces detailed mode, whichever button was checked.
        {true, false, false, false, cliente},
        {false, false, false, false, cliente},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.resumido << c.todosClientes);
        const HabilitacionInformesLiq h = Habilitacion(c.resumido, c.todosClientes);
        EXPECT_EQ(h.resumido, c.resumidoUsable);
        EXPECT_EQ(h.resumenAgencias, c.resumen);
        EXPECT_EQ(h.detalles, c.detalles);
    }
}

TEST(HabilitacionInformesLiq, TheFeePeriodEditsKeepOnlyAMonthAndAFourCharacterYear)
{
    // Each typed text is tried as a month and as a year. "7" is a month, padded to "07", but no
    // year; "2027" is a year only; "13", "00" and "-1" are neither.
    const struct {
        QString escrito, mes, anno;
    } casos[] = {
        {u"7"_s, u"07"_s, QString()},   {u"07"_s, u"07"_s, QString()}, {u"12"_s, u"12"_s, QString()},
        {u"1"_s, u"01"_s, QString()},   {u"13"_s, QString(), QString()}, {u"0"_s, QString(), QString()},
        {u"00"_s, QString(), QString()}, {u"ab"_s, QString(), QString()}, {u"1a"_s, QString(), QString()},
        {QString(), QString(), QString()}, {u"-1"_s, QString(), QString()},
        {u"2027"_s, QString(), u"2027"_s}, {u"202"_s, QString(), QString()}, {u"20a7"_s, QString(), QString()},
        {u"20271"_s, QString(), QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escrito.toStdString());
        // The month exit is only asked about texts that fit in two characters, so the expected
        // month of the longer rows is not compared with anything.
        if (c.escrito.size() <= 2) {
            EXPECT_EQ(SalidaMes(c.escrito), c.mes);
        }
        // Length alone is not enough: "20a7" has four characters and still comes back empty, like
        // "202" and "20271". A null and an empty QString compare equal, so either would pass here.
        EXPECT_EQ(SalidaAnno(c.escrito), c.anno);
    }
    // The year is cut to its last two digits, so 1999 gives "99" and 2027 gives "27"; day and
    // month keep their leading zero.
    EXPECT_EQ(FechaMemo(QDate(2027, 1, 1)), u"01/01/27"_s);
    EXPECT_EQ(FechaMemo(QDate(1999, 12, 31)), u"31/12/99"_s);
    // The code ends up inside a quoted SQL text, so its apostrophe must be doubled: 00'01 becomes
    // '00''01'. A single one would end the text early.
    EXPECT_EQ(FiltroListaAgencias(u"00'01"_s), u"B_ACTIVA <> 0 and V_COD = '00''01'"_s);
}

TEST(PlanInformesLiq, TheDetailedReportsRunInTheirOrderWithTheirTablesIndexesAndMemos)
{
    const DetallesLiq todos = detalles({DetalleLiq::Cliente, DetalleLiq::Proveedora, DetalleLiq::CobrosPagos, DetalleLiq::CargosCliente,
                                        DetalleLiq::CargosProveedora, DetalleLiq::CanonesClientes, DetalleLiq::CanonesProveedores});
    const PlanInformesLiq plan = Planifica(filtro(false, todos));
    // Stops the test on a refused plan, because a plan with failures carries no reports and the
    // loop below reads them by position.
    ASSERT_TRUE(plan.valido());
    EXPECT_FALSE(plan.resumen);
    EXPECT_EQ(claves(plan), (QStringList{u"LiqDetAgeCli"_s, u"LiqDetAgePro"_s, u"LiqDetCobPag"_s, u"LiqDetCarCli"_s, u"LiqDetCarPro"_s,
                                         u"LiqCanonCli"_s, u"LiqCanonPro"_s}));
    // Row i describes report i of the plan. Tables are joined with a comma and indexes with a bar,
    // since an index already holds semicolons. The third row's "|" therefore means two tables,
    // both without an index.
    const struct {
        QString tablas, indices, memos;
        bool unaPeticion, desliga;
    } esperados[] = {
        {u"tbConsLiqDetCli"_s, u"V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN"_s, u"mMemoDesde=02/12/26 mMemoHasta=01/01/27"_s, false, false},
        {u"tbConsLiqDetProve,tbConsLiqDetProveAgrupada"_s,
         u"V_COD_AGE_COBRA;V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN;V_TRANSITO|"
         "V_COD_AGE_COBRA_PROVE;V_ID_AGRUPACION;V_COD_AGE_CARGO_PROVE;V_COD_AGE_ORI_PROVE;V_ALBARAN_PROVE"_s,
         u"mMemoDesde=02/12/26 mMemoHasta=01/01/27 mMemoDesde2=02/12/26 mMemoHasta2=01/01/27"_s, false, false},
        {u"tbConsLiqDetCobros,tbConsLiqDetPagos"_s, u"|"_s,
         u"mMemoCobrosDesde=02/12/26 mMemoCobrosHasta=01/01/27 mMemoPagosDesde=02/12/26 mMemoPagosHasta=01/01/27"_s, true, false},
        {u"tbConsCargosLiq"_s, u"V_COD_AGE_SOP;V_COD"_s, u"mMemoDesde=02/12/26 mMemoHasta=01/01/27"_s, false, true},
        {u"tbConsCargosLiq"_s, u"V_COD_AGE_CARGA;V_COD"_s, u"mMemoDesde=02/12/26 mMemoHasta=01/01/27"_s, false, true},
        {u"tbConsLiqCanones"_s, u"V_COD_AGE"_s, u"mMemoDesde=01 mMemoHasta=2027"_s, false, true},
        {u"tbConsLiqCanones"_s, u"V_COD_AGE"_s, u"mMemoDesde=01 mMemoHasta=2027"_s, false, true},
    };
    for (int i = 0; i < NumDetallesLiq; ++i) {
        const InformeLiq& informe = plan.informes[i];
        SCOPED_TRACE(informe.clave.toStdString());
        QStringList tablas, indices;
        for (const TablaInformeLiq& t : informe.tablas) {
            tablas << t.tabla;
            indices << t.indice;
            EXPECT_FALSE(t.texto.isEmpty());
            // 000001 is the branch set by filtro; finding it quoted in each statement shows that
            // no table is fetched for all branches.
            EXPECT_TRUE(t.texto.contains(u"'000001'"_s)) << t.texto.toStdString();
        }
        EXPECT_EQ(tablas.join(u','), esperados[i].tablas);
        EXPECT_EQ(indices.join(u'|'), esperados[i].indices);
        EXPECT_EQ(memos(informe), esperados[i].memos);
        // Only collections and payments, the third report, brings its two tables in a single
        // request. The provider detail has two tables as well but does not.
        EXPECT_EQ(informe.unaPeticion, esperados[i].unaPeticion);
        // True for the last four reports, which use two tables between them: both charges reports
        // read tbConsCargosLiq and both fees reports read tbConsLiqCanones.
        EXPECT_EQ(informe.desliga, esperados[i].desliga);
    }
    // The texts are the statements' own.
    const EntradaLiquidacion e = filtro(false).Entrada();
    // The input comes from a filter with no box checked and still gives the same SQL, so the boxes
    // choose which statements run without changing their text.
    EXPECT_EQ(plan.informes[0].tablas[0].texto, DetalleCliente(e).sql);
    EXPECT_EQ(plan.informes[3].tablas[0].texto, CargosCliente(e).sql);
    EXPECT_EQ(plan.informes[6].tablas[0].texto, CanonesProveedor(e).sql);
}

TEST(PlanInformesLiq, OnlyTheCheckedReportsRunAndTheSummaryFetchesItsFourTablesAtOnce)
{
    // The first row names the charges before the customer detail and expects them the other way
    // round: the order of the plan is fixed, not that of the checking.
    const struct {
        const char* nombre;
        FiltroInformesLiq filtro;
        QStringList claves;
    } casos[] = {
        {"customer side and its charges", filtro(false, detalles({DetalleLiq::CargosCliente, DetalleLiq::Cliente})),
         {u"LiqDetAgeCli"_s, u"LiqDetCarCli"_s}},
        {"provider fees alone", filtro(false, detalles({DetalleLiq::CanonesProveedores})), {u"LiqCanonPro"_s}},
        {"nothing checked", filtro(false), {}},
        {"summary", filtro(true), {u"LiqResAge"_s}},
        // The detailed boxes do not count in summary mode, nor the summary in detailed mode.
        {"summary with detailed boxes", filtro(true, detalles({DetalleLiq::Cliente})), {u"LiqResAge"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const PlanInformesLiq plan = Planifica(c.filtro);
        // A plan can be valid and empty. With nothing checked there is no failure to report and
        // nothing to print either.
        EXPECT_TRUE(plan.valido());
        EXPECT_EQ(claves(plan), c.claves);
    }
    // Summary mode with its own box cleared: the mode alone must not bring the report in.
    FiltroInformesLiq sinResumen = filtro(true);
    sinResumen.resumenAgencias = false;
    EXPECT_TRUE(Planifica(sinResumen).informes.isEmpty());

    const PlanInformesLiq resumen = Planifica(filtro(true));
    // An assertion rather than an expectation, since first() below needs an element. The reference
    // r points into the plan resumen, which has to outlive it.
    ASSERT_EQ(resumen.informes.size(), 1);
    EXPECT_TRUE(resumen.resumen);
    const InformeLiq& r = resumen.informes.first();
    EXPECT_TRUE(r.unaPeticion);
    EXPECT_EQ(memos(r), u"mMemoDesde=02/12/26 mMemoHasta=01/01/27"_s);
    // Written as "table:index", so the two tax tables, which have no index, end in the colon.
    QStringList tablas;
    for (const TablaInformeLiq& t : r.tablas)
        tablas << t.tabla + u':' + t.indice;
    EXPECT_EQ(tablas, (QStringList{u"tbConsLiqResCli:V_COD_AGE_CARGO"_s, u"tbConsLiqResProve:V_COD_AGE_COBRA"_s, u"tbConsLiqResDesgImpCli:"_s,
                                   u"tbConsLiqResDesgImpProve:"_s}));
    const EntradaLiquidacion e = filtro(true).Entrada();
    EXPECT_EQ(r.tablas[0].texto, ResumenCliente(e, VarianteLiquidacion::Informe).sql);
    EXPECT_EQ(r.tablas[3].texto, DesgloseImpuestosProveedor(e).sql);
}

TEST(PlanInformesLiq, AFailedConditionStopsThePrintWithItsMessageOrSilently)
{
    const QString rango = u"Debe indicar un rango de fechas"_s;
    const QString clientes = u"Debe rellenar al menos un campo en el filtro de clientes"_s;
    // Takes the filter by value, changes that copy and returns it, so every case below starts from
    // a complete filter and lacks only what its name says.
    const auto sin = [](FiltroInformesLiq f, auto cambia) {
        cambia(f);
        return f;
    };
    const auto sinDesde = [](FiltroInformesLiq& f) { f.rango.desde.reset(); };
    const auto sinHasta = [](FiltroInformesLiq& f) { f.rango.hasta.reset(); };
    const auto sinMes = [](FiltroInformesLiq& f) { f.mes.clear(); };
    const auto sinAnno = [](FiltroInformesLiq& f) { f.anno.clear(); };
    // Two blanks rather than an empty text: a field holding only spaces counts as not filled in,
    // and the plan must still refuse it.
    const auto clientesVacios = [](FiltroInformesLiq& f) {
        f.todosClientes = false;
        f.cliDesde = u"  "_s;
    };
    const auto ambos = [&](FiltroInformesLiq& f) {
        sinDesde(f);
        clientesVacios(f);
    };
    const DetallesLiq cli = detalles({DetalleLiq::Cliente});
    const DetallesLiq canon = detalles({DetalleLiq::CanonesClientes});
    // A failure is written as title, text and the number of its field: 0 start date, 1 end date, 2
    // month, 3 year, 4 customers. A silent failure has neither title nor text and so reads ": @2".
    // The dates are needed only when something other than fees is printed, and the fee period only
    // by the fees and the summary.
    const struct {
        const char* nombre;
        FiltroInformesLiq filtro;
        QStringList fallos; // "title: text@field"
    } casos[] = {
        {"no start date", sin(filtro(false, cli), sinDesde), {u"Información: "_s + rango + u"@0"_s}},
        {"no end date", sin(filtro(false, cli), sinHasta), {u"Información: "_s + rango + u"@1"_s}},
        {"no end date for the provider charges", sin(filtro(false, detalles({DetalleLiq::CargosProveedora})), sinHasta),
         {u"Información: "_s + rango + u"@1"_s}},
        {"no month for the fees, silently", sin(filtro(false, canon), sinMes), {u": @2"_s}},
        {"no year for the fees, silently", sin(filtro(false, canon), sinAnno), {u": @3"_s}},
        {"no month and no fees", sin(filtro(false, cli), sinMes), {}},
        {"no dates and fees alone", sin(filtro(false, canon), sinDesde), {}},
        {"customers all blank", sin(filtro(false, cli), clientesVacios), {u"Error: "_s + clientes + u"@4"_s}},
        // The customer filter is checked whatever failed before it.
        {"both", sin(filtro(false, cli), ambos), {u"Información: "_s + rango + u"@0"_s, u"Error: "_s + clientes + u"@4"_s}},
        {"summary without a date", sin(filtro(true), sinDesde), {u"Información: "_s + rango + u"@0"_s}},
        {"summary without a year", sin(filtro(true), sinAnno), {u": @3"_s}},
        {"nothing checked without dates", sin(filtro(false), sinDesde), {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const PlanInformesLiq plan = Planifica(c.filtro);
        QStringList fallos;
        for (const FalloLiquidacion& f : plan.fallos)
            fallos << f.titulo + u": "_s + f.texto + u'@' + QString::number(int(f.campo));
        EXPECT_EQ(fallos, c.fallos);
        // One failure is enough to empty the whole plan. The reverse does not hold: "nothing
        // checked without dates" has no failures and no reports.
        if (!c.fallos.isEmpty()) {
            EXPECT_TRUE(plan.informes.isEmpty());
        }
    }
}

TEST(PlanInformesLiq, ACustomerCodeGoesInQuotedAndOnlyWhereACustomerNarrows)
{
    FiltroInformesLiq f = filtro(false, detalles({DetalleLiq::Cliente, DetalleLiq::CobrosPagos, DetalleLiq::CargosCliente}));
    f.todosClientes = false;
    // The list is split at the comma, the blank after it is dropped, and each code is quoted with
    // its apostrophes doubled: 0'1, 002 becomes ('0''1', '002').
    f.cliLista = u"0'1, 002"_s;
    const PlanInformesLiq plan = Planifica(f);
    ASSERT_TRUE(plan.valido());
    ASSERT_EQ(plan.informes.size(), 3);
    // Looks at the first table of each report; for the second report that is the collections,
    // whose payments table is checked on its own below.
    for (const QString& texto : {plan.informes[0].tablas[0].texto, plan.informes[1].tablas[0].texto, plan.informes[2].tablas[0].texto})
        EXPECT_TRUE(texto.contains(u"E.V_COD_CLI in ('0''1', '002')"_s)) << texto.toStdString();
    // The payments are the provider side's: no customer narrows them.
    EXPECT_FALSE(plan.informes[1].tablas[1].texto.contains(u"V_COD_CLI in"_s));
}
