/*
 * Sets up a PivotGrid over small in-memory tables and compares its captions, values, signals,
 * export and linked chart with sums worked out by hand. The first three tests share the six
 * records of shipments(); the last builds an empty and a filled table of its own. A test gives the
 * grid a table, adds fields to its areas and reads the result back by row and column index. The
 * tables are declared before the grids that read them, so they outlive them.
 */
#include "platform/widgets/PivotGrid.h"

#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "GridTestTable.h"
#include "platform/widgets/ChartView.h"
#include "platform/widgets/ExportSheet.h"
#include "platform/widgets/UiTexts.h"

#include <QtTest/QSignalSpy>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

using widgets::PivotField;
using widgets::PivotGrid;

namespace {

// Shipments by charge agency (rows), service type (columns) and destination (a second row level).
std::unique_ptr<dataset::MemTable> shipments()
{
    auto t = std::make_unique<dataset::MemTable>();
    t->setFields(dataset::FieldDefParser::parse(QStringLiteral("V_AGE t6; V_DES t6; V_SERV t2; I_ENVIOS i; I_BULTOS i")));
    t->open();
    struct R {
        const char *age, *des, *serv;
        int envios, bultos;
    };
    // The expected values of the tests come from these sums: A1 has 3 + 1 = 4 shipments under 24
    // and 6 under 48, A2 has 2 and 8 + 2 = 10. The grand total is 22.
    const R rows[] = {
        {"A1", "D1", "24", 3, 5}, {"A1", "D2", "24", 1, 1}, {"A1", "D1", "48", 6, 9},
        {"A2", "D1", "24", 2, 2}, {"A2", "D3", "48", 8, 8}, {"A2", "D3", "48", 2, 4},
    };
    for (const R& r : rows) {
        t->append();
        t->setValue(QStringLiteral("V_AGE"), QString::fromLatin1(r.age));
        t->setValue(QStringLiteral("V_DES"), QString::fromLatin1(r.des));
        t->setValue(QStringLiteral("V_SERV"), QString::fromLatin1(r.serv));
        t->setValue(QStringLiteral("I_ENVIOS"), r.envios);
        t->setValue(QStringLiteral("I_BULTOS"), r.bultos);
        t->post();
    }
    return t;
}

QStringList rowTexts(const PivotGrid& p)
{
    QStringList out;
    for (int r = 0; r < p.rowCount(); ++r)
        out.append(p.rowText(r));
    return out;
}

} // namespace

TEST(PivotGridTest, CrossesRowsAndColumnsWithTotals)
{
    PinnedFormats formats;
    auto t = shipments();
    PivotGrid p;
    p.setObjectName(QStringLiteral("pgrdbEstBase"));
    p.beginUpdate();
    p.setTable(t.get());
    p.addField(QStringLiteral("pgrdbEstBaseV_FILAS"), QStringLiteral("V_AGE"), QStringLiteral("Agencia"), PivotField::Area::Row);
    p.addField(QStringLiteral("pgrdbEstBaseV_COLUMNAS"), QStringLiteral("V_SERV"), QStringLiteral("Servicio"), PivotField::Area::Column);
    PivotField* envios = p.addField(QStringLiteral("pgrdbEstBaseI_RESULT"), QStringLiteral("I_ENVIOS"), QStringLiteral("Envíos"), PivotField::Area::Data);
    p.endUpdate();

    EXPECT_EQ(rowTexts(p), (QStringList{"A1", "A2", widgets::uiText(widgets::UiText::PivotGrandTotal)}));
    ASSERT_EQ(p.columnCount(), 3);
    EXPECT_EQ(p.columnText(0), QStringLiteral("24"));
    EXPECT_EQ(p.columnText(2), widgets::uiText(widgets::UiText::PivotGrandTotal));
    // The last row and the last column are totals: 4 + 6 = 10 for A1, 2 + 10 = 12 for A2, and 22
    // in the corner.
    const double expected[3][3] = {{4, 6, 10}, {2, 10, 12}, {6, 16, 22}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_DOUBLE_EQ(p.cellValue(r, c).toDouble(), expected[r][c]) << r << "," << c;

    // Percent of row: each cell over its row's total.
    envios->setVariation(widgets::PivotCube::Variation::PercentOfRow);
    // A1 has 4 of its 10 shipments under 24, which is 40 %, and 6 under 48, which is 60 %. The
    // corner is 22 over 22.
    EXPECT_DOUBLE_EQ(p.cellValue(0, 0).toDouble(), 40.0);
    EXPECT_EQ(p.cellText(0, 1), QStringLiteral("60,00 %"));
    EXPECT_DOUBLE_EQ(p.cellValue(2, 2).toDouble(), 100.0);
    envios->setVariation(widgets::PivotCube::Variation::None);

    // A second data field, counted.
    PivotField* count = p.addField(QStringLiteral("pgrdbEstBaseCOUNT"), QStringLiteral("I_BULTOS"), QStringLiteral("Filas"), PivotField::Area::Data);
    count->setSummaryKind(widgets::SummaryKind::Count);
    // The captions 24, 48 and grand total now have two data columns apiece, so column 3 is the
    // count under 48 and column 5 the count of the grand total. A2 has two records under 48; the
    // table has six.
    ASSERT_EQ(p.columnCount(), 6);
    EXPECT_EQ(p.columnText(1), QStringLiteral("24 - Filas"));
    EXPECT_EQ(p.cellValue(1, 3).toInt(), 2);
    EXPECT_EQ(p.cellValue(2, 5).toInt(), 6);
}

TEST(PivotGridTest, CollapsesAndExpandsAndFilters)
{
    PinnedFormats formats;
    auto t = shipments();
    PivotGrid p;
    p.setTable(t.get());
    p.addField(QStringLiteral("fAge"), QStringLiteral("V_AGE"), QStringLiteral("Agencia"), PivotField::Area::Row);
    PivotField* des = p.addField(QStringLiteral("fDes"), QStringLiteral("V_DES"), QStringLiteral("Destino"), PivotField::Area::Row);
    p.addField(QStringLiteral("fEnv"), QStringLiteral("I_ENVIOS"), QStringLiteral("Envíos"), PivotField::Area::Data);
    const QString total = widgets::uiText(widgets::UiText::PivotTotal);
    // Two agencies with two destinations apiece, a total for either agency and the grand total
    // make seven rows.
    EXPECT_EQ(rowTexts(p), (QStringList{"A1 / D1", "A1 / D2", "A1 " + total, "A2 / D1", "A2 / D3", "A2 " + total,
                                        widgets::uiText(widgets::UiText::PivotGrandTotal)}));
    EXPECT_DOUBLE_EQ(p.cellValue(4, 0).toDouble(), 10.0);
    EXPECT_TRUE(p.isTotalRow(2));

    // One row takes the place of A1's two destinations and its total, so seven rows become five.
    // It shows the sum of the whole agency, 3 + 1 + 6 = 10.
    ASSERT_TRUE(p.setRowExpanded({QStringLiteral("A1")}, false));
    EXPECT_EQ(p.rowCount(), 5);
    EXPECT_EQ(p.rowText(0), QStringLiteral("+ A1"));
    EXPECT_DOUBLE_EQ(p.cellValue(0, 0).toDouble(), 10.0);
    // A refresh keeps what was collapsed.
    t->first();
    // The first record holds 3 shipments of A1; raising it to 13 lifts the collapsed row from 10
    // to 20. The grid is read straight after the post, so it has to follow the table without being
    // told.
    t->edit();
    t->setValue(QStringLiteral("I_ENVIOS"), 13);
    t->post();
    EXPECT_DOUBLE_EQ(p.cellValue(0, 0).toDouble(), 20.0);
    EXPECT_EQ(p.rowCount(), 5);
    p.collapseAll();
    EXPECT_EQ(p.rowCount(), 3);
    p.expandAll();
    EXPECT_EQ(p.rowCount(), 7);
    EXPECT_FALSE(p.setRowExpanded({QStringLiteral("A9")}, false));

    QSignalSpy filtered(&p, &PivotGrid::filterChanged);
    // Without D1 there remain A1 / D2 with 1, A2 / D3 with 10, their two agency totals and the
    // grand total of 11. Clearing the filter gives 32: the first 22 plus the 10 that the edit
    // added.
    des->setExcludedValues({QStringLiteral("D1")});
    EXPECT_EQ(filtered.count(), 1);
    EXPECT_EQ(rowTexts(p).size(), 5);
    EXPECT_DOUBLE_EQ(p.cellValue(p.rowCount() - 1, 0).toDouble(), 11.0);
    p.clearFilter();
    EXPECT_DOUBLE_EQ(p.cellValue(p.rowCount() - 1, 0).toDouble(), 32.0);

    QSignalSpy moved(&p, &PivotGrid::fieldPosChanged);
    // The rows are now A1, A2 and the grand total, the columns D1, D2, D3 and the grand total.
    des->setArea(PivotField::Area::Column);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(p.rowCount(), 3);
    EXPECT_EQ(p.columnCount(), 4);

    // The row caption is exported as a cell of its own in front of the values, so four columns
    // give five captions and cell 0 holds the agency.
    const widgets::ExportSheet sheet = p.exportSheet();
    EXPECT_EQ(sheet.captions.size(), 5);
    EXPECT_EQ(sheet.rows.size(), 3);
    EXPECT_EQ(sheet.rows[0].cells[0].text, QStringLiteral("A1"));
}

TEST(PivotGridTest, ChartFollowsThePivotAndPagesItsCategories)
{
    PinnedFormats formats;
    auto t = shipments();
    PivotGrid p;
    p.setTable(t.get());
    p.addField(QStringLiteral("fDes"), QStringLiteral("V_DES"), QStringLiteral("Destino"), PivotField::Area::Row);
    p.addField(QStringLiteral("fServ"), QStringLiteral("V_SERV"), QStringLiteral("Servicio"), PivotField::Area::Column);
    p.addField(QStringLiteral("fEnv"), QStringLiteral("I_ENVIOS"), QStringLiteral("Envíos"), PivotField::Area::Data);
    widgets::ChartView chart;
    chart.linkPivot(&p);
    EXPECT_EQ(chart.categories(), (QStringList{"D1", "D2", "D3"}));
    EXPECT_EQ(chart.seriesNames(), (QStringList{"24", "48"}));
    // The series index comes first, then the category: 48 to D1 is 6, and 48 to D3 is 8 + 2 = 10.
    // The pivot's totals are neither a series nor a category.
    EXPECT_DOUBLE_EQ(chart.value(1, 0), 6.0);
    EXPECT_DOUBLE_EQ(chart.value(1, 2), 10.0);
    chart.setCategoriesPerPage(2);
    chart.setFirstCategory(1);
    EXPECT_EQ(chart.firstCategory(), 1);
    for (auto d : {widgets::ChartView::Diagram::Bar, widgets::ChartView::Diagram::Line, widgets::ChartView::Diagram::Area,
                   widgets::ChartView::Diagram::Pie})
        chart.setDiagram(d);
    t->append();
    t->setValue(QStringLiteral("V_DES"), QStringLiteral("D4"));
    t->setValue(QStringLiteral("V_SERV"), QStringLiteral("24"));
    t->setValue(QStringLiteral("I_ENVIOS"), 1);
    t->post();
    EXPECT_EQ(chart.categoryCount(), 4);
    // Once unlinked, the chart keeps the data it last had, so D5 does not raise the count.
    chart.unlink();
    t->append();
    t->setValue(QStringLiteral("V_DES"), QStringLiteral("D5"));
    t->post();
    EXPECT_EQ(chart.categoryCount(), 4);
}

TEST(PivotGridTest, FitsItsFirstRowsOnceWhenBuiltEmpty)
{
    PinnedFormats formats;
    dataset::MemTable vacia;
    vacia.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_AGE t40; I_ENVIOS i")));
    vacia.open();
    auto llena = std::make_unique<dataset::MemTable>();
    llena->setFields(vacia.fields());
    llena->open();
    llena->append();
    llena->setValue(QStringLiteral("V_AGE"), QStringLiteral("000001 Agencia de demostración del centro"));
    llena->setValue(QStringLiteral("I_ENVIOS"), 3);
    llena->post();

    for (const bool ajusta : {false, true}) {
        SCOPED_TRACE(ajusta);
        PivotGrid p;
        p.setTable(&vacia);
        PivotField* filas = p.addField(QStringLiteral("fAge"), QStringLiteral("V_AGE"), QStringLiteral("Filas"), PivotField::Area::Row);
        p.addField(QStringLiteral("fEnv"), QStringLiteral("I_ENVIOS"), QStringLiteral("Envíos"), PivotField::Area::Data);
        p.setFitOnFirstRows(ajusta);
        p.applyBestFit();
        // The width with no rows. The text of the filled table has to be wider than this, or the
        // checks below could not tell a fitted column from an untouched one.
        const int vacio = filas->width();
        const int texto = p.view()->fontMetrics().horizontalAdvance(llena->value(QStringLiteral("V_AGE")).toString());
        ASSERT_LT(vacio, texto) << "an empty pivot fits its caption only";

        // The grand total alone is no row to fit.
        p.setTable(&vacia);
        EXPECT_EQ(filas->width(), vacio);
        p.setTable(llena.get());
        if (ajusta)
            EXPECT_GE(filas->width(), texto);
        else
            EXPECT_EQ(filas->width(), vacio);
        // The fit switches its own option off when it is done; in the other pass it was off from
        // the start.
        EXPECT_FALSE(p.fitsOnFirstRows());

        // Once: a width the user gives afterwards stays through the next rows.
        filas->setWidth(60);
        p.setTable(&vacia);
        p.setTable(llena.get());
        EXPECT_EQ(filas->width(), 60);
        // Section 0 is the column of the row field, so the width has to hold in the view as well
        // as in the field.
        EXPECT_EQ(p.view()->horizontalHeader()->sectionSize(0), 60);
    }
}
