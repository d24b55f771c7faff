/*
 * Drives GridTableView over an in-memory table and checks what a user would see of its filtering,
 * sorting, grouping, footers, editing, layout, scrolling and row insertion. Many of the tests
 * share a fixture that shows eight records; they change the view or the table and then compare the
 * rows shown, written as the last digits of their codes, such as 136. Control runs both ways:
 * focusing a data row or hiding one moves the table's cursor, and locate, post, append or
 * deleteRecord on the table must reach the view by themselves. Where an independent answer exists
 * the result is held against it: a cloned cursor with the same filter, a stable sort, or a view
 * built afresh. Tests that depend on geometry or keyboard focus show the view first, and those
 * that wait for queued work run the event loop before they look.
 */
#include "platform/widgets/GridTableView.h"

#include "GridTestTable.h"
#include "tests/support/Printers.h"
#include "platform/core/Exception.h"
#include "platform/core/IniFile.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/widgets/ErrorReporter.h"
#include "platform/widgets/GridDelegate.h"
#include "platform/widgets/GridFilterDialog.h"
#include "platform/widgets/GridFooter.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridHeader.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/UiTexts.h"

#include <QtGui/QAction>
#include <QtTest/QAbstractItemModelTester>
#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <optional>

using dataset::GridFilterCondition;
namespace ColumnTag = widgets::ColumnTag;
using widgets::GridColumn;
using widgets::GridTableView;
using widgets::SummaryKind;
using Op = dataset::GridFilterCondition::Operator;

namespace {

// The expected strings throughout rest on the records of makeGridTestTable: codes 000001 to 000008
// in table order, of which 1, 3 and 6 are MADRID, 4 and 8 BARCELONA, 2 and 5 SEVILLA and 7
// O'DONNELL, with 1, 3, 4, 6 and 7 active. A change to those records shifts expectations in many
// tests at once.
class GridTableViewTest : public ::testing::Test {
public:
    // GoogleTest builds a new fixture object and runs this before every test, so a test may edit,
    // delete or close the table without touching its neighbours. The column pointers are plain
    // copies of what showGridTestTable returns; a test that removes a column has to give up its
    // pointer.
    void SetUp() override
    {
        table = makeGridTestTable();
        view = std::make_unique<GridTableView>();
        const GridTestColumns c = showGridTestTable(*view, table.get());
        cod = c.cod;
        pob = c.pob;
        bultos = c.bultos;
        importe = c.importe;
        fecha = c.fecha;
        activo = c.activo;
        view->resize(700, 400);
    }

    // Reads the rows through cellText, in the order the view holds them, and keeps the last
    // character of the code, which tells the records apart up to 000009. Data rows are counted
    // whether or not their group is open, so a grouped view yields them group after group.
    QStringList codes() const
    {
        QStringList out;
        for (int r = 0; r < view->rowCount(); ++r)
            out.append(view->cellText(r, cod).right(1));
        return out;
    }

    // Gives the second opinion on a filter text: the table's own filter engine evaluates it. The
    // filter goes on a cloned cursor, so the fixture's table stays unfiltered and on its record.
    // The codes come in table order, hence they match codes() when the view is neither sorted nor
    // grouped.
    QStringList tableCodesFor(const QString& filter) const
    {
        dataset::MemTable clone;
        clone.cloneCursor(*table);
        clone.setFilter(filter);
        clone.setFiltered(true);
        QStringList out;
        for (clone.first(); !clone.eof(); clone.next())
            out.append(clone.value(QStringLiteral("V_COD")).toString().right(1));
        return out;
    }

    // Members are destroyed in reverse order of declaration, so the view goes first, then the
    // table it shows, and the pinned formats last. Moving the view above the table would leave it
    // pointing at a destroyed table during its own destruction.
    PinnedFormats formats;
    std::unique_ptr<dataset::MemTable> table;
    std::unique_ptr<GridTableView> view;
    GridColumn* cod = nullptr;
    GridColumn* pob = nullptr;
    GridColumn* bultos = nullptr;
    GridColumn* importe = nullptr;
    GridColumn* fecha = nullptr;
    GridColumn* activo = nullptr;
};

// Restores the error handler a test replaced.
class ErrorCapture {
public:
    // The handler captures this, so the object has to stay where it was built for as long as the
    // handler is installed; the tests keep it as a local variable.
    ErrorCapture()
    {
        widgets::setErrorHandler([this](const std::exception& e) {
            // The toolkit's own exceptions carry a QString message, which is taken as it is; other
            // exceptions have just the bytes of what(), read in the local encoding. Tests can then
            // compare with uiText without a detour through bytes.
            const auto* known = dynamic_cast<const core::Exception*>(&e);
            messages.append(known ? known->message() : QString::fromLocal8Bit(e.what()));
        });
    }
    // Handing over an empty handler here, in the destructor's body, drops the lambda before
    // messages is destroyed, so a later error cannot append to a dead list.
    ~ErrorCapture() { widgets::setErrorHandler({}); }
    QStringList messages;
};

} // namespace

// Types a text, presses Return and checks three things: the filter text built from it, the rows
// the view keeps, and the rows the table keeps when given that same text. The last check ties the
// view's evaluation to the table's, so a change in one of them alone shows up here.
TEST_F(GridTableViewTest, TypingInTheFilterRowFiltersTheRowsAsTheTableWould)
{
    view->setFilterRowVisible(true);
    struct Case {
        // A pointer to member names the column without reading it; the loop resolves it against
        // the fixture with this->*.
        GridColumn* GridTableViewTest::*column;
        const char* typed;
        // No operator is chosen, so the text decides it: a plain value becomes =, a value holding
        // % or _ becomes LIKE. The value is rewritten for the filter language as well: the quote
        // in O'DONNELL is doubled, 15,00 becomes 15, and 05/01/2024, read day first, becomes
        // 2024-01-05.
        const char* text;
        const char* rows;
    };
    const Case cases[] = {
        {&GridTableViewTest::pob, "MADRID", "(V_POB = 'MADRID')", "136"},
        {&GridTableViewTest::pob, "%LONA", "(V_POB LIKE '%LONA')", "48"},
        {&GridTableViewTest::pob, "O'DONNELL", "(V_POB = 'O''DONNELL')", "7"},
        {&GridTableViewTest::pob, "M_DRID", "(V_POB LIKE 'M_DRID')", "136"},
        {&GridTableViewTest::bultos, "7", "(I_BULTOS = 7)", "3"},
        {&GridTableViewTest::importe, "15,00", "(F_IMPORTE = 15)", "2"},
        {&GridTableViewTest::fecha, "05/01/2024", "(D_FECHA = '2024-01-05')", "128"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        GridColumn* column = this->*c.column;
        QLineEdit* editor = view->header()->filterEditor(column);
        // The editor is dereferenced right below, so its absence has to end the test instead of
        // being just recorded.
        ASSERT_NE(editor, nullptr);
        editor->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(view->filterText(), QString::fromUtf8(c.text));
        EXPECT_EQ(codes().join(QString()), QString::fromLatin1(c.rows));
        EXPECT_EQ(tableCodesFor(view->filterText()).join(QString()), QString::fromLatin1(c.rows));
        // An emptied editor followed by Return has to remove the condition altogether. It also
        // resets the view, so the next case starts from the eight rows.
        editor->clear();
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_TRUE(view->filter().isEmpty());
        EXPECT_EQ(view->rowCount(), 8);
    }
}

TEST_F(GridTableViewTest, AFilterHidingTheCurrentRecordMovesTheTableToTheFirstRowShown)
{
    // Record 2 is in SEVILLA, so the filter on MADRID hides the very record the cursor is on. Rows
    // 1, 3 and 6 remain, and the cursor has to land on 000001, row 0, because a focused row and
    // the table's record must name the same thing.
    table->locate(QStringLiteral("V_COD"), QStringLiteral("000002"));
    view->setColumnFilter(pob, dataset::GridFilterCondition::Operator::Equal, QStringLiteral("MADRID"));
    ASSERT_EQ(codes().join(QString()), QStringLiteral("136"));
    EXPECT_EQ(table->value(QStringLiteral("V_COD")).toString(), QStringLiteral("000001"));
    EXPECT_EQ(view->focusedRow(), 0);

    // A record still shown keeps the cursor.
    table->locate(QStringLiteral("V_COD"), QStringLiteral("000006"));
    // Record 6 is the third row while filtered and the sixth once the filter goes. The cursor is
    // expected to follow the record, not the row number.
    view->clearFilter();
    EXPECT_EQ(table->value(QStringLiteral("V_COD")).toString(), QStringLiteral("000006"));
}

// Sets conditions with an explicit operator instead of letting the text choose one. A semicolon
// separates the values where the operator takes several: MADRID;SEVILLA becomes a list for IN, and
// 2;5 becomes the two bounds of BETWEEN.
TEST_F(GridTableViewTest, FilterRowOperatorsAndCombinedConditions)
{
    view->setFilterRowVisible(true);
    struct Case {
        GridColumn* GridTableViewTest::*column;
        Op op;
        const char* typed;
        const char* text;
        const char* rows;
        // False for BETWEEN, NOT IN and NOT LIKE, whose rows are checked in the view alone; the
        // other texts are also run through the table's own filter.
        bool tableEvaluates;
    };
    // Record 7 shows that the upper bound belongs to the range: its count is above 4, as the first
    // case says, and still within 2;5, so it is 5. In the last case the two-digit year of 01/01/24
    // is read as 2024.
    const Case cases[] = {
        {&GridTableViewTest::bultos, Op::Greater, "4", "(I_BULTOS > 4)", "378", true},
        {&GridTableViewTest::importe, Op::LessOrEqual, "15", "(F_IMPORTE <= 15)", "2458", true},
        {&GridTableViewTest::pob, Op::NotEqual, "MADRID", "(V_POB <> 'MADRID')", "24578", true},
        {&GridTableViewTest::pob, Op::InList, "MADRID;SEVILLA", "(V_POB IN ('MADRID', 'SEVILLA'))", "12356", true},
        {&GridTableViewTest::bultos, Op::Between, "2;5", "(I_BULTOS BETWEEN 2 AND 5)", "1467", false},
        {&GridTableViewTest::pob, Op::NotInList, "MADRID;SEVILLA", "(V_POB NOT IN ('MADRID', 'SEVILLA'))", "478", false},
        {&GridTableViewTest::pob, Op::NotLike, "%A%", "(V_POB NOT LIKE '%A%')", "7", false},
        {&GridTableViewTest::fecha, Op::Less, "01/01/24", "(D_FECHA < '2024-01-01')", "7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        view->setColumnFilter(this->*c.column, c.op, QString::fromUtf8(c.typed));
        EXPECT_EQ(view->filterText(), QString::fromUtf8(c.text));
        EXPECT_EQ(codes().join(QString()), QString::fromLatin1(c.rows));
        if (c.tableEvaluates) {
            EXPECT_EQ(tableCodesFor(view->filterText()).join(QString()), QString::fromLatin1(c.rows));
        }
        // Without this the next case's condition on another column would be joined to this one by
        // AND and its expected text would not match.
        view->clearFilter();
    }

    // The filter row shows what was set, and conditions of several columns are joined by AND.
    view->setColumnFilter(pob, Op::Equal, QStringLiteral("MADRID"));
    // The boolean column is filtered through a combo box instead of a line edit, and the first
    // combo found under the header is taken to be that one. A second combo placed before it would
    // break the lookup.
    QComboBox* flag = view->header()->findChildren<QComboBox*>().value(0);
    ASSERT_NE(flag, nullptr);
    flag->setCurrentIndex(2);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the test emits it by
    // hand after selecting the entry that stands for False.
    Q_EMIT flag->activated(2);
    EXPECT_EQ(view->filterText(), QStringLiteral("(V_POB = 'MADRID') AND (B_ACTIVO = False)"));
    // Records 1, 3 and 6 are all active, so no record meets both conditions.
    EXPECT_EQ(view->rowCount(), 0);
    // An empty text removes the condition of this column and leaves the one on the town standing,
    // which the combined text below relies on.
    view->setColumnFilter(activo, Op::Equal, QString());
    view->setColumnFilter(bultos, Op::Greater, QStringLiteral("3"));
    EXPECT_EQ(view->filterText(), QStringLiteral("(V_POB = 'MADRID') AND (I_BULTOS > 3)"));
    // The count of record 1 is not above 3, so of MADRID's three records 3 and 6 remain.
    EXPECT_EQ(codes().join(QString()), QStringLiteral("36"));
    // The condition was set by code, yet the editor has to show it, or the user would see an empty
    // box over a filtered column.
    EXPECT_EQ(view->header()->filterEditor(pob)->text(), QStringLiteral("MADRID"));

    // The table itself is left alone.
    EXPECT_FALSE(table->isFiltered());
    EXPECT_EQ(table->recordCount(), 8);
}

// Puts the text in first and picks the operator afterwards. Triggering the menu entry has to apply
// the text already in the editor, with no Return pressed.
TEST_F(GridTableViewTest, AnOperatorChosenInTheFilterRowAppliesToTheTypedText)
{
    view->setFilterRowVisible(true);
    view->header()->filterEditor(bultos)->setText(QStringLiteral("4"));
    // The button is found by its object name, which is the column's object name followed by
    // Operador; renaming either breaks the lookup.
    auto* button = view->header()->findChild<QToolButton*>(QStringLiteral("grdEnviosI_BULTOSOperador"));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->menu(), nullptr);
    // Opening the menu is simulated twice in a row. The entries are counted after the second time,
    // so a menu that added its operators at each opening without clearing the earlier ones would
    // hold 24 instead of 12.
    Q_EMIT button->menu()->aboutToShow();
    Q_EMIT button->menu()->aboutToShow();
    const QList<QAction*> actions = button->menu()->actions();
    ASSERT_EQ(actions.size(), 12);
    // The entry is searched by its translated text instead of its position, so reordering the menu
    // does not disturb the test.
    const auto greater = std::find_if(actions.begin(), actions.end(), [](const QAction* a) {
        return a->text() == widgets::uiText(widgets::UiText::FilterGreater);
    });
    ASSERT_NE(greater, actions.end());
    (*greater)->trigger();
    EXPECT_EQ(view->filterText(), QStringLiteral("(I_BULTOS > 4)"));
    EXPECT_EQ(codes().join(QString()), QStringLiteral("378"));
    // The button has to show the operator now in force, here as a symbol, because the descriptions
    // option is off.
    EXPECT_EQ(button->text(), QStringLiteral(">"));
}

// Covers letter case and then a typed value the column cannot hold. The first filter is left in
// place on purpose, so that the second half can show that a failed entry does not disturb it.
TEST_F(GridTableViewTest, CaseInsensitiveFilterAndAValueThatDoesNotFit)
{
    // The options are read, changed and written back as a whole. Starting from a default Options
    // object would reset the settings this test does not mention.
    GridTableView::Options o = view->options();
    o.filterCaseInsensitive = true;
    view->setOptions(o);
    view->setColumnFilter(pob, Op::Equal, QStringLiteral("madrid"));
    EXPECT_EQ(codes().join(QString()), QStringLiteral("136"));

    view->setFilterRowVisible(true);
    // Return is handled inside an event handler, so the conversion failure does not come back to
    // the test as an exception; it goes to the error handler, which this object collects from.
    ErrorCapture errors;
    QLineEdit* editor = view->header()->filterEditor(bultos);
    editor->setText(QStringLiteral("muchos"));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_FALSE(errors.messages.isEmpty());
    EXPECT_EQ(errors.messages.first(), widgets::uiText(widgets::UiText::EditCouldNotConvertToNumeric));
    // The rejected text adds no condition, and the earlier one remains with the letters as they
    // were typed, madrid, although it matched MADRID.
    EXPECT_EQ(view->filterText(), QStringLiteral("(V_POB = 'madrid')"));
}

namespace {

// Towns with a null and an empty name, and a null count, for the filter options.
std::unique_ptr<dataset::MemTable> filterOptionsTable()
{
    auto t = std::make_unique<dataset::MemTable>();
    t->setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD t1 K; V_POB t20; I_BULTOS i")));
    t->open();
    // A null and an empty text are different values here: record 2 has a null town and a null
    // count, record 3 has an empty town and a count of 5. The cases that use this table turn on
    // that difference.
    const core::Variant none = core::Variant::null();
    const QList<QList<core::Variant>> rows = {{QStringLiteral("1"), QStringLiteral("MADRID"), 3},
                                              {QStringLiteral("2"), none, none},
                                              {QStringLiteral("3"), QString(), 5},
                                              {QStringLiteral("4"), QStringLiteral("madrid"), 7},
                                              {QStringLiteral("5"), QStringLiteral("SEVILLA"), 3}};
    for (const QList<core::Variant>& r : rows) {
        t->append();
        // Null cells are skipped, so the field keeps the state append gave it, while the empty
        // text of record 3 is written like any other value.
        for (int i = 0; i < int(r.size()); ++i)
            if (!r[i].isNull())
                t->setValue(i, r[i]);
        t->post();
    }
    return t;
}

} // namespace

// Combines four filter options with operators that treat nulls, empty texts and letter case
// differently. The conditions are given to setFilter as ready values, so the conversion of typed
// text stays out of the picture until the second half.
TEST(GridFilterOptions, NullsEmptyTextsLetterCaseAndOperatorWords)
{
    const std::unique_ptr<dataset::MemTable> table = filterOptionsTable();
    GridTableView view;
    view.setObjectName(QStringLiteral("grdPoblaciones"));
    view.setTable(table.get());
    GridColumn* cod = view.addColumn(QStringLiteral("grdPoblacionesV_COD"), QStringLiteral("V_COD"));
    GridColumn* pob = view.addColumn(QStringLiteral("grdPoblacionesV_POB"), QStringLiteral("V_POB"));
    GridColumn* bultos = view.addColumn(QStringLiteral("grdPoblacionesI_BULTOS"), QStringLiteral("I_BULTOS"));
    // The codes in this table are one character long, so they are joined whole, with no need to
    // cut the last digit.
    auto codes = [&] {
        QString out;
        for (int r = 0; r < view.rowCount(); ++r)
            out += view.cellText(r, cod);
        return out;
    };
    // Bits that let a case name its options in one number; they exist in this test alone and are
    // spread over the view's Options in the loop.
    enum : int { CI = 1, SoftNull = 2, IgnoreNull = 4, SoftCompare = 8 };
    struct Case {
        int options;
        const char* field;
        Op op;
        QList<core::Variant> values;
        const char* rows;
    };
    // NOT LIKE 'MAD%' shows the options one by one. With none, the null 2, the empty 3, the
    // lower-case 4 and SEVILLA 5 pass: 2345. Ignoring case removes 4, ignoring nulls removes 2,
    // and soft nulls make the empty text count as null, which removes 3 and leaves 5.
    const Case cases[] = {
        {0, "V_POB", Op::NotLike, {QStringLiteral("MAD%")}, "2345"},
        {CI, "V_POB", Op::NotLike, {QStringLiteral("MAD%")}, "235"},
        {CI | IgnoreNull, "V_POB", Op::NotLike, {QStringLiteral("MAD%")}, "35"},
        {CI | IgnoreNull | SoftNull, "V_POB", Op::NotLike, {QStringLiteral("MAD%")}, "5"},
        {0, "V_POB", Op::Equal, {QString()}, "3"},
        {SoftNull, "V_POB", Op::Equal, {QString()}, "23"},
        {IgnoreNull, "V_POB", Op::Equal, {core::Variant::null()}, "2"},
        {0, "I_BULTOS", Op::NotInList, {3}, "234"},
        {IgnoreNull, "I_BULTOS", Op::NotInList, {3}, "34"},
        {IgnoreNull, "I_BULTOS", Op::NotBetween, {4, 6}, "145"},
        {SoftCompare, "I_BULTOS", Op::InList, {QStringLiteral("3"), QStringLiteral("x")}, "15"},
        {SoftCompare, "I_BULTOS", Op::Equal, {QStringLiteral("tres")}, ""},
    };
    // In the remaining cases, comparing with an explicit null still finds record 2 although nulls
    // are ignored, NOT BETWEEN 4 and 6 drops the count 5 and the null, and under soft comparison a
    // value that is not a number, such as x or tres, matches nothing instead of failing.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.options) + " " + c.field + " " + c.rows);
        // Every case sets all four flags anew, so nothing carries over from the case before.
        GridTableView::Options o = view.options();
        o.filterCaseInsensitive = c.options & CI;
        o.filterSoftNull = c.options & SoftNull;
        o.filterIgnoreNull = c.options & IgnoreNull;
        o.filterSoftCompare = c.options & SoftCompare;
        view.setOptions(o);
        dataset::GridFilter filter;
        filter.conditions.append({QString::fromLatin1(c.field), c.op, c.values});
        view.setFilter(filter);
        EXPECT_EQ(codes(), QString::fromLatin1(c.rows));
    }

    // Typed into the filter row, a text that is not a number fails, unless values compare softly.
    view.clearFilter();
    GridTableView::Options o = view.options();
    o.filterSoftCompare = false;
    view.setOptions(o);
    // Called directly, setColumnFilter lets the conversion error through to its caller. This
    // differs from Return in the editor, where the same kind of failure is reported to the error
    // handler.
    EXPECT_THROW(view.setColumnFilter(bultos, Op::InList, QStringLiteral("3;x")), core::ConversionError);
    o.filterSoftCompare = true;
    view.setOptions(o);
    // With soft comparison the x stays in the list without matching, and the 3 finds records 1 and
    // 5.
    view.setColumnFilter(bultos, Op::InList, QStringLiteral("3;x"));
    EXPECT_EQ(codes(), QStringLiteral("15"));

    // The operators of the filter row as symbols, or in words.
    view.setFilterRowVisible(true);
    view.setColumnFilter(pob, Op::Greater, QStringLiteral("M"));
    auto* button = view.header()->findChild<QToolButton*>(QStringLiteral("grdPoblacionesV_POBOperador"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral(">"));
    // The button is not looked up again: the one that exists has to change its text as soon as the
    // options are set.
    o.filterOperatorDescriptions = true;
    view.setOptions(o);
    EXPECT_EQ(button->text(), widgets::uiText(widgets::UiText::FilterGreater));
    EXPECT_EQ(button->toolTip(), widgets::uiText(widgets::UiText::FilterGreater));
}

// Follows grouping through its life: groups with their sums and counts, the footer, a filter, a
// second level, edits that change a sum and then a key, and finally ungrouping. The steps build on
// each other, so their order matters.
TEST_F(GridTableViewTest, GroupingBuildsGroupsWithSummaries)
{
    view->addGroupSummary(importe, SummaryKind::Sum);
    // A group count needs no column; passing null counts the group's records.
    view->addGroupSummary(nullptr, SummaryKind::Count);
    view->setFooterSummary(importe, SummaryKind::Sum);
    // The eight counts add up to 31, and 31 / 8 = 3.875, which the format 0.00 shows as 3,88.
    view->setFooterSummary(bultos, SummaryKind::Average, QStringLiteral("0.00"));
    // Text around the placeholder is copied as it stands and the 0 takes the number, so eight
    // records read Total: 8 envío/s.
    view->setFooterSummary(cod, SummaryKind::Count, QStringLiteral("Total: 0 envío/s"));
    view->setFooterSummary(fecha, SummaryKind::Max);
    view->groupBy(pob);

    widgets::GridModel* model = view->model();
    // From here on the tester checks the model's consistency at each signal it emits, and Fatal
    // stops the run at the first breach. It has to outlive the changes below, so it stays in scope
    // until the end of the test.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model->topGroups().size(), 4u);
    // The grouped column leaves the grid because its value already stands in the group row;
    // ungroup has to bring it back.
    EXPECT_FALSE(pob->isVisible());
    struct Expected {
        const char* key;
        int count;
        double sum;
    };
    // The groups come in ascending order of their key. BARCELONA's sum is record 4's -20.25 plus
    // record 8's 5.05, which makes -15.20.
    const Expected expected[] = {{"BARCELONA", 2, -15.20}, {"MADRID", 3, 2355.05}, {"O'DONNELL", 1, 60.0}, {"SEVILLA", 2, 15.0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].key);
        // topGroups holds indices into groups(), not row numbers. The same index is what summary,
        // setExpanded and indexOfGroup take, while indexOfGroup(g).row() gives the row on the
        // screen.
        const int g = model->topGroups()[size_t(i)];
        EXPECT_EQ(model->groups()[size_t(g)].key.toString(), QString::fromUtf8(expected[i].key));
        EXPECT_EQ(model->groups()[size_t(g)].count, expected[i].count);
        // The sums are compared with a tolerance because amounts such as -20.25 and 5.05 are added
        // as doubles.
        EXPECT_NEAR(model->summary(g, importe, SummaryKind::Sum).toDouble(), expected[i].sum, 1e-9);
        // Open, its rows follow its row.
        view->setExpanded(g, true);
        const int at = model->indexOfGroup(g).row();
        int shown = 0;
        // groupOf answers a negative number for a data row, so the walk goes on from the group's
        // row until the next group row or the end of the model. The rows passed must be as many as
        // the group's count.
        while (at + 1 + shown < model->rowCount() && model->groupOf(model->index(at + 1 + shown, 0)) < 0)
            ++shown;
        EXPECT_EQ(shown, expected[i].count);
    }
    const int madrid = model->topGroups()[1];
    // The sum takes the currency format of its column, while the count has neither a column nor a
    // caption and is written as Count=3.
    EXPECT_EQ(model->groupText(madrid), QStringLiteral("Población : MADRID (2.355,05 €, Count=3)"));
    // Data rows follow the groups: Barcelona's, then Madrid's ...
    EXPECT_EQ(codes().join(QString()), QStringLiteral("48136725"));

    // The total is that of the four groups: -15.20 + 2355.05 + 60.00 + 15.00 = 2414.85.
    EXPECT_EQ(view->footerSummaryText(importe), QStringLiteral("2.414,85 €"));
    EXPECT_EQ(view->footerSummaryText(bultos), QStringLiteral("3,88"));
    EXPECT_EQ(view->footerSummaryText(cod), QStringLiteral("Total: 8 envío/s"));
    EXPECT_EQ(view->footerSummaryText(fecha), QStringLiteral("09/03/24"));

    // The footer follows the filter; a second level nests under the first.
    view->setColumnFilter(activo, Op::Equal, QStringLiteral("True"));
    EXPECT_EQ(view->footerSummaryText(cod), QStringLiteral("Total: 5 envío/s"));
    // groupBy adds a level under the existing one instead of replacing it, hence two levels
    // afterwards.
    view->groupBy(activo);
    view->clearFilter();
    ASSERT_EQ(model->groupLevels(), 2);
    const int barcelona = model->topGroups()[0];
    const auto& children = model->groups()[size_t(barcelona)].children;
    ASSERT_EQ(children.size(), 2u);
    // False sorts before True, so the first child holds the inactive record 8 and the second the
    // active record 4, whose amount is the -20,25 in the group text below.
    EXPECT_EQ(model->groups()[size_t(children[0])].key.toBool(), false);
    EXPECT_EQ(model->groups()[size_t(children[0])].count, 1);
    EXPECT_EQ(model->groupText(children[1]), QStringLiteral("Activo : True (-20,25 €, Count=1)"));

    // A value changed in place updates the summaries; a changed group key moves the row.
    table->locate(QStringLiteral("V_COD"), QStringLiteral("000004"));
    table->edit();
    // Record 4 goes from -20.25 to 20.25. Its group then sums 20.25 + 5.05 = 25.30, and the footer
    // rises by 40.50, from 2.414,85 to 2.455,35.
    table->setValue(QStringLiteral("F_IMPORTE"), 20.25);
    table->post();
    EXPECT_NEAR(model->summary(model->topGroups()[0], importe, SummaryKind::Sum).toDouble(), 25.30, 1e-9);
    EXPECT_EQ(view->footerSummaryText(importe), QStringLiteral("2.455,35 €"));
    table->edit();
    table->setValue(QStringLiteral("V_POB"), QStringLiteral("SEVILLA"));
    table->post();
    // Changing the town takes record 4 out of BARCELONA, which falls from 2 to 1, and into
    // SEVILLA, which rises from 2 to 3. The groups are asked for again through topGroups, because
    // the indices read earlier date from before the post.
    EXPECT_EQ(model->groups()[size_t(model->topGroups()[0])].count, 1);
    EXPECT_EQ(model->groups()[size_t(model->topGroups()[3])].count, 3);
    // recNo counts from one and table positions from zero, hence the subtraction.
    // dataRowOfPosition then turns the table position into the view's row, which differs from it
    // while the rows are grouped.
    EXPECT_EQ(view->focusedRow(), view->model()->dataRowOfPosition(table->recNo() - 1));

    view->ungroup(pob);
    EXPECT_TRUE(pob->isVisible());
    EXPECT_EQ(model->groupLevels(), 1);
    view->clearGrouping();
    EXPECT_FALSE(model->isGrouped());
    // With no grouping and no sort order left, the rows return to table order.
    EXPECT_EQ(codes().join(QString()), QStringLiteral("12345678"));
}

// Texts that share their first four or eight units, end inside them or go past them, hold a
// character beyond Latin-1 or none at all sort by their UTF-16 units, ties in table order.
TEST(GridTextSort, SortsTextsByTheirUnitsWhateverTheyShareAtTheirStart)
{
    const char* const texts[] = {"ABCDEFGHIJ", "ABCDEFGH", "ABCDEFGHI", "ABCDEFGH", "ABCD", "ABC", "", "ABCD\u0100",
                                 "ABCD\u00FF", "abcdefgh", "ABCDEFGHIJ", "ABCE"};
    // The first pass leaves out the one text beyond Latin-1 and sorts eleven rows; the second
    // takes all twelve. The order has to be right whether or not a wide text is present in the
    // column.
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "with a wide text" : "Latin-1 only");
        auto t = std::make_unique<dataset::MemTable>();
        t->setFields(dataset::FieldDefParser::parse(QStringLiteral("I_ID i; V_T t20")));
        t->open();
        std::vector<std::pair<QString, int>> expected;
        int id = 0;
        for (const char* text : texts) {
            const QString s = QString::fromUtf8(text);
            if (!wide && !dataset::TextView::fitsLatin1(s))
                continue;
            t->append();
            // The number is advanced after a skipped text has been passed over, so the ids run
            // without gaps and match the order in which the rows were appended.
            t->setValue(QStringLiteral("I_ID"), ++id);
            t->setValue(QStringLiteral("V_T"), s);
            t->post();
            expected.emplace_back(s, id);
        }
        // The reference order: QString::compare goes by UTF-16 units and ignores the locale, and
        // the stable sort keeps equal texts in the order they were appended.
        std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return QString::compare(a.first, b.first) < 0; });
        GridTableView v;
        v.setObjectName(QStringLiteral("grdTextos"));
        v.setTable(t.get());
        v.addColumn(QStringLiteral("grdTextosI_ID"), QStringLiteral("I_ID"));
        v.addColumn(QStringLiteral("grdTextosV_T"), QStringLiteral("V_T"));
        v.setSortOrder(QStringLiteral("V_T"), dataset::GridView::SortOrder::Ascending);
        std::vector<int> shown;
        // Reading the ids instead of the texts is what makes the order of equal texts visible.
        for (int r = 0; r < v.rowCount(); ++r)
            shown.push_back(v.cellText(r, v.columnByField(QStringLiteral("I_ID"))).toInt());
        std::vector<int> ids;
        for (const auto& e : expected)
            ids.push_back(e.second);
        EXPECT_EQ(shown, ids);
    }
}

// Groups open and close one by one or all at once and stay open through a rebuild (found by their
// keys); the focused row, following the table's, opens the groups holding it (000001 is Madrid's).
TEST_F(GridTableViewTest, GroupsOpenCloseAndStayOpenThroughRebuilds)
{
    view->groupBy(pob);
    widgets::GridModel* model = view->model();
    // Looks a group up by its key at each use, because group indices may change when the model is
    // rebuilt. An unknown key is recorded as a failure and gives -1, so the message names the key
    // that was sought.
    const auto groupOf = [model](const char* key) {
        for (const int g : model->topGroups())
            if (model->groups()[size_t(g)].key.toString() == QString::fromUtf8(key))
                return g;
        ADD_FAILURE() << key;
        return -1;
    };
    // Lists the open groups in display order, separated by spaces; none of the four town names
    // contains one, so the string can be read back without doubt.
    const auto open = [this, model] {
        QStringList keys;
        for (const int g : model->topGroups())
            if (view->isExpanded(g))
                keys.append(model->groups()[size_t(g)].key.toString());
        return keys.join(QLatin1Char(' '));
    };
    // Gives the view's row for a code whether or not the row's group is open, which the last step
    // needs in order to reach a row of a closed group.
    const auto rowOf = [this](const char* code) {
        for (int r = 0; r < view->rowCount(); ++r)
            if (view->cellText(r, cod) == QString::fromUtf8(code))
                return r;
        ADD_FAILURE() << code;
        return -1;
    };
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* open;
    };
    // The steps are cumulative: each starts with the groups as the step before left them. After
    // all are closed, SEVILLA is opened and the sort rebuilds the rows; MADRID opens too, because
    // the table is still on 000001 and its row has to be visible.
    const Step steps[] = {
        {"the table's row open at first", [] {}, "MADRID"},
        {"one opened", [&] { view->setExpanded(groupOf("SEVILLA"), true); }, "MADRID SEVILLA"},
        {"all opened", [&] { view->expandAll(); }, "BARCELONA MADRID O'DONNELL SEVILLA"},
        {"one closed", [&] { view->setExpanded(groupOf("BARCELONA"), false); }, "MADRID O'DONNELL SEVILLA"},
        {"all closed", [&] { view->collapseAll(); }, ""},
        {"opened, then sorted: the table's row open again", [&] {
             view->setExpanded(groupOf("SEVILLA"), true);
             view->setSortOrder(cod, dataset::GridView::SortOrder::Descending);
         }, "MADRID SEVILLA"},
        {"the focus put on a row of a closed group", [&] { view->setFocusedRow(rowOf("000007")); }, "MADRID O'DONNELL SEVILLA"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(open(), QString::fromUtf8(s.open));
    }
    // Opening the group must not shift the focus to another row.
    EXPECT_EQ(view->cellText(view->focusedRow(), cod), QStringLiteral("000007"));
}

// Group rows open and close from the keyboard and the mouse; the focus on a group row leaves the
// table where it is, the focus on a data row moves it.
TEST_F(GridTableViewTest, GroupRowsOpenAndCloseByKeysAndDoubleClick)
{
    view->groupBy(pob);
    view->show();
    // Double-clicks are aimed at coordinates taken from visualRect, so the window has to be on
    // screen and laid out first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    widgets::GridModel* model = view->model();
    widgets::GridSite* site = view->site();
    site->setFocus();
    // The rows shown, the focused one in braces: "[key]" for a group row, the code's last digit for
    // a data row.
    const auto shown = [&] {
        // Writes the grid as one line, so that open groups, their rows and the focus are compared
        // together. Just the rows of open groups appear, since model->rowCount() counts rows as
        // displayed, unlike view->rowCount().
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex i = model->index(r, cod->index());
            const int g = model->groupOf(i);
            QString text = g >= 0 ? QLatin1Char('[') + model->groups()[size_t(g)].key.toString() + QLatin1Char(']')
                                  : model->cellValue(i).toString().right(1);
            if (r == site->currentIndex().row())
                text = QLatin1Char('{') + text + QLatin1Char('}');
            out.append(text);
        }
        return out.join(QLatin1Char(' '));
    };
    // Returns a step that presses the key later. The key is captured by value because the
    // parameter is gone by the time the step runs; site is a local of the test and outlives the
    // steps.
    const auto key = [&](Qt::Key k) { return [&, k] { QTest::keyClick(site, k); }; };
    const auto doubleClickFocused = [&] {
        // The position is worked out when the step runs, since the current row moves between
        // steps.
        QTest::mouseDClick(site->viewport(), Qt::LeftButton, Qt::NoModifier, site->visualRect(site->currentIndex()).center());
    };
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* rows;
        const char* tableCode;
    };
    // Each step starts where the last one ended. The fourth member is the table's record: it stays
    // 000001 while the focus is on a group row, turns to 000004 when Right enters BARCELONA's
    // first row, and stays there until Up reaches record 6. Closing MADRID around the focused row
    // leaves the table on 000006.
    const Step steps[] = {
        {"the table's row focused, its group open", [] {}, "[BARCELONA] [MADRID] {1} 3 6 [O'DONNELL] [SEVILLA]", "000001"},
        {"Home: the first row", key(Qt::Key_Home), "{[BARCELONA]} [MADRID] 1 3 6 [O'DONNELL] [SEVILLA]", "000001"},
        {"Right opens the group", key(Qt::Key_Right), "{[BARCELONA]} 4 8 [MADRID] 1 3 6 [O'DONNELL] [SEVILLA]", "000001"},
        {"Right again: its first row", key(Qt::Key_Right), "[BARCELONA] {4} 8 [MADRID] 1 3 6 [O'DONNELL] [SEVILLA]", "000004"},
        {"Up, then Left closes it",
         [&] {
             QTest::keyClick(site, Qt::Key_Up);
             QTest::keyClick(site, Qt::Key_Left);
         },
         "{[BARCELONA]} [MADRID] 1 3 6 [O'DONNELL] [SEVILLA]", "000004"},
        {"+ opens, - closes",
         [&] {
             QTest::keyClick(site, Qt::Key_Plus);
             // The step ends as it began, with the group closed, so the effect of the plus key has
             // to be checked in between.
             EXPECT_TRUE(view->isExpanded(model->groupOf(site->currentIndex())));
             QTest::keyClick(site, Qt::Key_Minus);
         },
         "{[BARCELONA]} [MADRID] 1 3 6 [O'DONNELL] [SEVILLA]", "000004"},
        {"End: the last row", key(Qt::Key_End), "[BARCELONA] [MADRID] 1 3 6 [O'DONNELL] {[SEVILLA]}", "000004"},
        {"* opens it", key(Qt::Key_Asterisk), "[BARCELONA] [MADRID] 1 3 6 [O'DONNELL] {[SEVILLA]} 2 5", "000004"},
        {"a double-click closes it", doubleClickFocused, "[BARCELONA] [MADRID] 1 3 6 [O'DONNELL] {[SEVILLA]}", "000004"},
        {"Up from a group row to a data row", [&] {
             // The first Up goes from SEVILLA to the O'DONNELL group, still closed, and the second
             // to record 6, the last row of the open MADRID group above it.
             QTest::keyClick(site, Qt::Key_Up);
             QTest::keyClick(site, Qt::Key_Up);
         }, "[BARCELONA] [MADRID] 1 3 {6} [O'DONNELL] [SEVILLA]", "000006"},
        {"closing the focused row's group: the focus on the group row",
         [&] { view->setExpanded(model->groupOf(model->index(1, 0)), false); },
         "[BARCELONA] {[MADRID]} [O'DONNELL] [SEVILLA]", "000006"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(shown().toStdString(), s.rows);
        EXPECT_EQ(table->value(QStringLiteral("V_COD")).toString().toStdString(), s.tableCode);
    }
}

// The first visible column's data cells, their content and their editor, start after the indent
// of the row indicator or of the groups; the header's section keeps the whole width.
TEST_F(GridTableViewTest, TheFirstColumnsCellsAndEditorStartAfterTheIndent)
{
    // Editing is switched on because the test opens a real editor in the cell further down.
    GridTableView::Options o = view->options();
    o.editing = true;
    view->setOptions(o);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    widgets::GridSite* site = view->site();
    struct Case {
        const char* name;
        bool indicator;
        bool grouped;
        int levels; // of the indent
    };
    // One level of indent is expected for the row indicator and one for a single grouping; the
    // plain grid has none, which gives the baseline.
    const Case cases[] = {{"plain", false, false, 0}, {"with the indicator", true, false, 1}, {"grouped", false, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setIndicatorVisible(c.indicator);
        if (c.grouped)
            view->groupBy(pob);
        else
            view->clearGrouping();
        // The indented column is asked for in every round, because grouping hides a column and may
        // change which one comes first.
        const int first = site->indentedColumn();
        ASSERT_GE(first, 0);
        EXPECT_EQ(view->firstColumnIndent(), c.levels * site->indentation());
        const QModelIndex cell = view->model()->indexOfDataRow(view->focusedRow(), first);
        const int left = view->header()->sectionViewportPosition(first);
        // The indent is taken off the cell's left side and nothing else moves: the right edge
        // stays on the section's last pixel. QRect::right() is left + width - 1, hence the -1 in
        // the next check.
        EXPECT_EQ(site->visualRect(cell).left(), left + view->firstColumnIndent());
        EXPECT_EQ(site->visualRect(cell).right(), left + view->header()->sectionSize(first) - 1);
        // Looks for the next column in visual order, passing over hidden ones such as the town
        // while it is grouped. Columns after the first have to start exactly at their header
        // section.
        int second = view->header()->visualIndex(first) + 1;
        while (view->header()->isSectionHidden(view->header()->logicalIndex(second)))
            ++second;
        const QModelIndex next = view->model()->indexOfDataRow(view->focusedRow(), view->header()->logicalIndex(second));
        EXPECT_EQ(site->visualRect(next).left(), view->header()->sectionViewportPosition(next.column())) << "other columns are not indented";
        site->setCurrentIndex(cell);
        site->edit(cell);
        QWidget* editor = site->indexWidget(cell);
        ASSERT_NE(editor, nullptr);
        EXPECT_GE(editor->geometry().left(), left + view->firstColumnIndent());
        // The editor is closed before the next round changes the indicator or the grouping
        // underneath it.
        view->cancelEditor();
    }
}

// The tag of a date column sets how finely its values are grouped: Fecha by day, Hora by hour. The
// records mix both parts, so grouping by the raw value would give more groups than expected.
TEST_F(GridTableViewTest, GroupsByDateAndHourAsTheTagsSay)
{
    auto t = std::make_unique<dataset::MemTable>();
    t->setFields(dataset::FieldDefParser::parse(QStringLiteral("I_ID i; D_FECHA dt; D_HORA dt")));
    t->open();
    // Each entry holds the id, the day of May 2024, the hour and the minute.
    const int times[][4] = {{1, 9, 10, 15}, {2, 9, 18, 5}, {3, 10, 10, 45}, {4, 9, 11, 0}};
    for (const auto& r : times) {
        t->append();
        t->setValue(QStringLiteral("I_ID"), r[0]);
        t->setValue(QStringLiteral("D_FECHA"), *core::DateTime::fromParts(2024, 5, r[1], r[2], r[3]));
        // The hour column has the same date in its four records, so its groups can differ through
        // the time alone.
        t->setValue(QStringLiteral("D_HORA"), *core::DateTime::fromParts(1899, 12, 30, r[2], r[3]));
        t->post();
    }
    GridTableView v;
    v.setObjectName(QStringLiteral("grdHoras"));
    v.setTable(t.get());
    v.addColumn(QStringLiteral("grdHorasI_ID"), QStringLiteral("I_ID"));
    GridColumn* date = v.addColumn(QStringLiteral("grdHorasD_FECHA"), QStringLiteral("D_FECHA"), QString(), ColumnTag::Fecha);
    GridColumn* hour = v.addColumn(QStringLiteral("grdHorasD_HORA"), QStringLiteral("D_HORA"), QString(), ColumnTag::Hora);
    v.groupBy(date);
    widgets::GridModel* m = v.model();
    ASSERT_EQ(m->topGroups().size(), 2u);
    // Records 1, 2 and 4 are on the 9th at 10:15, 18:05 and 11:00 and still form one group of
    // three; record 3 on the 10th is the other.
    EXPECT_EQ(m->groups()[size_t(m->topGroups()[0])].count, 3);
    EXPECT_EQ(m->groupText(m->topGroups()[0]), QStringLiteral("D_FECHA : 09/05/24"));
    v.clearGrouping();
    v.groupBy(hour);
    // 10:15 and 10:45 fall together under 10:00, a group of two, followed by 11:05-free hours
    // 11:00 and 18:00, which makes three groups.
    ASSERT_EQ(m->topGroups().size(), 3u);
    EXPECT_EQ(m->groupText(m->topGroups()[0]), QStringLiteral("D_HORA : 10:00"));
    EXPECT_EQ(m->groups()[size_t(m->topGroups()[0])].count, 2);
}

// Checks the display format that comes with each tag, and then which format wins when a summary is
// involved. The table and view are local, because the fields of the fixture do not offer a plain
// real, date-time and integer to tag at will.
TEST_F(GridTableViewTest, TagsGiveTheConventionsFormats)
{
    auto t = std::make_unique<dataset::MemTable>();
    t->setFields(dataset::FieldDefParser::parse(QStringLiteral("F_N r; D_F dt; I_C i")));
    t->open();
    t->append();
    t->setValue(QStringLiteral("F_N"), 1234.5);
    t->setValue(QStringLiteral("D_F"), *core::DateTime::fromParts(2024, 1, 5, 10, 30));
    t->setValue(QStringLiteral("I_C"), 0x00FDE5CD);
    t->post();
    GridTableView v;
    v.setTable(t.get());
    struct Case {
        const char* field;
        int tag;
        const char* expected;
    };
    // The same 1234.5 reads differently by tag: two decimals for Moneda and Real, three for the
    // Factu tags, rounded to 1.235 for Entero, and 1234,5 with no thousands separator when there
    // is no tag. A date-time loses its time under Fecha and its date and seconds under Hora.
    const Case cases[] = {
        {"F_N", ColumnTag::Moneda, "1.234,50 €"},      {"F_N", ColumnTag::Porcentaje, "1.234,50 %"},
        {"F_N", ColumnTag::Real, "1.234,50"},          {"F_N", ColumnTag::Entero, "1.235"},
        {"D_F", ColumnTag::Fecha, "05/01/24"},         {"D_F", ColumnTag::Hora, "10:30"},
        {"D_F", ColumnTag::FechaHora, "05/01/24 10:30:00"}, {"I_C", ColumnTag::Color, "Default"},
        {"F_N", ColumnTag::MonedaFactu, "1.234,500 €"}, {"F_N", ColumnTag::RealFactu, "1.234,500"},
        {"F_N", ColumnTag::None, "1234,5"},            {"D_F", ColumnTag::None, "05/01/24 10:30:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GridColumn* col = v.addColumn(QStringLiteral("c%1").arg(c.tag), QString::fromLatin1(c.field), QString(), c.tag);
        EXPECT_EQ(v.cellText(0, col), QString::fromUtf8(c.expected));
        // The column is taken away again so that the view holds one column at a time and the same
        // field can serve the next tag.
        v.removeColumn(col);
    }
    // Integers show zero empty; their sums take the tag's format, their averages keep their own.
    t->append();
    // A second record with zero. It shows as an empty cell under Entero, but it still takes part
    // in the summaries below.
    t->setValue(QStringLiteral("F_N"), 0.0);
    t->post();
    GridColumn* entero = v.addColumn(QStringLiteral("cEntero"), QStringLiteral("F_N"), QString(), ColumnTag::Entero);
    EXPECT_EQ(v.cellText(1, entero), QString());
    v.setFooterSummary(entero, SummaryKind::Sum);
    // 1234.5 + 0 is rounded by the tag's format to 1.235. The average divides by both records,
    // 1234.5 / 2 = 617.25, and keeps its decimals, which a whole-number format would hide.
    EXPECT_EQ(v.footerSummaryText(entero), QStringLiteral("1.235"));
    v.setFooterSummary(entero, SummaryKind::Average);
    EXPECT_EQ(v.footerSummaryText(entero), QStringLiteral("617,25"));

    // A summary's own caption wins over the tag's format, in the footer and in the group rows.
    GridColumn* moneda = v.addColumn(QStringLiteral("cMoneda"), QStringLiteral("F_N"), QString(), ColumnTag::Moneda);
    v.setFooterSummary(moneda, SummaryKind::Sum);
    EXPECT_EQ(v.footerSummaryText(moneda), QStringLiteral("1.234,50 €"));
    v.setFooterSummary(moneda, SummaryKind::Sum, QStringLiteral("Total reembolso: 0"));
    // The caption's own 0 placeholder replaces the currency format, so the sum is rounded to 1235
    // with neither a thousands separator nor a currency sign.
    EXPECT_EQ(v.footerSummaryText(moneda), QStringLiteral("Total reembolso: 1235"));
    v.addGroupSummary(moneda, SummaryKind::Sum, QStringLiteral("Total reembolso: 0"));
    // The group index -1 stands for no group in particular here: the expected figure is the sum of
    // both records.
    EXPECT_EQ(v.summaryText(v.groupSummaries().constLast(), -1, true), QStringLiteral("Total reembolso: 1235"));
}

// Changes the width, visibility, position, sort order and grouping, saves them, checks the text
// written, and reads it back into a second view over the same table. The exact text matters
// because stored profiles have to remain readable.
TEST_F(GridTableViewTest, LayoutIsSavedAndRestoredThroughTheProfile)
{
    bultos->setWidth(77);
    fecha->setVisible(false);
    // Moving the amount to the front pushes the others along, which is why the saved Index is 1
    // for the code, 2 for the town, 3 for the count and 4 for the date.
    importe->setVisualIndex(0);
    view->setSortOrder(bultos, dataset::GridView::SortOrder::Descending);
    view->groupBy(pob);
    view->setGroupByBoxVisible(true);

    core::IniFile ini;
    // A section that does not belong to the view, written first; it has to survive saving and keep
    // its place at the top.
    ini.writeString(QStringLiteral("Main"), QStringLiteral("Version"), QStringLiteral("1"));
    view->saveLayout(ini);
    const QString text = QString::fromLatin1(ini.toBytes());
    // Column sections come in the order the columns were added, while Index records where they are
    // displayed. The grouped town is saved as Visible="True" although grouping takes it off the
    // grid, with GroupIndex=0 and SortIndex=-1: its order comes from the grouping, so the count is
    // the first sort key. Widths not set by this test are read from the columns.
    const QString expectedStart = QStringLiteral(
        "[Main]\r\nVersion=1\r\n"
        "[grdEnvios: GridTableView]\r\nVersion=1\r\nGroupByBox=\"True\"\r\n"
        "[grdEnvios/grdEnviosV_COD: GridColumn]\r\nFieldName=\"V_COD\"\r\nIndex=1\r\nVisible=\"True\"\r\nWidth=%1\r\n"
        "SortOrder=\"soNone\"\r\nSortIndex=-1\r\nGroupIndex=-1\r\n"
        "[grdEnvios/grdEnviosV_POB: GridColumn]\r\nFieldName=\"V_POB\"\r\nIndex=2\r\nVisible=\"True\"\r\nWidth=%2\r\n"
        "SortOrder=\"soAscending\"\r\nSortIndex=-1\r\nGroupIndex=0\r\n"
        "[grdEnvios/grdEnviosI_BULTOS: GridColumn]\r\nFieldName=\"I_BULTOS\"\r\nIndex=3\r\nVisible=\"True\"\r\nWidth=77\r\n"
        "SortOrder=\"soDescending\"\r\nSortIndex=0\r\nGroupIndex=-1\r\n")
                                      .arg(cod->width())
                                      .arg(pob->width());
    EXPECT_TRUE(text.startsWith(expectedStart)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[grdEnvios/grdEnviosD_FECHA: GridColumn]\r\nFieldName=\"D_FECHA\"\r\nIndex=4\r\nVisible=\"False\"")));

    // Saving again replaces the view's sections instead of adding to them.
    view->saveLayout(ini);
    // Comparing the whole text also shows that the second save changes neither the order of the
    // sections nor the foreign one.
    EXPECT_EQ(QString::fromLatin1(ini.toBytes()), text);

    // A view as designed takes the layout back, and a column it lacks is created.
    ini.writeString(QStringLiteral("grdEnvios/grdEnviosV_NULO: GridColumn"), QStringLiteral("FieldName"), QStringLiteral("\"V_NULO\""));
    GridTableView other;
    other.setObjectName(QStringLiteral("grdEnvios"));
    other.setTable(table.get());
    // Sections are matched by the object names of the view and its columns, so the second view has
    // to repeat both. Widths, order and grouping are not copied, which leaves them for
    // restoreLayout to supply.
    for (GridColumn* c : view->columns())
        other.addColumn(c->objectName(), c->fieldName(), c->caption(), c->tag());
    other.restoreLayout(ini);
    GridColumn* b = other.columnByName(QStringLiteral("grdEnviosI_BULTOS"));
    EXPECT_EQ(b->width(), 77);
    EXPECT_EQ(b->sortOrder(), dataset::GridView::SortOrder::Descending);
    EXPECT_FALSE(other.columnByName(QStringLiteral("grdEnviosD_FECHA"))->isVisible());
    EXPECT_EQ(other.columnByName(QStringLiteral("grdEnviosF_IMPORTE"))->visualIndex(), 0);
    ASSERT_EQ(other.groupedColumns().size(), 1);
    EXPECT_EQ(other.groupedColumns().first()->fieldName(), QStringLiteral("V_POB"));
    EXPECT_TRUE(other.groupByBoxVisible());
    ASSERT_NE(other.columnByName(QStringLiteral("grdEnviosV_NULO")), nullptr);
    EXPECT_EQ(other.columnByName(QStringLiteral("grdEnviosV_NULO"))->fieldName(), QStringLiteral("V_NULO"));
    // The one column more is V_NULO, which exists in the profile but not in the first view.
    EXPECT_EQ(other.columns().size(), view->columns().size() + 1);
    QStringList a, c;
    // Both views stand on the same table, so equal sorting and grouping have to give the codes in
    // the same order.
    for (int r = 0; r < view->rowCount(); ++r) {
        a.append(view->cellText(r, cod));
        c.append(other.cellText(r, other.columnByName(QStringLiteral("grdEnviosV_COD"))));
    }
    EXPECT_EQ(a, c);

    // A malformed value fails: the profile loader falls back to the designed layout.
    core::IniFile bad = core::IniFile::fromBytes(ini.toBytes());
    bad.writeString(QStringLiteral("grdEnvios/grdEnviosI_BULTOS: GridColumn"), QStringLiteral("Width"), QStringLiteral("ancho"));
    EXPECT_THROW(other.restoreLayout(bad), core::FormatError);
    // The width is made valid again so that the second failure can come from Visible alone: the
    // layout writes "True" in quotes, and a bare True is malformed.
    bad.writeString(QStringLiteral("grdEnvios/grdEnviosI_BULTOS: GridColumn"), QStringLiteral("Width"), QStringLiteral("10"));
    bad.writeString(QStringLiteral("grdEnvios/grdEnviosI_BULTOS: GridColumn"), QStringLiteral("Visible"), QStringLiteral("True"));
    EXPECT_THROW(other.restoreLayout(bad), core::FormatError);
}

// Focus, selection and the table's cursor are followed through clicks, cursor moves, edits,
// appends and deletes. The view is sorted by amount throughout, so a view row and a table position
// are different numbers and a mix-up between them would show.
TEST_F(GridTableViewTest, MultipleSelectionAndFocusFollowTheTable)
{
    view->show();
    view->setMultiSelect(true);
    view->setSortOrder(importe, dataset::GridView::SortOrder::Descending);
    EXPECT_EQ(codes().join(QString()), QStringLiteral("63172854"));

    widgets::GridSite* site = view->site();
    // Clicks the middle of the first column's cell in the given row. The coordinates are those of
    // the viewport, which is also the widget that gets the click.
    auto click = [&](int row, Qt::KeyboardModifiers mods) {
        const QRect r = site->visualRect(view->model()->indexOfDataRow(row, 0));
        QTest::mouseClick(site->viewport(), Qt::LeftButton, mods, r.center());
    };
    click(1, Qt::NoModifier);
    click(4, Qt::ControlModifier);
    click(6, Qt::ControlModifier);
    EXPECT_EQ(view->selectedRows(), (QList<int>{1, 4, 6}));
    // In the order 63172854, row 6 counted from zero is record 5: the row clicked last carries the
    // table's cursor even though three rows are selected.
    EXPECT_EQ(table->value(QStringLiteral("V_COD")).toString(), QStringLiteral("000005"));

    // The table's cursor moves the focus to its row in the view's order.
    table->locate(QStringLiteral("V_COD"), QStringLiteral("000007"));
    EXPECT_EQ(view->focusedRow(), 3);
    view->setMultiSelect(false);
    // The last row in the view's order is record 4, not the table's last record 8. With multiple
    // selection off, the selection shrinks to the focused row.
    view->goLast();
    EXPECT_EQ(table->value(QStringLiteral("V_COD")).toString(), QStringLiteral("000004"));
    EXPECT_EQ(view->selectedRows(), QList<int>{7});

    // A changed value moves its row; the focus stays on it.
    table->locate(QStringLiteral("V_COD"), QStringLiteral("000005"));
    table->edit();
    // The new amount is the highest, so record 5 goes from row 6 to row 0 and the focus has to go
    // with it.
    table->setValue(QStringLiteral("F_IMPORTE"), 5000.0);
    table->post();
    EXPECT_EQ(codes().join(QString()), QStringLiteral("56317284"));
    EXPECT_EQ(view->focusedRow(), 0);

    // Rows added and deleted in the table show at once.
    table->append();
    table->setValue(QStringLiteral("V_COD"), QStringLiteral("000009"));
    // 10.00 lies between record 2 with 15.00 and record 8 with 5.05, so the new row appears
    // between those two instead of at the end where it was appended.
    table->setValue(QStringLiteral("F_IMPORTE"), 10.0);
    table->post();
    EXPECT_EQ(codes().join(QString()), QStringLiteral("563172984"));
    table->locate(QStringLiteral("V_COD"), QStringLiteral("000001"));
    table->deleteRecord();
    EXPECT_EQ(codes().join(QString()), QStringLiteral("56372984"));
}

// Rows that come and go one by one leave the scroll bars, the header offset and the viewport as a
// full layout of the site would have them: while the rows fit, once they no longer do, at the end.
TEST_F(GridTableViewTest, RowsComingAndGoingScrollAsAFullLayoutWould)
{
    // So low a view holds just a few rows, which lets a dozen appended rows overflow it.
    view->resize(700, 160);
    view->show();
    widgets::GridSite* site = view->site();
    // The state that must not depend on how the rows arrived. The defaulted comparison takes in
    // every field, so one added here is compared without further work.
    struct Scroll {
        int maximum, page, value, offset, horizontal;
        QRect viewport;
        bool operator==(const Scroll&) const = default;
    };
    // Pending events are run before measuring, so a layout that is merely still queued does not
    // count as a difference.
    auto scroll = [&] {
        QCoreApplication::processEvents();
        site->visualRect(view->model()->index(0, 0));
        const QScrollBar* v = site->verticalScrollBar();
        return Scroll{v->maximum(), v->pageStep(), v->value(), site->verticalHeader()->offset(),
                      site->horizontalScrollBar()->maximum(), site->viewport()->geometry()};
    };
    int next = 9;
    // Goes to the last record first so that the new one follows it, and numbers the codes on from
    // 000009, padded to six digits.
    auto append = [&] {
        table->last();
        table->append();
        table->setValue(QStringLiteral("V_COD"), QStringLiteral("%1").arg(next++, 6, 10, QLatin1Char('0')));
        table->post();
    };
    // The steps are cumulative. From 8 records the count goes to 7, then 19 and 20, back to 19, 18
    // and 17, down to 3, to none, and up to 1. The deletes in the first rows and the middle end on
    // the last record, to look at the grid while scrolled to its end.
    const struct {
        const char* step;
        std::function<void()> change;
    } steps[] = {
        {"the first row deleted while all fit", [&] { table->first(); table->deleteRecord(); }},
        {"rows appended past the viewport", [&] { for (int i = 0; i < 12; ++i) append(); }},
        {"one more at the end", append},
        {"the last row deleted", [&] { table->last(); table->deleteRecord(); }},
        {"a row above the focus deleted", [&] { table->first(); table->deleteRecord(); table->last(); }},
        {"a row in the middle deleted", [&] { table->setRecNo(table->recordCount() / 2); table->deleteRecord(); table->last(); }},
        {"rows deleted until all fit again", [&] { for (int i = 0; i < 14; ++i) { table->first(); table->deleteRecord(); } }},
        {"every row deleted", [&] { while (!table->isEmpty()) table->deleteRecord(); }},
        {"a row into the empty grid", append},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.change();
        // What the incremental update left is recorded first; then the site is made to recompute
        // its geometry in full. Both states have to be equal. Taken in the other order, the
        // comparison would hide an error.
        const Scroll shown = scroll();
        site->refreshGeometries();
        EXPECT_EQ(shown, scroll());
        const QHeaderView* rows = site->verticalHeader();
        EXPECT_EQ(rows->count(), view->model()->rowCount());
        // The rows have one common height, so the length of the vertical header is the count times
        // that height; a section lost or left over breaks the equation.
        EXPECT_EQ(rows->length(), rows->count() * rows->defaultSectionSize());
        // Once the records are gone there is no focused row and nothing to look for in the
        // viewport.
        if (view->focusedRow() >= 0) {
            const QRect focused = site->visualRect(view->model()->indexOfDataRow(view->focusedRow(), 0));
            EXPECT_TRUE(site->viewport()->rect().contains(focused.center()));
        }
    }
}

// With neither sort nor filter the view's rows are the table's records one to one. The tester
// watches the insert and remove signals the model sends for single records and stops at the first
// that does not fit.
TEST_F(GridTableViewTest, IdentityRowsFollowInsertsAndDeletesUnderTheTester)
{
    QAbstractItemModelTester tester(view->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    table->last();
    table->append();
    table->setValue(QStringLiteral("V_COD"), QStringLiteral("000009"));
    table->post();
    EXPECT_EQ(view->rowCount(), 9);
    EXPECT_EQ(view->focusedRow(), 8);
    table->first();
    table->deleteRecord();
    // Deleting the first record moves the others up by one, and the cursor goes to record 2, now
    // row 0. The edit that follows therefore changes that row.
    EXPECT_EQ(codes().join(QString()), QStringLiteral("23456789"));
    table->edit();
    table->setValue(QStringLiteral("V_POB"), QStringLiteral("CÁDIZ"));
    table->post();
    EXPECT_EQ(view->cellText(0, pob), QStringLiteral("CÁDIZ"));
    // Closing drops the records, so reopening gives an empty table. The view has to follow both
    // without being told.
    table->close();
    EXPECT_EQ(view->rowCount(), 0);
    table->open();
    EXPECT_EQ(view->rowCount(), 0);
}

// One column is made too narrow and another too wide, so the fit has to work in both directions.
TEST_F(GridTableViewTest, BestFitMakesColumnsAsWideAsTheirWidestText)
{
    view->show();
    pob->setWidth(10);
    cod->setWidth(500);
    view->applyBestFit();
    const QFontMetrics fm(view->site()->font());
    // The town has to hold its longest value with 8 pixels to spare and also its caption, which
    // may be drawn in a different font; both are measured.
    EXPECT_GE(pob->width(), fm.horizontalAdvance(QStringLiteral("BARCELONA")) + 8);
    EXPECT_GE(pob->width(), QFontMetrics(view->header()->font()).horizontalAdvance(pob->caption()));
    EXPECT_LT(cod->width(), 200);
    const int before = importe->width();
    importe->setWidth(5);
    view->applyBestFit(importe);
    // Fitting one column alone gives the same width as fitting it together with the others,
    // whatever the width it had before.
    EXPECT_EQ(importe->width(), before);
    EXPECT_GE(importe->width(), fm.horizontalAdvance(QStringLiteral("1.234,56 €")) + 8);
}

// A count in the footer fitted with few rows still reads whole once the rows run to thousands.
TEST_F(GridTableViewTest, BestFitLeavesAFooterCountRoomToGrow)
{
    view->show();
    view->setFooterSummary(pob, SummaryKind::Count, QString::fromUtf8("Total: 0 envío/s"));
    // The fit is made while there are just eight records. The rows added afterwards trigger no new
    // fit, so the space for the longer number has to be reserved now.
    view->applyBestFit();
    const QFontMetrics fm(view->footer()->font());
    // Starts from the records already there, so the table ends with exactly 12000 and the count
    // grows from one digit to five.
    for (int rows = int(gridTestRows().size()); rows < 12000; ++rows) {
        table->append();
        table->setValue(QStringLiteral("V_COD"), QString::number(100000 + rows));
        table->setValue(QStringLiteral("V_POB"), QStringLiteral("SORIA"));
        table->post();
    }
    const QString text = view->footerSummaryText(pob);
    EXPECT_EQ(text, QString::fromUtf8("Total: 12000 envío/s"));
    // The footer draws within the column less its frame and margins.
    EXPECT_LE(fm.horizontalAdvance(text), pob->width() - 10);
}

// A grid whose columns fill its width takes the columns added once it is shown into the fill, one
// by one or a batch between beginUpdate and endUpdate, and keeps filling it when the first rows
// fit the columns, their fitted widths as their shares.
TEST(GridAutoWidth, ColumnsAddedToAShownGridFillItsWidth)
{
    // The three ways in which columns reach a visible grid: one by one, in a batch, and one by one
    // followed by a fit to the rows.
    enum class Alta { UnaAUna, Lote, AjusteFilas };
    for (const Alta alta : {Alta::UnaAUna, Alta::Lote, Alta::AjusteFilas}) {
        SCOPED_TRACE(int(alta));
        // Locals are destroyed in reverse order, so the view goes before the table and the
        // formats, as in the fixture.
        PinnedFormats formats;
        const std::unique_ptr<dataset::MemTable> table = makeGridTestTable();
        GridTableView view;
        // Automatic width is switched on and the grid shown before there is any column, which
        // makes the later additions responsible for filling it.
        view.setColumnAutoWidth(true);
        view.resize(600, 300);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.setTable(table.get());
        if (alta == Alta::Lote)
            view.beginUpdate();
        GridColumn* cod = view.addColumn(QStringLiteral("vCod"), QStringLiteral("V_COD"));
        GridColumn* pob = view.addColumn(QStringLiteral("vPob"), QStringLiteral("V_POB"));
        if (alta == Alta::Lote)
            view.endUpdate();
        if (alta == Alta::AjusteFilas) {
            view.setFitOnFirstRows(true);
            // The fit is queued instead of done at once, so the event loop has to turn once before
            // the flag is seen to drop.
            QTest::qWait(0);
            EXPECT_FALSE(view.fitsOnFirstRows()) << "fitted";
        }
        const int indent = view.site()->rootIsDecorated() ? view.site()->indentation() : 0;
        // The indent for row decoration takes part of the viewport, and the two columns have to
        // share the remainder to the pixel, with neither a gap nor a horizontal scroll bar.
        EXPECT_EQ(cod->width() + pob->width(), view.site()->viewport()->width() - indent);
        // Guards against an accidental match: the sum has to exceed two sections of default width,
        // so the columns were really stretched.
        EXPECT_GT(cod->width() + pob->width(), 2 * view.header()->defaultSectionSize());
    }
}

// With no rows to measure, the fit has to estimate the width from the kind of value a column
// shows. The first value arrives afterwards and has to fit without a second call.
TEST_F(GridTableViewTest, BestFitOfAnEmptyGridLeavesRoomForTheDateTimesThatComeLater)
{
    // A second column over the same field but without a tag, so it shows date and time, whereas
    // the fixture's column shows the date alone.
    GridColumn* fechaHora = view->addColumn(QStringLiteral("grdEnviosD_FECHA_HORA"), QStringLiteral("D_FECHA"), QStringLiteral("Fecha y hora"));
    view->show();
    while (!table->isEmpty())
        table->deleteRecord();
    fechaHora->setWidth(10);
    fecha->setWidth(10);
    view->applyBestFit();
    table->append();
    table->setValue(QStringLiteral("D_FECHA"), *core::DateTime::fromParts(2026, 12, 30, 18, 45, 10));
    table->post();
    const QFontMetrics fm(view->site()->font());
    const QString texto = view->cellText(0, fechaHora);
    // Compares lengths to make sure the text measured below really has date and time, 17
    // characters, as in 30/12/26 18:45:10.
    EXPECT_EQ(texto.size(), QStringLiteral("30/12/26 18:45:10").size()) << texto.toStdString();
    EXPECT_GE(fechaHora->width(), fm.horizontalAdvance(texto) + 8);
    EXPECT_GE(fecha->width(), fm.horizontalAdvance(view->cellText(0, fecha)) + 8) << "a date column too";
    // Reserving a date-time's width for both columns would satisfy the checks above; this one
    // rules it out.
    EXPECT_LT(fecha->width(), fechaHora->width()) << "a date column is a date wide";
}

TEST_F(GridTableViewTest, BestFitLeavesTheFirstColumnsTextWholeBesideTheIndicatorAndTheGroupsIndent)
{
    view->show();
    const QFontMetrics fm(view->site()->font());
    // The cell's own room: its rectangle less the delegate's text margins, as the style draws it.
    const auto room = [this](int row) {
        // visualRect already leaves out the indent, so what remains is the width of the cell
        // itself. The style's focus margin plus one pixel is taken off on both sides, as Qt's item
        // drawing does around a text.
        const QRect r = view->site()->visualRect(view->site()->model()->index(row, cod->index()));
        return r.width() - 2 * (view->site()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view->site()) + 1);
    };
    for (const bool indicador : {false, true}) {
        SCOPED_TRACE(indicador ? "with the row indicator" : "without it");
        view->setIndicatorVisible(indicador);
        // The width is spoiled in both rounds, so the second fit cannot pass on the strength of
        // the first.
        cod->setWidth(10);
        view->applyBestFit();
        EXPECT_EQ(view->firstColumnIndent(), indicador ? view->site()->indentation() : 0);
        int widest = 0;
        for (int r = 0; r < view->rowCount(); ++r)
            widest = qMax(widest, fm.horizontalAdvance(view->cellText(r, cod)));
        // The column has one width for its rows, so the room in row 0 stands for the others and is
        // compared with the widest code.
        EXPECT_GE(room(0), widest) << "the code column's text is elided";
        // The column object and the header section each hold a width; the fit has to leave them in
        // agreement.
        EXPECT_EQ(cod->width(), view->header()->sectionSize(cod->index()));
    }
}

// A view told to fit its first rows fits them once they come, those appended one by one in the same
// turn measured together, and at most firstRowsFitLimit of them; the fit is done once, so a later
// fill keeps the user's widths, and a layout restored from a profile drops it.
TEST(GridFirstRowsFit, TheFirstRowsFitTheColumnsOnceUnlessAProfileGaveTheWidths)
{
    dataset::MemTable table;
    table.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD t6; V_NOM t60")));
    table.setFetchEnabled(false);
    table.open();
    GridTableView view;
    view.setObjectName(QStringLiteral("grdNombres"));
    view.setTable(&table);
    GridColumn* cod = view.addColumn(QStringLiteral("grdNombresV_COD"), QStringLiteral("V_COD"), QStringLiteral("Cód."));
    GridColumn* nom = view.addColumn(QStringLiteral("grdNombresV_NOM"), QStringLiteral("V_NOM"), QStringLiteral("Nombre"));
    view.resize(600, 300);
    view.show();
    const QFontMetrics fm(view.site()->font());
    const QString largo = QStringLiteral("PAPELERÍA Y LIBRERÍA DE LA PLAZA MAYOR");
    // Closing and reopening empties the table, as a refresh would, and the rows are then appended
    // one at a time. longAt is the index, from zero, of the row that gets the long name. The
    // posted events are run at the end because the fit waits for the rows appended in the same
    // turn.
    auto fill = [&](int rows, int longAt) {
        table.close();
        table.open();
        for (int i = 0; i < rows; ++i) {
            table.append();
            table.setValue(QStringLiteral("V_COD"), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
            table.setValue(QStringLiteral("V_NOM"), i == longAt ? largo : QStringLiteral("A"));
            table.post();
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };

    view.setFitOnFirstRows(true);
    // 30 pixels are too few for the long name, so a width that is still 30 proves that no fit took
    // place, and the flag has to stay set for the rows to come.
    nom->setWidth(30);
    QCoreApplication::processEvents();
    EXPECT_EQ(nom->width(), 30) << "no rows, nothing to fit";
    EXPECT_TRUE(view.fitsOnFirstRows());
    // The long name is in the last of the three rows. A fit made on the first append would miss
    // it.
    fill(3, 2);
    EXPECT_FALSE(view.fitsOnFirstRows());
    EXPECT_GE(nom->width(), fm.horizontalAdvance(largo)) << "the last row appended counts";
    EXPECT_GE(cod->width(), fm.horizontalAdvance(QStringLiteral("000002")));

    nom->setWidth(45);
    // The long name is there again and would widen the column, but the fit was used up by the
    // first fill, so the 45 set in place of a user's drag has to hold.
    fill(5, 4);
    EXPECT_EQ(nom->width(), 45) << "a refresh keeps what the user made of the columns";

    // Only the first rows are measured.
    view.setFitOnFirstRows(true);
    // The long name is placed ten rows past the limit, so it must not be measured; the column then
    // gets what its caption and the short names need.
    fill(GridTableView::firstRowsFitLimit + 50, GridTableView::firstRowsFitLimit + 10);
    EXPECT_LT(nom->width(), fm.horizontalAdvance(largo));
    EXPECT_GE(nom->width(), QFontMetrics(view.header()->font()).horizontalAdvance(nom->caption()));

    // Widths restored from a profile stay.
    core::IniFile ini;
    nom->setWidth(55);
    view.saveLayout(ini);
    table.close();
    // The fit is requested first and the layout restored after it, in that order, because the
    // restored widths have to cancel a request that is still waiting. The long name in the next
    // fill would reveal a fit.
    view.setFitOnFirstRows(true);
    view.restoreLayout(ini);
    EXPECT_FALSE(view.fitsOnFirstRows());
    fill(3, 1);
    EXPECT_EQ(nom->width(), 55);
}

// An image combo shows its values' descriptions, and the filter row and the filter builder take a
// description, in any letter case, for its value, and show it back; a typed value still counts.
TEST(GridImageComboTexts, TheDescriptionsAreShownAndFilterTheirValues)
{
    dataset::MemTable table;
    table.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD t6; V_FRANJA t1")));
    table.setFetchEnabled(false);
    table.open();
    // Record 3 holds a blank, which is one of the listed values and has an empty description;
    // record 4 has no value at all. Both show an empty cell but behave differently under a filter.
    const std::pair<const char*, const char*> rows[] = {{"1", "M"}, {"2", "T"}, {"3", " "}, {"4", nullptr}, {"5", "M"}};
    for (const auto& [cod, franja] : rows) {
        table.append();
        table.setValue(QStringLiteral("V_COD"), QString::fromLatin1(cod));
        // Without this check a null pointer would be turned into a text; skipping the call leaves
        // the field null.
        if (franja)
            table.setValue(QStringLiteral("V_FRANJA"), QString::fromLatin1(franja));
        table.post();
    }
    GridTableView view;
    view.setObjectName(QStringLiteral("grdFranjas"));
    view.setTable(&table);
    GridColumn* cod = view.addColumn(QStringLiteral("grdFranjasV_COD"), QStringLiteral("V_COD"), QStringLiteral("Código"));
    GridColumn* franja = view.addColumn(QStringLiteral("grdFranjasV_FRANJA"), QStringLiteral("V_FRANJA"), QStringLiteral("Franja"));
    franja->setKind(GridColumn::Kind::ImageCombo);
    // Pairs of the stored value and the text shown for it. The stored value is what goes into the
    // filter and the description is what the user reads and types.
    franja->setImageItems({{QStringLiteral(" "), QString()}, {QStringLiteral("M"), QStringLiteral("Mañana")},
                           {QStringLiteral("T"), QStringLiteral("Tarde")}});
    view.setFilterRowVisible(true);
    auto column = [&](GridColumn* c) {
        QStringList out;
        for (int r = 0; r < view.rowCount(); ++r)
            out.append(view.cellText(r, c));
        return out.join(u',');
    };
    EXPECT_EQ(column(franja), QStringLiteral("Mañana,Tarde,,,Mañana"));

    struct Case {
        Op op;
        const char* typed;
        const char* text;
        const char* shown;
        const char* codes;
    };
    // Typing tarde filters by 'T' and the editor then shows Tarde in its listed form; typing the
    // stored M works too and is shown as Mañana. In a list each part is translated by itself.
    // Under <> 'M' the blank of record 3 passes and the null of record 4 does not, giving 2,3.
    const Case cases[] = {
        {Op::Equal, "Mañana", "(V_FRANJA = 'M')", "Mañana", "1,5"},
        {Op::Equal, "tarde", "(V_FRANJA = 'T')", "Tarde", "2"},
        {Op::Equal, "M", "(V_FRANJA = 'M')", "Mañana", "1,5"},
        {Op::NotEqual, "Mañana", "(V_FRANJA <> 'M')", "Mañana", "2,3"},
        {Op::InList, "Mañana;Tarde", "(V_FRANJA IN ('M', 'T'))", "Mañana;Tarde", "1,2,5"},
    };
    // One editor serves all the cases, so its text also shows that it follows filters set by code.
    QLineEdit* editor = view.header()->filterEditor(franja);
    ASSERT_NE(editor, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        view.setColumnFilter(franja, c.op, QString::fromUtf8(c.typed));
        EXPECT_EQ(view.filterText(), QString::fromUtf8(c.text));
        EXPECT_EQ(column(cod), QString::fromLatin1(c.codes));
        EXPECT_EQ(editor->text(), QString::fromUtf8(c.shown));
        // The dialog is never displayed: building it is enough to take over the view's filter, and
        // its answer must be equal, so opening and accepting it would change nothing.
        widgets::GridFilterDialog dialog(view);
        EXPECT_EQ(dialog.filter(), view.filter()) << "the filter builder opens on the same filter";
        view.clearFilter();
    }
    // The same translation has to apply on the user's path, through the editor and Return, and not
    // just through setColumnFilter.
    editor->setText(QStringLiteral("Mañana"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(column(cod), QStringLiteral("1,5"));
}

// Works through the abstract dataset::GridView, as code does that knows nothing of widgets.
// Columns are named by their fields there, without regard to letter case.
TEST_F(GridTableViewTest, SortOrderThroughTheDataRoutinesInterface)
{
    dataset::GridView& gv = *view;
    gv.setSortOrder(QStringLiteral("v_pob"), dataset::GridView::SortOrder::Ascending);
    gv.setSortOrder(QStringLiteral("I_BULTOS"), dataset::GridView::SortOrder::Descending);
    EXPECT_EQ(gv.sortedFields(), (QStringList{QStringLiteral("V_POB"), QStringLiteral("I_BULTOS")}));
    // Towns ascending, and within a town the counts descending: BARCELONA 8 4, MADRID 3 6 1,
    // O'DONNELL 7, SEVILLA 2 5.
    EXPECT_EQ(codes().join(QString()), QStringLiteral("84361725"));
    // Turning the direction of an existing key keeps its place as the first key. Records 8 and 4
    // go to the end as a pair, still in the order 84, since the second key is unchanged.
    gv.setSortOrder(QStringLiteral("V_POB"), dataset::GridView::SortOrder::Descending);
    EXPECT_EQ(gv.sortedFields(), (QStringList{QStringLiteral("V_POB"), QStringLiteral("I_BULTOS")}));
    EXPECT_EQ(codes().join(QString()), QStringLiteral("25736184"));
    gv.setSortOrder(QStringLiteral("V_POB"), dataset::GridView::SortOrder::None);
    // An unknown field is passed over without an exception and adds no key, so the list below
    // holds the count alone.
    gv.setSortOrder(QStringLiteral("NO_EXISTE"), dataset::GridView::SortOrder::Ascending);
    EXPECT_EQ(gv.sortedFields(), QStringList{QStringLiteral("I_BULTOS")});
    EXPECT_TRUE(gv.hasColumn(QStringLiteral("f_importe")));
    // V_NULO is a field of the table, but no column shows it here: the question is about columns,
    // not fields.
    EXPECT_FALSE(gv.hasColumn(QStringLiteral("V_NULO")));
    EXPECT_EQ(gv.table(), table.get());

    // Changes between begin and end are shown once.
    int rebuilt = 0;
    // Counts rebuilds from here on, so the sort changes made earlier do not enter the count.
    QObject::connect(view->model(), &widgets::GridModel::rebuilt, [&] { ++rebuilt; });
    gv.beginUpdate();
    gv.setSortOrder(QStringLiteral("V_COD"), dataset::GridView::SortOrder::Ascending);
    gv.setSortOrder(QStringLiteral("I_BULTOS"), dataset::GridView::SortOrder::None);
    // The model must not rebuild while the update is open; the two changes are then shown by a
    // single rebuild in endUpdate.
    EXPECT_EQ(rebuilt, 0);
    gv.endUpdate();
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(codes().join(QString()), QStringLiteral("12345678"));

    bool clicked = false;
    EXPECT_FALSE(gv.hasCellDoubleClickHandler());
    view->setCellDoubleClickHandler([&] { clicked = true; });
    ASSERT_TRUE(gv.hasCellDoubleClickHandler());
    // The call goes through the interface while the handler was set on the widget, which shows
    // that both reach the same handler.
    gv.cellDoubleClick();
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(gv.handlesFilterChanges());
}

// A value written through the model has to end up in the table, posted, and come back formatted.
// The second half checks that painting offers a cell to the column's own drawing function.
TEST_F(GridTableViewTest, CellsAreEditedThroughTheTableAndCustomDrawn)
{
    view->show();
    // Row 2 counted from zero is record 3, since the view is unsorted.
    const QModelIndex cell = view->model()->indexOfDataRow(2, importe->index());
    view->model()->setCellValue(cell, 1.5);
    // Browse shows that setCellValue posted the edit it opened; a record left in edit state would
    // carry the change no further than its buffer.
    EXPECT_EQ(table->state(), dataset::MemTable::State::Browse);
    table->locate(QStringLiteral("V_COD"), QStringLiteral("000003"));
    EXPECT_DOUBLE_EQ(table->value(QStringLiteral("F_IMPORTE")).toDouble(), 1.5);
    EXPECT_EQ(view->cellText(2, importe), QStringLiteral("1,50 €"));

    GridTableView::Options o = view->options();
    o.editing = false;
    view->setOptions(o);
    // The index obtained before stays usable because changing the option neither adds nor removes
    // rows.
    EXPECT_FALSE(view->model()->flags(cell) & Qt::ItemIsEditable);

    QList<int> drawn;
    pob->setCustomDraw([&](const GridColumn::CellPaint& c) {
        drawn.append(c.recordIndex);
        // recordIndex is used as a row of the view in this check, which holds while the view is in
        // table order.
        EXPECT_EQ(c.text, view->cellText(c.recordIndex, pob));
        return c.recordIndex == 0;
    });
    // grab renders the widget at once, so the drawing function has run by the time the list is
    // read, with no wait for a paint event.
    view->grab();
    EXPECT_TRUE(drawn.contains(0));
    EXPECT_TRUE(drawn.contains(7));
}

// Types into real cell editors and reads back what the model holds. The decimal comma and the
// day-first date have to be understood on the way in.
TEST_F(GridTableViewTest, TypedNumbersAndDatesReachTheTable)
{
    view->show();
    view->activateWindow();
    // Being exposed is not enough here: the editor is found through the application's focus
    // widget, and keyboard focus needs an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    struct Case {
        GridColumn* column;
        const char* typed;
        // Numbers are compared by their plain text, so 12,5 becomes 12.5. The date is compared as
        // displayed, where the four-digit year typed is shown with two digits.
        const char* stored;
    } cases[] = {{importe, "12,5", "12.5"}, {bultos, "7", "7"}, {fecha, "03/02/2014", "03/02/14"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QModelIndex cell = view->model()->indexOfDataRow(0, c.column->index());
        view->site()->setFocus();
        // The current index is moved first, so the table is on the record and the column being
        // edited when the editor opens.
        view->site()->setCurrentIndex(cell);
        view->site()->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        editor->setText(QLatin1String(c.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(); // the platform commits the editor queued
        const core::Variant value = view->model()->cellValue(cell);
        EXPECT_EQ(c.column == fecha ? view->cellText(0, fecha) : value.toString(), QLatin1String(c.stored));
    }
}

// The footer is not switched on by hand: it appears with the first summary and goes with the last,
// whether that summary is taken off or its column is removed.
TEST_F(GridTableViewTest, TheFooterShowsWhileItHasASummary)
{
    QWidget window;
    // Placed inside a window, as in an application. The window is a local while the fixture owns
    // the view, which is why the view is detached at the end.
    view->setParent(&window);
    window.resize(700, 400);
    view->resize(700, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(view->footer()->isVisible());
    view->setFooterSummary(importe, SummaryKind::Sum, QStringLiteral("Total: ,0.00"));
    EXPECT_TRUE(view->footer()->isVisible());
    EXPECT_FALSE(view->footerSummaryText(importe).isEmpty());
    // The kind None takes the summary away instead of adding one that shows nothing.
    view->setFooterSummary(importe, SummaryKind::None);
    EXPECT_FALSE(view->footer()->isVisible());
    view->setFooterSummary(importe, SummaryKind::Count);
    view->removeColumn(importe);
    // The column is gone from the view, so the fixture must not keep a pointer that a later use
    // would follow.
    importe = nullptr;
    EXPECT_FALSE(view->footer()->isVisible()) << "its last summary's column removed";
    // A QWidget deletes its children. Taking the view out before the window goes out of scope
    // leaves its deletion to the fixture's unique_ptr alone.
    view->setParent(nullptr);
}

// The footer and the header lay out their cells separately, so their positions are compared in a
// common system: both are mapped to the view's coordinates. The widths have to agree as well.
TEST_F(GridTableViewTest, FooterCellsSitUnderTheirColumnsWhenDrawnInAWindow)
{
    QWidget window;
    view->setParent(&window);
    view->setFooterVisible(true);
    view->setFooterSummary(importe, SummaryKind::Sum);
    window.resize(700, 400);
    view->resize(700, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Grabbing the whole window makes the footer paint as a child among others, not as a window of
    // its own.
    const QImage image = window.grab().toImage();
    EXPECT_FALSE(image.isNull());
    const QRect cell = view->footer()->cellRect(importe);
    const int header = view->site()->viewport()->mapTo(view.get(), QPoint(view->header()->sectionViewportPosition(importe->index()), 0)).x();
    EXPECT_EQ(view->footer()->mapTo(view.get(), cell.topLeft()).x(), header);
    EXPECT_EQ(cell.width(), view->header()->sectionSize(importe->index()));
    // Detached for the same reason as in the footer test before: the window would otherwise delete
    // a view that the fixture owns.
    view->setParent(nullptr);
}

TEST_F(GridTableViewTest, ARowsEditPropertiesChooseItsEditor)
{
    // Row 0: a masked text of at most four characters; row 1: one of two choices; others: the column's.
    int edited = 0;
    // The handler is asked by row and may replace the column's editor. An empty optional leaves
    // the column's own settings in force, which is what rows from 2 on get.
    pob->setEditPropertiesHandler([&edited](int row) -> std::optional<GridColumn::EditProperties> {
        GridColumn::EditProperties p;
        if (row == 0) {
            p.maxLength = 4;
            p.password = true;
            p.lineButtons = {{QStringLiteral("Borrar"), [](QLineEdit& line) { line.clear(); }}};
            // The hook captures the counter by reference, so the counter has to outlive the
            // editors that may call it; it is declared first in the test.
            p.textEdited = [&edited] { ++edited; };
        } else if (row == 1) {
            p.kind = GridColumn::Kind::ImageCombo;
            p.imageItems = {{QStringLiteral("A"), QStringLiteral("Alta"), -1}, {QStringLiteral("B"), QStringLiteral("Baja"), -1}};
        } else {
            return std::nullopt;
        }
        return p;
    });
    // The delegate is used directly, with no window or focus, so the choice of editor can be
    // checked without the event loop.
    widgets::GridDelegate delegate(view.get());
    QWidget parent;
    const QStyleOptionViewItem option;
    const int column = pob->index();

    const QModelIndex first = view->model()->indexOfDataRow(0, column);
    // The editor has parent as its Qt parent and is also held by this pointer. The pointer is
    // declared after parent and so destroys the editor first, which takes it off the parent's list
    // of children and avoids a second delete.
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, option, first));
    auto* line = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->echoMode(), QLineEdit::Password);
    EXPECT_EQ(line->maxLength(), 4);
    // A further button acts on the text; typing runs the edit hook, setting the text does not.
    line->setText(QStringLiteral("Lugo"));
    ASSERT_EQ(line->actions().size(), 1);
    EXPECT_EQ(line->actions().first()->text(), QStringLiteral("Borrar"));
    line->actions().first()->trigger();
    EXPECT_EQ(line->text(), QString());
    // clear and setText are changes by code, for which QLineEdit emits no textEdited; the count
    // stays at zero until a key is really typed.
    EXPECT_EQ(edited, 0);
    QTest::keyClicks(line, QStringLiteral("V"));
    EXPECT_EQ(edited, 1);
    line->setText(QStringLiteral("Vigo"));
    delegate.setModelData(line, view->model(), first);
    EXPECT_EQ(view->cellText(0, pob), QStringLiteral("Vigo"));

    const QModelIndex second = view->model()->indexOfDataRow(1, column);
    // The reset destroys the line edit, so line must not be used again until it is assigned from
    // the next editor.
    editor.reset(delegate.createEditor(&parent, option, second));
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Baja"));
    combo->setCurrentIndex(1);
    delegate.setModelData(combo, view->model(), second);
    // The cell stores the value B, not the description Baja that was chosen in the list.
    EXPECT_EQ(view->cellValue(1, pob).toString(), QStringLiteral("B"));

    // Row 2 gets the column's own editor: the password mode of row 0 must not have stuck to the
    // delegate or the column.
    editor.reset(delegate.createEditor(&parent, option, view->model()->indexOfDataRow(2, column)));
    line = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->echoMode(), QLineEdit::Normal);
}

// The kind is taken from the field when a column is added without one, and a kind set afterwards
// takes its place. Both the column and the model are asked, as the model answers painting on its
// own account.
TEST_F(GridTableViewTest, ABooleanFieldShowsAsACheckBoxUnlessTheColumnSaysOtherwise)
{
    GridColumn* plain = view->addColumn(QStringLiteral("grdEnviosB_ACTIVO2"), QStringLiteral("B_ACTIVO"), QStringLiteral("Activo"));
    GridColumn* text = view->addColumn(QStringLiteral("grdEnviosV_NULO"), QStringLiteral("V_NULO"), QStringLiteral("Nulo"));
    EXPECT_EQ(plain->kind(), GridColumn::Kind::CheckBox);
    EXPECT_EQ(plain->alignment(), Qt::AlignHCenter);
    EXPECT_EQ(text->kind(), GridColumn::Kind::Text);
    // The check box draws the value: the model gives it no text to paint.
    const QModelIndex cell = view->model()->index(0, plain->index());
    EXPECT_EQ(view->model()->data(cell, Qt::DisplayRole).toString(), QString());
    plain->setKind(GridColumn::Kind::Text);
    EXPECT_EQ(plain->kind(), GridColumn::Kind::Text);
    // The model follows a kind set afterwards.
    EXPECT_EQ(view->model()->data(cell, Qt::DisplayRole).toString(), widgets::uiText(widgets::UiText::BoolTrue));
    EXPECT_EQ(view->model()->columnKind(plain->index()), GridColumn::Kind::Text);
}

// The row the table is on is in view whenever the grid can be seen, also when the table moved or
// was filled again while the grid was hidden (on a tab not shown, in a window not shown yet).
TEST(GridTableViewScroll, TheTablesRowIsInViewOnceTheGridIsShown)
{
    // Three histories of the grid before the table moves: on screen, not yet shown, and shown once
    // and then hidden.
    enum class Cuando { Shown, NeverShownBefore, HiddenAfterShowing };
    for (const Cuando cuando : {Cuando::Shown, Cuando::NeverShownBefore, Cuando::HiddenAfterShowing}) {
        SCOPED_TRACE(int(cuando));
        dataset::MemTable table;
        table.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD t10")));
        table.open();
        for (int i = 0; i < 400; ++i) {
            table.append();
            // The names count from zero while recNo counts from one, so record 350 holds C349; the
            // check below subtracts one for that reason.
            table.setValue(0, QStringLiteral("C%1").arg(i));
            table.post();
        }
        table.first();
        GridTableView view;
        view.setTable(&table);
        view.createColumnsFromFields();
        view.resize(300, 200);
        if (cuando != Cuando::NeverShownBefore)
            view.show();
        if (cuando == Cuando::HiddenAfterShowing)
            view.hide();
        // First far down and then back up, so the row lies once below and once above what the
        // viewport showed before.
        for (const int recNo : {350, 120}) {
            SCOPED_TRACE(recNo);
            {
                // Filled again, as a load does, and moved.
                const dataset::FrozenControls frozen(table);
                // The move is made while frozen is alive, and the inner block ends its life before
                // the view is shown. The view is then looked at with the freeze over.
                table.setRecNo(recNo);
            }
            view.show();
            const QModelIndex current = view.site()->currentIndex();
            ASSERT_TRUE(current.isValid());
            EXPECT_EQ(view.cellText(current.row(), view.column(0)), QStringLiteral("C%1").arg(recNo - 1));
            // Touching the viewport is enough: a row cut off at the edge still counts as in view.
            EXPECT_TRUE(view.site()->viewport()->rect().intersects(view.site()->visualRect(current)));
            if (cuando != Cuando::Shown)
                view.hide();
        }
    }
}

// Random rows (nulls, texts short and long that share their heads, wide texts, numbers with -0)
// sorted and grouped by one to three keys, ascending or descending, give the order of a stable
// sort by the whole comparison and one group per run of equal first keys.
TEST(GridSortAndGroup, OrderAndGroupsAsTheWholeComparisonGives)
{
    // Several stems share their first eight characters and differ after them, one is a head of
    // others, one is empty and one goes beyond Latin-1. The few values for 400 rows produce many
    // ties.
    const QStringList stems = {QString(), QStringLiteral("A"), QStringLiteral("ABCDEFGH"), QStringLiteral("ABCDEFGHIJ"), QStringLiteral("ABCDEFGHIK"),
                               QStringLiteral("ABCD\u0100"), QStringLiteral("B"), QStringLiteral("ABCDEFG")};
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        // A given seed makes the run repeatable, and the trace names the seed of a failing round.
        std::srand(seed);
        // Even seeds allow the wide stem; in odd ones it is replaced by C further down, so the
        // column stays within Latin-1.
        const bool wide = seed % 2 == 0;
        auto t = std::make_unique<dataset::MemTable>();
        t->setFields(dataset::FieldDefParser::parse(QStringLiteral("I_ID i; V_T t20; F_N r; I_K i")));
        t->open();
        // A plain copy of the record, which the reference sort works on. The text has a separate
        // flag because an empty text is a value and not a null.
        struct Row {
            int id;
            bool hasText;
            QString text;
            std::optional<double> number;
            std::optional<int> small;
        };
        std::vector<Row> rows;
        for (int id = 1; id <= 400; ++id) {
            Row r{id, false, QString(), {}, {}};
            if (std::rand() % 6 != 0) {
                QString s = stems[std::rand() % stems.size()];
                if (!wide && !dataset::TextView::fitsLatin1(s))
                    s = QStringLiteral("C");
                r.hasText = true;
                r.text = s;
            }
            // -0.0 and 0.0 are different bit patterns but equal numbers. They have to tie in the
            // sort and fall into one group.
            if (std::rand() % 5 != 0)
                r.number = std::array<double, 5>{-0.0, 0.0, 1.5, -2.0, 3.0}[size_t(std::rand() % 5)];
            if (std::rand() % 4 != 0)
                r.small = std::rand() % 3;
            t->append();
            t->setValue(QStringLiteral("I_ID"), id);
            t->setValue(QStringLiteral("V_T"), r.hasText ? core::Variant(r.text) : core::Variant::null());
            t->setValue(QStringLiteral("F_N"), r.number ? core::Variant(*r.number) : core::Variant::null());
            t->setValue(QStringLiteral("I_K"), r.small ? core::Variant(*r.small) : core::Variant::null());
            t->post();
            rows.push_back(r);
        }
        // A null comes before any value, including the empty text, and two nulls tie. The number
        // and small-integer comparisons follow the same rule.
        const auto cmpText = [](const Row& a, const Row& b) {
            if (!a.hasText || !b.hasText)
                return a.hasText == b.hasText ? 0 : (a.hasText ? 1 : -1);
            const int c = QString::compare(a.text, b.text);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        };
        const auto cmpNumber = [](const Row& a, const Row& b) {
            if (!a.number || !b.number)
                return a.number.has_value() == b.number.has_value() ? 0 : (a.number ? 1 : -1);
            // Asks less-than in both directions, so -0.0 and 0.0 end as equal.
            return *a.number < *b.number ? -1 : (*b.number < *a.number ? 1 : 0);
        };
        const auto cmpSmall = [](const Row& a, const Row& b) {
            if (!a.small || !b.small)
                return a.small.has_value() == b.small.has_value() ? 0 : (a.small ? 1 : -1);
            return *a.small < *b.small ? -1 : (*b.small < *a.small ? 1 : 0);
        };
        struct Key {
            const char* field;
            std::function<int(const Row&, const Row&)> compare;
        };
        const std::vector<Key> all = {{"V_T", cmpText}, {"F_N", cmpNumber}, {"I_K", cmpSmall}};
        // Indices into the list of keys above, in order of precedence: {1, 0, 2} sorts by number,
        // then text, then small integer. With both directions that makes ten views for each seed.
        const std::vector<std::vector<int>> choices = {{0}, {1}, {0, 1}, {1, 0, 2}, {2, 0}};
        for (const auto& choice : choices)
            for (const bool descending : {false, true}) {
                SCOPED_TRACE(testing::Message() << "keys " << choice.size() << " first " << all[size_t(choice[0])].field
                                                << (descending ? " descending" : " ascending"));
                std::vector<Row> expected = rows;
                // Just the first key is reversed when descending; the later ones stay ascending.
                // Returning false for a full tie leaves such rows in table order, in descending
                // sorts too.
                std::stable_sort(expected.begin(), expected.end(), [&](const Row& a, const Row& b) {
                    for (size_t k = 0; k < choice.size(); ++k) {
                        const int r = all[size_t(choice[k])].compare(a, b);
                        if (r != 0)
                            return (k == 0 && descending) ? r > 0 : r < 0;
                    }
                    return false;
                });
                // Counts the stretches of equal first keys in the expected order: one to start
                // with, plus one for every change between neighbours. Nulls form a stretch like
                // any other value.
                int runs = expected.empty() ? 0 : 1;
                for (size_t i = 1; i < expected.size(); ++i)
                    runs += all[size_t(choice[0])].compare(expected[i - 1], expected[i]) != 0;
                GridTableView v;
                v.setObjectName(QStringLiteral("grdOrden"));
                v.setTable(t.get());
                v.addColumn(QStringLiteral("grdOrdenI_ID"), QStringLiteral("I_ID"));
                for (const Key& k : all)
                    v.addColumn(QStringLiteral("grdOrden") + QLatin1StringView(k.field), QLatin1StringView(k.field));
                // The order of these calls sets the precedence of the keys, so they follow the
                // choice from its first entry on.
                for (size_t k = 0; k < choice.size(); ++k)
                    v.setSortOrder(QLatin1StringView(all[size_t(choice[k])].field),
                                   k == 0 && descending ? dataset::GridView::SortOrder::Descending : dataset::GridView::SortOrder::Ascending);
                std::vector<int> shown;
                widgets::GridModel* model = v.model();
                // Reads the ids through the table position of every row, which leaves the table's
                // cursor alone and does not depend on how a cell is formatted.
                for (int r = 0; r < model->dataRowCount(); ++r)
                    shown.push_back(t->valueAt(model->tablePosition(r), t->fieldIndex(QStringLiteral("I_ID"))).toInt());
                std::vector<int> ids;
                for (const Row& r : expected)
                    ids.push_back(r.id);
                EXPECT_EQ(shown, ids);
                // Grouping comes after the rows have been compared, because it changes the model.
                // By then the first key is already sorted, possibly descending, and the number of
                // groups must equal the number of stretches.
                v.groupBy(v.columnByField(QLatin1StringView(all[size_t(choice[0])].field)));
                EXPECT_EQ(int(model->topGroups().size()), runs);
            }
    }
}

namespace {

// What a view shows: the rows' codes, the footers, the groups and the focused row.
struct GridShown {
    QStringList codes;
    QStringList footers;
    QStringList groups;
    int focused = -1;
    // Lets two views be compared in one expectation, with every member taking part.
    bool operator==(const GridShown&) const = default;
};

// GoogleTest prints both sides of a failed comparison with this operator. It sits in the same
// namespace as GridShown, where the lookup by argument type finds it.
std::ostream& operator<<(std::ostream& out, const GridShown& s)
{
    return out << s.codes.join(QString()).toStdString() << " | " << s.footers.join(u' ').toStdString() << " | "
               << s.groups.join(u' ').toStdString() << " | focus " << s.focused;
}

// A view over the table with a sum and a count in the footer and the groups, grouped, sorted or
// filtered by its own filter row (F_IMPORTE > 0) as asked.
struct FilteredRowsView {
    // Both the view under test and the fresh one it is compared with are built here from the same
    // flags, so a difference between them can come from the edit alone.
    FilteredRowsView(dataset::MemTable* table, bool grouped, bool sorted, bool gridFiltered = false)
    {
        c = showGridTestTable(view, table);
        view.setFooterSummary(c.importe, SummaryKind::Sum);
        view.setFooterSummary(c.cod, SummaryKind::Count);
        view.addGroupSummary(c.importe, SummaryKind::Sum);
        view.addGroupSummary(nullptr, SummaryKind::Count);
        if (grouped)
            view.groupBy(c.pob);
        if (sorted)
            view.setSortOrder(c.importe, dataset::GridView::SortOrder::Descending);
        if (gridFiltered)
            view.setColumnFilter(c.importe, dataset::GridFilterCondition::Operator::Greater, QStringLiteral("0"));
    }
    // Gathers what can be read without changing the view: visible rows, footer texts, the text of
    // the top groups with their sums, and the focus.
    GridShown shown() const
    {
        GridShown s;
        for (int r = 0; r < view.rowCount(); ++r)
            s.codes.append(view.cellText(r, c.cod).right(1));
        s.footers = {view.footerSummaryText(c.importe), view.footerSummaryText(c.cod)};
        for (const int g : view.model()->topGroups())
            s.groups.append(view.model()->groupText(g));
        s.focused = view.focusedRow();
        return s;
    }
    GridTableView view;
    GridTestColumns c;
};

} // namespace

// A row edited under the table's filter (through a cursor of its own, so that a hidden row can be
// reached too) leaves, stays, moves or comes in as a view built afresh shows it, with the footer,
// the groups and the focus on the row the table's cursor is left on; the view is told of that row
// alone, never reset, unless a group comes or goes. A row the grid's own filter hides gives the
// focus to the first row shown.
TEST(GridTableViewFilteredEdit, ARowEditedUnderTheFilterShowsAsAFreshViewDoes)
{
    // The filter B_ACTIVO = True starts every case with 13467. If the current row leaves, the
    // cursor goes to the next record, or to the one before when it was the last: 3 leads to 4, and
    // 7 to 6. Sorted by amount the rows read 63174, yet 3 still leads to 4, so it is the table's
    // order that counts and not the view's.
    PinnedFormats formats;
    const struct {
        const char* name;
        bool grouped, sorted;
        const char* current; // the table's row before the edit
        const char* edited;
        const char* field;
        core::Variant value;
        const char* codes; // shown after the edit
        const char* currentAfter;
        bool rebuilt = false; // a group came or went
        // With the grid's own filter on amounts above 0 in force, 1367 are shown at first. Setting
        // record 3 to -5 hides it in the view while the table's filter still admits it, so the
        // focus goes to the first row shown, record 1.
        bool gridFiltered = false;
    } cases[] = {
        {"the current row leaves", false, false, "000003", "000003", "B_ACTIVO", false, "1467", "000004"},
        {"the last row leaves", false, false, "000007", "000007", "B_ACTIVO", false, "1346", "000006"},
        {"another row leaves", false, false, "000006", "000001", "B_ACTIVO", false, "3467", "000006"},
        {"a hidden row comes in", false, false, "000004", "000005", "B_ACTIVO", true, "134567", "000004"},
        {"the row stays with its sum", false, false, "000004", "000004", "F_IMPORTE", 100.0, "13467", "000004"},
        {"grouped, the current row leaves", true, false, "000001", "000001", "B_ACTIVO", false, "4367", "000003"},
        {"grouped, a row changes group", true, false, "000001", "000004", "V_POB", core::Variant(QStringLiteral("MADRID")),
         "13467", "000001", true},
        {"grouped, a hidden row comes into its group", true, false, "000001", "000008", "B_ACTIVO", true, "481367", "000001"},
        {"grouped, a hidden row opens a group", true, false, "000001", "000002", "B_ACTIVO", true, "413672", "000001", true},
        {"grouped and sorted, the current row moves in its group", true, true, "000001", "000001", "F_IMPORTE", 5000.0,
         "41637", "000001"},
        {"sorted, the current row moves", false, true, "000001", "000001", "F_IMPORTE", 5000.0, "16374", "000001"},
        {"sorted, the current row leaves", false, true, "000003", "000003", "B_ACTIVO", false, "6174", "000004"},
        {"sorted, a hidden row comes in", false, true, "000004", "000005", "B_ACTIVO", true, "631754", "000004"},
        {"the grid's filter hides the current row", false, false, "000003", "000003", "F_IMPORTE", -5.0, "167", "000001",
         false, true},
        {"the grid's filter lets a row in", false, false, "000001", "000004", "F_IMPORTE", 10.0, "13467", "000001", false,
         true},
        {"sorted and filtered by the grid, the last row leaves", false, true, "000007", "000007", "F_IMPORTE", 0.0, "631",
         "000006", false, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const std::unique_ptr<dataset::MemTable> table = makeGridTestTable();
        // The table's filter is set before the view is built, so the view starts from the filtered
        // records and no reset from switching it on is mixed in.
        table->setFilter(QStringLiteral("B_ACTIVO = True"));
        table->setFiltered(true);
        FilteredRowsView shown(table.get(), k.grouped, k.sorted, k.gridFiltered);
        QAbstractItemModelTester tester(shown.view.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        ASSERT_TRUE(table->locate(QStringLiteral("V_COD"), QString::fromLatin1(k.current)));
        // Read once before: what the view worked out then must not outlive the edit.
        EXPECT_EQ(shown.shown(), FilteredRowsView(table.get(), k.grouped, k.sorted, k.gridFiltered).shown());
        int resets = 0;
        // Connected after the setup, so the counter starts at zero for the edit itself.
        QObject::connect(shown.view.model(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });

        dataset::MemTable all;
        // The clone shares the records but not the filter, which lets it find a record hidden in
        // the table. Its edit also leaves moving the table's own cursor to the table.
        all.cloneCursor(*table);
        ASSERT_TRUE(all.locate(QStringLiteral("V_COD"), QString::fromLatin1(k.edited)));
        all.edit();
        all.setValue(QString::fromLatin1(k.field), k.value);
        all.post();

        EXPECT_EQ(shown.shown().codes.join(QString()), QString::fromLatin1(k.codes));
        EXPECT_EQ(table->value(QStringLiteral("V_COD")).toString(), QString::fromLatin1(k.currentAfter));
        // Built after the edit from the same table, this view has no earlier state to update and
        // shows what the updated one ought to show.
        const FilteredRowsView fresh(table.get(), k.grouped, k.sorted, k.gridFiltered);
        EXPECT_EQ(shown.shown(), fresh.shown());
        EXPECT_EQ(shown.view.focusedRow(), shown.view.model()->dataRowOfPosition(table->recNo() - 1));
        // Single rows are announced as inserted, removed, moved or changed. A full reset is
        // accepted, exactly once, when a group appears or disappears, as when MADRID takes
        // BARCELONA's last visible record.
        EXPECT_EQ(resets, k.rebuilt ? 1 : 0);
    }
}

// The row being inserted, as a user types it: the keys that start, post and cancel it, what the
// table holds meanwhile, and the table's checks on its post.
TEST_F(GridTableViewTest, TheRowBeingInsertedIsShownTypedPostedAndCancelledByKeys)
{
    QAbstractItemModelTester tester(view->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    view->show();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    widgets::GridSite* site = view->site();
    site->setFocus();
    // Types the way a user does, one key at a time. The focus widget is asked for before every
    // character because the first key goes to the grid and opens the editor, and the following
    // ones have to go to that editor. The posted events are run at the end, since the commit is
    // queued.
    const auto typeInto = [&](GridColumn* column, const QString& text, Qt::Key end) {
        site->setCurrentIndex(view->model()->indexOfDataRow(view->focusedRow(), column->index()));
        for (const QChar ch : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget())) << "the typed key opened the cell's editor";
        QTest::keyClick(QApplication::focusWidget(), end);
        QCoreApplication::sendPostedEvents();
    };
    using State = dataset::MemTable::State;
    // Down on the last row starts a row just as Insert does. Leaving with Up depends on typing: an
    // untouched row is dropped, a typed one is posted.
    enum class Start { Insert, DownOnLast };
    enum class End { Enter, Escape, UpUntyped, UpTyped };
    struct Case {
        const char* name;
        Start start;
        End end;
        int rows;      // the table's rows after
        State state;   // its state after
    } cases[] = {
        {"Insert then Enter posts", Start::Insert, End::Enter, 9, State::Browse},
        {"Insert then Esc cancels", Start::Insert, End::Escape, 8, State::Browse},
        {"Down on the last row, Up untyped cancels", Start::DownOnLast, End::UpUntyped, 8, State::Browse},
        {"Down on the last row, typed, Up posts", Start::DownOnLast, End::UpTyped, 9, State::Browse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Row 7 is the last of the eight, which the Down key needs in order to start a new row.
        view->setFocusedRow(7);
        ASSERT_EQ(table->recordCount(), 8);
        QTest::keyClick(site, c.start == Start::Insert ? Qt::Key_Insert : Qt::Key_Down);
        ASSERT_EQ(table->state(), State::Insert);
        // The new row is displayed at index 8 and has no record yet. The view's count leaves it
        // out, so loops over the records are not disturbed, while the model's count has it.
        EXPECT_EQ(view->model()->insertRow(), 8);
        EXPECT_EQ(view->rowCount(), 8) << "the row being inserted is not among the rows";
        EXPECT_EQ(view->model()->rowCount(), 9) << "but is shown after them";
        EXPECT_EQ(view->focusedRow(), 8);
        EXPECT_TRUE(view->selectedRows().isEmpty() || !view->selectedRows().contains(8));
        if (c.end != End::UpUntyped) {
            typeInto(pob, QStringLiteral("LUGO"), Qt::Key_Tab);
            EXPECT_EQ(table->state(), State::Insert) << "a cell typed leaves the row being inserted";
            EXPECT_EQ(view->focusedColumn(), bultos) << "Tab goes along the row";
            EXPECT_EQ(view->cellText(8, pob), QStringLiteral("LUGO")) << "its cells show the insert buffer";
            EXPECT_EQ(table->recordCount(), 8);
            // Tab may have opened an editor in the next cell. Esc closes that editor alone, so the
            // key sent afterwards reaches the grid and not the editor.
            if (QApplication::focusWidget() != site)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        switch (c.end) {
        case End::Enter: QTest::keyClick(site, Qt::Key_Return); break;
        case End::Escape: QTest::keyClick(site, Qt::Key_Escape); break;
        case End::UpUntyped:
        case End::UpTyped: QTest::keyClick(site, Qt::Key_Up); break;
        }
        EXPECT_EQ(table->recordCount(), c.rows);
        EXPECT_EQ(table->state(), c.state);
        EXPECT_EQ(view->model()->insertRow(), -1);
        EXPECT_EQ(view->model()->rowCount(), c.rows);
        // The record posted by the case is found by its town and deleted, so the next case again
        // starts with eight.
        if (c.rows == 9) {
            EXPECT_TRUE(table->locate(QStringLiteral("V_POB"), QStringLiteral("LUGO")));
            table->deleteRecord();
        }
    }

    // Enter in a cell's editor posts the row; a failed post is reported and keeps the row shown.
    ErrorCapture errors;
    // The table's own check refuses a record without a code. It stands for the rules an
    // application sets and makes the first post fail.
    table->setBeforePost([](dataset::MemTable& t) {
        if (t.value(QStringLiteral("V_COD")).toString().trimmed().isEmpty())
            throw core::Exception(QStringLiteral("Falta el código"));
    });
    view->setFocusedRow(7);
    QTest::keyClick(site, Qt::Key_Down);
    // The post fails after the cell's text has gone into the insert buffer. The row stays open
    // with SORIA in it, and once the code is typed the second Return posts both values.
    typeInto(pob, QStringLiteral("SORIA"), Qt::Key_Return);
    EXPECT_EQ(errors.messages, QStringList{QStringLiteral("Falta el código")});
    EXPECT_EQ(table->state(), State::Insert);
    EXPECT_EQ(view->focusedRow(), 8);
    typeInto(cod, QStringLiteral("000042"), Qt::Key_Return);
    EXPECT_EQ(table->state(), State::Browse);
    EXPECT_EQ(table->recordCount(), 9);
    EXPECT_EQ(table->value(QStringLiteral("V_POB")).toString(), QStringLiteral("SORIA"));
    EXPECT_EQ(view->focusedRow(), 8) << "the posted row keeps the focus";
    // The check is taken off, since the rows started below have no code.
    table->setBeforePost({});

    // Tab and Right pass over a column that takes no focus.
    bultos->setFocusable(false);
    // The row posted before is now the last of nine and has the focus, so Down starts another one.
    QTest::keyClick(site, Qt::Key_Down);
    typeInto(pob, QStringLiteral("ZAMORA"), Qt::Key_Tab);
    EXPECT_EQ(view->focusedColumn(), importe);
    if (QApplication::focusWidget() != site)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(site, Qt::Key_Left);
    // Left has to pass over the same column on the way back, from the amount straight to the town.
    EXPECT_EQ(view->focusedColumn(), pob);
    QTest::keyClick(site, Qt::Key_Escape);
    EXPECT_EQ(table->recordCount(), 9);
    bultos->setFocusable(true);

    // Ctrl+Supr on the row being inserted takes it away, nothing else.
    QTest::keyClick(site, Qt::Key_Insert);
    QTest::keyClick(site, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(table->state(), State::Browse);
    EXPECT_EQ(table->recordCount(), 9);
}

// An empty grid has no last row to go down from, so typing itself has to start the first record.
// The later parts cover leaving an untouched row and a grid that does not edit.
TEST(GridInsertRow, TypingIntoAGridWithoutRowsStartsOneAndAReadOnlyGridShowsNone)
{
    PinnedFormats formats;
    dataset::MemTable table;
    table.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD t6; V_DES t30")));
    table.open();
    int fresh = 0;
    // Fills in a default for each new record and counts them, which shows that the two keys typed
    // below start one row and not two.
    table.setNewRecord([&fresh](dataset::MemTable& t) {
        ++fresh;
        t.setValue(QStringLiteral("V_DES"), QStringLiteral("nuevo"));
    });
    GridTableView view;
    view.setTable(&table);
    view.addColumn(QStringLiteral("grdV_COD"), QStringLiteral("V_COD"));
    view.addColumn(QStringLiteral("grdV_DES"), QStringLiteral("V_DES"));
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    view.site()->setFocus();
    // The 2 goes to the grid, which starts the row and opens the first cell's editor with it; the
    // 8 is sent to the editor that now has the focus. Losing the first key would leave 8 instead
    // of 28.
    QTest::keyClicks(view.site(), QStringLiteral("2"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("8"));
    ASSERT_EQ(table.state(), dataset::MemTable::State::Insert);
    EXPECT_EQ(fresh, 1);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), QStringLiteral("28")) << "the keys that started the row are its first cell's";
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(table.recordCount(), 1);
    EXPECT_EQ(table.value(QStringLiteral("V_COD")).toString(), QStringLiteral("28"));
    EXPECT_EQ(table.value(QStringLiteral("V_DES")).toString(), QStringLiteral("nuevo"));

    // Nothing typed: leaving the grid cancels the row (the new-record handler's values are not typing).
    QLineEdit elsewhere;
    elsewhere.show();
    view.site()->setFocus();
    QTest::keyClick(view.site(), Qt::Key_Down);
    ASSERT_EQ(table.state(), dataset::MemTable::State::Insert);
    // The default set by the new-record handler does not count as a change. If it did, leaving the
    // grid would post a row that nobody typed.
    EXPECT_FALSE(table.isModified());
    elsewhere.activateWindow();
    elsewhere.setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(table.state(), dataset::MemTable::State::Browse);
    EXPECT_EQ(table.recordCount(), 1);

    GridTableView::Options o = view.options();
    o.editing = false;
    view.setOptions(o);
    // The table itself may still insert. The grid just does not show the row while editing is off,
    // so the model stays at one row.
    table.append();
    EXPECT_EQ(view.model()->insertRow(), -1) << "a grid that does not edit shows no row being inserted";
    EXPECT_EQ(view.model()->rowCount(), 1);
    o.editing = true;
    view.setOptions(o);
    // Editing is switched on while the insertion is already under way, and the row has to appear
    // at index 1, after the one record.
    EXPECT_EQ(view.model()->insertRow(), 1);
    table.cancel();
    EXPECT_EQ(view.model()->rowCount(), 1);
}

// The captions' sizes are kept per font and text: a new text or a larger font is measured anew,
// and a reset of the rows gives the sizes the header measured before.
TEST_F(GridTableViewTest, CaptionSizesFollowTheTextAndTheFont)
{
    view->show();
    widgets::GridHeader* header = view->header();
    // The size before any change serves as the reference for the two comparisons that follow.
    const int before = header->sectionSizeHint(pob->index());
    // Closing and reopening resets the rows but leaves captions and font as they were, so the hint
    // must not change.
    table->close();
    table->open();
    EXPECT_EQ(header->sectionSizeHint(pob->index()), before);

    pob->setCaption(pob->caption() + QStringLiteral(" de la provincia de destino"));
    const int longer = header->sectionSizeHint(pob->index());
    EXPECT_GT(longer, before);

    QFont larger = header->font();
    // Twice the point size makes a size kept for the former font too small, so reusing it would
    // fail the comparison with the longer caption.
    larger.setPointSizeF(larger.pointSizeF() * 2);
    header->setFont(larger);
    EXPECT_GT(header->sectionSizeHint(pob->index()), longer);
    // The code's caption was not changed, so this column checks that the font alone is enough to
    // have a text measured again.
    EXPECT_GE(header->sectionSizeHint(cod->index()), QFontMetrics(larger).horizontalAdvance(cod->caption()));
}
