#include "platform/widgets/MenuBarKeys.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace widgets {

namespace {

constexpr const char* TitleProperty = "menuBarTitle";

QChar folded(QChar c)
{
    const QString base = QString(c).normalized(QString::NormalizationForm_D);
    return (base.isEmpty() ? c : base.at(0)).toUpper();
}

// The letter that reaches a caption: the one after a single "&", else its first letter or digit.
QChar accessLetter(const QString& caption)
{
    for (qsizetype i = caption.indexOf(u'&'); i >= 0 && i + 1 < caption.size(); i = caption.indexOf(u'&', i + 2))
        if (caption.at(i + 1) != u'&')
            return folded(caption.at(i + 1));
    for (const QChar c : caption)
        if (c.isLetterOrNumber())
            return folded(c);
    return {};
}

QChar typedLetter(const QKeyEvent& key)
{
    // Latin-1 keys carry their capital as the key code, whatever Alt does to the text.
    if (key.key() > 0x20 && key.key() <= 0xff && QChar(key.key()).isLetterOrNumber())
        return folded(QChar(key.key()));
    const QString text = key.text();
    return text.size() == 1 && text.at(0).isLetterOrNumber() ? folded(text.at(0)) : QChar();
}

Qt::KeyboardModifiers modifiersOf(const QKeyEvent& key)
{
    return key.modifiers() & ~Qt::KeypadModifier;
}

QMenu* menuOf(const QToolButton* title)
{
    return title && title->defaultAction() ? title->defaultAction()->menu() : nullptr;
}

bool holds(const QMenu& top, const QMenu& menu)
{
    if (&top == &menu)
        return true;
    for (const QAction* a : top.actions())
        if (const QMenu* sub = a->menu(); sub && sub != &top && holds(*sub, menu))
            return true;
    return false;
}

void closePopups()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace

MenuBarKeys::MenuBarKeys(QToolBar& bar) : QObject(&bar), m_bar(&bar)
{
    for (QAction* a : bar.actions()) {
        auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(a));
        QMenu* menu = a->menu();
        if (!button || !menu)
            continue;
        button->setProperty(TitleProperty, true);
        connect(menu, &QMenu::aboutToHide, button, [button] { button->setDown(false); });
        // An entry chosen ends the bar's use, as a click elsewhere would.
        connect(menu, &QMenu::triggered, this, [this] { leave(); });
    }
    QCoreApplication::instance()->installEventFilter(this);
}

MenuBarKeys::~MenuBarKeys()
{
    if (m_bar) {
        for (QAction* a : m_bar->actions()) {
            if (QWidget* button = a->menu() ? m_bar->widgetForAction(a) : nullptr) {
                button->setProperty(TitleProperty, QVariant());
                button->setFocusPolicy(Qt::NoFocus);
            }
        }
    }
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool MenuBarKeys::isTitle(const QWidget* widget)
{
    return widget && widget->property(TitleProperty).toBool();
}

QList<QToolButton*> MenuBarKeys::titles() const
{
    QList<QToolButton*> out;
    if (!m_bar)
        return out;
    for (QAction* a : m_bar->actions()) {
        if (a->isSeparator() || !a->menu() || !a->isVisible() || !a->isEnabled())
            continue;
        if (auto* button = qobject_cast<QToolButton*>(m_bar->widgetForAction(a)); button && button->isVisible())
            out.append(button);
    }
    return out;
}

QToolButton* MenuBarKeys::selected() const
{
    auto* focused = qobject_cast<QToolButton*>(QApplication::focusWidget());
    return focused && titles().contains(focused) ? focused : nullptr;
}

QToolButton* MenuBarKeys::neighbour(const QToolButton* from, int step) const
{
    const QList<QToolButton*> list = titles();
    if (list.isEmpty())
        return nullptr;
    const qsizetype at = list.indexOf(from);
    return list.at(((at < 0 ? 0 : at + step) % list.size() + list.size()) % list.size());
}

QToolButton* MenuBarKeys::titleOf(const QMenu& menu) const
{
    for (QToolButton* title : titles())
        if (const QMenu* top = menuOf(title); top && holds(*top, menu))
            return title;
    return nullptr;
}

void MenuBarKeys::updateTabStop()
{
    const QList<QToolButton*> list = titles();
    if (!m_tabStop || !list.contains(m_tabStop.data()))
        m_tabStop = list.value(0);
    for (QAction* a : m_bar->actions())
        if (QWidget* button = a->menu() ? m_bar->widgetForAction(a) : nullptr)
            button->setFocusPolicy(button == m_tabStop ? Qt::TabFocus : Qt::NoFocus);
}

void MenuBarKeys::select(QToolButton* title)
{
    if (!title)
        return;
    if (!selected())
        m_previous = QApplication::focusWidget();
    m_tabStop = title;
    updateTabStop();
    title->setFocus(Qt::ShortcutFocusReason);
}

void MenuBarKeys::leave()
{
    QToolButton* title = selected();
    QWidget* previous = m_previous;
    m_previous = nullptr;
    if (previous && previous->isVisible() && previous->isEnabled() && previous->window() == m_bar->window())
        previous->setFocus(Qt::OtherFocusReason);
    else if (title)
        title->clearFocus();
}

void MenuBarKeys::open(QToolButton* title)
{
    QMenu* menu = menuOf(title);
    if (!menu)
        return;
    select(title);
    title->setDown(true);
    menu->popup(title->mapToGlobal(QPoint(0, title->height())));
    // The menu's own Down selects its first entry without opening a sub-menu there.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &down);
}

bool MenuBarKeys::goToLetter(const QKeyEvent& key)
{
    const QChar letter = typedLetter(key);
    if (letter.isNull())
        return false;
    QList<QToolButton*> matches;
    for (QToolButton* title : titles())
        if (accessLetter(title->defaultAction()->text()) == letter)
            matches.append(title);
    if (matches.isEmpty())
        return false;
    if (matches.size() == 1) {
        open(matches.first());
        return true;
    }
    select(matches.at((matches.indexOf(selected()) + 1) % matches.size()));
    return true;
}

bool MenuBarKeys::titleKey(QToolButton& title, const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        select(neighbour(&title, key.key() == Qt::Key_Right ? 1 : -1));
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        open(&title);
        return true;
    case Qt::Key_Escape:
        leave();
        return true;
    default:
        return (modifiersOf(key) & ~Qt::ShiftModifier) == Qt::NoModifier && goToLetter(key);
    }
}

bool MenuBarKeys::menuKey(QMenu& menu, const QKeyEvent& key)
{
    QToolButton* title = titleOf(menu);
    if (!title || (key.key() != Qt::Key_Left && key.key() != Qt::Key_Right))
        return false;
    const bool top = &menu == menuOf(title);
    // Right opens a sub-menu and Left closes one, as menus do; past the edge of the top menu
    // they go on to the neighbouring title.
    if (key.key() == Qt::Key_Right && menu.activeAction() && menu.activeAction()->menu())
        return false;
    if (key.key() == Qt::Key_Left && !top)
        return false;
    QToolButton* next = neighbour(title, key.key() == Qt::Key_Right ? 1 : -1);
    closePopups();
    open(next);
    return true;
}

bool MenuBarKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress)
        m_altAlone = false;
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType() || !m_bar)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const auto& key = *static_cast<const QKeyEvent*>(event);
    if (QWidget* popup = QApplication::activePopupWidget()) {
        auto* menu = qobject_cast<QMenu*>(popup);
        return type == QEvent::KeyPress && widget == popup && menu && menuKey(*menu, key);
    }
    QWidget* window = m_bar->window();
    QWidget* focused = QApplication::focusWidget();
    // A key a widget leaves travels up to its parents: act on its first delivery only.
    if (widget->window() != window || (focused ? widget != focused : widget != window))
        return false;
    if (type == QEvent::KeyRelease) {
        if (key.key() == Qt::Key_Alt && m_altAlone && !key.isAutoRepeat()) {
            m_altAlone = false;
            if (selected())
                leave();
            else
                select(titles().value(0));
        }
        return false;
    }
    if (key.key() == Qt::Key_Alt) {
        m_altAlone = (modifiersOf(key) & ~Qt::AltModifier) == Qt::NoModifier;
        return false;
    }
    m_altAlone = false;
    if (key.key() == Qt::Key_F10 && modifiersOf(key) == Qt::NoModifier) {
        if (selected())
            leave();
        else if (QToolButton* first = titles().value(0))
            select(first);
        else
            return false;
        return true;
    }
    if (modifiersOf(key) == Qt::AltModifier && goToLetter(key))
        return true;
    if (QToolButton* title = selected())
        return titleKey(*title, key);
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)
        updateTabStop();
    return false;
}

} // namespace widgets
