/*
 * Drives the filter dialog over a grid filled with the test table, through its methods, through
 * its modal entry point and through the keyboard. In each case conditions go into the dialog,
 * accepting turns them into the view's filter, and the tests read the result back from the view as
 * filter text, row count or filter object. A rejected dialog must leave the view's filter as it
 * was.
 */
#include "platform/widgets/GridFilterDialog.h"

#include "GridTestTable.h"
#include "platform/core/Exception.h"
#include "platform/widgets/ErrorReporter.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

using dataset::GridFilter;
using Op = dataset::GridFilterCondition::Operator;
using widgets::GridFilterDialog;
using widgets::GridTableView;

namespace {

struct FilterDialogFixture : ::testing::Test {
    FilterDialogFixture() : table(makeGridTestTable())
    {
        view.setTable(table.get());
        view.createColumnsFromFields();
    }
    // The handler is set for the whole process, and one test installs a lambda that refers to a
    // local list. Clearing it here keeps later errors from reaching a list that no longer exists.
    ~FilterDialogFixture() override { widgets::setErrorHandler({}); }

    // Declared before the view, so it is destroyed after it and the view never outlives the table
    // it shows.
    std::unique_ptr<dataset::MemTable> table;
    GridTableView view;
};

} // namespace

TEST_F(FilterDialogFixture, OkGivesTheViewTheConditionsWithAValue)
{
    GridFilterDialog dialog(view);
    EXPECT_EQ(dialog.conditionCount(), 0);
    dialog.addCondition(view.columnByField(QStringLiteral("V_POB")), Op::Like, QStringLiteral("MAD%"));
    dialog.addCondition(view.columnByField(QStringLiteral("I_BULTOS")), Op::Between, QStringLiteral("2;5"));
    // A condition with an empty value is left out on accepting: neither the filter text nor the
    // row count below reflects it.
    dialog.addCondition(view.columnByField(QStringLiteral("V_COD")), Op::Equal, QString());
    dialog.setJoin(GridFilter::Join::Or);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(view.filterText(), QStringLiteral("(V_POB LIKE 'MAD%') OR (I_BULTOS BETWEEN 2 AND 5)"));
    EXPECT_EQ(view.rowCount(), 5);

    // Opened again it shows that filter; clearing it all shows every row.
    GridFilterDialog again(view);
    ASSERT_EQ(again.conditionCount(), 2);
    EXPECT_EQ(again.join(), GridFilter::Join::Or);
    EXPECT_EQ(again.filter(), view.filter());
    again.clearConditions();
    again.accept();
    EXPECT_TRUE(view.filter().isEmpty());
    EXPECT_EQ(view.rowCount(), 8);
}

TEST_F(FilterDialogFixture, AValueThatDoesNotFitKeepsTheDialogOpenAndTheFilter)
{
    QStringList errors;
    widgets::setErrorHandler([&errors](const std::exception& e) { errors.append(QString::fromUtf8(e.what())); });
    view.setColumnFilter(view.columnByField(QStringLiteral("V_POB")), Op::Equal, QStringLiteral("MADRID"));
    const GridFilter before = view.filter();
    // Starts as true so that the false expected below can only come from edit().
    bool accepted = true;
    // edit() blocks in the dialog's own event loop, so the steps must be queued before the call;
    // the zero timer then fires inside that loop, with the dialog as the active modal widget.
    QTimer::singleShot(0, &view, [&] {
        auto* dialog = qobject_cast<GridFilterDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->addCondition(view.columnByField(QStringLiteral("I_BULTOS")), Op::Greater, QStringLiteral("muchos"));
        dialog->accept();
        EXPECT_TRUE(dialog->isVisible());
        // Condition 0 is the V_POB filter the dialog opened with, so the one just added is number
        // 1.
        dialog->removeCondition(1);
        dialog->reject();
    });
    accepted = GridFilterDialog::edit(view);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(view.filter(), before);
}

// The dialog is worked by keys: Alt+C adds a condition and takes the focus to its column, Tab walks
// column, operator and value, and the typed condition is what Enter gives the view.
TEST_F(FilterDialogFixture, AConditionIsAddedAndTypedByKeys)
{
    GridFilterDialog dialog(view);
    dialog.show();
    // Focus moves and mnemonics need an active window; without it focusWidget() below could return
    // nothing.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_C, Qt::AltModifier);
    // A mnemonic clicks its button as a click is drawn, a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&dialog] { return dialog.conditionCount() == 1; }, 1000));
    ASSERT_EQ(dialog.conditionCount(), 1);
    auto* columna = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(columna, nullptr) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    columna->setCurrentIndex(columna->findText(view.columnByField(QStringLiteral("V_POB"))->caption()));
    QTest::keyClick(columna, Qt::Key_Tab);
    auto* operador = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(operador, nullptr);
    // Column and operator are both combo boxes, so the cast alone would also succeed if Tab had
    // not moved the focus.
    EXPECT_NE(operador, columna);
    QTest::keyClick(operador, Qt::Key_Tab);
    auto* valor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(valor, nullptr);
    QTest::keyClicks(valor, QStringLiteral("MADRID"));
    QTest::keyClick(valor, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The operator was passed over with Tab and never changed, so the equality here is the one a
    // new condition starts with.
    EXPECT_EQ(view.filterText(), QStringLiteral("(V_POB = 'MADRID')"));
}
