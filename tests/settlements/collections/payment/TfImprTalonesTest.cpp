// The cheque typed by hand on the demo server: opened modal prefilled, printed and read back from
// its PDF (payee, amount in figures and words, town of the agency, day, month name and year), the
// answer No keeping the typed data, an empty date refused, the amount rounded on leaving it.
#include "settlements/collections/payment/TfImprTalones.h"

#include "base/appGlobales.h"
#include "data/TfcdmMantenimientos.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "settlements/RegistraLiquidaciones.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TextoImpreso.h"
#include "tests/support/VentanaImpresionEnDemo.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Members are built in the order they are declared and destroyed in reverse: the session and the
// server come before the reports, which need the server's client. Keep that order when adding a
// member.
struct TalonesEnDemo {
    // Runs after the members are built, so previo already holds the earlier default locale when
    // the Spanish one replaces it. Spanish figures, such as 1.234,56 on the cheque and 10,005
    // typed by hand, depend on this.
    TalonesEnDemo() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    ~TalonesEnDemo() { QLocale::setDefault(previo); }
    // The program's locale, as the start-up gives it.
    const QLocale previo;
    testsupport::SesionActivaGuard session;
    testsupport::OnDemoServer o{QString(), true};
    testsupport::InformesDelCliente informes{o.d->client};
    core::Registrations registro = RegistraLiquidaciones();
    TfFormBase origen;
};

// Sets fixed dates in place of today's, so that the printed day, month name and year can be known
// beforehand.
void fechas(TfImprTalones& f, QDate pago, QDate vencimiento)
{
    f.cdeFecPago->setDate(core::DateTime::fromDate(pago));
    f.cdeFecVen->setDate(core::DateTime::fromDate(vencimiento));
}

} // namespace

// Both rows print the same cheque and differ in the agency alone: 000001 must bring its town, an
// empty one must leave it out. The payee carries an apostrophe, an ampersand and angle brackets,
// which have to reach the paper unchanged.
TEST(TfImprTalonesTest, TheChequeOfTheCollectionsIsPrintedWithItsAmountInWordsAndItsPlaceAndDates)
{
    TalonesEnDemo t;
    ASSERT_TRUE(t.o.loggedIn);
    const struct {
        const char* nombre;
        QString agencia;
        QString ciudad;
    } casos[] = {
        {"from a shipment of the branch", u"000001"_s, u"Valdemora,"_s},
        {"no agency (the main window's): no place", QString(), QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Has no value when the PDF cannot be read for lack of pdftotext, and an empty one when no
        // preview appeared; the two are told apart below.
        std::optional<QString> texto;
        QList<MessageBoxRecorder::Box> cajas;
        alMostrarse<TfImprTalones>([&](TfImprTalones& f) {
            EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Impresión de cheque/talón"));
            EXPECT_EQ(f.edBeneficiario->text(), u"O'Brien & Hijos <SL>"_s);
            EXPECT_DOUBLE_EQ(f.ceImporte->value().toDouble(), 1234.56);
            EXPECT_EQ(f.cdeFecPago->date()->date(), QDate::currentDate()) << "empty dates are today";
            // The dates fall in different months and years, so a mix-up between them would show;
            // the 8th also checks the leading zero, printed as 08.
            fechas(f, QDate(2026, 12, 24), QDate(2027, 1, 8));
            // Must exist before the click, because printing ends with a question that waits for an
            // answer.
            MessageBoxRecorder respuestas(QMessageBox::Yes);
            texto = testsupport::textoImpreso(t.o.dir.file(u"talon.pdf"_s), [&] { f.bAcepta->click(); });
            cajas = respuestas.boxes();
        });
        // The amount goes in as thousandths: 1234560 is 1234.56, the figure the window shows on
        // opening.
        const std::optional<int> r =
            AbreImprTalones(t.origen, u"O'Brien & Hijos <SL>"_s, c.agencia, core::Amount::fromThousandths(1234560));
        ASSERT_TRUE(r);
        EXPECT_EQ(*r, QDialog::Accepted) << "Yes ends the modal window";
        ASSERT_EQ(cajas.size(), 1);
        EXPECT_EQ(cajas[0].title, QString::fromUtf8("Confirmación"));
        EXPECT_EQ(cajas[0].text, QString::fromUtf8("¿Se imprimieron correctamente los cheques?"));
        EXPECT_TRUE(fcdmMantenimientos->tbTalones.isEmpty()) << "the table is emptied after the print";
        // The skip leaves the whole test, not just this row, so the checks that need no PDF text
        // stand before it.
        if (!texto)
            GTEST_SKIP() << "pdftotext is not installed";
        ASSERT_FALSE(texto->isEmpty()) << "no preview showed";
        // The amount must appear with Spanish separators, as 1.234,56, and not in the plain form
        // 1234.56 given in the last list.
        testsupport::esperaEnTexto(*texto,
                                   {u"O'Brien & Hijos <SL>"_s, u"1.234,56"_s,
                                    QString::fromUtf8("mil doscientos treinta y cuatro euros con cincuenta y seis céntimos."),
                                    u"24 de Diciembre de 2026"_s, u"08 de Enero de 2027"_s},
                                   {u"1234.56"_s});
        // Needs its own branch: any text contains an empty string, so looking for an empty town
        // would pass without proving anything.
        if (c.ciudad.isEmpty())
            EXPECT_FALSE(texto->contains(u"Valdemora"_s)) << texto->toStdString();
        else
            EXPECT_TRUE(texto->contains(c.ciudad)) << texto->toStdString();
    }
}

// One opening of the window goes through three steps in turn: the amount is rounded, a print
// answered with No leaves the data alone, and a cleared date stops the next print. Each step
// starts from the state the one before it left.
TEST(TfImprTalonesTest, NoKeepsTheTypedDataAnEmptyDateIsRefusedAndTheAmountIsRounded)
{
    TalonesEnDemo t;
    ASSERT_TRUE(t.o.loggedIn);
    QStringList textos;
    alMostrarse<TfImprTalones>([&](TfImprTalones& f) {
        // More decimals than the currency's: rounded on leaving the amount.
        f.ceImporte->setFocus();
        // The window opens with 5,00 in the amount; selecting it makes the typed keys replace it
        // instead of adding to it.
        f.ceImporte->selectAll();
        QTest::keyClicks(f.ceImporte, u"10,005"_s);
        // Moving the focus away is what triggers the rounding. 10,005 lies halfway between two
        // cents and must go up to 10,01; rounding halves to the even cent would give 10,00.
        f.edBeneficiario->setFocus();
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(f.ceImporte->value().toDouble(), 10.01);

        // Lives until the lambda ends, so it gathers the question of the first print and the
        // refusal of the second in one list.
        MessageBoxRecorder respuestas(QMessageBox::No);
        const std::optional<QString> texto = testsupport::textoImpreso(t.o.dir.file(u"no.pdf"_s), [&] { f.bAcepta->click(); });
        EXPECT_TRUE(f.isVisible()) << "No keeps the window " << respuestas.texts().join(u'|').toStdString() << " " << (texto ? texto->toStdString() : "none");
        EXPECT_EQ(f.edBeneficiario->text(), u"Ana"_s);
        EXPECT_DOUBLE_EQ(f.ceImporte->value().toDouble(), 10.01);

        // Clears the due date and leaves the payment date filled, so the refusal can come from
        // this field alone.
        f.cdeFecVen->setDate(std::nullopt);
        f.bAcepta->click();
        textos = respuestas.texts();
        // The focus may be on the line edit or on another child of the date control, so either is
        // accepted.
        EXPECT_TRUE(f.focusWidget() == f.cdeFecVen->lineEdit() || f.cdeFecVen->isAncestorOf(f.focusWidget())) << "the date keeps the focus";
    });
    const std::optional<int> r = AbreImprTalones(t.origen, u"Ana"_s, u"000001"_s, core::Amount::fromThousandths(5000));
    ASSERT_TRUE(r);
    // Neither click accepted the window, the first because of the No and the second because of the
    // missing date.
    EXPECT_EQ(*r, QDialog::Rejected);
    // The question appears once, before the refusal: the second click stopped at the date without
    // printing or asking again.
    EXPECT_EQ(textos, (QStringList{QString::fromUtf8("¿Se imprimieron correctamente los cheques?"), u"Debe indicar una fecha correcta"_s}));
}
