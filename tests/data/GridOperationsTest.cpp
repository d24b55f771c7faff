/*
 * Sorts and filters a small in-memory table through a test grid, then checks the sort the grid
 * reports and the rows the table shows. The fixture opens a table of four rows and binds the grid
 * to it, so a call made on the grid is judged by its effect on the table. Rows are read back as
 * comma-joined names, which shows order and filtering in one string. The filter tests set the
 * table's own filter, give the grid its conditions, call AplicaFiltroRejilla and compare the
 * table's state afterwards.
 */
#include "data/GridOperations.h"

#include "platform/dataset/FieldDefParser.h"
#include "tests/support/Printers.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/data/TestGrid.h"
#include "tests/support/TableValues.h"

#include <gtest/gtest.h>

using Condition = dataset::GridFilterCondition;
using Op = dataset::GridFilterCondition::Operator;
using dataset::MemTable;

namespace {

using testsupport::column;
using testsupport::text;

// Routes with a composite key (agency, route), in natural order.
class GridOperationsTest : public ::testing::Test {
protected:
    // The insertion order Norte, Sur, Este, Oeste differs from the result of each sort the tests
    // ask for, so a sort that does nothing cannot pass.
    void SetUp() override
    {
        table.setFields(dataset::FieldDefParser::parse(
            QStringLiteral("`V_NOM` t20; `V_COD_AGE` t6 K; `I_RUTA` i K; `V_OBS` t20")));
        table.open();
        const char* rows[][4] = {
            {"Norte", "000002", "1", "x"}, {"Sur", "000001", "2", ""}, {"Este", "000002", "0", "y"}, {"Oeste", "000001", "1", ""},
        };
        for (const auto& r : rows) {
            table.append();
            table.setValue("V_NOM", text(r[0]));
            table.setValue("V_COD_AGE", text(r[1]));
            table.setValue("I_RUTA", QString::fromUtf8(r[2]).toInt());
            // Skipping the empty text leaves V_OBS null in Sur and Oeste. The IS NULL and IS NOT
            // NULL cases depend on that.
            if (*r[3])
                table.setValue("V_OBS", text(r[3]));
            table.post();
        }
        table.clearChanges();
    }

    // Declared before the grid, which takes its address: members are destroyed in reverse order,
    // so the table outlives the grid.
    MemTable table;
    TestGrid grid{&table};
};

} // namespace

TEST_F(GridOperationsTest, SortsByNamedColumnsAndByTheKey)
{
    OrdenaRejilla(grid, {QStringLiteral("V_NOM")}, true, false);
    EXPECT_EQ(column(table, "V_NOM"), QStringLiteral("Este,Norte,Oeste,Sur"));

    // With the last flag false the new column joins the existing sort, so V_NOM stays first.
    // NO_EXISTE is no column of the table and is passed over without disturbing the rest.
    OrdenaRejilla(grid, {QStringLiteral("V_COD_AGE"), QStringLiteral("NO_EXISTE")}, false, false);
    EXPECT_EQ(grid.sortedFields(), (QStringList{QStringLiteral("V_NOM"), QStringLiteral("V_COD_AGE")}));

    // The last flag now drops the earlier sort, and the one before it, false, means descending.
    // Agency 000002 comes first with Norte before Este, then 000001 with Sur before Oeste.
    OrdenaRejilla(grid, {QStringLiteral("V_COD_AGE"), QStringLiteral("V_NOM")}, false, true);
    EXPECT_EQ(grid.sortedFields(), (QStringList{QStringLiteral("V_COD_AGE"), QStringLiteral("V_NOM")}));
    EXPECT_EQ(column(table, "V_NOM"), QStringLiteral("Norte,Este,Sur,Oeste"));

    // The key is the two fields marked K, both ascending: 000001 gives Oeste (1) and Sur (2),
    // 000002 gives Este (0) and Norte (1).
    OrdenaRejillaPorClave(grid);
    EXPECT_EQ(grid.sortedFields(), (QStringList{QStringLiteral("V_COD_AGE"), QStringLiteral("I_RUTA")}));
    EXPECT_EQ(column(table, "V_NOM"), QStringLiteral("Oeste,Sur,Este,Norte"));

    LimpiaOrdenRejilla(grid);
    EXPECT_TRUE(grid.sortedFields().isEmpty());
    EXPECT_EQ(column(table, "V_NOM"), QStringLiteral("Norte,Sur,Este,Oeste"));
}

TEST_F(GridOperationsTest, AplicaFiltroRejillaMakesTheGridsConditionsTheTablesFilter)
{
    struct Case {
        const char* name;
        QString tableFilter; // empty: the table is not filtered
        // Separate from the filter text, because a table can hold a filter that is switched off.
        // In "added to an unfiltered table" the text I_RUTA >= 1 is present but off, so it is left
        // out of the result and Este, with route 0, stays visible.
        bool tableFiltered;
        bool add;
        dataset::GridFilter gridFilter;
        QString expectedFilter;
        QString expectedRows;
    };
    const Case cases[] = {
        {"empty column becomes IS NULL", {}, false, false,
         {dataset::GridFilter::Join::And, {Condition{QStringLiteral("V_OBS"), Op::Equal, {core::Variant::null()}}}},
         QStringLiteral("((V_OBS IS NULL))"), QStringLiteral("Sur,Oeste")},
        {"not empty becomes IS NOT NULL", {}, false, false,
         {dataset::GridFilter::Join::And, {Condition{QStringLiteral("V_OBS"), Op::NotEqual, {core::Variant::null()}}}},
         QStringLiteral("((V_OBS IS NOT NULL))"), QStringLiteral("Norte,Este")},
        {"added to the table's filter", QStringLiteral("I_RUTA >= 1"), true, true,
         {dataset::GridFilter::Join::And, {Condition{QStringLiteral("V_NOM"), Op::Like, {text("%e")}}}},
         QStringLiteral("(I_RUTA >= 1) and ((V_NOM LIKE '%e'))"), QStringLiteral("Norte,Oeste")},
        {"added to an unfiltered table", QStringLiteral("I_RUTA >= 1"), false, true,
         {dataset::GridFilter::Join::And, {Condition{QStringLiteral("V_NOM"), Op::Like, {text("%e")}}}},
         QStringLiteral("((V_NOM LIKE '%e'))"), QStringLiteral("Norte,Este,Oeste")},
        {"in place of the table's filter", QStringLiteral("I_RUTA >= 1"), true, false,
         {dataset::GridFilter::Join::Or,
          {Condition{QStringLiteral("V_COD_AGE"), Op::Equal, {text("000001")}}, Condition{QStringLiteral("I_RUTA"), Op::Less, {1}}}},
         QStringLiteral("((V_COD_AGE = '000001') OR (I_RUTA < 1))"), QStringLiteral("Sur,Este,Oeste")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case leaves its filter applied, so it is switched off before the new text
        // and state are set.
        table.setFiltered(false);
        table.setFilter(c.tableFilter);
        table.setFiltered(c.tableFiltered);
        grid.gridFilter = c.gridFilter;
        // Both output arguments start with values that differ from the expected ones, so the
        // checks below fail if the call does not write them.
        bool wasFiltered = !c.tableFiltered;
        QString oldFilter = QStringLiteral("?");
        MessageBoxRecorder boxes;
        EXPECT_TRUE(AplicaFiltroRejilla(grid, c.add, wasFiltered, oldFilter));
        EXPECT_TRUE(boxes.boxes().isEmpty());
        EXPECT_EQ(wasFiltered, c.tableFiltered);
        EXPECT_EQ(oldFilter, c.tableFilter);
        EXPECT_TRUE(table.isFiltered());
        EXPECT_EQ(table.filter(), c.expectedFilter);
        EXPECT_EQ(column(table, "V_NOM"), c.expectedRows);
        EXPECT_FALSE(table.controlsDisabled());
    }
}

TEST_F(GridOperationsTest, AplicaFiltroRejillaRefusesWhatTheTableCannotEvaluate)
{
    // The last entry puts a supported condition before an unsupported one: a single condition that
    // cannot be evaluated refuses the whole filter, and nothing of it is applied.
    const dataset::GridFilter refused[] = {
        {dataset::GridFilter::Join::And, {Condition{QStringLiteral("V_NOM"), Op::NotLike, {text("N%")}}}},
        {dataset::GridFilter::Join::And, {Condition{QStringLiteral("I_RUTA"), Op::NotInList, {1, 2}}}},
        {dataset::GridFilter::Join::And, {Condition{QStringLiteral("I_RUTA"), Op::Between, {0, 1}}}},
        {dataset::GridFilter::Join::And,
         {Condition{QStringLiteral("V_NOM"), Op::Equal, {text("Sur")}}, Condition{QStringLiteral("I_RUTA"), Op::NotBetween, {0, 1}}}},
    };
    for (const auto& gridFilter : refused) {
        SCOPED_TRACE(gridFilter.text().toStdString());
        table.setFiltered(false);
        table.setFilter(QStringLiteral("V_COD_AGE = '000002'"));
        table.setFiltered(true);
        grid.gridFilter = gridFilter;
        bool wasFiltered = false;
        QString oldFilter;
        MessageBoxRecorder boxes;
        EXPECT_FALSE(AplicaFiltroRejilla(grid, true, wasFiltered, oldFilter));
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Error"));
        EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("La condición del filtro no está implementada. No se pueden usar las "
                                                         "funciones NOT LIKE, NOT IN y BETWEEN."));
        EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Information);
        EXPECT_TRUE(table.isFiltered());
        // The call asked to add to the table's filter, yet after a refusal that filter is
        // unchanged and still on.
        EXPECT_EQ(table.filter(), QStringLiteral("V_COD_AGE = '000002'"));
        EXPECT_EQ(column(table, "V_NOM"), QStringLiteral("Norte,Este"));
        EXPECT_FALSE(table.controlsDisabled());
    }
}

// Both rounds run on a filter set once before the loop, since neither call may alter it. The
// outputs still report the table's state. Were the second round's condition applied, the rows
// would be Sur instead of Norte and Oeste.
TEST_F(GridOperationsTest, AplicaFiltroRejillaLeavesTheTableAloneWithoutConditionsOrWhenTheGridFiltersItself)
{
    table.setFilter(QStringLiteral("I_RUTA = 1"));
    table.setFiltered(true);
    for (bool own : {false, true}) {
        SCOPED_TRACE(own);
        grid.ownFilterHandling = own;
        grid.gridFilter = own ? dataset::GridFilter{dataset::GridFilter::Join::And,
                                                    {Condition{QStringLiteral("V_NOM"), Op::Equal, {text("Sur")}}}}
                              : dataset::GridFilter{};
        bool wasFiltered = false;
        QString oldFilter;
        EXPECT_TRUE(AplicaFiltroRejilla(grid, false, wasFiltered, oldFilter));
        EXPECT_TRUE(wasFiltered);
        EXPECT_EQ(oldFilter, QStringLiteral("I_RUTA = 1"));
        EXPECT_EQ(table.filter(), QStringLiteral("I_RUTA = 1"));
        EXPECT_EQ(column(table, "V_NOM"), QStringLiteral("Norte,Oeste"));
    }
}
