// The change lists of the shown ramp: an add cancels a removal and back, a key is listed once, an
// empty code never; and the save over the stand-in, which empties them only when it succeeds.
#include "distribution/routes/RampaMostrada.h"

#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "service/IMantenimientosService.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each range becomes its two ends joined by a dash, in list order, so comparing with a QStringList
// also checks order and repeats, not just membership.
QStringList rangosMostrada(const RampasAgenciasStructArray& a)
{
    QStringList out;
    for (int i = 0; i < a.Count(); ++i)
        out.append(a.ItemAt(i)->strAgenciaIni + u'-' + a.ItemAt(i)->strAgenciaFin);
    return out;
}

QStringList rutasMostrada(const remoting::StringArray& a)
{
    QStringList out;
    for (int i = 0; i < a.Count(); ++i)
        out.append(a.ItemAt(i));
    return out;
}

// "+A-B" adds a range, "-A-B" removes it, "+R" and "-R" a route (codes of one to five letters).
void aplicaMostrada(RampaMostrada& m, const QString& paso)
{
    const bool anade = paso.startsWith(u'+');
    // The sign is cut off before the search for a dash, since otherwise "-R01" would pass for a
    // range. "-000001-000009" gives anade false, ini 000001 and fin 000009, while "+000001-" gives
    // an empty fin. A route code can't hold a dash here.
    const QString resto = paso.mid(1);
    if (resto.contains(u'-')) {
        const QString ini = resto.section(u'-', 0, 0), fin = resto.section(u'-', 1);
        anade ? m.AnadeRangoAgencias(ini, fin) : m.BorraRangoAgencias(ini, fin);
    } else {
        anade ? m.AnadeRutaDis(resto) : m.BorraRutaDis(resto);
    }
}

} // namespace

TEST(RampaMostradaTest, TheListsKeepOnlyWhatTheSaveMustChange)
{
    // The four expected lists follow the steps in the order ranges added, ranges removed, routes
    // added, routes removed. In the last case the removal of 000001-000009 cancels only the add
    // with both ends equal, so 000001-000010 stays as added and nothing is listed as removed.
    const struct {
        const char* nombre;
        QStringList pasos;
        QStringList ra, raBorr, rrd, rrdBorr;
    } casos[] = {
        {"added then removed", {u"+000001-000009"_s, u"-000001-000009"_s}, {}, {}, {}, {}},
        {"removed then added again", {u"-000001-000009"_s, u"+000001-000009"_s, u"-R01"_s, u"+R01"_s}, {}, {}, {}, {}},
        {"added twice", {u"+000001-000009"_s, u"+000001-000009"_s, u"+R02"_s, u"+R02"_s}, {u"000001-000009"_s}, {}, {u"R02"_s}, {}},
        {"removed twice", {u"-000001-000009"_s, u"-000001-000009"_s, u"-R02"_s, u"-R02"_s}, {}, {u"000001-000009"_s}, {}, {u"R02"_s}},
        {"an empty or blank end", {u"+ -000009"_s, u"+000001-"_s, u"- -000009"_s}, {}, {}, {}, {}},
        {"an empty route code", {u"+ "_s, u"- "_s}, {}, {}, {}, {}},
        {"ranges of a shared end are apart",
         {u"+000001-000009"_s, u"+000001-000010"_s, u"-000001-000009"_s},
         {u"000001-000010"_s},
         {},
         {},
         {}},
    };
    DataModules dm;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A fresh object for each case, so pending changes of one can't cancel those of the next.
        RampaMostrada m{dm.mantenimientos, dm.consultas};
        for (const QString& p : c.pasos)
            aplicaMostrada(m, p);
        EXPECT_EQ(rangosMostrada(m.arrRA()), c.ra);
        EXPECT_EQ(rangosMostrada(m.arrRABorr()), c.raBorr);
        EXPECT_EQ(rutasMostrada(m.arrRRD()), c.rrd);
        EXPECT_EQ(rutasMostrada(m.arrRRDBorr()), c.rrdBorr);
        EXPECT_EQ(m.SinCambios(), c.ra.isEmpty() && c.raBorr.isEmpty() && c.rrd.isEmpty() && c.rrdBorr.isEmpty());
        m.Inicializa();
        EXPECT_TRUE(m.SinCambios()) << "a new record starts empty";
    }
}

TEST(RampaMostradaTest, ARefusedSaveKeepsTheListsAndASavedOneEmptiesThem)
{
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o{QString(), true};
    ASSERT_TRUE(o.loggedIn);
    // The service has to be created before the next line dereferences the pointer to it.
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    IMantenimientosService& servicio = *fClientDataModule->ServicioMantenimientos();
    RampaMostrada m{o.d->mantenimientos, o.d->consultas};
    m.AnadeRangoAgencias(u"000050"_s, u"000150"_s);
    m.AnadeRutaDis(u"R02"_s);
    EXPECT_EQ(m.Graba(servicio, u"000001"_s, u"R09"_s, u"SAL"_s, u"Nueva"_s, true), 1) << "overlaps R01's 000001-000099";
    EXPECT_EQ(rangosMostrada(m.arrRA()), QStringList{u"000050-000150"_s});
    EXPECT_EQ(rutasMostrada(m.arrRRD()), QStringList{u"R02"_s});

    // The refused save left 000050-000150 pending as an add, so this removal cancels it and
    // records no removal. The new range starts at 000150, past the 000099 where R01's ends, and
    // R02 is still pending from before.
    m.BorraRangoAgencias(u"000050"_s, u"000150"_s);
    m.AnadeRangoAgencias(u"000150"_s, u"000160"_s);
    EXPECT_EQ(m.Graba(servicio, u"000001"_s, u"R09"_s, u"SAL"_s, u"Nueva"_s, true), 0);
    EXPECT_TRUE(m.SinCambios());
    QString enviado;
    // There is no break, so the last GrabaRampas entry wins over one the refused attempt may have
    // logged.
    for (const auto& e : o.server->callLog())
        if (e.method == u"GrabaRampas"_s)
            enviado = e.detail;
    EXPECT_EQ(enviado, u"000001;R09;SAL;000150-000160;;R02;;1"_s);
    // The lists are empty by now, so this refusal comes from the repeated key and not from a range
    // or a route.
    EXPECT_EQ(m.Graba(servicio, u"000001"_s, u"R09"_s, u"SAL"_s, u"Otra vez"_s, true), 3) << "the key exists now";
}
