#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

// Keys typed as a user types them: each goes where the keyboard is, the open menu, else the
// focused widget of the active window, else that window.
namespace testsupport {

inline QWidget* destinoTeclas()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* focused = QApplication::focusWidget())
        return focused;
    return QApplication::activeWindow();
}

// Shows the window and waits until it has the keyboard.
inline bool activaVentana(QWidget& window)
{
    window.show();
    window.activateWindow();
    window.raise();
    return QTest::qWaitForWindowActive(&window);
}

inline void pulsa(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* destino = destinoTeclas();
    ASSERT_NE(destino, nullptr) << "no widget has the keyboard";
    QTest::keyClick(destino, key, modifiers);
}

// The text, one key a character, each to where the keyboard is when it is typed.
inline void escribe(const QString& texto)
{
    for (const QChar c : texto) {
        QWidget* destino = destinoTeclas();
        ASSERT_NE(destino, nullptr) << "no widget has the keyboard";
        QTest::keyClicks(destino, QString(c));
    }
}

// The edit focused by Tab, its text selected and deleted, then the text typed into it.
inline void reescribe(QLineEdit& edit, const QString& texto)
{
    edit.setFocus(Qt::TabFocusReason);
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, texto);
}

// The name of the widget that has the focus; empty when none has.
inline QString foco()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// The key pressed the times given, and the name of the focused widget after each press.
inline QStringList recorre(Qt::Key key, int veces)
{
    QStringList focos;
    for (int i = 0; i < veces; ++i) {
        pulsa(key);
        focos.append(foco());
    }
    return focos;
}

// While it lives, every modal dialog that a key opens is noted by name and closed unanswered, so
// that a key that should not open one shows as a failure rather than a hang.
class DialogosRechazados : public QObject {
public:
    DialogosRechazados() { QApplication::instance()->installEventFilter(this); }
    ~DialogosRechazados() override { QApplication::instance()->removeEventFilter(this); }
    const QStringList& nombres() const { return m_nombres; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialogo = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && dialogo && dialogo->isModal()) {
            m_nombres.append(dialogo->objectName());
            QMetaObject::invokeMethod(dialogo, &QDialog::reject, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QStringList m_nombres;
};

// The menu open now; none when no menu is.
inline QMenu* menuAbierto()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The caption of the menu bar title that has the focus; empty when none has.
inline QString tituloSeleccionado()
{
    auto* boton = qobject_cast<QToolButton*>(QApplication::focusWidget());
    return boton && boton->defaultAction() ? boton->defaultAction()->text() : QString();
}

// F10, then Right until the title reads caption, then Down: the title's menu, open; none when the
// bar has no such title.
inline QMenu* abreMenuPrincipal(const QString& caption)
{
    QTest::keyClick(destinoTeclas(), Qt::Key_F10);
    for (int i = 0; i < 40 && !tituloSeleccionado().isEmpty() && tituloSeleccionado() != caption; ++i)
        QTest::keyClick(destinoTeclas(), Qt::Key_Right);
    if (tituloSeleccionado() != caption)
        return nullptr;
    QTest::keyClick(destinoTeclas(), Qt::Key_Down);
    QMenu* menu = menuAbierto();
    return menu && menu->title() == caption ? menu : nullptr;
}

// In the open menu, Down until the entry reads the first caption (Right opens it when it is a
// sub-menu, and the next caption is looked for there), then Enter on the last; false when an entry
// is missing or disabled.
inline bool eligeEnMenu(const QStringList& ruta)
{
    for (qsizetype paso = 0; paso < ruta.size(); ++paso) {
        QMenu* menu = menuAbierto();
        if (!menu)
            return false;
        const qsizetype entradas = menu->actions().size();
        for (qsizetype i = 0; i <= entradas && (!menu->activeAction() || menu->activeAction()->text() != ruta[paso]); ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QAction* entrada = menu->activeAction();
        if (!entrada || entrada->text() != ruta[paso] || !entrada->isEnabled())
            return false;
        QTest::keyClick(menu, paso + 1 < ruta.size() ? Qt::Key_Right : Qt::Key_Return);
    }
    return true;
}

} // namespace testsupport
