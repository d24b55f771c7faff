#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QToolBar;
class QToolButton;

namespace widgets {

// The keys of a Windows tool bar of buttons: the bar is one stop of its window's Tab order, at
// the button focused last (at first the first enabled one); Left and Right move between its
// shown and enabled buttons round the bar, Home and End to the first and the last; Enter and
// Space press the focused one, which shows as a raised button. A window's first focus passes over
// the bar. A bar with menu-bar
// keys (MenuBarKeys) is left to them.
class ToolBarKeys : public QObject {
    Q_OBJECT

public:
    explicit ToolBarKeys(QToolBar& bar);

    // Gives the bar its keys unless it has them or menu-bar keys.
    static void attach(QToolBar& bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Goal { Previous, Next, First, Last };

    QList<QToolButton*> buttons() const;
    void scheduleUpdate();
    void updateTabStop();
    void move(QToolButton& from, Goal goal);
    bool isOwnButton(const QWidget* widget) const;
    // The focus on to the next stop of the window's Tab order outside the bar.
    void passFocusOn(QToolButton& from);

    QToolBar& m_bar;
    QPointer<QToolButton> m_tabStop;
    bool m_updateScheduled = false;
    // The user went to the bar (by Tab, a click...): the window gives it back the focus when it
    // is activated again.
    bool m_held = false;
};

} // namespace widgets
