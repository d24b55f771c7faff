/*
 * Drives the standing pickup code panel without its form: three lambdas record the loads, searches
 * and row closings it asks for. A test types into the code field, emits its exit signal or sends
 * it a key, then compares the field's text with those records. The cases of the table test each
 * build a new fixture, so no count carries over.
 */
#include "pickups/standing/PanelCodigoRecFija.h"

#include "platform/widgets/TextEdit.h"
#include "tests/pickups/standing/RecFijaSinHost.h"

#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct CodigoRecFijaSolo : RecFijaSinHost {
    // The lambdas write to members declared below panel, which are built after it, so the panel
    // may call them only once its own constructor is done.
    CodigoRecFijaSolo()
        : panel(ventana, recfija,
                {[this](const QString& c) { cargas.append(c); }, [this] { ++busquedas; }, [this] { ++cierres; }}, &ventana)
    {
        panel.Crea(comandos);
    }
    void tecla(Qt::Key k)
    {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(panel.meCod, &e);
    }
    PanelCodigoRecFija panel;
    QStringList cargas;
    int busquedas = 0, cierres = 0;
};

} // namespace

TEST(PanelCodigoRecFija, ALeftCodeIsPaddedToTenDigitsAndClosesTheRowOnlyWhenItChanged)
{
    const struct {
        const char* nombre;
        QString antes, tecleado, mostrado;
        int cierres;
    } casos[] = {
        {"123 typed over nothing", QString(), u"123"_s, u"0000000123"_s, 1},
        {"the same code padded", u"0000000123"_s, u"123"_s, u"0000000123"_s, 0},
        {"emptied", u"0000000123"_s, QString(), QString(), 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        CodigoRecFijaSolo p;
        p.ventana.setStrContenido(c.antes);
        p.panel.meCod->setText(c.tecleado);
        // setText alone does not leave the field, so the exit is emitted by hand. With 123 typed
        // over a stored 0000000123 the padded text equals the old one, and cierres stays 0.
        Q_EMIT p.panel.meCod->exited();
        EXPECT_EQ(p.panel.meCod->text(), c.mostrado);
        EXPECT_EQ(p.cierres, c.cierres);
        EXPECT_TRUE(p.cargas.isEmpty()) << "leaving the code shows nothing";
    }
}

TEST(PanelCodigoRecFija, EnterLoadsThePaddedCodeF3SearchesAndTheMaskTakesDigitsOnly)
{
    CodigoRecFijaSolo p;
    p.panel.meCod->setText(u"45"_s);
    p.tecla(Qt::Key_Return);
    EXPECT_EQ(p.cargas, QStringList{u"0000000045"_s});
    p.tecla(Qt::Key_F3);
    EXPECT_EQ(p.busquedas, 1);
    p.panel.meCod->clear();
    // Twelve digits and a letter are typed: the a is dropped, and the digits after the tenth do
    // not enter.
    QTest::keyClicks(p.panel.meCod, u"12a3456789012"_s);
    EXPECT_EQ(p.panel.meCod->text(), u"1234567890"_s);
}

TEST(PanelCodigoRecFija, ThePanelIsOnlyEnabledWhileBrowsing)
{
    CodigoRecFijaSolo p;
    EXPECT_TRUE(p.panel.isEnabled());
    p.recfija.setEditando(true);
    EXPECT_FALSE(p.panel.isEnabled());
    EXPECT_FALSE(p.comandos.pulsa(u"bRefrescarTodo"_s));
    p.recfija.setEditando(false);
    p.ventana.show();
    p.panel.meCod->setText(u"0000000007"_s);
    EXPECT_TRUE(p.comandos.pulsa(u"bRefrescarTodo"_s));
    EXPECT_EQ(p.cargas, QStringList{u"0000000007"_s});
}
