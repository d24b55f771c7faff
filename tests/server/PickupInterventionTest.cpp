// The interventions of a pickup on the stand-in: a request stored by the charge branch or a
// manager, its reason changed and its previous steps rebuilt, finished and put under follow-up,
// each decided from the session, and the refusals that write nothing.
#include "tests/support/PickupSeed.h"

#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/StringArray.h"
#include "service/TablaStructArray.h"

#include <gtest/gtest.h>

using servertest::ServerTestClient;
using testsupport::VeldaServer;

namespace {

// 0000000103 charged to 000001 and 0000000104 charged to 000002 (of origin 000001, so staff of
// 000001 see it) without interventions; 0000000105 with one read ("L") intervention. USU1 is a
// manager ("GestSolicitudAC"), USU3 a clerk of 000001 who is not.
const QString intervencionSeed = servertest::shipmentSeed + servertest::pickupSeed + QStringLiteral(
    "login\tu3\tkind=user\tcod=USU3\tnom=Usuario Tres\tpass=x\tage=000001\ttipo=1\n"
    "right\tu3\tmenu=bbtnRecogidas\ttipo=LE\n"
    "row\tCONS_TIPO_MOTIVOS_GESTIONES_AC\tV_COD=M1\tV_DES=Retraso\tV_TIPO=M\tV_APLICABLE=R\n"
    "row\tCONS_TIPO_MOTIVOS_GESTIONES_AC\tV_COD=M2\tV_DES=Daños\tV_TIPO=M\tV_APLICABLE=A\n"
    "row\tCONS_TIPO_MOTIVOS_GESTIONES_AC\tV_COD=ME\tV_DES=Solo envíos\tV_TIPO=M\tV_APLICABLE=E\n"
    "row\tCONS_TIPO_MOTIVOS_GESTIONES_AC\tV_COD=G1\tV_DES=Llamada\tV_TIPO=G\tV_APLICABLE=A\n"
    "row\tCONS_TIPO_MOTIVOS_GESTIONES_AC\tV_COD=G2\tV_DES=Correo\tV_TIPO=G\tV_APLICABLE=R\n"
    "row\tCONS_TIPO_MOTIVOS_GESTIONES_AC\tV_COD=G3\tV_DES=Otras\tV_TIPO=G\tV_APLICABLE=R\n"
    "row\tRECOGIDAS\tV_COD=0000000103\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_DES=000001\tV_COD_AGE_SOL=000001"
    "\tV_COD_CLI=CLI1\tB_VALIDADA=1\tB_SABADO=0\tB_AUT_KM=0\tB_MODIF_REC=0\n"
    "row\tRECOGIDAS\tV_COD=0000000104\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000001\tV_COD_AGE_DES=000002\tV_COD_AGE_SOL=000002"
    "\tV_COD_CLI=CLI3\tB_VALIDADA=1\tB_SABADO=0\tB_AUT_KM=0\tB_MODIF_REC=0\n"
    "row\tRECOGIDAS\tV_COD=0000000105\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_DES=000001\tV_COD_AGE_SOL=000001"
    "\tV_COD_CLI=CLI1\tB_VALIDADA=1\tB_SABADO=0\tB_AUT_KM=0\tB_MODIF_REC=0\n"
    "row\tCONS_TIPO_RESOLUCIONES\tV_COD=T1\tV_DES=Solucionada\tV_APLICABLE=T\n"
    "row\tCONS_TIPO_RESOLUCIONES\tV_COD=E1\tV_DES=De envíos\tV_APLICABLE=E\n"
    "row\tREC_INTERVENCIONES\tV_COD_REC=0000000105\tI_ID=1\tV_COD_TIPO_MOTIVO=M1\tV_DES_TIPO_MOTIVO=Retraso\tV_ESTADO=L"
    "\tV_COD_USU_ALTA=USU3\tV_NOM_USU_ALTA=Usuario Tres\tD_FEC_HORA_ALTA=2024-03-01T10:00:00"
    "\tV_COD_USU_LEIDA=USU1\tD_FEC_HORA_LEIDA=2024-03-01T11:00:00\n");

const QString codRec3 = QStringLiteral("0000000103");
const QString codRec4 = QStringLiteral("0000000104");
const QString codRec5 = QStringLiteral("0000000105");

// A request as the tests send it. With just the pickup it is a valid new one: id 0, reason M1 and
// the steps G1 and G2. An id other than 0 edits that intervention of the pickup. The constructor
// is not explicit, so graba({codRec3}) and the case tables can build it from a braced list; making
// it explicit would break them.
struct Solicitud {
    Solicitud(QString cod, int i = 0, QString mot = QStringLiteral("M1"), QString o = QStringLiteral("Llamó el cliente"),
              QStringList t = {QStringLiteral("G1"), QStringLiteral("G2")}, QStringList b = {})
        : codRec(std::move(cod)), id(i), motivo(std::move(mot)), obs(std::move(o)), tipos(std::move(t)), borrados(std::move(b))
    {
    }
    QString codRec;
    int id;
    QString motivo, obs;
    // The steps checked and the steps to delete. They travel as two lists, so a step that is
    // unchecked has to be named in the second one.
    QStringList tipos, borrados;
};

// What the server answers to a stored request. The fields that may have no value are variants, so
// that a test can tell null from an empty text: the original reason stays null until a reason is
// changed.
struct IntervencionGrabada {
    int id = 0;
    QString desMotivo, estado, codUsuAlta, nomUsuAlta;
    core::Variant alta, motivoOriginal, desMotivoOriginal, codUsuModif, nomUsuModif, modif;
};

// The optional it returns is always filled. An empty list therefore reaches the server as an array
// without elements and not as an absent one, which is what the case without previous steps sends.
std::optional<remoting::StringArray> arrayDe(const QStringList& codigos)
{
    remoting::StringArray a;
    for (const QString& c : codigos)
        a.AddValue(c);
    return a;
}

// One logged-in session with the calls the tests make through it. The server is held by reference
// and must outlive the session. Several of these may be open on one server at once, which is how a
// test compares a manager, a clerk and a customer over the same rows.
struct Cliente {
    VeldaServer& server;
    std::unique_ptr<ServerTestClient> client;

    // The user's name picks the kind of login: CLI1 enters as a customer of 000001, while USU1,
    // USU3 and DEMO enter as users. A failed login is recorded with EXPECT, since a fatal
    // assertion can't be used in a constructor; the test then goes on without a session.
    Cliente(VeldaServer& s, const char* user, const char* pass) : server(s), client(std::make_unique<ServerTestClient>(s))
    {
        const QString u = QString::fromLatin1(user);
        const bool ok = u.startsWith(u"CLI") ? client->loginCustomer(QStringLiteral("000001"), u, QString::fromLatin1(pass))
                                             : client->loginUser(u, QString::fromLatin1(pass)).ok;
        EXPECT_TRUE(ok) << user;
    }

    // Stores or edits a request and returns the answer. A refusal is raised as an exception from
    // the call, so no result comes back; tests that expect one wrap this in serverException.
    IntervencionGrabada graba(const Solicitud& s)
    {
        IntervencionGrabada g;
        client->mantenimientos->GrabaIntervencionRecogida(s.codRec, s.id, s.motivo, s.obs, QString(), arrayDe(s.tipos), arrayDe(s.borrados),
                                                          g.id, g.desMotivo, g.estado, g.codUsuAlta, g.nomUsuAlta, g.alta, g.motivoOriginal,
                                                          g.desMotivoOriginal, g.codUsuModif, g.nomUsuModif, g.modif);
        return g;
    }

    // Reads through this session, so the rows are those its user may see. The default column suits
    // the tables that hang from a pickup; for RECOGIDAS itself the caller passes V_COD.
    std::unique_ptr<dataset::MemTable> filas(const char* tabla, const QString& codRec, const QString& campo = QStringLiteral("V_COD_REC"))
    {
        TablaStructArray top;
        top.AddValue(std::make_unique<TablaStruct>(servertest::request(QString::fromLatin1(tabla), {campo}, {codRec})));
        return servertest::loadTable(client->mantenimientos->GetDataTablas(top), QString::fromLatin1(tabla));
    }

    // The steps of all the pickup's interventions as "intervention:step", such as "1:G1". They are
    // sorted so that a comparison doesn't depend on the order in which the rows arrive.
    QStringList tipos(const QString& codRec)
    {
        QStringList out;
        const std::unique_ptr<dataset::MemTable> t = filas("REC_INTERV_TIPO_GESTION", codRec);
        for (int i = 0; i < t->recordCount(); ++i)
            out.append(t->valueAt(i, t->fieldIndex(QStringLiteral("I_ID_REC_INTERV"))).toString() + u':'
                       + t->valueAt(i, t->fieldIndex(QStringLiteral("V_COD_TIPO_GESTION"))).toString());
        out.sort();
        return out;
    }

    // The stored state, read afresh. A missing intervention gives "(none)", which can't be
    // confused with a row whose state is empty.
    QString estado(const QString& codRec, int id)
    {
        const std::unique_ptr<dataset::MemTable> t = filas("REC_INTERVENCIONES", codRec);
        return t->locate(QStringLiteral("I_ID"), {core::Variant(id)}) ? t->value(QStringLiteral("V_ESTADO")).toString()
                                                                       : QStringLiteral("(none)");
    }

    // The part of the answer that the tests check, taken from the many outputs of the call.
    struct Finalizada {
        QString estado, gestor;
        core::Variant fecha, codUsu, nomUsu, codAlta, leida;
    };
    // With marca false the call changes nothing and just answers the row as it stands; with true
    // it finishes the intervention, and the state becomes "R". The outputs held in local variables
    // are needed by the signature and then dropped.
    Finalizada finaliza(const QString& codRec, int id, bool marca = true)
    {
        Finalizada f;
        core::Variant pend, codPend, nomPend, nomAlta, alta, codLeida, nomLeida, codSeg, nomSeg, seg;
        QString nomGestor;
        client->mantenimientos->MarcaRealizadaRecIntervencion(codRec, id, marca, pend, f.fecha, f.estado, f.gestor, nomGestor, codPend,
                                                              nomPend, f.codUsu, f.nomUsu, f.codAlta, nomAlta, alta, codLeida, nomLeida,
                                                              f.leida, codSeg, nomSeg, seg);
        return f;
    }

    // Runs a stored procedure by name and returns its outputs keyed by their names. If no outputs
    // come back the result is empty, and looking up a name that isn't there gives a default
    // variant instead of failing.
    QHash<QString, core::Variant> procedimiento(const char* nombre, const QList<std::pair<QString, core::Variant>>& entradas)
    {
        std::optional<remoting::DataParameterArray> outputs;
        client->mantenimientos->ExecuteCommandEx(QString::fromLatin1(nombre), servertest::parameters(entradas), outputs);
        QHash<QString, core::Variant> out;
        for (int i = 0; outputs && i < outputs->Count(); ++i)
            out.insert(outputs->ItemAt(i)->Name, outputs->ItemAt(i)->Value);
        return out;
    }

    // An id of 0 adds a resolution and any other edits the one with that id. The user is sent as a
    // parameter, but it has to be the session's own: USU3 sending USU1 is refused.
    QHash<QString, core::Variant> resuelve(const QString& codRec, int interv, int id, const QString& texto, const QString& tipo,
                                           const QString& usuario)
    {
        return procedimiento("PA_GRABA_INTERV_RESOLUCION_RECOGIDA",
                             {{QStringLiteral("vCodRec"), codRec}, {QStringLiteral("iIdRecInterv"), interv}, {QStringLiteral("iId"), id},
                              {QStringLiteral("vResolucion"), texto}, {QStringLiteral("vCodUsuGraba"), usuario},
                              {QStringLiteral("vCodTipoResol"), tipo}});
    }

    // Puts an intervention under follow-up and returns its new state. When codUsu is given it gets
    // user, name and whether there is a date in one text, such as "USU1|Usuaria Núñez|con fecha";
    // the date itself is left out because its value changes with each run.
    QString sigue(const QString& codRec, int id, QString* codUsu = nullptr)
    {
        core::Variant fecha;
        QString estado, codGestor, nomGestor, cod, nom;
        client->mantenimientos->PonerEnSeguimientoRecIntervencion(codRec, id, fecha, estado, codGestor, nomGestor, cod, nom);
        if (codUsu)
            *codUsu = cod + u'|' + nom + u'|' + (fecha.isNull() ? QStringLiteral("sin fecha") : QStringLiteral("con fecha"));
        return estado;
    }
};

// The framework builds this anew for each test, so each one starts from the seed on a server of
// its own. The tests can therefore count on fixed ids: the first intervention of 0000000103 is 1
// whatever the others did.
struct PickupInterventionTest : ::testing::Test {
    PickupInterventionTest()
    {
        VeldaServer::Options o;
        o.seed = intervencionSeed;
        server = std::make_unique<VeldaServer>(o);
    }
    std::unique_ptr<VeldaServer> server;
};

} // namespace

TEST_F(PickupInterventionTest, ARequestIsStoredAsTheSessionsWhileEveryOtherOfThePickupIsFinished)
{
    Cliente clerk(*server, "USU3", "x");
    // Taken before the call, as the lower bound for the creation time.
    const double antes = core::DateTime::now().days();
    const IntervencionGrabada g = clerk.graba({codRec3});
    EXPECT_EQ(g.id, 1);
    EXPECT_EQ(g.estado, QStringLiteral("A"));
    EXPECT_EQ(g.desMotivo, QStringLiteral("Retraso"));
    EXPECT_EQ(g.codUsuAlta + u'|' + g.nomUsuAlta, QStringLiteral("USU3|Usuario Tres"));
    // Times are counted in days, so 1e-5 allows a little under one second (0.864 s) for rounding
    // in the stored time.
    EXPECT_GE(g.alta.toDateTime().days(), antes - 1e-5);
    EXPECT_TRUE(g.motivoOriginal.isNull());
    EXPECT_EQ(clerk.tipos(codRec3), (QStringList{QStringLiteral("1:G1"), QStringLiteral("1:G2")}));

    // While it is open no other is stored; once finished, the next takes the next id.
    EXPECT_EQ(servertest::serverException([&] { clerk.graba({codRec3}); }), QStringLiteral("ServerError"));
    // Finishing it moves the state from "A" to "R", and that is what lets the pickup take another
    // request.
    EXPECT_EQ(clerk.finaliza(codRec3, 1).estado, QStringLiteral("R"));
    // The finished intervention keeps its row and its id, so the new one gets 2.
    EXPECT_EQ(clerk.graba({codRec3, 0, QStringLiteral("M2")}).id, 2);
}

TEST_F(PickupInterventionTest, ABadOrForbiddenRequestIsRefusedAndNothingIsStored)
{
    Cliente manager(*server, "USU1", "secreto");
    Cliente clerk(*server, "USU3", "x");
    Cliente customer(*server, "CLI1", "c");
    // Each case names the session that sends it, held by reference, and a request with one thing
    // wrong. The last two edit the read intervention of 0000000105: the first brings another
    // reason, the second keeps M1 but brings the default observations, which the seeded row
    // doesn't have.
    const struct {
        const char* what;
        Cliente& who;
        Solicitud solicitud;
    } cases[] = {
        {"a clerk of another charge branch", clerk, {codRec4}},
        {"a customer", customer, {codRec3}},
        {"no previous step", clerk, {codRec3, 0, QStringLiteral("M1"), QString(), {}}},
        {"a reason of shipments only", clerk, {codRec3, 0, QStringLiteral("ME")}},
        {"an unknown reason", clerk, {codRec3, 0, QStringLiteral("ZZ")}},
        {"observations longer than their column", clerk, {codRec3, 0, QStringLiteral("M1"), QString(251, u'x')}},
        {"a pickup the session does not see", manager, {QStringLiteral("0000000102")}},
        {"a clerk changing the reason of a read one", clerk, {codRec5, 1, QStringLiteral("M2")}},
        {"a clerk changing the observations of a read one", clerk, {codRec5, 1, QStringLiteral("M1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases all end in the same exception name, so the trace above is what tells which of
        // them failed.
        EXPECT_EQ(servertest::serverException([&] { c.who.graba(c.solicitud); }), QStringLiteral("ServerError"));
        // 0000000105 keeps its one seeded row and the other pickups stay at none. The count is
        // read by the manager, whatever session sent the request.
        EXPECT_EQ(manager.filas("REC_INTERVENCIONES", c.solicitud.codRec)->recordCount(), c.solicitud.codRec == codRec5 ? 1 : 0);
    }
    // The row count can't show an edit, so the state of the seeded row is looked at as well.
    EXPECT_EQ(manager.estado(codRec5, 1), QStringLiteral("L"));
    // The steps live in a table of their own; a refused request must not leave any there either.
    EXPECT_EQ(manager.tipos(codRec3), QStringList());
    // A manager asks on a pickup of another charge branch.
    EXPECT_EQ(manager.graba({codRec4}).estado, QStringLiteral("A"));
}

TEST_F(PickupInterventionTest, AManagersReasonChangeIsRecordedOnceAndUncheckedStepsGo)
{
    Cliente manager(*server, "USU1", "secreto");
    // Only the reason and the steps are new. The observations go empty, as in the seeded row,
    // which has none.
    const IntervencionGrabada g = manager.graba({codRec5, 1, QStringLiteral("M2"), QString(), {QStringLiteral("G3")}});
    EXPECT_EQ(g.desMotivo, QStringLiteral("Daños"));
    // The reason it had before the change is kept beside the new one, code and description.
    EXPECT_EQ(g.motivoOriginal.toString() + u'|' + g.desMotivoOriginal.toString(), QStringLiteral("M1|Retraso"));
    EXPECT_EQ(g.codUsuModif.toString() + u'|' + g.nomUsuModif.toString(), QStringLiteral("USU1|Usuaria Núñez"));
    EXPECT_FALSE(g.modif.isNull());
    EXPECT_EQ(g.estado, QStringLiteral("L")) << "the state is the server's, unchanged";
    // Changed once, a read request takes no other change.
    EXPECT_EQ(servertest::serverException([&] { manager.graba({codRec5, 1, QStringLiteral("M1")}); }), QStringLiteral("ServerError"));
    // Sending the stored reason again doesn't help: the request still brings observations and
    // steps, and the single change has been used.
    EXPECT_EQ(servertest::serverException([&] { manager.graba({codRec5, 1, QStringLiteral("M2")}); }), QStringLiteral("ServerError"));

    // An unread one: two kinds unchecked are both deleted, the checked ones stay or come.
    Cliente clerk(*server, "USU3", "x");
    // The unread request to be edited next, with id 1 and the steps G1 and G2.
    clerk.graba({codRec3, 0, QStringLiteral("M1"), QString(), {QStringLiteral("G1"), QStringLiteral("G2")}});
    // Same id and same reason, with G3 checked and both earlier steps in the list of deletions.
    // From G1 and G2 the pickup must end with G3 alone, which would fail if just the first
    // deletion were carried out.
    const IntervencionGrabada editada = clerk.graba(
        {codRec3, 1, QStringLiteral("M1"), QStringLiteral("Nueva obs."), {QStringLiteral("G3")}, {QStringLiteral("G1"), QStringLiteral("G2")}});
    EXPECT_EQ(clerk.tipos(codRec3), QStringList{QStringLiteral("1:G3")});
    // The reason was M1 before and after, so no original is recorded although the rest of the
    // request changed.
    EXPECT_TRUE(editada.motivoOriginal.isNull());
    EXPECT_EQ(clerk.filas("REC_INTERVENCIONES", codRec3)->value(QStringLiteral("V_OBS")).toString(), QStringLiteral("Nueva obs."));
}

TEST_F(PickupInterventionTest, OnlyAManagerPutsAReadOneUnderFollowUpAndTheChargeBranchFinishesIt)
{
    Cliente manager(*server, "USU1", "secreto");
    Cliente clerk(*server, "USU3", "x");
    // USU3 belongs to the charge branch of this pickup, so it is not being a manager that gets the
    // call refused.
    EXPECT_EQ(servertest::serverException([&] { clerk.sigue(codRec5, 1); }), QStringLiteral("ServerError"));
    EXPECT_EQ(manager.estado(codRec5, 1), QStringLiteral("L"));
    QString seguimiento;
    // From read, "L", to follow-up, "S", which is the state the next steps start from.
    EXPECT_EQ(manager.sigue(codRec5, 1, &seguimiento), QStringLiteral("S"));
    EXPECT_EQ(seguimiento, QStringLiteral("USU1|Usuaria Núñez|con fecha"));
    EXPECT_EQ(servertest::serverException([&] { manager.sigue(codRec5, 1); }), QStringLiteral("ServerError")) << "not read nor managed";

    // Without the mark the row is only answered.
    EXPECT_EQ(clerk.finaliza(codRec5, 1, false).estado, QStringLiteral("S"));
    // The same call with the mark. It works only because the one before left the state at "S".
    const Cliente::Finalizada f = clerk.finaliza(codRec5, 1);
    EXPECT_EQ(f.estado, QStringLiteral("R"));
    EXPECT_EQ(f.codUsu.toString() + u'|' + f.nomUsu.toString(), QStringLiteral("USU3|Usuario Tres"));
    EXPECT_EQ(f.codAlta.toString(), QStringLiteral("USU3"));
    EXPECT_FALSE(f.leida.isNull()) << "the other columns as stored";
    // The manager who put it under follow-up stays as its gestor, although the clerk is the one
    // who finishes it.
    EXPECT_EQ(f.gestor, QStringLiteral("USU1"));
    // A finished intervention can't be finished again.
    EXPECT_EQ(servertest::serverException([&] { clerk.finaliza(codRec5, 1); }), QStringLiteral("ServerError"));

    // A clerk of 000001 does not finish one charged to 000002; its manager does.
    manager.graba({codRec4});
    EXPECT_EQ(servertest::serverException([&] { clerk.finaliza(codRec4, 1); }), QStringLiteral("ServerError"));
    // The refusal left the state as it was, so the manager's call below starts from an open
    // intervention.
    EXPECT_EQ(clerk.estado(codRec4, 1), QStringLiteral("A"));
    EXPECT_EQ(manager.finaliza(codRec4, 1).estado, QStringLiteral("R"));
}

TEST_F(PickupInterventionTest, AResolutionIsStoredAsTheSessionsAndTakesAReadInterventionIntoManagement)
{
    Cliente clerk(*server, "USU3", "x");
    const double antes = core::DateTime::now().days();
    // Id 0 asks for a new resolution. The intervention was read, "L", and this first resolution
    // takes it to "P" with the clerk as its gestor.
    const QHash<QString, core::Variant> r = clerk.resuelve(codRec5, 1, 0, QStringLiteral("Se llamó al cliente"), QStringLiteral("T1"), QStringLiteral("USU3"));
    EXPECT_EQ(r.value(QStringLiteral("iIDOut")).toInt(), 1);
    EXPECT_EQ(r.value(QStringLiteral("vCodUsuAltaOut")).toString() + u'|' + r.value(QStringLiteral("vNomUsuAltaOut")).toString(),
              QStringLiteral("USU3|Usuario Tres"));
    // The same margin of 0.864 s as for a stored request.
    EXPECT_GE(r.value(QStringLiteral("dFecHoraAltaOut")).toDateTime().days(), antes - 1e-5);
    EXPECT_EQ(r.value(QStringLiteral("vDesTipoResolOut")).toString(), QStringLiteral("Solucionada"));
    EXPECT_EQ(r.value(QStringLiteral("vEstadoOut")).toString(), QStringLiteral("P"));
    EXPECT_EQ(r.value(QStringLiteral("vCodUsuGestorOut")).toString() + u'|' + r.value(QStringLiteral("vNomUsuPendienteOut")).toString(),
              QStringLiteral("USU3|Usuario Tres"));
    EXPECT_FALSE(r.value(QStringLiteral("dFecHoraPendienteOut")).isNull());
    // Pins the number of outputs, so one that is added or lost shows up here even if no line above
    // names it.
    EXPECT_EQ(r.size(), 11);

    // An empty text goes without a type; an edit keeps its id.
    EXPECT_EQ(clerk.resuelve(codRec5, 1, 0, QString(), QString(), QStringLiteral("USU3")).value(QStringLiteral("iIDOut")).toInt(), 2);
    // Edits resolution 1, which was stored with type T1. The empty type sent now replaces it, so
    // its description comes back empty.
    const QHash<QString, core::Variant> e = clerk.resuelve(codRec5, 1, 1, QStringLiteral("Corregida"), QString(), QStringLiteral("USU3"));
    EXPECT_EQ(e.value(QStringLiteral("iIDOut")).toInt(), 1);
    EXPECT_TRUE(e.value(QStringLiteral("vDesTipoResolOut")).isEmpty());
    // Two were added and one of them edited, and the edit must not add a third row.
    EXPECT_EQ(clerk.filas("REC_INTERV_RESOLUCIONES", codRec5)->recordCount(), 2);
}

TEST_F(PickupInterventionTest, AResolutionOutsideTheRulesIsRefusedAndNothingIsStored)
{
    Cliente manager(*server, "USU1", "secreto");
    Cliente clerk(*server, "USU3", "x");
    // These two interventions are new and nobody has read them, so their state is "A"; a
    // resolution needs one that has been read.
    manager.graba({codRec3});
    manager.graba({codRec4});
    // Each case gives the intervention, the resolution id and the user sent. Those on 0000000105
    // start from its seeded intervention in state "L", so the refusal comes from what the case
    // names: a user other than the session's, intervention 9, type E1, meant for shipments, or
    // resolution 7.
    const struct {
        const char* what;
        Cliente& who;
        QString codRec;
        int interv, id;
        const char* tipo;
        const char* usuario;
    } cases[] = {
        {"another saving party", clerk, codRec5, 1, 0, "T1", "USU1"},
        {"an unread intervention", manager, codRec3, 1, 0, "T1", "USU1"},
        {"an unknown intervention", manager, codRec5, 9, 0, "T1", "USU1"},
        {"a type of another use", clerk, codRec5, 1, 0, "E1", "USU3"},
        {"an unknown resolution", clerk, codRec5, 1, 7, "T1", "USU3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(servertest::serverException([&] {
                      c.who.resuelve(c.codRec, c.interv, c.id, QStringLiteral("Texto"), QString::fromLatin1(c.tipo), QString::fromLatin1(c.usuario));
                  }),
                  QStringLiteral("ServerError"));
    }
    // Taken into management by the manager, the intervention of another charge branch is still
    // not the clerk's.
    manager.resuelve(codRec5, 1, 0, QString(), QString(), QStringLiteral("USU1"));
    // The manager's resolution has no text and no type and is still accepted, and it moves the
    // intervention from "L" to "P".
    EXPECT_EQ(manager.estado(codRec5, 1), QStringLiteral("P"));
    // The one row is the manager's; had a refused case stored something on this pickup, there
    // would be more.
    EXPECT_EQ(manager.filas("REC_INTERV_RESOLUCIONES", codRec5)->recordCount(), 1);
    EXPECT_EQ(manager.filas("REC_INTERV_RESOLUCIONES", codRec3)->recordCount(), 0);
}

TEST_F(PickupInterventionTest, ADateChangeAnswersItsCodeAndWritesOnlyWhenAccepted)
{
    Cliente clerk(*server, "USU3", "x");
    const core::DateTime manana = core::DateTime::fromDate(QDate::currentDate().addDays(1));
    const core::DateTime ayer = core::DateTime::fromDate(QDate::currentDate().addDays(-1));
    // Runs the change and returns its iCodError. Unlike the requests above, a refusal arrives as a
    // number and not as an exception, and 0 means that the date was changed.
    const auto cambia = [&](Cliente& c, const QString& codRec, const char* ori, const core::DateTime& fecha, bool borra) {
        return c.procedimiento("PA_CAMBIA_FEC_REC_RECOGIDA", {{QStringLiteral("dFecRec"), fecha}, {QStringLiteral("vCodRec"), codRec},
                                                               {QStringLiteral("vCodAgeOri"), QString::fromLatin1(ori)},
                                                               {QStringLiteral("bBorraCodRep"), borra},
                                                               {QStringLiteral("bModoConsultaErrores"), false}})
            .value(QStringLiteral("iCodError"))
            .toInt();
    };
    // A pickup the session can't see answers the same 1 as one that doesn't exist, so the code
    // doesn't reveal it. The origin branch sent must match the stored one, and a missing date
    // counts as one before today, with code 3.
    const struct {
        const char* what;
        Cliente& who;
        QString codRec;
        const char* ori;
        core::DateTime fecha;
        int code;
    } cases[] = {
        {"a pickup not there", clerk, QStringLiteral("0000009999"), "000001", manana, 1},
        {"a pickup the session does not see", clerk, QStringLiteral("0000000102"), "000002", manana, 1},
        {"another origin branch sent", clerk, codRec3, "000002", manana, 2},
        {"a date before today", clerk, codRec3, "000001", ayer, 3},
        {"no date", clerk, codRec3, "000001", core::DateTime(), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cambia(c.who, c.codRec, c.ori, c.fecha, true), c.code);
        // The seed gives 0000000103 no date, so a value here would come from a refused call.
        EXPECT_TRUE(clerk.filas("RECOGIDAS", codRec3, QStringLiteral("V_COD"))->value(QStringLiteral("D_FEC_REC")).isEmpty());
    }
    // Tomorrow with the right origin branch is accepted, and only now is the date written.
    EXPECT_EQ(cambia(clerk, codRec3, "000001", manana, false), 0);
    EXPECT_EQ(clerk.filas("RECOGIDAS", codRec3, QStringLiteral("V_COD"))->value(QStringLiteral("D_FEC_REC")).toDateTime().date(), manana.date());
}

// A plain test with its own demo server, since the fixture would start one from the seed above,
// which doesn't have this pickup.
TEST(PickupInterventionDemoTest, TheDemoPickupHasAnInterventionUnderFollowUpThatItsManagerFinishes)
{
    VeldaServer server{servertest::demoWithLookups()};
    Cliente demo(server, "DEMO", "demo");
    const QString codRec = QStringLiteral("0000000954");
    EXPECT_EQ(demo.estado(codRec, 1), QStringLiteral("S"));
    EXPECT_EQ(demo.tipos(codRec), QStringList{QStringLiteral("1:LLA")});
    EXPECT_EQ(demo.filas("REC_INTERV_RESOLUCIONES", codRec)->recordCount(), 1);
    const std::unique_ptr<dataset::MemTable> recogida = demo.filas("RECOGIDAS", codRec, QStringLiteral("V_COD"));
    // The demo dates this pickup relative to the day it is loaded, so the check is against today
    // and not a fixed date.
    EXPECT_EQ(recogida->value(QStringLiteral("D_FEC_REC")).toDateTime().date(), QDate::currentDate());
    EXPECT_TRUE(recogida->value(QStringLiteral("B_HORARIO_MOD")).toBool());
    // Has to come before the request below, because an intervention that is still under way would
    // block a new one.
    EXPECT_EQ(demo.finaliza(codRec, 1).estado, QStringLiteral("R"));
    // The demo has its own codes for reasons and steps, so the defaults M1, G1 and G2 are all
    // replaced here.
    EXPECT_EQ(demo.graba({codRec, 0, QStringLiteral("DAN"), QString(), {QStringLiteral("LLA"), QStringLiteral("OTR")}}).id, 2);
}
