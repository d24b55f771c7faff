#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class QKeyEvent;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

namespace widgets {

// The keys of a Windows menu bar, given to a tool bar of drop-down menus. F10, or Alt pressed and
// released alone, selects the first menu title (and again gives the focus back); Alt+letter, or
// the letter while a title is selected, goes to the title whose caption carries the letter after
// "&", else begins with it (accents ignored): one such title opens its menu, several are selected
// in turn. On a selected title Left and Right move, Down, Up, Enter and Space open its menu with
// the first entry selected, Esc gives the focus back; in an open menu Left and Right go on to the
// neighbouring title's menu. The bar is one stop of its window's Tab order, at the title selected
// last. It acts while its window has the keys; the mouse keeps its own road.
class MenuBarKeys : public QObject {
    Q_OBJECT

public:
    explicit MenuBarKeys(QToolBar& bar);
    ~MenuBarKeys() override;

    // The shown and enabled titles, in the bar's order.
    QList<QToolButton*> titles() const;
    // The title that has the focus; none while the bar is not in use.
    QToolButton* selected() const;
    // Whether the widget is a title of a bar with these keys (an application-wide keyboard
    // handler leaves such a widget its keys).
    static bool isTitle(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void select(QToolButton* title);
    void leave();
    void open(QToolButton* title);
    // The next or previous title from this one, round the bar.
    QToolButton* neighbour(const QToolButton* from, int step) const;
    bool goToLetter(const QKeyEvent& key);
    bool titleKey(QToolButton& title, const QKeyEvent& key);
    bool menuKey(QMenu& menu, const QKeyEvent& key);
    // The top-level menu that holds this menu, when it is one of the bar's; else none.
    QToolButton* titleOf(const QMenu& menu) const;
    void updateTabStop();

    QPointer<QToolBar> m_bar;
    // The focus before F10 or Alt selected a title: Esc gives it back.
    QPointer<QWidget> m_previous;
    QPointer<QToolButton> m_tabStop;
    bool m_altAlone = false;
};

} // namespace widgets
