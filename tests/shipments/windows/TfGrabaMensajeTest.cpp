/*
 * Drives the dialog that generates SMS or e-mail messages for one or more shipments, from the
 * contacts it proposes to the procedure calls it sends. `TfGrabaMensajeFixture` logs in, grants or
 * withholds the write right, and opens the dialog through `abre`, which clears the call log once
 * the dialog is visible. Whatever `llamadas` returns afterwards was therefore caused by the test's
 * own actions. The type chosen decides the rest: a general message goes to one procedure with its
 * text, while each event has its own procedure and may need an incident of the shipment.
 */
#include "shipments/windows/TfGrabaMensaje.h"

#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// A shipment code is 22 digits without separators: charge branch 000001, origin branch 000001 and
// delivery note 0000000001. The calls expected below carry these three parts separately for the
// events, and the whole code for the general message.
const QString envio1 = u"0000010000010000000001"_s;
const QString envio3 = u"0000010000010000000003"_s;

// The notices of shipment 0000000001, a second incident of it and the rejection's incident type.
const QString tfGrabaMensajeSeed =
    u"row\tENV_AVISOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tV_REM_MOVILES=600111222"
    "\tV_REM_DIR_EMAILS=rem@uno.es\tV_DES_MOVILES=699888777;677000111\tV_DES_DIR_EMAILS=des@uno.es\n"
    "row\tENV_INCIDENCIAS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tI_ID=4\tV_COD_TIPO_INC=RCH\tB_RESUELTA=0\n"
    "row\tCONS_VAR_GEN\tV_NOM=TipoInciRechaz\tV_VALOR=AUS\n"_s;

struct TfGrabaMensajeFixture {
    explicit TfGrabaMensajeFixture(Login login = Login::Staff, bool escritura = true) : s(login, tfGrabaMensajeSeed)
    {
        // EXPECT is used here because the ASSERT macros return from the function, which a
        // constructor does not allow. A failed login is reported, but the test goes on.
        EXPECT_TRUE(s.loggedIn);
        MemTable& p = s.d->client.tbPerfiles;
        DataModules::openLocal(p);
        // The right is fixed before any dialog exists: LE allows sending, SL only looking. The
        // menu name must match the one `abre` gives the dialog, since that is how the row is
        // found.
        p.insertRows({{{u"V_NOM_MENU"_s, u"bbtnEnviosAge"_s}, {u"V_TIPO"_s, escritura ? u"LE"_s : u"SL"_s}}}, true);
        MemTable& variables = fcdmConsultas->tbConsVarGen;
        // The general variables hold TipoInciRechaz, the incident type a rejection message looks
        // for. The table is opened only if it is not open yet.
        if (!variables.isActive())
            variables.open();
    }

    // The dialog for the codes, shown as its opener shows it (not modal here, so the test drives it).
    TfGrabaMensaje& abre(const QStringList& codigos)
    {
        // Each call replaces the previous dialog, so a reference obtained from an earlier `abre`
        // is no longer valid. The shipments are set before showing, because the contacts are read
        // at that moment.
        dialogo.reset(TfFormBase::Nuevo<TfGrabaMensaje>());
        dialogo->setNomMenu(u"bbtnEnviosAge"_s);
        dialogo->setCaptionMenu(u"Envíos"_s);
        dialogo->setEnviosMensaje(codigos);
        dialogo->show();
        // Showing the dialog may already have called the server. Clearing the log here leaves only
        // what accepting the dialog sends.
        s.server->clearCallLog();
        return *dialogo;
    }
    // The calls of the message procedures since the dialog was shown.
    QStringList llamadas() const
    {
        // The prefix covers the general procedure and those of the events, whose names only add a
        // suffix such as _AE or _RI.
        QStringList r;
        for (const QString& c : s.procedureCalls())
            if (c.startsWith(u"PA_GRABA_MENSAJE"_s))
                r.append(c);
        return r;
    }

    // The dialog is declared last and so destroyed first, before the server it works with. The
    // session guard outlives both and restores the session at the end.
    testsupport::SesionActivaGuard sesion;
    OnShipmentServer s;
    std::unique_ptr<TfGrabaMensaje> dialogo;
};

// The sender's part of an event call for a staff login: the user code is filled in and the branch
// is empty. The general procedure differs, as it also gets branch 000001 for the same login.
const QString parteStaff = u"vCodUsuAlta=String:USU1;vCodAgeAlta=String:;vCodRepAlta=Null;vCodCliAlta=String:;vCodCliDepAlta=String:"_s;

} // namespace

// With a single shipment the contacts follow the receiver, item 0 being the sender and item 1 the
// recipient. With two shipments no single contact would fit both, so the fields stay empty for
// either receiver.
TEST(TfGrabaMensajeTest, OneShipmentTakesItsContactsByReceiverAndSeveralTakeNone)
{
    TfGrabaMensajeFixture f;
    TfGrabaMensaje& d = f.abre({envio1});
    EXPECT_TRUE(f.s.procedureCalls().isEmpty()) << "the contacts are read when shown";
    EXPECT_EQ(d.edMoviles->text(), u"600111222"_s);
    EXPECT_EQ(d.edEmails->text(), u"rem@uno.es"_s);
    d.rgbReceptor->setItemIndex(1);
    EXPECT_EQ(d.edMoviles->text(), u"699888777;677000111"_s);
    EXPECT_EQ(d.edEmails->text(), u"des@uno.es"_s);
    // Going back to the sender shows that the contacts are filled in on each change, not only the
    // first time.
    d.rgbReceptor->setItemIndex(0);
    EXPECT_EQ(d.edMoviles->text(), u"600111222"_s);

    d.close();
    // The same dialog object is shown again with two shipments, so `d` still refers to it. The
    // contacts of the first showing must be gone.
    f.dialogo->setEnviosMensaje({envio1, envio3});
    f.dialogo->show();
    EXPECT_TRUE(d.edMoviles->text().isEmpty());
    EXPECT_TRUE(d.edEmails->text().isEmpty());
    d.rgbReceptor->setItemIndex(1);
    EXPECT_TRUE(d.edMoviles->text().isEmpty());
}

// The channel decides between mobiles and e-mails, the type decides on subject, editor and
// receiver, and the changes are made in an order that makes each forced value visible.
TEST(TfGrabaMensajeTest, TheChannelAndTypeRulesEnableTheFieldsAndFixTheReceiverAndTheHeight)
{
    TfGrabaMensajeFixture f;
    TfGrabaMensaje& d = f.abre({envio1});
    EXPECT_EQ(d.lwParametros->topLevelItemCount(), 43);
    EXPECT_EQ(d.lwParametros->topLevelItem(5)->text(0), u"ALBARAN"_s);
    // A new dialog starts with SMS, so the mobiles are open and everything that belongs to e-mail
    // is closed.
    EXPECT_TRUE(d.edMoviles->isEnabled());
    EXPECT_FALSE(d.edEmails->isEnabled());
    EXPECT_FALSE(d.edAsunto->isEnabled());
    d.rbtnEmail->click();
    EXPECT_FALSE(d.edMoviles->isEnabled());
    EXPECT_TRUE(d.edEmails->isEnabled());
    EXPECT_TRUE(d.edAsunto->isEnabled());
    EXPECT_TRUE(d.edEmailRemit->isEnabled());
    EXPECT_TRUE(d.pnEditor->isVisible());
    EXPECT_EQ(d.minimumHeight(), 500);

    // The recipient is selected first, because only then does the fall back to 0 prove that the
    // delivery type forces the sender.
    d.rgbReceptor->setItemIndex(1);
    d.rgbTipo->setItemIndex(TfGrabaMensaje::EntregaEnvio);
    EXPECT_EQ(d.rgbReceptor->itemIndex(), 0) << "a delivery goes to the sender";
    EXPECT_FALSE(d.rgbReceptor->isEnabled());
    EXPECT_FALSE(d.edAsunto->isEnabled()) << "subject and sender address with General only";
    // Without the editor the dialog has a fixed height, minimum and maximum both 362. Leaving the
    // event types must lift that maximum again, which the end of this test checks.
    EXPECT_FALSE(d.pnEditor->isVisible());
    EXPECT_EQ(d.minimumHeight(), 362);
    EXPECT_EQ(d.maximumHeight(), 362);
    d.rgbTipo->setItemIndex(TfGrabaMensaje::IncidenciaRechazado);
    EXPECT_EQ(d.rgbReceptor->itemIndex(), 1) << "a rejection goes to the recipient";
    EXPECT_FALSE(d.rgbReceptor->isEnabled());
    // This type leaves the choice of receiver to the user, so the lock left by the rejection must
    // be released.
    d.rgbTipo->setItemIndex(TfGrabaMensaje::EnReparto);
    EXPECT_TRUE(d.rgbReceptor->isEnabled());
    d.rgbTipo->setItemIndex(TfGrabaMensaje::General);
    EXPECT_EQ(d.maximumHeight(), QWIDGETSIZE_MAX);
    EXPECT_EQ(d.height(), 590);
}

// Covers the two ways a parameter gets into the text: typed in braces and coloured if the list
// knows it, or inserted from the list by a double click.
TEST(TfGrabaMensajeTest, AListedParameterInBracesShowsRedAndAnUnknownOneStaysBlack)
{
    TfGrabaMensajeFixture f;
    TfGrabaMensaje& d = f.abre({envio1});
    d.reTexto->setPlainText(u"Envío\r\n{ALBARAN} y {NOEXISTE}\n{PESO}"_s);
    // Positions are searched in the text read back from the editor, not in the one assigned,
    // because the line break of two characters becomes a single one in the document and would
    // shift everything after it.
    const QString texto = d.reTexto->toPlainText();
    const auto color = [&](const QString& marca) {
        QTextCursor c(d.reTexto->document());
        // A cursor reports the format of the character before it. Two past the start of the marker
        // therefore reads its second character, the "A" of {ALBARAN}, well inside the coloured
        // part.
        c.setPosition(int(texto.indexOf(marca)) + 2);
        return c.charFormat().foreground().color();
    };
    EXPECT_EQ(color(u"{ALBARAN}"_s), QColor(Qt::red));
    EXPECT_EQ(color(u"{PESO}"_s), QColor(Qt::red));
    EXPECT_NE(color(u"{NOEXISTE}"_s), QColor(Qt::red));
    EXPECT_NE(color(u"Envío"_s), QColor(Qt::red));

    d.reTexto->setFocus();
    QTextCursor c = d.reTexto->textCursor();
    c.setPosition(0);
    d.reTexto->setTextCursor(c);
    // The signal is emitted directly in place of a real double click. Item 1 is AGECARGO, and with
    // its braces it adds 10 characters at the start, which is the caret position expected below.
    Q_EMIT d.lwParametros->itemDoubleClicked(d.lwParametros->topLevelItem(1), 0);
    EXPECT_TRUE(d.reTexto->toPlainText().startsWith(u"{AGECARGO}Envío"_s));
    EXPECT_EQ(d.reTexto->textCursor().position(), 10) << "the caret stays after the insertion";
}

TEST(TfGrabaMensajeTest, EachProcedureGetsItsParametersInOrder)
{
    // For the general type `golden` is the complete call. For an event it is a short form: the
    // suffix of the procedure, a marker for channel and receiver, and the parameters at the end.
    struct Caso {
        const char* nombre;
        int tipo;
        bool email;
        const char* golden;
    };
    // The start shared by all the event calls, placed right after the procedure name.
    const QString clave = u"vCodAgeCargo=String:000001;vCodAgeOri=String:000001;vAlbaran=String:0000000001;bForzarEnvio=Boolean:True;"_s;
    // The incident numbers show which incident is chosen. Generation and resolution take 4, the
    // latest of the shipment. The rejection takes 1, because incident 4 is of type RCH and the
    // variable asks for AUS.
    const Caso casos[] = {
        {"general by e-mail", TfGrabaMensaje::General, true,
         "PA_GRABA_MENSAJE;iId=Null;vTipo=String:G;vVia=String:E;vMoviles=Unassigned;vDirEmails=String:rem@uno.es;"
         "vCodEnvio=String:0000010000010000000001;vTexto=String:Hola {ALBARAN};vCodUsuAlta=String:USU1;vCodAgeAlta=String:000001;"
         "vCodCliAlta=String:;vCodCliDepAlta=String:;vCodRepAlta=Null;bValidado=Boolean:False;vCodUsuValida=Null;vRecep=String:R;"
         "vAsunto=String:Aviso;vDirEmailRemit=String:yo@velda.es;bReenviar=Boolean:True;bInsert=Boolean:True"},
        {"general by SMS", TfGrabaMensaje::General, false,
         "PA_GRABA_MENSAJE;iId=Null;vTipo=String:G;vVia=String:S;vMoviles=String:600111222;vDirEmails=Unassigned;"
         "vCodEnvio=String:0000010000010000000001;vTexto=String:Hola {ALBARAN};vCodUsuAlta=String:USU1;vCodAgeAlta=String:000001;"
         "vCodCliAlta=String:;vCodCliDepAlta=String:;vCodRepAlta=Null;bValidado=Boolean:False;vCodUsuValida=Null;vRecep=String:R;"
         "vAsunto=Unassigned;vDirEmailRemit=Unassigned;bReenviar=Boolean:True;bInsert=Boolean:True"},
        {"creation", TfGrabaMensaje::AltaEnvio, false, "AE;@sms;bAltaManual=Boolean:True"},
        {"in transit", TfGrabaMensaje::EnvioTransito, true, "ET;@email;bAltaManual=Boolean:True"},
        {"delivery", TfGrabaMensaje::EntregaEnvio, false, "EE;@sms;bAltaManual=Boolean:True"},
        {"incident", TfGrabaMensaje::GeneracionIncidencia, false, "GI;@sms;iIdEnvInc=Integer:4"},
        {"resolution", TfGrabaMensaje::ResolucionIncidencia, true, "RI;@email;iIdEnvInc=Integer:4"},
        {"out for delivery", TfGrabaMensaje::EnReparto, false, "R;@sms;bAltaManual=Boolean:True"},
        {"pickup at the branch", TfGrabaMensaje::RecogerDelegacion, false, "RD;@sms;bAltaManual=Boolean:True"},
        {"rejection", TfGrabaMensaje::IncidenciaRechazado, false, "IRE;@dsms;iIdEnvInc=Integer:1"},
    };
    // One server serves all the cases, so the messages pile up in it and can be counted after the
    // loop. Each case gets its own dialog and a cleared call log.
    TfGrabaMensajeFixture f;
    MessageBoxRecorder cajas;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TfGrabaMensaje& d = f.abre({envio1});
        d.rgbTipo->setItemIndex(c.tipo);
        (c.email ? d.rbtnEmail : d.rbtnSMS)->click();
        // Text, subject and sender address are filled in for every type, which shows that the
        // event calls leave them out. By SMS the general call also sends subject and sender
        // address as Unassigned.
        d.reTexto->setPlainText(u"Hola {ALBARAN}"_s);
        d.edAsunto->setText(u"Aviso"_s);
        d.edEmailRemit->setText(u"yo@velda.es"_s);
        cajas.clear();
        d.bAcepta->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        QString golden = QString::fromUtf8(c.golden);
        if (c.tipo != TfGrabaMensaje::General) {
            // Splits the short form at its semicolons. In "GI;@sms;iIdEnvInc=Integer:4" the first
            // is at position 2, so "GI" completes the procedure name, and everything from the
            // second one on is appended unchanged.
            const qsizetype corte = golden.indexOf(u';');
            // A "d" right after the @ stands for the recipient, as in "@dsms". Without it the
            // message goes to the sender.
            const QString rec = golden.contains(u"@d"_s) ? u"D"_s : u"R"_s;
            const bool sms = golden.contains(u"sms"_s);
            const bool des = rec == u"D";
            const QString via = sms ? QString(u"vVia=String:S;vRecep=String:"_s + rec + u";vMoviles=String:"_s +
                                              (des ? u"699888777;677000111"_s : u"600111222"_s) + u";vDirEmails=Unassigned"_s)
                                    : QString(u"vVia=String:E;vRecep=String:"_s + rec + u";vMoviles=Unassigned;vDirEmails=String:"_s +
                                              (des ? u"des@uno.es"_s : u"rem@uno.es"_s));
            // Puts the parts together in the order the procedure expects: shipment key, channel
            // and contacts, resend flag, sender's part and the parameters of the event.
            golden = u"PA_GRABA_MENSAJE_"_s + golden.left(corte) + u';' + clave + via + u";bReenviar=Boolean:True;"_s + parteStaff +
                     golden.mid(golden.indexOf(u';', corte + 1));
        }
        EXPECT_EQ(f.llamadas(), QStringList{golden});
        EXPECT_EQ(d.NumMensajes(), 1);
        EXPECT_EQ(cajas.texts(), QStringList{u"Se han generado 1 mensajes"_s});
    }
    // The table is closed and opened again with the shipment as parameter to read what the server
    // has stored. One message per case must be there, ten in all.
    MemTable& mensajes = f.s.d->mantenimientos.tbMensajesEnvio;
    mensajes.close();
    mensajes.setParam(u"V_COD_ENVIO"_s, envio1);
    mensajes.open();
    EXPECT_EQ(mensajes.recordCount(), int(std::size(casos)));
}

// A customer login sends branch 000001 and its code CLI1 with an empty user, in both kinds of
// procedure.
TEST(TfGrabaMensajeTest, ACustomerSendsItsBranchToTheEventsAndEveryLoginToTheGeneral)
{
    TfGrabaMensajeFixture f(Login::Customer);
    MessageBoxRecorder cajas;
    for (const int tipo : {int(TfGrabaMensaje::EnReparto), int(TfGrabaMensaje::General)}) {
        TfGrabaMensaje& d = f.abre({envio1});
        d.rgbTipo->setItemIndex(tipo);
        d.bAcepta->click();
        const QStringList l = f.llamadas();
        ASSERT_EQ(l.size(), 1);
        // Two texts are accepted because the procedures order the sender's part differently: the
        // events put vCodRepAlta before the customer, the general one after it.
        EXPECT_TRUE(l[0].contains(u"vCodUsuAlta=String:;vCodAgeAlta=String:000001;vCodRepAlta=Null;vCodCliAlta=String:CLI1;vCodCliDepAlta=String:;"_s) ||
                    l[0].contains(u"vCodUsuAlta=String:;vCodAgeAlta=String:000001;vCodCliAlta=String:CLI1;vCodCliDepAlta=String:;vCodRepAlta=Null;"_s))
            << l[0].toStdString();
        EXPECT_EQ(d.NumMensajes(), 1) << "the server took the session's party";
    }
}

TEST(TfGrabaMensajeTest, EachShipmentSendsOnItsOwnIncidentAndOneWithoutIsSkippedAndSaid)
{
    TfGrabaMensajeFixture f;
    MessageBoxRecorder cajas;
    // The shipment without incidents comes first, so the test also shows that skipping it does not
    // stop the next one.
    TfGrabaMensaje& d = f.abre({envio3, envio1});
    d.rgbTipo->setItemIndex(TfGrabaMensaje::ResolucionIncidencia);
    d.rbtnEmail->click();
    // Typed by hand, since a dialog with several shipments proposes no contacts.
    d.edEmails->setText(u"a@b.es"_s);
    d.bAcepta->click();
    const QStringList l = f.llamadas();
    ASSERT_EQ(l.size(), 1) << "nothing for the shipment without incidents";
    EXPECT_TRUE(l[0].startsWith(u"PA_GRABA_MENSAJE_RI;vCodAgeCargo=String:000001;vCodAgeOri=String:000001;vAlbaran=String:0000000001;"_s));
    EXPECT_TRUE(l[0].endsWith(u";iIdEnvInc=Integer:4"_s)) << "its own latest incident";
    // The skipped shipment is named in a message of its own before the total, and the total counts
    // only the one that was generated.
    EXPECT_EQ(cajas.texts(), (QStringList{u"No se ha generado el mensaje de los envíos sin la incidencia que requiere:\n"_s + envio3,
                                          u"Se han generado 1 mensajes"_s}));
}

TEST(TfGrabaMensajeTest, BadMobilesAndResendingAreTheServersAnswers)
{
    TfGrabaMensajeFixture f;
    MessageBoxRecorder cajas;
    TfGrabaMensaje& d = f.abre({envio1});
    d.rgbTipo->setItemIndex(TfGrabaMensaje::AltaEnvio);
    // The dialog does not hold back an invalid number. The refusal comes as an error box, and the
    // closing message still appears with 0 generated.
    d.edMoviles->setText(u"12AB"_s);
    d.bAcepta->click();
    EXPECT_EQ(cajas.texts(), (QStringList{u"Los números de móviles no son válidos"_s, u"Se han generado 0 mensajes"_s}))
        << cajas.texts().join(u'|').toStdString();
    EXPECT_EQ(cajas.boxes().value(0).title, u"Error"_s);

    // Both rounds send the same message. The first stores it, and the second, with resending off,
    // finds it already there and generates nothing.
    for (const bool reenviar : {true, false}) {
        TfGrabaMensaje& e = f.abre({envio1});
        e.rgbTipo->setItemIndex(TfGrabaMensaje::General);
        e.chbReenviar->setChecked(reenviar);
        e.bAcepta->click();
        EXPECT_EQ(e.NumMensajes(), reenviar ? 1 : 0) << "without resending, the same message is not stored twice";
    }

    // The boxes of the two rounds above are dropped, so that the list compared below starts with
    // this attempt.
    cajas.clear();
    TfGrabaMensaje& g = f.abre({envio1});
    g.edMoviles->setText(u"600"_s);
    g.bAcepta->click();
    EXPECT_EQ(cajas.texts(), (QStringList{u"Los números de móviles no son válidos"_s, u"Se han generado 0 mensajes"_s}))
        << "the general procedure's code 8";
}

// Each round takes away one condition for sending: the first has no write right, the second has it
// but cancels.
TEST(TfGrabaMensajeTest, WithoutTheWriteRightOrOnCancelNothingIsSent)
{
    for (const bool escritura : {false, true}) {
        TfGrabaMensajeFixture f(Login::Staff, escritura);
        MessageBoxRecorder cajas;
        TfGrabaMensaje& d = f.abre({envio1});
        EXPECT_EQ(d.bAcepta->isEnabled(), escritura);
        if (escritura)
            d.bCancela->click();
        else
            d.accept();
        // Without the right, `accept` is called directly, since clicking a disabled button does
        // nothing. This shows that the dialog itself refuses to send, not just its button.
        EXPECT_TRUE(f.llamadas().isEmpty());
        EXPECT_TRUE(cajas.texts().isEmpty());
    }
}

// The help text depends on the control passed in, so no focus has to be moved. In the text editor
// and the parameter list Enter and the arrows have their own use, so only accepting and cancelling
// are offered there.
TEST(TfGrabaMensajeTest, TheKeyHelpOfEachControl)
{
    TfGrabaMensajeFixture f;
    TfGrabaMensaje& d = f.abre({envio1, envio3});
    const QString edicion = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const std::pair<QObject*, QString> casos[] = {
        {d.rgbTipo, edicion},
        {d.rbtnSMS, edicion},
        {d.edAsunto, edicion},
        {d.chbReenviar, u"[Espacio] Marcar/Desmarcar, "_s + edicion},
        {d.reTexto, u"[F12] Aceptar, [Esc] Cancelar"_s},
        {d.lwParametros, u"[F12] Aceptar, [Esc] Cancelar"_s},
        {d.bAcepta, u"[Intro] Aceptar, [Esc] Cancelar"_s},
        {d.bCancela, u"[Intro, Esc] Cancelar, [F12] Aceptar"_s},
    };
    // The control's name is added to the failure message, because the expected text is the same
    // for several of them.
    for (const auto& [control, texto] : casos)
        EXPECT_EQ(d.AyudaTeclado(control), texto) << control->objectName().toStdString();
}
