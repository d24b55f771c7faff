#pragma once

#include "tests/support/EnglishTexts.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>

// A road test drives the real program as a clerk does: key events sent to the focused widget
// (QTest::keyClick, keyClicks), never a call on a widget and never the mouse. What it reads back
// (the data module's tables, the texts shown) is free. These helpers are the keys, the waits and
// the watch over what the program shows; see docs/guide.md, "A road test".
namespace testsupport::road {

// The focused widget, or the active window when nothing has the focus.
inline QWidget* focused()
{
    if (QWidget* w = QApplication::focusWidget())
        return w;
    return QApplication::activeWindow();
}

// The name of the focused control: the first named widget from the focus up (the inner line of a
// composite editor has no name of its own); a tool bar's button goes by its action's name.
inline QString focusedName()
{
    if (auto* button = qobject_cast<QToolButton*>(QApplication::focusWidget()); button && button->defaultAction()
        && qobject_cast<QToolBar*>(button->parentWidget()))
        return button->defaultAction()->objectName();
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    return QString();
}

// Makes the window the active one, as the window system does when the window over it closes (the
// offscreen platform does not).
inline bool activate(QWidget& window)
{
    // The offscreen platform activates every window shown, a notice that takes no focus too (the
    // monitor's unread messages): a window it took the activation from is asked again.
    for (int i = 0; i < 5; ++i) {
        if (QApplication::activeWindow() != &window)
            window.activateWindow();
        if (QTest::qWaitForWindowActive(&window, 1000)) {
            QCoreApplication::processEvents();
            if (QApplication::activeWindow() == &window)
                return true;
        }
    }
    return false;
}

// The event loop runs between two keys, as it does between a person's keystrokes.
inline void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (QWidget* w = focused())
        QTest::keyClick(w, k, modifiers);
    QCoreApplication::processEvents();
}

// Types the text into whatever has the focus, key by key (the focus may move while typing).
inline void type(const QString& text)
{
    for (const QChar c : text) {
        QWidget* w = focused();
        if (!w)
            return;
        if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else // a letter of its own on a Spanish keyboard (ñ, á, º)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCoreApplication::processEvents();
    }
}

// Selects what the focused edit holds and types over it, as Ctrl+A and typing do.
inline void typeOver(const QString& text)
{
    key(Qt::Key_A, Qt::ControlModifier);
    type(text);
}

inline bool waitFor(const std::function<bool()>& condition, int timeoutMs = 20000)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

// Presses the key until the control named has the focus; false when it never does.
inline bool keyUntil(Qt::Key k, const QString& name, int most = 60, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    for (int i = 0; i < most && focusedName() != name; ++i)
        key(k, modifiers);
    return focusedName() == name;
}

// Shift+Tab until the control named has the focus.
inline bool backUntil(const QString& name, int most = 60)
{
    return keyUntil(Qt::Key_Tab, name, most, Qt::ShiftModifier);
}

inline bool enterUntil(const QString& name, int most = 60)
{
    return keyUntil(Qt::Key_Return, name, most);
}

// Presses the tool bar button of the action named as a person does: Tab to its bar (one stop of
// the Tab order), the arrows along the bar to the button, Enter; a button the bar has no room for
// is chosen in the menu of the bar's extension button: Enter opens it, Down to the entry, Enter.
// False when it is never reached.
inline bool pressToolButton(const QString& action, int most = 60)
{
    const auto onItsBar = [&action] {
        auto* button = qobject_cast<QToolButton*>(QApplication::focusWidget());
        auto* bar = button ? qobject_cast<QToolBar*>(button->parentWidget()) : nullptr;
        return bar && std::ranges::any_of(bar->actions(), [&action](const QAction* a) { return a->objectName() == action; });
    };
    for (int i = 0; i < most && !onItsBar(); ++i)
        key(Qt::Key_Tab);
    if (!onItsBar())
        return false;
    if (keyUntil(Qt::Key_Right, action, 30)) {
        key(Qt::Key_Return);
        return true;
    }
    const auto onExtension = [] {
        QWidget* w = QApplication::focusWidget();
        return w && w->objectName() == QLatin1String("qt_toolbar_ext_button");
    };
    for (int i = 0; i < 30 && !onExtension(); ++i)
        key(Qt::Key_Right);
    if (!onExtension())
        return false;
    // The menu runs its own loop: its keys are sent once it shows.
    auto chosen = std::make_shared<bool>(false);
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action, chosen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        const auto onEntry = [menu, &action] { return menu->activeAction() && menu->activeAction()->objectName() == action; };
        for (int i = 0; i < 30 && !onEntry(); ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        *chosen = onEntry();
        QTest::keyClick(menu, *chosen ? Qt::Key_Return : Qt::Key_Escape);
    });
    poll->start(0);
    key(Qt::Key_Return);
    return *chosen;
}

// Runs the step on the next modal window other than a message box once it is active: a step
// that opens a modal window is only left when that window closes, so what is done in it is
// scheduled before the key that opens it. Keys typed inside a modal window before the one they
// open let the poll run there: that window is named as the one to pass over.
inline void onNextModal(std::function<void(QWidget&)> step, const QWidget* besides = nullptr)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, besides, step = std::move(step)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == besides || qobject_cast<QMessageBox*>(modal) || !modal->isVisible() || QApplication::activeWindow() != modal)
            return;
        poll->stop();
        poll->deleteLater();
        step(*modal);
    });
    poll->start(0);
}

// Runs the step with the server stopped, and runs the server again as soon as the program shows a
// modal window over the one the step began in (the box of a lost answer, "Sin conexión"), or when
// the step ends. A stop held to the step's end would deadlock: from such a window's loop the
// change events' poll meets the stopped server, and "Sin conexión" waits for it.
inline void withServerStopped(VeldaServer& server, const std::function<void()>& step)
{
    const QPointer<QWidget> start = QApplication::activeModalWidget();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&poll, &server, start] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != start && modal->isVisible()) {
            poll.stop();
            server.resume();
            // "Sin conexión" tries again every ten seconds: its next try is made at once.
            if (auto* again = modal->findChild<QTimer*>(QStringLiteral("tiReconecta")); again && again->isActive())
                again->start(100);
        }
    });
    poll.start(0);
    server.pause();
    step();
    poll.stop();
    server.resume();
}

// The window saved under the folder VELDA_SCREENSHOTS_DIR names, as the file given, when it is set.
// False when it could not be saved.
inline bool saveScreenshot(QWidget& window, const QString& file)
{
    const QString folder = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR");
    if (folder.isEmpty())
        return true;
    QTest::qWait(300);
    const QRect r = window.frameGeometry();
    return window.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(folder + u'/' + file);
}

// The texts a window shows: its title, labels, buttons, actions, group boxes and tabs.
inline QStringList shownTexts(QWidget& window)
{
    QStringList texts{window.windowTitle()};
    for (QLabel* l : window.findChildren<QLabel*>())
        if (l->isVisibleTo(&window))
            texts.append(l->text());
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b->isVisibleTo(&window))
            texts.append(b->text());
    for (QAction* a : window.findChildren<QAction*>())
        if (a->isVisible())
            texts.append(a->text());
    for (QGroupBox* g : window.findChildren<QGroupBox*>())
        texts.append(g->title());
    for (QTabBar* t : window.findChildren<QTabBar*>())
        for (int i = 0; i < t->count(); ++i)
            texts.append(t->tabText(i));
    return texts;
}

// Watches what the program shows while the road runs: each message box is answered, the ones the
// road expects (by a part of their text) with the button given, any other noted as a problem and
// answered with its escape button; each window shown is checked for English texts when first seen
// and at check(). One per test.
class Watch {
public:
    Watch()
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { tick(); });
        m_timer.start(0);
    }

    void expect(const QString& textPart, QMessageBox::StandardButton answer) { m_expected.push_back({textPart, answer}); }
    // An expected box that did not show is no longer expected; false when none was pending.
    bool forget(const QString& textPart)
    {
        const auto it = std::find_if(m_expected.begin(), m_expected.end(), [&textPart](const Expected& e) { return e.text == textPart; });
        if (it == m_expected.end())
            return false;
        m_expected.erase(it);
        return true;
    }
    // Expected boxes not shown yet.
    QStringList pending() const
    {
        QStringList out;
        for (const Expected& e : m_expected)
            out.append(e.text);
        return out;
    }
    const QStringList& problems() const { return m_problems; }
    // "title|text" of every box shown.
    const QStringList& boxes() const { return m_boxes; }
    // Checks every shown window's texts now.
    void check()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                checkTexts(*w);
    }
    // A step that waits for behaviour another part of the program does not have yet: the road goes
    // on by the keys that work today and the test ends skipped, naming what it waits for.
    void waitsFor(const QString& what)
    {
        if (!m_waits.contains(what))
            m_waits.append(what);
    }
    const QStringList& waits() const { return m_waits; }

private:
    struct Expected {
        QString text;
        QMessageBox::StandardButton answer;
    };

    void tick()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || seen(w))
                continue;
            m_seen.append(w);
            checkTexts(*w);
        }
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == m_answering)
            return;
        m_answering = box;
        const QString shown = box->windowTitle() + QLatin1Char('|') + box->text();
        m_boxes.append(shown);
        checkTexts(*box);
        QAbstractButton* button = nullptr;
        if (!m_expected.empty() && box->text().contains(m_expected.front().text)) {
            button = box->button(m_expected.front().answer);
            m_expected.pop_front();
        } else {
            m_problems.append(QStringLiteral("unexpected message: ") + shown);
            button = box->escapeButton();
        }
        if (!button)
            button = box->buttons().value(0);
        // Answered from the event loop, so that the code that showed the box goes on from there.
        QTimer::singleShot(0, button, [button] { button->click(); });
    }

    bool seen(QWidget* w) const
    {
        for (const QPointer<QWidget>& p : m_seen)
            if (p == w)
                return true;
        return false;
    }

    void checkTexts(QWidget& window)
    {
        for (const QString& t : shownTexts(window))
            if (isEnglishText(t)) {
                const QString problem = window.windowTitle() + QStringLiteral(": English text \"") + t + QLatin1Char('"');
                if (!m_problems.contains(problem))
                    m_problems.append(problem);
            }
    }

    QTimer m_timer;
    std::deque<Expected> m_expected;
    QList<QPointer<QWidget>> m_seen;
    QPointer<QMessageBox> m_answering;
    QStringList m_problems;
    QStringList m_boxes;
    QStringList m_waits;
};

} // namespace testsupport::road
