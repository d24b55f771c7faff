/*
 * Exercises the incidents page of the pickup form over tables filled in memory. The tests set the
 * rights and the session, show a pickup with chosen charge and origin branches, open the incidents
 * and their actions, and then read the rules by button name. They also cover the moments at which
 * the page works its rules out again: on loading, on being shown and when a row is written. The
 * customer's profile, the captions, the map button and the filter that ties the actions to the
 * focused incident are checked too.
 */
#include "pickups/form/PaginaIncidencias.h"

#include "data/TableOperations.h"
#include "platform/dataset/MemTable.h"
#include "tests/pickups/ContextoRecogidaSinHost.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtGui/QAction>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using recogidas::PaginaIncidencias;

namespace {

struct IncidenciasSola : ContextoRecogidaSinHost {
    // The page is added to the tabs before Crea connects it to the commands, in the same order as
    // the other pages' fixtures.
    IncidenciasSola()
    {
        pagina = new PaginaIncidencias(contexto, &paginas);
        pagina->AnadeA(paginas);
        pagina->Crea(comandos);
    }
    PaginaIncidencias* pagina = nullptr;
};

// The first line holds the conditions and the second the expected rules. In the conditions, w is
// the writing right, k a branch login as against a customer's, and a3 a user of type 3.
struct CasoIncidencias {
    const char* nombre;
    bool w, k, a3, cargoPropio, origenPropio, conIncidencia, resuelta, actuacionPropia, conPickup;
    bool resolver, nuevaInc, nuevaAct, nuevaActSobreInc, leida;
};

} // namespace

// Varies the conditions row by row to show which of them each of the five rules depends on.
TEST(PaginaIncidencias, TheFiveIncidentButtonsFollowTheRightsTheBranchesAndTheRows)
{
    // Resolving needs the own charge and an open incident; being type 3 does not replace the
    // charge. A new incident takes the own charge, the own origin or type 3, and a new action also
    // needs the incident open. With the own origin only, a new action over a new incident is
    // refused. Marking as read needs a branch login and an action of the own branch, and stays
    // possible on a resolved incident.
    const QList<CasoIncidencias> casos{
        {"own charge and origin", true, true, false, true, true, true, false, true, true, true, true, true, true, true},
        {"no writing right", false, true, true, true, true, true, false, true, true, false, false, false, false, false},
        {"no pickup", true, true, true, true, true, true, false, true, false, false, false, false, false, false},
        {"another branch's pickup, type 1", true, true, false, false, false, true, false, false, true, false, false, false, false, false},
        {"another branch's pickup, type 3", true, true, true, false, false, true, false, false, true, false, true, true, true, false},
        {"own origin only", true, true, false, false, true, true, false, false, true, false, true, true, false, false},
        {"a resolved incident takes no action", true, true, false, true, true, true, true, true, true, false, true, false, true, true},
        {"no incident", true, true, false, true, true, false, false, false, true, false, true, false, true, false},
        {"a customer never marks an action read", true, false, false, true, true, true, false, true, true, true, true, true, true, false},
    };
    for (const CasoIncidencias& c : casos) {
        SCOPED_TRACE(c.nombre);
        IncidenciasSola p;
        SesionActiva.TipoLogin = c.k ? LoginKind::Branch : LoginKind::Customer;
        SesionActiva.TipoUsuario = c.a3 ? u"3"_s : u"1"_s;
        p.recogida.setPermisos(c.w, false);
        // The case without a pickup still gets its incident and action below, so its refusals come
        // from the missing pickup and not from empty tables.
        if (c.conPickup)
            p.muestra({{u"V_COD"_s, u"0000000001"_s},
                       {u"V_COD_AGE_CARGO"_s, c.cargoPropio ? u"000001"_s : u"000009"_s},
                       {u"V_COD_AGE_ORI"_s, c.origenPropio ? u"000001"_s : u"000009"_s}});
        QList<dataset::FieldValues> incidencias;
        if (c.conIncidencia)
            incidencias.append({{u"V_COD_REC"_s, u"0000000001"_s}, {u"I_ID"_s, 1}, {u"B_RESUELTA"_s, c.resuelta}});
        DataModules::openLocal(p.dm.mantenimientos.tbRecIncidencias, incidencias);
        // The action is there in every case, also without its incident; just its branch changes.
        DataModules::openLocal(p.dm.mantenimientos.tbRecIncActuaciones,
                               {{{u"V_COD_REC"_s, u"0000000001"_s}, {u"I_ID_REC_INC"_s, 1}, {u"I_ID"_s, 1},
                                 {u"V_COD_AGE"_s, c.actuacionPropia ? u"000001"_s : u"000009"_s}}});
        p.pagina->HabilitaBotones();
        // Comparing with a filled optional also demands that the rule exists: a button with no
        // rule would fail here instead of passing for disabled.
        EXPECT_EQ(p.pagina->Regla(u"tbtnResolverInc"_s), std::optional(c.resolver));
        EXPECT_EQ(p.pagina->Regla(u"tbtnNuevaInc"_s), std::optional(c.nuevaInc));
        EXPECT_EQ(p.pagina->Regla(u"tbtnNuevaAct"_s), std::optional(c.nuevaAct));
        EXPECT_EQ(p.pagina->Regla(u"tbtnNuevaActSobreInc"_s), std::optional(c.nuevaActSobreInc));
        EXPECT_EQ(p.pagina->Regla(u"tbtnLeidaAct"_s), std::optional(c.leida));
    }
}

// The pickup is the user's own by origin and not by charge, so the two ways of working out the
// resolve rule give different results on it.
TEST(PaginaIncidencias, TheLoadMarksResolvableByTheOriginBranchAndTheTabShownAgainByTheCharge)
{
    IncidenciasSola p;
    p.recogida.setPermisos(true, false);
    p.muestra({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_CARGO"_s, u"000009"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}});
    DataModules::openLocal(p.dm.mantenimientos.tbRecIncidencias, {{{u"V_COD_REC"_s, u"0000000001"_s}, {u"I_ID"_s, 1}, {u"B_RESUELTA"_s, false}}});
    // The rule used on loading accepts the origin branch, where HabilitaBotones refuses it in the
    // case of the own origin only.
    p.pagina->HabilitaResolverCargada();
    EXPECT_EQ(p.pagina->Regla(u"tbtnResolverInc"_s), std::optional(true));
    // Closed on purpose, so that showing the tab has something to fetch.
    p.dm.mantenimientos.tbRecIncidencias.close();
    p.pagina->Muestra();
    EXPECT_EQ(p.pagina->Regla(u"tbtnResolverInc"_s), std::optional(false));
    // Shown, its closed tables were fetched, the actions under the incidents.
    EXPECT_EQ(p.peticiones, (QStringList{u"tbRecIncidencias"_s, u"tbRecIncActuaciones"_s}));
    // Emptied so that the second showing is judged alone: with both tables now open it must not
    // request them again.
    p.peticiones.clear();
    p.pagina->Muestra();
    EXPECT_TRUE(p.peticiones.isEmpty());
}

// The buttons that act on the focused incident or action are enabled only while they can act, and
// follow the rows as they change: a resolution or a read mark written back disables its button.
TEST(PaginaIncidencias, TheButtonsOnTheFocusedRowsActOnlyWhileTheyCan)
{
    // The field leidaYa says whether the action already carries its read mark; the last four are
    // the expected rules.
    struct Caso {
        const char* nombre;
        bool conIncidencia, resuelta, conActuacion, leidaYa;
        bool detalle, resolver, detalleAct, leida;
    };
    for (const Caso& c : {Caso{"no incident", false, false, false, false, false, false, false, false},
                          Caso{"an open incident with an unread action", true, false, true, false, true, true, true, true},
                          Caso{"a resolved incident", true, true, true, false, true, false, true, true},
                          Caso{"an incident without actions", true, false, false, false, true, true, false, false},
                          Caso{"a read action", true, false, true, true, true, true, true, false}}) {
        // One guard for each case, so the session goes back to its former values before the next
        // one starts.
        SCOPED_TRACE(c.nombre);
        const testsupport::SesionActivaGuard sesion;
        IncidenciasSola p;
        SesionActiva.TipoLogin = LoginKind::Branch;
        SesionActiva.TipoUsuario = u"1"_s;
        // Makes the charge, the origin and the action all the user's own, so what differs between
        // cases is the state of the rows alone.
        SesionActiva.CodAgencia = u"000001"_s;
        p.recogida.setPermisos(true, false);
        p.muestra({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}});
        QList<dataset::FieldValues> incidencias, actuaciones;
        if (c.conIncidencia)
            incidencias.append({{u"V_COD_REC"_s, u"0000000001"_s}, {u"I_ID"_s, 1}, {u"B_RESUELTA"_s, c.resuelta}});
        if (c.conActuacion)
            actuaciones.append({{u"V_COD_REC"_s, u"0000000001"_s}, {u"I_ID_REC_INC"_s, 1}, {u"I_ID"_s, 1}, {u"V_COD_AGE"_s, u"000001"_s},
                                {u"B_LEIDA"_s, c.leidaYa}});
        DataModules::openLocal(p.dm.mantenimientos.tbRecIncidencias, incidencias);
        DataModules::openLocal(p.dm.mantenimientos.tbRecIncActuaciones, actuaciones);
        p.pagina->HabilitaBotones();
        EXPECT_EQ(p.pagina->Regla(u"tbtnEditarInc"_s), std::optional(c.detalle));
        // Shares the expectation of the edit button: both need an incident and neither minds
        // whether it is resolved.
        EXPECT_EQ(p.pagina->Regla(u"tbtnImprimirInc"_s), std::optional(c.detalle));
        EXPECT_EQ(p.pagina->Regla(u"tbtnResolverInc"_s), std::optional(c.resolver));
        EXPECT_EQ(p.pagina->Regla(u"tbtnEditarAct"_s), std::optional(c.detalleAct));
        EXPECT_EQ(p.pagina->Regla(u"tbtnLeidaAct"_s), std::optional(c.leida));
        if (c.resolver) {
            // HabilitaBotones is not called after the write, so the rule has to follow the change
            // of the row by itself. The check is skipped where the rule was false from the start,
            // as it would prove nothing.
            EscribeSinRegistrar(p.dm.mantenimientos.tbRecIncidencias, {u"B_RESUELTA"_s}, {core::Variant(true)});
            EXPECT_EQ(p.pagina->Regla(u"tbtnResolverInc"_s), std::optional(false)) << "after the resolution written back";
        }
        if (c.leida) {
            // The incident may have just been resolved above, but that does not disable this
            // button, as the case of the resolved incident shows; it is the read mark that does.
            EscribeSinRegistrar(p.dm.mantenimientos.tbRecIncActuaciones, {u"B_LEIDA"_s}, {core::Variant(true)});
            EXPECT_EQ(p.pagina->Regla(u"tbtnLeidaAct"_s), std::optional(false)) << "after the read mark written back";
        }
    }
}

// PasoPerfil receives a function that answers for each key, and a key without a value counts as
// off: the tab and the actions bar stay hidden until theirs is on.
TEST(PaginaIncidencias, ACustomersProfileHidesTheTabAndTheActionsBarUnlessItsKeysAreOn)
{
    struct CasoPerfil {
        std::optional<bool> inci, actu;
        bool pestana, actuaciones;
    };
    for (const CasoPerfil& c : {CasoPerfil{std::nullopt, std::nullopt, false, false}, CasoPerfil{true, std::nullopt, true, false},
                                CasoPerfil{true, true, true, true}}) {
        IncidenciasSola p;
        // Answers for two keys and gives no value for any other name, so whatever else the page
        // asks about is left unset.
        p.pagina->PasoPerfil([&](const QString& nombre) {
            return nombre == u"PesRecInci" ? c.inci : nombre == u"MeterRecActu" ? c.actu : std::nullopt;
        });
        EXPECT_EQ(p.pagina->VisibleEnPaginas(), c.pestana);
        EXPECT_EQ(p.pagina->Boton(u"tbtnNuevaAct"_s)->isVisible(), c.actuaciones);
        // Stays hidden even with both keys on, so neither of them governs the new incident button.
        EXPECT_FALSE(p.pagina->Boton(u"tbtnNuevaInc"_s)->isVisible());
    }
}

// Checks the captions first and then, on the same page, the map button and the filter of the
// actions; the last part relies on the incident left open by the positions.
TEST(PaginaIncidencias, TheIncidentButtonsAreTheSystemsOwnAndTheMapWantsAPosition)
{
    IncidenciasSola p;
    const std::pair<const char16_t*, const char*> botones[] = {
        {PaginaIncidencias::NuevaInc, "Nuevo"},
        {PaginaIncidencias::RefrescarInc, "Refrescar"},
        {PaginaIncidencias::HojaFaxInc, "Imprimir hoja fax"},
        {PaginaIncidencias::ImprimirInc, "Imprimir"},
        {PaginaIncidencias::MapaInc, "Ver ubicación de la incidencia"},
        {PaginaIncidencias::Resolver, "Marcar como resuelta"},
        {PaginaIncidencias::NuevaActSobreInc, "Nueva act. sobre nueva inc."},
        {PaginaIncidencias::Solucionado, "Marcar como solucionadas"},
    };
    for (const auto& [nombre, caption] : botones) {
        SCOPED_TRACE(caption);
        QAction* b = p.pagina->Boton(QString::fromUtf16(nombre));
        // An ASSERT, because the pointer is used on the next line.
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QString::fromUtf8(caption));
    }
    // The coordinates are texts, and the map needs both: 40.41 with -3.70 enables it, while 40.41
    // with 0 does not, since a zero counts as no position.
    const struct {
        const char* what;
        const char* latitud;
        const char* longitud;
        bool mapa;
    } posiciones[] = {
        {"both given", "40.41", "-3.70", true},
        {"no latitude", "", "-3.70", false},
        {"a zero longitude", "40.41", "0", false},
    };
    p.recogida.setPermisos(true, false);
    p.muestra({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}});
    for (const auto& c : posiciones) {
        SCOPED_TRACE(c.what);
        // Opening the table again replaces the incident of the previous case, so the rights and
        // the pickup need setting just once, before the loop.
        DataModules::openLocal(p.dm.mantenimientos.tbRecIncidencias,
                               {{{u"V_COD_REC"_s, u"0000000001"_s}, {u"I_ID"_s, 1}, {u"V_LATITUD"_s, QString::fromLatin1(c.latitud)},
                                 {u"V_LONGITUD"_s, QString::fromLatin1(c.longitud)}}});
        p.pagina->HabilitaBotones();
        EXPECT_EQ(p.pagina->Regla(QString::fromUtf16(PaginaIncidencias::MapaInc)), std::optional(c.mapa));
    }
    // The actions follow the focused incident, none without one.
    DataModules::openLocal(p.dm.mantenimientos.tbRecIncActuaciones, {});
    p.pagina->filtraActuaciones();
    // The 1 is the I_ID of the incident left by the last position of the loop.
    EXPECT_EQ(p.dm.mantenimientos.tbRecIncActuaciones.filter(), u"I_ID_REC_INC = 1"_s);
    DataModules::openLocal(p.dm.mantenimientos.tbRecIncidencias, {});
    p.pagina->filtraActuaciones();
    // With no focused incident the filter asks for -1, which matches none of the incidents here,
    // so the actions of the earlier one do not remain in view.
    EXPECT_EQ(p.dm.mantenimientos.tbRecIncActuaciones.filter(), u"I_ID_REC_INC = -1"_s);
}
