/*
 * Checks how the sender's and recipient's pickup notices of a standing pickup are read, shown as
 * icons, loaded into the row and edited in a window per party. The tests open in-memory tables of
 * a DataModules with one row each, run the code on them and compare the returned Iconos, the flags
 * kept by AvisosRecFija and the columns of the row. Flags live in the AvisosRecFija object between
 * calls, while the mobile and e-mail lists live in the row, so several cases check that one
 * changes without the other. The window tests use real focus and key events, so they need a window
 * that can become active.
 */
#include "pickups/standing/AvisosRecFija.h"

#include "framework/forms/TfFormBase.h"
#include "pickups/standing/TfRecFijasAvisosDes.h"
#include "pickups/standing/TfRecFijasAvisosRem.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using recfijas::AvisosRecFija;

namespace {

using Iconos = AvisosRecFija::Iconos;
// The order is button visible, sender image, recipient image. The sender's image is 8 without
// notices and 9 with them, the recipient's 10 and 11, so this is a visible button with neither
// party notified.
constexpr Iconos sinAvisos{true, 8, 10};

// Serves both as the title expected of the party's window and as the label of a failing case.
const char* recFijaParte(bool remitente)
{
    return remitente ? "Avisos remitente" : "Avisos destinatario";
}

// The standing pickup's row (of the fields given), browsed or being edited.
void recFijaFila(MemTable& t, dataset::FieldValues valores, bool editando)
{
    // The key goes in here so that callers name just the columns their case is about; an empty
    // list still gives a row.
    valores.prepend({u"V_COD"_s, u"0000000001"_s});
    DataModules::openLocal(t, {valores});
    if (editando)
        t.edit();
}

// A customer (CLI7 of 000001), its department D1 and a usual address, each with the pickup
// notice settings named switched on and its own mobiles and e-mails.
void recFijaFuentes(DataModules& d, const QSet<QString>& marcadas)
{
    // Takes the flag names from the table's own fields, so it works for three tables with
    // different keys. Each B_REC_AVI_ field gets an explicit true or false, leaving no null flag.
    // For example, with only B_REC_AVI_DEST_ALTA_SMS in marcadas, that field is true and the other
    // flags are false.
    const auto fila = [&](MemTable& t, dataset::FieldValues valores) {
        for (const dataset::Field& f : t.fields())
            if (f.name().startsWith(u"B_REC_AVI_"))
                valores.append({f.name(), marcadas.contains(f.name())});
        DataModules::openLocal(t, {valores});
    };
    // The mobiles end in 7, 8 and 9 for customer, department and usual address, so the number
    // found later in a pickup row tells which source it was copied from. The flags, in contrast,
    // are the same in all three.
    fila(d.mantenimientos.tbClientes, {{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD"_s, u"CLI7"_s}, {u"V_TLF_MOVILES"_s, u"600000007"_s},
                                       {u"V_EMAILS"_s, u"cli7@velda.es"_s}});
    fila(d.mantenimientos.tbCliDep, {{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD_CLI"_s, u"CLI7"_s}, {u"V_COD"_s, u"D1"_s},
                                     {u"V_TLF_MOVILES"_s, u"600000008"_s}, {u"V_EMAILS"_s, u"dep@velda.es"_s}});
    fila(d.mantenimientos.tbCliDirHab, {{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD"_s, u"HAB"_s}, {u"V_TLF_MOVILES"_s, u"600000009"_s},
                                        {u"V_EMAILS"_s, u"hab@velda.es"_s}});
}

// A notice window of a party over the standing pickup's row, shown non-modally.
struct VentanaRecFija {
    // The row is put in edit even when editable is false: what makes the window a browsing one
    // here is its disabled panel, not the state of the table.
    VentanaRecFija(bool remitente, const QString& moviles, bool editable)
    {
        // The list reaches the window through the row instead of being typed, so a case can start
        // with a text that is already invalid.
        recFijaFila(d.mantenimientos.tbRecFijas, {{remitente ? u"V_REM_MOVILES"_s : u"V_DES_MOVILES"_s, moviles}}, true);
        if (remitente)
            ventana.reset(TfFormBase::Nuevo<TfRecFijasAvisosRem>());
        else
            ventana.reset(TfFormBase::Nuevo<TfRecFijasAvisosDes>());
        ventana->pnDatos->setEnabled(editable);
        ventana->dsAvisos->setTable(&d.mantenimientos.tbRecFijas);
        ventana->show();
        ventana->activateWindow();
        // Key clicks and focus changes depend on an active window, so the constructor waits for
        // it. It uses EXPECT because the ASSERT macros return from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    }
    // Must stay declared before ventana: members are destroyed in reverse order, so the window
    // goes first, while the table its data source points to still exists.
    DataModules d;
    std::unique_ptr<DialogoAvisos> ventana;
};

} // namespace

// Each window: its title, the two lists bound to its party's columns of the row and no flag, the
// button "Cerrar" and the key help; what is typed goes into the row.
TEST(AvisosRecFijaTest, EachWindowEditsItsPartysListsOnTheRow)
{
    const QString panel = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    for (const bool remitente : {true, false}) {
        SCOPED_TRACE(recFijaParte(remitente));
        // Built anew on each pass and destroyed at its end, which is what lets the global window
        // pointers be checked for null after the loop.
        VentanaRecFija v(remitente, QString(), true);
        DialogoAvisos& w = *v.ventana;
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(recFijaParte(remitente)));
        EXPECT_EQ(w.objectName(), remitente ? u"fRecFijasAvisosRem"_s : u"fRecFijasAvisosDes"_s);
        // The global pointer of the party must be the window just created. The cast gives both
        // branches of the conditional a common type, as the two window classes differ.
        EXPECT_EQ(remitente ? static_cast<QWidget*>(fRecFijasAvisosRem) : fRecFijasAvisosDes, &w);
        EXPECT_TRUE(w.pnDatos->findChildren<widgets::CheckBox*>().isEmpty());
        EXPECT_EQ(w.lbMoviles->text(), u"Móviles"_s);
        EXPECT_EQ(w.lbEmails->text(), u"Emails"_s);
        EXPECT_EQ(w.bCerrar->text(), u"Cerrar"_s);
        EXPECT_TRUE(w.cdbeMoviles->isEnabled());
        EXPECT_TRUE(w.cdbeDirEmails->isEnabled());
        EXPECT_EQ(w.AyudaTeclado(w.cdbeMoviles), panel);
        EXPECT_EQ(w.AyudaTeclado(w.cdbeDirEmails), panel);
        EXPECT_EQ(w.AyudaTeclado(w.bCerrar), u"[Intro, Esc] Cerrar"_s);

        w.cdbeMoviles->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(w.cdbeMoviles, u"600111222"_s);
        w.cdbeDirEmails->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(w.cdbeDirEmails, u"a@velda.es;b@velda.es"_s);
        // click() does not move the focus, so the e-mails edit still has it when the window
        // closes; its text must reach the row all the same.
        w.bCerrar->click();
        EXPECT_FALSE(w.isVisible());
        const MemTable& t = v.d.mantenimientos.tbRecFijas;
        const QString prefijo = remitente ? u"V_REM_"_s : u"V_DES_"_s;
        // The other party's columns must stay empty, which would fail if a window were bound to
        // the wrong side.
        const QString otro = remitente ? u"V_DES_"_s : u"V_REM_"_s;
        EXPECT_EQ(t.value(prefijo + u"MOVILES"_s).toString(), u"600111222"_s);
        EXPECT_EQ(t.value(prefijo + u"DIR_EMAILS"_s).toString(), u"a@velda.es;b@velda.es"_s);
        EXPECT_TRUE(t.value(otro + u"MOVILES"_s).toString().isEmpty());
        EXPECT_TRUE(t.value(otro + u"DIR_EMAILS"_s).toString().isEmpty());
    }
    EXPECT_EQ(fRecFijasAvisosRem, nullptr);
    EXPECT_EQ(fRecFijasAvisosDes, nullptr);
}

// Closing ("Cerrar", Esc, the close box) with a mobiles list typed needs nine digits per number
// between single ";"; an empty list or a browsing window closes unchecked.
TEST(AvisosRecFijaTest, ATypedMobilesListMustBeValidToClose)
{
    // One separator at the start or the end is accepted, as in ";600111222;", but a lone ";" or a
    // double one is not. "60011122" fails for having eight digits, and a space or a letter fails
    // too. The last two lists are invalid yet close, because with the panel disabled nothing is
    // checked.
    const struct {
        const char* moviles;
        bool editable, cierra;
    } cases[] = {
        {"600111222;600333444", true, true}, {";600111222;", true, true},   {"600111222", true, true},
        {"", true, true},                    {"600111222;;600333444", true, false}, {"60011122", true, false},
        {"600111 22", true, false},          {"60011122a", true, false},    {"600111222;60033344", true, false},
        {";", true, false},                  {"60011122a", false, true},    {"600111222;;600333444", false, true},
    };
    // Esc is sent to the e-mails edit, not to the button or the window, so it must work from
    // inside a field.
    const struct {
        const char* como;
        std::function<void(DialogoAvisos&)> cierra;
    } maneras[] = {
        {"Cerrar", [](DialogoAvisos& w) { w.bCerrar->click(); }},
        {"Esc", [](DialogoAvisos& w) { QTest::keyClick(w.cdbeDirEmails, Qt::Key_Escape); }},
        {"close box", [](DialogoAvisos& w) { w.close(); }},
    };
    // Two parties, twelve lists and three ways of closing make 72 windows, each over fresh tables,
    // so no refusal carries over into the next case.
    for (const bool remitente : {true, false})
        for (const auto& c : cases)
            for (const auto& m : maneras) {
                SCOPED_TRACE(std::string(recFijaParte(remitente)) + ": \"" + c.moviles + "\" by " + m.como
                             + (c.editable ? "" : " browsing"));
                VentanaRecFija v(remitente, QString::fromUtf8(c.moviles), c.editable);
                v.ventana->cdbeDirEmails->setFocus(Qt::OtherFocusReason);
                // Has to exist before the closing attempt, since the message appears during it.
                MessageBoxRecorder cajas;
                m.cierra(*v.ventana);
                // A refused closing leaves the window on screen, whichever way it was tried.
                EXPECT_EQ(v.ventana->isVisible(), !c.cierra);
                if (c.cierra) {
                    EXPECT_TRUE(cajas.boxes().isEmpty());
                    continue;
                }
                // ASSERT, because the lines below index the first box; a failure here ends the
                // whole test, not just this case.
                ASSERT_EQ(cajas.boxes().size(), 1);
                EXPECT_EQ(cajas.boxes()[0].title, u"Error"_s);
                EXPECT_EQ(cajas.boxes()[0].text, u"Los números de móviles no son válidos"_s);
                EXPECT_EQ(cajas.boxes()[0].icon, QMessageBox::Information);
                // Emptying the list lets it close.
                v.ventana->cdbeMoviles->clear();
                // The check runs again on the current text, so an earlier refusal does not keep
                // the window blocked.
                v.ventana->bCerrar->click();
                EXPECT_FALSE(v.ventana->isVisible());
                // Still the one box from the refusal: the second closing shows no message.
                EXPECT_EQ(cajas.boxes().size(), 1);
            }
}

// ActualizaIconosAvisos: the department's settings (by department, customer and charge agency) or
// the customer's (by customer and charge agency), each group one image; a row whose customer or
// department is not found keeps the flags but shows 8 and 10; without reading, the flags as they
// are; without a row, 8 and 10; in the Tralvo mode no button.
TEST(AvisosRecFijaTest, TheIconsShowTheNoticesOfTheCustomerOrDepartment)
{
    const struct {
        const char* what;
        TModoAperturaRecFijas modo;
        // Written to the customer, the department and the usual address alike. One setting of a
        // group is enough to light its flag: B_REC_AVI_RE_REP_EMAIL alone gives the sender's
        // e-mail flag and image 9. B_REC_AVI_RE_FIN_EMAIL lights nothing, although
        // B_REC_AVI_DEST_FIN_SMS does count for the recipient.
        QSet<QString> marcadas;
        // A row naming department D2 gets no notices even though its customer CLI7 exists with the
        // flag on: there is no falling back from department to customer. Likewise CLI7 with charge
        // agency 000002 is not found, as the stored customer belongs to 000001.
        dataset::FieldValues recFija; // none: no row
        // False asks for the images of the flags already held, without looking up the customer or
        // department.
        bool leer;
        Iconos iconos;
        // Left as {} in a case, it means four false flags.
        std::array<bool, 4> banderas; // AvisoRemSMS, AvisoRemEmail, AvisoDesSMS, AvisoDesEmail
    } cases[] = {
        {"none set", moaRecFija, {}, {{u"V_COD_CLI"_s, u"CLI7"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}}, true, sinAvisos, {}},
        {"sender SMS of the customer", moaRecFija, {u"B_REC_AVI_RE_GEN_INC_SMS"_s},
         {{u"V_COD_CLI"_s, u"CLI7"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}}, true, {true, 9, 10}, {true, false, false, false}},
        {"sender e-mail of the customer", moaRecFija, {u"B_REC_AVI_RE_REP_EMAIL"_s},
         {{u"V_COD_CLI"_s, u"CLI7"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}}, true, {true, 9, 10}, {false, true, false, false}},
        {"recipient's finished SMS and e-mail", moaRecFija, {u"B_REC_AVI_DEST_FIN_SMS"_s, u"B_REC_AVI_DEST_ALTA_EMAIL"_s},
         {{u"V_COD_CLI"_s, u"CLI7"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}}, true, {true, 8, 11}, {false, false, true, true}},
        {"the sender's finished e-mail is no notice", moaRecFija, {u"B_REC_AVI_RE_FIN_EMAIL"_s},
         {{u"V_COD_CLI"_s, u"CLI7"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}}, true, sinAvisos, {}},
        {"the department", moaRecFija, {u"B_REC_AVI_RE_ALTA_SMS"_s, u"B_REC_AVI_DEST_RES_INC_SMS"_s},
         {{u"V_COD_CLI"_s, u"CLI7"_s}, {u"V_COD_CLI_DEP"_s, u"D1"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}}, true, {true, 9, 11},
         {true, false, true, false}},
        {"a department not found", moaRecFija, {u"B_REC_AVI_RE_ALTA_SMS"_s},
         {{u"V_COD_CLI"_s, u"CLI7"_s}, {u"V_COD_CLI_DEP"_s, u"D2"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}}, true, sinAvisos, {}},
        {"a customer of another charge agency", moaRecFija, {u"B_REC_AVI_RE_ALTA_SMS"_s},
         {{u"V_COD_CLI"_s, u"CLI7"_s}, {u"V_COD_AGE_CARGO"_s, u"000002"_s}}, true, sinAvisos, {}},
        {"not read", moaRecFija, {u"B_REC_AVI_RE_ALTA_SMS"_s}, {{u"V_COD_CLI"_s, u"CLI7"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}},
         false, sinAvisos, {}},
        {"no row", moaRecFija, {u"B_REC_AVI_RE_ALTA_SMS"_s}, {}, true, sinAvisos, {}},
        {"Tralvo", moaTralvoFijo, {u"B_REC_AVI_RE_ALTA_SMS"_s}, {{u"V_COD_CLI"_s, u"CLI7"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}},
         true, {false, 8, 10}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataModules d;
        recFijaFuentes(d, c.marcadas);
        // The Tralvo mode works on its own table; its case expects a hidden button even though the
        // customer's notice is switched on.
        MemTable& t = c.modo == moaTralvoFijo ? d.mantenimientos.tbTralvoFijos : d.mantenimientos.tbRecFijas;
        if (c.recFija.isEmpty())
            DataModules::openLocal(t);
        else
            recFijaFila(t, c.recFija, false);
        // A new object for each case starts with its flags unset, so the "not read" case gets 8
        // and 10 although the customer has a notice.
        AvisosRecFija avisos(c.modo);
        EXPECT_EQ(avisos.ActualizaIconosAvisos(c.leer, t, d.mantenimientos.tbClientes, d.mantenimientos.tbCliDep), c.iconos);
        // The outer parentheses keep the commas inside the braces from being taken as separate
        // macro arguments.
        EXPECT_EQ((std::array<bool, 4>{avisos.AvisoRemSMS(), avisos.AvisoRemEmail(), avisos.AvisoDesSMS(), avisos.AvisoDesEmail()}),
                  c.banderas);
    }

    // Not found, the flags of an earlier reading stay, and the images follow them when not read.
    DataModules d;
    recFijaFuentes(d, {u"B_REC_AVI_DEST_REP_EMAIL"_s});
    MemTable& t = d.mantenimientos.tbRecFijas;
    recFijaFila(t, {{u"V_COD_CLI"_s, u"CLI7"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}}, false);
    // One object is kept for all the calls below, because what is tested is how its flags survive
    // from one to the next.
    AvisosRecFija avisos(moaRecFija);
    EXPECT_EQ(avisos.ActualizaIconosAvisos(true, t, d.mantenimientos.tbClientes, d.mantenimientos.tbCliDep), (Iconos{true, 8, 11}));
    // CLI8 is not among the customers, so the next reading finds nothing.
    recFijaFila(t, {{u"V_COD_CLI"_s, u"CLI8"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}}, false);
    // The images returned are those of no notices, but the recipient's e-mail flag read from CLI7
    // is still set, as the unread call after it shows by giving 11 again.
    EXPECT_EQ(avisos.ActualizaIconosAvisos(true, t, d.mantenimientos.tbClientes, d.mantenimientos.tbCliDep), sinAvisos);
    EXPECT_TRUE(avisos.AvisoDesEmail());
    EXPECT_EQ(avisos.ActualizaIconosAvisos(false, t, d.mantenimientos.tbClientes, d.mantenimientos.tbCliDep), (Iconos{true, 8, 11}));
    // After this the same unread call gives 10 instead of 11: the flags, not the tables, decide
    // the image.
    avisos.Limpia();
    EXPECT_EQ(avisos.ActualizaIconosAvisos(false, t, d.mantenimientos.tbClientes, d.mantenimientos.tbCliDep), sinAvisos);
    // The pictures: the bell filled for the images with notices.
    EXPECT_EQ(recfijas::ImagenAvisoRecFija(9).toImage(), recfijas::ImagenAvisoRecFija(11).toImage());
    // Compared as QImage, since QPixmap has no equality operator. The two parties share their
    // pictures, so the four numbers stand for two drawings.
    EXPECT_EQ(recfijas::ImagenAvisoRecFija(8).toImage(), recfijas::ImagenAvisoRecFija(10).toImage());
    EXPECT_NE(recfijas::ImagenAvisoRecFija(8).toImage(), recfijas::ImagenAvisoRecFija(9).toImage());
}

// CargaAvisosCliente and CargaAvisosDireccionHabitual on a row being edited: a customer (or a
// department) empties the sender's lists and gives its own to the recipient, and both parties'
// flags; a usual address gives one side its lists and flags; clearing unsets the flags alone; the
// Tralvo mode takes nothing.
TEST(AvisosRecFijaTest, ACustomerOrAUsualAddressFillsTheListsAndTheFlags)
{
    // Four different values, so that after a load each column shows whether it was kept, emptied
    // or overwritten.
    const dataset::FieldValues listas{{u"V_REM_MOVILES"_s, u"611111111"_s},
                                      {u"V_REM_DIR_EMAILS"_s, u"rem@velda.es"_s},
                                      {u"V_DES_MOVILES"_s, u"622222222"_s},
                                      {u"V_DES_DIR_EMAILS"_s, u"des@velda.es"_s}};
    using Listas = std::array<const char*, 4>; // V_REM_MOVILES, V_REM_DIR_EMAILS, V_DES_MOVILES, V_DES_DIR_EMAILS
    const struct {
        const char* what;
        TModoAperturaRecFijas modo;
        QSet<QString> marcadas;
        // Runs the load, or a sequence of them, and returns the icons of the last call, which are
        // the ones compared.
        std::function<Iconos(AvisosRecFija&, DataModules&, MemTable&)> carga;
        Iconos iconos;
        Listas despues;
    } cases[] = {
        {"a customer with recipient SMS", moaRecFija, {u"B_REC_AVI_DEST_ALTA_SMS"_s},
         [](AvisosRecFija& a, DataModules& d, MemTable& t) { return a.CargaAvisosCliente(&d.mantenimientos.tbClientes, false, t); },
         {true, 8, 11}, {"", "", "600000007", "cli7@velda.es"}},
        {"a department with sender e-mail", moaRecFija, {u"B_REC_AVI_RE_RES_INC_EMAIL"_s},
         [](AvisosRecFija& a, DataModules& d, MemTable& t) { return a.CargaAvisosCliente(&d.mantenimientos.tbCliDep, false, t); },
         {true, 9, 10}, {"", "", "600000008", "dep@velda.es"}},
        {"clearing", moaRecFija, {u"B_REC_AVI_DEST_ALTA_SMS"_s},
         [](AvisosRecFija& a, DataModules& d, MemTable& t) {
             // Loads first so there is something to clear. The clearing call takes a null source,
             // and the customer's lists written by the load remain in the row.
             a.CargaAvisosCliente(&d.mantenimientos.tbClientes, false, t);
             return a.CargaAvisosCliente(nullptr, true, t);
         },
         sinAvisos, {"", "", "600000007", "cli7@velda.es"}},
        {"a usual address at the origin", moaRecFija, {u"B_REC_AVI_RE_ALTA_SMS"_s, u"B_REC_AVI_DEST_ALTA_SMS"_s},
         [](AvisosRecFija& a, DataModules& d, MemTable& t) { return a.CargaAvisosDireccionHabitual(true, d.mantenimientos.tbCliDirHab, t); },
         {true, 9, 10}, {"600000009", "hab@velda.es", "622222222", "des@velda.es"}},
        {"a usual address at the destination", moaRecFija, {u"B_REC_AVI_DEST_GEN_INC_EMAIL"_s},
         [](AvisosRecFija& a, DataModules& d, MemTable& t) { return a.CargaAvisosDireccionHabitual(false, d.mantenimientos.tbCliDirHab, t); },
         {true, 8, 11}, {"611111111", "rem@velda.es", "600000009", "hab@velda.es"}},
        {"a usual address without notices after a customer's", moaRecFija, {u"B_REC_AVI_DEST_ALTA_SMS"_s, u"B_REC_AVI_RE_REP_SMS"_s},
         [](AvisosRecFija& a, DataModules& d, MemTable& t) {
             // Sets a notice for both parties, which gives images 9 and 11, before the usual
             // address is applied to the origin.
             a.CargaAvisosCliente(&d.mantenimientos.tbClientes, false, t);
             d.mantenimientos.tbCliDirHab.edit();
             // With its only sender notice off, the address must turn the sender's image back to
             // 8: its flags replace those of the customer instead of adding to them. The
             // recipient's 11 stays, and the address's own recipient flag plays no part at the
             // origin.
             d.mantenimientos.tbCliDirHab.setValue(u"B_REC_AVI_RE_REP_SMS"_s, false);
             d.mantenimientos.tbCliDirHab.post();
             return a.CargaAvisosDireccionHabitual(true, d.mantenimientos.tbCliDirHab, t);
         },
         {true, 8, 11}, {"600000009", "hab@velda.es", "600000007", "cli7@velda.es"}},
        {"Tralvo", moaTralvoFijo, {u"B_REC_AVI_DEST_ALTA_SMS"_s},
         [](AvisosRecFija& a, DataModules& d, MemTable& t) {
             // Both loads are tried in this mode; the four lists must come out as they went in,
             // and the button stays hidden.
             a.CargaAvisosDireccionHabitual(true, d.mantenimientos.tbCliDirHab, t);
             return a.CargaAvisosCliente(&d.mantenimientos.tbClientes, false, t);
         },
         {false, 8, 10}, {"611111111", "rem@velda.es", "622222222", "des@velda.es"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh tables per case matter here, as one of the cases changes the usual address itself.
        DataModules d;
        recFijaFuentes(d, c.marcadas);
        // The Tralvo table has no notice columns: the regular one stands for its row here.
        MemTable& t = d.mantenimientos.tbRecFijas;
        // The row is in edit because the loads write their lists into it.
        recFijaFila(t, listas, true);
        AvisosRecFija avisos(c.modo);
        EXPECT_EQ(c.carga(avisos, d, t), c.iconos);
        // Same order as the values of Listas, since the loop pairs them by index.
        const QStringList campos{u"V_REM_MOVILES"_s, u"V_REM_DIR_EMAILS"_s, u"V_DES_MOVILES"_s, u"V_DES_DIR_EMAILS"_s};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(t.value(campos[i]).toString(), QString::fromUtf8(c.despues[size_t(i)])) << campos[i].toStdString();
    }
}

// AbreAvisosRemitente and AbreAvisosDestinatario: only on a row, the party's window with the
// form's menu entry, its lists enabled while the form edits, freed after; the Tralvo mode opens
// none.
TEST(AvisosRecFijaTest, EachSideOpensItsWindowOnTheRow)
{
    const struct {
        bool remitente, editando;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(recFijaParte(c.remitente)) + (c.editando ? " editing" : " browsing"));
        DataModules d;
        recFijaFuentes(d, {u"B_REC_AVI_DEST_ALTA_SMS"_s});
        MemTable& t = d.mantenimientos.tbRecFijas;
        recFijaFila(t, {{u"V_COD_CLI"_s, u"CLI7"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}}, c.editando);
        TfFormBase propietario;
        propietario.setNomMenu(u"bbtnRecFijas"_s);
        propietario.setCaptionMenu(u"Mantenimiento recogidas fijas"_s);
        AvisosRecFija avisos(moaRecFija);
        // Reads the flags beforehand, so that AbreAvisos has something to return: the recipient's
        // SMS gives 8 and 11, whichever window is opened.
        avisos.ActualizaIconosAvisos(true, t, d.mantenimientos.tbClientes, d.mantenimientos.tbCliDep);
        // Filled from inside the window. If it never opened, this would stay empty and the
        // comparison below would fail.
        QStringList vista;
        const auto paso = [&](DialogoAvisos& w) {
            vista = {w.windowTitle(), w.NomMenu(), w.CaptionMenu(), w.pnDatos->isEnabled() ? u"editable"_s : u"read-only"_s};
            // The number typed has nine digits, so the window accepts it on closing; when
            // browsing, nothing is typed and the list stays empty.
            if (c.editando) {
                w.cdbeMoviles->setFocus(Qt::OtherFocusReason);
                QTest::keyClicks(w.cdbeMoviles, u"633333333"_s);
            }
            // The window has to be closed from here, because AbreAvisos does not return until it
            // is.
            w.bCerrar->click();
        };
        // Armed before AbreAvisos is called, as by the time that call returns the window has
        // already been closed and freed.
        if (c.remitente)
            alMostrarse<TfRecFijasAvisosRem>([&](TfRecFijasAvisosRem& w) { paso(w); });
        else
            alMostrarse<TfRecFijasAvisosDes>([&](TfRecFijasAvisosDes& w) { paso(w); });
        EXPECT_EQ(avisos.AbreAvisos(c.remitente, propietario, t, c.editando), (Iconos{true, 8, 11}));
        EXPECT_EQ(vista, (QStringList{QString::fromUtf8(recFijaParte(c.remitente)), u"bbtnRecFijas"_s, u"Mantenimiento recogidas fijas"_s,
                                      c.editando ? u"editable"_s : u"read-only"_s}));
        EXPECT_EQ(fRecFijasAvisosRem, nullptr);
        EXPECT_EQ(fRecFijasAvisosDes, nullptr);
        // Looks at the row after the window is gone: the typed number when editing, an empty
        // column when browsing.
        EXPECT_EQ(t.value(c.remitente ? u"V_REM_MOVILES"_s : u"V_DES_MOVILES"_s).toString(), c.editando ? u"633333333"_s : QString());
    }

    // Without a row, or in the Tralvo mode, no window opens.
    for (const TModoAperturaRecFijas modo : {moaRecFija, moaTralvoFijo}) {
        SCOPED_TRACE(modo == moaRecFija ? "no row" : "Tralvo");
        DataModules d;
        MemTable& t = modo == moaRecFija ? d.mantenimientos.tbRecFijas : d.mantenimientos.tbTralvoFijos;
        // Each half isolates one reason for not opening: the regular mode gets an open table with
        // no row, while the Tralvo mode gets a row in edit, so there it is the mode alone that
        // stops the window.
        if (modo == moaRecFija)
            DataModules::openLocal(t);
        else
            recFijaFila(t, {}, true);
        TfFormBase propietario;
        bool abierta = false;
        // Guards against a hang: if a modal window did open, this timer would reject it from
        // within its event loop and the test would fail instead of waiting forever. When nothing
        // opens, abierta just stays false.
        QTimer mira;
        QObject::connect(&mira, &QTimer::timeout, &mira, [&] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                abierta = true;
                modal->reject();
            }
        });
        mira.start(0);
        AvisosRecFija avisos(modo);
        // Without a row the button is still visible; it is hidden by the Tralvo mode, not by the
        // lack of data.
        EXPECT_EQ(avisos.AbreAvisos(true, propietario, t, true).visibles, modo == moaRecFija);
        EXPECT_FALSE(abierta);
    }
}
