/*
 * Builds toolbars, menus and commands from a flat list of entries and manages them by name
 * afterwards. build() fills the name maps and m_items, whose order the other methods follow when
 * they walk bars or commands. A triggered command is passed on as the manager's own signal with
 * its name. Rights and saved layouts change the visibility of commands, and hideEmptyMenus()
 * derives that of submenus and bars from it.
 */
#include "platform/widgets/BarManager.h"

#include "platform/core/Exception.h"
#include "platform/core/IniFile.h"
#include "platform/widgets/MenuBarKeys.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace widgets {

BarItem barItem(const QString& name, BarItem::Kind kind, const QString& parent, const QString& caption, const QString& hint)
{
    BarItem item;
    item.name = name;
    item.kind = kind;
    item.parent = parent;
    item.caption = caption;
    item.hint = hint;
    return item;
}

BarManager::BarManager(QWidget* window, const QString& name) : QObject(window), m_window(window)
{
    setObjectName(name);
}

// Parents are looked up among entries already built, so a bar or submenu must stand before its
// contents in the list. On a throw the entries before the faulty one are already in place.
void BarManager::build(const QList<BarItem>& items)
{
    for (const BarItem& item : items) {
        // Commands, bars and submenus share one set of names, since parents and action() are found
        // by name alone.
        if (m_actions.contains(item.name) || m_bars.contains(item.name) || m_menus.contains(item.name))
            throw core::FormatError(QStringLiteral("The bar entry %1 is repeated").arg(item.name));
        if (item.kind == BarItem::Kind::Bar) {
            QToolBar* bar = nullptr;
            if (auto* main = qobject_cast<QMainWindow*>(m_window.data()))
                bar = main->addToolBar(item.caption);
            else
                bar = new QToolBar(item.caption, m_window);
            bar->setObjectName(item.name);
            m_bars.insert(item.name, bar);
            m_items.append(item);
            continue;
        }
        QToolBar* bar = m_bars.value(item.parent);
        QMenu* menu = m_menus.value(item.parent);
        if (!bar && !menu)
            throw core::FormatError(QStringLiteral("The bar entry %1 names an unknown parent %2").arg(item.name, item.parent));
        if (item.kind == BarItem::Kind::Separator) {
            QAction* sep = bar ? bar->addSeparator() : menu->addSeparator();
            sep->setObjectName(item.name);
            m_items.append(item);
            continue;
        }
        // An index outside the image list gives an entry without an icon.
        const QIcon icon = item.imageIndex >= 0 && item.imageIndex < m_images.size() ? m_images[item.imageIndex] : QIcon();
        if (item.kind == BarItem::Kind::SubMenu) {
            auto* sub = new QMenu(item.caption, m_window);
            sub->setObjectName(item.name);
            sub->setIcon(icon);
            // This action stands for the submenu in its parent: action() returns it, and
            // refreshVisibility() hides the submenu through it.
            QAction* a = sub->menuAction();
            a->setObjectName(item.name);
            a->setToolTip(item.hint.isEmpty() ? item.caption : item.hint);
            if (bar) {
                bar->addAction(a);
                if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a))) {
                    // Opens the menu at a plain click; a tool button by default waits for the
                    // mouse to be held down.
                    button->setPopupMode(QToolButton::InstantPopup);
                    // A click elsewhere closes the menu without the title ever seeing the mouse
                    // leave: it would stay drawn as hovered until the mouse passed over it again.
                    connect(sub, &QMenu::aboutToHide, button, [button] {
                        // aboutToHide comes before the menu is gone, so the check waits for the
                        // next turn of the event loop. With the button as context it is dropped if
                        // the button is destroyed first.
                        QTimer::singleShot(0, button, [button] {
                            if (!button->rect().contains(button->mapFromGlobal(QCursor::pos()))) {
                                button->setAttribute(Qt::WA_UnderMouse, false);
                                button->update();
                            }
                        });
                    });
                }
            } else {
                menu->addMenu(sub);
            }
            m_menus.insert(item.name, sub);
            m_items.append(item);
            continue;
        }
        auto* a = new QAction(icon, item.caption, m_window);
        a->setObjectName(item.name);
        a->setToolTip(item.hint.isEmpty() ? item.caption : item.hint);
        a->setCheckable(item.kind == BarItem::Kind::CheckButton);
        if (!item.shortcut.isEmpty())
            a->setShortcut(QKeySequence(item.shortcut));
        // The handler keeps its own copy of the name, as item belongs to the caller's list and may
        // be gone by then.
        const QString name = item.name;
        connect(a, &QAction::triggered, this, [this, name] { Q_EMIT triggered(name); });
        if (bar)
            bar->addAction(a);
        else
            menu->addAction(a);
        m_actions.insert(item.name, a);
        m_items.append(item);
    }
}

// Commands first, then the action of a submenu; a bar, a separator or an unknown name gives null.
QAction* BarManager::action(const QString& name) const
{
    if (QAction* a = m_actions.value(name))
        return a;
    if (QMenu* m = m_menus.value(name))
        return m->menuAction();
    return nullptr;
}

QToolBar* BarManager::bar(const QString& name) const
{
    return m_bars.value(name);
}

QMenu* BarManager::menu(const QString& name) const
{
    return m_menus.value(name);
}

QList<QToolBar*> BarManager::bars() const
{
    QList<QToolBar*> out;
    for (const BarItem& item : m_items)
        if (item.kind == BarItem::Kind::Bar)
            if (QToolBar* b = m_bars.value(item.name))
                out.append(b);
    return out;
}

void BarManager::addBarsTo(QBoxLayout& layout) const
{
    // Fixed in place, since moving and floating are features of a main window's toolbar areas.
    for (QToolBar* bar : bars()) {
        bar->setMovable(false);
        bar->setFloatable(false);
        layout.addWidget(bar);
    }
}

// Submenus are left out, because their visibility follows from their contents and is neither
// granted nor saved.
QList<QAction*> BarManager::commandActions() const
{
    QList<QAction*> out;
    for (const BarItem& item : m_items)
        if (item.kind == BarItem::Kind::Button || item.kind == BarItem::Kind::CheckButton)
            if (QAction* a = m_actions.value(item.name))
                out.append(a);
    return out;
}

void BarManager::setMenuBar(const QString& name)
{
    QToolBar* bar = m_bars.value(name);
    // The parent of the key handler tells which bar it serves, so naming the same bar again
    // changes nothing. An unknown name removes the handler and sets none.
    if (m_menuBarKeys && m_menuBarKeys->parent() == bar)
        return;
    delete m_menuBarKeys;
    if (bar)
        m_menuBarKeys = new MenuBarKeys(*bar);
}

// Works from the innermost menus outwards and returns whether an entry other than a separator is
// visible. A menu holding two hidden buttons and a separator gives false, so its title is hidden
// too.
bool BarManager::refreshVisibility(const QList<QAction*>& entries)
{
    bool any = false;
    for (QAction* a : entries) {
        if (a->isSeparator())
            continue;
        if (QMenu* sub = a->menu())
            a->setVisible(refreshVisibility(sub->actions()));
        // The loop must not stop at the first visible entry, or submenus further on would not be
        // refreshed.
        any = any || a->isVisible();
    }
    return any;
}

void BarManager::applyAccess(const std::function<Access(const QString& name)>& access)
{
    for (QAction* a : commandActions()) {
        const Access right = access(a->objectName());
        m_access.insert(a->objectName(), right);
        // Both properties are set on each call, so a later call with wider rights brings commands
        // back. A disabled command stays visible.
        a->setEnabled(right != Access::Disabled);
        a->setVisible(right != Access::Hidden);
    }
    // Has to follow the loop, as it reads the visibility set there.
    hideEmptyMenus();
}

void BarManager::hideEmptyMenus(const QStringList& keptHidden)
{
    for (QToolBar* bar : bars()) {
        const bool any = refreshVisibility(bar->actions());
        // The toggle entry depends on the contents alone, so a bar in keptHidden is hidden but can
        // still be switched on by the user.
        bar->toggleViewAction()->setVisible(any);
        bar->setVisible(any && !keptHidden.contains(bar->objectName()));
    }
}

void BarManager::saveLayout(core::IniFile& ini) const
{
    // restoreLayout() must build the same section name. A manager called "Main" uses "Main:
    // BarManager", which keeps managers with different names apart in one file.
    const QString section = objectName() + QStringLiteral(": BarManager");
    // Clears keys of entries that no longer exist.
    ini.eraseSection(section);
    // isHidden() is the bar's own state; isVisible() would also be false while the window itself
    // is not shown.
    for (QToolBar* b : bars())
        ini.writeBool(section, b->objectName(), !b->isHidden());
    for (QAction* a : commandActions())
        ini.writeBool(section, a->objectName(), a->isVisible());
}

void BarManager::restoreLayout(const core::IniFile& ini)
{
    const QString section = objectName() + QStringLiteral(": BarManager");
    // An entry without a saved key, such as a newly added one, keeps its present visibility.
    for (QToolBar* b : bars())
        if (ini.valueExists(section, b->objectName()))
            b->setVisible(ini.readBool(section, b->objectName(), true));
    for (QAction* a : commandActions())
        if (ini.valueExists(section, a->objectName()))
            a->setVisible(ini.readBool(section, a->objectName(), true));
}

} // namespace widgets
