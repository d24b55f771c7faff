/*
 * Drives the parcel-detail dialog and the parcel editor of the shipment form against a demo
 * server, then checks both the widgets and what reached the server's call log. A fixture opens a
 * shipment, and conDialogo queues a step on the event loop before the call that opens the dialog,
 * so the step runs inside the dialog's own modal loop. The detail tests change the grid's table
 * and read the changes back as a single logged call sent on closing. The editor tests fill a local
 * table through a derived fixture and look at the accept result and the rows left behind. Both
 * dialogs and the checks share the tables behind the fcdmMantenimientos global.
 */
#include "shipments/form/TfEnviosBultos.h"

#include "data/TfClientDataModule.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridNavigator.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/BultosEnvio.h"
#include "shipments/form/TfEnviosBultosEd.h"
#include "tests/shipments/EnviosRegistrados.h"
#include "tests/shipments/NuevoEnvio.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QDate>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// Shipment 0000001090 of today, 1 document and 2 packages, with three parcels.
QString tfEnviosBultosSeed()
{
    // The date is taken at run time, which keeps the shipment within the days in which a deletion
    // is accepted; a fixed date would sooner or later turn the accepted deletions into refusals.
    // The counts agree with the parcels below: 1 document plus 2 packages make 3.
    QString seed = u"row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001090\tV_COD_AGE_DES=000002"
                   u"\tV_COD_USU_ALTA=DEMO\tV_COD_AGE_ALTA=000001\tI_DOC=1\tI_PAQ=2\tI_BUL=3\tD_FECHA=%1T00:00:00\n"_s.arg(
                       QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    // The placeholder stands three times in the row and one arg call replaces every occurrence, so
    // parcel 002 gets the reference R002 and the note O002.
    for (const char* bul : {"001", "002", "003"})
        seed += u"row\tENV_BULTOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001090\tV_BUL=%1\tF_PESO=2\tF_ALTO=10\tF_ANCHO=10\tF_LARGO=10\tV_REF=R%1\tV_OBS=O%1\n"_s.arg(
            QLatin1String(bul));
    return seed;
}

// The demo server and the shipment form open at a shipment with parcels.
struct TfEnviosBultosFixture {
    // The members declared at the end of the struct are already built when this body runs, so the
    // shipment opens on a server that holds the seed and with the form registered.
    explicit TfEnviosBultosFixture(const QString& albaran = u"0000001090"_s)
    {
        AbreEnvio(u"000001"_s, u"000001"_s, albaran, TModoApertura::moaEnvio, u"tsEnvio"_s);
    }
    TfEnvios* form() const { return EnviosRegistrados::formulario(); }

    // Runs the step on the dialog of the type once it is shown by abre; the dialog is closed
    // after the step when still open.
    template <class Dialogo>
    static void conDialogo(Dialogo*& global, const std::function<void()>& abre, const std::function<void(Dialogo&)>& paso)
    {
        // Proves that the step was reached. A failed ASSERT inside the lambda leaves only the
        // lambda, and a dialog that does not open would otherwise pass without a single check.
        bool visto = false;
        // The timer has to be set before abre is called, because abre blocks in the dialog's event
        // loop and that loop is what fires the timer.
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(global);
            ASSERT_TRUE(QTest::qWaitForWindowActive(global));
            visto = true;
            paso(*global);
            // The global is a reference to the pointer and is read again here, since the step may
            // have closed the dialog and cleared it.
            if (global && global->isVisible())
                global->done(QDialog::Rejected);
            // A close can be refused: when the server rejects the changes, the detail dialog drops
            // them and stays open. The second attempt then has nothing left to send and ends the
            // modal loop, without which abre would not return.
            if (global && global->isVisible())
                global->done(QDialog::Rejected);
        });
        abre();
        EXPECT_TRUE(visto);
    }
    void detalle(const std::function<void(TfEnviosBultos&)>& paso)
    {
        // A command that is refused makes pulsa answer false, so a disabled button is reported
        // apart from a dialog that was not shown.
        conDialogo<TfEnviosBultos>(fEnviosBultos, [this] { EXPECT_TRUE(form()->Comandos().pulsa(u"tbtnDetalleBultos"_s)); }, paso);
    }

    QStringList envios() const
    {
        // One element for each logged call, in the order of the log, so an empty list means that
        // no parcel change was sent.
        QStringList out;
        for (const auto& e : s.server->callLog())
            if (e.method == u"ModificaEnvBultos")
                out.append(e.detail);
        return out;
    }

    // Reads by row index through a const table, so the current record plays no part. The fields of
    // a row are joined with a slash: 001/Nueva for two fields, and 003/ when the second one is
    // empty.
    static QStringList filas(const MemTable& t, const QStringList& campos)
    {
        QStringList out;
        for (int i = 0; i < t.recordCount(); ++i) {
            QStringList valores;
            for (const QString& c : campos)
                valores.append(t.valueAt(i, t.fieldIndex(c)).toString());
            out.append(valores.join(u'/'));
        }
        return out;
    }

    // The order of these two members matters: registrados is built from the client inside s and is
    // destroyed before it.
    OnDemoServer s{tfEnviosBultosSeed()};
    EnviosRegistrados registrados{s.d->client};
};

void tfEnviosBultosBorra(MemTable& t, const QString& bulto)
{
    // Deletion works on the current record, so the parcel is located first. A failed ASSERT
    // returns from this helper alone; the step that called it goes on.
    ASSERT_TRUE(t.locate(u"V_BUL"_s, core::Variant(bulto)));
    t.deleteRecord();
}

} // namespace

// Opens the dialog twice on the same shipment. The first pass changes nothing and must leave the
// log empty, so the entry checked at the end can only come from the second pass.
TEST(TfEnviosBultosTest, ClosingSendsTheDeletionsAndChangesInTheirOrderAndTakesTheNewCounts)
{
    TfEnviosBultosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    MessageBoxRecorder mensajes;
    // Without changes nothing is sent.
    f.detalle([](TfEnviosBultos& w) {
        EXPECT_EQ(w.windowTitle(), u"Detalle de bultos"_s);
        EXPECT_EQ(w.grdEnvBultos->table()->recordCount(), 3);
        // Parcels may be changed and deleted here but not added; the navigator buttons have to
        // agree with these options.
        EXPECT_TRUE(w.grdEnvBultos->options().editing);
        EXPECT_TRUE(w.grdEnvBultos->options().deleting);
        EXPECT_FALSE(w.grdEnvBultos->options().appending);
        EXPECT_FALSE(w.grdEnvBultos->options().inserting);
        // Nor does the navigator offer a new row.
        for (auto b : {widgets::GridNavigator::Insert, widgets::GridNavigator::Append})
            EXPECT_FALSE(w.grdEnvBultos->navigator()->button(b)->isEnabled()) << b;
        EXPECT_TRUE(w.grdEnvBultos->navigator()->button(widgets::GridNavigator::Delete)->isEnabled());
        // Comparing isEditable with the name test checks both sides at once: V_REF and V_OBS must
        // accept typing, and the other listed columns must not.
        for (const QString& campo : {u"V_BUL"_s, u"F_PESO"_s, u"V_REF"_s, u"V_OBS"_s, u"V_CAMPO_1"_s})
            EXPECT_EQ(w.grdEnvBultos->columnByField(campo)->isEditable(), campo == u"V_REF" || campo == u"V_OBS") << campo.toStdString();
        EXPECT_TRUE(w.barmngEnviosBultos->action(u"bbtnCerrar"_s)->isVisible());
    });
    EXPECT_TRUE(f.envios().isEmpty());
    // Closing clears the global pointer, which conDialogo relies on when it looks at the dialog
    // after a step.
    EXPECT_FALSE(fEnviosBultos);

    f.detalle([](TfEnviosBultos& w) {
        MemTable& t = *w.grdEnvBultos->table();
        // The changes are a deletion of 003, an edit of 001 and a deletion of 002. That is neither
        // numeric order nor grouped by kind, so the sent text matches only if the order of the
        // changes is kept.
        tfEnviosBultosBorra(t, u"003"_s);
        ASSERT_TRUE(t.locate(u"V_BUL"_s, core::Variant(u"001"_s)));
        t.edit();
        t.setValue(u"V_REF"_s, u"Nueva"_s);
        t.post();
        tfEnviosBultosBorra(t, u"002"_s);
        // The changes are sent while the dialog closes, so it is hidden on return only because the
        // server took them.
        w.barmngEnviosBultos->action(u"bbtnCerrar"_s)->trigger();
        EXPECT_FALSE(w.isVisible());
    });
    // Parcels are separated by a bar and hold number, reference, note and a deletion mark. A
    // deleted parcel sends empty texts and 1, as in 003;;;1, while the edited one sends its new
    // reference, its unchanged note and 0.
    EXPECT_EQ(f.envios(), QStringList{u"003;;;1|001;Nueva;O001;0|002;;;1"_s});
    const MemTable& e = fcdmMantenimientos->tbEnvios;
    // With one parcel left of three, the package count drops from 2 to 0 and the total from 3 to
    // 1, while the document count stays at 1. The open shipment row takes these values without
    // being reloaded by the test.
    EXPECT_EQ(e.value(u"I_DOC"_s).toInt(), 1);
    EXPECT_EQ(e.value(u"I_PAQ"_s).toInt(), 0);
    EXPECT_EQ(e.value(u"I_BUL"_s).toInt(), 1);
    EXPECT_FALSE(e.hasChanges()) << "the server holds the counts already";
    EXPECT_EQ(mensajes.texts(), QStringList{});
    // What the server now holds.
    f.form()->Bultos().CargaBultosEnvio();
    // The list was loaded again just before, so this compares the server's rows and not the edits
    // made in the dialog.
    EXPECT_EQ(f.filas(fcdmMantenimientos->tbEnvBultos, {u"V_BUL"_s, u"V_REF"_s}), QStringList{u"001/Nueva"_s});
}

TEST(TfEnviosBultosTest, ARefusalDropsTheChangesAndKeepsTheListOpen)
{
    // The demo's shipment is older than the days a deletion is allowed.
    TfEnviosBultosFixture f(u"0000001003"_s);
    ASSERT_TRUE(f.s.loggedIn);
    MessageBoxRecorder mensajes;
    f.detalle([&](TfEnviosBultos& w) {
        MemTable& t = *w.grdEnvBultos->table();
        tfEnviosBultosBorra(t, u"002"_s);
        // This close sends the deletion and gets the refusal, so the dialog must still be visible
        // afterwards.
        w.close();
        EXPECT_TRUE(w.isVisible());
        // Must be an ASSERT, because the next two checks index the first box.
        ASSERT_EQ(mensajes.boxes().size(), 1);
        EXPECT_EQ(mensajes.boxes()[0].title, u"Información"_s);
        EXPECT_EQ(mensajes.boxes()[0].text, u"La fecha está fuera del rango permitido"_s);
        // The deleted 002 is back between its neighbours, which shows that the local deletion was
        // undone and not merely left unsent.
        EXPECT_EQ(f.filas(t, {u"V_BUL"_s}), (QStringList{u"001"_s, u"002"_s, u"003"_s}));
        EXPECT_FALSE(t.hasChanges());
        // Nothing is pending any more, so this close goes through without a call; the log checked
        // below still holds just one entry.
        w.close();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(f.envios(), QStringList{u"002;;;1"_s});
    EXPECT_EQ(fcdmMantenimientos->tbEnvios.value(u"I_BUL"_s).toInt(), 3);
}

TEST(TfEnviosBultosTest, AUserWhoMayNotModifyTheShipmentOnlyReadsTheParcels)
{
    TfEnviosBultosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    testsupport::SesionActivaGuard sesion;
    // Agency 000009 is neither the charge, the origin nor the destination agency of the seeded
    // shipment. The form is already open at this point, so the dialog has to read the session when
    // it opens.
    SesionActiva.CodAgencia = u"000009"_s;
    f.detalle([](TfEnviosBultos& w) {
        EXPECT_FALSE(w.grdEnvBultos->options().editing);
        EXPECT_FALSE(w.grdEnvBultos->options().deleting);
        EXPECT_FALSE(w.grdEnvBultos->navigatorVisible());
    });
    EXPECT_TRUE(f.envios().isEmpty());
}

namespace {

// The editor over tbEnvBultosConsolidar holding these parcel numbers and references.
struct TfEnviosBultosEdFixture : TfEnviosBultosFixture {
    explicit TfEnviosBultosEdFixture(const QList<std::pair<QString, QString>>& bultos)
    {
        // The tests compare the whole table at the end, so it must hold the given parcels and
        // nothing else before the editor opens.
        MemTable& t = fcdmMantenimientos->tbEnvBultosConsolidar;
        t.close();
        DataModules::openLocal(t);
        for (const auto& [bul, ref] : bultos) {
            t.append();
            t.setValue(u"V_BUL"_s, bul);
            t.setValue(u"V_REF"_s, ref);
            t.post();
        }
    }
    bool edita(const std::function<void(TfEnviosBultosEd&)>& paso)
    {
        bool aceptado = false;
        // EditaBultos returns after the dialog closes, so the step has finished by the time
        // aceptado is set. It stays false when the editor was cancelled or had to be closed by
        // conDialogo.
        conDialogo<TfEnviosBultosEd>(fEnviosBultosEd, [&] { aceptado = form()->Bultos().EditaBultos(); }, paso);
        return aceptado;
    }
    static void escribeBulto(TfEnviosBultosEd& w, const QString& texto)
    {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.medbBul->setFocus();
        // Selecting the old text makes the typed number replace it; otherwise a second attempt
        // would add digits to the refused one.
        w.medbBul->selectAll();
        QTest::keyClicks(w.medbBul, texto);
        // The answer is ignored on purpose of the callers' checks: they tell an accepted number by
        // the table being back in Browse.
        w.Comandos().pulsa(u"bbtnAceptar"_s);
    }
    static MemTable& tabla() { return fcdmMantenimientos->tbEnvBultosConsolidar; }
};

} // namespace

TEST(TfEnviosBultosTest, TheEditorPadsTheParcelNumberAndRefusesOneOutOfRange)
{
    TfEnviosBultosEdFixture f({{u"001"_s, u"A"_s}});
    ASSERT_TRUE(f.s.loggedIn);
    // The total of 3 is the upper limit that the cases below depend on.
    ASSERT_EQ(fcdmMantenimientos->tbEnvios.value(u"I_BUL"_s).toInt(), 3);
    MessageBoxRecorder mensajes;
    const QString incorrecto = u"El número de bulto es incorrecto. Debe ser un número de 3 cifras."_s;
    const bool aceptado = f.edita([&](TfEnviosBultosEd& w) {
        EXPECT_EQ(w.windowTitle(), u"Edición de bultos"_s);
        EXPECT_FALSE(w.medbBul->isEnabled());
        // Numpad + on the grid presses "Nuevo".
        QTest::keyClick(w.grdEnvBultos->site(), Qt::Key_Plus, Qt::KeypadModifier);
        ASSERT_EQ(f.tabla().state(), MemTable::State::Insert);
        EXPECT_TRUE(w.medbBul->isEnabled());
        EXPECT_TRUE(w.findChild<QLabel*>(u"lbObs"_s)->isEnabled());
        // While a row is being entered, the dialog's accept button and the grid are off, so the
        // row has to be confirmed or dropped first.
        EXPECT_FALSE(w.bAcepta->isEnabled());
        EXPECT_FALSE(w.grdEnvBultos->isEnabled());
        // The number is padded first and judged afterwards. A typed 7 is stored as 007 and still
        // refused, being above the shipment's 3 parcels; 000 is below the range, and abc ends up
        // as 000 too. A typed 3 becomes 003, the highest number accepted.
        const struct {
            const char* tecleado;
            const char* guardado;
            bool valido;
        } casos[] = {{"7", "007", false}, {"000", "000", false}, {"abc", "000", false}, {"3", "003", true}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.tecleado);
            mensajes.clear();
            f.escribeBulto(w, QString::fromLatin1(c.tecleado));
            EXPECT_EQ(f.tabla().value(u"V_BUL"_s).toString(), QString::fromLatin1(c.guardado));
            EXPECT_EQ(mensajes.texts(), c.valido ? QStringList{} : QStringList{incorrecto});
            // A refused number leaves the table in Insert, so the next case overwrites the same
            // new row. The valid case must therefore stay last, since it posts the row.
            EXPECT_EQ(f.tabla().state() == MemTable::State::Browse, c.valido);
        }
        EXPECT_TRUE(w.bAcepta->isEnabled());
        w.bAcepta->click();
    });
    EXPECT_TRUE(aceptado);
    EXPECT_EQ(f.filas(f.tabla(), {u"V_BUL"_s, u"V_REF"_s}), (QStringList{u"001/A"_s, u"003/"_s}));
}

TEST(TfEnviosBultosTest, TheEditorRefusesRepeatedNumbersAndCancellingPutsBackTheOpeningRows)
{
    TfEnviosBultosEdFixture f({{u"001"_s, u"A"_s}, {u"002"_s, u"B"_s}});
    ASSERT_TRUE(f.s.loggedIn);
    MessageBoxRecorder mensajes(QMessageBox::Yes);
    const bool aceptado = f.edita([&](TfEnviosBultosEd& w) {
        // Both rows numbered 2.
        f.tabla().first();
        QTest::keyClick(w.grdEnvBultos->site(), Qt::Key_Return);
        ASSERT_EQ(f.tabla().state(), MemTable::State::Edit);
        // Row 001 becomes 002, a number within range, so the row itself is accepted. The
        // repetition is noticed later, when the whole list is accepted.
        f.escribeBulto(w, u"2"_s);
        ASSERT_EQ(f.tabla().state(), MemTable::State::Browse);
        w.bAcepta->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(mensajes.texts(), QStringList{u"Hay bultos repetidos o algún número de bulto incorrecto"_s});
        EXPECT_EQ(mensajes.boxes().value(0).title, u"Error"_s);
        EXPECT_TRUE(w.bAcepta->isEnabled());
        // A new row and a deletion, then the close box: "No" stays, "Yes" puts the rows back.
        ASSERT_TRUE(w.Comandos().pulsa(u"bbtnNuevo"_s));
        f.escribeBulto(w, u"3"_s);
        f.tabla().first();
        ASSERT_TRUE(w.Comandos().pulsa(u"bbtnBorrar"_s));
        // Two opening rows plus the new one less the deleted one make two again. The count equals
        // the opening one, so the contents compared at the end are what prove the restoring.
        EXPECT_EQ(f.tabla().recordCount(), 2);
        mensajes.clear();
        // The answer has to be queued before close, because the question is asked inside that
        // call.
        mensajes.queue(QMessageBox::No);
        w.close();
        EXPECT_TRUE(w.isVisible());
        mensajes.queue(QMessageBox::Yes);
        w.close();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(mensajes.texts(), (QStringList{u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s,
                                                  u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s}));
        EXPECT_EQ(mensajes.boxes().value(0).title, u"Confirmación"_s);
    });
    EXPECT_FALSE(aceptado);
    // The renumbering, the new row and the deletion had each been posted, and cancelling the
    // editor still undoes them.
    EXPECT_EQ(f.filas(f.tabla(), {u"V_BUL"_s, u"V_REF"_s}), (QStringList{u"001/A"_s, u"002/B"_s}));
}

TEST(TfEnviosBultosTest, WithoutTheWriteRightTheEditorOnlyBrowses)
{
    TfEnviosBultosEdFixture f({{u"001"_s, u"A"_s}});
    ASSERT_TRUE(f.s.loggedIn);
    MemTable& perfiles = f.s.d->client.tbPerfiles;
    // The right is changed in the client's profile table after the form has opened and before the
    // editor does, so the editor has to look it up by itself.
    ASSERT_TRUE(perfiles.locate(u"V_NOM_MENU"_s, core::Variant(u"bbtnEnviosAge"_s)));
    perfiles.edit();
    perfiles.setValue(u"V_TIPO"_s, u"SL"_s);
    perfiles.post();
    MessageBoxRecorder mensajes(QMessageBox::Yes);
    const bool aceptado = f.edita([&](TfEnviosBultosEd& w) {
        EXPECT_TRUE(w.grdEnvBultos->isEnabled());
        for (const char* b : {"bbtnNuevo", "bbtnEditar", "bbtnBorrar", "bbtnAceptar", "bbtnCancelar"}) {
            SCOPED_TRACE(b);
            EXPECT_FALSE(w.Comandos().pulsa(QString::fromLatin1(b)));
        }
        EXPECT_FALSE(w.bAcepta->isEnabled());
        // The keys press the disabled buttons: nothing happens.
        QTest::keyClick(w.grdEnvBultos->site(), Qt::Key_Plus, Qt::KeypadModifier);
        QTest::keyClick(w.grdEnvBultos->site(), Qt::Key_Delete);
        EXPECT_EQ(f.tabla().state(), MemTable::State::Browse);
        EXPECT_EQ(f.tabla().recordCount(), 1);
        // Even a direct request to accept is turned down and the editor stays open. conDialogo
        // then closes it as rejected, which is why edita answers false.
        w.done(QDialog::Accepted);
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_FALSE(aceptado);
    EXPECT_EQ(f.filas(f.tabla(), {u"V_BUL"_s, u"V_REF"_s}), QStringList{u"001/A"_s});
}
