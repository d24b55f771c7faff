#include "platform/widgets/Grid.h"

#include "GridTestTable.h"
#include "platform/widgets/ChartView.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"

#include <QtTest/QSignalSpy>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using widgets::Grid;
using widgets::GridLevel;
using widgets::GridTableView;

TEST(GridTest, TopLevelsAreTabsAndHiddenLevelsKeepTheirViews)
{
    Grid grid;
    grid.setObjectName(QStringLiteral("grInfBase"));
    auto* table = new GridTableView;
    auto* chart = new widgets::ChartView;
    GridLevel* tabla = grid.addLevel(table, QStringLiteral("grlInfBase"), QStringLiteral("Tabla"));
    EXPECT_EQ(grid.findChildren<QTabWidget*>().size(), 0);
    GridLevel* grafico = grid.addLevel(chart, QStringLiteral("grlInfBaseGraf"), QStringLiteral("Gráfico"));
    auto tabs = grid.findChildren<QTabWidget*>();
    ASSERT_EQ(tabs.size(), 1);
    EXPECT_EQ(tabs.first()->tabText(1), QStringLiteral("Gráfico"));
    EXPECT_EQ(grid.activeLevel(), tabla);
    EXPECT_EQ(grid.activeTableView(), table);

    QSignalSpy changed(&grid, &Grid::activeLevelChanged);
    grafico->setVisible(false);
    EXPECT_FALSE(tabs.first()->isTabVisible(1));
    grafico->setVisible(true);
    grid.setActiveLevel(grafico);
    EXPECT_EQ(grid.activeLevel(), grafico);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(grid.activeTableView(), nullptr);
    grafico->setCaption(QStringLiteral("Chart"));
    EXPECT_EQ(tabs.first()->tabText(1), QStringLiteral("Chart"));
    EXPECT_EQ(grid.levelByName(QStringLiteral("grlInfBaseGraf")), grafico);
    EXPECT_EQ(grid.tableViews(), QList<GridTableView*>{table});
}

TEST(GridTest, DetailLevelsFollowTheMasterRow)
{
    PinnedFormats formats;
    auto master = makeGridTestTable();
    dataset::MemTable detail;
    detail.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD t6; I_LINEA i; V_TEXTO t20")));
    detail.open();
    const struct {
        const char* cod;
        int line;
    } lines[] = {{"000001", 1}, {"000001", 2}, {"000003", 1}};
    for (const auto& l : lines) {
        detail.append();
        detail.setValue(QStringLiteral("V_COD"), QString::fromLatin1(l.cod));
        detail.setValue(QStringLiteral("I_LINEA"), l.line);
        detail.post();
    }
    detail.setMasterLink(master.get(), QStringLiteral("V_COD"), QStringLiteral("V_COD"));

    Grid grid;
    auto* masterView = new GridTableView;
    masterView->setTable(master.get());
    masterView->createColumnsFromFields();
    auto* detailView = new GridTableView;
    detailView->setTable(&detail);
    detailView->createColumnsFromFields();
    GridLevel* top = grid.addLevel(masterView, QStringLiteral("grlEnvios"), QStringLiteral("Envíos"));
    grid.addLevel(detailView, QStringLiteral("grlLineas"), QStringLiteral("Líneas"), top);
    ASSERT_EQ(grid.findChildren<QTabWidget*>().size(), 1);
    EXPECT_EQ(grid.tableViews(), (QList<GridTableView*>{masterView, detailView}));

    EXPECT_EQ(detailView->rowCount(), 2);
    masterView->setFocusedRow(1);
    EXPECT_EQ(detailView->rowCount(), 0);
    masterView->setFocusedRow(2);
    EXPECT_EQ(detailView->rowCount(), 1);
    EXPECT_EQ(detailView->cellText(0, detailView->columnByField(QStringLiteral("I_LINEA"))), QStringLiteral("1"));
}

TEST(GridTest, AChartFollowsAGridsRowsAsShown)
{
    PinnedFormats formats;
    auto table = makeGridTestTable();
    GridTableView view;
    view.setTable(table.get());
    view.createColumnsFromFields();
    widgets::ChartView chart;
    chart.linkGrid(&view, view.columnByField(QStringLiteral("V_COD")),
                   {view.columnByField(QStringLiteral("I_BULTOS")), view.columnByField(QStringLiteral("F_IMPORTE"))});
    EXPECT_EQ(chart.categoryCount(), 8);
    EXPECT_EQ(chart.seriesNames(), (QStringList{QStringLiteral("I_BULTOS"), QStringLiteral("F_IMPORTE")}));
    EXPECT_DOUBLE_EQ(chart.value(1, 2), 999.99);
    view.setColumnFilter(view.columnByField(QStringLiteral("V_POB")), dataset::GridFilterCondition::Operator::Equal,
                         QStringLiteral("MADRID"));
    EXPECT_EQ(chart.categories(), (QStringList{QStringLiteral("000001"), QStringLiteral("000003"), QStringLiteral("000006")}));
    EXPECT_DOUBLE_EQ(chart.value(0, 2), 4.0);
}
