/*
 * Checks the two windows, one for the sender and one for the recipient, where the notices of a
 * shipment are chosen by SMS and by email. Both are driven through their common base over the same
 * notices table, and differ in the party's letters in the field names, one check box and the key
 * help. Checked boxes enable the list of their channel, and a checked SMS box makes closing depend
 * on the mobile numbers. The fixture fills an inserted row, binds a window to it and shows it, and
 * message boxes are recorded so that a refusal can be read back.
 */
#include "framework/forms/DialogoAvisos.h"

#include "data/TableOperations.h"
#include "framework/forms/TfEnviosAvisosDes.h"
#include "framework/forms/TfEnviosAvisosRem.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/Printers.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The check boxes of the sender's window in order, with their captions and the fields they stand
// for after the party's prefix; the recipient's window has all but the delivery SMS.
const struct {
    const char* nombre;
    const char* caption;
    // Kept as a column of its own because it does not follow from the control's name:
    // chbdbRepartoSms stands for REP_SMS.
    const char* campo;
} dialogoAvisosEnvioCasillas[] = {
    {"chbdbAltaSms", "Avisar en el alta por sms", "ALTA_SMS"},
    {"chbdbAltaEmail", "Avisar en el alta por email", "ALTA_EMAIL"},
    {"chbdbTransitoSms", "Avisar en el tránsito por sms", "TRANSITO_SMS"},
    {"chbdbTransitoEmail", "Avisar en el tránsito por email", "TRANSITO_EMAIL"},
    {"chbdbEntregaSms", "Avisar en la entrega por sms", "ENTREGA_SMS"},
    {"chbdbEntregaEmail", "Avisar en la entrega por email", "ENTREGA_EMAIL"},
    {"chbdbInciSms", "Avisar en la incidencia por sms", "INCI_SMS"},
    {"chbdbInciEmail", "Avisar en la incidencia por email", "INCI_EMAIL"},
    {"chbdbResInciSms", "Avisar en la resolución de incidencia por sms", "RES_INCI_SMS"},
    {"chbdbResInciEmail", "Avisar en la resolución de incidencia por email", "RES_INCI_EMAIL"},
    {"chbdbRepartoSms", "Avisar en el reparto por sms", "REP_SMS"},
    {"chbdbRepartoEmail", "Avisar en el reparto por email", "REP_EMAIL"},
    {"chbdbRecDelSms", "Avisar en la recogida en delegación por sms", "REC_DEL_SMS"},
    {"chbdbRecDelEmail", "Avisar en la recogida en delegación por email", "REC_DEL_EMAIL"},
};

// One of the two windows over a notices row being inserted, shown non-modally.
struct DialogoAvisosVentana {
    // The field names in valores carry a · where the party's letters go, so one list of values
    // serves both windows. With editable false the data panel is disabled.
    DialogoAvisosVentana(bool remitente, const dataset::FieldValues& valores = {}, bool editable = true) : remitente(remitente)
    {
        AbreTablaVacia(tabla());
        // The row is left being inserted and is not posted here, so the tests read and write its
        // pending values.
        tabla().append();
        // The values go in before the window exists, so it has to take its first state from the
        // row and not from a change made later.
        for (const dataset::FieldValue& v : valores)
            tabla().setValue(prefijo(v.fieldName), v.value);
        if (remitente)
            ventana.reset(TfFormBase::Nuevo<TfEnviosAvisosRem>());
        else
            ventana.reset(TfFormBase::Nuevo<TfEnviosAvisosDes>());
        // Set before the table is bound and the window shown, as for a shipment that was already
        // closed to editing.
        ventana->pnDatos->setEnabled(editable);
        ventana->dsAvisos->setTable(&tabla());
        ventana->show();
    }
    MemTable& tabla() { return d.mantenimientos.tbEnvAvisos; }
    // "B_·_ALTA_SMS" or "V_·_MOVILES" with the party's letters.
    QString prefijo(const QString& campo) const { return QString(campo).replace(u'·', remitente ? u"REM"_s : u"DES"_s); }
    // The result can be null: the recipient's window has no chbdbEntregaSms, and the loop over all
    // the boxes skips it on that account.
    widgets::CheckBox* casilla(const char* nombre) const { return ventana->casilla(QString::fromLatin1(nombre)); }

    // Declared before ventana, so the window is destroyed first, while the table it is bound to
    // still exists.
    DataModules d;
    bool remitente;
    std::unique_ptr<DialogoAvisos> ventana;
};

// Serves both as the window's expected title and as the label of a failing case.
const char* dialogoAvisosEnvioParte(bool remitente)
{
    return remitente ? "Avisos remitente" : "Avisos destinatario";
}

} // namespace

TEST(DialogoAvisosTest, EachWindowHoldsItsPartysBoxesBoundToTheirFields)
{
    for (const bool remitente : {true, false}) {
        SCOPED_TRACE(dialogoAvisosEnvioParte(remitente));
        DialogoAvisosVentana v(remitente);
        DialogoAvisos& w = *v.ventana;
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(dialogoAvisosEnvioParte(remitente)));
        // Creating a window also sets the global pointer of its class, which has to point to this
        // same window.
        EXPECT_EQ(remitente ? static_cast<DialogoAvisos*>(fEnviosAvisosRem) : static_cast<DialogoAvisos*>(fEnviosAvisosDes), &w);
        QStringList esperadas, vistas;
        // The delivery SMS box is the only difference between the two lists, hence 14 boxes for
        // the sender and 13 for the recipient.
        for (const auto& c : dialogoAvisosEnvioCasillas)
            if (remitente || QLatin1StringView(c.nombre) != "chbdbEntregaSms")
                esperadas.append(QString::fromLatin1(c.nombre) + u'|' + QString::fromUtf8(c.caption));
        // The children come in the order they were added to the panel, so comparing the lists
        // checks the order of the boxes as well as their names and captions.
        for (widgets::CheckBox* c : w.pnDatos->findChildren<widgets::CheckBox*>())
            vistas.append(c->objectName() + u'|' + c->text());
        EXPECT_EQ(vistas, esperadas);
        EXPECT_EQ(vistas.size(), remitente ? 14 : 13);
        EXPECT_EQ(w.lbMoviles->text(), u"Móviles"_s);
        EXPECT_EQ(w.lbEmails->text(), u"Emails"_s);
        EXPECT_EQ(w.bCerrar->text(), u"Cerrar"_s);
        // The labels and edits have to be children of the data panel, because disabling the panel
        // is what disables them for a shipment that is not being edited.
        for (QObject* o : {static_cast<QObject*>(w.lbMoviles), static_cast<QObject*>(w.cdbeMoviles), static_cast<QObject*>(w.lbEmails),
                           static_cast<QObject*>(w.cdbeDirEmails)})
            EXPECT_EQ(o->parent(), w.pnDatos) << o->objectName().toStdString();
        EXPECT_EQ(w.cdbeMoviles->objectName(), u"cdbeMoviles"_s);
        EXPECT_EQ(w.cdbeDirEmails->objectName(), u"cdbeDirEmails"_s);
        EXPECT_EQ(w.findChild<QObject*>(u"dsAvisos"_s), w.dsAvisos);

        // A click sets its own field alone; the lists write theirs.
        for (const auto& c : dialogoAvisosEnvioCasillas) {
            widgets::CheckBox* casilla = v.casilla(c.nombre);
            if (!casilla)
                continue;
            SCOPED_TRACE(c.nombre);
            casilla->click();
            QStringList marcados;
            // Looks at all the B_ fields of the row, so a box bound to another box's field, or to
            // the other party's, would show up.
            for (const dataset::Field& f : v.tabla().fields())
                if (f.name().startsWith(u"B_") && v.tabla().value(f.name()).toBool())
                    marcados.append(f.name());
            EXPECT_EQ(marcados, QStringList{v.prefijo(u"B_·_"_s) + QString::fromLatin1(c.campo)});
            // The second click clears the box again; otherwise its field would still be set when
            // the next box is checked.
            casilla->click();
        }
        // One box of each channel is checked first, because the lists are disabled without it and
        // could not be typed into.
        v.casilla("chbdbAltaSms")->click();
        v.casilla("chbdbAltaEmail")->click();
        QTest::keyClicks(w.cdbeMoviles, u"600000001"_s);
        QTest::keyClick(w.cdbeMoviles, Qt::Key_Return);
        QTest::keyClicks(w.cdbeDirEmails, u"a@velda.es"_s);
        QTest::keyClick(w.cdbeDirEmails, Qt::Key_Return);
        EXPECT_EQ(v.tabla().value(v.prefijo(u"V_·_MOVILES"_s)), core::Variant(u"600000001"_s));
        EXPECT_EQ(v.tabla().value(v.prefijo(u"V_·_DIR_EMAILS"_s)), core::Variant(u"a@velda.es"_s));
    }
}

TEST(DialogoAvisosTest, EachListIsEnabledWhileABoxOfItsChannelIsChecked)
{
    for (const bool remitente : {true, false}) {
        SCOPED_TRACE(dialogoAvisosEnvioParte(remitente));
        // Starts with one email box checked and with numbers but no SMS box, so the numbers alone
        // must not enable their list.
        DialogoAvisosVentana v(remitente, {{u"B_·_INCI_EMAIL"_s, true}, {u"V_·_MOVILES"_s, u"600000001"_s}});
        DialogoAvisos& w = *v.ventana;
        // The order is the mobiles' label and edit, then the emails' label and edit; a label
        // follows its edit.
        const auto estado = [&] {
            return QList<bool>{w.lbMoviles->isEnabled(), w.cdbeMoviles->isEnabled(), w.lbEmails->isEnabled(), w.cdbeDirEmails->isEnabled()};
        };
        EXPECT_EQ(estado(), (QList<bool>{false, false, true, true})) << "as shown";
        // Two SMS boxes are checked so that clearing one of them shows that the list depends on
        // whether any is left, not on the last click.
        v.casilla("chbdbRecDelSms")->click();
        v.casilla("chbdbTransitoSms")->click();
        EXPECT_EQ(estado(), (QList<bool>{true, true, true, true}));
        v.casilla("chbdbInciEmail")->click();
        v.casilla("chbdbRecDelSms")->click();
        EXPECT_EQ(estado(), (QList<bool>{true, true, false, false})) << "one SMS box left";
        v.casilla("chbdbTransitoSms")->click();
        EXPECT_EQ(estado(), (QList<bool>{false, false, false, false}));
        // Disabling the list erases neither the text shown nor the stored value, so the numbers
        // are there if a box is checked again.
        EXPECT_EQ(w.cdbeMoviles->text(), u"600000001"_s) << "the numbers stay";
        EXPECT_EQ(v.tabla().value(v.prefijo(u"V_·_MOVILES"_s)), core::Variant(u"600000001"_s));
    }
}

TEST(DialogoAvisosTest, WithAnSmsBoxCheckedTheWindowClosesOnlyOnNineDigitNumbers)
{
    const struct {
        const char* moviles;
        bool sms, email, cierra;
    } cases[] = {
        {"600000001;600000002", true, false, true},
        {";600000001;", true, true, true},
        {"600000001", true, false, true},
        {"600000001;", true, false, true},
        {"600000001; 600000002", true, false, false},
        {"600 000 001", true, false, false},
        {"60000001", true, false, false},
        {"6000000011", true, false, false},
        {"60000000a", true, false, false},
        {"", true, false, false},
        {";", true, false, false},
        {";;600000001", true, false, false},
        {"600000001;;600000002", true, false, false},
        {"600000001;;", true, false, false},
        {"", false, true, true},
        {"no es un móvil", false, true, true},
        {"", false, false, true},
    };
    for (const bool remitente : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(dialogoAvisosEnvioParte(remitente)) + ": \"" + c.moviles + '"' + (c.sms ? " sms" : "")
                         + (c.email ? " email" : ""));
            DialogoAvisosVentana v(
                remitente, {{u"B_·_REP_SMS"_s, c.sms}, {u"B_·_REP_EMAIL"_s, c.email}, {u"V_·_MOVILES"_s, QString::fromUtf8(c.moviles)}});
            // Makes sure that the edit shows the text of the case as given, neither cut nor
            // corrected, before the check is tried on it.
            EXPECT_EQ(v.ventana->cdbeMoviles->text(), QString::fromUtf8(c.moviles));
            // Created before the window is closed, so that the error box is recorded.
            MessageBoxRecorder cajas;
            v.ventana->reject();
            // A refused close leaves the window open.
            EXPECT_EQ(v.ventana->isVisible(), !c.cierra);
            if (c.cierra) {
                EXPECT_TRUE(cajas.boxes().isEmpty());
            } else {
                // Stops the test here if there is no box, since the next lines read the first one.
                ASSERT_EQ(cajas.boxes().size(), 1);
                EXPECT_EQ(cajas.boxes()[0].title, u"Error"_s);
                EXPECT_EQ(cajas.boxes()[0].text, u"Los números de móviles no son válidos"_s);
            }
        }
    }
}

TEST(DialogoAvisosTest, EveryWayOfClosingGoesThroughTheCheck)
{
    const struct {
        const char* what;
        // Each way of closing is a function, so that the same one can be used twice on the same
        // window, first with a bad number and then with a good one.
        std::function<void(DialogoAvisos&)> cierra;
    } cases[] = {
        {"Cerrar", [](DialogoAvisos& w) { w.bCerrar->click(); }},
        {"Esc", [](DialogoAvisos& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"window close", [](DialogoAvisos& w) { w.close(); }},
        {"accept", [](DialogoAvisos& w) { w.accept(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // 6000 has only four digits, so the first attempt must be refused.
        DialogoAvisosVentana v(true, {{u"B_·_ALTA_SMS"_s, true}, {u"V_·_MOVILES"_s, u"6000"_s}});
        MessageBoxRecorder cajas;
        c.cierra(*v.ventana);
        EXPECT_TRUE(v.ventana->isVisible());
        EXPECT_EQ(cajas.texts(), QStringList{u"Los números de móviles no son válidos"_s});
        // The text is set by code, with no key pressed, and the next close must already check the
        // new number.
        v.ventana->cdbeMoviles->setText(u"600000006"_s);
        c.cierra(*v.ventana);
        EXPECT_FALSE(v.ventana->isVisible());
        // Still the box of the first attempt: the second one closed without a message.
        EXPECT_EQ(cajas.boxes().size(), 1);
    }
}

TEST(DialogoAvisosTest, AShipmentNotBeingEditedShowsTheChoicesDisabledAndClosesUnchecked)
{
    for (const bool remitente : {true, false}) {
        SCOPED_TRACE(dialogoAvisosEnvioParte(remitente));
        // An SMS box is checked and there are no numbers. In a window that can be edited this
        // would be refused, so closing here shows that the check is skipped.
        DialogoAvisosVentana v(remitente, {{u"B_·_ALTA_SMS"_s, true}}, false);
        EXPECT_TRUE(v.casilla("chbdbAltaSms")->isChecked());
        // Searches the whole window and not just the panel, so no box may be left enabled
        // anywhere.
        for (widgets::CheckBox* c : v.ventana->findChildren<widgets::CheckBox*>())
            EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
        EXPECT_FALSE(v.ventana->cdbeMoviles->isEnabled());
        // The button does not follow the panel's state; otherwise a window opened only to look at
        // the choices would have no button to close it.
        EXPECT_TRUE(v.ventana->bCerrar->isEnabled());
        MessageBoxRecorder cajas;
        v.ventana->bCerrar->click();
        EXPECT_FALSE(v.ventana->isVisible());
        EXPECT_TRUE(cajas.boxes().isEmpty());
    }
}

TEST(DialogoAvisosTest, KeyHelpOfTheControls)
{
    // The sender's window offers F12 to accept and Esc to cancel, while the recipient's offers
    // only Esc to close; the keys for moving between controls are the same.
    const QString remitente = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const QString destinatario = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    for (const bool esRemitente : {true, false}) {
        SCOPED_TRACE(dialogoAvisosEnvioParte(esRemitente));
        DialogoAvisosVentana v(esRemitente);
        DialogoAvisos& w = *v.ventana;
        const QString panel = esRemitente ? remitente : destinatario;
        // A check box puts its own key in front of the panel's help, the edits give the panel's
        // help alone, and the close button has a text of its own that is the same in both windows.
        EXPECT_EQ(w.AyudaTeclado(v.casilla("chbdbAltaSms")), u"[Espacio] Marcar/Desmarcar, "_s + panel);
        EXPECT_EQ(w.AyudaTeclado(v.casilla("chbdbRecDelEmail")), u"[Espacio] Marcar/Desmarcar, "_s + panel);
        EXPECT_EQ(w.AyudaTeclado(w.cdbeMoviles), panel);
        EXPECT_EQ(w.AyudaTeclado(w.cdbeDirEmails), panel);
        EXPECT_EQ(w.AyudaTeclado(w.bCerrar), u"[Intro, Esc] Cerrar"_s);
    }
}
