/*
 * Tests the interventions page at two levels: alone, over local tables with no server behind them,
 * and inside the whole pickups form in a demo session. Alone, a test sets the session and the
 * permissions, loads the tables through carga, calls one of the page's enabling or filtering
 * methods and then reads the rule, filter or row count it left. In the demo session, commands are
 * pressed by name and the outcome is read from the tables and from the server's call log. The
 * session is a global shared by the tests, so each one declares its guard before it builds a
 * fixture.
 */
#include "pickups/form/PaginaIntervenciones.h"

#include "framework/forms/IntervencionesAC.h"
#include "platform/dataset/MemTable.h"
#include "tests/pickups/ContextoRecogidaSinHost.h"
#include "tests/pickups/RecogidasEnDemo.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtGui/QAction>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using recogidas::PaginaIntervenciones;

namespace {

// The page without its form. It is added to the tab widget and then created against comandos, so
// its rules can be read even for commands that cannot run here.
struct IntervencionesSola : ContextoRecogidaSinHost {
    IntervencionesSola()
    {
        pagina = new PaginaIntervenciones(contexto, &paginas);
        pagina->AnadeA(paginas);
        pagina->Crea(comandos);
    }
    // The pickup of that charge branch with one intervention in that state (none when empty) and
    // one resolution of it.
    void carga(bool cargoPropio, const QString& estado)
    {
        // The tests take 000001 as the session's own branch: cargoPropio true gives an own-charge
        // pickup, and false moves the charge to 000009, where only the manager's switch can open
        // the commands.
        muestra({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_CARGO"_s, cargoPropio ? u"000001"_s : u"000009"_s}});
        QList<dataset::FieldValues> filas;
        // With an empty state the table is still opened, with no rows. The "none" cases therefore
        // mean a pickup without interventions, not a table that was never loaded.
        if (!estado.isEmpty())
            filas.append({{u"V_COD_REC"_s, u"0000000001"_s}, {u"I_ID"_s, 1}, {u"V_ESTADO"_s, estado}});
        DataModules::openLocal(dm.mantenimientos.tbRecIntervenciones, filas);
        // The resolution hangs from intervention 1 even when no intervention was loaded. This lets
        // the "none" cases show that a resolution row alone does not enable the resolution
        // buttons.
        DataModules::openLocal(dm.mantenimientos.tbRecIntervResoluciones,
                               {{{u"V_COD_REC"_s, u"0000000001"_s}, {u"I_ID_REC_INTERV"_s, 1}, {u"I_ID"_s, 1}}});
        DataModules::openLocal(dm.mantenimientos.tbRecIntervTipoGestion);
    }
    PaginaIntervenciones* pagina = nullptr;
};

// One line of the rule table: the session and pickup that go in, then the six rules that must come
// out of HabilitaBotones.
struct CasoIntervenciones {
    const char* nombre;
    // w is passed to setPermisos as its first argument, k chooses between a branch and a customer
    // login, gestor becomes GestSolicitudAC and cargoPropio chooses the charge branch in carga.
    bool w, k, gestor, cargoPropio;
    // Empty stands for no intervention at all.
    const char* estado;
    // Nueva, Borrar, resolutions Nueva and Borrar, Marcar como finalizada, Poner en seguimiento.
    bool nueva, borrar, nuevaRes, borrarRes, realizada, seguimiento;
};

} // namespace

TEST(PaginaIntervenciones, TheFourRulesFollowTheStateTheManagerAndTheChargeBranch)
{
    const testsupport::SesionActivaGuard sesion;
    // The last six flags of a line follow the order of the fields. Compare "manager, L" (false,
    // true, true, true, true, true) with "own charge, L" (false, false, true, true, true, false):
    // the charge branch loses deleting the intervention and putting it under follow-up, and keeps
    // the resolutions and the finishing. In R both may ask for a new intervention or delete the
    // finished one, but its resolutions are closed.
    const QList<CasoIntervenciones> casos{
        // A manager of another charge branch, by state.
        {"manager, none", true, true, true, false, "", true, false, false, false, false, false},
        {"manager, A", true, true, true, false, "A", false, true, false, true, true, false},
        {"manager, L", true, true, true, false, "L", false, true, true, true, true, true},
        {"manager, P", true, true, true, false, "P", false, true, true, true, true, true},
        {"manager, S", true, true, true, false, "S", false, true, true, true, true, false},
        {"manager, R", true, true, true, false, "R", true, true, false, false, false, false},
        // The charge branch without the manager's switch.
        {"own charge, none", true, true, false, true, "", true, false, false, false, false, false},
        {"own charge, A", true, true, false, true, "A", false, true, false, true, true, false},
        {"own charge, L", true, true, false, true, "L", false, false, true, true, true, false},
        {"own charge, S", true, true, false, true, "S", false, false, true, true, true, false},
        {"own charge, R", true, true, false, true, "R", true, false, false, false, false, false},
        // Neither, without the writing right, or not a branch login.
        {"another branch, L", true, true, false, false, "L", false, false, false, false, false, false},
        {"another branch, none", true, true, false, false, "", false, false, false, false, false, false},
        {"no writing right", false, true, true, true, "L", false, false, false, false, false, false},
        {"a customer", true, false, true, true, "L", false, false, false, false, false, false},
    };
    for (const CasoIntervenciones& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A fresh page for each case, so a rule left by the case before cannot pass for this one's
        // result.
        IntervencionesSola p;
        // The session is set once the page exists and before HabilitaBotones, so the rules have to
        // be worked out from the session at the time of that call.
        SesionActiva.TipoLogin = c.k ? LoginKind::Branch : LoginKind::Customer;
        SesionActiva.GestSolicitudAC = c.gestor;
        p.recogida.setPermisos(c.w, false);
        p.carga(c.cargoPropio, QString::fromLatin1(c.estado));
        p.pagina->HabilitaBotones();
        // The comparison is with a filled optional, so a button for which the page holds no rule
        // fails even where false is expected.
        EXPECT_EQ(p.pagina->Regla(u"tbtnNuevaIntervencion"_s), std::optional(c.nueva));
        EXPECT_EQ(p.pagina->Regla(u"tbtnBorrarIntervencion"_s), std::optional(c.borrar));
        EXPECT_EQ(p.pagina->Regla(u"tbtnNuevaResolucion"_s), std::optional(c.nuevaRes));
        EXPECT_EQ(p.pagina->Regla(u"tbtnBorrarResolucion"_s), std::optional(c.borrarRes));
        EXPECT_EQ(p.pagina->Regla(u"tbtnRealizadaIntervencion"_s), std::optional(c.realizada));
        EXPECT_EQ(p.pagina->Regla(u"tbtnSeguimientoIntervencion"_s), std::optional(c.seguimiento));
        // Its dialog is not registered here: whatever the rule, the command does not run.
        EXPECT_FALSE(p.comandos.disponible(u"tbtnNuevaIntervencion"_s));
    }
}

// A new intervention needs every existing one to be finished. The rows end up as 1 in R, 2 in S
// and 3 in R, so row 2 alone must block the command wherever the cursor is.
TEST(PaginaIntervenciones, NoNewOneWhileAnyIsOpenWhereverItStands)
{
    const testsupport::SesionActivaGuard sesion;
    IntervencionesSola p;
    SesionActiva.GestSolicitudAC = true;
    p.recogida.setPermisos(true, false);
    p.carga(true, u"R"_s);
    dataset::MemTable& t = p.dm.mantenimientos.tbRecIntervenciones;
    AnadeSinRegistrar(t, {u"V_COD_REC"_s, u"I_ID"_s, u"V_ESTADO"_s}, {u"0000000001"_s, 2, u"S"_s});
    AnadeSinRegistrar(t, {u"V_COD_REC"_s, u"I_ID"_s, u"V_ESTADO"_s}, {u"0000000001"_s, 3, u"R"_s});
    // The cursor is left on a finished row on purpose: a rule that read only the current row would
    // answer true here.
    ASSERT_TRUE(t.locate(u"I_ID"_s, {core::Variant(3)}));
    p.pagina->HabilitaNuevaIntervencion();
    EXPECT_EQ(p.pagina->Regla(u"tbtnNuevaIntervencion"_s), std::optional(false));
    // Looking through the other rows must not move the user's selection, on which the other
    // commands and the details depend.
    EXPECT_EQ(t.value(u"I_ID"_s).toInt(), 3) << "the current row is kept";
    EscribeSinRegistrar(t, {u"V_ESTADO"_s}, {u"R"_s});
    // The write goes to the current row, so row 2 has to be located first. Once it reads R no open
    // intervention is left and the rule turns true.
    ASSERT_TRUE(t.locate(u"I_ID"_s, {core::Variant(2)}));
    EscribeSinRegistrar(t, {u"V_ESTADO"_s}, {u"R"_s});
    p.pagina->HabilitaNuevaIntervencion();
    EXPECT_EQ(p.pagina->Regla(u"tbtnNuevaIntervencion"_s), std::optional(true));
}

// Resolutions are tied to an intervention through a filter on I_ID_REC_INTERV, so both the filter
// text and the number of rows it lets through are checked.
TEST(PaginaIntervenciones, TheDetailsFollowTheInterventionSelectedAndNoneShowWithoutOne)
{
    const testsupport::SesionActivaGuard sesion;
    IntervencionesSola p;
    p.recogida.setPermisos(true, false);
    p.carga(true, QString());
    dataset::MemTable& resoluciones = p.dm.mantenimientos.tbRecIntervResoluciones;
    p.pagina->FiltraResolucionesIntervencion();
    // Without an intervention the filter asks for -1, an id that no row here has. The resolution
    // that carga stored for intervention 1 is in the table but stays hidden, hence the count of 0.
    EXPECT_EQ(resoluciones.filter(), u"I_ID_REC_INTERV = -1"_s);
    EXPECT_EQ(resoluciones.recordCount(), 0);

    dataset::MemTable& t = p.dm.mantenimientos.tbRecIntervenciones;
    for (int id : {1, 2})
        AnadeSinRegistrar(t, {u"V_COD_REC"_s, u"I_ID"_s, u"V_ESTADO"_s}, {u"0000000001"_s, id, u"L"_s});
    // Intervention 2 gets two resolutions and intervention 1 keeps its single one, so the count
    // alone tells which of them the filter follows.
    AnadeSinRegistrar(resoluciones, {u"V_COD_REC"_s, u"I_ID_REC_INTERV"_s, u"I_ID"_s}, {u"0000000001"_s, 2, 1});
    AnadeSinRegistrar(resoluciones, {u"V_COD_REC"_s, u"I_ID_REC_INTERV"_s, u"I_ID"_s}, {u"0000000001"_s, 2, 2});
    // The order matters. Id 7 does not exist, so its line expects the filter left by the line
    // before it, that of intervention 1.
    for (const auto& [id, filtro, filas] : {std::tuple{2, "I_ID_REC_INTERV = 2", 2}, std::tuple{1, "I_ID_REC_INTERV = 1", 1},
                                            std::tuple{7, "I_ID_REC_INTERV = 1", 1}}) {
        SCOPED_TRACE(id);
        // Selecting must bring the filter along by itself, as FiltraResolucionesIntervencion is
        // not called again here. A failed selection answers false and leaves the details as they
        // were.
        EXPECT_EQ(p.pagina->SeleccionaIntervencion(u"0000000001"_s, id), id != 7);
        EXPECT_EQ(resoluciones.filter(), QString::fromLatin1(filtro));
        EXPECT_EQ(resoluciones.recordCount(), filas);
    }
}

namespace {

// The demo form on the demo pickup with an intervention under follow-up, shown on its
// interventions page, the server's call log cleared.
struct IntervencionesEnDemo : RecogidasEnDemo {
    // Gives null when the form did not open, so callers assert on it. The log is cleared after the
    // page is shown, which keeps the calls made while opening out of the counts.
    TfRecogidas* abreIntervenciones()
    {
        TfRecogidas* form = abre(u"0000000954"_s, false);
        if (!form)
            return nullptr;
        form->Intervenciones().Muestra();
        s.server->clearCallLog();
        return form;
    }
    // Counts the logged calls whose method name matches exactly; each comparison adds 0 or 1.
    int llamadas(const QString& metodo) const
    {
        int n = 0;
        for (const auto& e : s.server->callLog())
            n += e.method == metodo;
        return n;
    }
    // Questions are answered Yes unless a test queues another answer for the next one.
    MessageBoxRecorder cajas{QMessageBox::Yes};
};

} // namespace

TEST(PaginaIntervenciones, FinishingWritesTheServersEighteenValuesUnloggedAndLetsANewOneBeAsked)
{
    const testsupport::SesionActivaGuard sesion;
    IntervencionesEnDemo f;
    ASSERT_TRUE(f.s.loggedIn);
    // The demo user manages customer-service requests, as its login reads.
    SesionActiva.GestSolicitudAC = true;
    TfRecogidas* form = f.abreIntervenciones();
    ASSERT_TRUE(form);
    dataset::MemTable& t = fcdmMantenimientos->tbRecIntervenciones;
    // Everything below relies on the demo pickup having exactly one intervention, in S, with one
    // resolution.
    ASSERT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.value(u"V_ESTADO"_s).toString(), u"S"_s);
    EXPECT_EQ(fcdmMantenimientos->tbRecIntervResoluciones.recordCount(), 1);
    EXPECT_FALSE(form->Comandos().disponible(u"tbtnSeguimientoIntervencion"_s)) << "already under follow-up";
    EXPECT_EQ(form->Intervenciones().Regla(u"tbtnNuevaIntervencion"_s), std::optional(false));

    // No: nothing is asked of the server.
    f.cajas.queue(QMessageBox::No);
    // The press counts as run even when the question is answered No; only the call log shows
    // whether the finishing went ahead.
    EXPECT_TRUE(form->Comandos().pulsa(u"tbtnRealizadaIntervencion"_s));
    EXPECT_EQ(f.llamadas(u"MarcaRealizadaRecIntervencion"_s), 0);
    // Drops the box of the refused attempt, so that the single box checked below is the question
    // of the second press.
    f.cajas.clear();
    EXPECT_TRUE(form->Comandos().pulsa(u"tbtnRealizadaIntervencion"_s));
    ASSERT_EQ(f.cajas.boxes().size(), 1);
    EXPECT_EQ(f.cajas.boxes()[0].title + u'|' + f.cajas.boxes()[0].text, u"Confirmación|¿Desea marcar la intervención como finalizada?"_s);
    EXPECT_EQ(f.llamadas(u"MarcaRealizadaRecIntervencion"_s), 1);
    EXPECT_EQ(t.value(u"V_ESTADO"_s).toString(), u"R"_s);
    EXPECT_EQ(t.value(u"V_COD_USU_REALIZADA"_s).toString() + u'|' + t.value(u"V_NOM_USU_REALIZADA"_s).toString(),
              u"DEMO|Usuario de demostración"_s);
    EXPECT_FALSE(t.value(u"D_FEC_HORA_REALIZADA"_s).isNull());
    // Finishing must not lose who put the intervention under follow-up earlier.
    EXPECT_EQ(t.value(u"V_COD_USU_SEGUIMIENTO"_s).toString(), u"DEMO"_s);
    EXPECT_FALSE(t.value(u"D_FEC_HORA_LEIDA"_s).isNull()) << "the other values as the server answered them";
    // The server has already stored the finishing, so the values written back must not stay as a
    // pending change that would be sent again.
    EXPECT_FALSE(t.hasChanges());
    EXPECT_EQ(t.state(), dataset::MemTable::State::Browse);
    EXPECT_FALSE(form->Comandos().disponible(u"tbtnRealizadaIntervencion"_s));
    EXPECT_EQ(form->Intervenciones().Regla(u"tbtnNuevaIntervencion"_s), std::optional(true));

    // A later delete of the intervention reaches the server and takes its resolution along.
    f.s.server->clearCallLog();
    EXPECT_TRUE(form->Comandos().pulsa(u"tbtnBorrarIntervencion"_s));
    // One call is enough for both tables: the resolution leaves its own table without a pending
    // change, as the last check requires.
    EXPECT_EQ(f.llamadas(u"UpdateData"_s), 1);
    EXPECT_EQ(t.recordCount(), 0);
    EXPECT_EQ(fcdmMantenimientos->tbRecIntervResoluciones.recordCount(), 0);
    EXPECT_FALSE(fcdmMantenimientos->tbRecIntervResoluciones.hasChanges());
}

TEST(PaginaIntervenciones, TheTabsCaptionsAndTheStatesReadAsTheSystemWritesThem)
{
    const testsupport::SesionActivaGuard sesion;
    IntervencionesSola p;
    const std::pair<const char*, const char*> botones[] = {
        {"tbtnNuevaIntervencion", "Nueva"},
        {"tbtnEditarIntervencion", "Ver"},
        {"tbtnBorrarIntervencion", "Borrar"},
        {"tbtnRefrescarIntervencion", "Refrescar"},
        {"tbtnSeguimientoIntervencion", "Poner en seguimiento"},
        {"tbtnRealizadaIntervencion", "Marcar como finalizada"},
        {"tbtnNuevaResolucion", "Nueva"},
        {"tbtnEditarResolucion", "Ver"},
        {"tbtnBorrarResolucion", "Borrar"},
    };
    for (const auto& [nombre, caption] : botones) {
        QAction* boton = p.pagina->Boton(QString::fromLatin1(nombre));
        ASSERT_TRUE(boton) << nombre;
        EXPECT_EQ(boton->text(), QString::fromUtf8(caption)) << nombre;
        // Each name has to exist twice, as an action of the page and as a command, since the form
        // presses commands by name.
        EXPECT_TRUE(p.comandos.existe(QString::fromLatin1(nombre))) << nombre;
    }
    EXPECT_EQ(p.pagina->Caption(), u"Intervenciones AC"_s);
    QStringList estados;
    for (const widgets::GridColumn::ImageItem& e : IntervencionesAC::Estados())
        estados.append(e.value.toString() + u' ' + e.description);
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments. The order of the states is checked too.
    EXPECT_EQ(estados, (QStringList{u"A No leída"_s, u"L Leída"_s, u"P En gestión"_s, u"S En seguimiento"_s, u"R Finalizada"_s}));
    EXPECT_EQ(IntervencionesAC::PreguntaFinalizar(), u"¿Desea marcar la intervención como finalizada?"_s);
    EXPECT_EQ(IntervencionesAC::PreguntaSeguimiento(), u"¿Desea poner la intervención en estado de seguimiento?"_s);
}
