/*
 * Makes a tool bar a single stop in the window's Tab order, with the arrows, Home and End moving
 * between its buttons and Enter pressing them. An event filter on the bar schedules an update when
 * its actions or layout change; the update picks the stop, gives the other buttons no focus policy
 * and puts the same filter on them. The filter on the buttons then handles the keys and keeps
 * track of whether the user is in the bar. A bar that has MenuBarKeys is left alone.
 */
#include "platform/widgets/ToolBarKeys.h"

#include "platform/widgets/MenuBarKeys.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace widgets {

namespace {

bool hasMenuBarKeys(const QToolBar& bar)
{
    return bar.findChild<MenuBarKeys*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

} // namespace

// The bar is the parent, so this object lives as long as the bar; attach relies on that to find an
// existing one and not add a second.
ToolBarKeys::ToolBarKeys(QToolBar& bar) : QObject(&bar), m_bar(bar)
{
    bar.installEventFilter(this);
    scheduleUpdate();
}

void ToolBarKeys::attach(QToolBar& bar)
{
    if (!hasMenuBarKeys(bar) && !bar.findChild<ToolBarKeys*>(QString(), Qt::FindDirectChildrenOnly))
        new ToolBarKeys(bar);
}

// The buttons that fit the bar, then the bar's extension button, whose menu holds the others.
QList<QToolButton*> ToolBarKeys::buttons() const
{
    QList<QToolButton*> out;
    for (QAction* a : m_bar.actions()) {
        if (a->isSeparator() || !a->isVisible() || !a->isEnabled())
            continue;
        // Buttons that don't fit are hidden by the bar and left out here, as are widgets that
        // aren't tool buttons.
        if (auto* button = qobject_cast<QToolButton*>(m_bar.widgetForAction(a)); button && button->isEnabled() && !button->isHidden())
            out.append(button);
    }
    for (QToolButton* b : m_bar.findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (!b->defaultAction() && b->objectName() == QLatin1String("qt_toolbar_ext_button") && !b->isHidden() && b->isEnabled())
            out.append(b);
    return out;
}

// The bar makes its buttons when it handles the action's event, after this filter saw it.
void ToolBarKeys::scheduleUpdate()
{
    // A burst of events, such as filling the bar, ends in one update.
    if (m_updateScheduled)
        return;
    m_updateScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_updateScheduled = false;
        updateTabStop();
    });
}

void ToolBarKeys::updateTabStop()
{
    // Checked again here and in the filter, because MenuBarKeys may have been added after this
    // object.
    if (hasMenuBarKeys(m_bar))
        return;
    const QList<QToolButton*> list = buttons();
    // The stop stays where the user left it while its button can still be used; otherwise the
    // first button takes over. With no usable button it is null, and Tab skips the bar.
    if (!m_tabStop || !list.contains(m_tabStop.data()))
        m_tabStop = list.value(0);
    for (QToolButton* button : m_bar.findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Hidden buttons get the filter too, ready for when they show. Installing it again on the
        // same button doesn't make it run twice.
        button->installEventFilter(this);
        button->setFocusPolicy(button == m_tabStop ? Qt::TabFocus : Qt::NoFocus);
    }
}

bool ToolBarKeys::isOwnButton(const QWidget* widget) const
{
    return widget && widget->parentWidget() == &m_bar;
}

void ToolBarKeys::passFocusOn(QToolButton& from)
{
    // The focus chain is a ring, so the walk ends when it is back at the start; if no other widget
    // qualifies, the focus stays on the button.
    for (QWidget* next = from.nextInFocusChain(); next && next != &from; next = next->nextInFocusChain())
        if (next->window() == from.window() && !isOwnButton(next) && next->isVisible() && next->isEnabled()
            && (next->focusPolicy() & Qt::TabFocus) && !next->focusProxy()) {
            next->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
}

void ToolBarKeys::move(QToolButton& from, Goal goal)
{
    const QList<QToolButton*> list = buttons();
    if (list.isEmpty())
        return;
    const qsizetype at = list.indexOf(&from);
    const qsizetype n = list.size();
    QToolButton* to = nullptr;
    switch (goal) {
    case Goal::First: to = list.first(); break;
    case Goal::Last: to = list.last(); break;
    // Both directions wrap: of 4 buttons, Previous from 0 goes to 3 and Next from 3 to 0. A button
    // no longer in the list has index -1 and leads to the last or the first.
    case Goal::Previous: to = list.at(at <= 0 ? n - 1 : at - 1); break;
    case Goal::Next: to = list.at(at < 0 ? 0 : (at + 1) % n); break;
    }
    // The stop is set before the focus moves, so the filter's FocusIn finds it up to date and
    // doesn't update again.
    m_tabStop = to;
    updateTabStop();
    to->setFocus(Qt::TabFocusReason);
}

bool ToolBarKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_bar) {
        switch (event->type()) {
        case QEvent::ActionAdded:
        case QEvent::ActionChanged:
        case QEvent::ActionRemoved:
        case QEvent::Show:
        case QEvent::LayoutRequest:
        case QEvent::Resize: scheduleUpdate(); break;
        default: break;
        }
        // The bar's own events are just watched and go on to the bar.
        return false;
    }
    auto* button = qobject_cast<QToolButton*>(watched);
    if (!button || button->parentWidget() != &m_bar || hasMenuBarKeys(m_bar))
        return false;
    if (event->type() == QEvent::FocusIn) {
        // A window shown or activated gives its first focus to the first stop of its Tab order,
        // which is never the bar unless the user had gone there.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason && !m_held) {
            passFocusOn(*button);
            return false;
        }
        m_held = true;
        // A flat button shows no focus: the focused one stands out as a raised button.
        button->setAutoRaise(false);
        if (button != m_tabStop) {
            m_tabStop = button;
            updateTabStop();
        }
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        button->setAutoRaise(true);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching windows, opening a popup or moving to another button of the bar doesn't count
        // as leaving it.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !isOwnButton(QApplication::focusWidget()))
            m_held = false;
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Combinations such as Ctrl+Left are left to others; the keypad flag is allowed, since the
    // keypad's arrows and Enter carry it.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Left: move(*button, Goal::Previous); return true;
    case Qt::Key_Right: move(*button, Goal::Next); return true;
    case Qt::Key_Home: move(*button, Goal::First); return true;
    case Qt::Key_End: move(*button, Goal::Last); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: button->click(); return true;
    default: return false;
    }
}

} // namespace widgets
