/*
 * Keeps a single choice among radio buttons in a QButtonGroup whose ids are the positions in
 * m_buttons, so the checked id is the item index. Items are only appended, which keeps ids and
 * positions equal.
 */
#include "platform/widgets/RadioGroup.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QGridLayout>

#include <QtGui/QKeyEvent>

namespace widgets {

RadioGroup::RadioGroup(QWidget* parent) : RadioGroup(QString(), parent)
{
}

RadioGroup::RadioGroup(const QString& title, QWidget* parent) : QGroupBox(title, parent), m_group(new QButtonGroup(this))
{
    new QGridLayout(this);
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Changing the choice toggles two buttons; reacting only to the one turned on gives one
        // signal per change.
        if (checked)
            Q_EMIT itemIndexChanged(id);
    });
}

int RadioGroup::addItem(const QString& caption)
{
    auto* button = new QRadioButton(caption, this);
    const int index = int(m_buttons.size());
    m_buttons.append(button);
    m_group->addButton(button, index);
    button->installEventFilter(this);
    placeItems();
    return index;
}

void RadioGroup::setColumns(int columns)
{
    m_columns = qMax(1, columns);
    placeItems();
}

void RadioGroup::placeItems()
{
    auto* grid = static_cast<QGridLayout*>(layout());
    const int count = int(m_buttons.size());
    // Rounds up: 5 items in 2 columns make 3 rows, and item 3 lands in row 0 of column 1. With no
    // items rows is 0, but the loop doesn't run.
    const int rows = (count + m_columns - 1) / m_columns;
    for (int i = 0; i < count; ++i) {
        grid->removeWidget(m_buttons[i]);
        grid->addWidget(m_buttons[i], i % rows, i / rows);
    }
}

int RadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (index >= 0 && index < m_buttons.size()) {
        m_buttons[index]->setChecked(true);
        return;
    }
    if (QAbstractButton* checked = m_group->checkedButton()) {
        // An exclusive group won't let its checked button be unchecked, so exclusivity is lifted
        // briefly. The handler ignores unchecking, hence the explicit -1.
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
        Q_EMIT itemIndexChanged(-1);
    }
}

bool RadioGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Right && key != Qt::Key_Left)
        return QGroupBox::eventFilter(watched, event);
    const int at = int(m_buttons.indexOf(static_cast<QRadioButton*>(watched)));
    const int next = at + (key == Qt::Key_Right ? 1 : -1);
    if (at >= 0 && next >= 0 && next < m_buttons.size() && m_buttons[next]->isEnabled()) {
        m_buttons[next]->setFocus(Qt::TabFocusReason);
        m_buttons[next]->click();
    }
    // The key is consumed even at either end or beside a disabled item, so the button's own arrow
    // handling never sees it.
    return true;
}

} // namespace widgets
