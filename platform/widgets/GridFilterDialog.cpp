/*
 * Edits a copy of the view's filter as rows of widgets and gives the result back on OK. The
 * constructor turns each condition of the current filter into a row through addCondition, and the
 * add button makes rows the same way. accept() has filter() read the rows back into conditions
 * through the view's makeColumnFilter, then passes the whole to setFilter; until then the view is
 * left alone, so cancelling needs no undo. A column combo's index is a position in m_columns and
 * an operator combo's index a position in kOperators, so neither order may change while rows
 * exist.
 */
#include "platform/widgets/GridFilterDialog.h"

#include "platform/widgets/ErrorReporter.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/UiTexts.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace widgets {

namespace {

using Op = dataset::GridFilterCondition::Operator;

// addCondition fills the operator combo in this order and filter() uses the combo's index to read
// the operator back, so index 6 means Like in both places.
const std::pair<Op, UiText> kOperators[] = {
    {Op::Equal, UiText::FilterEquals},
    {Op::NotEqual, UiText::FilterNotEquals},
    {Op::Less, UiText::FilterLess},
    {Op::LessOrEqual, UiText::FilterLessOrEqual},
    {Op::Greater, UiText::FilterGreater},
    {Op::GreaterOrEqual, UiText::FilterGreaterOrEqual},
    {Op::Like, UiText::FilterLike},
    {Op::NotLike, UiText::FilterNotLike},
    {Op::Between, UiText::FilterBetween},
    {Op::NotBetween, UiText::FilterNotBetween},
    {Op::InList, UiText::FilterIn},
    {Op::NotInList, UiText::FilterNotIn},
};

// Writes a condition's values as the value field shows them: 10 and 20 become "10;20". Without a
// column to format them, the variants' plain text is used.
QString textOf(const dataset::GridFilterCondition& c, const GridColumn* column)
{
    QStringList parts;
    for (const core::Variant& v : c.values)
        parts.append(column ? column->textOf(v) : v.toString());
    return parts.join(QLatin1Char(';'));
}

} // namespace

GridFilterDialog::GridFilterDialog(GridTableView& view, QWidget* parent) : QDialog(parent), m_view(view)
{
    setObjectName(QStringLiteral("FilterBuilder"));
    setWindowTitle(uiText(UiText::FilterFilterBuilder));
    // Filled before the first addCondition, which takes its choices and its selected index from
    // this list.
    for (GridColumn* c : view.columns())
        if (c->isFilterable())
            m_columns.append(c);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(uiText(UiText::FilterShowRowsWhere), this));
    m_join = new QComboBox(this);
    m_join->addItems({uiText(UiText::FilterAND), uiText(UiText::FilterOR)});
    top->addWidget(m_join);
    top->addStretch(1);
    layout->addLayout(top);
    // The rows get a layout of their own, so a row added later still lands between the join line
    // and the buttons.
    m_rowsLayout = new QVBoxLayout;
    layout->addLayout(m_rowsLayout);
    layout->addStretch(1);

    auto* buttons = new QDialogButtonBox(this);
    auto* add = buttons->addButton(uiText(UiText::FilterAddCondition), QDialogButtonBox::ActionRole);
    auto* clear = buttons->addButton(uiText(UiText::FilterClearAll), QDialogButtonBox::ResetRole);
    buttons->addButton(uiText(UiText::FilterOK), QDialogButtonBox::AcceptRole);
    buttons->addButton(uiText(UiText::FilterCancel), QDialogButtonBox::RejectRole);
    // addCondition appends, so the last row is the new one.
    connect(add, &QPushButton::clicked, this, [this] {
        addCondition();
        m_rows.last().column->setFocus(Qt::ShortcutFocusReason);
    });
    connect(clear, &QPushButton::clicked, this, &GridFilterDialog::clearConditions);
    // The add and clear buttons have roles that raise neither accepted nor rejected, which is why
    // they are connected one by one above.
    connect(buttons, &QDialogButtonBox::accepted, this, &GridFilterDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &GridFilterDialog::reject);
    layout->addWidget(buttons);

    const dataset::GridFilter current = view.filter();
    setJoin(current.join);
    for (const dataset::GridFilterCondition& c : current.conditions) {
        const GridColumn* column = view.columnByField(c.field);
        addCondition(column, c.op, textOf(c, column));
    }
    resize(520, 240);
}

// The dialog lives on the stack while exec() blocks. Accepted comes from accept() after setFilter
// has gone through, so a refused value cannot lead to true.
bool GridFilterDialog::edit(GridTableView& view, QWidget* parent)
{
    GridFilterDialog dialog(view, parent);
    return dialog.exec() == QDialog::Accepted;
}

void GridFilterDialog::addCondition(const GridColumn* column, Op op, const QString& text)
{
    Row row{};
    row.widget = new QWidget(this);
    auto* line = new QHBoxLayout(row.widget);
    line->setContentsMargins(0, 0, 0, 0);
    row.column = new QComboBox(row.widget);
    for (const GridColumn* c : std::as_const(m_columns))
        row.column->addItem(c->caption());
    // A new condition starts on the first column, not on an empty choice.
    row.column->setCurrentIndex(column ? int(m_columns.indexOf(const_cast<GridColumn*>(column))) : (m_columns.isEmpty() ? -1 : 0));
    // The item just added is at count() - 1, so the matching operator becomes the current one. If
    // none matched, the combo would stay on its first item, Equal.
    row.op = new QComboBox(row.widget);
    for (const auto& [value, name] : kOperators) {
        row.op->addItem(uiText(name));
        if (value == op)
            row.op->setCurrentIndex(row.op->count() - 1);
    }
    row.value = new QLineEdit(text, row.widget);
    auto* remove = new QToolButton(row.widget);
    remove->setText(QStringLiteral("×"));
    // A tooltip has no shortcut, so the "&" marking one would show as a plain character.
    remove->setToolTip(uiText(UiText::FilterRemoveRow).remove(QLatin1Char('&')));
    line->addWidget(row.column, 2);
    line->addWidget(row.op, 2);
    line->addWidget(row.value, 3);
    line->addWidget(remove);
    // The button remembers its row's widget and not its index, since indexes shift: with rows 0, 1
    // and 2, removing row 0 turns row 2 into row 1.
    QWidget* widget = row.widget;
    connect(remove, &QToolButton::clicked, this, [this, widget] {
        for (int i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].widget == widget)
                removeCondition(i);
    });
    // Tab walks the conditions in their order, between the join and the buttons.
    QWidget* previous = m_rows.isEmpty() ? static_cast<QWidget*>(m_join) : m_rows.last().remove;
    QWidget::setTabOrder(previous, row.column);
    QWidget::setTabOrder(row.column, row.op);
    QWidget::setTabOrder(row.op, row.value);
    QWidget::setTabOrder(row.value, remove);
    row.remove = remove;
    m_rowsLayout->addWidget(row.widget);
    // Shown at once in an open dialog, so the focus can go to it.
    if (isVisible())
        row.widget->show();
    // Appended last, because the tab order above takes m_rows.last() as the row before this one.
    m_rows.append(row);
}

// An index out of range is ignored. The row leaves m_rows at once, but its widget is deleted
// later: the call can come from the click of a button inside that widget, which must outlive its
// own signal.
void GridFilterDialog::removeCondition(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    m_rows.takeAt(index).widget->deleteLater();
}

void GridFilterDialog::clearConditions()
{
    while (!m_rows.isEmpty())
        removeCondition(int(m_rows.size()) - 1);
}

// Index 1 is OR because the constructor adds AND first; setJoin relies on the same order.
dataset::GridFilter::Join GridFilterDialog::join() const
{
    return m_join->currentIndex() == 1 ? dataset::GridFilter::Join::Or : dataset::GridFilter::Join::And;
}

void GridFilterDialog::setJoin(dataset::GridFilter::Join join)
{
    m_join->setCurrentIndex(join == dataset::GridFilter::Join::Or ? 1 : 0);
}

dataset::GridFilter GridFilterDialog::filter() const
{
    dataset::GridFilter out;
    out.join = join();
    for (const Row& row : m_rows) {
        // value() gives a null column for index -1, the state of a combo with nothing to choose.
        const GridColumn* column = m_columns.value(row.column->currentIndex());
        // Index -1 would read before the table, so it is raised to 0, which is Equal.
        const Op op = kOperators[std::max(0, row.op->currentIndex())].first;
        if (auto c = m_view.makeColumnFilter(column, op, row.value->text()))
            out.conditions.append(*c);
    }
    return out;
}

// filter() runs inside guarded too, so a value that fails to convert stops the work before
// setFilter. The dialog then stays open with its rows untouched.
void GridFilterDialog::accept()
{
    if (guarded([this] { m_view.setFilter(filter()); }))
        QDialog::accept();
}

} // namespace widgets
