/*
 * Checks the notices of a pickup, its flags and its lists of mobiles and e-mails, for the sender
 * and the recipient, over local tables. One fixture builds the AvisosRecogida object with its
 * buttons and lets a case load rows, call a method and read back the flags, lists and picture
 * numbers. The other opens a party's dialog straight over an appended row, for boxes, captions,
 * key help and closing rules. The recipient's notices live on the notices row or, with several
 * destinations, on the current destinations row, so many cases run both ways. The opening mode has
 * to be set before the rows are loaded, because loading fills the notices table that the pickup
 * hands out at that moment.
 */
#include "pickups/form/AvisosRecogida.h"

#include "framework/forms/AvisosRecogidaDatos.h"
#include "framework/forms/TStructCliDirHab.h"
#include "pickups/form/TfRecogidasAvisosDes.h"
#include "pickups/form/TfRecogidasAvisosRem.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/TextEdit.h"
#include "tests/pickups/ContextoRecogidaSinHost.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/AvisosMarcados.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using recogidas::AvisosRecogida;

namespace {

using testsupport::avisosMarcados;
using testsupport::campoAviso;

// Works on a copy, so a case can write its expected fields in reading order, sender first, and
// still compare equal with what avisosMarcados lists: B_REM_ALTA_SMS followed by B_DES_FIN_EMAIL
// comes back with the B_DES_ field first.
QStringList avisosRecogidaOrdenados(QStringList l)
{
    l.sort();
    return l;
}

// The notices of a shown pickup over local tables: the pickup row of the case, the date panel that
// is enabled while the pickup is entered or edited, the several-destinations switch, the four
// buttons and the name edits their panel buttons give the focus to.
struct AvisosRecogidaSolos : ContextoRecogidaSinHost {
    AvisosRecogidaSolos()
    {
        // The button test presses the commands by these same four names through comandos.pulsa, so
        // a renamed button has to be changed there as well.
        barraRem->setObjectName(u"tbtnAvisosRem"_s);
        barraDes->setObjectName(u"tbtnAvisosDes"_s);
        panelRem.setObjectName(u"bAvisosRem"_s);
        panelDes.setObjectName(u"bAvisosDes"_s);
        // The menu name and caption are not used by the fixture itself. The button test expects
        // the opened dialog to report the same two values.
        ventana.setNomMenu(u"bbtnRecogidas"_s);
        ventana.setCaptionMenu(u"Recogidas"_s);
        // The two lambdas capture this and are evaluated when called, so conDestinos can switch
        // the layout after construction. The fixture must therefore stay where it was built: a
        // copy or a move would leave them pointing at the old object.
        avisos = std::make_unique<AvisosRecogida>(
            AvisosRecogida::Contexto{ventana, recogida, &fecha, nullptr, [this] { return multiples; },
                                     [this](bool remitente) -> QWidget* { return remitente ? &nomOri : &nomDes; }},
            AvisosRecogida::Botones{barraRem, barraDes, &panelRem, &panelDes});
        avisos->Registra(comandos);
    }
    // A loaded pickup (its row, the notices row of these fields, or none) being edited or browsed.
    void carga(const dataset::FieldValues& aviso, bool editando, bool conFila = true,
               QList<std::pair<QString, core::Variant>> pickup = {{u"V_COD"_s, u"0000000001"_s}})
    {
        // The pickup row goes in first. Its default V_COD is the same 0000000001 that the notices
        // row and the table's parameter get below, which ties the notices to the shown pickup; a
        // case that passes its own pickup fields has to keep that code.
        muestra(pickup);
        // The table is asked for on each call and not stored, since it has to be the one that
        // belongs to the opening mode set by the case.
        MemTable& t = *recogida.Tablas().tbRecAvisos;
        t.close();
        DataModules::openLocal(t);
        t.setParam(u"V_COD_REC"_s, u"0000000001"_s);
        // With conFila false the table stays open and empty, which is the state of a pickup that
        // has no notices yet.
        if (conFila) {
            dataset::FieldValues valores = aviso;
            valores.prepend({u"V_COD_REC"_s, u"0000000001"_s});
            t.insertRows({valores}, false);
            // Drops what the insert left pending, so the row stands for one that was loaded and
            // not for one entered by the case.
            t.clearChanges();
        }
        // The enabled state of this panel is how a case says that the pickup is being entered or
        // edited; the dialog's data panel is expected to follow it.
        fecha.setEnabled(editando);
        // Without a row there is nothing to edit, so the table is left browsing and empty even
        // when editing. Opening a window is then expected to add the row itself.
        if (editando && conFila)
            t.edit();
    }
    MemTable& avisosTabla() { return *recogida.Tablas().tbRecAvisos; }
    MemTable& destinos() { return dm.mantenimientos.tbRecDestinos; }
    // Destinations rows with these fields, the first current.
    void conDestinos(const QList<dataset::FieldValues>& filas)
    {
        destinos().close();
        DataModules::openLocal(destinos());
        // Takes the table's own handlers away before any row goes in, so neither the insert nor
        // the move to the first row runs them.
        destinos().setHandlers({});
        destinos().insertRows(filas, false);
        destinos().first();
        multiples = true;
    }

    // Has no parent on purpose of its state: a disabled parent would make isEnabled() false
    // whatever carga had set.
    QWidget fecha;
    bool multiples = false;
    // The two actions are on the heap and belong to the window, which deletes them.
    QAction* barraRem = new QAction(u"Avisos remitente"_s, &ventana);
    QAction* barraDes = new QAction(u"Avisos destinatario"_s, &ventana);
    // These buttons and edits are members that also have the window as parent. They are destroyed
    // before the base part of the fixture and detach themselves from the window then, so the
    // window does not delete them a second time.
    QPushButton panelRem{&ventana};
    QPushButton panelDes{&ventana};
    QLineEdit nomOri{&ventana};
    QLineEdit nomDes{&ventana};
    // Declared last, so it is destroyed first, while the widgets and tables it refers to are still
    // alive.
    std::unique_ptr<AvisosRecogida> avisos;
};

// Customers, departments and usual addresses with pickup notice defaults, in local tables.
void avisosRecogidaFuentes(DataModules& d, const QSet<QString>& marcadas)
{
    // Gives a value to each B_REC_AVI_ field that the table really has, true when it is in
    // marcadas and false otherwise. A marked name that a table lacks is simply not written there,
    // which is how one set of names serves three tables with different fields.
    const auto fila = [&](MemTable& t, dataset::FieldValues valores) {
        for (const dataset::Field& f : t.fields())
            if (f.name().startsWith(u"B_REC_AVI_"))
                valores.append({f.name(), marcadas.contains(f.name())});
        DataModules::openLocal(t);
        t.setHandlers({});
        t.setReadOnly(false); // a lookup table, filled here as a fetch would
        t.insertRows({valores}, true);
    };
    // Customers carry a mobile ending in 7 and the usual address one ending in 9, so a copied list
    // tells which table it came from.
    const dataset::FieldValues listas{{u"V_TLF_MOVILES"_s, u"600000007"_s}, {u"V_EMAILS"_s, u"cli7@velda.es"_s}};
    fila(d.mantenimientos.tbClientes, dataset::FieldValues{{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD"_s, u"CLI7"_s}} + listas);
    fila(d.consultas.tbConsClientes, dataset::FieldValues{{u"V_COD"_s, u"CLI7"_s}} + listas);
    fila(d.mantenimientos.tbCliDirHab, dataset::FieldValues{{u"V_COD_AGE"_s, u"000001"_s},
                                                             {u"V_COD"_s, u"HAB"_s},
                                                             {u"V_TLF_MOVILES"_s, u"600000009"_s},
                                                             {u"V_EMAILS"_s, u"hab@velda.es"_s}});
}

// The dialog of a party over a row of the pickup's notices being edited, shown non-modally.
struct VentanaAvisosRecogida {
    // The row is complete before the window is created and attached to it, so the boxes and edits
    // meet their values when the table is set. Passing editable as false disables the data panel,
    // which is what makes the window read-only.
    VentanaAvisosRecogida(bool remitente, const dataset::FieldValues& valores = {}, bool editable = true)
    {
        MemTable& t = d.mantenimientos.tbRecAvisos;
        AbreTablaVacia(t);
        // Appending leaves the row in entry, so a click on a box can write its field without any
        // further call.
        t.append();
        for (const dataset::FieldValue& v : valores)
            t.setValue(v.fieldName, v.value);
        if (remitente)
            ventana.reset(TfFormBase::Nuevo<TfRecogidasAvisosRem>());
        else
            ventana.reset(TfFormBase::Nuevo<TfRecogidasAvisosDes>());
        ventana->pnDatos->setEnabled(editable);
        ventana->dsAvisos->setTable(&t);
        ventana->show();
    }
    // Must stay above the window: members are destroyed in reverse order, and the window's data
    // source points at a table held in here.
    DataModules d;
    std::unique_ptr<DialogoAvisos> ventana;
};

// Serves both as the trace label and as the exact window title the tests expect, so changing the
// text changes an expectation.
const char* avisosRecogidaParte(bool remitente)
{
    return remitente ? "Avisos remitente" : "Avisos destinatario";
}

} // namespace

// The catalogue against the pickup's tables: every flag of REC_AVISOS and of the destinations row,
// the defaults of customers, departments and usual addresses, the totals and the one flag that
// marks no notice.
TEST(AvisosRecogidaTest, TheCatalogueHoldsEveryPickupFlagWithItsSources)
{
    DataModules d;
    TfcdmMantenimientos& m = d.mantenimientos;
    QSet<QString> avisos, destinos;
    int remSms = 0, remEmail = 0, desSms = 0, desEmail = 0;
    for (const BanderaAviso& f : FilasAvisosRecogida) {
        const QString campo = campoAviso(f.avisos);
        SCOPED_TRACE(campo.toStdString());
        avisos.insert(campo);
        EXPECT_TRUE(m.tbRecAvisos.hasField(campo));
        // The customer field is the reference name for a flag. Its prefix must agree with the
        // party, and customers and departments must both have it, while the usual address and the
        // destinations row are optional and checked below.
        const QString fuente = campoAviso(f.origenCliente);
        EXPECT_TRUE(fuente.startsWith(f.parte == ParteAviso::Remitente ? u"B_REC_AVI_RE_" : u"B_REC_AVI_DEST_"));
        for (MemTable* t : {&m.tbClientes, &m.tbCliDep})
            EXPECT_TRUE(t->hasField(fuente)) << t->objectName().toStdString();
        // A null member means that the usual address has no such default. Where there is one, it
        // must carry the same field name as the customer's, so a single name is enough to copy
        // from either source.
        if (f.origenDireccion) {
            EXPECT_EQ(campoAviso(f.origenDireccion), fuente);
            EXPECT_TRUE(m.tbCliDirHab.hasField(fuente));
        }
        // Set for the flags that a destinations row can hold as well, under the same name as on
        // the notices row. Collecting them gives the ten names expected below, five by SMS and
        // five by e-mail.
        if (f.destinoExtra) {
            EXPECT_EQ(campoAviso(f.destinoExtra), campo);
            EXPECT_TRUE(m.tbRecDestinos.hasField(campo));
            destinos.insert(campo);
        }
        // Compares two conditions, so it fails both when another flag is marked as not counting
        // and when B_REM_FIN_EMAIL loses that mark.
        EXPECT_EQ(f.marca == MarcaAviso::NoCuenta, campo == u"B_REM_FIN_EMAIL");
        (f.parte == ParteAviso::Remitente ? (f.canal == CanalAviso::Sms ? remSms : remEmail)
                                        : (f.canal == CanalAviso::Sms ? desSms : desEmail))++;
    }
    EXPECT_EQ(remSms, 4);
    EXPECT_EQ(remEmail, 5);
    EXPECT_EQ(desSms, 5);
    EXPECT_EQ(desEmail, 5);
    EXPECT_EQ(destinos.size(), 10);
    // The loop above shows that each catalogue entry has its column; this one goes the other way.
    // A B_ column added to the notices table without a catalogue entry fails here.
    for (const dataset::Field& c : m.tbRecAvisos.fields())
        if (c.name().startsWith(u"B_")) {
            EXPECT_TRUE(avisos.contains(c.name())) << c.name().toStdString();
        }
    for (const dataset::Field& c : m.tbRecDestinos.fields())
        if (c.name().startsWith(u"B_DES_")) {
            EXPECT_TRUE(destinos.contains(c.name())) << c.name().toStdString();
        }
    EXPECT_FALSE(m.tbCliDirHab.hasField(u"B_REC_AVI_RE_FIN_EMAIL"_s)) << "a usual address has no finished-pickup notice";
    // The Tralvo notices table lacks this column, which is why the sender's window shows eight
    // boxes in that mode and nine otherwise.
    EXPECT_FALSE(m.tbRecAvisosTralvo.hasField(u"B_REM_FIN_EMAIL"_s));
}

// Each window's boxes with their captions and fields, in their order, and the lists' captions.
TEST(AvisosRecogidaTest, EachWindowHoldsItsPartysBoxesWithTheirCaptions)
{
    // Each entry is the field a box sets, a bar and the caption, in the order the boxes are found
    // in the panel. Captions are compared exactly, and the two parties differ in wording: the
    // sender's says "en realización", the recipient's "en la realización".
    const QStringList remitente{
        u"B_REM_ALTA_SMS|Avisar en el alta por sms"_s,
        u"B_REM_REP_SMS|Avisar en realización por sms"_s,
        u"B_REM_INCI_SMS|Avisar en la incidencia por sms"_s,
        u"B_REM_RES_INCI_SMS|Avisar en la resolución de incidencia por sms"_s,
        u"B_REM_ALTA_EMAIL|Avisar en el alta por email"_s,
        u"B_REM_REP_EMAIL|Avisar en realización por email"_s,
        u"B_REM_INCI_EMAIL|Avisar en la incidencia por email"_s,
        u"B_REM_RES_INCI_EMAIL|Avisar en la resolución de incidencia por email"_s,
        u"B_REM_FIN_EMAIL|Avisar al realizar por email"_s,
    };
    const QStringList destinatario{
        u"B_DES_ALTA_SMS|Avisar en el alta por sms"_s,
        u"B_DES_REP_SMS|Avisar en la realización por sms"_s,
        u"B_DES_INCI_SMS|Avisar en la incidencia por sms"_s,
        u"B_DES_RES_INCI_SMS|Avisar en la resolución de incidencia por sms"_s,
        u"B_DES_FIN_SMS|Avisar al finalizar por sms"_s,
        u"B_DES_ALTA_EMAIL|Avisar en el alta por email"_s,
        u"B_DES_REP_EMAIL|Avisar en la realización por email"_s,
        u"B_DES_INCI_EMAIL|Avisar en la incidencia por email"_s,
        u"B_DES_RES_INCI_EMAIL|Avisar en la resolución de incidencia por email"_s,
        u"B_DES_FIN_EMAIL|Avisar al finalizar por email"_s,
    };
    for (const bool esRemitente : {true, false}) {
        SCOPED_TRACE(avisosRecogidaParte(esRemitente));
        VentanaAvisosRecogida v(esRemitente);
        DialogoAvisos& w = *v.ventana;
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(avisosRecogidaParte(esRemitente)));
        // Creating a window must also set the global pointer of its class. The casts bring the two
        // pointer types to their common base, which the conditional operator needs.
        EXPECT_EQ(esRemitente ? static_cast<DialogoAvisos*>(fRecogidasAvisosRem) : static_cast<DialogoAvisos*>(fRecogidasAvisosDes),
                  &w);
        EXPECT_EQ(w.dsAvisos->objectName(), u"dsRecAvisos"_s);
        // Each box, clicked, sets its own field alone.
        MemTable& t = v.d.mantenimientos.tbRecAvisos;
        QStringList vistas;
        // Each box is clicked twice, so the next one starts again with no flag set. If a click
        // sets no field or more than one, the entry starts with a question mark and the comparison
        // of the lists fails.
        for (widgets::CheckBox* c : w.pnDatos->findChildren<widgets::CheckBox*>()) {
            c->click();
            const QStringList marcados = avisosMarcados(t);
            vistas.append((marcados.size() == 1 ? marcados[0] : u"?"_s) + u'|' + c->text());
            c->click();
        }
        EXPECT_EQ(vistas, esRemitente ? remitente : destinatario);
        EXPECT_EQ(w.lbMoviles->text(), u"Móviles"_s);
        EXPECT_EQ(w.lbEmails->text(), u"Emails"_s);
        EXPECT_EQ(w.bCerrar->text(), u"Cerrar"_s);
        // An SMS box goes first because the mobiles edit is enabled only while one is checked;
        // typing into a disabled edit would leave the field unchanged.
        w.casilla(esRemitente ? u"chbdbRemAltaSms"_s : u"chbdbDesAltaSms"_s)->click();
        QTest::keyClicks(w.cdbeMoviles, u"600111222"_s);
        // Return moves on to the next control, and the value is then read from the table and not
        // from the edit, so the check covers the whole way of the typed text into the field.
        QTest::keyClick(w.cdbeMoviles, Qt::Key_Return);
        EXPECT_EQ(t.value(esRemitente ? u"V_REM_MOVILES"_s : u"V_DES_MOVILES"_s), core::Variant(u"600111222"_s));
    }
}

// "Móviles" follows the SMS boxes, "Emails" the e-mail boxes, the finished-pickup e-mail among them.
TEST(AvisosRecogidaTest, EachListIsEnabledWhileABoxOfItsKindIsChecked)
{
    const struct {
        bool remitente;
        // Object name of the box to tick; null ticks none and checks the state of a window just
        // opened over a row without flags.
        const char* casilla;
        bool moviles, emails;
    } cases[] = {
        {true, nullptr, false, false},           {true, "chbdbRemFinEmail", false, true}, {true, "chbdbRemRepSms", true, false},
        {false, "chbdbDesFinSms", true, false},  {false, "chbdbDesFinEmail", false, true}, {false, nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(avisosRecogidaParte(c.remitente)) + " " + (c.casilla ? c.casilla : "none"));
        VentanaAvisosRecogida v(c.remitente);
        if (c.casilla)
            v.ventana->casilla(QString::fromLatin1(c.casilla))->click();
        EXPECT_EQ(v.ventana->lbMoviles->isEnabled(), c.moviles);
        EXPECT_EQ(v.ventana->cdbeMoviles->isEnabled(), c.moviles);
        EXPECT_EQ(v.ventana->lbEmails->isEnabled(), c.emails);
        EXPECT_EQ(v.ventana->cdbeDirEmails->isEnabled(), c.emails);
    }
}

// With an SMS box checked an editable window closes only on a list of nine-digit numbers; without
// one, or read-only, it closes whatever the field holds.
TEST(AvisosRecogidaTest, TheMobilesOfACheckedSmsMustBeAValidListToClose)
{
    // The list is split by semicolons. One at either end is accepted, as in ";600111222;", but an
    // empty item between two numbers is not. Eight digits, a +34 prefix and spaces inside a number
    // are refused, and so is an empty list while an SMS box is checked. The last four cases hold
    // the same bad or empty lists and still close, either without SMS or read-only.
    const struct {
        const char* moviles;
        bool sms, editable, cierra;
    } cases[] = {
        {"600111222;600333444", true, true, true},  {";600111222;", true, true, true},
        {"600111222;;600333444", true, true, false}, {"60011122", true, true, false},
        {"+34600111222", true, true, false},         {"600 111 222", true, true, false},
        {"", true, true, false},                     {"600 111 222", false, true, true},
        {"", false, true, true},                     {"600 111 222", true, false, true},
        {"", true, false, true},
    };
    for (const bool remitente : {true, false})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(avisosRecogidaParte(remitente)) + ": \"" + c.moviles + '"' + (c.sms ? " sms" : "")
                         + (c.editable ? "" : " read-only"));
            const QString prefijo = remitente ? u"REM"_s : u"DES"_s;
            VentanaAvisosRecogida v(remitente,
                                    {{u"B_%1_INCI_SMS"_s.arg(prefijo), c.sms}, {u"V_%1_MOVILES"_s.arg(prefijo), QString::fromUtf8(c.moviles)}},
                                    c.editable);
            // Has to exist before the key is pressed, since the refusal brings up its message box
            // during that very call.
            MessageBoxRecorder cajas;
            QTest::keyClick(v.ventana.get(), Qt::Key_Escape);
            EXPECT_EQ(v.ventana->isVisible(), !c.cierra);
            if (c.cierra) {
                EXPECT_TRUE(cajas.boxes().isEmpty());
                continue;
            }
            // Stops the case here when no box was recorded, because the next two lines index the
            // first one.
            ASSERT_EQ(cajas.boxes().size(), 1);
            EXPECT_EQ(cajas.boxes()[0].title, u"Error"_s);
            EXPECT_EQ(cajas.boxes()[0].text, u"Los números de móviles no son válidos"_s);
            // Unchecking the last SMS box lets it close.
            v.ventana->casilla(u"chbdb%1InciSms"_s.arg(remitente ? u"Rem"_s : u"Des"_s))->click();
            // The edit still holds the refused text at this point. The window closes all the same,
            // since the list matters only while an SMS box is checked.
            EXPECT_FALSE(v.ventana->cdbeMoviles->isEnabled());
            v.ventana->bCerrar->click();
            EXPECT_FALSE(v.ventana->isVisible());
            // The recorder still counts the first refusal, so one box in total means that closing
            // brought up no second one.
            EXPECT_EQ(cajas.boxes().size(), 1);
        }
}

// The sender's window offers F12 to accept and Esc to cancel, while the recipient's has Esc to
// close and no F12. A check box puts its space bar hint in front of the window's text, the two
// edits show that text alone, and the close button has a text of its own that is the same in both
// windows.
TEST(AvisosRecogidaTest, KeyHelpOfTheWindows)
{
    const QString remitente = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const QString destinatario = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    for (const bool esRemitente : {true, false}) {
        SCOPED_TRACE(avisosRecogidaParte(esRemitente));
        VentanaAvisosRecogida v(esRemitente);
        DialogoAvisos& w = *v.ventana;
        const QString panel = esRemitente ? remitente : destinatario;
        for (widgets::CheckBox* c : w.pnDatos->findChildren<widgets::CheckBox*>())
            EXPECT_EQ(w.AyudaTeclado(c), u"[Espacio] Marcar/Desmarcar, "_s + panel) << c->objectName().toStdString();
        EXPECT_EQ(w.AyudaTeclado(w.cdbeMoviles), panel);
        EXPECT_EQ(w.AyudaTeclado(w.cdbeDirEmails), panel);
        EXPECT_EQ(w.AyudaTeclado(w.bCerrar), u"[Intro, Esc] Cerrar"_s);
    }
}

// The buttons' pictures: 35 and 34 for a notice set, 33 and 32 for none; the finished-pickup e-mail
// and the lists alone set none; the recipient's of the current destinations row in the
// several-destinations layout; none without a pickup.
TEST(AvisosRecogidaTest, TheButtonsPicturesShowWhetherANoticeIsSet)
{
    // The sender's picture is 35 or 33 and the recipient's 34 or 32. In the several-destinations
    // cases an empty pair of braces is a row without any field set, so {{}, {}} means two blank
    // destinations; the flag on the notices row then no longer counts for the recipient, whose
    // picture stays at 32.
    const struct {
        const char* what;
        dataset::FieldValues avisos;
        QList<dataset::FieldValues> destinos; // the several-destinations layout when not empty
        bool segundo;                         // the second destinations row current
        int remitente, destinatario;
    } cases[] = {
        {"nothing set", {}, {}, false, 33, 32},
        {"only B_REM_FIN_EMAIL", {{u"B_REM_FIN_EMAIL"_s, true}}, {}, false, 33, 32},
        {"lists alone", {{u"V_REM_MOVILES"_s, u"600111222"_s}, {u"V_DES_DIR_EMAILS"_s, u"a@velda.es"_s}}, {}, false, 33, 32},
        {"a sender flag", {{u"B_REM_REP_EMAIL"_s, true}}, {}, false, 35, 32},
        {"a recipient flag", {{u"B_DES_FIN_SMS"_s, true}}, {}, false, 33, 34},
        {"the row's recipient flag in the several-destinations layout", {{u"B_DES_FIN_SMS"_s, true}}, {{}, {}}, false, 33, 32},
        {"a second destination's, not current", {}, {{}, {{u"B_DES_INCI_EMAIL"_s, true}}}, false, 33, 32},
        {"a second destination's, current", {}, {{}, {{u"B_DES_INCI_EMAIL"_s, true}}}, true, 33, 34},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AvisosRecogidaSolos p;
        p.carga(c.avisos, false);
        if (!c.destinos.isEmpty()) {
            p.conDestinos(c.destinos);
            // conDestinos leaves the first row current, so one step reaches the second, whose flag
            // turns the recipient's picture from 32 to 34.
            if (c.segundo)
                p.destinos().next();
        }
        // Called after the current row is settled, because the recipient's picture depends on
        // which destinations row is current.
        p.avisos->ActualizaIconosAvisos();
        EXPECT_EQ(p.avisos->ImagenRemitente(), c.remitente);
        EXPECT_EQ(p.avisos->ImagenDestinatario(), c.destinatario);
        // The number must reach both buttons of each party, the one on the bar and the one on the
        // panel, and not only the value the object reports.
        EXPECT_EQ(p.barraRem->property("ImageIndex").toInt(), c.remitente);
        EXPECT_EQ(p.panelRem.property("ImageIndex").toInt(), c.remitente);
        EXPECT_EQ(p.barraDes->property("ImageIndex").toInt(), c.destinatario);
        EXPECT_EQ(p.panelDes.property("ImageIndex").toInt(), c.destinatario);
        EXPECT_FALSE(p.panelDes.icon().isNull());
    }
    AvisosRecogidaSolos p;
    p.carga({{u"B_REM_ALTA_SMS"_s, true}, {u"B_DES_ALTA_SMS"_s, true}}, false);
    // The notices row still has a flag for each party here. Closing the pickup alone must bring
    // both pictures back to none.
    p.recogida.Recogidas().close();
    p.avisos->ActualizaIconosAvisos();
    EXPECT_EQ(std::pair(p.avisos->ImagenRemitente(), p.avisos->ImagenDestinatario()), std::pair(33, 32)) << "no pickup, no notice";
}

// A customer's defaults: its lists become the recipient's and the sender's are emptied; in the
// Tralvo mode and on the web's pickups the recipient's part is left; a lookup table without the
// finished-pickup e-mail leaves it; clearing empties both parts.
TEST(AvisosRecogidaTest, ACustomerFillsTheRecipientsListsAndBothPartiesFlags)
{
    // The names differ between source and notice: B_REC_AVI_DEST_GEN_INC_SMS on the customer
    // becomes B_DES_INCI_SMS on the pickup, and the B_REC_AVI_RE_ fields become B_REM_ ones.
    const QSet<QString> marcadas{u"B_REC_AVI_RE_ALTA_SMS"_s, u"B_REC_AVI_RE_FIN_EMAIL"_s, u"B_REC_AVI_DEST_FIN_EMAIL"_s,
                                 u"B_REC_AVI_DEST_GEN_INC_SMS"_s};
    const QStringList previos{u"B_DES_REP_SMS"_s, u"B_REM_INCI_EMAIL"_s};
    const QStringList remitente{u"B_REM_ALTA_SMS"_s, u"B_REM_FIN_EMAIL"_s};
    const QStringList destinatario{u"B_DES_FIN_EMAIL"_s, u"B_DES_INCI_SMS"_s};
    // For another branch's customer the sender gets B_REM_ALTA_SMS but not B_REM_FIN_EMAIL,
    // although that default is marked, since its lookup table has no such field. For Tralvo and
    // the web B_DES_REP_SMS survives, as the recipient's part is left alone. The value of
    // movilesFila is compared only in the several-destinations case.
    const struct {
        const char* what;
        bool consulta, tralvo, web, limpia, multiples;
        QStringList avisos, destinos;
        const char *movilesDes, *movilesFila;
    } cases[] = {
        {"own branch's customer", false, false, false, false, false, remitente + destinatario, {}, "600000007", "antiguo"},
        {"another branch's customer", true, false, false, false, false, QStringList{u"B_REM_ALTA_SMS"_s} + destinatario, {}, "600000007",
         "antiguo"},
        {"Tralvo", false, true, false, false, false, QStringList{u"B_REM_ALTA_SMS"_s, u"B_DES_REP_SMS"_s}, {}, "antiguo", "antiguo"},
        {"web", false, false, true, false, false, remitente + QStringList{u"B_DES_REP_SMS"_s}, {}, "antiguo", "antiguo"},
        {"several destinations", false, false, false, false, true, remitente + QStringList{u"B_DES_REP_SMS"_s}, destinatario,
         "antiguo", "600000007"},
        {"clearing", false, false, false, true, false, {}, {}, "", "antiguo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AvisosRecogidaSolos p;
        avisosRecogidaFuentes(p.dm, marcadas);
        // Has to come before carga, which opens and fills the notices table that the pickup gives
        // for the current mode.
        p.recogida.setModoApertura(c.tralvo ? moaRecTralvo : moaRecRecogida);
        QList<std::pair<QString, core::Variant>> pickup{{u"V_COD"_s, u"0000000001"_s}};
        if (!c.tralvo)
            pickup.append({u"B_REC_PROG_WEB"_s, c.web});
        // Each party starts with one flag that no customer default sets and with old lists, so a
        // part that was left alone, one that was replaced and one that was emptied can be told
        // apart afterwards.
        const dataset::FieldValues antes{{u"B_DES_REP_SMS"_s, true},          {u"B_REM_INCI_EMAIL"_s, true},
                                         {u"V_REM_MOVILES"_s, u"antiguo"_s},  {u"V_DES_MOVILES"_s, u"antiguo"_s},
                                         {u"V_REM_DIR_EMAILS"_s, u"antiguo"_s}, {u"V_DES_DIR_EMAILS"_s, u"antiguo"_s}};
        p.carga(antes, true, true, pickup);
        if (c.multiples) {
            p.conDestinos({{{u"B_DES_ALTA_EMAIL"_s, true}, {u"V_DES_MOVILES"_s, u"antiguo"_s}}});
            // The load writes into this row, so it is put into editing just as carga does with the
            // notices row.
            p.destinos().edit();
        }
        MemTable& fuente = c.consulta ? p.dm.consultas.tbConsClientes : p.dm.mantenimientos.tbClientes;
        // Clearing passes no source table at all; the second argument alone asks for both parts to
        // be emptied.
        p.avisos->CargaAvisosCliente(c.limpia ? nullptr : &fuente, c.limpia);
        MemTable& t = p.avisosTabla();
        EXPECT_EQ(avisosMarcados(t), avisosRecogidaOrdenados(c.avisos));
        EXPECT_EQ(t.value(u"V_REM_MOVILES"_s), core::Variant(QString())) << "the sender's lists are never the customer's";
        EXPECT_EQ(t.value(u"V_REM_DIR_EMAILS"_s), core::Variant(QString()));
        EXPECT_EQ(t.value(u"V_DES_MOVILES"_s).toString(), QString::fromLatin1(c.movilesDes));
        if (c.multiples) {
            EXPECT_EQ(avisosMarcados(p.destinos()), avisosRecogidaOrdenados(c.destinos));
            EXPECT_EQ(p.destinos().value(u"V_DES_MOVILES"_s).toString(), QString::fromLatin1(c.movilesFila));
            EXPECT_EQ(p.destinos().value(u"V_DES_DIR_EMAILS"_s).toString(), u"cli7@velda.es"_s);
        } else if (QLatin1StringView(c.movilesDes) == "600000007") {
            EXPECT_EQ(t.value(u"V_DES_DIR_EMAILS"_s).toString(), u"cli7@velda.es"_s);
        }
        // No refresh is called in this test, so the load itself must update the picture. It is 35
        // in all the cases but clearing, where no sender flag remains.
        EXPECT_EQ(p.avisos->ImagenRemitente(), c.avisos.contains(u"B_REM_ALTA_SMS"_s) ? 35 : 33) << "the pictures follow";
    }
}

// A usual address: the sender's lists and eight flags, never the finished-pickup e-mail; the
// recipient's on the notices row or, in the several-destinations layout, on the current row.
TEST(AvisosRecogidaTest, AUsualAddressFillsThePartysListsAndFlags)
{
    // One default for each party. For the sender, B_REM_INCI_EMAIL gives way to
    // B_REM_RES_INCI_EMAIL, while B_REM_FIN_EMAIL stays as it was because a usual address has no
    // default for it.
    const QSet<QString> marcadas{u"B_REC_AVI_RE_RES_INC_EMAIL"_s, u"B_REC_AVI_DEST_ALTA_SMS"_s};
    const struct {
        const char* what;
        bool remitente, multiples;
        QStringList avisos, destinos;
        const char* prefijo; // the lists that change
        bool enDestino;
    } cases[] = {
        {"sender", true, false, {u"B_DES_REP_SMS"_s, u"B_REM_FIN_EMAIL"_s, u"B_REM_RES_INCI_EMAIL"_s}, {}, "V_REM_", false},
        {"recipient", false, false, {u"B_DES_ALTA_SMS"_s, u"B_REM_FIN_EMAIL"_s, u"B_REM_INCI_EMAIL"_s}, {}, "V_DES_", false},
        {"recipient of the destinations row", false, true,
         {u"B_DES_REP_SMS"_s, u"B_REM_FIN_EMAIL"_s, u"B_REM_INCI_EMAIL"_s}, {u"B_DES_ALTA_SMS"_s}, "V_DES_", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AvisosRecogidaSolos p;
        avisosRecogidaFuentes(p.dm, marcadas);
        p.carga({{u"B_DES_REP_SMS"_s, true}, {u"B_REM_INCI_EMAIL"_s, true}, {u"B_REM_FIN_EMAIL"_s, true},
                 {u"V_REM_MOVILES"_s, u"antiguo"_s}, {u"V_DES_MOVILES"_s, u"antiguo"_s}},
                true);
        if (c.multiples) {
            p.conDestinos({{{u"B_DES_FIN_EMAIL"_s, true}}});
            p.destinos().edit();
        }
        // Takes the party and no table: the values come from the current usual address, here the
        // single row that avisosRecogidaFuentes put in.
        p.avisos->CargaAvisosDireccion(c.remitente);
        EXPECT_EQ(avisosMarcados(p.avisosTabla()), avisosRecogidaOrdenados(c.avisos));
        if (c.multiples) {
            EXPECT_EQ(avisosMarcados(p.destinos()), avisosRecogidaOrdenados(c.destinos));
        }
        MemTable& cambiada = c.enDestino ? p.destinos() : p.avisosTabla();
        const QString prefijo = QString::fromLatin1(c.prefijo);
        EXPECT_EQ(cambiada.value(prefijo + u"MOVILES"_s), core::Variant(u"600000009"_s));
        EXPECT_EQ(cambiada.value(prefijo + u"DIR_EMAILS"_s), core::Variant(u"hab@velda.es"_s));
        // The other party's list is read on the notices row in all three cases, to show that
        // loading one side does not touch the other.
        const QString otra = c.remitente ? u"V_DES_MOVILES"_s : u"V_REM_MOVILES"_s;
        EXPECT_EQ(p.avisosTabla().value(otra), core::Variant(u"antiguo"_s));
    }

    // The other way, for a usual address kept from the side: the side's flags and lists.
    AvisosRecogidaSolos p;
    p.carga({{u"B_REM_ALTA_EMAIL"_s, true}, {u"B_DES_FIN_SMS"_s, true}, {u"V_DES_MOVILES"_s, u"600111222"_s}}, false);
    TStructCliDirHab dir;
    p.avisos->PropuestaDirHab(false, false, dir);
    EXPECT_EQ(dir.V_TLF_MOVILES, u"600111222"_s);
    EXPECT_TRUE(dir.Aviso(u"B_REC_AVI_DEST_FIN_SMS"));
    EXPECT_FALSE(dir.Aviso(u"B_REC_AVI_RE_ALTA_EMAIL"));
    // Counts over the whole array, so the sender's B_REM_ALTA_EMAIL, which is set on the same row,
    // must not appear under any name.
    EXPECT_EQ(std::count(dir.Avisos.begin(), dir.Avisos.end(), true), 1);
}

TEST(AvisosRecogidaTest, TheNoticesAreEmptyWithoutListsAndFlagsTheFinishedPickupEmailAside)
{
    // Unlike the pictures, this check counts the lists: V_DES_DIR_EMAILS alone makes the notices
    // not empty, though it changes no picture. With several destinations a recipient flag on the
    // notices row is not counted, and the blank destinations row adds nothing, so the result is
    // empty.
    const struct {
        const char* what;
        dataset::FieldValues avisos;
        bool fila, multiples, vacios;
    } cases[] = {
        {"no notices row", {}, false, false, true},
        {"nothing set", {}, true, false, true},
        {"only B_REM_FIN_EMAIL", {{u"B_REM_FIN_EMAIL"_s, true}}, true, false, true},
        {"only V_DES_DIR_EMAILS", {{u"V_DES_DIR_EMAILS"_s, u"a@velda.es"_s}}, true, false, false},
        {"a sender flag", {{u"B_REM_INCI_SMS"_s, true}}, true, false, false},
        {"a recipient flag of the row, several destinations", {{u"B_DES_ALTA_SMS"_s, true}}, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AvisosRecogidaSolos p;
        p.carga(c.avisos, false, c.fila);
        if (c.multiples)
            p.conDestinos({{}});
        EXPECT_EQ(p.avisos->CompruebaAvisosVacios(), c.vacios);
    }
}

// Each of the four buttons opens its party's window with the form's menu rights, the data panel
// as the date panel is; a read-only look at a pickup without notices leaves no row, an entry keeps
// the row for the save; the panel buttons give the focus to the side's name.
TEST(AvisosRecogidaTest, EachButtonOpensItsWindowAndAReadOnlyLookLeavesNoRow)
{
    const struct {
        const char* boton;
        bool remitente, editando;
    } cases[] = {
        {"tbtnAvisosRem", true, false}, {"bAvisosRem", true, true}, {"tbtnAvisosDes", false, true}, {"bAvisosDes", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.boton) + (c.editando ? " editing" : " browsing"));
        AvisosRecogidaSolos p;
        p.ventana.show();
        // No notices row is loaded, so the window has to provide one by itself in both ways of
        // opening it; the checks after closing tell what becomes of that row.
        p.carga({}, c.editando, false);
        QStringList vista;
        const auto paso = [&](DialogoAvisos& w) {
            vista = {w.windowTitle(), w.NomMenu(), w.CaptionMenu(), w.pnDatos->isEnabled() ? u"editable"_s : u"read-only"_s};
            for (widgets::CheckBox* b : w.pnDatos->findChildren<widgets::CheckBox*>())
                EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
            // An e-mail box and not an SMS one, because a window with an SMS box checked and no
            // mobiles refuses to close.
            if (c.editando)
                w.casilla(c.remitente ? u"chbdbRemAltaEmail"_s : u"chbdbDesAltaEmail"_s)->click();
            // Closing this way does not undo the tick: when editing, the row is still in entry
            // afterwards and the picture shows the notice.
            w.reject();
        };
        // Arranged before the button is pressed, since the checks straight after the press already
        // read what paso stored.
        if (c.remitente)
            alMostrarse<TfRecogidasAvisosRem>([&](TfRecogidasAvisosRem& w) { paso(w); });
        else
            alMostrarse<TfRecogidasAvisosDes>([&](TfRecogidasAvisosDes& w) { paso(w); });
        ASSERT_TRUE(p.comandos.pulsa(QString::fromLatin1(c.boton)));
        EXPECT_EQ(vista, (QStringList{QString::fromUtf8(avisosRecogidaParte(c.remitente)), u"bbtnRecogidas"_s, u"Recogidas"_s,
                                      c.editando ? u"editable"_s : u"read-only"_s}));
        EXPECT_EQ(fRecogidasAvisosRem, nullptr);
        EXPECT_EQ(fRecogidasAvisosDes, nullptr);
        MemTable& t = p.avisosTabla();
        if (c.editando) {
            EXPECT_EQ(t.state(), MemTable::State::Insert) << "kept for the pickup's save";
            EXPECT_TRUE(p.avisos->ImagenRemitente() == 35 || p.avisos->ImagenDestinatario() == 34) << "the ticked box shows";
        } else {
            EXPECT_TRUE(t.isEmpty());
            EXPECT_FALSE(t.hasChanges());
            // carga had set this parameter to 0000000001. After a read-only look it must hold a
            // single space, so the table no longer asks for the pickup's notices.
            EXPECT_EQ(t.param(u"V_COD_REC"_s).value_or(core::Variant()), core::Variant(u" "_s));
        }
        // The first letter tells the buttons apart: bAvisosRem and bAvisosDes are on the panel,
        // the tbtn ones on the bar, for which no focus is checked.
        if (c.boton[0] == 'b') {
            EXPECT_EQ(p.ventana.focusWidget(), c.remitente ? static_cast<QWidget*>(&p.nomOri) : &p.nomDes);
        }
        t.cancel();
    }
    AvisosRecogidaSolos p;
    // The fixture sets no tool tips and no focus policy. An action without a tool tip would show
    // its own text, "Avisos remitente", so these values show that the object has dressed the
    // buttons.
    EXPECT_EQ(p.barraRem->toolTip(), u"Avisos al remitente"_s);
    EXPECT_EQ(p.panelRem.toolTip(), u"Avisos al remitente"_s);
    EXPECT_EQ(p.barraDes->toolTip(), u"Avisos al destinatario"_s);
    EXPECT_EQ(p.panelDes.toolTip(), u"Avisos al destinatario"_s);
    EXPECT_EQ(p.panelRem.focusPolicy(), Qt::NoFocus);
    // Without a pickup no window opens.
    bool abierta = false;
    // A guard against hanging: were a window to open, its own event loop would fire this timer,
    // which notes the window and closes it, and the test would fail instead of waiting for ever.
    QTimer cierra;
    cierra.setSingleShot(true);
    QObject::connect(&cierra, &QTimer::timeout, &cierra, [&] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            abierta = true;
            modal->reject();
        }
    });
    // Started before the press, because a modal window would keep the next line from returning.
    // The command still counts as handled when nothing opens.
    cierra.start(0);
    EXPECT_TRUE(p.comandos.pulsa(u"tbtnAvisosRem"_s));
    EXPECT_FALSE(abierta);
}

// The Tralvo pickups' notices have no finished-pickup e-mail for the sender: its box is not shown.
TEST(AvisosRecogidaTest, TheSendersWindowOfATralvoPickupShowsNoBoxItsTableLacks)
{
    for (const bool tralvo : {false, true}) {
        SCOPED_TRACE(tralvo ? "Tralvo" : "pickup");
        AvisosRecogidaSolos p;
        p.recogida.setModoApertura(tralvo ? moaRecTralvo : moaRecRecogida);
        p.carga({{u"B_REM_ALTA_SMS"_s, true}}, false);
        QStringList visibles;
        alMostrarse<TfRecogidasAvisosRem>([&](TfRecogidasAvisosRem& w) {
            // Visibility is read while the window is on screen; once it is closed every box would
            // count as hidden.
            for (widgets::CheckBox* c : w.pnDatos->findChildren<widgets::CheckBox*>())
                if (c->isVisible())
                    visibles.append(c->objectName());
            w.reject();
        });
        p.avisos->AbreAvisosRemitente();
        // Nine is the sender's four SMS boxes plus five e-mail boxes; the Tralvo pickup shows one
        // e-mail box less.
        EXPECT_EQ(visibles.size(), tralvo ? 8 : 9);
        EXPECT_EQ(visibles.contains(u"chbdbRemFinEmail"_s), !tralvo);
        EXPECT_TRUE(visibles.contains(u"chbdbRemAltaSms"_s));
    }
}

// A usual address kept from a side is proposed with that side's notices: the sender's from the
// notices row's sender part, the destination's from its recipient part, the destinations row's
// from that row; a null flag is false.
TEST(AvisosRecogidaTest, TheProposedUsualAddressTakesTheNoticesOfItsSide)
{
    AvisosRecogidaSolos p;
    p.carga({{u"V_REM_MOVILES"_s, u"600000001"_s},
             {u"V_REM_DIR_EMAILS"_s, u"rem@example.com"_s},
             {u"B_REM_ALTA_SMS"_s, true},
             {u"B_REM_REP_EMAIL"_s, true},
             {u"V_DES_MOVILES"_s, u"600000002"_s},
             {u"V_DES_DIR_EMAILS"_s, u"des@example.com"_s},
             {u"B_DES_FIN_SMS"_s, true}},
            true);
    // The row has no e-mail list, so its proposal must come out with an empty one and not with the
    // recipient's list from the notices row. This call also turns on the several-destinations
    // layout for all three cases, yet the plain destination is still read from the notices row:
    // the extra argument decides, not the layout.
    p.conDestinos({{{u"V_COD_REC"_s, u"0000000001"_s}, {u"I_ID"_s, 1}, {u"V_DES_MOVILES"_s, u"600000003"_s}, {u"B_DES_REP_EMAIL"_s, true}}});
    const struct {
        const char* lado;
        bool remitente, extra;
        const char* moviles;
        const char* emails;
        QStringList marcadas;
    } casos[] = {
        {"origin", true, false, "600000001", "rem@example.com", {u"B_REC_AVI_RE_ALTA_SMS"_s, u"B_REC_AVI_RE_REP_EMAIL"_s}},
        {"destination", false, false, "600000002", "des@example.com", {u"B_REC_AVI_DEST_FIN_SMS"_s}},
        {"destinations row", false, true, "600000003", "", {u"B_REC_AVI_DEST_REP_EMAIL"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lado);
        // A new structure for each side, so a flag or list proposed for the one before cannot
        // remain in it.
        TStructCliDirHab d;
        p.avisos->PropuestaDirHab(c.remitente, c.extra, d);
        EXPECT_EQ(d.V_TLF_MOVILES, QString::fromLatin1(c.moviles));
        EXPECT_EQ(d.V_EMAILS, QString::fromLatin1(c.emails));
        // Goes through all the address's notice fields and not just the marked ones, so a flag
        // that was never given a value on the row must come out as false.
        for (QStringView campo : TStructCliDirHab::CamposAvisos)
            EXPECT_EQ(d.Aviso(campo), c.marcadas.contains(campo.toString())) << campo.toString().toStdString();
    }
}
