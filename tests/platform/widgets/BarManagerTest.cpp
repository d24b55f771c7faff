/*
 * Builds tool bars and menus from a flat list of named items and checks what can then be done with
 * them by name. An item hangs from the bar or sub-menu its parent field names, and build refuses a
 * list it cannot resolve. On the built entries the tests apply access rights, save and restore
 * visibility through an ini file, close a menu under a simulated hover, and hide bars left without
 * visible entries.
 */
#include "platform/widgets/BarManager.h"

#include "platform/core/Exception.h"
#include "platform/core/IniFile.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using widgets::BarItem;
using widgets::BarManager;

namespace {

// Texts go through UTF-8 because some captions carry accents. An empty parent is used for bars,
// and an empty shortcut stands for none.
BarItem item(const char* name, BarItem::Kind kind, const char* parent, const char* caption, const char* shortcut = "")
{
    BarItem i;
    i.name = QString::fromUtf8(name);
    i.kind = kind;
    i.parent = QString::fromUtf8(parent);
    i.caption = QString::fromUtf8(caption);
    i.shortcut = QString::fromUtf8(shortcut);
    return i;
}

// One bar with every kind of item the tests use. Parents come before their children in the list:
// barPrincipal first, and the sub-menu bbtnExportar ahead of its two buttons.
QList<BarItem> items()
{
    using K = BarItem::Kind;
    return {
        item("barPrincipal", K::Bar, "", "Principal"),
        item("bbtnAplicarFiltro", K::Button, "barPrincipal", "Aplicar filtro", "F5"),
        item("sep1", K::Separator, "barPrincipal", ""),
        item("bbtnExportar", K::SubMenu, "barPrincipal", "Exportar"),
        item("bbtnExpExcel", K::Button, "bbtnExportar", "Exportar a Excel"),
        item("bbtnExpHtml", K::Button, "bbtnExportar", "Exportar a HTML"),
        item("bbtnSeleccion", K::CheckButton, "barPrincipal", "Selección Múltiple"),
    };
}

} // namespace

TEST(BarManagerTest, BuildsNamedEntriesAndAppliesAccess)
{
    QMainWindow window;
    BarManager bars(&window, QStringLiteral("barmngInfBase"));
    bars.build(items());
    ASSERT_NE(bars.bar(QStringLiteral("barPrincipal")), nullptr);
    // Of the seven items, the three buttons and the check button count as commands; the bar, the
    // separator and the sub-menu do not.
    EXPECT_EQ(bars.commandActions().size(), 4);
    QAction* apply = bars.action(QStringLiteral("bbtnAplicarFiltro"));
    ASSERT_NE(apply, nullptr);
    EXPECT_EQ(apply->objectName(), QStringLiteral("bbtnAplicarFiltro"));
    EXPECT_EQ(apply->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_TRUE(bars.action(QStringLiteral("bbtnSeleccion"))->isCheckable());
    EXPECT_EQ(bars.menu(QStringLiteral("bbtnExportar"))->actions().size(), 2);

    QSignalSpy triggered(&bars, &BarManager::triggered);
    bars.action(QStringLiteral("bbtnExpExcel"))->trigger();
    ASSERT_EQ(triggered.count(), 1);
    EXPECT_EQ(triggered.first().first().toString(), QStringLiteral("bbtnExpExcel"));

    // Unknown entries are disabled, hidden ones stay enabled, a sub-menu left empty is hidden.
    bars.applyAccess([](const QString& name) {
        if (name == QStringLiteral("bbtnAplicarFiltro"))
            return BarManager::Access::Enabled;
        // The prefix matches both export buttons and also bbtnExportar, the sub-menu that holds
        // them.
        if (name.startsWith(QStringLiteral("bbtnExp")))
            return BarManager::Access::Hidden;
        return BarManager::Access::Disabled;
    });
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_FALSE(bars.action(QStringLiteral("bbtnSeleccion"))->isEnabled());
    EXPECT_TRUE(bars.action(QStringLiteral("bbtnSeleccion"))->isVisible());
    EXPECT_FALSE(bars.action(QStringLiteral("bbtnExpExcel"))->isVisible());
    EXPECT_EQ(bars.access(QStringLiteral("bbtnExpExcel")), BarManager::Access::Hidden);
    EXPECT_EQ(bars.access(QStringLiteral("bbtnSeleccion")), BarManager::Access::Disabled);
    EXPECT_FALSE(bars.action(QStringLiteral("bbtnExportar"))->isVisible());

    core::IniFile ini;
    bars.saveLayout(ini);
    // The section is the manager's name followed by ": BarManager", the key is the entry's name,
    // and a hidden entry is stored as "0".
    EXPECT_EQ(ini.readString(QStringLiteral("barmngInfBase: BarManager"), QStringLiteral("bbtnExpHtml")), QStringLiteral("0"));
    // Everything is shown again first, so that the hidden entry found below can come only from the
    // restored layout.
    for (QAction* a : bars.commandActions())
        a->setVisible(true);
    bars.restoreLayout(ini);
    EXPECT_FALSE(bars.action(QStringLiteral("bbtnExpHtml"))->isVisible());
    EXPECT_TRUE(bars.action(QStringLiteral("bbtnAplicarFiltro"))->isVisible());

    // A name given twice is refused.
    EXPECT_THROW(bars.build({items().first()}), core::FormatError);
}

// A menu closed by a click elsewhere leaves its title drawn as it is when the mouse is off it.
TEST(BarManagerTest, AMenuTitleIsNotLeftHoveredOnceItsMenuCloses)
{
    QMainWindow window;
    BarManager bars(&window, QStringLiteral("barmngInfBase"));
    bars.build(items());
    window.show();
    QMenu* menu = bars.menu(QStringLiteral("bbtnExportar"));
    auto* title = qobject_cast<QToolButton*>(bars.bar(QStringLiteral("barPrincipal"))->widgetForAction(menu->menuAction()));
    ASSERT_NE(title, nullptr);
    // The pointer is parked in the far corner of the window, off the title, so the hover set next
    // is one the real mouse does not back.
    QCursor::setPos(window.mapToGlobal(QPoint(window.width() - 2, window.height() - 2)));
    title->setAttribute(Qt::WA_UnderMouse, true);
    // showMenu does not return until the menu closes, so the hiding has to be queued beforehand;
    // it runs inside the menu's own event loop.
    QTimer::singleShot(0, menu, [menu] { menu->hide(); });
    title->showMenu();
    EXPECT_TRUE(QTest::qWaitFor([title] { return !title->underMouse(); }, 2000));
}

TEST(BarManagerTest, RefusesAnUnknownParent)
{
    QWidget window;
    BarManager bars(&window);
    // barNoExiste is not in the list, so the button has nothing to hang from and the build throws.
    EXPECT_THROW(bars.build({item("bbtnX", BarItem::Kind::Button, "barNoExiste", "X")}), core::FormatError);
}

// A bar kept hidden is never shown on the way, whatever it holds; the others show while an entry
// of theirs does.
TEST(BarManagerTest, ABarKeptHiddenIsNeverShownByTheEmptyMenusRule)
{
    using K = BarItem::Kind;
    QMainWindow window;
    BarManager bars(&window, QStringLiteral("bmngPrueba"));
    bars.build({item("barAge", K::Bar, "", "Agencia"), item("bbtnEnviosB", K::Button, "barAge", "Envíos"),
                item("barCli", K::Bar, "", "Cliente"), item("bbtnEnviosCliB", K::Button, "barCli", "Envíos")});
    // A child widget receives a show event only when its parent is visible, so the counting below
    // needs the window on screen.
    window.show();
    struct Case {
        const char* name;
        QStringList keptHidden;
        bool ageEntryVisible;
        bool age;
        bool cli;
    };
    const Case cases[] = {
        {"none kept hidden", {}, true, true, true},
        {"the customer bar kept hidden", {QStringLiteral("barCli")}, true, true, false},
        {"an empty bar hides", {QStringLiteral("barCli")}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QToolBar* cli = bars.bar(QStringLiteral("barCli"));
        // Each round starts with this bar hidden, whatever the round before left, and before the
        // counter listens.
        cli->hide();
        int shown = 0;
        // Counts the show events of the watched bar and returns false so that they still reach it.
        struct ShowCounter : QObject {
            int* n;
            explicit ShowCounter(int* count) : n(count) {}
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Show)
                    ++*n;
                return false;
            }
        } counter(&shown);
        cli->installEventFilter(&counter);
        bars.action(QStringLiteral("bbtnEnviosB"))->setVisible(c.ageEntryVisible);
        bars.hideEmptyMenus(c.keptHidden);
        // isHidden tells whether the bar itself was hidden, without depending on the state of the
        // window around it.
        EXPECT_EQ(!bars.bar(QStringLiteral("barAge"))->isHidden(), c.age);
        EXPECT_EQ(!cli->isHidden(), c.cli);
        // The final state alone would miss a bar shown and hidden again at once; the count catches
        // it, as it must be 0 for a bar kept hidden and exactly 1 for one that ends up shown.
        EXPECT_EQ(shown, c.cli ? 1 : 0);
        cli->removeEventFilter(&counter);
    }
}
