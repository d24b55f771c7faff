/*
 * Checks how the grid's model presents grouped rows as one flat list, where group rows and the
 * data rows of open groups follow one another. Each test opens, closes or edits something and then
 * compares a text rendering of all the rows with the expected one, which also checks that every
 * index maps back to its group or data row. A model tester watches the model throughout. The tests
 * also tell changes made in place from full rebuilds by counting the model's signal.
 */
#include "platform/widgets/GridModel.h"

#include "GridTestTable.h"
#include "tests/support/Printers.h"
#include "platform/widgets/GridTableView.h"

#include <QtTest/QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using widgets::GridColumn;
using widgets::GridModel;
using widgets::GridTableView;

namespace {

// Grouped rows in the flat form, over the shipments-like test table grouped by town:
// BARCELONA 4 8, MADRID 1 3 6, O'DONNELL 7, SEVILLA 2 5 (the codes' last digits).
class GridModelFlatTest : public ::testing::Test {
public:
    void SetUp() override
    {
        table = makeGridTestTable();
        view = std::make_unique<GridTableView>();
        const GridTestColumns c = showGridTestTable(*view, table.get());
        cod = c.cod;
        pob = c.pob;
        activo = c.activo;
        // A model of its own over the view's columns, grouping and order: the view's model opens
        // the groups of the table's row as the row moves.
        model = new GridModel(view.get());
        model->setTable(table.get());
        // Attached before the first grouping, so every later insertion, removal and reset is
        // checked too. In Fatal mode a breach of the item model contract ends the whole run
        // instead of failing one test.
        tester = std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        groupBy(pob);
    }

    // Adds a level beneath the existing grouping: SetUp groups by town, and a later call with
    // activo puts groups inside each town. The rebuild is explicit because this model is not the
    // view's own. Group numbers taken before the call should be looked up again.
    void groupBy(GridColumn* column)
    {
        view->groupBy(column);
        model->rebuild();
    }

    // The rows as the site sees them: "[key]" for a group row (indented by its level), the code's
    // last digit for a data row; each checked to map back to itself.
    QString rows() const
    {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex i = model->index(r, cod->index());
            // No row has a parent or children as far as Qt is concerned; the nesting is found only
            // in groups(), through parent, children and level.
            EXPECT_FALSE(model->parent(i).isValid());
            EXPECT_EQ(model->rowCount(i), 0);
            const int g = model->groupOf(i);
            if (g >= 0) {
                EXPECT_EQ(model->indexOfGroup(g, cod->index()), i);
                const GridModel::Group& grp = model->groups()[size_t(g)];
                // The level becomes leading spaces. With the separator from the join, a group of
                // level 1 is preceded by two spaces, as in "[MADRID]  [".
                out.append(QString(grp.level, QLatin1Char(' ')) + QLatin1Char('[') + grp.key.toString() + QLatin1Char(']'));
                continue;
            }
            const int d = model->dataRowOf(i);
            EXPECT_GE(d, 0);
            EXPECT_EQ(model->indexOfDataRow(d, cod->index()), i);
            // Only the last digit is kept, so code 000010 appears as 0.
            out.append(model->cellValue(i).toString().right(1));
        }
        return out.join(QLatin1Char(' '));
    }

    // Finds a group by its key under the given parent, -1 meaning the top level. The parent is
    // needed because the same key can occur under several towns. When nothing matches, the test is
    // marked as failed and -1 comes back, which must not be used as an index.
    int group(const char* key, int parent = -1) const
    {
        for (int g = 0; g < int(model->groups().size()); ++g)
            if (model->groups()[size_t(g)].parent == parent && model->groups()[size_t(g)].key.toString() == QString::fromUtf8(key))
                return g;
        ADD_FAILURE() << key;
        return -1;
    }

    PinnedFormats formats;
    std::unique_ptr<dataset::MemTable> table;
    std::unique_ptr<GridTableView> view;
    GridModel* model = nullptr;
    // Declared after the view and the table, so it is destroyed before them and has stopped
    // watching by the time they go.
    std::unique_ptr<QAbstractItemModelTester> tester;
    GridColumn* cod = nullptr;
    GridColumn* pob = nullptr;
    GridColumn* activo = nullptr;
};

TEST_F(GridModelFlatTest, OpeningAndClosingGroupsShowsTheirRowsAfterThem)
{
    struct Step {
        const char* name;
        std::function<void(GridModelFlatTest&)> act;
        const char* rows;
    };
    // The steps share one model, and each starts from the rows the previous one left, so their
    // order matters. Opening SEVILLA twice checks that a repeated call does not insert its rows
    // again.
    const Step steps[] = {
        {"closed at first", [](GridModelFlatTest&) {}, "[BARCELONA] [MADRID] [O'DONNELL] [SEVILLA]"},
        {"one opened", [](GridModelFlatTest& t) { t.model->setExpanded(t.group("MADRID"), true); },
         "[BARCELONA] [MADRID] 1 3 6 [O'DONNELL] [SEVILLA]"},
        {"the last opened", [](GridModelFlatTest& t) { t.model->setExpanded(t.group("SEVILLA"), true); },
         "[BARCELONA] [MADRID] 1 3 6 [O'DONNELL] [SEVILLA] 2 5"},
        {"opened again: nothing", [](GridModelFlatTest& t) { t.model->setExpanded(t.group("SEVILLA"), true); },
         "[BARCELONA] [MADRID] 1 3 6 [O'DONNELL] [SEVILLA] 2 5"},
        {"one closed", [](GridModelFlatTest& t) { t.model->setExpanded(t.group("MADRID"), false); },
         "[BARCELONA] [MADRID] [O'DONNELL] [SEVILLA] 2 5"},
        {"all opened", [](GridModelFlatTest& t) { t.model->expandAll(); },
         "[BARCELONA] 4 8 [MADRID] 1 3 6 [O'DONNELL] 7 [SEVILLA] 2 5"},
        {"all closed", [](GridModelFlatTest& t) { t.model->collapseAll(); }, "[BARCELONA] [MADRID] [O'DONNELL] [SEVILLA]"},
        {"the groups of a row opened", [](GridModelFlatTest& t) { t.model->expandTo(t.model->dataRowOfPosition(6)); },
         "[BARCELONA] [MADRID] [O'DONNELL] 7 [SEVILLA]"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act(*this);
        EXPECT_EQ(rows(), QString::fromUtf8(s.rows));
    }
}

// A group inside a closed one keeps whether it is open; its rows come back with its parent's.
TEST_F(GridModelFlatTest, ClosingAParentKeepsItsGroupsSettings)
{
    groupBy(activo);
    const int madrid = group("MADRID");
    model->setExpanded(madrid, true);
    // Asserted before front() is called, which needs a child to exist.
    ASSERT_EQ(model->groups()[size_t(madrid)].children.size(), 1u) << "Madrid's rows are all active";
    const int active = model->groups()[size_t(madrid)].children.front();
    model->setExpanded(active, true);
    const QString open = rows();
    // Four towns plus the one group inside MADRID; the other towns are closed, so their inner
    // groups do not show.
    EXPECT_EQ(open.count(QLatin1Char('[')), 5) << open.toStdString();
    EXPECT_TRUE(open.contains(QStringLiteral("[MADRID]  [")) && open.contains(QStringLiteral("] 1 3 6 [O'DONNELL]"))) << open.toStdString();

    model->setExpanded(madrid, false);
    EXPECT_EQ(rows(), QStringLiteral("[BARCELONA] [MADRID] [O'DONNELL] [SEVILLA]"));
    // The inner group has no row at this point, yet it still reports itself open; that is what
    // lets the next opening of MADRID restore the same rows.
    EXPECT_TRUE(model->isExpanded(active));
    model->setExpanded(madrid, true);
    EXPECT_EQ(rows(), open);

    // Closed inside a closed parent: opening the parent shows the group row alone.
    model->setExpanded(madrid, false);
    // Changes a group that is not on show: no row moves now, and the effect is seen only when the
    // parent opens.
    model->setExpanded(active, false);
    model->setExpanded(madrid, true);
    EXPECT_EQ(rows().count(QLatin1Char('[')), 5);
    EXPECT_FALSE(rows().contains(QStringLiteral("1 3 6")));
}

// Rows the table takes out, puts in or changes go in place; in a closed group only its count
// changes. The open groups stay open through a rebuild.
TEST_F(GridModelFlatTest, RowsChangedInPlaceAndRebuildsKeepTheOpenGroups)
{
    model->setExpanded(group("MADRID"), true);
    model->setExpanded(group("SEVILLA"), true);
    // The rows can look the same after an in-place change and after a rebuild, so the signal is
    // counted to tell them apart.
    int rebuilt = 0;
    QObject::connect(model, &GridModel::rebuilt, [&] { ++rebuilt; });

    struct Step {
        const char* name;
        std::function<void(dataset::MemTable&)> act;
        const char* rows;
        int rebuilds;
    };
    const auto toRow = [](dataset::MemTable& t, const char* code) {
        ASSERT_TRUE(t.locate(QStringLiteral("V_COD"), QString::fromUtf8(code)));
    };
    const Step steps[] = {
        {"a shown row deleted",
         [&](dataset::MemTable& t) {
             toRow(t, "000003");
             t.deleteRecord();
         },
         "[BARCELONA] [MADRID] 1 6 [O'DONNELL] [SEVILLA] 2 5", 0},
        {"a hidden row deleted",
         [&](dataset::MemTable& t) {
             // 000008 is in BARCELONA, which is closed, so the rows shown stay the same. It leaves
             // 000004 alone in that group, which the next step relies on.
             toRow(t, "000008");
             t.deleteRecord();
         },
         "[BARCELONA] [MADRID] 1 6 [O'DONNELL] [SEVILLA] 2 5", 0},
        {"the last row of a closed group moved into an open one: rebuilt",
         [&](dataset::MemTable& t) {
             // With 000008 gone, moving this row empties BARCELONA, and its group row must
             // disappear. That changes the set of groups, hence the one rebuild expected, while
             // SEVILLA stays open and takes the row between 2 and 5.
             toRow(t, "000004");
             t.edit();
             t.setValue(QStringLiteral("V_POB"), QStringLiteral("SEVILLA"));
             t.post();
         },
         "[MADRID] 1 6 [O'DONNELL] [SEVILLA] 2 4 5", 1},
        {"a row appended to a closed group",
         [&](dataset::MemTable& t) {
             t.append();
             t.setValue(QStringLiteral("V_COD"), QStringLiteral("000009"));
             t.setValue(QStringLiteral("V_POB"), QStringLiteral("O'DONNELL"));
             t.post();
         },
         "[MADRID] 1 6 [O'DONNELL] [SEVILLA] 2 4 5", 0},
        {"a row appended to an open group",
         [&](dataset::MemTable& t) {
             // The new row comes last in the table and therefore last among MADRID's rows, shown
             // as 0.
             t.append();
             t.setValue(QStringLiteral("V_COD"), QStringLiteral("000010"));
             t.setValue(QStringLiteral("V_POB"), QStringLiteral("MADRID"));
             t.post();
         },
         "[MADRID] 1 6 0 [O'DONNELL] [SEVILLA] 2 4 5", 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Reset for each step, so the count covers only what that step's edit caused.
        rebuilt = 0;
        s.act(*table);
        EXPECT_EQ(rows(), QString::fromUtf8(s.rows));
        EXPECT_EQ(rebuilt, s.rebuilds);
    }
    // The row appended to this closed group never appeared in rows(), so its count is the proof
    // that it was added: 000007 and 000009. The group is looked up by key because numbers shift
    // once BARCELONA is gone.
    EXPECT_EQ(model->groups()[size_t(group("O'DONNELL"))].count, 2);

    // Sorting rebuilds the rows: the groups open stay open, found by their keys.
    rebuilt = 0;
    // The codes run downwards within each town while the towns keep their order. 000010 comes
    // first in MADRID, which gives 0 6 1.
    view->setSortOrder(cod, dataset::GridView::SortOrder::Descending);
    model->rebuild();
    EXPECT_GT(rebuilt, 0);
    EXPECT_EQ(rows(), QStringLiteral("[MADRID] 0 6 1 [O'DONNELL] [SEVILLA] 5 4 2"));
}

} // namespace
