/*
 * Exercises the charges page of the pickup form, first alone over tables filled in memory and then
 * inside the demo form, whose deletes reach a server. The tests set the rights and the session,
 * show a pickup, open the charges and call HabilitaBotones; then they read a rule by its button's
 * name, look at the action, or press it through the commands object. SesionActiva is shared by all
 * of them, so the tests that set it hold a guard. MessageBoxRecorder answers the questions with
 * the button it is given, so a test can tell a question not asked from one answered No.
 */
#include "pickups/form/PaginaCargos.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/ComandosFormulario.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "tests/pickups/ContextoRecogidaSinHost.h"
#include "tests/pickups/RecogidasEnDemo.h"
#include "tests/support/DialogoRegistrado.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtGui/QAction>
#include <QtWidgets/QDialog>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using recogidas::PaginaCargos;
using shipmentstest::DialogoRegistrado;

namespace {

// The charges page alone over a shown pickup of kind tipoRec charged to 000001, with the charges
// supported by the branches given (the first current), and 000001 of regional centre CR0001.
struct CargosSola : ContextoRecogidaSinHost {
    // Crea receives the same comandos object that the tests later press by name, so a press
    // travels the form's command path rather than calling the page directly.
    CargosSola()
    {
        pagina = new PaginaCargos(contexto, &paginas);
        pagina->AnadeA(paginas);
        pagina->Crea(comandos);
    }
    // Puts everything the button rules read in place before asking for them: the rights, the
    // pickup, its branch and the charges. The charges get the codes C0, C1 and so on in the order
    // of soportes, and an empty list opens the table with no rows.
    void muestraConCargos(const QString& tipoRec, const QStringList& soportes, bool escritura)
    {
        recogida.setPermisos(escritura, false);
        muestra({{u"V_COD"_s, u"0000000802"_s}, {u"V_TIPO_REC"_s, tipoRec}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}});
        MemTable& agencias = dm.consultas.tbConsAgencias;
        // Gives the pickup's charged branch its regional centre, which the type 2 cases set
        // against the centre in the session.
        DataModules::openLocal(agencias, {{{u"V_COD"_s, u"000001"_s}, {u"V_COD_CR"_s, u"CR0001"_s}}});
        QList<dataset::FieldValues> filas;
        for (int i = 0; i < soportes.size(); ++i)
            filas.append({{u"V_COD"_s, u"C%1"_s.arg(i)}, {u"V_COD_AGE_SOP"_s, soportes[i]}, {u"V_COD_AGE_CARGA"_s, u"000001"_s}});
        MemTable& cargos = dm.mantenimientos.tbCargosRec;
        DataModules::openLocal(cargos, filas);
        // The rule for deleting one charge looks at the current row, so the cursor is placed on C0
        // explicitly.
        cargos.first();
        // Comes last because the rules must be worked out with the rights, the pickup and the
        // current charge already there.
        pagina->HabilitaBotones();
    }
    PaginaCargos* pagina = nullptr;
};

} // namespace

// Runs one table of users and charges through the page. The expected values take 000001 as the
// user's own branch: type 1 deletes what that branch supports, type 2 deletes on a regional pickup
// of its centre, and type 3 deletes whatever the branch.
TEST(PaginaCargosRecogida, TheChargeButtonsFollowTheRightTheUserTypeAndTheSupportingBranches)
{
    const testsupport::SesionActivaGuard sesion;
    // The field w is the writing right; the last three are the expected rules for editing,
    // deleting the current charge and deleting them all.
    struct Caso {
        const char* nombre;
        const char16_t *tipoUsuario, *centro, *tipoRec;
        QStringList soportes;
        bool w, editar, borrar, borrarTodos;
    };
    // With supports 000001 and 000002 the current charge C0 is the user's own, so it may be
    // deleted, but C1 is not, so deleting all is refused. Swapped, both deletes are refused,
    // because C0 now belongs to the other branch. Editing stays allowed without the writing right
    // and goes off just when there is no charge.
    const Caso casos[] = {
        {"type 1, its own charges", u"1", u"CR0001", u"N", {u"000001"_s, u"000001"_s}, true, true, true, true},
        {"type 1, the current one its own, another not", u"1", u"CR0001", u"N", {u"000001"_s, u"000002"_s}, true, true, true, false},
        {"type 1, the current one supported by another branch", u"1", u"CR0001", u"N", {u"000002"_s, u"000001"_s}, true, true, false, false},
        {"type 1 without the writing right", u"1", u"CR0001", u"N", {u"000001"_s}, false, true, false, false},
        {"type 2, a regional pickup of its centre", u"2", u"CR0001", u"R", {u"000002"_s}, true, true, true, true},
        {"type 2, a national pickup", u"2", u"CR0001", u"N", {u"000002"_s}, true, true, false, false},
        {"type 2 of another centre", u"2", u"CR0009", u"R", {u"000002"_s}, true, true, false, false},
        {"type 3, any charge", u"3", u"CR0001", u"N", {u"000009"_s, u"000002"_s}, true, true, true, true},
        {"no charges", u"3", u"CR0001", u"N", {}, true, false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new page for each case, so no rule or row is carried over from the case before.
        CargosSola p;
        SesionActiva.TipoUsuario = QString::fromUtf16(c.tipoUsuario);
        SesionActiva.CodCentroRegional = QString::fromUtf16(c.centro);
        p.muestraConCargos(QString::fromUtf16(c.tipoRec), c.soportes, c.w);
        // Regla gives an optional, so a button without a rule would not pass for one whose rule is
        // false. A new charge is allowed in every case of the table, even without the writing
        // right.
        EXPECT_EQ(p.pagina->Regla(u"tbtnNuevoCargo"_s), std::optional(true));
        EXPECT_EQ(p.pagina->Regla(u"tbtnEditarCargo"_s), std::optional(c.editar));
        EXPECT_EQ(p.pagina->Regla(u"tbtnBorrarCargo"_s), std::optional(c.borrar));
        EXPECT_EQ(p.pagina->Regla(u"tbtnBorrarTodosCargo"_s), std::optional(c.borrarTodos));
        // The action itself is checked for the two deletes alone: new and edit also depend on the
        // charge form being registered, which is the subject of the next test.
        EXPECT_EQ(p.pagina->Boton(u"tbtnBorrarCargo"_s)->isEnabled(), c.borrar);
        EXPECT_EQ(p.pagina->Boton(u"tbtnBorrarTodosCargo"_s)->isEnabled(), c.borrarTodos);
    }
    // Here muestra is never called, so the rules are asked for with no pickup, and even the new
    // charge is refused.
    CargosSola sinRecogida;
    sinRecogida.pagina->HabilitaBotones();
    EXPECT_EQ(sinRecogida.pagina->Regla(u"tbtnNuevoCargo"_s), std::optional(false));
}

// Goes from a page with no charge form to one with it, then checks what the form is given on
// insertion and on edition, and last that a charge of another branch is stopped at the press.
TEST(PaginaCargosRecogida, TheChargeFormOpensOnlyOnceRegisteredWithThePickupAndTheChargeAndAForeignChargeIsRefused)
{
    const testsupport::SesionActivaGuard sesion;
    DialogoRegistrado::limpia();
    {
        // This page lives in its own block and is gone before the form is registered; the second
        // page is built after that, so its buttons start with the form available.
        CargosSola p;
        p.muestraConCargos(u"N"_s, {u"000001"_s}, true);
        EXPECT_FALSE(p.pagina->Boton(u"tbtnNuevoCargo"_s)->isEnabled()) << "nobody registers the charge form";
        EXPECT_FALSE(p.pagina->Boton(u"tbtnEditarCargo"_s)->isEnabled());
        EXPECT_FALSE(p.comandos.pulsa(u"tbtnNuevoCargo"_s));
        EXPECT_FALSE(p.comandos.pulsa(u"tbtnEditarCargo"_s));
    }
    // Kept in a local until the test ends, so the registration object outlives both the page and
    // the presses below.
    const core::Registration registro = DialogoRegistrado::registra(u"TfCargos"_s);
    CargosSola p;
    p.muestraConCargos(u"N"_s, {u"000001"_s, u"000002"_s}, true);
    ASSERT_TRUE(p.pagina->Boton(u"tbtnNuevoCargo"_s)->isEnabled());
    EXPECT_TRUE(p.comandos.pulsa(u"tbtnNuevoCargo"_s));
    // Goes back to C0 so that the edit has a known charge, whatever the insertion did to the
    // cursor.
    p.dm.mantenimientos.tbCargosRec.first();
    EXPECT_TRUE(p.comandos.pulsa(u"tbtnEditarCargo"_s));
    // An ASSERT, because both entries are indexed right below.
    ASSERT_EQ(DialogoRegistrado::vistas.size(), 2);
    // This reference and the next point into the list of views, so they are read before another
    // press, which could append to the list and move its elements.
    const DialogoRegistrado::Vista& nuevo = DialogoRegistrado::vistas[0];
    EXPECT_EQ(nuevo.modoCargos, std::optional(TModoAperturaCargos::moacInsercion));
    EXPECT_EQ(nuevo.modal, std::optional(true));
    EXPECT_EQ(nuevo.recogida, u"0000000802"_s);
    EXPECT_EQ(nuevo.tablaRecogida, &p.recogida.Recogidas()) << "the pickup's row, for the relation of its branches";
    EXPECT_TRUE(nuevo.codCargo.isEmpty());
    const DialogoRegistrado::Vista& edicion = DialogoRegistrado::vistas[1];
    EXPECT_EQ(edicion.modoCargos, std::optional(TModoAperturaCargos::moacEdicion));
    EXPECT_EQ(edicion.codCargo, u"C0"_s);
    // Compares addresses: the form must receive the very table of the page's pickup, not another
    // one with equal rows.
    EXPECT_EQ(edicion.tablaRecogida, &p.recogida.Recogidas());
    EXPECT_EQ(edicion.ageSop, u"000001"_s);
    EXPECT_TRUE(edicion.barOtrosOculta);
    // The second charge is supported by another branch: a type 1 user may not edit it.
    MessageBoxRecorder cajas;
    p.dm.mantenimientos.tbCargosRec.last();
    // The press is accepted, so the button is enabled even on a foreign charge; the refusal comes
    // from the handler, as a box and no third view.
    EXPECT_TRUE(p.comandos.pulsa(u"tbtnEditarCargo"_s));
    EXPECT_EQ(DialogoRegistrado::vistas.size(), 2);
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].title, u"Error"_s);
    EXPECT_EQ(cajas.boxes()[0].text, u"No tiene permisos para realizar esta acción."_s);
    // The views are static and would otherwise still be there for a later test that counts them.
    DialogoRegistrado::limpia();
}

// Presses each delete button with one obstacle at a time, either the hidden action or the missing
// right, so that a failure points to its cause.
TEST(PaginaCargosRecogida, AHiddenOrDisabledDeleteAsksNothingAndDeletesNothing)
{
    const testsupport::SesionActivaGuard sesion;
    for (const char* boton : {"tbtnBorrarCargo", "tbtnBorrarTodosCargo"})
        for (const bool oculto : {true, false}) {
            SCOPED_TRACE(std::string(boton) + (oculto ? " hidden" : " without the writing right"));
            CargosSola p;
            // Type 3 may delete any charge, so the branch rule cannot be what stops the press.
            SesionActiva.TipoUsuario = u"3"_s;
            // The flag oculto doubles as the writing right: the hidden case has the right, and the
            // visible case lacks it.
            p.muestraConCargos(u"N"_s, {u"000001"_s}, oculto);
            QAction* accion = p.pagina->Boton(QString::fromLatin1(boton));
            if (oculto)
                accion->setVisible(false);
            // The answer is Yes so that a question wrongly asked would go on to delete the row and
            // show in the count as well.
            MessageBoxRecorder cajas(QMessageBox::Yes);
            EXPECT_FALSE(p.comandos.pulsa(QString::fromLatin1(boton)));
            EXPECT_TRUE(cajas.boxes().isEmpty());
            EXPECT_EQ(p.dm.mantenimientos.tbCargosRec.recordCount(), 1);
        }
}

namespace {

// The demo form of the branch user DEMO (type 1, branch 000001) on pickup 0000000802, whose charge
// CR0802A its branch supports and CR0802B branch 000002.
// The session values are put back as they were before the demo's login set them.
struct CargosEnDemo : testsupport::SesionActivaGuard, RecogidasEnDemo {
    // Opens the demo pickup and loads its charges into the shared data module; gives nullptr if
    // the form did not open, so callers must check before going on.
    TfRecogidas* abreCargos()
    {
        TfRecogidas* form = abre(u"0000000802"_s, false);
        if (!form)
            return nullptr;
        form->Cargos().CargaCargosRecogida();
        return form;
    }
    // Counts the applies in the server's call log. The log also holds earlier calls, so tests
    // compare the number before and after a press instead of expecting an absolute one.
    int aplicaciones() const
    {
        int n = 0;
        for (const auto& e : s.server->callLog())
            n += e.method == u"UpdateData";
        return n;
    }
    // Moves the cursor of the shared charges table as well as answering whether the code exists,
    // so it serves both to choose a charge and to prove that one is gone.
    bool enCargo(const QString& codigo) { return fcdmMantenimientos->tbCargosRec.locate(u"V_COD"_s, codigo); }
};

} // namespace

// Three deletes on one form, in an order that matters: the one answered No and the one the server
// refuses must both leave two charges, so that the last has its own charge to remove.
TEST(PaginaCargosRecogida, OverHttpADeleteAsksOnceAndAppliesOnceAndTheServerRefusesAChargeOfAnotherBranch)
{
    CargosEnDemo f;
    ASSERT_TRUE(f.s.loggedIn);
    SesionActiva.TipoUsuario = u"1"_s;
    TfRecogidas* form = f.abreCargos();
    ASSERT_TRUE(form);
    MemTable& cargos = fcdmMantenimientos->tbCargosRec;
    ASSERT_EQ(cargos.recordCount(), 2);
    ASSERT_TRUE(f.enCargo(u"CR0802B"_s));
    form->Cargos().HabilitaBotones();
    EXPECT_FALSE(form->Cargos().Boton(u"tbtnBorrarCargo"_s)->isEnabled()) << "another branch supports it";
    EXPECT_FALSE(form->Cargos().Boton(u"tbtnBorrarTodosCargo"_s)->isEnabled());

    // No: nothing is sent.
    ASSERT_TRUE(f.enCargo(u"CR0802A"_s));
    {
        MessageBoxRecorder cajas(QMessageBox::No);
        const int antes = f.aplicaciones();
        // HabilitaBotones was not called after moving to CR0802A, yet the press is taken, so the
        // delete must be allowed again by the change of row or by the press itself.
        EXPECT_TRUE(form->Comandos().pulsa(u"tbtnBorrarCargo"_s));
        EXPECT_EQ(cajas.texts(), QStringList{u"¿Desea eliminar el cargo?"_s});
        EXPECT_EQ(f.aplicaciones(), antes);
        EXPECT_EQ(cargos.recordCount(), 2);
    }
    // A client that took itself for an administrator is refused at the server's gate: the charge
    // comes back and nothing waits in the log.
    SesionActiva.TipoUsuario = u"3"_s;
    // Type 3 is set in the client's session alone, after the login, so the page now allows the
    // deletes while the server still knows the user as DEMO.
    ASSERT_TRUE(f.enCargo(u"CR0802B"_s));
    form->Cargos().HabilitaBotones();
    {
        MessageBoxRecorder cajas(QMessageBox::Yes);
        const int antes = f.aplicaciones();
        EXPECT_TRUE(form->Comandos().pulsa(u"tbtnBorrarTodosCargo"_s));
        // The question is the first box; the second appears once the apply has been refused. The
        // ASSERT protects the indexing below.
        ASSERT_EQ(cajas.boxes().size(), 2) << cajas.texts().join(u'|').toStdString();
        EXPECT_EQ(cajas.texts()[0], u"¿Desea eliminar todos los registros?"_s);
        EXPECT_EQ(f.aplicaciones(), antes + 1) << "every charge in one apply";
        // CR0802A comes back too, although its own branch supports it: both deletes travelled in
        // the same apply, and that was refused as a whole.
        EXPECT_EQ(cargos.recordCount(), 2);
        EXPECT_FALSE(cargos.hasChanges());
    }
    // Its own charge goes, in one apply after one question, and stays gone on the server.
    SesionActiva.TipoUsuario = u"1"_s;
    ASSERT_TRUE(f.enCargo(u"CR0802A"_s));
    form->Cargos().HabilitaBotones();
    {
        MessageBoxRecorder cajas(QMessageBox::Yes);
        const int antes = f.aplicaciones();
        EXPECT_TRUE(form->Comandos().pulsa(u"tbtnBorrarCargo"_s));
        EXPECT_EQ(cajas.texts(), QStringList{u"¿Desea eliminar el cargo?"_s});
        EXPECT_EQ(f.aplicaciones(), antes + 1);
    }
    // Loads the charges again so that the count speaks for the server's rows and not for the
    // client's copy after the delete.
    form->Cargos().CargaCargosRecogida();
    EXPECT_EQ(cargos.recordCount(), 1);
    EXPECT_FALSE(f.enCargo(u"CR0802A"_s));
}

// "Borrar todos los cargos" works on the plain charges table also in the Tralvo service: the
// twin's charges shown there are never deleted, and with the plain table closed nothing is asked.
TEST(PaginaCargosRecogida, DeletingAllChargesInTheTralvoServiceLeavesTheTwinsCharges)
{
    const testsupport::SesionActivaGuard sesion;
    CargosSola p;
    SesionActiva.TipoUsuario = u"3"_s;
    // Set before the pickup is shown, so that the page's charges come from the twin's table by the
    // time the rules are worked out.
    p.recogida.setModoApertura(moaRecTralvo);
    p.recogida.setPermisos(true, false);
    p.muestra({{u"V_COD"_s, u"0000000802"_s}, {u"V_TIPO_REC"_s, u"N"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}});
    MemTable& gemela = p.dm.mantenimientos.tbCargosRecTralvo;
    DataModules::openLocal(gemela, {{{u"V_COD"_s, u"T1"_s}, {u"V_COD_AGE_SOP"_s, u"000001"_s}, {u"V_COD_AGE_CARGA"_s, u"000001"_s}},
                                    {{u"V_COD"_s, u"T2"_s}, {u"V_COD_AGE_SOP"_s, u"000001"_s}, {u"V_COD_AGE_CARGA"_s, u"000001"_s}}});
    gemela.first();
    // The premise of the test: the table the page takes its charges from is the twin's, with T1
    // and T2 in it.
    ASSERT_EQ(p.recogida.Tabla(FuenteRecogida::Cargos), &gemela);
    p.dm.mantenimientos.tbCargosRec.close();
    p.pagina->HabilitaBotones();
    // Enabled by the twin's rows and a type 3 user, since the plain table is closed; the press
    // therefore does reach the handler, which has to stop by itself.
    ASSERT_TRUE(p.pagina->Boton(u"tbtnBorrarTodosCargo"_s)->isEnabled());
    MessageBoxRecorder cajas(QMessageBox::Yes);
    EXPECT_TRUE(p.comandos.pulsa(u"tbtnBorrarTodosCargo"_s));
    // The recorder would have answered Yes, so an empty list means that the handler returned
    // before asking.
    EXPECT_EQ(cajas.texts(), QStringList());
    EXPECT_EQ(gemela.recordCount(), 2);
}
