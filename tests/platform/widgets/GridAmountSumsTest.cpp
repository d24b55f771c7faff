// The money sums of the grid's footer and group rows, exact where doubles are not, and the flags
// summed as the count of ticked rows.
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridTableView.h"
#include "tests/platform/widgets/GridTestTable.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::Literals::StringLiterals;
using widgets::ColumnTag::Moneda;
using widgets::ColumnTag::Real;
using widgets::SummaryKind;

namespace {

// One row to append. The total is not held here: the test multiplies price by units itself when it
// fills the table.
struct FilaSumas {
    double precio;
    double unidades;
    bool marca;
};

// One parameter set: the rows, the two sums compared as numbers, and the texts the footer and the
// group row must show for them.
struct CasoSumas {
    const char* nombre;
    std::vector<FilaSumas> filas;
    // Exact sums of the prices and of the totals (price × units as the server multiplies them).
    double precios;
    // Differs from the price sum once units are not 1: a single row of 33.335 × 3 has prices
    // adding up to 33.335 and totals to 100.005.
    double totales;
    // The sum rounded to cents for display, so 12.005 is expected as 12,01 €. The rounding belongs
    // to the text alone; the numeric sum keeps its thousandths.
    const char* textoPrecios;
    const char* textoTotales;
};

class SumasMoneda : public ::testing::TestWithParam<CasoSumas> {};

std::vector<FilaSumas> repetida(FilaSumas fila, int veces)
{
    return std::vector<FilaSumas>(size_t(veces), fila);
}

TEST_P(SumasMoneda, FooterAndGroupRowsAddUpExactly)
{
    const CasoSumas& caso = GetParam();
    PinnedFormats formats;
    dataset::MemTable t;
    // Every row gets the same V_GRUPO below, so grouping yields one group whose sums must equal
    // those of the whole table.
    t.setFields(dataset::FieldDefParser::parse(u"V_COD t6 K; V_GRUPO t1; F_PRECIO r; F_UNIDADES r; F_TOTAL r; B_MARCA b"_s));
    t.open();
    int n = 0;
    int marcadas = 0;
    for (const FilaSumas& f : caso.filas) {
        t.append();
        t.setValue(u"V_COD"_s, QString::number(++n));
        t.setValue(u"V_GRUPO"_s, u"A"_s);
        t.setValue(u"F_PRECIO"_s, f.precio);
        t.setValue(u"F_UNIDADES"_s, f.unidades);
        // Stored as a plain double product, so whatever binary error the multiplication leaves
        // goes into the column and the sum has to absorb it.
        t.setValue(u"F_TOTAL"_s, f.precio * f.unidades);
        t.setValue(u"B_MARCA"_s, f.marca);
        t.post();
        marcadas += f.marca ? 1 : 0;
    }
    widgets::GridTableView v;
    v.setTable(&t);
    widgets::GridColumn* grupo = v.addColumn(u"cGrupo"_s, u"V_GRUPO"_s, u"Grupo"_s);
    widgets::GridColumn* precio = v.addColumn(u"cPrecio"_s, u"F_PRECIO"_s, u"Precio"_s, Moneda);
    widgets::GridColumn* total = v.addColumn(u"cTotal"_s, u"F_TOTAL"_s, u"Total"_s, Moneda);
    widgets::GridColumn* unidades = v.addColumn(u"cUnidades"_s, u"F_UNIDADES"_s, u"Unidades"_s, Real);
    widgets::GridColumn* marca = v.addColumn(u"cMarca"_s, u"B_MARCA"_s, u"Marca"_s);
    // Both kinds of summary are registered on the same columns, because the footer and the group
    // rows are checked against the same expected values.
    for (widgets::GridColumn* c : {precio, total, marca}) {
        v.setFooterSummary(c, SummaryKind::Sum);
        v.addGroupSummary(c, SummaryKind::Sum);
    }
    v.setFooterSummary(unidades, SummaryKind::Sum);

    widgets::GridModel* m = v.model();
    // Group -1 asks for the sum over all rows. The comparison is exact on purpose: adding 0.1 and
    // 0.2 as doubles gives 0.30000000000000004, which is not equal to 0.3 and would fail here.
    EXPECT_EQ(m->summary(-1, precio, SummaryKind::Sum).toDouble(), caso.precios);
    EXPECT_EQ(m->summary(-1, total, SummaryKind::Sum).toDouble(), caso.totales);
    EXPECT_EQ(v.footerSummaryText(precio), QString::fromUtf8(caso.textoPrecios));
    EXPECT_EQ(v.footerSummaryText(total), QString::fromUtf8(caso.textoTotales));
    EXPECT_EQ(m->summary(-1, marca, SummaryKind::Sum).toDouble(), double(marcadas)) << "the ticked rows counted";

    v.groupBy(grupo);
    // An ASSERT, because the next line reads the first element and an empty list would be read out
    // of bounds.
    ASSERT_EQ(m->topGroups().size(), 1u);
    const int g = m->topGroups()[0];
    EXPECT_EQ(m->summary(g, precio, SummaryKind::Sum).toDouble(), caso.precios);
    EXPECT_EQ(m->summary(g, total, SummaryKind::Sum).toDouble(), caso.totales);
    EXPECT_EQ(m->summary(g, marca, SummaryKind::Sum).toDouble(), double(marcadas));
    EXPECT_TRUE(m->groupText(g).contains(QString::fromUtf8(caso.textoTotales))) << qPrintable(m->groupText(g));
}

// The cases strain the sum in different ways. In HalfCents, rounding each row to cents before
// adding would give 1.01 + 2.68 + 8.33 = 12.02 instead of 12.005. In Refunds, plain doubles leave
// about -5.6e-17 instead of zero. The lambda makes each nombre part of the test's name, so names
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, SumasMoneda,
    ::testing::Values(CasoSumas{"PointOnePlusPointTwo", {{0.1, 1, true}, {0.2, 1, false}}, 0.3, 0.3, "0,30 €", "0,30 €"},
                      CasoSumas{"HalfCents", {{1.005, 1, false}, {2.675, 1, true}, {8.325, 1, true}}, 12.005, 12.005, "12,01 €", "12,01 €"},
                      CasoSumas{"AHundredThousandCents", repetida({0.01, 1, false}, 100000), 1000.0, 1000.0, "1.000,00 €", "1.000,00 €"},
                      CasoSumas{"ThreeTimesAThird", {{33.335, 3, true}}, 33.335, 100.005, "33,34 €", "100,01 €"},
                      CasoSumas{"PriceTimesUnits", {{0.29, 3, false}, {0.29, 3, false}}, 0.58, 1.74, "0,58 €", "1,74 €"},
                      CasoSumas{"Refunds", {{-0.1, 1, false}, {-0.2, 1, false}, {0.3, 1, false}}, 0.0, 0.0, "0,00 €", "0,00 €"}),
    [](const ::testing::TestParamInfo<CasoSumas>& info) { return std::string(info.param.nombre); });

// Non-money reals keep their decimals beyond the thousandth.
TEST(SumasMoneda, OtherRealsKeepTheirOwnSum)
{
    dataset::MemTable t;
    t.setFields(dataset::FieldDefParser::parse(u"V_COD t6 K; F_M3 r"_s));
    t.open();
    for (const double m3 : {0.0001, 0.0002}) {
        t.append();
        t.setValue(u"V_COD"_s, QString::number(m3));
        t.setValue(u"F_M3"_s, m3);
        t.post();
    }
    widgets::GridTableView v;
    v.setTable(&t);
    widgets::GridColumn* m3 = v.addColumn(u"cM3"_s, u"F_M3"_s, u"M3"_s, Real);
    // A sum rounded to thousandths would come out as 0 here, far outside the tolerance; the
    // tolerance itself only forgives the binary error of adding two doubles.
    EXPECT_NEAR(v.model()->summary(-1, m3, SummaryKind::Sum).toDouble(), 0.0003, 1e-12);
}

} // namespace
