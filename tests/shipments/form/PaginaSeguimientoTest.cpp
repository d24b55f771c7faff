/*
 * Tests the follow-up page in two ways. The first tests open the whole shipment form on a demo
 * server and check what really reaches the server; the later ones build the page alone on a fake
 * context, where fetches, entry notices and the host's answers are recorded in plain members. In
 * both, an entry moves the remarks table from Browse to Insert or Edit and back, and the buttons,
 * panels and neighbouring tabs are expected to follow that state. Message boxes are answered by a
 * recorder, whose reply is fixed before the button is pressed.
 */
#include "shipments/form/PaginaSeguimiento.h"

#include "data/TfcdmMantenimientos.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/RadioGroup.h"
#include "shipments/form/TfEnvios.h"
#include "tests/shipments/EnviosRegistrados.h"
#include "tests/shipments/form/ContextoPaginaSola.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ReportsSupport.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

#include <functional>

using namespace shipmentstest;
using dataset::MemTable;
using envios::PaginaSeguimiento;

namespace {

// The demo server with the report module, the shipment form open at the demo shipment that fills
// every tab, with the write right.
struct PaginaSeguimientoFixture {
    // The body runs once all the members below are built, so the server and the registered forms
    // exist before the shipment is opened.
    PaginaSeguimientoFixture() { abre(u"0000001003"_s); }
    void abre(const QString& albaran) { AbreEnvio(u"000001"_s, u"000001"_s, albaran, TModoApertura::moaEnvio, u"tsEnvio"_s); }
    TfEnvios& form() const { return *EnviosRegistrados::formulario(); }
    bool pulsa(const char* boton) const { return form().Comandos().pulsa(QString::fromLatin1(boton)); }
    int llamadas(const QString& metodo) const
    {
        int n = 0;
        // Adds one for each logged call whose method matches. Tests compare two readings, because
        // opening the form may already have made calls.
        for (const auto& e : o.server->callLog())
            n += e.method == metodo;
        return n;
    }
    // The follow-up rows of the demo shipment as the server keeps them.
    QStringList seguimientoServidor() const
    {
        MemTable& t = fcdmMantenimientos->tbEnvSeguimiento;
        // Reloads through the page's own loader before reading, so the list reflects what was
        // saved and not what is still being typed. The walk leaves the cursor past the last row,
        // so a test that needs a certain row has to move to it afterwards.
        form().Seguimiento().CargaSeguimientoEnvio();
        QStringList r;
        for (t.first(); !t.eof(); t.next())
            r.append(t.value(u"T_OBS"_s).toString() + (t.value(u"B_GRAVE"_s).toBool() ? u" (grave)"_s : QString()));
        return r;
    }
    bool habilitado(const char* boton) const { return form().Boton(QString::fromLatin1(boton))->isEnabled(); }

    testsupport::SesionActivaGuard sesion;
    reportstest::ReportsOnDemoServer o;
    // Uses the client owned by o, so it must be declared after it: members are built in this order
    // and destroyed in reverse.
    EnviosRegistrados registrados{o.m->client};
};

} // namespace

TEST(PaginaSeguimiento, AFollowUpRowIsAddedAndEditedInPlaceAndSavedByGrabar)
{
    PaginaSeguimientoFixture f;
    TfEnvios& form = f.form();
    // The page has to be the current tab, since a widget on a hidden tab cannot take the focus the
    // memo needs further down.
    form.pcGeneral->setCurrentWidget(form.Pestana(u"tsSeguimiento"_s));
    const QStringList antes = f.seguimientoServidor();
    ASSERT_TRUE(f.habilitado("tbtnNuevoSeguimiento"));

    ASSERT_TRUE(f.pulsa("tbtnNuevoSeguimiento"));
    MemTable& seg = fcdmMantenimientos->tbEnvSeguimiento;
    EXPECT_EQ(seg.state(), MemTable::State::Insert);
    EXPECT_TRUE(f.habilitado("tbtnGrabarSeguimiento"));
    EXPECT_FALSE(f.habilitado("tbtnNuevoSeguimiento"));
    // An entry in progress locks the other tabs, here the one with the states.
    EXPECT_FALSE(form.pcGeneral->isTabEnabled(form.pcGeneral->indexOf(form.Pestana(u"tsEstados"_s))));
    auto* memo = form.findChild<widgets::Memo*>(u"mdbObsSeg"_s);
    auto* grave = form.findChild<widgets::CheckBox*>(u"chbdbGrave"_s);
    ASSERT_TRUE(memo && grave);
    EXPECT_TRUE(memo->isEnabled());
    form.activateWindow();
    // hasFocus is true only in the active window, and activation arrives asynchronously from the
    // window system, so the test waits for it before focusing the memo.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    memo->setFocus();
    ASSERT_TRUE(memo->hasFocus());
    memo->setPlainText(u"Llamar al destinatario"_s);
    grave->setChecked(true);
    // Nothing moves the focus out of the memo first, so the typed text has to reach the row
    // through the save itself.
    ASSERT_TRUE(f.pulsa("tbtnGrabarSeguimiento"));
    EXPECT_EQ(seg.state(), MemTable::State::Browse);
    EXPECT_TRUE(f.habilitado("tbtnNuevoSeguimiento"));
    EXPECT_FALSE(f.habilitado("tbtnGrabarSeguimiento"));
    QStringList despues = f.seguimientoServidor();
    // Exactly one more row than before, read back from the server. The next check looks for the
    // text together with its "(grave)" mark, so both the memo and the check box must have been
    // saved.
    EXPECT_EQ(despues.size(), antes.size() + 1);
    EXPECT_TRUE(despues.contains(u"Llamar al destinatario (grave)"_s)) << despues.join(u'|').toStdString();

    // "Editar" and "Cancelar": the change goes nowhere.
    form.Boton(u"tbtnEditarSeguimiento"_s)->setVisible(true);
    ASSERT_TRUE(f.pulsa("tbtnEditarSeguimiento"));
    EXPECT_EQ(seg.state(), MemTable::State::Edit);
    // Writes straight to the table and not through the memo; for this part it only matters that
    // the row holds a change to be dropped.
    seg.setValue(u"T_OBS"_s, u"Otra cosa"_s);
    ASSERT_TRUE(f.pulsa("tbtnCancelarSeguimiento"));
    EXPECT_EQ(seg.state(), MemTable::State::Browse);
    EXPECT_TRUE(f.habilitado("tbtnNuevoSeguimiento"));
    // Compares with the list read after the save, so the discarded text must not have replaced any
    // saved remark.
    EXPECT_EQ(f.seguimientoServidor(), despues);
}

TEST(PaginaSeguimiento, ARefusedSaveKeepsEditingAndBorrarOfAnUnsavedRowOnlyCancelsIt)
{
    PaginaSeguimientoFixture f;
    // Answers Yes to every box, so any question asked on the way lets the test go on, while the
    // texts remain available for checking.
    MessageBoxRecorder cajas(QMessageBox::Yes);
    TfEnvios& form = f.form();
    form.pcGeneral->setCurrentWidget(form.Pestana(u"tsSeguimiento"_s));
    const QStringList antes = f.seguimientoServidor();
    MemTable& seg = fcdmMantenimientos->tbEnvSeguimiento;

    ASSERT_TRUE(f.pulsa("tbtnNuevoSeguimiento"));
    seg.setValue(u"T_OBS"_s, u"De otro envío"_s);
    // A shipment the session does not see: the server refuses the row.
    seg.setValue(u"V_ALBARAN"_s, u"0000009999"_s);
    ASSERT_TRUE(f.pulsa("tbtnGrabarSeguimiento"));
    EXPECT_FALSE(cajas.texts().isEmpty()) << "GrabaTabla says why";
    EXPECT_TRUE(f.habilitado("tbtnGrabarSeguimiento")) << "the tab stays in editing";
    EXPECT_FALSE(f.habilitado("tbtnNuevoSeguimiento"));
    ASSERT_TRUE(f.pulsa("tbtnCancelarSeguimiento"));
    // Neither the refused row nor any trace of it is on the server after cancelling.
    EXPECT_EQ(f.seguimientoServidor(), antes);

    // "Borrar" while a new row is being typed: the insertion goes, nothing is sent.
    ASSERT_TRUE(f.pulsa("tbtnNuevoSeguimiento"));
    form.Boton(u"tbtnBorrarSeguimiento"_s)->setVisible(true);
    // The button is forced on because the page disables it during an entry; the test is after what
    // its handler does with an unsaved row.
    form.Boton(u"tbtnBorrarSeguimiento"_s)->setEnabled(true);
    // Taken just before the press, so the later comparison counts only the calls made by Borrar.
    // The refused save above has its own calls in the log.
    const int envios = f.llamadas(u"UpdateData"_s);
    cajas.clear();
    ASSERT_TRUE(f.pulsa("tbtnBorrarSeguimiento"));
    EXPECT_EQ(cajas.texts(), QStringList{u"¿Desea eliminar el registro activo?"_s});
    EXPECT_EQ(cajas.boxes().value(0).title, u"Confirmación"_s);
    EXPECT_EQ(seg.state(), MemTable::State::Browse);
    // Back to the number of saved rows: the cancelled insertion takes no saved row with it.
    EXPECT_EQ(seg.recordCount(), antes.size());
    EXPECT_EQ(f.llamadas(u"UpdateData"_s), envios);

    // A saved row is deleted on the server.
    ASSERT_FALSE(antes.isEmpty());
    // Deletes the first row on purpose, so that the expected list is the old one without its first
    // element: with three remarks, the second and third would remain.
    seg.first();
    ASSERT_TRUE(f.pulsa("tbtnBorrarSeguimiento"));
    EXPECT_EQ(f.seguimientoServidor(), antes.mid(1));
}

TEST(PaginaSeguimiento, TheReloadsRunTheirTabsLoadersAndACancelledShipmentDisablesThem)
{
    PaginaSeguimientoFixture f;
    TfEnvios& form = f.form();
    struct Caso {
        const char* boton;
        MemTable* tabla;
    };
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    for (const Caso& c : {Caso{"tbtnRefrescarMensajes", &m.tbMensajesEnvio}, Caso{"tbtnRefrescarTrazResLec", &m.tbEnvTrazResLec},
                          Caso{"tbtnRefrescarTrazRepResLec", &m.tbEnvTrazRepResLec}, Caso{"tbtnRefrescarSeguimiento", &m.tbEnvSeguimiento}}) {
        SCOPED_TRACE(c.boton);
        // Closing the table first makes the two checks after the press meaningful: rows found
        // there can only come from the reload.
        c.tabla->close();
        ASSERT_TRUE(f.pulsa(c.boton));
        EXPECT_TRUE(c.tabla->isActive());
        EXPECT_FALSE(c.tabla->isEmpty());
    }
    // Cancelled mode must switch off the reloads, the prints, the message and the new remark
    // alike, and leaving the mode must bring them back, which the last line samples with one print
    // button.
    form.MarcaEnvioAnulado(true);
    for (const char* b : {"tbtnRefrescarMensajes", "tbtnRefrescarTrazResLec", "tbtnImprTrazResLec", "tbtnRefrescarTrazRepResLec",
                          "tbtnImprTrazRepResLec", "tbtnGeneraMensaje", "tbtnNuevoSeguimiento"})
        EXPECT_FALSE(f.habilitado(b)) << b;
    form.MarcaEnvioAnulado(false);
    EXPECT_TRUE(f.habilitado("tbtnImprTrazResLec"));
}

namespace {

// The follow-up page alone on a fake context: the shown shipment with both rights, and the
// entries of the form's header and other sheets it asks for noted.
struct SeguimientoSolo : ContextoPaginaSola {
    // With conEnvio false no shipment is shown, which is how the tests reach the page's behaviour
    // when there is nothing to load remarks for.
    explicit SeguimientoSolo(bool conEnvio = true)
    {
        if (conEnvio)
            muestraEnvio();
        envio.setPermisos(true, true, false);
        // The first callback is told when an entry starts (true) or ends (false). The second
        // answers whether the user has already agreed to lose the changes, and reads the member on
        // each call, so a test may change it after the page is built.
        pagina = crea<PaginaSeguimiento>(PaginaSeguimiento::Contexto{[this](bool e) { ediciones.append(e); }, [this] { return confirmado; }});
        // "Editar" and "Borrar" are hidden, and a hidden action reads as disabled: shown, their
        // rules can be read.
        for (const char16_t* b : {PaginaSeguimiento::Editar, PaginaSeguimiento::Borrar})
            pagina->Boton(QString::fromUtf16(b))->setVisible(true);
    }

    MemTable& seguimiento() { return dm.mantenimientos.tbEnvSeguimiento; }
    // Two remarks of the shown shipment.
    void remarks()
    {
        // Both rows share the shipment key and differ in I_ID, so they are two remarks of one
        // shipment. The second, "Portal cerrado", is the one that last() reaches.
        const auto fila = [](int id, const QString& obs) {
            return dataset::FieldValues{{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000002"_s},
                                        {u"V_ALBARAN"_s, u"0000000007"_s},   {u"I_ID"_s, id},
                                        {u"T_OBS"_s, obs},                   {u"B_GRAVE"_s, false}};
        };
        DataModules::openLocal(seguimiento(), {fila(1, u"Llamar antes"_s), fila(2, u"Portal cerrado"_s)});
        // As a fetch leaves them: nothing waits to be sent.
        seguimiento().clearChanges();
    }
    bool pulsa(const char16_t* boton) { return comandos.pulsa(QString::fromUtf16(boton)); }
    bool habilitado(const char16_t* boton) const { return pagina->Boton(QString::fromUtf16(boton))->isEnabled(); }
    bool panel(const char16_t* nombre) const { return pagina->findChild<QWidget*>(QString::fromUtf16(nombre))->isEnabled(); }

    PaginaSeguimiento* pagina = nullptr;
    // The notices in the order they came, so a test can check the sequence and not only the final
    // state.
    QList<bool> ediciones;
    // True plays a host that already asked for confirmation while closing.
    bool confirmado = false;
};

} // namespace

TEST(PaginaSeguimiento, ItsButtonsFollowTheRightsTheCancelledModeAndTheEntryWithoutTheForm)
{
    using P = PaginaSeguimiento;
    // The rows follow four rules. Cancelled mode turns everything off; otherwise Nuevo needs the
    // follow-up right, Borrar the editing right, Editar the editing right and a remark to edit,
    // and Refrescar needs nothing more. So with the editing right alone and remarks shown, only
    // Nuevo is off.
    const struct {
        const char* what;
        bool edicion, seguimiento, anulado, filas;
        bool nuevo, editar, borrar, refrescar;
    } casos[] = {
        {"both rights, remarks shown", true, true, false, true, true, true, true, true},
        {"both rights, no remarks", true, true, false, false, true, false, true, true},
        {"the follow-up right alone", false, true, false, true, true, false, false, true},
        {"the editing right alone", true, false, false, true, false, true, true, true},
        {"a cancelled shipment", true, true, true, true, false, false, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        SeguimientoSolo p;
        if (c.filas)
            p.remarks();
        else
            DataModules::openLocal(p.seguimiento());
        // The order is editing right, then follow-up right, which matters because the third and
        // fourth cases differ in nothing else.
        p.envio.setPermisos(c.edicion, c.seguimiento, false);
        p.envio.setAnulado(c.anulado);
        // The same four expectations are checked three times, on entering the mode, out of an
        // entry and after one, since an entry must restore exactly the states it found.
        const auto comprueba = [&](const char* paso) {
            SCOPED_TRACE(paso);
            EXPECT_EQ(p.habilitado(P::Nuevo), c.nuevo);
            EXPECT_EQ(p.habilitado(P::Editar), c.editar);
            EXPECT_EQ(p.habilitado(P::Borrar), c.borrar);
            EXPECT_EQ(p.habilitado(P::Refrescar), c.refrescar);
        };
        p.pagina->MarcaAnulado(c.anulado);
        comprueba("cancelled mode");
        p.pagina->ActivaEdicionSeguimiento(false);
        comprueba("out of an entry");
        EXPECT_FALSE(p.habilitado(P::Grabar));
        EXPECT_FALSE(p.habilitado(P::Cancelar));
        EXPECT_TRUE(p.panel(P::PanelRejilla));
        EXPECT_FALSE(p.panel(P::PanelDatos));

        // During an entry only its own Grabar and Cancelar, and the panel of its fields.
        if (!p.seguimiento().isActive())
            DataModules::openLocal(p.seguimiento());
        // The row is inserted before the page is told, so the page switches to editing with the
        // table already in Insert.
        p.seguimiento().append();
        p.pagina->ActivaEdicionSeguimiento(true);
        for (const char16_t* b : {P::Nuevo, P::Editar, P::Borrar, P::Refrescar})
            EXPECT_FALSE(p.habilitado(b)) << QString::fromUtf16(b).toStdString();
        // Holds in every case, including the cancelled shipment and the missing rights: once an
        // entry is open, the rules for starting one no longer count.
        EXPECT_TRUE(p.habilitado(P::Grabar));
        EXPECT_TRUE(p.habilitado(P::Cancelar));
        EXPECT_FALSE(p.panel(P::PanelRejilla));
        EXPECT_TRUE(p.panel(P::PanelDatos));
        // The false comes from the first ActivaEdicionSeguimiento and the true from the second;
        // MarcaAnulado adds no notice of its own.
        EXPECT_EQ(p.ediciones, (QList<bool>{false, true})) << "the form's header and other sheets follow";
        p.seguimiento().cancel();
        p.pagina->ActivaEdicionSeguimiento(false);
        comprueba("after the entry");

        // "Editar" follows the current remark: not while it is edited, not once the remarks close.
        if (!c.editar)
            continue;
        // Only the table changes state here and no page method is called, so the page has to
        // notice the change by itself. The same goes for the cancel and the close below.
        p.seguimiento().edit();
        EXPECT_FALSE(p.habilitado(P::Editar));
        p.seguimiento().cancel();
        EXPECT_TRUE(p.habilitado(P::Editar));
        p.seguimiento().close();
        EXPECT_FALSE(p.habilitado(P::Editar));
    }
}

TEST(PaginaSeguimiento, NuevoFetchesClosedRemarksFirstAndCancelarOrBorrarDropTheNewRowWithoutTheForm)
{
    using P = PaginaSeguimiento;
    // Borrar always asks, so its answer decides whether the row goes. Cancelar on an untouched row
    // asks nothing, so its Yes is never used.
    const struct {
        const char* what;
        const char16_t* boton;
        QMessageBox::StandardButton respuesta;
        QStringList preguntas;
        bool descartada;
    } casos[] = {
        {"Cancelar, nothing typed", P::Cancelar, QMessageBox::Yes, {}, true},
        {"Borrar, Yes", P::Borrar, QMessageBox::Yes, {u"¿Desea eliminar el registro activo?"_s}, true},
        {"Borrar, No", P::Borrar, QMessageBox::No, {u"¿Desea eliminar el registro activo?"_s}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        SeguimientoSolo p;
        MessageBoxRecorder cajas(c.respuesta);
        // Settles the button states, so that Nuevo can be pressed.
        p.pagina->MarcaAnulado(false);
        ASSERT_FALSE(p.seguimiento().isActive());
        ASSERT_TRUE(p.pulsa(P::Nuevo));
        EXPECT_EQ(p.peticiones, QStringList{u"tbEnvSeguimiento"_s}) << "the closed remarks are fetched before the new row";
        EXPECT_EQ(p.seguimiento().state(), MemTable::State::Insert);
        EXPECT_EQ(p.ediciones, QList<bool>{true});
        // The entry's start is taken once the event loop runs again.
        QCoreApplication::processEvents();
        // A new row may be dropped by Borrar too, while its rule shows it.
        p.pagina->Boton(QString::fromUtf16(P::Borrar))->setEnabled(true);
        ASSERT_TRUE(p.pulsa(c.boton));
        EXPECT_EQ(cajas.texts(), c.preguntas);
        EXPECT_EQ(p.seguimiento().state(), c.descartada ? MemTable::State::Browse : MemTable::State::Insert);
        // Zero also when the answer was No: a row still in Insert is not counted until it is
        // posted.
        EXPECT_EQ(p.seguimiento().recordCount(), 0);
        EXPECT_FALSE(p.seguimiento().hasChanges()) << "nothing waits to be sent";
        // The only request is the one Nuevo made; dropping the row does not fetch the remarks
        // again.
        EXPECT_EQ(p.peticiones.size(), 1);
    }
}

TEST(PaginaSeguimiento, CancelarAsksOnlyWhenTheRemarkChangedAndTheCloseHadNotAskedWithoutTheForm)
{
    using P = PaginaSeguimiento;
    // A question is expected only if the remark changed and the host had not asked already. The
    // entry is dropped when there was no question or the answer was Yes. The cases without a
    // question answer No, so an unwanted box would show up as an entry that was kept.
    const struct {
        const char* what;
        bool cambia, confirmado;
        QMessageBox::StandardButton respuesta;
        bool pregunta, descartada;
    } casos[] = {
        {"nothing changed", false, false, QMessageBox::No, false, true},
        {"changed, Yes", true, false, QMessageBox::Yes, true, true},
        {"changed, No", true, false, QMessageBox::No, true, false},
        {"changed, the close asked already", true, true, QMessageBox::No, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        SeguimientoSolo p;
        p.remarks();
        p.pagina->MarcaAnulado(false);
        MessageBoxRecorder cajas(c.respuesta);
        // Moves to the second remark, "Portal cerrado", whose text is the one expected back after
        // a discard.
        p.seguimiento().last();
        ASSERT_TRUE(p.pulsa(P::Editar));
        ASSERT_EQ(p.seguimiento().state(), MemTable::State::Edit);
        QCoreApplication::processEvents();
        // Right after the starting values are taken, opening the entry must not itself count as a
        // change.
        EXPECT_FALSE(p.pagina->Inicial().cambiados());
        if (c.cambia)
            p.seguimiento().setValue(u"T_OBS"_s, u"Otra cosa"_s);
        EXPECT_EQ(p.pagina->Inicial().cambiados(), c.cambia) << "the host asks the same values on closing";
        // Set after the change and just before Cancelar, which has to ask the host at that point
        // and not rely on an earlier answer.
        p.confirmado = c.confirmado;
        ASSERT_TRUE(p.pulsa(P::Cancelar));
        EXPECT_EQ(cajas.texts(), c.pregunta ? QStringList{u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s} : QStringList{});
        EXPECT_EQ(p.seguimiento().state(), c.descartada ? MemTable::State::Browse : MemTable::State::Edit);
        // After a No the user goes on typing, so Grabar must remain available; after a discard it
        // must be off.
        EXPECT_EQ(p.habilitado(P::Grabar), !c.descartada) << "a kept entry stays in editing";
        if (c.descartada) {
            EXPECT_EQ(p.seguimiento().value(u"T_OBS"_s).toString(), u"Portal cerrado"_s);
            // The starting values must not outlive the entry, or a later close of the host would
            // report changes that are already gone.
            EXPECT_FALSE(p.pagina->Inicial().cambiados()) << "the entry is over";
        }
    }
}

TEST(PaginaSeguimiento, ShownWithItsRemarksClosedItFetchesThemOnceAlsoForACancelledShipmentWithoutTheForm)
{
    SeguimientoSolo p;
    p.pagina->Muestra();
    EXPECT_EQ(p.peticiones, QStringList{u"tbEnvSeguimiento"_s});
    // Showing the page again finds the table open, so the count stays at one.
    p.pagina->Muestra();
    EXPECT_EQ(p.peticiones.size(), 1) << "open remarks are not fetched again";
    p.pagina->MarcaAnulado(false);
    // Unlike showing the page, Refrescar fetches even when the remarks are open, which makes the
    // second request.
    EXPECT_TRUE(p.pulsa(PaginaSeguimiento::Refrescar));
    EXPECT_EQ(p.peticiones.size(), 2);
    p.seguimiento().close();
    // Cancelled mode disables Refrescar but does not stop the page from loading: with the table
    // closed again, showing it makes the third request.
    p.envio.setAnulado(true);
    p.pagina->Muestra();
    EXPECT_EQ(p.peticiones.size(), 3) << "a cancelled shipment's remarks are shown too";

    SeguimientoSolo sinEnvio(false);
    // With no shipment shown, the loader must return without a request and without opening the
    // table.
    sinEnvio.pagina->CargaSeguimientoEnvio();
    EXPECT_TRUE(sinEnvio.peticiones.isEmpty());
    EXPECT_FALSE(sinEnvio.seguimiento().isActive()) << "without a shipment its remarks stay closed";
}

TEST(PaginaSeguimiento, TheTabShowsForAnAdministratorTheChargeBranchOrTheProfilesOptionWithoutTheForm)
{
    // Any one of three things shows the tab: an administrator, the branch the shipment is charged
    // to, or a customer login. The fourth case has the same session as the second but no shipment,
    // so there is no charge branch to match and the tab stays hidden.
    const struct {
        const char* what;
        quint8 login;
        const char16_t *tipoUsuario, *agencia;
        bool envio, visible;
    } casos[] = {
        {"a branch administrator", LoginKind::Branch, u"3", u"000009", true, true},
        {"the charge branch", LoginKind::Branch, u"1", u"000001", true, true},
        {"another branch", LoginKind::Branch, u"1", u"000009", true, false},
        {"a branch user, no shipment shown", LoginKind::Branch, u"1", u"000001", false, false},
        {"a customer", LoginKind::Customer, u"1", u"000009", true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        SeguimientoSolo p(c.envio);
        SesionActiva.TipoLogin = c.login;
        SesionActiva.TipoUsuario = QString::fromUtf16(c.tipoUsuario);
        SesionActiva.CodAgencia = QString::fromUtf16(c.agencia);
        // Starts from the opposite of the expected result, so that a step which did nothing could
        // not pass. It also lets the call with false show that it leaves the tab as it was.
        p.pagina->setVisibleEnPaginas(!c.visible);
        p.pagina->PasoMostrar(false);
        EXPECT_EQ(p.pagina->VisibleEnPaginas(), !c.visible) << "a session without a profile leaves it";
        p.pagina->PasoMostrar(true);
        EXPECT_EQ(p.pagina->VisibleEnPaginas(), c.visible);
    }
    // The option can be on, off or absent from the profile, and absent must count as off. The
    // trace prints the absent case as -1.
    for (const std::optional<bool> opcion : {std::optional(true), std::optional(false), std::optional<bool>()}) {
        SCOPED_TRACE(opcion.has_value() ? int(*opcion) : -1);
        SeguimientoSolo p;
        p.pagina->setVisibleEnPaginas(!opcion.value_or(false));
        // Only "PesSeg" gets an answer, so a page that asked for another name would receive no
        // value and the case with the option on would fail.
        p.pagina->PasoPerfil([opcion](const QString& nombre) { return nombre == u"PesSeg" ? opcion : std::nullopt; });
        EXPECT_EQ(p.pagina->VisibleEnPaginas(), opcion.value_or(false));
    }
}
