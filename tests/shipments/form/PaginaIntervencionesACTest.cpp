/*
 * Checks the interventions page, built alone, for its button states, the loading and filtering of
 * its detail tables, and the visibility of its tab. Each test builds an IntervencionesSola, which
 * sets the session globals, the shipment's rights and the table rows before it has the page work
 * out its buttons. The tests then move the current row, load, refresh or apply a profile, and read
 * the result from the buttons, the recorded table requests or the filters.
 */
#include "shipments/form/PaginaIntervencionesAC.h"

#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "shipments/form/RejillaSolicitud.h"
#include "tests/shipments/form/PaginaEnvioSola.h"
#include "tests/support/DialogoRegistrado.h"

#include <gtest/gtest.h>

using namespace shipmentstest;
using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using PI = envios::PaginaIntervencionesAC;

namespace {

// The defaults are an editing user of branch 000001, the code that intervencion writes as
// V_COD_AGE_CARGO. The cases fill this by position, so the member order matters:
// {LoginKind::Branch, "000009", true} is a manager of another branch who keeps the editing right.
struct QuienIntervencion {
    quint8 login = LoginKind::Branch;
    const char* agencia = "000001";
    bool gestor = false;
    bool edicion = true;
    bool anulado = false;
};

// The shipment's three codes are the same in every row, so only the id tells interventions apart.
dataset::FieldValues intervencion(int id, const QString& estado)
{
    return {{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}, {u"V_ALBARAN"_s, u"0000000007"_s},
            {u"I_ID"_s, id},
            {u"V_ESTADO"_s, estado},
            {u"V_COD_TIPO_MOTIVO"_s, u"M1"_s}};
}

// The page alone with its dialogs registered, the interventions in those states (the first one
// current) and a resolution of the first.
struct IntervencionesSola : PaginaEnvioSola<envios::PaginaIntervencionesAC> {
    IntervencionesSola(const QuienIntervencion& q, const QStringList& estados)
    {
        SesionActiva.TipoLogin = q.login;
        SesionActiva.CodAgencia = QString::fromLatin1(q.agencia);
        SesionActiva.GestSolicitudAC = q.gestor;
        // One flag drives the first two rights together; the third stays off in every case.
        envio.setPermisos(q.edicion, q.edicion, false);
        envio.setAnulado(q.anulado);
        QList<dataset::FieldValues> filasIntervenciones;
        // Ids count from 1 in list order, so {R, P} gives R id 1 and P id 2.
        for (const QString& e : estados)
            filasIntervenciones.append(intervencion(int(filasIntervenciones.size()) + 1, e));
        // This row is written even when the list of states is empty, and it always points at
        // intervention 1.
        filas(dm.mantenimientos.tbEnvIntervResoluciones,
              {{{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}, {u"V_ALBARAN"_s, u"0000000007"_s},
                {u"I_ID_ENV_INTERV"_s, 1}, {u"I_ID"_s, 1}}});
        filas(dm.mantenimientos.tbEnvIntervenciones, filasIntervenciones);
        // Comes last because the button rules depend on the session, the rights, the cancelled
        // mode and the rows set above.
        pagina->HabilitaBotones();
    }

    // Member initialisers run after the base is built and before the constructor body, so both
    // registrations exist by the time the buttons are worked out.
    core::Registration dialogo = DialogoRegistrado::registra(RejillaSolicitud::Dialogo(RejillaSolicitud::Tipo::Intervencion));
    core::Registration dialogoDetalle = DialogoRegistrado::registra(RejillaSolicitud::Dialogo(RejillaSolicitud::Tipo::Resolucion));
};

} // namespace

TEST(PaginaIntervencionesAC, ItsButtonsFollowTheLoginTheBranchTheManagerTheRightTheCancelledModeAndTheStates)
{
    const struct {
        const char* que;
        // The manager cases with branch 000009 are outside the charge branch, so what they gain
        // over another branch's user comes from the manager flag.
        QuienIntervencion quien;
        QStringList estados;
        // Nueva looks at every row: {R, R} and an empty list enable it, while {R, P} does not,
        // although the current row is finished. Realizada looks at the current row, so the same
        // {R, P} leaves it disabled.
        bool nueva, editar, borrar, realizada, seguimiento, refrescar, nuevaRes, borrarRes;
    } casos[] = {
        {"the charge branch, one unread", {}, {u"A"_s}, false, true, true, true, false, true, false, false},
        {"the charge branch, every one finished", {}, {u"R"_s, u"R"_s}, true, true, false, false, false, true, false, false},
        {"the charge branch, a finished one current and another open", {}, {u"R"_s, u"P"_s}, false, true, false, false, false, true,
         false, false},
        {"the charge branch, none yet", {}, {}, true, false, false, true, false, true, false, false},
        {"a manager, a read one", {LoginKind::Branch, "000009", true}, {u"L"_s}, false, true, true, true, true, true, true, true},
        {"a manager, one under follow-up", {LoginKind::Branch, "000009", true}, {u"S"_s}, false, true, true, true, false, true, true,
         true},
        {"a manager, a finished one", {LoginKind::Branch, "000009", true}, {u"R"_s}, true, true, true, false, false, true, false, false},
        {"another branch's user", {LoginKind::Branch, "000002"}, {u"A"_s}, false, true, false, false, false, true, false, false},
        {"a read-only right", {LoginKind::Branch, "000001", true, false}, {u"L"_s}, false, true, false, false, false, true, false,
         false},
        {"a cancelled shipment", {LoginKind::Branch, "000001", true, true, true}, {u"L"_s}, false, true, false, false, false, false,
         false, false},
        {"a department login", {LoginKind::Department, "000001", true}, {u"L"_s}, false, true, false, false, false, true, false,
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        IntervencionesSola p(c.quien, c.estados);
        EXPECT_EQ(p.habilitado(PI::Nueva), c.nueva);
        EXPECT_EQ(p.habilitado(PI::Editar), c.editar);
        EXPECT_EQ(p.habilitado(PI::Borrar), c.borrar);
        EXPECT_EQ(p.habilitado(PI::Realizada), c.realizada);
        EXPECT_EQ(p.habilitado(PI::Seguimiento), c.seguimiento);
        EXPECT_EQ(p.habilitado(PI::Refrescar), c.refrescar);
        EXPECT_EQ(p.habilitado(PI::NuevaResolucion), c.nuevaRes);
        EXPECT_EQ(p.habilitado(PI::BorrarResolucion), c.borrarRes);
        EXPECT_TRUE(p.habilitado(PI::EditarResolucion)) << "a resolution row is there";
    }
}

TEST(PaginaIntervencionesAC, AnOpenInterventionAnywhereKeepsTheNewOneAndTheTablesPosition)
{
    IntervencionesSola p({}, {u"R"_s, u"R"_s, u"P"_s});
    MemTable& t = p.dm.mantenimientos.tbEnvIntervenciones;
    t.first();
    // The only open row is the third, so the scan has to pass the current one to find it.
    EXPECT_TRUE(p.pagina->HayIntervencionAbierta());
    EXPECT_EQ(t.recNo(), 1) << "the scan leaves the current row";
    // Ids follow the list order, so id 3 is the P row. Nothing here calls HabilitaBotones, so the
    // move itself must bring the buttons up to date.
    ASSERT_TRUE(p.pagina->LocalizaIntervencion({u"000001"_s, u"000001"_s, u"0000000007"_s}, 3));
    EXPECT_TRUE(p.habilitado(PI::Realizada)) << "the open one is current";
    EXPECT_FALSE(p.habilitado(PI::Nueva));
}

TEST(PaginaIntervencionesAC, ShownItLoadsTheInterventionsWithTheirDetailsInOneRequestAndTheRefreshFiltersThem)
{
    IntervencionesSola p({}, {u"A"_s});
    TfcdmMantenimientos& m = p.dm.mantenimientos;
    // Muestra fetches only tables that are closed, so the rows opened by the fixture have to go
    // first.
    for (MemTable* t : {&m.tbEnvIntervenciones, &m.tbEnvIntervTipoGestion, &m.tbEnvIntervResoluciones})
        t->close();
    p.pagina->Muestra();
    EXPECT_EQ(p.peticiones, (QStringList{u"tbEnvIntervenciones"_s, u"tbEnvIntervTipoGestion"_s, u"tbEnvIntervResoluciones"_s}));
    p.pagina->Muestra();
    EXPECT_EQ(p.peticiones.size(), 3) << "open tables are not fetched again";
    EXPECT_TRUE(p.habilitado(PI::Nueva)) << "the load's rules ran: no intervention";

    // Refrescar fetches even though the tables are open: three requests from the first showing
    // plus three more make six.
    EXPECT_TRUE(p.comandos.pulsa(QString::fromUtf16(PI::Refrescar)));
    EXPECT_EQ(p.peticiones.size(), 6);
    for (MemTable* t : {&m.tbEnvIntervTipoGestion, &m.tbEnvIntervResoluciones}) {
        EXPECT_TRUE(t->isFiltered()) << t->objectName().toStdString();
        EXPECT_EQ(t->filter(), u"I_ID_ENV_INTERV = -1"_s) << "no intervention, no detail";
    }
    // Id 4 sits in the first row, so a filter built from the row's position instead of its I_ID
    // would show up as 1.
    IntervencionesSola::filas(m.tbEnvIntervenciones, {intervencion(4, u"A"_s)});
    p.pagina->FiltraResolucionesIntervencion();
    EXPECT_EQ(m.tbEnvIntervResoluciones.filter(), u"I_ID_ENV_INTERV = 4"_s);
}

TEST(PaginaIntervencionesAC, TheTabHidesForAProfileSessionAndFollowsTheCustomersProfile)
{
    IntervencionesSola p({}, {});
    p.paginas.show();
    p.pagina->PasoMostrar(true);
    EXPECT_FALSE(p.pagina->VisibleEnPaginas());
    // True comes first because the tab is hidden at this point: the option has to bring it back,
    // then false has to hide it again.
    for (const bool opcion : {true, false}) {
        // Any other name gets no answer, so the tab can follow the option only if the page asks
        // for this exact one.
        p.pagina->PasoPerfil([opcion](const QString& nombre) { return nombre == u"PesIntACEnv" ? std::optional(opcion) : std::nullopt; });
        EXPECT_EQ(p.pagina->VisibleEnPaginas(), opcion);
    }
}
