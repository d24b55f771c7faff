// The settlement texts: every condition, summary statement, tax breakdown and detail text as the
// server receives it (quoting, the customer filter, the report and export variants), the failures
// that keep a text from being sent, and each statement run on SQLite after a head like the server's
// and the server's dialect, over fixture rows whose sums a double gets wrong, with the currency at
// 0 and 2 decimals.
#include "settlements/routines/SentenciasLiquidacion.h"

#include "server/DecimalFunctions.h"
#include "platform/dataset/MemTable.h"
#include "server/SqlDialect.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QtCore/QStringList>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

using namespace Qt::StringLiterals;
using namespace liquidaciones;

namespace {

// The input behind every expected text below; the literal dates, period and branch in the
// constants that follow repeat these values and have to change with them. The customer filter
// keeps its default, which is all customers.
EntradaLiquidacion entrada()
{
    EntradaLiquidacion e;
    e.agencia = u"000001"_s;
    e.desde = QDate(2026, 12, 1);
    e.hasta = QDate(2026, 12, 31);
    e.mes = u"12"_s;
    e.anno = u"2026"_s;
    return e;
}

EntradaLiquidacion conClientes(const QString& desde, const QString& hasta, const QString& lista)
{
    EntradaLiquidacion e = entrada();
    // The three fields count only once this is off; with it on, FiltroClientes gives an empty
    // text. Blank fields are passed on as they are, which the failure test uses to build a filter
    // with nothing in it.
    e.todosClientes = false;
    e.cliDesde = desde;
    e.cliHasta = hasta;
    e.cliLista = lista;
    return e;
}

// The conditions' pieces with the fixture's values.
const QString fechasL = u" L.D_FEC_ENV >= '20261201' and L.D_FEC_ENV <= '20261231'"_s;
// The same range without an alias, for the tax breakdowns, whose first member reads its table
// directly. Both ends are inclusive, so shipments of the 1st and of the 31st count.
const QString fechasSin = u" D_FEC_ENV >= '20261201' and D_FEC_ENV <= '20261231'"_s;
// Selects the rows whose customer is a single blank. Quoting both sides puts the blank between two
// quotes, so it counts in the comparison: ' ' matches, while an empty text or a code such as 00007
// does not.
const QString clienteFinal = u" and QuoteName(L.V_COD_CLI_ENV, '''') = QuoteName(' ', '''')"_s;
// The two sides differ in the branch column alone: a shipment is the customer side of the branch
// in V_COD_AGE_CARGO and the provider side of the one in V_COD_AGE_COBRA.
const QString ladoCliente = u" where "_s + fechasL + u" and L.V_COD_AGE_CARGO = '000001'"_s;
const QString ladoProveedor = u" where "_s + fechasL + u" and L.V_COD_AGE_COBRA = '000001'"_s;
// The alias varies because the summaries read CARGOS twice, as C1 and C2, while the conditions and
// breakdowns call it C.
QString fechasCargo(const char* alias)
{
    const QString a = QString::fromLatin1(alias);
    return u" "_s + a + u".D_FECHA >= '20261201' and "_s + a + u".D_FECHA <= '20261231'"_s;
}
// A charge names its shipment in one 22-character code, cut here by position counting from 1: 6
// for the charged branch, 6 for the origin, 10 for the number. So 0000010000010000000004 is branch
// 000001, origin 000001, shipment 0000000004.
QString claveCargo(const char* alias)
{
    const QString a = QString::fromLatin1(alias);
    return u" where L.V_COD_AGE_CARGO = substring("_s + a + u".V_COD_ENVIO, 1, 6) and L.V_COD_AGE_ORI = substring("_s + a
        + u".V_COD_ENVIO, 7, 6) and L.V_ALBARAN = substring("_s + a + u".V_COD_ENVIO, 13, 10)"_s;
}
// The charge's date binds both types here. A charge of type E needs nothing more, while one of
// type A also needs its shipment in LIQ_CLI, for a blank customer and with a price or incidents
// other than 0. The constant is assembled from those above, and objects of one file are
// initialised in the order they are defined, so it has to stay below them.
const QString cargosCliente = u" where C.B_ANULADO = 0 and "_s + fechasCargo("C")
    + u" and ((TC.V_TIPO = 'E') or  (TC.V_TIPO = 'A' and exists(select L.V_COD_AGE_CARGO from LIQ_CLI L"_s + claveCargo("C")
    + clienteFinal + u" and ((L.F_PRECIO <> 0) or (L.F_TOTAL_INC <> 0))))) and V_COD_AGE_SOP = '000001'"_s;
// On the provider side the charge's date binds type E alone. Type A goes by the date of the
// settled shipment, so a charge dated in November counts in December if its shipment is settled
// then; the fixture's C6 is such a charge.
const QString cargosProveedor = u" where C.B_ANULADO = 0 and (("_s + fechasCargo("C")
    + u" and TC.V_TIPO = 'E') or (TC.V_TIPO = 'A' and exists(select L.V_COD_AGE_CARGO from LIQ_PROVE L"_s + claveCargo("C")
    + u" and "_s + fechasL + u" and ((L.F_PRECIO <> 0) or (L.F_TOTAL_INC <> 0))))) and V_COD_AGE_CARGA = '000001'"_s;
const QString periodoLC = u" LC.V_MES = '12' and LC.V_ANNO = '2026'"_s;

struct CasoTexto {
    const char* nombre;
    // Called only inside compruebaTextos, so a text that fails to build is reported under the name
    // of its case.
    std::function<QString()> texto;
    QString esperado;
};

// The comparison is exact, down to double blanks, because the server refuses a summary that
// differs by a single character. A blank tidied up in an expected text is therefore a real
// difference.
void compruebaTextos(const std::vector<CasoTexto>& casos)
{
    for (const CasoTexto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(c.texto().toStdString(), c.esperado.toStdString());
    }
}

QString sql(const TextoLiquidacion& t)
{
    // EXPECT and not ASSERT, since a function that returns a value cannot use the latter. After a
    // failure the caller goes on with whatever sql holds, and its comparison fails as well. The
    // message reads fallo only when there is one.
    EXPECT_TRUE(t.valido()) << (t.fallo ? t.fallo->texto.toStdString() : std::string());
    return t.sql;
}

TEST(SentenciasLiquidacionTest, ConditionsQuoteEveryValue)
{
    // A quote in the branch and in the month shows that values are escaped and not merely wrapped:
    // 00'001 has to arrive as '00''001'. The lambdas may hold this object by reference because
    // they run before the statement ends.
    EntradaLiquidacion comilla = entrada();
    comilla.agencia = u"00'001"_s;
    comilla.mes = u"0'1"_s;
    // The list cases show how typed codes are treated: cut at the commas, trimmed and quoted, but
    // never padded, so "001, 2 ,3" gives '001', '2', '3'. The agencies filter has no leading
    // "and", since it stands alone as a table's filter.
    compruebaTextos({
        {"dates under an alias", [] { return sql(CondicionFechaEnvio(entrada(), u"L"_s)); }, fechasL},
        {"dates without alias", [] { return sql(CondicionFechaEnvio(entrada())); }, fechasSin},
        {"charge dates", [] { return sql(CondicionFechaCargo(entrada(), u"C1"_s)); }, fechasCargo("C1")},
        {"charge dates without alias", [] { return sql(CondicionFechaCargo(entrada())); },
         u" D_FECHA >= '20261201' and D_FECHA <= '20261231'"_s},
        {"fee period", [] { return sql(CondicionPeriodoCanon(entrada(), u"LC"_s)); }, periodoLC},
        {"fee period without alias", [] { return sql(CondicionPeriodoCanon(entrada())); }, u" V_MES = '12' and V_ANNO = '2026'"_s},
        {"fee period with a quote", [&] { return sql(CondicionPeriodoCanon(comilla, u"LC"_s)); },
         u" LC.V_MES = '0''1' and LC.V_ANNO = '2026'"_s},
        {"branch", [] { return CondicionAgencia(u"000001"_s, u"C1"_s, u"V_COD_AGE_SOP"_s); }, u" and C1.V_COD_AGE_SOP = '000001'"_s},
        {"branch without alias", [] { return CondicionAgencia(u"000001"_s, QString(), u"V_COD_AGE"_s); }, u" and V_COD_AGE = '000001'"_s},
        {"branch with a quote", [&] { return sql(CondicionLadoCliente(comilla)); },
         u" where "_s + fechasL + u" and L.V_COD_AGE_CARGO = '00''001'"_s},
        {"agencies filter", [] { return FiltroAgenciaSesion(u"000001"_s); }, u" V_COD = '000001'"_s},
        {"agencies filter with a quote", [] { return FiltroAgenciaSesion(u"0'1"_s); }, u" V_COD = '0''1'"_s},
        {"a list trimmed and cut", [] { return ListaClientesSQL(u"001, 2 ,3"_s); }, u"'001', '2', '3'"_s},
        {"the last code trimmed too", [] { return ListaClientesSQL(u" 001, 002 "_s); }, u"'001', '002'"_s},
        {"a code with a quote", [] { return ListaClientesSQL(u"O'B"_s); }, u"'O''B'"_s},
    });
}

TEST(SentenciasLiquidacionTest, CustomerFilterTakesTheFieldsGiven)
{
    // Left open on purpose: the expected texts add the customer filter and the closing bracket.
    // The link needs the three key columns, because a shipment number alone does not identify a
    // shipment.
    const QString existsEnvio = u" and exists(select E.V_COD_AGE_CARGO from ENVIOS E where E.V_COD_AGE_CARGO = L.V_COD_AGE_CARGO"
                                u" and E.V_COD_AGE_ORI = L.V_COD_AGE_ORI and E.V_ALBARAN = L.V_ALBARAN "_s;
    // The same search from a charge, which has no key columns of its own and so cuts them out of
    // V_COD_ENVIO.
    const QString existsCargo = u" and exists(select E.V_COD_AGE_CARGO from ENVIOS E where E.V_COD_AGE_CARGO = substring(C.V_COD_ENVIO, 1, 6)"
                                u" and E.V_COD_AGE_ORI = substring(C.V_COD_ENVIO, 7, 6) and E.V_ALBARAN = substring(C.V_COD_ENVIO, 13, 10) "_s;
    // The fields given are joined with "and", so a code has to pass the range and also be in the
    // list. The customer belongs to the shipment, hence the search in ENVIOS; collections put the
    // filter straight on E because their head already joins that table. The customer detail is cut
    // at its group by, which the next test checks in full.
    compruebaTextos({
        {"all customers", [] { return sql(FiltroClientes(entrada())); }, QString()},
        {"from only", [] { return sql(FiltroClientes(conClientes(u" 001 "_s, {}, {}))); }, u" and E.V_COD_CLI >= '001'"_s},
        {"to only", [] { return sql(FiltroClientes(conClientes({}, u"009"_s, {}))); }, u" and E.V_COD_CLI <= '009'"_s},
        {"list only", [] { return sql(FiltroClientes(conClientes({}, {}, u"001, 002"_s))); },
         u" and E.V_COD_CLI in ('001', '002')"_s},
        {"the three", [] { return sql(FiltroClientes(conClientes(u"001"_s, u"009"_s, u"O'B"_s))); },
         u" and E.V_COD_CLI >= '001' and E.V_COD_CLI <= '009' and E.V_COD_CLI in ('O''B')"_s},
        {"a from with a quote", [] { return sql(FiltroClientes(conClientes(u"a'b"_s, {}, {}))); }, u" and E.V_COD_CLI >= 'a''b'"_s},
        {"on shipments", [] { return CondicionClientesEnvios(u" and E.V_COD_CLI >= '001'"_s); },
         existsEnvio + u" and E.V_COD_CLI >= '001')"_s},
        {"on charges", [] { return CondicionClientesCargos(u" and E.V_COD_CLI >= '001'"_s); },
         existsCargo + u" and E.V_COD_CLI >= '001')"_s},
        {"on shipments, no filter", [] { return CondicionClientesEnvios(QString()); }, QString()},
        {"on charges, no filter", [] { return CondicionClientesCargos(QString()); }, QString()},
        {"detail with a list", [] { return sql(DetalleCliente(conClientes({}, {}, u"001, 002"_s))).section(u" group by"_s, 0, 0); },
         ladoCliente + clienteFinal + existsEnvio + u" and E.V_COD_CLI in ('001', '002'))"_s},
        {"collections with a from", [] { return sql(DetalleCobros(conClientes(u"001"_s, {}, {}))); },
         ladoCliente + clienteFinal + u"  and E.V_COD_CLI >= '001'"_s
             + u" order by L.V_COD_AGE_CARGO, L.D_FEC_ENV, L.V_COD_AGE_ORI, L.V_ALBARAN"_s},
        {"customer charges with a list", [] { return sql(CargosCliente(conClientes({}, {}, u"001"_s))); },
         cargosCliente + existsCargo + u" and E.V_COD_CLI in ('001'))"_s},
    });
}

TEST(SentenciasLiquidacionTest, SideConditionsAndDetailTexts)
{
    // The detail texts carry the group by that completes the head's select, so the aliases A, L,
    // TI and E used here must be ones the head defines. The heads further down define them in the
    // same way.
    const QString grupoProve = u" group by A.V_NOM, L.V_COD_AGE_COBRA, L.V_COD_AGE_CARGO, L.V_COD_AGE_ORI, L.V_ALBARAN, L.V_TIPO_ENV,"
                               u" L.V_TRANSITO, L.V_COD_TIPO_SERV, L.D_FEC_ENV, TI.F_POR, L.F_PESO_ENV, L.F_PRECIO, L.F_TOTAL_INC,"
                               u" L.F_TOTAL_IMP, E.V_COD_CLI, E.V_COD_AGE_DES, E.I_BUL, E.V_NOM_ORI, E.V_NOM_DES, E.V_POB_DES, E.V_REF,"
                               u" L.V_COD_ZONA, L.V_PLAZO, E.V_COD_TIPO_SERV"_s;
    // LPA is the group row and L its member shipments. Grouping by the columns of both keeps one
    // line per member, with its group's data repeated on it.
    const QString grupoAgrupada =
        u" group by LPA.V_ID_AGRUPACION, LPA.F_PESO, LPA.F_PESO_TAR, LPA.F_PRECIO, LPA.I_NUM_INC, LPA.F_PRECIO_INC, LPA.F_TOTAL_INC,"
        u" LPA.V_COD_TIPO_IMP, LPA.F_TOTAL_IMP, LPA.D_FEC_ENV, LPA.V_COD_AGE_COBRA, LPA.V_TIPO_ENV, LPA.V_COD_CR, LPA.V_CP, LPA.V_POB,"
        u" LPA.V_DIR, A.V_NOM, L.V_COD_AGE_COBRA, L.V_COD_AGE_CARGO, L.V_COD_AGE_ORI, L.V_ALBARAN, L.V_TIPO_ENV, L.V_TRANSITO,"
        u" L.V_COD_TIPO_SERV, L.D_FEC_ENV, TI.F_POR, L.F_PESO_ENV, L.F_PRECIO, L.F_TOTAL_INC, L.F_TOTAL_IMP, E.V_COD_CLI,"
        u" E.V_COD_AGE_DES, E.I_BUL, E.V_NOM_ORI, E.V_NOM_DES, E.V_POB_DES, E.V_REF, L.V_COD_ZONA, E.V_COD_TIPO_SERV, L.V_PLAZO,"
        u" LPA.V_TIPO_VIA, LPA.V_PISO, LPA.V_NUM"_s;
    // The provider detail and the grouped detail split the shipments between them: isnull(..., '')
    // = '' takes rows whose group is null or empty, and <> '' takes the rest. The export has
    // neither condition, so it lists both kinds. The customer fees detail adds the blank customer
    // that its plain condition lacks.
    compruebaTextos({
        {"customer side", [] { return sql(CondicionLadoCliente(entrada())); }, ladoCliente},
        {"provider side", [] { return sql(CondicionLadoProveedor(entrada())); }, ladoProveedor},
        {"customer charges", [] { return sql(CondicionCargosCliente(entrada())); }, cargosCliente},
        {"provider charges", [] { return sql(CondicionCargosProveedor(entrada())); }, cargosProveedor},
        {"customer fees", [] { return sql(CondicionCanonesCliente(entrada())); },
         u" where "_s + periodoLC + u" and LC.B_PROVEEDOR = 0  and LC.V_COD_AGE = '000001'"_s},
        {"provider fees", [] { return sql(CondicionCanonesProveedor(entrada())); },
         u" where "_s + periodoLC + u" and LC.B_PROVEEDOR = 1  and LC.V_COD_AGE = '000001'"_s},
        {"CONS_LIQ_DET_CLI", [] { return sql(DetalleCliente(entrada())); },
         ladoCliente + clienteFinal
             + u" group by A.V_NOM, L.V_COD_AGE_CARGO, L.V_COD_AGE_ORI, L.V_ALBARAN, L.V_TIPO_ENV, L.V_COD_TIPO_SERV, L.D_FEC_ENV,"
               u" TI.F_POR, L.F_PESO_ENV, L.F_PRECIO,  L.F_TOTAL_INC, L.F_TOTAL_IMP, E.V_COD_CLI, E.V_COD_AGE_DES, E.I_BUL, "
               u" L.V_COD_ZONA, Z.V_NOM, E.V_NOM_ORI, E.V_NOM_DES, E.V_POB_DES, E.V_REF, L.F_PRECIO_DIF_PESOS"_s},
        {"CONS_LIQ_DET_PROVE", [] { return sql(DetalleProveedor(entrada(), VarianteLiquidacion::Informe)); },
         ladoProveedor + u" and isnull(L.V_ID_AGRUPACION, '') = ''"_s + grupoProve},
        {"CONS_LIQ_DET_PROVE, export", [] { return sql(DetalleProveedor(entrada(), VarianteLiquidacion::Exportacion)); },
         ladoProveedor + grupoProve},
        {"CONS_LIQ_DET_PROVE_AGRUPADA", [] { return sql(DetalleProveedorAgrupada(entrada())); },
         ladoProveedor + u" and isnull(L.V_ID_AGRUPACION, '') <> ''"_s + grupoAgrupada},
        {"CONS_LIQ_DET_COBROS", [] { return sql(DetalleCobros(entrada())); },
         ladoCliente + clienteFinal + u" order by L.V_COD_AGE_CARGO, L.D_FEC_ENV, L.V_COD_AGE_ORI, L.V_ALBARAN"_s},
        {"CONS_LIQ_DET_PAGOS", [] { return sql(DetallePagos(entrada())); },
         ladoProveedor + u" order by L.V_COD_AGE_COBRA, L.D_FEC_ENV, L.V_COD_AGE_CARGO, L.V_COD_AGE_ORI, L.V_ALBARAN"_s},
        {"CONS_CARGOS_LIQ, customer", [] { return sql(CargosCliente(entrada())); }, cargosCliente},
        {"CONS_CARGOS_LIQ, provider", [] { return sql(CargosProveedor(entrada())); }, cargosProveedor},
        {"CONS_LIQ_CANONES, customer", [] { return sql(CanonesCliente(entrada())); },
         u" where "_s + periodoLC + u" and LC.B_PROVEEDOR = 0  and LC.V_COD_AGE = '000001'"
                                    u" and QuoteName(LC.V_COD_CLI, '''') = QuoteName(' ', '''')"_s},
        {"CONS_LIQ_CANONES, provider", [] { return sql(CanonesProveedor(entrada())); },
         u" where "_s + periodoLC + u" and LC.B_PROVEEDOR = 1  and LC.V_COD_AGE = '000001'"_s},
    });
}

// The summaries as the server receives them, their members joined by " union all ".
QString resumenCliente(bool informe)
{
    // The one difference in rounding between the variants: the report fixes 2 decimals, whatever
    // the currency, and the export leaves a parameter that is bound when the statement runs.
    const QString p = informe ? u"2"_s : u":I_DEC_MON"_s;
    const QString bloque = clienteFinal + u" "_s;
    QStringList m;
    // Each amount is rounded to 3 decimals before the sum and the sum once more after it, so small
    // errors in the stored doubles do not pile up. The first member also names the columns of the
    // whole union, and the later ones have to keep its order.
    m << u"select L.V_COD_AGE_CARGO, isnull(round(sum(round(L.F_PRECIO, 3) + round(L.F_PRECIO_DIF_PESOS, 3)), "_s + p
             + u"), 0) as F_TOTAL_ENV, isnull(round(sum(round(L.F_TOTAL_INC, 3)), "_s + p
             + u"), 0) as F_TOTAL_INC, 0 as F_TOTAL_COBROS, 0 as F_TOTAL_SOP_AD, 0 as F_TOTAL_SOP_EX, 0 as F_TOTAL_CANON_CLI "
               u" from LIQ_CLI L  left join AGENCIAS A on A.V_COD = L.V_COD_AGE_CARGO "_s
             + ladoCliente + bloque + u" group by L.V_COD_AGE_CARGO, A.V_COD"_s;
    // This table fills the collections column and leaves 0 in the others; the outer sum brings the
    // members' lines together in one row per branch. The report has one blank more before its
    // where, and that is part of the text.
    m << u"select L.V_COD_AGE_CARGO, 0 as F_TOTAL_ENV, 0 as F_TOTAL_INC, isnull(round(sum(round(L.F_TOTAL_COBROS, 3)), "_s + p
             + u"), 0) as F_TOTAL_COBROS, 0 as F_TOTAL_SOP_AD, 0 as F_TOTAL_SOP_EX, 0 as F_TOTAL_CANON_CLI  from LIQ_COBROS L"_s
             + (informe ? u" "_s : QString()) + ladoCliente + bloque + u" group by L.V_COD_AGE_CARGO"_s;
    // Additional charges, type A: they need a date in the range and a settled shipment with an
    // amount. Units are rounded to 2 decimals and the price to 3 before they are multiplied.
    m << u"select C1.V_COD_AGE_SOP as V_COD_AGE_CARGO, 0 as F_TOTAL_ENV, 0 as F_TOTAL_INC, 0 as F_TOTAL_COBROS,"
         u" round(sum(round(C1.F_UNIDADES, 2) * round(C1.F_PRECIO_SOP, 3)), "_s + p
             + u") as F_TOTAL_SOP_AD, 0 as F_TOTAL_SOP_EX,  0 as F_TOTAL_CANON_CLI from CARGOS C1 join TIPO_CAR TC on TC.V_COD ="
               u" C1.V_COD_TIPO_CAR and TC.V_TIPO = 'A' where "_s
             + fechasCargo("C1") + u" and C1.B_ANULADO = 0 and C1.V_COD_AGE_SOP = '000001' and exists(select L.V_COD_AGE_CARGO from LIQ_CLI L"_s
             + claveCargo("C1") + clienteFinal + u" and ((L.F_PRECIO <> 0) or (L.F_TOTAL_INC <> 0))) group by C1.V_COD_AGE_SOP"_s;
    // Extra charges, type E: the date and the branch suffice. The report leaves its sum without a
    // name, which changes nothing in the result, because a union takes its column names from the
    // first member.
    m << u"select C2.V_COD_AGE_SOP as V_COD_AGE_CARGO, 0 as F_TOTAL_ENV, 0 as F_TOTAL_INC, 0 as F_TOTAL_COBROS, 0 as F_TOTAL_SOP_AD,"
         u" round(sum(round(C2.F_UNIDADES, 2) * round(C2.F_PRECIO_SOP, 3)), "_s + p
             + (informe ? u"),"_s : u") as F_TOTAL_SOP_EX,"_s)
             + u" 0 as F_TOTAL_CANON_CLI from CARGOS C2 join TIPO_CAR TC on TC.V_COD = C2.V_COD_TIPO_CAR and TC.V_TIPO = 'E' where "_s
             + fechasCargo("C2") + u" and C2.B_ANULADO = 0 and C2.V_COD_AGE_SOP = '000001' group by C2.V_COD_AGE_SOP"_s;
    // The export has no fee member, so its fee total is 0, and it needs neither month nor year to
    // be built.
    if (informe)
        m << u"select LC.V_COD_AGE as V_COD_AGE_CARGO, 0 as F_TOTAL_ENV,  0 as F_TOTAL_INC, 0 as F_TOTAL_COBROS, 0 as F_TOTAL_SOP_AD,"
             u" 0 as F_TOTAL_SOP_EX, round(sum(round(LC.F_PRECIO, 3)), 2) as F_TOTAL_CANON_CLI from LIQ_CANONES LC where"
             u" LC.B_PROVEEDOR = 0 and "_s
                 + periodoLC + u" and LC.V_COD_AGE = '000001' and QuoteName(LC.V_COD_CLI, '''') = QuoteName(' ', '''') group by LC.V_COD_AGE"_s;
    // The closing bracket has its opening one in the server's head, which ends in "FROM (". The
    // text is therefore no statement by itself and runs only after that head.
    return m.join(u" union all "_s)
        + u") as L left join AGENCIAS A on A.V_COD = L.V_COD_AGE_CARGO group by A.V_COD, A.V_NOM, L.V_COD_AGE_CARGO order by L.V_COD_AGE_CARGO"_s;
}

QString resumenProveedor(bool informe)
{
    // The withholding percentage applies only when the branch has B_RETENCION at 1; a percentage
    // stored on a branch without it counts as 0, as with the 7 of the fixture's second branch.
    const QString caso = u" when A.B_RETENCION = 1 then isnull(A.F_RETENCION, 0) "_s;
    const QString grupo = u" group by case "_s + caso + u" else 0  end, L.V_COD_AGE_COBRA, A.V_COD"_s;
    QStringList m;
    // No condition on V_ID_AGRUPACION here, so shipments inside a group count in this member and
    // again through their group row in the next. The run test expects exactly that sum.
    m << u"select case  when A.B_RETENCION = 1 then isnull(A.F_RETENCION, 0)  else 0  end as F_RETENCION, L.V_COD_AGE_COBRA, "
         u" isnull(round(sum(round(L.F_PRECIO, 3)), :I_DEC_MON), 0) as F_TOTAL_ENV, isnull(round(sum(round(L.F_TOTAL_INC, 3)),"
         u" :I_DEC_MON), 0) as F_TOTAL_INC, 0 as F_TOTAL_PAGOS, 0 as F_TOTAL_REP_AD, 0 as F_TOTAL_REP_EX, 0 as F_TOTAL_CANON_PROVE"
         u" from LIQ_PROVE L  left join AGENCIAS A  on A.V_COD = L.V_COD_AGE_COBRA "_s
             + ladoProveedor + grupo;
    // The group rows. The report reads the withholding from the agency and groups by it, while the
    // export writes a plain 0 and groups by the branch alone.
    m << (informe ? u"select case "_s + caso + u" else 0  end as F_RETENCION,"_s : u"select 0 as F_RETENCION,"_s)
             + u" L.V_COD_AGE_COBRA,  isnull(round(sum(round(L.F_PRECIO, 3)), :I_DEC_MON), 0) as F_TOTAL_ENV,"
               u" isnull(round(sum(round(L.F_TOTAL_INC, 3)), :I_DEC_MON), 0) as F_TOTAL_INC, 0 as F_TOTAL_PAGOS, 0 as F_TOTAL_REP_AD,"
               u" 0 as F_TOTAL_REP_EX, 0 as F_TOTAL_CANON_PROVE from LIQ_PROVE_AGRUPADA L  left join AGENCIAS A  on A.V_COD ="
               u" L.V_COD_AGE_COBRA "_s
             + ladoProveedor + (informe ? grupo : u" group by L.V_COD_AGE_COBRA, A.V_COD"_s);
    m << u"select 0 as F_RETENCION, L.V_COD_AGE_COBRA,  0 as F_TOTAL_ENV, 0 as F_TOTAL_INC,"
         u" isnull(round(sum(round(L.F_TOTAL_PAGOS, 3)), :I_DEC_MON), 0) as F_TOTAL_PAGOS, 0 as F_TOTAL_REP_AD, 0 as F_TOTAL_REP_EX,"
         u" 0 as F_TOTAL_CANON_PROVE from LIQ_PAGOS L "_s
             + ladoProveedor + u" group by L.V_COD_AGE_COBRA"_s;
    // These charges keep a fixed 2 decimals in both variants, while the other provider amounts
    // follow the currency. There is also no condition on the charge's date: the shipment's date
    // decides.
    m << u"select 0 as F_RETENCION, C1.V_COD_AGE_CARGA as V_COD_AGE_COBRA, 0 as F_TOTAL_ENV, 0 as F_TOTAL_INC, 0 as F_TOTAL_PAGOS,"
         u" round(sum(round(C1.F_UNIDADES, 2) * round(C1.F_PRECIO_REP, 3)), 2) as F_TOTAL_REP_AD, 0 as F_TOTAL_REP_EX,  0 as"
         u" F_TOTAL_CANON_PROVE from CARGOS C1 join TIPO_CAR TC   on TC.V_COD = C1.V_COD_TIPO_CAR   and TC.V_TIPO = 'A' where"
         u" C1.B_ANULADO = 0 and C1.V_COD_AGE_CARGA = '000001' and exists(select L.V_COD_AGE_CARGO from LIQ_PROVE L"_s
             + claveCargo("C1") + u" and "_s + fechasL + u" and ((L.F_PRECIO <> 0) or (L.F_TOTAL_INC <> 0))) group by C1.V_COD_AGE_CARGA"_s;
    // Extra charges go by their own date and round with the currency: 3.333 is 3.33 at 2 decimals
    // and 3 at 0.
    m << u"select 0 as F_RETENCION, C2.V_COD_AGE_CARGA as V_COD_AGE_COBRA, 0 as F_TOTAL_ENV, 0 as F_TOTAL_INC, 0 as F_TOTAL_PAGOS,"
         u" 0 as F_TOTAL_REP_AD, round(sum(round(C2.F_UNIDADES, 2) * round(C2.F_PRECIO_REP, 3)), :I_DEC_MON) as F_TOTAL_REP_EX, "
         u" 0 as F_TOTAL_CANON_PROVE from CARGOS C2 join TIPO_CAR TC on TC.V_COD = C2.V_COD_TIPO_CAR and TC.V_TIPO = 'E' where "_s
             + fechasCargo("C2") + u" and C2.B_ANULADO = 0 and C2.V_COD_AGE_CARGA = '000001' group by C2.V_COD_AGE_CARGA"_s;
    // As on the customer side, the fees are in the report alone. Here the blank customer is not
    // asked for, and the rounding follows the currency.
    if (informe)
        m << u"select 0 as F_RETENCION, LC.V_COD_AGE as V_COD_AGE_COBRA, 0 as F_TOTAL_ENV,  0 as F_TOTAL_INC, 0 as F_TOTAL_PAGOS,"
             u" 0 as F_TOTAL_REP_AD, 0 as F_TOTAL_REP_EX, round(sum(round(LC.F_PRECIO, 3)), :I_DEC_MON) as F_TOTAL_CANON_PROVE"
             u" from LIQ_CANONES LC where LC.B_PROVEEDOR = 1 and "_s
                 + periodoLC + u" and LC.V_COD_AGE = '000001' group by LC.V_COD_AGE"_s;
    // The withholding expression comes back in the outer group by, where the head selects it. The
    // report has a blank before "case" that the export has not.
    return m.join(u" union all "_s) + u") as L left join AGENCIAS A on A.V_COD = L.V_COD_AGE_COBRA group by A.V_COD, A.V_NOM, "_s
        + (informe ? u" case "_s : u"case "_s) + caso + u" else 0  end, L.V_COD_AGE_COBRA order by L.V_COD_AGE_COBRA"_s;
}

QString desgloseCliente()
{
    // Ends at the type so that both charge members can share it; the literal 'A' or 'E' and the
    // rest of the condition are added below.
    const QString cargos = u" select C.V_COD_AGE_SOP as V_COD_AGE, C.V_COD_TIPO_IMP, isnull(round(sum(round(C.F_UNIDADES, 2) *"
                           u" round(C.F_PRECIO_SOP, 3)), 2), 0) as F_TOTAL from CARGOS C join TIPO_CAR TC on TC.V_COD ="
                           u" C.V_COD_TIPO_CAR and TC.V_TIPO = "_s;
    // Begins in the middle of the union's first member, whose select is in the server's head. The
    // member of type E does not filter by branch, so charges of others enter the union, and the
    // outer condition on P.V_COD_AGE removes them. A row without a tax type is given one whose
    // F_POR is 0, so it appears under 0 instead of under no rate.
    return u" where "_s + fechasSin
        + u" and V_COD_AGE_CARGO = '000001' and QuoteName(V_COD_CLI_ENV, '''') = QuoteName(' ', '''') group by V_COD_AGE_CARGO,"
          u" V_COD_TIPO_IMP union all"_s
        + cargos + u"'A' where C.B_ANULADO = 0 and "_s + fechasCargo("C") + u" and exists(select L.V_COD_AGE_CARGO from LIQ_CLI L"_s
        + claveCargo("C") + clienteFinal
        + u" and ((L.F_PRECIO <> 0) or (L.F_TOTAL_INC <> 0))) and C.V_COD_AGE_SOP = '000001' group by C.V_COD_AGE_SOP, C.V_COD_TIPO_IMP"
          u" union all"_s
        + cargos + u"'E' where C.B_ANULADO = 0 and "_s + fechasCargo("C")
        + u" group by C.V_COD_AGE_SOP, C.V_COD_TIPO_IMP union all select V_COD_AGE as V_COD_AGE, V_COD_TIPO_IMP,"
          u" isnull(round(sum(round(F_PRECIO, 3)), 2), 0) as F_TOTAL from LIQ_CANONES where B_PROVEEDOR = 0 and"
          u" QuoteName(V_COD_CLI, '''') = QuoteName(' ', '''') and  V_MES = '12' and V_ANNO = '2026' and V_COD_AGE = '000001' group"
          u" by V_COD_AGE, V_COD_TIPO_IMP) as P left join AGENCIAS A on A.V_COD = P.V_COD_AGE left join TIPO_IMP TI on TI.V_COD ="
          u" isnull(P.V_COD_TIPO_IMP, (select top 1 V_COD from TIPO_IMP where F_POR = 0)) where P.V_COD_AGE = '000001' group by"
          u" P.V_COD_AGE, A.V_COD, A.V_NOM, TI.F_POR order by P.V_COD_AGE, TI.F_POR"_s;
}

// Here a grouped shipment counts once: the first member leaves out the rows that belong to a
// group, and LIQ_PROVE_AGRUPADA brings their amount in. The summary counts both. Charges take the
// tax type of their provider side, V_COD_TIPO_IMP_REP, where the customer breakdown takes
// V_COD_TIPO_IMP.
QString desgloseProveedor()
{
    return u" where "_s + fechasSin
        + u" and isnull(V_ID_AGRUPACION, '') = ''  and V_COD_AGE_COBRA = '000001' group by V_COD_AGE_COBRA, V_COD_TIPO_IMP union all"
          u" select V_COD_AGE_COBRA as V_COD_AGE, V_COD_TIPO_IMP, isnull(round(sum(round(F_PRECIO, 3) + round(F_TOTAL_INC, 3)), 2), 0)"
          u" as F_TOTAL from LIQ_PROVE_AGRUPADA where "_s
        + fechasSin
        + u" and V_COD_AGE_COBRA = '000001' group by V_COD_AGE_COBRA, V_COD_TIPO_IMP union all select C.V_COD_AGE_CARGA as V_COD_AGE,"
          u" C.V_COD_TIPO_IMP_REP as V_COD_TIPO_IMP,   isnull(round(sum(round(C.F_UNIDADES, 2) * round(C.F_PRECIO_REP, 3)), 2), 0) as"
          u" F_TOTAL from CARGOS C join TIPO_CAR TC   on TC.V_COD = C.V_COD_TIPO_CAR   and TC.V_TIPO = 'A' where C.B_ANULADO = 0 and"
          u" C.V_COD_AGE_CARGA = '000001'   and exists(select L.V_COD_AGE_CARGO from LIQ_PROVE L"_s
        + claveCargo("C") + u" and "_s + fechasL
        + u" and ((L.F_PRECIO <> 0) or (L.F_TOTAL_INC <> 0))) group by C.V_COD_AGE_CARGA, C.V_COD_TIPO_IMP_REP union all select"
          u" C.V_COD_AGE_CARGA as V_COD_AGE, C.V_COD_TIPO_IMP_REP as V_COD_TIPO_IMP, isnull(round(sum(round(C.F_UNIDADES, 2) *"
          u" round(C.F_PRECIO_REP, 3)), 2), 0) as F_TOTAL from CARGOS C join TIPO_CAR TC on TC.V_COD = C.V_COD_TIPO_CAR and"
          u" TC.V_TIPO = 'E' where C.B_ANULADO = 0 and "_s
        + fechasCargo("C")
        + u" group by C.V_COD_AGE_CARGA, C.V_COD_TIPO_IMP_REP union all select V_COD_AGE as V_COD_AGE, V_COD_TIPO_IMP,"
          u" isnull(round(sum(round(F_PRECIO, 3)), 2), 0) as F_TOTAL from LIQ_CANONES where B_PROVEEDOR = 1 and  V_MES = '12' and"
          u" V_ANNO = '2026' and V_COD_AGE = '000001' group by V_COD_AGE, V_COD_TIPO_IMP) as P left join AGENCIAS A on A.V_COD ="
          u" P.V_COD_AGE left join TIPO_IMP TI on TI.V_COD = isnull(P.V_COD_TIPO_IMP, (select top 1 V_COD from TIPO_IMP where F_POR ="
          u" 0)) where P.V_COD_AGE = '000001' group by P.V_COD_AGE, A.V_COD, A.V_NOM, TI.F_POR order by P.V_COD_AGE, TI.F_POR"_s;
}

TEST(SentenciasLiquidacionTest, SummaryStatementsAndTaxBreakdowns)
{
    compruebaTextos({
        {"customer summary", [] { return sql(ResumenCliente(entrada(), VarianteLiquidacion::Informe)); }, resumenCliente(true)},
        {"customer summary, export", [] { return sql(ResumenCliente(entrada(), VarianteLiquidacion::Exportacion)); },
         resumenCliente(false)},
        {"provider summary", [] { return sql(ResumenProveedor(entrada(), VarianteLiquidacion::Informe)); }, resumenProveedor(true)},
        {"provider summary, export", [] { return sql(ResumenProveedor(entrada(), VarianteLiquidacion::Exportacion)); },
         resumenProveedor(false)},
        {"customer tax breakdown", [] { return sql(DesgloseImpuestosCliente(entrada())); }, desgloseCliente()},
        {"provider tax breakdown", [] { return sql(DesgloseImpuestosProveedor(entrada())); }, desgloseProveedor()},
    });
}

struct CasoFallo {
    const char* nombre;
    std::function<TextoLiquidacion(const EntradaLiquidacion&)> texto;
    // The three flags say which missing input must stop the text. False is checked as well: the
    // text has to stay valid without that input.
    bool fechas;
    bool periodo;
    bool clientes;
};

// Which inputs each text needs: an empty date edit, fee period or customer filter keeps it unsent.
TEST(SentenciasLiquidacionTest, AFailedPieceLeavesNoText)
{
    const auto informe = VarianteLiquidacion::Informe;
    const auto exportacion = VarianteLiquidacion::Exportacion;
    // The flags follow what each text contains. An export summary has no fees and so does without
    // the period, the fee details have no dates, and the customer filter matters to the customer
    // detail, the collections and the customer charges alone.
    const std::vector<CasoFallo> casos = {
        {"customer summary", [&](const auto& e) { return ResumenCliente(e, informe); }, true, true, false},
        {"customer summary, export", [&](const auto& e) { return ResumenCliente(e, exportacion); }, true, false, false},
        {"provider summary", [&](const auto& e) { return ResumenProveedor(e, informe); }, true, true, false},
        {"provider summary, export", [&](const auto& e) { return ResumenProveedor(e, exportacion); }, true, false, false},
        {"customer tax", [](const auto& e) { return DesgloseImpuestosCliente(e); }, true, true, false},
        {"provider tax", [](const auto& e) { return DesgloseImpuestosProveedor(e); }, true, true, false},
        {"customer detail", [](const auto& e) { return DetalleCliente(e); }, true, false, true},
        {"provider detail", [&](const auto& e) { return DetalleProveedor(e, informe); }, true, false, false},
        {"grouped detail", [](const auto& e) { return DetalleProveedorAgrupada(e); }, true, false, false},
        {"collections", [](const auto& e) { return DetalleCobros(e); }, true, false, true},
        {"payments", [](const auto& e) { return DetallePagos(e); }, true, false, false},
        {"customer charges", [](const auto& e) { return CargosCliente(e); }, true, false, true},
        {"provider charges", [](const auto& e) { return CargosProveedor(e); }, true, false, false},
        {"customer fees", [](const auto& e) { return CanonesCliente(e); }, false, true, false},
        {"provider fees", [](const auto& e) { return CanonesProveedor(e); }, false, true, false},
    };
    for (const CasoFallo& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The full input must work first; otherwise the failures below could come from something
        // other than the field taken away.
        EXPECT_TRUE(c.texto(entrada()).valido());
        // One date is emptied at a time, on a fresh copy, so campo has to name the very edit that
        // is empty and not just report a failure.
        for (const auto& [campo, vaciaDesde] : {std::pair{CampoLiquidacion::Desde, true}, std::pair{CampoLiquidacion::Hasta, false}}) {
            EntradaLiquidacion e = entrada();
            (vaciaDesde ? e.desde : e.hasta) = QDate();
            const TextoLiquidacion t = c.texto(e);
            EXPECT_EQ(t.valido(), !c.fechas);
            if (c.fechas) {
                // A failed text holds no partial statement that a caller could send by mistake.
                EXPECT_TRUE(t.sql.isEmpty());
                EXPECT_EQ(t.fallo->texto, u"Debe indicar un rango de fechas"_s);
                EXPECT_EQ(t.fallo->titulo, u"Información"_s);
                EXPECT_EQ(t.fallo->campo, campo);
            }
        }
        // The same for the fee period, month first and year next, each with the other still filled
        // in.
        for (const auto& [campo, vaciaMes] : {std::pair{CampoLiquidacion::Mes, true}, std::pair{CampoLiquidacion::Anno, false}}) {
            EntradaLiquidacion e = entrada();
            (vaciaMes ? e.mes : e.anno).clear();
            const TextoLiquidacion t = c.texto(e);
            EXPECT_EQ(t.valido(), !c.periodo);
            if (c.periodo) {
                EXPECT_TRUE(t.sql.isEmpty());
                EXPECT_TRUE(t.fallo->texto.isEmpty()) << "an empty period fails without a message";
                EXPECT_EQ(t.fallo->campo, campo);
            }
        }
        // Blanks count as nothing typed: with the filter on and only spaces in its fields the text
        // must fail. Texts that do not filter by customer ignore this and stay valid.
        const TextoLiquidacion sinFiltro = c.texto(conClientes(u"  "_s, {}, u" "_s));
        EXPECT_EQ(sinFiltro.valido(), !c.clientes);
        if (c.clientes) {
            EXPECT_EQ(sinFiltro.fallo->texto, u"Debe rellenar al menos un campo en el filtro de clientes"_s);
            EXPECT_EQ(sinFiltro.fallo->titulo, u"Error"_s);
            EXPECT_EQ(sinFiltro.fallo->campo, CampoLiquidacion::Clientes);
        }
    }
}

// SQLite with the server's functions: its decimal round and sum, QuoteName.
void quoteName(sqlite3_context* context, int, sqlite3_value** values)
{
    // Null stays null, so a comparison with it is not true and a row without a customer is not
    // taken for one with a blank.
    if (sqlite3_value_type(values[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(values[0])));
    const QString quote = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(values[1])));
    // Doubles the quotes inside and then wraps the text: O'B becomes 'O''B', and a single blank
    // becomes a blank between quotes.
    const QByteArray out = (quote + text.replace(quote, quote + quote) + quote).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because out ends with this
    // function.
    sqlite3_result_text(context, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

double dia(int y, int m, int d)
{
    // Dates are stored as the number of days since 30 December 1899, so 1 January 1900 is 2 and
    // consecutive days differ by 1.
    return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d)));
}

// A database in memory with the fixture's rows, which rows() queries as the server would: a head,
// then the text passed through the server's dialect. An instance owns its connection and is meant
// to live as a local of one test, not to be copied.
class BaseLiquidacion {
public:
    BaseLiquidacion()
    {
        sqlite3_open(":memory:", &m_db);
        // The functions go in before any statement is prepared, since SQLite looks them up by name
        // at that point. QUOTENAME is found whatever the case of its letters, so the QuoteName of
        // the texts reaches it.
        server::addDecimalFunctions(m_db);
        sqlite3_create_function(m_db, "QUOTENAME", 2, SQLITE_UTF8, nullptr, &quoteName, nullptr, nullptr);
        // insert() fills columns from the left, so the order of the columns matters: those the
        // fixture gives come first, and the ones at the end exist because a group by or a join
        // names them. A new column belongs at the end of its table.
        exec(R"(
CREATE TABLE AGENCIAS (V_COD TEXT, V_NOM TEXT, B_RETENCION INTEGER, F_RETENCION REAL);
CREATE TABLE TIPO_IMP (V_COD TEXT, F_POR REAL);
CREATE TABLE TIPO_CAR (V_COD TEXT, V_TIPO TEXT);
CREATE TABLE ZONAS (V_COD TEXT, V_NOM TEXT);
CREATE TABLE ENVIOS (V_COD_AGE_CARGO TEXT, V_COD_AGE_ORI TEXT, V_ALBARAN TEXT, V_COD_CLI TEXT, V_COD_AGE_DES TEXT, I_BUL INTEGER,
  V_NOM_ORI TEXT, V_NOM_DES TEXT, V_POB_DES TEXT, V_REF TEXT, V_COD_TIPO_SERV TEXT);
CREATE TABLE LIQ_CLI (V_COD_AGE_CARGO TEXT, V_COD_AGE_ORI TEXT, V_ALBARAN TEXT, D_FEC_ENV REAL, F_PRECIO REAL,
  F_PRECIO_DIF_PESOS REAL, F_TOTAL_INC REAL, V_COD_CLI_ENV TEXT, V_COD_TIPO_IMP TEXT, V_TIPO_ENV TEXT, V_COD_TIPO_SERV TEXT,
  F_PESO_ENV REAL, F_TOTAL_IMP REAL, V_COD_ZONA TEXT);
CREATE TABLE LIQ_COBROS (V_COD_AGE_CARGO TEXT, V_COD_AGE_ORI TEXT, V_ALBARAN TEXT, D_FEC_ENV REAL, F_TOTAL_COBROS REAL, V_COD_CLI_ENV TEXT);
CREATE TABLE LIQ_PROVE (V_COD_AGE_COBRA TEXT, V_COD_AGE_CARGO TEXT, V_COD_AGE_ORI TEXT, V_ALBARAN TEXT, D_FEC_ENV REAL, F_PRECIO REAL,
  F_TOTAL_INC REAL, V_ID_AGRUPACION TEXT, V_COD_TIPO_IMP TEXT, V_TIPO_ENV TEXT, V_TRANSITO TEXT, V_COD_TIPO_SERV TEXT, F_PESO_ENV REAL,
  F_TOTAL_IMP REAL, V_COD_ZONA TEXT, V_PLAZO TEXT);
CREATE TABLE LIQ_PROVE_AGRUPADA (V_ID_AGRUPACION TEXT, V_COD_AGE_COBRA TEXT, D_FEC_ENV REAL, F_PRECIO REAL, F_TOTAL_INC REAL,
  V_COD_TIPO_IMP TEXT, F_PESO REAL, F_PESO_TAR REAL, I_NUM_INC INTEGER, F_PRECIO_INC REAL, F_TOTAL_IMP REAL, V_TIPO_ENV TEXT,
  V_COD_CR TEXT, V_CP TEXT, V_POB TEXT, V_DIR TEXT, V_TIPO_VIA TEXT, V_PISO TEXT, V_NUM TEXT);
CREATE TABLE LIQ_PAGOS (V_COD_AGE_COBRA TEXT, D_FEC_ENV REAL, F_TOTAL_PAGOS REAL, V_COD_AGE_CARGO TEXT, V_COD_AGE_ORI TEXT, V_ALBARAN TEXT);
CREATE TABLE LIQ_CANONES (V_COD_AGE TEXT, V_MES TEXT, V_ANNO TEXT, F_PRECIO REAL, V_COD_TIPO_IMP TEXT, B_PROVEEDOR INTEGER, V_COD_CLI TEXT);
CREATE TABLE CARGOS (V_COD TEXT, V_COD_ENVIO TEXT, V_COD_TIPO_CAR TEXT, D_FECHA REAL, B_ANULADO INTEGER, V_COD_AGE_SOP TEXT,
  V_COD_AGE_CARGA TEXT, F_UNIDADES REAL, F_PRECIO_SOP REAL, F_PRECIO_REP REAL, V_COD_TIPO_IMP TEXT, V_COD_TIPO_IMP_REP TEXT);
INSERT INTO AGENCIAS VALUES ('000001', 'Agencia Uno', 1, 15), ('000002', 'Agencia Dos', 0, 7);
INSERT INTO TIPO_IMP VALUES ('21', 21), ('00', 0);
INSERT INTO TIPO_CAR VALUES ('RET', 'A'), ('MAN', 'E');
INSERT INTO ZONAS VALUES ('Z1', 'Centro');
INSERT INTO ENVIOS (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, V_COD_CLI) VALUES ('000001', '000001', '0000000001', '001'), ('000001', '000001', '0000000002', 'O''B'),
  ('000001', '000002', '0000000003', '002'), ('000001', '000001', '0000000004', '003'),
  ('000002', '000002', '0000000010', '004'), ('000002', '000002', '0000000011', '004');
)");
        // Customer side: three rows of 33.335 (one with a weight difference), a final customer's,
        // one of November and one of another branch.
        insert(u"LIQ_CLI"_s, {{s("000001"), s("000001"), s("0000000001"), dia(2026, 12, 5), 33.335, 0.0, 1.5, s(" "), s("21")},
                              {s("000001"), s("000001"), s("0000000002"), dia(2026, 12, 10), 33.335, 0.5, 0.0, s(" "), {}},
                              {s("000001"), s("000002"), s("0000000003"), dia(2026, 12, 20), 33.335, 0.0, 0.0, s(" "), s("21")},
                              {s("000001"), s("000001"), s("0000000004"), dia(2026, 12, 11), 50.0, 0.0, 0.0, s("00007"), {}},
                              {s("000001"), s("000001"), s("0000000005"), dia(2026, 11, 30), 99.0, 0.0, 0.0, s(" "), {}},
                              {s("000002"), s("000002"), s("0000000006"), dia(2026, 12, 5), 77.0, 0.0, 0.0, s(" "), {}}});
        // 12.345 and 0.005 make exactly 12.35. The 5.0 has customer 00007, and a total of 17.35
        // would mean that the blank-customer condition was lost.
        insert(u"LIQ_COBROS"_s, {{s("000001"), s("000001"), s("0000000001"), dia(2026, 12, 5), 12.345, s(" ")},
                                 {s("000001"), s("000001"), s("0000000002"), dia(2026, 12, 6), 0.005, s(" ")},
                                 {s("000001"), s("000001"), s("0000000004"), dia(2026, 12, 6), 5.0, s("00007")}});
        // Provider side: a row and a grouped member whose group row equals their sum member for
        // member, a payment of 0.1 and one of 0.2.
        insert(u"LIQ_PROVE"_s, {{s("000001"), s("000002"), s("000002"), s("0000000010"), dia(2026, 12, 12), 20.5, 0.255, {}, s("21")},
                                {s("000001"), s("000002"), s("000002"), s("0000000011"), dia(2026, 12, 13), 7.25, 0.0, s("G1"), s("21")},
                                {s("000002"), s("000001"), s("000001"), s("0000000001"), dia(2026, 12, 13), 9.0, 0.0, {}, {}}});
        // 27.75 is 20.5 plus 7.25, and 0.255 is the incidents of the ungrouped row. An equal line
        // on purpose: a plain union would drop one of two equal members, while "union all" keeps
        // both.
        insert(u"LIQ_PROVE_AGRUPADA"_s, {{s("G1"), s("000001"), dia(2026, 12, 13), 27.75, 0.255, s("21")}});
        // Only the first three columns are given, so the shipment's key is null; the payments
        // detail still lists the rows, since it needs the date and the branch alone.
        insert(u"LIQ_PAGOS"_s, {{s("000001"), dia(2026, 12, 3), 0.1}, {s("000001"), dia(2026, 12, 4), 0.2}});
        // 100 and 20.125 are the customer fees that count: 120.125, or 120.13 at 2 decimals. The
        // others each miss by one thing: customer 00007, the provider flag, and month 11.
        insert(u"LIQ_CANONES"_s, {{s("000001"), s("12"), s("2026"), 100.0, s("21"), 0, s(" ")},
                                  {s("000001"), s("12"), s("2026"), 20.125, {}, 0, s(" ")},
                                  {s("000001"), s("12"), s("2026"), 9.0, {}, 0, s("00007")},
                                  {s("000001"), s("12"), s("2026"), 15.5, {}, 1, s(" ")},
                                  {s("000001"), s("11"), s("2026"), 1000.0, {}, 0, s(" ")}});
        // Charges: borne by the branch, an additional one of a settled shipment, one of a final
        // customer's shipment, an extra one, a cancelled one; charged by it, an extra one and an
        // additional one dated outside the range whose shipment is settled inside it.
        insert(u"CARGOS"_s,
               {{s("C1"), s("0000010000010000000001"), s("RET"), dia(2026, 12, 7), 0, s("000001"), s("000002"), 1.0, 2.5, 2.0, s("21"), {}},
                {s("C2"), s("0000010000010000000004"), s("RET"), dia(2026, 12, 7), 0, s("000001"), s("000002"), 1.0, 8.0, 8.0, {}, {}},
                {s("C3"), s("0000010000010000000002"), s("MAN"), dia(2026, 12, 8), 0, s("000001"), s("000002"), 2.0, 1.255, 1.0, {}, {}},
                {s("C4"), s("0000010000010000000002"), s("MAN"), dia(2026, 12, 8), 1, s("000001"), s("000002"), 1.0, 50.0, 50.0, {}, {}},
                {s("C5"), s("0000010000010000000003"), s("MAN"), dia(2026, 12, 9), 0, s("000002"), s("000001"), 1.0, 3.0, 3.333, {}, {}},
                {s("C6"), s("0000020000020000000010"), s("RET"), dia(2026, 11, 15), 0, s("000002"), s("000001"), 1.0, 4.0, 4.005, {}, s("21")}});
    }
    // sqlite3_close does not close a connection with statements still open, which is why insert()
    // and rows() finalize theirs before they return.
    ~BaseLiquidacion() { sqlite3_close(m_db); }

    using Valor = std::variant<std::monostate, QString, double, int>;
    // Gives a Valor, so texts, doubles and ints can stand in one braced row. A bare {} becomes the
    // variant's first alternative, std::monostate, which is stored as null.
    static Valor s(const char* text) { return QString::fromUtf8(text); }

    void insert(const QString& table, const std::vector<std::vector<Valor>>& rows)
    {
        for (const auto& row : rows) {
            // The row gives the table's first columns; the others stay null.
            QStringList names;
            QStringList marks;
            // Prepared but never stepped: it is there only to give the table's column names in
            // order. The names are copied into QStrings before finalize, after which SQLite's own
            // pointers are no longer valid.
            sqlite3_stmt* probe = prepare(u"SELECT * FROM "_s + table);
            for (size_t i = 0; i < row.size(); ++i) {
                names << QString::fromUtf8(sqlite3_column_name(probe, int(i)));
                marks << u"?"_s;
            }
            sqlite3_finalize(probe);
            sqlite3_stmt* st = prepare(u"INSERT INTO "_s + table + u" ("_s + names.join(u", "_s) + u") VALUES ("_s + marks.join(u", "_s) + u")"_s);
            for (size_t i = 0; i < row.size(); ++i) {
                // Parameters count from 1, the row's values from 0.
                const int k = int(i) + 1;
                // The type decides how the value is bound. The UTF-8 copy of a text is a
                // temporary, so it has to be bound with SQLITE_TRANSIENT.
                if (const auto* t = std::get_if<QString>(&row[i]))
                    sqlite3_bind_text(st, k, t->toUtf8().constData(), -1, SQLITE_TRANSIENT);
                else if (const auto* d = std::get_if<double>(&row[i]))
                    sqlite3_bind_double(st, k, *d);
                else if (const auto* n = std::get_if<int>(&row[i]))
                    sqlite3_bind_int(st, k, *n);
                else
                    sqlite3_bind_null(st, k);
            }
            EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(m_db);
            sqlite3_finalize(st);
        }
    }

    // Each row's columns as texts joined by "|" (reals as SQLite prints them), the rows in order.
    QStringList rows(const QString& head, const QString& text, int decimales = 2)
    {
        // Only the text goes through the dialect; the heads are already written for SQLite, with
        // ifnull where the texts say isnull.
        const QString statement = head + server::sqliteFragment(text);
        sqlite3_stmt* st = prepare(statement);
        // prepare() has already recorded the failure. The words returned match no expected row, so
        // the case fails as well and no null statement is stepped.
        if (!st)
            return {u"no statement"_s};
        // The index is 0 when the text does not name the parameter, as with the details, the tax
        // breakdowns and the customer report. A name used several times has one index, so a single
        // bind serves them all.
        const int param = sqlite3_bind_parameter_index(st, ":I_DEC_MON");
        if (param > 0)
            sqlite3_bind_int(st, param, decimales);
        QStringList out;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QStringList row;
            // A real prints with a decimal point and an integer without: a rounded 101 appears as
            // 101.0, while a column that is 0 in every member appears as 0. The expected rows
            // depend on that difference.
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                row << (sqlite3_column_type(st, i) == SQLITE_NULL ? u"null"_s
                                                                  : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
            out << row.join(u'|');
        }
        // The loop also ends on an error, and the rows read until then could pass for a full
        // answer.
        EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(m_db);
        sqlite3_finalize(st);
        return out;
    }

private:
    // The caller finalizes the statement it gets. On failure the result is null, and the message
    // shows the whole SQL, since the text joined from head and fragment stands nowhere else.
    sqlite3_stmt* prepare(const QString& text)
    {
        sqlite3_stmt* st = nullptr;
        const QByteArray utf8 = text.toUtf8();
        if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(m_db) << "\n" << utf8.constData();
            return nullptr;
        }
        return st;
    }
    void exec(const char* text)
    {
        char* error = nullptr;
        // ASSERT leaves only this function, so the constructor carries on with its inserts after a
        // failed script.
        ASSERT_EQ(sqlite3_exec(m_db, text, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    }

    sqlite3* m_db = nullptr;
};

// Heads as the server's definitions give them.
const QString cabezaResCli = u"SELECT A.V_COD, A.V_NOM, L.V_COD_AGE_CARGO, sum(L.F_TOTAL_ENV), sum(L.F_TOTAL_INC), sum(L.F_TOTAL_COBROS),"
                             u" sum(L.F_TOTAL_SOP_AD), sum(L.F_TOTAL_SOP_EX), sum(L.F_TOTAL_CANON_CLI) FROM ("_s;
// Two open ends to match: the bracket after FROM, closed by the text's ") as L", and the
// withholding expression, which has to be the one the text groups by.
const QString cabezaResProve = u"SELECT A.V_COD, CASE WHEN A.B_RETENCION = 1 THEN ifnull(A.F_RETENCION, 0) ELSE 0 END,"
                               u" L.V_COD_AGE_COBRA, sum(L.F_TOTAL_ENV), sum(L.F_TOTAL_INC), sum(L.F_TOTAL_PAGOS), sum(L.F_TOTAL_REP_AD),"
                               u" sum(L.F_TOTAL_REP_EX), sum(L.F_TOTAL_CANON_PROVE) FROM ("_s;
// The head already contains the first member as far as its table name, which is why the breakdown
// text begins with " where". This member rounds the three amounts to 3 decimals, adds them and
// rounds the sum to 2.
const QString cabezaDesgCli = u"SELECT A.V_COD, TI.F_POR, sum(P.F_TOTAL) FROM (select V_COD_AGE_CARGO as V_COD_AGE, V_COD_TIPO_IMP,"
                              u" ifnull(round(sum(round(F_PRECIO, 3) + round(F_PRECIO_DIF_PESOS, 3) + round(F_TOTAL_INC, 3)), 2), 0)"
                              u" as F_TOTAL from LIQ_CLI"_s;
const QString cabezaDesgProve = u"SELECT A.V_COD, TI.F_POR, sum(P.F_TOTAL) FROM (select V_COD_AGE_COBRA as V_COD_AGE, V_COD_TIPO_IMP,"
                                u" ifnull(round(sum(round(F_PRECIO, 3) + round(F_TOTAL_INC, 3)), 2), 0) as F_TOTAL from LIQ_PROVE"_s;
// A left join, so a settled row without its shipment still appears, with nulls. The customer
// filter is what demands the shipment.
const QString envioL = u" LEFT JOIN ENVIOS E ON E.V_COD_AGE_CARGO = L.V_COD_AGE_CARGO AND E.V_COD_AGE_ORI = L.V_COD_AGE_ORI"
                       u" AND E.V_ALBARAN = L.V_ALBARAN"_s;
const QString tipoL = u" LEFT JOIN TIPO_IMP TI ON TI.V_COD = coalesce(L.V_COD_TIPO_IMP, '00')"_s;
// Z is defined here because the customer detail groups by Z.V_NOM, which the provider details do
// not.
const QString cabezaDetCli = u"SELECT L.V_ALBARAN, E.V_COD_CLI FROM LIQ_CLI L LEFT JOIN AGENCIAS A ON A.V_COD = L.V_COD_AGE_CARGO"_s
    + envioL + tipoL + u" LEFT JOIN ZONAS Z ON Z.V_COD = L.V_COD_ZONA"_s;
const QString cabezaDetProve = u"SELECT L.V_ALBARAN FROM LIQ_PROVE L LEFT JOIN AGENCIAS A ON A.V_COD = L.V_COD_AGE_COBRA"_s + envioL + tipoL;
// Joining group rows to their members gives one line per member, so a group of three shipments
// would show its group data three times.
const QString cabezaAgrupada = u"SELECT LPA.V_ID_AGRUPACION, L.V_ALBARAN FROM LIQ_PROVE_AGRUPADA LPA JOIN LIQ_PROVE L"
                               u" ON L.V_ID_AGRUPACION = LPA.V_ID_AGRUPACION LEFT JOIN AGENCIAS A ON A.V_COD = L.V_COD_AGE_COBRA"_s
    + envioL + tipoL;
// ENVIOS has to be joined here, since the collections text filters on E directly and has no search
// of its own. The payments head below does without it.
const QString cabezaCobros = u"SELECT L.V_ALBARAN, L.F_TOTAL_COBROS FROM LIQ_COBROS L"_s + envioL;
const QString cabezaPagos = u"SELECT L.F_TOTAL_PAGOS FROM LIQ_PAGOS L"_s;
// The charge conditions name both C and TC: the type in TIPO_CAR decides whether the settled
// shipment is looked for.
const QString cabezaCargos = u"SELECT C.V_COD FROM CARGOS C JOIN TIPO_CAR TC ON TC.V_COD = C.V_COD_TIPO_CAR"_s;
const QString cabezaCanones = u"SELECT LC.F_PRECIO FROM LIQ_CANONES LC"_s;

struct CasoFilas {
    const char* nombre;
    QString cabeza;
    std::function<TextoLiquidacion()> texto;
    // Bound only when the text names the parameter; in the other cases the number has no effect.
    int decimales;
    QStringList filas;
};

// Expected sums as decimal arithmetic gives them: the three 33.335 and 0.5 are 100.505, 100.51 at 2;
// the grouped row and the row of its members are equal and both count (27.75 twice, 0.255 twice);
// 0.1 + 0.2 is 0.3; 4.005 is 4.01 at 2 whatever the currency's decimals.
TEST(SentenciasLiquidacionTest, StatementsRunOnTheServerDialectAndSumExactly)
{
    BaseLiquidacion base;
    const auto informe = VarianteLiquidacion::Informe;
    const auto exportacion = VarianteLiquidacion::Exportacion;
    // Rounding happens in each member, before the head adds them up. Two incident sums of 0.255
    // give 0.26 each and so 0.52, not 0.51, and at 0 decimals 27.75 becomes 28 twice and so 56. In
    // the 21 percent breakdown 68.17 of shipments, 2.5 of charges and 100 of fees make 170.67.
    // Customers compare as texts, so a range from 002 takes O'B as well.
    const std::vector<CasoFilas> casos = {
        {"customer summary", cabezaResCli, [&] { return ResumenCliente(entrada(), informe); }, 2,
         {u"000001|Agencia Uno|000001|100.51|1.5|12.35|2.5|2.51|120.13"_s}},
        {"customer summary, currency at 0", cabezaResCli, [&] { return ResumenCliente(entrada(), informe); }, 0,
         {u"000001|Agencia Uno|000001|100.51|1.5|12.35|2.5|2.51|120.13"_s}},
        {"customer summary, export at 0", cabezaResCli, [&] { return ResumenCliente(entrada(), exportacion); }, 0,
         {u"000001|Agencia Uno|000001|101.0|2.0|12.0|3.0|3.0|0"_s}},
        {"customer summary, export at 2", cabezaResCli, [&] { return ResumenCliente(entrada(), exportacion); }, 2,
         {u"000001|Agencia Uno|000001|100.51|1.5|12.35|2.5|2.51|0"_s}},
        {"provider summary", cabezaResProve, [&] { return ResumenProveedor(entrada(), informe); }, 2,
         {u"000001|15.0|000001|55.5|0.52|0.3|4.01|3.33|15.5"_s}},
        {"provider summary, currency at 0", cabezaResProve, [&] { return ResumenProveedor(entrada(), informe); }, 0,
         {u"000001|15.0|000001|56.0|0.0|0.0|4.01|3.0|16.0"_s}},
        {"provider summary, export", cabezaResProve, [&] { return ResumenProveedor(entrada(), exportacion); }, 2,
         {u"000001|15.0|000001|55.5|0.52|0.3|4.01|3.33|0"_s}},
        {"customer tax breakdown", cabezaDesgCli, [] { return DesgloseImpuestosCliente(entrada()); }, 2,
         {u"000001|0.0|56.48"_s, u"000001|21.0|170.67"_s}},
        {"provider tax breakdown", cabezaDesgProve, [] { return DesgloseImpuestosProveedor(entrada()); }, 2,
         {u"000001|0.0|18.83"_s, u"000001|21.0|52.78"_s}},
        {"customer detail", cabezaDetCli, [] { return DetalleCliente(entrada()); }, 2,
         {u"0000000001|001"_s, u"0000000002|O'B"_s, u"0000000003|002"_s}},
        {"customer detail, a list with a quote", cabezaDetCli, [] { return DetalleCliente(conClientes({}, {}, u"001, O'B"_s)); }, 2,
         {u"0000000001|001"_s, u"0000000002|O'B"_s}},
        {"customer detail, from 002", cabezaDetCli, [] { return DetalleCliente(conClientes(u"002"_s, {}, {})); }, 2,
         {u"0000000002|O'B"_s, u"0000000003|002"_s}},
        {"provider detail", cabezaDetProve, [&] { return DetalleProveedor(entrada(), informe); }, 2, {u"0000000010"_s}},
        {"provider detail, export", cabezaDetProve, [&] { return DetalleProveedor(entrada(), exportacion); }, 2,
         {u"0000000010"_s, u"0000000011"_s}},
        {"grouped detail", cabezaAgrupada, [] { return DetalleProveedorAgrupada(entrada()); }, 2, {u"G1|0000000011"_s}},
        {"collections", cabezaCobros, [] { return DetalleCobros(entrada()); }, 2, {u"0000000001|12.345"_s, u"0000000002|0.005"_s}},
        {"collections, list 001, 002", cabezaCobros, [] { return DetalleCobros(conClientes({}, {}, u"001, 002"_s)); }, 2,
         {u"0000000001|12.345"_s}},
        {"payments", cabezaPagos, [] { return DetallePagos(entrada()); }, 2, {u"0.1"_s, u"0.2"_s}},
        {"customer charges", cabezaCargos, [] { return CargosCliente(entrada()); }, 2, {u"C1"_s, u"C3"_s}},
        {"customer charges, list 001", cabezaCargos, [] { return CargosCliente(conClientes({}, {}, u"001"_s)); }, 2, {u"C1"_s}},
        {"provider charges", cabezaCargos, [] { return CargosProveedor(entrada()); }, 2, {u"C5"_s, u"C6"_s}},
        {"customer fees", cabezaCanones, [] { return CanonesCliente(entrada()); }, 2, {u"100.0"_s, u"20.125"_s}},
        {"provider fees", cabezaCanones, [] { return CanonesProveedor(entrada()); }, 2, {u"15.5"_s}},
    };
    // The cases share one database because they only read from it.
    for (const CasoFilas& c : casos) {
        SCOPED_TRACE(c.nombre);
        const TextoLiquidacion t = c.texto();
        ASSERT_TRUE(t.valido());
        QStringList filas = base.rows(c.cabeza, t.sql, c.decimales);
        // Without an order by the order of the rows is up to SQLite, so both lists are compared in
        // text order; a text that does order has to give exactly the order expected.
        if (!t.sql.contains(u" order by "_s))
            filas.sort();
        EXPECT_EQ(filas.join(u'\n').toStdString(), c.filas.join(u'\n').toStdString());
    }
}

// A branch without data: every member is grouped, so no row comes back and the zero rows stand in.
TEST(SentenciasLiquidacionTest, ABranchWithoutDataGetsNoSummaryRow)
{
    BaseLiquidacion base;
    EntradaLiquidacion e = entrada();
    // This branch has no row in AGENCIAS and none in the other tables.
    e.agencia = u"000003"_s;
    // It is the group by that leaves nothing here: a sum without one returns a single row of nulls
    // even over an empty set.
    EXPECT_TRUE(base.rows(cabezaResCli, ResumenCliente(e, VarianteLiquidacion::Informe).sql).isEmpty());
    EXPECT_TRUE(base.rows(cabezaResProve, ResumenProveedor(e, VarianteLiquidacion::Informe).sql).isEmpty());
    // Extra charges of other branches do enter the breakdown's union, so an empty result also
    // shows that its outer branch condition works.
    EXPECT_TRUE(base.rows(cabezaDesgCli, DesgloseImpuestosCliente(e).sql).isEmpty());
    EXPECT_TRUE(base.rows(cabezaDesgProve, DesgloseImpuestosProveedor(e).sql).isEmpty());
}

// Makes an empty, open table with texts first and amounts after them, enough to stand for what the
// server sends back. The caller owns it.
std::unique_ptr<dataset::MemTable> tabla(const QStringList& textos, const QStringList& reales)
{
    auto t = std::make_unique<dataset::MemTable>();
    QList<dataset::Field> campos;
    for (const QString& c : textos)
        campos.append(dataset::Field(c, dataset::FieldType::String, 60));
    for (const QString& c : reales)
        campos.append(dataset::Field(c, dataset::FieldType::Float));
    t->setFields(campos);
    t->open();
    return t;
}

// The zero rows: one per branch the agencies table shows under its filter and a summary table
// lacks, every amount 0, none in the change log; a branch with its row keeps it alone.
TEST(SentenciasLiquidacionTest, BranchesWithoutDataGetZeroRowsOutsideTheChangeLog)
{
    auto agencias = tabla({u"V_COD"_s, u"V_NOM"_s}, {});
    // The third branch exists only to be hidden by the filter: were the filter ignored, a line for
    // 000003 would turn up in each of the three results.
    for (const auto& [cod, nom] : {std::pair{"000001", "Agencia Uno"}, std::pair{"000002", "Agencia Dos"}, std::pair{"000003", "Agencia Tres"}}) {
        agencias->append();
        agencias->setValue(u"V_COD"_s, core::Variant(QString::fromUtf8(cod)));
        agencias->setValue(u"V_NOM"_s, core::Variant(QString::fromUtf8(nom)));
        agencias->post();
    }
    agencias->setFilter(QStringLiteral(" V_COD = '000001' or V_COD = '000002'"));
    agencias->setFiltered(true);
    auto cliente = tabla({u"V_COD"_s, u"V_NOM"_s, u"V_COD_AGE_CARGO"_s},
                         {u"F_TOTAL_ENV"_s, u"F_TOTAL_INC"_s, u"F_TOTAL_COBROS"_s, u"F_TOTAL_SOP_AD"_s, u"F_TOTAL_SOP_EX"_s, u"F_TOTAL_CANON_CLI"_s});
    // The name and the other amounts are left unset on purpose: if this row were rewritten or
    // completed, the empty name in the expected text would change.
    cliente->append();
    cliente->setValue(u"V_COD"_s, core::Variant(u"000001"_s));
    cliente->setValue(u"V_COD_AGE_CARGO"_s, core::Variant(u"000001"_s));
    cliente->setValue(u"F_TOTAL_ENV"_s, core::Variant(12.5));
    cliente->post();
    // Forgets the test's own append, so that a change found at the end can only come from
    // AnadeAgenciasSinDatos.
    cliente->clearChanges();
    // Starts with no rows, so both visible branches must be added. Its branch column is
    // V_COD_AGE_COBRA, while the tax table has no such column at all and is known by V_COD alone.
    auto proveedor = tabla({u"V_COD"_s, u"V_NOM"_s, u"V_COD_AGE_COBRA"_s}, {u"F_RETENCION"_s, u"F_TOTAL_ENV"_s, u"F_TOTAL_PAGOS"_s});
    auto impuestos = tabla({u"V_COD"_s, u"V_NOM"_s}, {u"F_POR"_s, u"F_TOTAL"_s});
    // The tables are lent as plain pointers and stay with the test. The null among them stands for
    // a summary that is not there and has to be passed over.
    AnadeAgenciasSinDatos(*agencias, {cliente.get(), proveedor.get(), impuestos.get(), nullptr});

    const auto filas = [](dataset::MemTable& t, const QString& clave) {
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList fila{t.value(clave).toString(), t.value(u"V_COD"_s).toString(), t.value(u"V_NOM"_s).toString()};
            // Takes every F_ field without naming it, the withholding and the tax rate included,
            // so an amount that was not set to 0 would show.
            for (int i = 0; i < t.fieldCount(); ++i)
                if (t.fields().at(i).name().startsWith(u"F_"_s))
                    fila << QString::number(t.value(i).toDouble());
            out << fila.join(u'|');
        }
        return out.join(u'\n');
    };
    // The first line is the row that was already there, with its 12.5 and its empty name; only
    // 000002 was added.
    EXPECT_EQ(filas(*cliente, u"V_COD_AGE_CARGO"_s), u"000001|000001||12.5|0|0|0|0|0\n000002|000002|Agencia Dos|0|0|0|0|0|0"_s);
    EXPECT_EQ(filas(*proveedor, u"V_COD_AGE_COBRA"_s),
              u"000001|000001|Agencia Uno|0|0|0\n000002|000002|Agencia Dos|0|0|0"_s);
    // A branch without data gets a single tax line, at rate 0.
    EXPECT_EQ(filas(*impuestos, u"V_COD"_s), u"000001|000001|Agencia Uno|0|0\n000002|000002|Agencia Dos|0|0"_s);
    for (dataset::MemTable* t : {cliente.get(), proveedor.get(), impuestos.get()}) {
        // The added rows must not look like edits made by the user, and logging has to be on again
        // afterwards, or later edits would go unrecorded.
        EXPECT_FALSE(t->hasChanges());
        EXPECT_TRUE(t->logChanges());
    }
}

} // namespace
