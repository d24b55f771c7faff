/*
 * Checks how a loader that keeps a list of tables for each page closes them, sets their
 * parameters, fetches them and then runs the steps that follow. The fixture supplies the loader's
 * context as callbacks that write to string lists and counters, so a test reads back what was
 * asked for. The fetch callback opens the tables it is given, which is why a later CargaSiCerrada
 * finds them open and skips the fetch. The tests vary whether a record is shown, whether a loader
 * is idle and whether a page has a fetch of its own.
 */
#include "framework/forms/CargadorPestanas.h"

#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QObject>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// Two pages' tables and a record that may be shown; the fetch opens the tables it is given and
// records what it saw.
struct Pestanas {
    Pestanas()
    {
        for (MemTable* t : {&estados, &cargos, &detalle}) {
            t->setFields(dataset::FieldDefParser::parse(u"I_ID i; V_CLAVE t22"_s));
            // No rows are wanted from outside: the tests look only at whether a table is active.
            t->setFetchEnabled(false);
        }
        estados.setObjectName(u"tbEstados"_s);
        cargos.setObjectName(u"tbCargos"_s);
        detalle.setObjectName(u"tbDetalle"_s);
        // The members given are, in order, the list of tables, one left empty in this fixture, the
        // loader's own step and the condition that makes it idle.
        cargador.Registra(&paginaEstados, {[this] { return QList<TMaestroDetalle>{{&estados, nullptr, {}}}; },
                                           {}, [this] { ++propios; }, [this] { return omiteEstados; }});
        // tbDetalle names tbCargos as its master and each entry has its own extra SQL, so the
        // logged request shows whether both reach the fetch.
        cargador.Registra(&paginaCargos, {[this] {
                                              return QList<TMaestroDetalle>{{&cargos, nullptr, u"a"_s},
                                                                            {&detalle, &cargos, u"b"_s}};
                                          },
                                          {}, {}, {}});
        cargador.setDespues(&paginaEstados, [this] { pasos.append(u"estados"_s); });
        cargador.setDespues(&paginaCargos, [this] { pasos.append(u"cargos"_s); });
        // A second step for the same page is added to the first and does not replace it; they run
        // in the order given.
        cargador.setDespues(&paginaCargos, [this] { pasos.append(u"cargos 2"_s); });
    }

    CargadorPestanas::Contexto contexto()
    {
        // In order: whether a record is shown, the parameters of one table, the step before the
        // fetch, and the fetch of a whole list.
        return {[this] { return mostrado; },
                [this](MemTable& t) { parametros.append(t.objectName() + u"="_s + clave); },
                [this] { ++antes; },
                [this](const QList<TMaestroDetalle>& entradas) {
                    QStringList peticion;
                    for (const TMaestroDetalle& e : entradas) {
                        EXPECT_FALSE(e.Tabla->isActive()) << "closed before the fetch";
                        // An entry is logged as its name, then < and its master, then : and its
                        // extra SQL: tbDetalle under tbCargos with b gives tbDetalle<tbCargos:b.
                        peticion.append(e.Tabla->objectName() + (e.Maestro ? u"<"_s + e.Maestro->objectName() : QString()) +
                                        (e.AddSQL.isEmpty() ? QString() : u":"_s + e.AddSQL));
                        e.Tabla->open();
                    }
                    // One string is added for each call, so the size of the list is the number of
                    // requests.
                    peticiones.append(peticion.join(u' '));
                }};
    }

    bool mostrado = true;
    bool omiteEstados = false;
    QString clave = u"000001000001A1"_s;
    MemTable estados, cargos, detalle;
    QObject paginaEstados, paginaCargos;
    QStringList parametros, peticiones, pasos;
    int antes = 0, propios = 0;
    // Declared last, so it is destroyed first, while the tables and lists its callbacks use still
    // exist.
    CargadorPestanas cargador{contexto()};
};

} // namespace

TEST(CargadorPestanas, APageShownWithAClosedTableFetchesItsTablesInOneRequestThenRunsItsSteps)
{
    Pestanas p;
    // tbDetalle stays closed, so the open tbCargos has to be closed and fetched again along with
    // it.
    p.cargos.open();
    p.cargador.CargaSiCerrada(&p.paginaCargos);
    EXPECT_EQ(p.peticiones, QStringList{u"tbCargos:a tbDetalle<tbCargos:b"_s}) << "one table closed is enough";
    EXPECT_EQ(p.parametros, (QStringList{u"tbCargos=000001000001A1"_s, u"tbDetalle=000001000001A1"_s}));
    EXPECT_EQ(p.pasos, (QStringList{u"cargos"_s, u"cargos 2"_s}));
    EXPECT_EQ(p.antes, 1);

    // Shown again with its tables open: the steps only.
    p.cargador.CargaSiCerrada(&p.paginaCargos);
    EXPECT_EQ(p.peticiones.size(), 1);
    EXPECT_EQ(p.pasos.size(), 4);

    // A load by name fetches again; the other page's loader is untouched.
    p.cargador.Carga(&p.paginaCargos);
    EXPECT_EQ(p.peticiones.size(), 2);
    EXPECT_FALSE(p.estados.isActive());
}

TEST(CargadorPestanas, WithoutAShownRecordTheTablesStayClosedAndTheRulesStillRun)
{
    Pestanas p;
    // Stands for the table left open by a record shown earlier.
    p.estados.open();
    p.mostrado = false;
    p.cargador.Carga(&p.paginaEstados);
    EXPECT_TRUE(p.peticiones.isEmpty());
    EXPECT_FALSE(p.estados.isActive()) << "the previous record's rows do not stay";
    EXPECT_EQ(p.antes, 0);
    EXPECT_EQ(p.propios, 1);
    EXPECT_EQ(p.pasos, QStringList{u"estados"_s});
}

TEST(CargadorPestanas, AnIdleLoaderNeitherFetchesNorRunsItsSteps)
{
    Pestanas p;
    p.omiteEstados = true;
    p.cargador.CargaSiCerrada(&p.paginaEstados);
    p.cargador.Carga(&p.paginaEstados);
    EXPECT_TRUE(p.peticiones.isEmpty());
    EXPECT_TRUE(p.pasos.isEmpty());
    EXPECT_EQ(p.propios, 0);
}

TEST(CargadorPestanas, ALoaderWithAFetchOfItsOwnSkipsTheContextsParametersStepBeforeAndFetch)
{
    for (const bool mostrado : {true, false}) {
        SCOPED_TRACE(mostrado);
        Pestanas p;
        p.mostrado = mostrado;
        QObject pagina;
        MemTable propia;
        propia.setFields(dataset::FieldDefParser::parse(u"I_ID i"_s));
        propia.setFetchEnabled(false);
        // Opened so that the loader has something to close: the fetch checks it when a record is
        // shown, and the check after the load covers the other case.
        propia.open();
        QList<MemTable*> traidas;
        p.cargador.Registra(&pagina, {[&propia] { return QList<TMaestroDetalle>{{&propia, nullptr, {}}}; },
                                      {},
                                      [&p] { p.pasos.append(u"propia"_s); },
                                      {}});
        // This fetch takes the place of the context's for this page alone. It does not open the
        // table, so propia ends closed in both rounds.
        p.cargador.setTrae(&pagina, [&traidas](const QList<TMaestroDetalle>& entradas) {
            for (const TMaestroDetalle& e : entradas) {
                EXPECT_FALSE(e.Tabla->isActive()) << "closed before the fetch";
                traidas.append(e.Tabla);
            }
        });
        p.cargador.Carga(&pagina);
        EXPECT_EQ(traidas, mostrado ? QList<MemTable*>{&propia} : QList<MemTable*>{});
        EXPECT_FALSE(propia.isActive());
        EXPECT_TRUE(p.peticiones.isEmpty());
        EXPECT_TRUE(p.parametros.isEmpty());
        EXPECT_EQ(p.antes, 0);
        EXPECT_EQ(p.pasos, QStringList{u"propia"_s});
    }
}
