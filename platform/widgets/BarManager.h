#pragma once

#include "platform/widgets/MenuBarKeys.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QIcon>

#include <functional>

class QAction;
class QBoxLayout;
class QMenu;
class QToolBar;
class QWidget;

namespace core {
class IniFile;
}

namespace widgets {

// One entry of the bars and menus a window builds from data. Names are the component names,
// kept exactly: the profile rights are keyed by them.
struct BarItem {
    enum class Kind { Bar, SubMenu, Button, CheckButton, Separator };
    QString name;
    Kind kind = Kind::Button;
    QString parent;  // the bar or sub-menu holding it; empty for a bar
    QString caption;
    QString hint;
    int imageIndex = -1;
    QString shortcut; // QKeySequence text, "F5"
};

// An entry with no image or shortcut; an empty hint shows the caption.
BarItem barItem(const QString& name, BarItem::Kind kind, const QString& parent = {}, const QString& caption = {},
                const QString& hint = {});

// The bars of a window (tool bars with buttons and drop-down sub-menus) built from a list of items,
// each entry an action named after its component. The objectName is the bar manager's name.
class BarManager : public QObject {
    Q_OBJECT

public:
    // How an entry is offered: enabled, disabled, or enabled but not visible.
    enum class Access { Enabled, Disabled, Hidden };

    explicit BarManager(QWidget* window, const QString& name = {});

    void setImages(const QList<QIcon>& images) { m_images = images; }
    // Builds the bars and menus; a parent must come before its entries. core::FormatError for an
    // unknown parent or a repeated name.
    void build(const QList<BarItem>& items);

    QAction* action(const QString& name) const;
    QToolBar* bar(const QString& name) const;
    QMenu* menu(const QString& name) const;
    QList<QToolBar*> bars() const;
    // The items the bars were built from, in build order.
    const QList<BarItem>& items() const { return m_items; }
    // Puts every bar, fixed in place (not movable, not floatable), in the layout, in build order.
    void addBarsTo(QBoxLayout& layout) const;
    // Entries that run a command (not bars, sub-menus or separators), in build order.
    QList<QAction*> commandActions() const;
    // Gives the bar the keys of a menu bar (MenuBarKeys), taking them from the bar that had them.
    void setMenuBar(const QString& name);
    // The bar with the keys of a menu bar; none before setMenuBar.
    MenuBarKeys* menuBarKeys() const { return m_menuBarKeys; }

    // Sets every command entry by its access: access(name) decides; then a sub-menu (and a bar)
    // none of whose entries is visible is hidden. A hidden action also reports itself disabled (Qt
    // disables what it hides): access() tells what was applied.
    void applyAccess(const std::function<Access(const QString& name)>& access);
    Access access(const QString& name) const { return m_access.value(name, Access::Enabled); }
    // Hides each sub-menu (and bar) none of whose entries is visible, shows the others again; the
    // bars kept hidden are never shown, so that a bar not in use is not laid out to be hidden again.
    void hideEmptyMenus(const QStringList& keptHidden = {});

    // Which bars and entries are visible, in the manager's section of a profile.
    void saveLayout(core::IniFile& ini) const;
    void restoreLayout(const core::IniFile& ini);

Q_SIGNALS:
    // A command entry was triggered.
    void triggered(const QString& name);

private:
    // Hides each sub-menu none of whose entries is visible; whether any entry is visible.
    bool refreshVisibility(const QList<QAction*>& entries);

    QPointer<QWidget> m_window;
    QList<QIcon> m_images;
    QList<BarItem> m_items;
    QHash<QString, QPointer<QAction>> m_actions;
    QHash<QString, QPointer<QToolBar>> m_bars;
    QHash<QString, QPointer<QMenu>> m_menus;
    QHash<QString, Access> m_access;
    QPointer<MenuBarKeys> m_menuBarKeys;
};

} // namespace widgets
