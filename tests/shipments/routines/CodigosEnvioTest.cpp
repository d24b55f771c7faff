/*
 * Checks the paste and copy of a shipment code between the clipboard and three line edits, and the
 * splitting of a label code into its parts. The clipboard tests build a CodigosEnvioEdits, whose
 * window is active and whose edits already hold text, then call the routine and compare texts,
 * focus and cursor. The splitting test needs no window and looks at a TCodigoBulto alone.
 */
#include "shipments/routines/CodigosEnvio.h"

#include "base/appGlobales.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The three code edits on a shown, active window, holding an earlier code.
struct CodigosEnvioEdits {
    // The edits are children of the window, which deletes them, so the pointers are valid just as
    // long as this object lives.
    CodigosEnvioEdits()
    {
        auto* layout = new QVBoxLayout(&window);
        for (QLineEdit** e : {&ageCargo, &ageOri, &albaran}) {
            *e = new QLineEdit(&window);
            layout->addWidget(*e);
        }
        ageCargo->setText(u"111111"_s);
        ageOri->setText(u"222222"_s);
        albaran->setText(u"3333333333"_s);
        window.show();
        window.activateWindow();
        // hasFocus() is true only inside the active window, so the focus checks of the tests would
        // fail without this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // The clipboard belongs to the whole process; clearing it keeps one case's code from reaching
    // the next.
    ~CodigosEnvioEdits() { QGuiApplication::clipboard()->clear(); }

    QStringList texts() const { return {ageCargo->text(), ageOri->text(), albaran->text()}; }

    testsupport::SesionActivaGuard session;
    QWidget window;
    QLineEdit* ageCargo = nullptr;
    QLineEdit* ageOri = nullptr;
    QLineEdit* albaran = nullptr;
};

} // namespace

// The outcome depends on the length left once tabs and line ends are dropped. 16 characters split
// as 6+10 with UsaCodigoCorto set and 22 as 6+6+10 with it unset; with the setting the other way
// round, the edits are emptied. ABCDEF lands in albaran when that has the focus and empties the
// edits when ageCargo has it.
TEST(CodigosEnvioTest, PegaCodigoEnvioFillsTheEditsByLengthAndCodeKind)
{
    enum Foco { Cargo, Albaran };
    // An empty clipboard must leave these starting texts as they are.
    const QStringList previo{u"111111"_s, u"222222"_s, u"3333333333"_s};
    const struct {
        const char* clipboard;
        bool corto;
        Foco foco;
        QStringList edits;
        Foco enfocado;
    } cases[] = {
        {"ABCDEF", true, Cargo, {u""_s, u""_s, u""_s}, Cargo},
        {"ABCDEF", true, Albaran, {u"111111"_s, u"222222"_s, u"ABCDEF"_s}, Albaran},
        {"0000000001\r\n", false, Albaran, {u"111111"_s, u"222222"_s, u"0000000001"_s}, Albaran},
        {"0000010000000042", true, Cargo, {u"000001"_s, u""_s, u"0000000042"_s}, Albaran},
        {"0000010000000042", false, Cargo, {u""_s, u""_s, u""_s}, Cargo},
        {"0000010000020000000042", false, Cargo, {u"000001"_s, u"000002"_s, u"0000000042"_s}, Albaran},
        {"0000010000020000000042", true, Cargo, {u""_s, u""_s, u""_s}, Cargo},
        {"0000010000020000000042\n", false, Cargo, {u"000001"_s, u"000002"_s, u"0000000042"_s}, Albaran},
        {"000001\t0000000042\r\n", true, Cargo, {u"000001"_s, u""_s, u"0000000042"_s}, Albaran},
        {"00000100000200000000421", false, Albaran, {u""_s, u""_s, u""_s}, Cargo},
        {"", true, Albaran, previo, Albaran},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipboard);
        CodigosEnvioEdits e;
        SesionActiva.UsaCodigoCorto = c.corto;
        // setText left the cursor at 10, the very position checked below, so it is moved away
        // first.
        e.albaran->setCursorPosition(0);
        (c.foco == Cargo ? e.ageCargo : e.albaran)->setFocus();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));

        PegaCodigoEnvio(*e.ageCargo, *e.ageOri, *e.albaran);

        EXPECT_EQ(e.texts(), c.edits);
        EXPECT_TRUE((c.enfocado == Cargo ? e.ageCargo : e.albaran)->hasFocus());
        // When the paste moves the focus on to albaran, the cursor must stand behind its ten
        // characters.
        if (c.enfocado == Albaran && c.foco == Cargo) {
            EXPECT_EQ(e.albaran->cursorPosition(), 10);
        }
    }
}

TEST(CodigosEnvioTest, CopiaCodigoEnvioCopiesTheSelectionOrTheShownCode)
{
    // Nothing is selected yet, so the whole code is copied: 6+6+10 characters, 22 in all.
    CodigosEnvioEdits e;
    e.ageCargo->setFocus();
    CopiaCodigoEnvio(*e.ageCargo, *e.ageOri, *e.albaran);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"1111112222223333333333"_s);
    EXPECT_TRUE(e.albaran->hasFocus());
    EXPECT_EQ(e.albaran->cursorPosition(), 10);

    // A hidden ageOri is left out of the copy even though it still holds 222222, which gives the
    // 16 character form.
    e.ageOri->hide();
    CopiaCodigoEnvio(*e.ageCargo, *e.ageOri, *e.albaran);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"1111113333333333"_s);

    e.albaran->setText(u"0123456789"_s);
    e.albaran->setSelection(2, 4);
    CopiaCodigoEnvio(*e.ageCargo, *e.ageOri, *e.albaran);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"2345"_s);
    EXPECT_EQ(e.albaran->selectedText(), u"2345"_s) << "a selection stays as it is";
}

// A code of 24 characters is cut as 6+10+3+5 whatever it begins with. One of 23 must start with PK
// and end in U: PKABCD1234567894567890U gives 7 plus 123456789, then 0 plus 45, then 67890, and
// ABCD is dropped. Other lengths are refused.
TEST(CodigosEnvioTest, DescomponeCodigoBultoSplitsTheTwoLabelForms)
{
    const struct {
        const char* codigo;
        bool bulto;
        const char* ageCargo;
        const char* albaran;
        const char* numero;
        const char* resto;
    } cases[] = {
        {"000001000000012300128001", true, "000001", "0000000123", "001", "28001"},
        {"999999ABCDEFGHIJ999ZZZZZ", true, "999999", "ABCDEFGHIJ", "999", "ZZZZZ"},
        {"PKABCD1234567894567890U", true, "000000", "7123456789", "045", "67890"},
        {"PKABCD1234567894567890X", false, "", "", "", ""},
        {"QKABCD1234567894567890U", false, "", "", "", ""},
        {"PKABCD12345678945678901U", true, "PKABCD", "1234567894", "567", "8901U"},
        {"00000100000001230012800", false, "", "", "", ""},
        {"0000010000000123001280012", false, "", "", "", ""},
        {"00000100000001230012", false, "", "", "", ""},
        {"", false, "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codigo);
        TCodigoBulto partes;
        // Stale values go in first, to show that a refused code also empties the parts and sets
        // BuscaPorCargoAlbaran.
        partes.AgeCargo = u"previo"_s;
        partes.BuscaPorCargoAlbaran = false;
        EXPECT_EQ(DescomponeCodigoBulto(QString::fromLatin1(c.codigo), partes), c.bulto);
        EXPECT_EQ(partes.AgeCargo, QString::fromLatin1(c.ageCargo));
        EXPECT_EQ(partes.AgeOri, QString());
        EXPECT_EQ(partes.Albaran, QString::fromLatin1(c.albaran));
        EXPECT_EQ(partes.Bulto, QString::fromLatin1(c.numero));
        EXPECT_EQ(partes.Resto, QString::fromLatin1(c.resto));
        EXPECT_TRUE(partes.BuscaPorCargoAlbaran);
    }
}
