// The shown route's change lists and its save: the request's fifteen inputs over HTTP, the
// conflict question and its overwrite, the refusals' texts, a copy's rows as additions.
#include "distribution/routes/RutaDistribucionMostrada.h"

#include "data/TfClientDataModule.h"
#include "data/AppComCanales.h"
#include "platform/dataset/MemTable.h"
#include "service/IMantenimientosService.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// Builds an open table from field names and rows. The name decides the type: B_PREDETERMINADO
// starts with "B_" and becomes a Boolean of size 0, V_COD_REP a String of size 10. The fields are
// added before the table opens, and each row needs at least as many values as there are names, in
// the same order, because values are taken by index.
std::unique_ptr<MemTable> tablaRutaMostradaTest(const QStringList& campos, const QList<QList<core::Variant>>& filas)
{
    auto t = std::make_unique<MemTable>();
    for (const QString& c : campos)
        t->addField(dataset::Field(c, c.startsWith(u"B_"_s) ? dataset::FieldType::Boolean : dataset::FieldType::String, c.startsWith(u"B_"_s) ? 0 : 10));
    t->open();
    for (const QList<core::Variant>& fila : filas) {
        t->append();
        for (int i = 0; i < campos.size(); ++i)
            t->setValue(campos[i], fila[i]);
        t->post();
    }
    return t;
}

// The stored rows of one route: one postal code range, one service type and two couriers. REP02
// carries the default flag, so a record prepared from these tables does not lack a default.
struct TablasRutaMostradaTest {
    std::unique_ptr<MemTable> cps = tablaRutaMostradaTest({u"V_CP_INI"_s, u"V_CP_FIN"_s}, {{u"28001"_s, u"28002"_s}});
    std::unique_ptr<MemTable> tipos = tablaRutaMostradaTest({u"V_COD_TIPO_SERV"_s}, {{u"24"_s}});
    std::unique_ptr<MemTable> reps =
        tablaRutaMostradaTest({u"V_COD_REP"_s, u"B_PREDETERMINADO"_s}, {{u"REP01"_s, false}, {u"REP02"_s, true}});
};

// Gives each range as "ini-fin" in list order, for example "28001-28002". The route code that a
// conflicting range also carries is left out.
QStringList textoRangosMostradaTest(const QList<RangoCPRuta>& l)
{
    QStringList out;
    for (const RangoCPRuta& r : l)
        out << r.ini + u'-' + r.fin;
    return out;
}

// A server of fixed answers (a negative code: the answer lost) that notes each request.
struct ServidorFalsoRutaTest {
    // Answers are used by position, the first request taking the first one. Each pairs a result
    // code with the conflicting ranges.
    QList<std::pair<int, QList<RangoCPRuta>>> respuestas;
    QList<PeticionRutaDistribucion> enviadas;
    QStringList preguntas, mensajes;
    // The reply given to every question: true agrees to overwrite, false keeps the other routes as
    // they are.
    bool si = true;

    // The three callbacks send, ask and show a message. They hold this object's address, so the
    // server must outlive the context it hands out.
    ContextoGrabacionRuta contexto()
    {
        return {[this](const PeticionRutaDistribucion& p, QList<RangoCPRuta>& conflictos) -> std::optional<int> {
                    enviadas.append(p);
                    // The request is already in the list, so size() - 1 is its own index: 0 for
                    // the first. A request beyond the prepared answers gets code 0 with no
                    // conflicts, which counts as saved.
                    const auto r = respuestas.value(enviadas.size() - 1, {0, {}});
                    conflictos = r.second;
                    if (r.first < 0)
                        return std::nullopt;
                    return r.first;
                },
                [this](const QString& t) {
                    preguntas.append(t);
                    return si;
                },
                [this](const QString& t) { mensajes.append(t); }};
    }
};

} // namespace

TEST(RutaDistribucionMostradaTest, APreparedRecordListsItsCouriersAndACopyItsRowsAsAdditions)
{
    TablasRutaMostradaTest t;
    DataModules dm;
    for (const TModoDatos modo : {TModoDatos::moInsercion, TModoDatos::moEdicion, TModoDatos::moCopia}) {
        SCOPED_TRACE(int(modo));
        RutaDistribucionMostrada ruta{dm.mantenimientos, dm.consultas};
        // A leftover range from before the record is prepared. It must be gone in all three modes,
        // or one route's changes would be saved with the next.
        ruta.AnadeCP(u"29000"_s, u"29001"_s);
        ruta.Inicia(modo, *t.cps, *t.tipos, *t.reps);
        const bool copia = modo == TModoDatos::moCopia;
        // Only a copy turns the stored rows into additions, since the new route has none of its
        // own yet. Insert and edit begin with empty change lists, although the couriers are listed
        // in every mode.
        EXPECT_EQ(textoRangosMostradaTest(ruta.CP()), copia ? QStringList{u"28001-28002"_s} : QStringList{});
        EXPECT_EQ(ruta.TiposServ(), copia ? QStringList{u"24"_s} : QStringList{});
        ASSERT_EQ(ruta.Repartidores().size(), 2);
        EXPECT_EQ(ruta.Repartidores()[1].cod, u"REP02"_s);
        EXPECT_TRUE(ruta.Repartidores()[1].predeterminado);
        EXPECT_FALSE(ruta.FaltaPredeterminado());
    }
}

TEST(RutaDistribucionMostradaTest, CouriersGoByCodeWithTheirLatestFlag)
{
    DataModules dm;
    RutaDistribucionMostrada ruta{dm.mantenimientos, dm.consultas};
    ruta.AnadeRepartidor(u"REP01"_s, true);
    ruta.AnadeRepartidor(u""_s, true);
    ruta.AnadeRepartidor(u"REP02"_s, false);
    ruta.AnadeRepartidor(u"REP01"_s, false); // an untick reaches the list
    // Four calls leave two couriers: the empty code is ignored, and the second REP01 replaces the
    // flag of the first instead of adding a row. With that flag cleared, nobody is the default.
    ASSERT_EQ(ruta.Repartidores().size(), 2);
    EXPECT_TRUE(ruta.FaltaPredeterminado());
    ruta.AnadeRepartidor(u"REP02"_s, true);
    EXPECT_FALSE(ruta.FaltaPredeterminado());
    ruta.BorraRepartidor(u"REP02"_s);
    ruta.BorraRepartidor(u"REP07"_s);
    // Only REP07 is noted as deleted. REP02 was in the list of couriers and is simply taken out of
    // it, while a code that is not listed is kept for the server to remove.
    EXPECT_EQ(ruta.RepartidoresBorr(), QStringList{u"REP07"_s});
    EXPECT_TRUE(ruta.FaltaPredeterminado());
    ruta.BorraRepartidor(u"REP01"_s);
    EXPECT_FALSE(ruta.FaltaPredeterminado()); // no couriers at all need no default
}

TEST(RutaDistribucionMostradaTest, TheSaveAsksOnConflictsAndShowsEachRefusal)
{
    const QList<RangoCPRuta> conflictos{{u"28001"_s, u"28001"_s, u"R01"_s}, {u"28002"_s, u"28009"_s, u"R02"_s}};
    const QString pregunta = u"Al confirmar los cambios, las siguientes rutas de distribución entran en conflicto:\r\r"
                             u" Ruta distribución: R01 CP ini: 28001 CP fin: 28001\r"
                             u" Ruta distribución: R02 CP ini: 28002 CP fin: 28009\r\r"
                             u"¿Desea sobrescribir los códigos postales de las rutas de distribución?"_s;
    EXPECT_EQ(RutaDistribucionMostrada::PreguntaConflictos(conflictos), pregunta);
    const struct {
        const char* what;
        // Code 2 has two meanings, told apart by its ranges: with conflicts it leads to the
        // question, with an empty list it is a refusal with its own text.
        QList<std::pair<int, QList<RangoCPRuta>>> respuestas;
        bool si;
        RutaDistribucionMostrada::Grabacion resultado;
        // The overwrite flag of each request in sending order. {false, true} is a first try and
        // its repeat after a yes, so the length also gives the number of requests.
        QList<bool> sobrescribir;
        int preguntas;
        QStringList mensajes;
    } casos[] = {
        {"saved at once", {{0, {}}}, true, RutaDistribucionMostrada::Grabacion::Grabada, {false}, 0, {}},
        {"a conflict overwritten", {{2, conflictos}, {0, {}}}, true, RutaDistribucionMostrada::Grabacion::Grabada, {false, true}, 1, {}},
        {"a second conflict asks again", {{2, conflictos}, {2, conflictos}, {0, {}}}, true, RutaDistribucionMostrada::Grabacion::Grabada,
         {false, true, true}, 2, {}},
        {"a conflict kept", {{2, conflictos}}, false, RutaDistribucionMostrada::Grabacion::Rechazada, {false}, 1, {}},
        {"code 1", {{1, {}}}, true, RutaDistribucionMostrada::Grabacion::Rechazada, {false}, 0, {u"El código postal no lo distribuye la agencia"_s}},
        {"code 2", {{2, {}}}, true, RutaDistribucionMostrada::Grabacion::Rechazada, {false}, 0,
         {u"Ese código postal y ese tipo de servicio ya esta siendo usado en otra ruta de distribución"_s}},
        {"code 3", {{3, {}}}, true, RutaDistribucionMostrada::Grabacion::Rechazada, {false}, 0,
         {u"Las rutas de distribución debe tener al menos un código postal"_s}},
        {"code 4", {{4, {}}}, true, RutaDistribucionMostrada::Grabacion::Rechazada, {false}, 0, {u"El CP inicio no puede ser mayor que el CP fin"_s}},
        {"code 5", {{5, {}}}, true, RutaDistribucionMostrada::Grabacion::Rechazada, {false}, 0, {u"Clave duplicada"_s}},
        {"another code", {{9, {}}}, true, RutaDistribucionMostrada::Grabacion::Rechazada, {false}, 0, {u"Error desconocido"_s}},
        {"the answer lost", {{-1, {}}}, true, RutaDistribucionMostrada::Grabacion::Rechazada, {false}, 0, {}},
    };
    DataModules dm;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        RutaDistribucionMostrada ruta{dm.mantenimientos, dm.consultas};
        ruta.AnadeCP(u"28001"_s, u"28003"_s);
        ruta.AnadeRepartidor(u"REP01"_s, true);
        ServidorFalsoRutaTest servidor;
        servidor.respuestas = c.respuestas;
        servidor.si = c.si;
        // The request goes in empty; Graba adds the route's own lists to it, which is why the
        // ranges are checked on each request sent, repeats included.
        EXPECT_EQ(ruta.Graba(PeticionRutaDistribucion{}, servidor.contexto()), c.resultado);
        QList<bool> sobrescribir;
        for (const PeticionRutaDistribucion& p : servidor.enviadas) {
            sobrescribir << p.sobrescribir;
            EXPECT_EQ(textoRangosMostradaTest(p.cp), QStringList{u"28001-28003"_s});
        }
        EXPECT_EQ(sobrescribir, c.sobrescribir);
        EXPECT_EQ(servidor.preguntas.size(), c.preguntas);
        for (const QString& p : servidor.preguntas)
            EXPECT_EQ(p, RutaDistribucionMostrada::PreguntaConflictos(conflictos));
        // A declined conflict and a lost answer both end as Rechazada with no message, so the
        // result alone does not tell whether the user has seen a text.
        EXPECT_EQ(servidor.mensajes, c.mensajes);
        // The lists stay for a corrected save.
        EXPECT_EQ(textoRangosMostradaTest(ruta.CP()), QStringList{u"28001-28003"_s});
    }
}

TEST(RutaDistribucionMostradaTest, CouriersWithoutADefaultAreRefusedAndNothingIsSent)
{
    DataModules dm;
    RutaDistribucionMostrada ruta{dm.mantenimientos, dm.consultas};
    ruta.AnadeRepartidor(u"REP01"_s, false);
    // With no answers prepared this server would reply 0, so a request that got out would show up
    // as Grabada.
    ServidorFalsoRutaTest servidor;
    EXPECT_EQ(ruta.Graba(PeticionRutaDistribucion{}, servidor.contexto()), RutaDistribucionMostrada::Grabacion::SinPredeterminado);
    EXPECT_TRUE(servidor.enviadas.isEmpty());
    EXPECT_EQ(servidor.mensajes, QStringList{u"Debe marcar un repartidor predeterminado para recogidas"_s});
}

TEST(RutaDistribucionMostradaTest, TheRequestReachesTheServerWithItsFifteenInputsInOrder)
{
    // Declared ahead of the demo server, so it is destroyed after it.
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o{QString(), true};
    ASSERT_TRUE(o.loggedIn);
    RutaDistribucionMostrada ruta{o.d->mantenimientos, o.d->consultas};
    // Every list gets values of its own, so that two lists swapped in the request would change the
    // logged text. REP09 was never added and therefore lands among the deleted couriers.
    ruta.AnadeCP(u"28010"_s, u"28010"_s);
    ruta.BorraCP(u"28001"_s, u"28001"_s);
    ruta.AnadeTipoServ(u"48"_s);
    ruta.BorraTipoServ(u"24"_s);
    ruta.AnadeRepartidor(u"REP01"_s, false);
    ruta.AnadeRepartidor(u"REP02"_s, true);
    ruta.BorraRepartidor(u"REP09"_s);
    PeticionRutaDistribucion p;
    p.codAge = u"000001"_s;
    p.cod = u"R01"_s;
    p.des = u"Ruta centro"_s;
    p.des2 = u"Mañanas"_s;
    p.grupo = u"G01"_s;
    p.aplicable = u"E"_s;
    p.insert = false;
    p.asignacionAutomatica = true;
    // Sends through the real service call. The question is answered no and messages are dropped,
    // so a conflict or a refusal would end as Rechazada and fail the check below.
    const ContextoGrabacionRuta contexto{[](const PeticionRutaDistribucion& peticion, QList<RangoCPRuta>& conflictos) -> std::optional<int> {
                                             fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
                                             return RutaDistribucionMostrada::Envia(*fClientDataModule->ServicioMantenimientos(),
                                                                                    peticion, conflictos);
                                         },
                                         [](const QString&) { return false; }, [](const QString&) {}};
    EXPECT_EQ(ruta.Graba(p, contexto), RutaDistribucionMostrada::Grabacion::Grabada);
    QStringList detalles;
    // The log is filtered by method, because the demo server may note other calls as well.
    for (const auto& e : o.server->callLog())
        if (e.method == u"GrabaRutasDistribucion"_s)
            detalles << e.detail;
    // One entry means one request. Its fifteen parts are the six texts, added and deleted ranges,
    // added and deleted service types, couriers with their flag (REP02:1 is the default), deleted
    // couriers and three flags. The closing 1 is asignacionAutomatica, the only flag set here.
    EXPECT_EQ(detalles, QStringList{u"000001;R01;Ruta centro;Mañanas;G01;E;28010-28010;28001-28001;48;24;REP01:0,REP02:1;REP09;0;0;1"_s});
}
