// The payment windows' own texts: titles, captions, labels, buttons and key help, each as the
// system writes it; the number dialog's refusals and its Cancel.
#include "settlements/collections/payment/TfImprTalones.h"
#include "settlements/collections/payment/TfInfAuxNumTalon.h"

#include "framework/forms/CampoCodigo.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/ImageComboBox.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Gathers the text of the QLabel children at any depth, since findChildren searches recursively.
// Labels with no text are skipped, so they add no blanks to the list or to the joined failure
// message. A caption held by a button or a group box is not found here and needs its own check.
QStringList etiquetas(const QWidget& ventana)
{
    QStringList out;
    for (const QLabel* l : ventana.findChildren<QLabel*>())
        if (!l->text().isEmpty())
            out.append(l->text());
    return out;
}

} // namespace

// Shows the window without a modal loop, so the test reads its widgets directly once it is up.
// Captions come from the labels on screen, while key help comes from asking AyudaTeclado about one
// control at a time.
TEST(TextosPagoTest, TheChequeWindowSaysWhatTheSystemSays)
{
    testsupport::SesionActivaGuard session;
    testsupport::OnDemoServer o{QString(), true};
    ASSERT_TRUE(o.loggedIn);
    TfImprTalones f;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Impresión de cheque/talón"));
    const QStringList vistas = etiquetas(f);
    // Membership is tested, not order or count, so an extra label does not fail the row. On
    // failure the message lists the labels that were found, joined with bars.
    for (const char* e : {"Fecha Pago", "Fecha Vencimiento", "Banco", "Beneficiario", "Importe", "Formato"})
        EXPECT_TRUE(vistas.contains(QString::fromUtf8(e))) << e << " in " << vistas.join(u'|').toStdString();
    EXPECT_EQ(f.bAcepta->text(), u"&Imprimir"_s);
    EXPECT_EQ(f.bCancela->text(), u"Cerrar"_s);
    EXPECT_EQ(f.edBeneficiario->maxLength(), 100);
    EXPECT_EQ(f.ceImporte->displayFormat(), QString::fromUtf8(",0.00 €;-,0.00 €"));
    // The moving keys are common to six of the eight rows; the fields with a search put their F3
    // part in front of them, and the two buttons have texts of their own.
    const QString siguiente = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    // The bank row passes codigo(), the inner control of the button edit, and not the button edit
    // itself, because the help is asked for the object given.
    const struct {
        const char* nombre;
        const QObject* control;
        QString texto;
    } casos[] = {
        {"payment date", f.cdeFecPago, u"[F3] Buscar fecha, "_s + siguiente},
        {"due date", f.cdeFecVen, u"[F3] Buscar fecha, "_s + siguiente},
        {"bank", f.beCodBan->codigo(), u"[F3] Buscar banco, "_s + siguiente},
        {"payee", f.edBeneficiario, siguiente},
        {"amount", f.ceImporte, siguiente},
        {"format", f.cbFormato, siguiente},
        {"print", f.bAcepta, u"[Intro] Imprimir, [Esc] Cerrar"_s},
        {"close", f.bCancela, u"[Intro, Esc] Cerrar"_s},
    };
    for (const auto& c : casos)
        EXPECT_EQ(f.AyudaTeclado(c.control), c.texto) << c.nombre;
}

// Each row opens the dialog afresh, types a number and its control digit and accepts. 123 with 4
// goes through and comes back padded to seven figures as 0000123; an empty or non-numeric number
// is refused for the number, and 123 with 7 or with no digit is refused for the digit.
TEST(TextosPagoTest, TheNumberDialogRefusesABadFirstNumberAndGivesNoneOnCancel)
{
    testsupport::SesionActivaGuard session;
    testsupport::OnDemoServer o{QString(), true};
    ASSERT_TRUE(o.loggedIn);
    const QString digito = QString::fromUtf8("El dígito de control del cheque no es válido");
    const QString numero = QString::fromUtf8("El número del cheque no es válido");
    // An empty mensaje marks a row that must be accepted. Inside the rows, numero and digito are
    // the message strings declared above, not the struct's own field of that name.
    const struct {
        QString numero, control;
        QString mensaje;
        QString leido;
    } casos[] = {
        {u"123"_s, u"4"_s, QString(), u"0000123"_s},
        {QString(), u"3"_s, numero, QString()},
        {u"abc"_s, u"3"_s, numero, QString()},
        {u"123"_s, u"7"_s, digito, QString()},
        {u"123"_s, QString(), digito, QString()},
    };
    QWidget padre;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero.toStdString() + "-" + c.control.toStdString());
        QStringList mensajes;
        QStringList textos;
        // Set up before PideNumeroTalon, which does not return until the dialog is closed. The
        // lambda fills the lists declared outside it, so they can be checked once the dialog is
        // gone.
        alMostrarse<TfInfAuxNumTalon>([&](TfInfAuxNumTalon& d) {
            textos = etiquetas(d);
            EXPECT_EQ(d.windowTitle(), u"Imprimir talones sin cartas de pago"_s);
            EXPECT_EQ(d.edNumero->maxLength(), 7);
            EXPECT_EQ(d.edControl->maxLength(), 1);
            EXPECT_EQ(d.bAcepta->text(), u"Aceptar"_s);
            EXPECT_EQ(d.bCancela->text(), u"Cancelar"_s);
            d.edNumero->setText(c.numero);
            d.edControl->setText(c.control);
            MessageBoxRecorder cajas;
            d.bAcepta->click();
            // Copied out here because the recorder ends with the lambda.
            mensajes = cajas.texts();
            // Still visible means the number was refused. The dialog has to be cancelled then, or
            // the modal call below would go on waiting.
            if (d.isVisible()) {
                EXPECT_TRUE(d.focusWidget() == (mensajes.value(0) == numero ? d.edNumero : d.edControl)) << "the field to mend";
                d.bCancela->click();
            }
        });
        const std::optional<PeticionTalon> r = PideNumeroTalon(&padre, u"Imprimir talones sin cartas de pago"_s, u"InfAuxTalones"_s);
        EXPECT_TRUE(textos.contains(QString::fromUtf8("Indique el número del primer talón")));
        EXPECT_TRUE(textos.contains(QString::fromUtf8("Indique el formato de impresión")));
        // An accepted row needs a list with no elements; a list holding one empty string would not
        // be equal to it.
        EXPECT_EQ(mensajes, c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje});
        EXPECT_EQ(r.has_value(), c.mensaje.isEmpty()) << "refused, then Cancelar gives none";
        // The expectation above does not stop the test, so the result is read only when there is
        // one.
        if (r) {
            EXPECT_EQ(r->numero, c.leido);
        }
    }
}
