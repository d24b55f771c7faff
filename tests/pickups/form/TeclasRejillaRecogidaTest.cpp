/*
 * Sends key presses to a plain widget standing for a grid and to a line edit inside it, and
 * records which registered button commands run. Key bindings refer to buttons by object name, and
 * the commands append that name to a shared list.
 */
#include "pickups/form/TeclasRejillaRecogida.h"

#include "framework/forms/ComandosFormulario.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// A pickup grid's keys press its page's buttons from the grid and its inner widgets: "[+] Nuevo"
// by the + of either keyboard (not with Ctrl), Supr its delete; other keys are the grid's.
TEST(TeclasRejillaRecogida, EitherKeyboardsPlusAndSuprPressTheGridsButtons)
{
    QWidget ventana;
    auto* columna = new QVBoxLayout(&ventana);
    auto* rejilla = new QWidget(&ventana);
    auto* celda = new QLineEdit(rejilla);
    columna->addWidget(rejilla);
    ComandosFormulario comandos;
    QStringList pulsados;
    for (const QString& nombre : {u"tbtnNuevoCargo"_s, u"tbtnBorrarCargo"_s}) {
        auto* b = new QPushButton(nombre, &ventana);
        b->setObjectName(nombre);
        columna->addWidget(b);
        // The list is captured by reference to collect the presses, the name by value because the
        // loop variable is gone when the command runs.
        comandos.registra(b, [&pulsados, nombre] { pulsados.append(nombre); });
    }
    // These names must equal the object names set above, since they are the link between a key and
    // its button.
    recogidas::TeclasRejillaRecogida(*rejilla, comandos, {{Qt::Key_Plus, u"tbtnNuevoCargo"_s}, {Qt::Key_Delete, u"tbtnBorrarCargo"_s}});
    ventana.show();
    const struct {
        const char* what;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        QStringList pulsados;
    } casos[] = {
        {"keypad +", Qt::Key_Plus, Qt::KeypadModifier, {u"tbtnNuevoCargo"_s}},
        {"main keyboard +", Qt::Key_Plus, Qt::NoModifier, {u"tbtnNuevoCargo"_s}},
        {"shifted +", Qt::Key_Plus, Qt::ShiftModifier, {u"tbtnNuevoCargo"_s}},
        {"Ctrl and +", Qt::Key_Plus, Qt::ControlModifier, {}},
        {"Supr", Qt::Key_Delete, Qt::NoModifier, {u"tbtnBorrarCargo"_s}},
        {"another key", Qt::Key_A, Qt::NoModifier, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        // The inner line edit is the harder target: on its own it would insert the + and handle
        // Supr as deletion.
        for (QWidget* w : {rejilla, static_cast<QWidget*>(celda)}) {
            // Cleared before each press, so the comparison covers one key on one widget.
            pulsados.clear();
            QTest::keyClick(w, c.tecla, c.modificadores);
            EXPECT_EQ(pulsados, c.pulsados);
        }
    }
}
