/*
 * Checks how the tracking page locks and saves, first on the page alone and then through the whole
 * pickup form on the demo server. The first case switches the edit mode by hand and reads back the
 * header's state, the panels, the tabs and the button rules. The second presses the form's
 * commands, so new entry, save and cancel go through the page to the shared tracking table and the
 * server. Its steps build on one another: the entry saved first is still counted at the end, and
 * one recorder collects the message boxes of all of them.
 */
#include "pickups/form/PaginaSeguimiento.h"

#include "data/TfcdmMantenimientos.h"
#include "framework/forms/ComandosFormulario.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "tests/pickups/ContextoRecogidaSinHost.h"
#include "tests/pickups/RecogidasEnDemo.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtGui/QAction>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using recogidas::PaginaSeguimiento;

namespace {

// The tracking page alone between two other tabs, the header's enabling noted.
struct SeguimientoSola : ContextoRecogidaSinHost {
    SeguimientoSola()
    {
        // The order of the three additions fixes the indexes the checks use: 0 and 2 are the plain
        // tabs, 1 is the tracking page.
        paginas.addTab(new QWidget(&paginas), u"Recogida"_s);
        // The call-back keeps a pointer to this struct and writes "cabecera", so the struct has to
        // stay where it was built while the page lives.
        pagina = new PaginaSeguimiento(contexto, {[this](bool h) { cabecera = h; }}, &paginas);
        pagina->AnadeA(paginas);
        paginas.addTab(new QWidget(&paginas), u"Estados"_s);
        pagina->Crea(comandos);
    }
    // True only when both neighbours are enabled; the page's own tab is checked apart, as it has
    // to stay reachable while an entry is edited.
    bool otrasPestanas() const { return paginas.isTabEnabled(0) && paginas.isTabEnabled(2); }
    PaginaSeguimiento* pagina = nullptr;
    bool cabecera = true;
};

} // namespace

TEST(PaginaSeguimientoRecogida, EnteringAnEntryLocksTheHeaderTheGridAndTheOtherTabsAndTheButtonsFollow)
{
    const testsupport::SesionActivaGuard sesion;
    SeguimientoSola p;
    // The first right is the writing one: with it the browsing state allows "Editar" and "Borrar",
    // and the end of the case takes it away.
    p.recogida.setPermisos(true, false);
    p.muestra({{u"V_COD"_s, u"0000000802"_s}});
    // One entry of the shown pickup, so that editing and deleting have a row to act on; the last
    // check counts it again.
    DataModules::openLocal(p.dm.mantenimientos.tbRecSeguimiento, {{{u"V_COD"_s, u"0000000802"_s}, {u"I_ID"_s, 1}}});
    QWidget* rejilla = p.pagina->findChild<QWidget*>(u"pnRecSegRejilla"_s);
    QWidget* datos = p.pagina->findChild<QWidget*>(u"pnRecSegDatos"_s);
    ASSERT_TRUE(rejilla && datos);
    struct Estado {
        bool edicion, nuevo, refrescar, editar, borrar, grabar, cancelar;
    };
    // Editing comes before browsing, so the second pass also proves that leaving the edit mode
    // releases what the first pass locked.
    for (const Estado& e : {Estado{true, false, false, false, false, true, true}, Estado{false, true, true, true, true, false, false}}) {
        SCOPED_TRACE(e.edicion ? "editing" : "browsing");
        p.pagina->HabilitaEdicionSeguimiento(e.edicion);
        EXPECT_EQ(p.cabecera, !e.edicion);
        EXPECT_EQ(rejilla->isEnabled(), !e.edicion);
        EXPECT_EQ(datos->isEnabled(), e.edicion);
        EXPECT_EQ(p.otrasPestanas(), !e.edicion);
        EXPECT_TRUE(p.paginas.isTabEnabled(1));
        // Compared as an optional, so a button without a rule fails here instead of passing for a
        // disabled one.
        EXPECT_EQ(p.pagina->Regla(u"tbtnNuevoSeguimiento"_s), std::optional(e.nuevo));
        EXPECT_EQ(p.pagina->Regla(u"tbtnRefrescarSeguimiento"_s), std::optional(e.refrescar));
        EXPECT_EQ(p.pagina->Regla(u"tbtnEditarSeguimiento"_s), std::optional(e.editar));
        EXPECT_EQ(p.pagina->Regla(u"tbtnBorrarSeguimiento"_s), std::optional(e.borrar));
        EXPECT_EQ(p.pagina->Regla(u"tbtnGrabarSeguimiento"_s), std::optional(e.grabar));
        EXPECT_EQ(p.pagina->Regla(u"tbtnCancelarSeguimiento"_s), std::optional(e.cancelar));
    }
    // Without the writing right an entry is neither edited nor deleted; "Editar" and "Borrar" stay
    // hidden whatever their rule, so their keys do nothing.
    p.recogida.setPermisos(false, false);
    // The edit mode does not change here, so the rules are worked out again by hand under the new
    // rights.
    p.pagina->HabilitaBotones();
    EXPECT_EQ(p.pagina->Regla(u"tbtnEditarSeguimiento"_s), std::optional(false));
    EXPECT_EQ(p.pagina->Regla(u"tbtnBorrarSeguimiento"_s), std::optional(false));
    EXPECT_FALSE(p.pagina->Boton(u"tbtnEditarSeguimiento"_s)->isVisible());
    EXPECT_FALSE(p.pagina->Boton(u"tbtnBorrarSeguimiento"_s)->isVisible());
    // The recorder would answer Yes: had the key reached the deletion, its question would be
    // confirmed and the row lost. No box and a count still at 1 show that it stopped earlier.
    MessageBoxRecorder cajas(QMessageBox::Yes);
    EXPECT_FALSE(p.comandos.pulsa(u"tbtnBorrarSeguimiento"_s));
    EXPECT_TRUE(cajas.boxes().isEmpty());
    EXPECT_EQ(p.dm.mantenimientos.tbRecSeguimiento.recordCount(), 1);
}

namespace {

// The session values are put back as they were before the demo's login set them.
struct SeguimientoEnDemo : testsupport::SesionActivaGuard, RecogidasEnDemo {
    // Counts the "UpdateData" calls in the server's log. The total covers the whole session, so a
    // caller compares two readings.
    int aplicaciones() const
    {
        int n = 0;
        for (const auto& e : s.server->callLog())
            n += e.method == u"UpdateData";
        return n;
    }
};

} // namespace

// The table starts with two entries. The first part saves a third, the second cancels a refused
// one and the last deletes one never saved, so the count ends at 3.
TEST(PaginaSeguimientoRecogida, OverHttpAnEntryIsNumberedByTheServerAFailedSaveKeepsItEnteredAndAnInsertionDeletedSendsNothing)
{
    SeguimientoEnDemo f;
    ASSERT_TRUE(f.s.loggedIn);
    TfRecogidas* form = f.abre(u"0000000802"_s, false);
    ASSERT_TRUE(form);
    PaginaSeguimiento& pagina = form->Seguimiento();
    form->Pestanas().setCurrentWidget(&pagina);
    // The form's own table in the shared data module: values set here are those the page saves, as
    // if typed into its fields.
    MemTable& seguimiento = fcdmMantenimientos->tbRecSeguimiento;
    ASSERT_TRUE(seguimiento.isActive());
    ASSERT_EQ(seguimiento.recordCount(), 2);

    // New and save: the server numbers the entry.
    ASSERT_TRUE(form->Comandos().pulsa(u"tbtnNuevoSeguimiento"_s));
    ASSERT_TRUE(pagina.EditandoSeguimiento());
    EXPECT_LT(seguimiento.value(u"I_ID"_s).toInt(), 0) << "a temporary id until the server's";
    seguimiento.setValue(u"T_OBS"_s, u"Llamar al timbre 2º B"_s);
    // Lives to the end of the case, so its boxes add up: none from the good save, the first from
    // the refused one, the second from the deletion's question.
    MessageBoxRecorder cajas;
    EXPECT_TRUE(form->Comandos().pulsa(u"tbtnGrabarSeguimiento"_s));
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
    EXPECT_FALSE(pagina.EditandoSeguimiento());
    // The negative id has been replaced in the open row by the server's, 3 after the two entries
    // already there.
    EXPECT_EQ(seguimiento.value(u"I_ID"_s).toInt(), 3);
    // Loaded again so that the text and the creating user are read from what the server stored,
    // not from what was entered.
    pagina.CargaSeguimientoRecogida();
    ASSERT_TRUE(seguimiento.locate(u"I_ID"_s, 3));
    EXPECT_EQ(seguimiento.value(u"T_OBS"_s).toString(), u"Llamar al timbre 2º B"_s);
    EXPECT_EQ(seguimiento.value(u"V_COD_USU_ALTA"_s).toString(), u"DEMO"_s);

    // An entry of a pickup the session cannot see is refused: the entry stays entered.
    ASSERT_TRUE(form->Comandos().pulsa(u"tbtnNuevoSeguimiento"_s));
    seguimiento.setValue(u"V_COD"_s, u"0000009999"_s);
    seguimiento.setValue(u"T_OBS"_s, u"Fuera de su alcance"_s);
    // The command answers true although the save fails: it tells that the button ran, not that the
    // entry was stored.
    EXPECT_TRUE(form->Comandos().pulsa(u"tbtnGrabarSeguimiento"_s));
    EXPECT_EQ(cajas.boxes().size(), 1) << "the apply's failure is reported";
    EXPECT_TRUE(pagina.EditandoSeguimiento());
    EXPECT_TRUE(form->Comandos().pulsa(u"tbtnCancelarSeguimiento"_s));
    EXPECT_FALSE(pagina.EditandoSeguimiento());
    EXPECT_FALSE(seguimiento.hasChanges());

    // An entry being inserted and deleted is dropped, with nothing sent.
    ASSERT_TRUE(form->Comandos().pulsa(u"tbtnNuevoSeguimiento"_s));
    // Read after New, so only calls made by the deletion can change the figure.
    const int antes = f.aplicaciones();
    cajas.queue(QMessageBox::Yes);
    // Called directly, as "tbtnBorrarSeguimiento" is disabled while an entry is being edited and
    // its command would not run.
    pagina.BorraSeguimiento();
    EXPECT_EQ(cajas.texts().value(1), u"¿Desea eliminar el registro activo?"_s);
    EXPECT_EQ(f.aplicaciones(), antes);
    EXPECT_EQ(seguimiento.recordCount(), 3);
    EXPECT_FALSE(seguimiento.hasChanges());
}
