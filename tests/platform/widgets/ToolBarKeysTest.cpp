#include "platform/widgets/ToolBarKeys.h"

#include "tests/support/Teclado.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A window whose tool bar of four buttons ("Borrar" disabled) comes first in its Tab order,
// before two edits; the bar has the keys of a tool bar.
struct VentanaConBarra {
    VentanaConBarra()
    {
        auto* layout = new QVBoxLayout(&window);
        bar = new QToolBar(&window);
        for (const QString& name : {u"tbtnNuevo"_s, u"tbtnBorrar"_s, u"tbtnEditar"_s, u"tbtnRefrescar"_s}) {
            QAction* a = bar->addAction(name.mid(4));
            a->setObjectName(name);
            QObject::connect(a, &QAction::triggered, &window, [this, name] { pulsados.append(name); });
        }
        action(u"tbtnBorrar"_s)->setEnabled(false);
        layout->addWidget(bar);
        for (const QString& name : {u"edPrimero"_s, u"edSegundo"_s}) {
            auto* e = new QLineEdit(&window);
            e->setObjectName(name);
            layout->addWidget(e);
        }
        widgets::ToolBarKeys::attach(*bar);
        window.resize(600, 200);
    }

    QAction* action(const QString& name) const { return bar->findChild<QAction*>(name); }

    QWidget window;
    QToolBar* bar = nullptr;
    QStringList pulsados;
};

// The focused control's name; a bar's button by its action's.
QString focoEnBarra()
{
    if (auto* b = qobject_cast<QToolButton*>(QApplication::focusWidget()); b && b->defaultAction())
        return b->defaultAction()->objectName();
    return testsupport::foco();
}

void pulsaYSigue(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    testsupport::pulsa(key, modifiers);
    QCoreApplication::processEvents();
}

} // namespace

// The window's first focus passes over the bar; the bar is one stop of the Tab order, at its
// first enabled button, and Tab leaves it at once.
TEST(ToolBarKeysTest, TheBarIsOneStopOfTheTabOrderThatTheFirstFocusPassesOver)
{
    VentanaConBarra v;
    ASSERT_TRUE(testsupport::activaVentana(v.window));
    QCoreApplication::processEvents();
    ASSERT_EQ(v.bar->widgetForAction(v.action(u"tbtnNuevo"_s))->focusPolicy(), Qt::TabFocus);
    // Another window over it; the window comes back with no focus of its own, as a list window
    // opened again does: its first stop is the bar.
    QWidget otra;
    new QLineEdit(&otra);
    ASSERT_TRUE(testsupport::activaVentana(otra));
    v.window.findChild<QLineEdit*>(u"edPrimero"_s)->clearFocus();
    ASSERT_EQ(v.window.focusWidget(), nullptr);
    otra.hide();
    ASSERT_TRUE(testsupport::activaVentana(v.window));
    QCoreApplication::processEvents();
    EXPECT_EQ(focoEnBarra(), u"edPrimero"_s);
    QStringList focos;
    for (int i = 0; i < 3; ++i) {
        pulsaYSigue(Qt::Key_Tab);
        focos.append(focoEnBarra());
    }
    EXPECT_EQ(focos, (QStringList{u"edSegundo"_s, u"tbtnNuevo"_s, u"edPrimero"_s}));
    pulsaYSigue(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focoEnBarra(), u"tbtnNuevo"_s);
}

// Left and Right go round the enabled buttons, Home and End to the ends; Tab comes back to the
// button left last, and a disabled one is passed over.
TEST(ToolBarKeysTest, TheArrowsMoveAlongTheEnabledButtonsAndTheBarKeepsTheLastOne)
{
    VentanaConBarra v;
    ASSERT_TRUE(testsupport::activaVentana(v.window));
    v.bar->widgetForAction(v.action(u"tbtnNuevo"_s))->setFocus(Qt::TabFocusReason);
    const struct {
        Qt::Key key;
        const char* lands;
    } pasos[] = {
        {Qt::Key_Right, "tbtnEditar"}, {Qt::Key_Right, "tbtnRefrescar"}, {Qt::Key_Right, "tbtnNuevo"}, {Qt::Key_Left, "tbtnRefrescar"},
        {Qt::Key_Home, "tbtnNuevo"},   {Qt::Key_End, "tbtnRefrescar"},   {Qt::Key_Left, "tbtnEditar"},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(QKeySequence(p.key).toString().toStdString());
        pulsaYSigue(p.key);
        EXPECT_EQ(focoEnBarra(), QString::fromLatin1(p.lands));
    }
    auto* editar = qobject_cast<QToolButton*>(v.bar->widgetForAction(v.action(u"tbtnEditar"_s)));
    EXPECT_FALSE(editar->autoRaise()) << "the focused button shows raised";
    pulsaYSigue(Qt::Key_Tab);
    EXPECT_EQ(focoEnBarra(), u"edPrimero"_s);
    EXPECT_TRUE(editar->autoRaise());
    pulsaYSigue(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focoEnBarra(), u"tbtnEditar"_s) << "the bar keeps the button left last";
    v.action(u"tbtnBorrar"_s)->setEnabled(true);
    pulsaYSigue(Qt::Key_Left);
    EXPECT_EQ(focoEnBarra(), u"tbtnBorrar"_s) << "an enabled button joins the round";
    EXPECT_TRUE(v.pulsados.isEmpty());
}

// Enter and Space press the focused button; a disabled stop hands it to the first enabled one.
TEST(ToolBarKeysTest, EnterAndSpacePressTheFocusedButton)
{
    VentanaConBarra v;
    ASSERT_TRUE(testsupport::activaVentana(v.window));
    v.bar->widgetForAction(v.action(u"tbtnEditar"_s))->setFocus(Qt::TabFocusReason);
    pulsaYSigue(Qt::Key_Return);
    pulsaYSigue(Qt::Key_Space);
    pulsaYSigue(Qt::Key_Right);
    pulsaYSigue(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(v.pulsados, (QStringList{u"tbtnEditar"_s, u"tbtnEditar"_s, u"tbtnRefrescar"_s}));
    v.pulsados.clear();
    v.action(u"tbtnRefrescar"_s)->setEnabled(false);
    QCoreApplication::processEvents();
    v.window.findChild<QLineEdit*>(u"edPrimero"_s)->setFocus(Qt::TabFocusReason);
    pulsaYSigue(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focoEnBarra(), u"tbtnNuevo"_s);
    EXPECT_TRUE(v.pulsados.isEmpty());
}
