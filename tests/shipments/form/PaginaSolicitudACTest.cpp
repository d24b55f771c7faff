/*
 * Checks the modification and cancellation panels of the shipment's request tab, with the page
 * standing outside the whole form. SolicitudSola sets the session, the form's right and the rows,
 * then lets the page run its button rules; the tests read the result back through habilitado.
 * Fetches are recorded by table name in peticiones, so loading is judged by what was asked for and
 * in which order.
 */
#include "shipments/form/PaginaSolicitudAC.h"

#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "shipments/form/RejillaSolicitud.h"
#include "tests/shipments/form/PaginaEnvioSola.h"
#include "tests/support/DialogoRegistrado.h"

#include <gtest/gtest.h>

using namespace shipmentstest;
using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using PS = envios::PaginaSolicitudAC;

namespace {

// Who looks at the request: the session and the form's right on the shipment.
struct QuienSolicitud {
    // The defaults are a session of branch 000001, the charge agency that fila writes in its rows,
    // so a case names only what differs from it.
    quint8 login = LoginKind::Branch;
    const char* agencia = "000001";
    bool gestor = false;
    bool edicion = true;
    bool anulado = false;
};

// The page alone with both dialogs registered and one request of each kind in that state (none
// when empty).
struct SolicitudSola : PaginaEnvioSola<envios::PaginaSolicitudAC> {
    explicit SolicitudSola(const QuienSolicitud& q, const QString& estado)
    {
        // The base has already built the page when this body runs, so session, right and rows are
        // put in place first and the button rules are run by hand at the end.
        SesionActiva.TipoLogin = q.login;
        SesionActiva.CodAgencia = QString::fromLatin1(q.agencia);
        SesionActiva.GestSolicitudAC = q.gestor;
        envio.setPermisos(q.edicion, q.edicion, false);
        envio.setAnulado(q.anulado);
        for (MemTable* t : {&dm.mantenimientos.tbEnvModificaciones, &dm.mantenimientos.tbEnvAnulaciones})
            filas(*t, estado.isEmpty() ? QList<dataset::FieldValues>{} : QList<dataset::FieldValues>{fila(1, estado, *t)});
        pagina->HabilitaBotones();
    }
    // A request of the table's kind (a modification names its field).
    static dataset::FieldValues fila(int id, const QString& estado, const MemTable& tabla)
    {
        dataset::FieldValues valores{{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s},
                                     {u"V_ALBARAN"_s, u"0000000007"_s},   {u"I_ID"_s, id},
                                     {u"V_ESTADO"_s, estado}};
        if (tabla.hasField(u"V_NOM_CAMPO"_s))
            valores.append({u"V_NOM_CAMPO"_s, u"V_NOM_DES"_s});
        return valores;
    }

    core::Registration dialogo = DialogoRegistrado::registra(RejillaSolicitud::Dialogo(RejillaSolicitud::Tipo::Modificacion));
    core::Registration dialogoDetalle = DialogoRegistrado::registra(RejillaSolicitud::Dialogo(RejillaSolicitud::Tipo::Anulacion));
};

} // namespace

// Branch 000001 may delete an A request or mark it done, may only mark an L one done, and can do
// neither with an R one. A manager from 000009 may delete an L request too, but cannot create any.
// The last three cases set the manager flag on purpose: a missing right, a cancelled shipment and
// a customer login each still switch off delete and done.
TEST(PaginaSolicitudAC, ItsButtonsFollowTheLoginTheBranchTheManagerTheRightTheCancelledModeAndTheRequestsState)
{
    const struct {
        const char* que;
        QuienSolicitud quien;
        const char* estado;
        // In these cases editar is false only when there is no row, and stays true even where
        // deleting and marking are refused; refrescar is false only on a cancelled shipment.
        bool nuevaMod, nuevaAnul, editar, borrar, realizada, refrescar;
    } casos[] = {
        {"the charge branch, an unread request", {}, "A", true, false, true, true, true, true},
        {"the charge branch, a read request", {}, "L", true, false, true, false, true, true},
        {"the charge branch, a finished request", {}, "R", true, false, true, false, false, true},
        {"the charge branch, no request yet", {}, "", true, true, false, false, true, true},
        {"the destination branch", {LoginKind::Branch, "000002"}, "A", true, false, true, false, false, true},
        {"a manager of another branch", {LoginKind::Branch, "000009", true}, "L", false, false, true, true, true, true},
        {"a read-only right", {LoginKind::Branch, "000001", true, false}, "A", false, false, true, false, false, true},
        {"a cancelled shipment", {LoginKind::Branch, "000001", true, true, true}, "A", false, false, true, false, false, false},
        {"a customer of the charge branch", {LoginKind::Customer, "000001", true}, "A", false, false, true, false, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        SolicitudSola p(c.quien, QString::fromLatin1(c.estado));
        EXPECT_EQ(p.habilitado(PS::NuevaModificacion), c.nuevaMod);
        EXPECT_EQ(p.habilitado(PS::NuevaAnulacion), c.nuevaAnul) << "one cancellation request a shipment";
        // Both panels hold a request in the same state, so one set of expectations serves the two
        // sets of buttons; only the new-request buttons differ.
        for (const auto& [editar, borrar, realizada, refrescar] :
             {std::tuple{PS::EditarModificacion, PS::BorrarModificacion, PS::RealizadaModificacion, PS::RefrescarModificacion},
              {PS::EditarAnulacion, PS::BorrarAnulacion, PS::RealizadaAnulacion, PS::RefrescarAnulacion}}) {
            SCOPED_TRACE(QString::fromUtf16(editar).toStdString());
            EXPECT_EQ(p.habilitado(editar), c.editar);
            EXPECT_EQ(p.habilitado(borrar), c.borrar);
            EXPECT_EQ(p.habilitado(realizada), c.realizada);
            EXPECT_EQ(p.habilitado(refrescar), c.refrescar);
        }
    }
}

TEST(PaginaSolicitudAC, TheButtonsFollowTheRowAsTheTableMovesLoadsAndCloses)
{
    SolicitudSola p({}, u"A"_s);
    MemTable& modificaciones = p.dm.mantenimientos.tbEnvModificaciones;
    // Row 1 is open to changes and row 2 is finished, so the two give different buttons and a
    // change of current row can be seen.
    SolicitudSola::filas(modificaciones, {SolicitudSola::fila(1, u"A"_s, modificaciones), SolicitudSola::fila(2, u"R"_s, modificaciones)});
    EXPECT_TRUE(p.habilitado(PS::RealizadaModificacion));
    EXPECT_TRUE(p.pagina->LocalizaModificacion({u"000001"_s, u"000001"_s, u"0000000007"_s}, 2));
    EXPECT_FALSE(p.habilitado(PS::RealizadaModificacion)) << "the finished one is current";
    EXPECT_FALSE(p.habilitado(PS::BorrarModificacion));
    EXPECT_FALSE(p.pagina->LocalizaModificacion({u"000001"_s, u"000001"_s, u"0000000007"_s}, 9));
    // The table is moved directly, with no call to the page, so the buttons can only change if the
    // page listens to the table.
    modificaciones.first();
    EXPECT_TRUE(p.habilitado(PS::RealizadaModificacion)) << "moved by hand";
    modificaciones.close();
    EXPECT_FALSE(p.habilitado(PS::EditarModificacion)) << "closed, no row to edit";
    EXPECT_TRUE(p.habilitado(PS::EditarAnulacion)) << "the other panel keeps its row";
}

TEST(PaginaSolicitudAC, EachPanelLoadsItsRequestsOnceWhenShownAndAgainByItsRefresh)
{
    SolicitudSola p({}, u"A"_s);
    // The fixture leaves both tables open, and showing the page loads closed tables only, so they
    // are closed first.
    for (MemTable* t : {&p.dm.mantenimientos.tbEnvModificaciones, &p.dm.mantenimientos.tbEnvAnulaciones})
        t->close();
    p.pagina->Muestra();
    EXPECT_EQ(p.peticiones, (QStringList{u"tbEnvModificaciones"_s, u"tbEnvAnulaciones"_s})) << "one request a panel";
    p.pagina->Muestra();
    EXPECT_EQ(p.peticiones.size(), 2) << "open tables are not fetched again";
    EXPECT_TRUE(p.comandos.pulsa(QString::fromUtf16(PS::RefrescarAnulacion)));
    EXPECT_EQ(p.peticiones.last(), u"tbEnvAnulaciones"_s);
    EXPECT_EQ(p.peticiones.size(), 3);
    EXPECT_TRUE(p.habilitado(PS::NuevaAnulacion)) << "the reload's rules ran: no cancellation request is left";

    SolicitudSola anulado({LoginKind::Branch, "000001", false, true, true}, u"A"_s);
    anulado.dm.mantenimientos.tbEnvModificaciones.close();
    anulado.pagina->CargaModificacionesEnvio();
    EXPECT_EQ(anulado.peticiones, QStringList{u"tbEnvModificaciones"_s}) << "a cancelled shipment's requests load too";
}

TEST(PaginaSolicitudAC, TheTabHidesForAProfileSessionAndFollowsTheCustomersProfile)
{
    SolicitudSola p({}, u"A"_s);
    p.paginas.show();
    ASSERT_TRUE(p.pagina->VisibleEnPaginas());
    p.pagina->PasoMostrar(false);
    EXPECT_TRUE(p.pagina->VisibleEnPaginas()) << "a session without a profile";
    p.pagina->PasoMostrar(true);
    EXPECT_FALSE(p.pagina->VisibleEnPaginas());
    // The first value has to bring back the tab hidden just above, the second hides it, and a
    // missing option must count as hidden too.
    for (const std::optional<bool> opcion : {std::optional(true), std::optional(false), std::optional<bool>()}) {
        // Only this one option name gets an answer, so a page that looked up another name would
        // stay hidden and fail the first round.
        p.pagina->PasoPerfil([opcion](const QString& nombre) { return nombre == u"PesSolACEnv" ? opcion : std::nullopt; });
        EXPECT_EQ(p.pagina->VisibleEnPaginas(), opcion.value_or(false));
    }
}
