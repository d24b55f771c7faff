/*
 * Builds a row of tool buttons from a static table and turns a click into a command on the grid
 * view or its table. Clicks and callers share one path: run() carries out the command inside
 * guarded(), then updateButtons() sets the enabled states from the table's state. A Button value
 * is the index into kButtons, m_buttons and m_visible alike, so enum and table must keep the same
 * order. The bookmark is a plain row number held here, not tied to a record.
 */
#include "platform/widgets/GridNavigator.h"

#include "platform/dataset/MemTable.h"
#include "platform/widgets/ErrorReporter.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/UiTexts.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

namespace widgets {

namespace {

struct ButtonInfo {
    const char* glyph;
    UiText hint;
};

// Indexed by GridNavigator::Button: entry 3 is Next, so it holds ">". An entry left out at the end
// would still compile, with a null glyph.
constexpr ButtonInfo kButtons[GridNavigator::ButtonCount] = {
    {"|<", UiText::NavFirst},   {"<<", UiText::NavPriorPage}, {"<", UiText::NavPrior},         {">", UiText::NavNext},
    {">>", UiText::NavNextPage}, {">|", UiText::NavLast},     {"+", UiText::NavInsert},         {"++", UiText::NavAppend},
    {"-", UiText::NavDelete},    {"^", UiText::NavEdit},      {"\u2713", UiText::NavPost},      {"x", UiText::NavCancel},
    {"\u21bb", UiText::NavRefresh}, {"*", UiText::NavSaveBookmark}, {"\u2192*", UiText::NavGotoBookmark}, {"Y", UiText::NavFilter},
};

} // namespace

GridNavigator::GridNavigator(GridTableView* view) : QWidget(view), m_view(view)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(1);
    for (int i = 0; i < ButtonCount; ++i) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf8(kButtons[i].glyph));
        b->setToolTip(uiText(kButtons[i].hint));
        b->setAutoRaise(true);
        // A click leaves the keyboard focus where it was, so an open cell editor does not lose it
        // to the button.
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
        m_buttons[size_t(i)] = b;
        m_visible[size_t(i)] = true;
        // Captured by value, since i has moved on by the time of a click.
        const Button which = Button(i);
        connect(b, &QToolButton::clicked, this, [this, which] { run(which); });
    }
    layout->addStretch(1);
}

bool GridNavigator::isButtonVisible(Button button) const
{
    return m_visible[size_t(button)];
}

void GridNavigator::setButtonVisible(Button button, bool visible)
{
    // Kept apart from the widget's own isVisible(), which is also false while a parent is hidden.
    m_visible[size_t(button)] = visible;
    m_buttons[size_t(button)]->setVisible(visible);
}

void GridNavigator::updateButtons()
{
    dataset::MemTable* t = m_view->table();
    const bool active = t && t->isActive();
    // With no table, active is false and the state is not read.
    const bool editing = active && (t->state() == dataset::MemTable::State::Edit || t->state() == dataset::MemTable::State::Insert);
    const bool writable = active && !t->isReadOnly();
    const bool hasRows = m_view->rowCount() > 0;
    for (int i = 0; i < ButtonCount; ++i) {
        // Buttons without a case below, such as First or Refresh, need just an active table.
        bool on = active;
        switch (Button(i)) {
        case Insert: on = writable && m_view->options().inserting; break;
        case Append: on = writable && m_view->options().appending; break;
        case Delete:
        case Edit: on = writable && hasRows && !editing; break;
        case Post:
        case Cancel: on = editing; break;
        // Tests just that a bookmark was set; run() checks it against the present row count.
        case GotoBookmark: on = active && m_bookmarkRow >= 0; break;
        default: break;
        }
        m_buttons[size_t(i)]->setEnabled(on);
    }
}

void GridNavigator::run(Button button)
{
    // A hidden button's command is refused, but while the whole navigator is hidden its buttons
    // report invisible too, so then the command still runs.
    if (!m_buttons[size_t(button)]->isVisible() && isVisible())
        return;
    guarded([&] {
        dataset::MemTable* t = m_view->table();
        // At least 1, so that a page step of 0 still moves.
        const int page = qMax(1, m_view->site()->verticalScrollBar()->pageStep());
        switch (button) {
        case First: m_view->goFirst(); break;
        case Prior: m_view->goPrior(); break;
        case Next: m_view->goNext(); break;
        case Last: m_view->goLast(); break;
        // Stops at the first row: from row 3 with a page of 10, qMax(0, -7) gives 0.
        case PriorPage: m_view->setFocusedRow(qMax(0, m_view->focusedRow() - page)); break;
        case NextPage: m_view->setFocusedRow(qMin(m_view->rowCount() - 1, m_view->focusedRow() + page)); break;
        case Insert: m_view->insertRecord(false); break;
        case Append: m_view->insertRecord(true); break;
        case Delete: {
            if (!t || m_view->rowCount() == 0)
                break;
            QMessageBox box(QMessageBox::Question, uiText(UiText::GridConfirm), uiText(UiText::NavDeleteConfirm),
                            QMessageBox::Yes | QMessageBox::No, this);
            if (box.exec() == QMessageBox::Yes)
                t->deleteRecord();
            break;
        }
        case Edit:
            if (t)
                t->edit();
            break;
        case Post:
            if (t)
                t->post();
            break;
        case Cancel:
            if (t)
                t->cancel();
            break;
        case Refresh:
            // A refresh callback set on the view replaces the close and reopen.
            if (m_view->m_refresh) {
                m_view->m_refresh();
            } else if (t && t->isActive()) {
                t->close();
                t->open();
            }
            break;
        case SaveBookmark: m_bookmarkRow = m_view->focusedRow(); break;
        case GotoBookmark:
            if (m_bookmarkRow >= 0 && m_bookmarkRow < m_view->rowCount())
                m_view->setFocusedRow(m_bookmarkRow);
            break;
        case Filter:
        case ButtonCount: break;
        }
    });
    updateButtons();
}

} // namespace widgets
