/*
 * Pins the exact SQL fragments built for the invoices report, from the filter of the main query
 * down to the tables of one printed invoice. The filter gives one where fragment, or a message
 * when a date is missing. The details are then selected by listing the keys of the invoices found,
 * or by reusing the invoices' own fragment when there are too many. Printing a single invoice
 * builds a set of fixed fragments from its key, the branch and the print mode. The texts are
 * compared whole, so spacing and the order of conditions count.
 */
#include "invoicing/reports/ConsultaInfFacturas.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>

using namespace Qt::Literals::StringLiterals;
using namespace facturacion;

namespace {

// The starting filter that each case adjusts. It carries a department, but without esDepartamento
// set that value must not appear in the query.
FiltroInfFacturas filtroInfFacturas()
{
    FiltroInfFacturas f;
    f.agencia = u"000001"_s;
    f.cliente = u"00001"_s;
    f.departamento = u"DEP1"_s;
    f.desde = QDate(2026, 12, 1);
    f.hasta = QDate(2026, 12, 31);
    return f;
}

// Kept apart from the dates because the department condition goes between the two, while series,
// type and number follow the dates.
const QString kBaseInfFacturas = u" where F.V_COD_AGE = '000001' and F.V_COD_CLI = '00001'"_s;
const QString kFechasInfFacturas = u" and F.D_FECHA >= '20261201' and F.D_FECHA <= '20261231'"_s;

} // namespace

TEST(ConsultaInfFacturas, SeriesTypeAndNumberRangeGoInTheirOrderEachValueQuoted)
{
    struct Caso {
        const char* nombre;
        std::function<void(FiltroInfFacturas&)> ajusta;
        QString esperado;
    };
    const Caso casos[] = {
        {"todas y todos", [](FiltroInfFacturas&) {}, kBaseInfFacturas + kFechasInfFacturas},
        {"departamento", [](FiltroInfFacturas& f) { f.esDepartamento = true; },
         kBaseInfFacturas + u" and F.V_COD_CLI_DEP = 'DEP1'"_s + kFechasInfFacturas},
        {"serie", [](FiltroInfFacturas& f) { f.serie = u"B"_s; }, kBaseInfFacturas + kFechasInfFacturas + u" and F.V_SERIE = 'B'"_s},
        {"normal", [](FiltroInfFacturas& f) { f.tipo = TipoInfFacturasDe(u"Normal"_s); },
         kBaseInfFacturas + kFechasInfFacturas + u" and F.V_TIPO = 'N'"_s},
        {"rectificativa", [](FiltroInfFacturas& f) { f.tipo = TipoInfFacturasDe(u"Rectificativa"_s); },
         kBaseInfFacturas + kFechasInfFacturas + u" and F.V_TIPO = 'R'"_s},
        {"tipo todos", [](FiltroInfFacturas& f) { f.tipo = TipoInfFacturasDe(u"Todos"_s); }, kBaseInfFacturas + kFechasInfFacturas},
        {"desde", [](FiltroInfFacturas& f) { f.numDesde = u"12"_s; }, kBaseInfFacturas + kFechasInfFacturas + u" and F.I_NUM >= '12'"_s},
        {"hasta", [](FiltroInfFacturas& f) { f.numHasta = u"0000000099"_s; },
         kBaseInfFacturas + kFechasInfFacturas + u" and F.I_NUM <= '0000000099'"_s},
        {"todo",
         [](FiltroInfFacturas& f) {
             // With everything set at once, this case fixes the order of all the optional
             // conditions and shows the quote in D'1 doubled to 'D''1'.
             f.esDepartamento = true;
             f.departamento = u"D'1"_s;
             f.serie = u"A"_s;
             f.tipo = TipoInfFacturas::Rectificativa;
             f.numDesde = u"1"_s;
             f.numHasta = u"20"_s;
         },
         kBaseInfFacturas + u" and F.V_COD_CLI_DEP = 'D''1'"_s + kFechasInfFacturas
             + u" and F.V_SERIE = 'A' and F.V_TIPO = 'R' and F.I_NUM >= '1' and F.I_NUM <= '20'"_s},
    };
    for (const Caso& caso : casos) {
        FiltroInfFacturas f = filtroInfFacturas();
        caso.ajusta(f);
        const QueryFragment c = ConsultaInfFacturas(f);
        EXPECT_TRUE(c.isValid()) << caso.nombre;
        EXPECT_EQ(c.text(), caso.esperado) << caso.nombre;
    }
}

// Each pass clears one date of a filter that is otherwise complete, so the single message can only
// come from that date.
TEST(ConsultaInfFacturas, AMissingDateStopsTheQueryWithItsMessage)
{
    for (const bool faltaDesde : {true, false}) {
        FiltroInfFacturas f = filtroInfFacturas();
        (faltaDesde ? f.desde : f.hasta).reset();
        const QueryFragment c = ConsultaInfFacturas(f);
        ASSERT_FALSE(c.isValid());
        ASSERT_EQ(c.messages().size(), 1);
        EXPECT_EQ(c.messages().first().text, u"Debe indicar un rango de fechas"_s);
    }
}

TEST(ConsultaInfFacturas, TheDetailsListEveryInvoiceKeyInRowOrder)
{
    // The invoice number goes in bare and the other three parts as quoted text. The second key
    // ends in a quote, so 0' must come out as '0'''.
    const QList<ClaveFactura> claves{{7, u"A"_s, u"N"_s, u"01"_s}, {8, u"B"_s, u"R"_s, u"0'"_s}};
    // No keys give an empty text, without even a where.
    EXPECT_EQ(ListaClavesFacturas({}, u"FA"_s), QString());
    EXPECT_EQ(ListaClavesFacturas(claves, QString()),
              u" where ((I_NUM_FACT = 7 and V_SERIE_FACT = 'A' and V_TIPO_FACT = 'N' and V_COD_CONF_FACT = '01')"
              " or (I_NUM_FACT = 8 and V_SERIE_FACT = 'B' and V_TIPO_FACT = 'R' and V_COD_CONF_FACT = '0''')"
              ")"_s);
    // The outer brackets hold the whole chain of or together. Without them, a condition added
    // behind with and would bind to the last invoice only.
    const QString fa = u" where ((FA.I_NUM_FACT = 7 and FA.V_SERIE_FACT = 'A' and FA.V_TIPO_FACT = 'N' and FA.V_COD_CONF_FACT = '01')"
                       " or (FA.I_NUM_FACT = 8 and FA.V_SERIE_FACT = 'B' and FA.V_TIPO_FACT = 'R' and FA.V_COD_CONF_FACT = '0''')"
                       ")"_s;
    // For a zero total both forms drop the line when the flag is 'N' and keep it when it is 'S'.
    // They differ for another non-null value: the first keeps the zero line and the second drops
    // it. Lines with a non-zero total pass both when the flag is known.
    const QString sinCero = u" and not ((FA.F_TOTAL = 0) and (C.V_IMPR_ARTI_CERO = 'N'))"_s;
    const QString soloCero = u" and ((FA.F_TOTAL <> 0) or (C.V_IMPR_ARTI_CERO = 'S'))"_s;
    for (const bool impr : {true, false}) {
        const DetallesInfFacturas d = ConsultaDetallesInfFacturas(claves, impr);
        const QString cero = impr ? sinCero : soloCero;
        EXPECT_EQ(d.albaranes, fa + cero
                                   + u" group by FA.I_NUM_FACT, FA.V_SERIE_FACT, FA.V_TIPO_FACT, FA.V_COD_CONF_FACT,"
                                     " FA.V_ALBARAN, FA.V_SUBALBARAN, A.D_FECHA"_s);
        EXPECT_EQ(d.articulos, fa + cero);
        // The tax percentages take the key list alone, so the zero-line setting doesn't change
        // them.
        EXPECT_EQ(d.porcImp, fa);
    }
}

// Past 500 invoices the details go by the invoices' own fragment, at any number of invoices.
TEST(ConsultaInfFacturas, ManyInvoicesTakeTheInvoicesFragmentForTheirDetails)
{
    const QString facturas = ConsultaInfFacturas(filtroInfFacturas()).text();
    // Tests both sides of the limit: exactly at it the keys are still listed, and one more
    // switches to the fragment. The largest count shows that the text no longer grows with the
    // invoices.
    for (const qsizetype n : {kMaxClavesDetalles, kMaxClavesDetalles + 1, qsizetype(100000)}) {
        QList<ClaveFactura> claves;
        for (qsizetype i = 0; i < n; ++i)
            claves.append({int(i + 1), u"A"_s, u"N"_s, u"01"_s});
        const DetallesInfFacturas d = ConsultaDetallesInfFacturas(claves, true, facturas);
        const bool lista = n <= kMaxClavesDetalles;
        // In list form the two differ by alias, FA for the percentages and none for the due dates.
        // In fragment form both get the invoices' text unchanged, with its F alias.
        EXPECT_EQ(d.porcImp, lista ? ListaClavesFacturas(claves, u"FA"_s) : facturas) << n;
        EXPECT_EQ(d.vencimientos, lista ? ListaClavesFacturas(claves, QString()) : facturas) << n;
        // The zero-line condition follows either form, and the delivery notes add their grouping
        // after the articles' text.
        EXPECT_EQ(d.articulos, d.porcImp + CondicionArticulosCero(true)) << n;
        EXPECT_TRUE(d.albaranes.startsWith(d.articulos + u" group by "_s)) << n;
    }
}

TEST(ConsultaInfFacturas, OneInvoicesPrintTablesTakeItsFixedFragments)
{
    const ClaveFactura clave{12, u"A"_s, u"N"_s, u"01"_s};
    // The same key is written three ways: F with the invoice's own column names, FA with the _FACT
    // names, and the _FACT names with no alias. The branch is part of the key in each of them,
    // unlike in the lists for many invoices.
    const QString f = u" where ((F.V_COD_AGE = '000001' and F.I_NUM = 12 and F.V_SERIE = 'A' and F.V_TIPO = 'N' and F.V_COD_CONF_FACT = '01'))"_s;
    const QString fa =
        u" where ((FA.V_COD_AGE = '000001' and FA.I_NUM_FACT = 12 and FA.V_SERIE_FACT = 'A' and FA.V_TIPO_FACT = 'N' and FA.V_COD_CONF_FACT = '01'))"_s;
    const QString plano = u" where ((V_COD_AGE = '000001' and I_NUM_FACT = 12 and V_SERIE_FACT = 'A' and V_TIPO_FACT = 'N' and V_COD_CONF_FACT = '01'))"_s;
    const QString orden = u" order by F.V_COD_CLI, F.I_NUM, F.V_SERIE, F.V_TIPO, F.V_COD_CONF_FACT"_s;
    // Empty when the invoice has a department of its own, otherwise the delivery note's
    // department, or empty if that is null. The articles are both grouped and sorted by it, so the
    // two places must use the same expression.
    const QString dep = u"(case when isnull(F.V_COD_CLI_DEP, '') <> '' then '' else isnull(A.V_COD_CLI_DEP, '') end)"_s;

    // In the default mode the columns of C decide whether the invoice prints plain, detailed or
    // both. The plain condition ends in a blank and the order starts with one, so the expected
    // text has two spaces there.
    const ImpresionFactura configurado = ConsultaImpresionFactura(u"000001"_s, clave, ModoInfFacturas{}, true);
    EXPECT_EQ(configurado.facturas, f + u" and C.B_IMPR_FACT = 1 "_s + orden);
    EXPECT_EQ(configurado.detalladas, f + u" and C.B_IMPR_FACT_DET = 1"_s + orden);
    EXPECT_EQ(configurado.articulos,
              fa + u" and not ((FA.F_TOTAL = 0) and (C.V_IMPR_ARTI_CERO = 'N'))"_s
                  + u" group by FA.I_NUM_FACT, FA.V_SERIE_FACT, FA.V_TIPO_FACT, FA.V_COD_CONF_FACT, FA.V_COD_ARTI, AR.V_DES, "_s + dep
                  + u",(case when isnull(F.V_COD_CLI_DEP, '') <> '' then '' else isnull(CD.V_NOM, '') end)"_s + u" order by "_s + dep
                  + u" asc"_s);
    EXPECT_EQ(configurado.porcImp, fa);
    EXPECT_EQ(configurado.vencimientos, plano);
    // A whole delivery note is left out only when the flag is 'N' and none of its lines has a
    // non-zero total. One line of 5 among zeros is enough to keep it.
    EXPECT_EQ(configurado.detAlbaranes, fa
                                            + u" and not ((C.V_IMPR_ARTI_CERO = 'N') and not exists(select FAA.I_NUM_FACT from "
                                              "FACT_ALB_ARTICULOS FAA where FAA.V_ALBARAN = FA.V_ALBARAN and FAA.V_SUBALBARAN = "
                                              "FA.V_SUBALBARAN and FAA.F_TOTAL <> 0))"_s);
    EXPECT_EQ(configurado.detArticulos, fa + u" and not ((FA.F_TOTAL = 0) and (C.V_IMPR_ARTI_CERO = 'N'))"_s);
    EXPECT_EQ(configurado.detVencimientos, plano);

    // With this mode the conditions on C's print columns disappear, and both invoice fragments
    // become the key plus the order. The last argument, now false, switches the zero-line test to
    // its positive form, with 'S' or an existing non-zero line.
    const ImpresionFactura elegido = ConsultaImpresionFactura(u"000001"_s, clave, ModoInfFacturas{false, true, false}, false);
    EXPECT_EQ(elegido.facturas, f + orden);
    EXPECT_EQ(elegido.detalladas, f + orden);
    EXPECT_EQ(elegido.detAlbaranes, fa
                                        + u" and ((C.V_IMPR_ARTI_CERO = 'S') or exists(select FAA.I_NUM_FACT from FACT_ALB_ARTICULOS FAA "
                                          "where FAA.V_ALBARAN = FA.V_ALBARAN and FAA.V_SUBALBARAN = FA.V_SUBALBARAN and FAA.F_TOTAL <> 0))"_s);
}
