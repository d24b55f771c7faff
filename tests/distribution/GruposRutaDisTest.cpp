// The route groups and the route lists: the reading-point filter of a group and the branch rule of
// the route lookup, on the demo server.
#include "distribution/routes/TfEdGruposRutaDis.h"
#include "distribution/routes/TfManConsGruposRutaDis.h"
#include "distribution/routes/TfManConsRutasDistribucion.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtGui/QAction>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

// The filter depends on the session's branch, read from the global SesionActiva, so no server is
// needed. Each case sets the branch first; the guard is there because the test changes that shared
// state.
TEST(GruposRutaDisTest, TheReadingPointsOfferedAreTheBranchsActiveOnes)
{
    testsupport::SesionActivaGuard sesion;
    const struct {
        QString agencia, filtro;
    } casos[] = {
        {u"000001"_s, u"B_ACTIVO = 'True' and V_COD_AGE = '000001'"_s},
        {u"O'1"_s, u"B_ACTIVO = 'True' and V_COD_AGE = 'O''1'"_s},
    };
    for (const auto& c : casos) {
        SesionActiva.CodAgencia = c.agencia;
        EXPECT_EQ(TfEdGruposRutaDis::FiltroPuntosLectura(), c.filtro);
    }
}

// The lookup's table is shared and outlives the window, so a window opened again for the same
// branch can use the rows already there.
TEST(GruposRutaDisTest, TheRouteLookupIsFetchedAgainOnlyForAnotherBranch)
{
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o{QString(), true};
    ASSERT_TRUE(o.loggedIn);
    dataset::MemTable& rutas = fcdmConsultas->tbConsRutasDistribucion;
    // Leaves the table open for another branch, with its single route, so that the first window
    // has a reason to fetch again.
    AbreTablaParametros(rutas, {u"V_COD_AGE"_s}, {u"000002"_s});
    ASSERT_EQ(rutas.recordCount(), 1);
    // Counts the requests for data in the server's log; other calls do not matter here.
    const auto pedidas = [&o] {
        int n = 0;
        for (const auto& e : o.server->callLog())
            n += e.method.startsWith(u"GetData") ? 1 : 0;
        return n;
    };
    // Taken after the table was opened above, so that request is not counted.
    const int antes = pedidas();
    // The first pass goes from 000002 to 000001 and fetches, giving antes + 1. The second finds
    // the branch unchanged, and the count must stay the same.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        const std::unique_ptr<TfManConsRutasDistribucion> w(TfFormBase::Nuevo<TfManConsRutasDistribucion>());
        w->show();
        // isVisible() below means something only once the window is shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        EXPECT_EQ(w->windowTitle(), u"Consulta de rutas de distribución"_s);
        EXPECT_EQ(rutas.param(u"V_COD_AGE"_s)->toString(), u"000001"_s);
        EXPECT_EQ(rutas.recordCount(), 2);
        EXPECT_EQ(pedidas(), antes + 1) << "fetched for the session's branch once";
        // As a lookup, the window hides the buttons that create, edit, delete, copy or print.
        for (const QString& b : {u"bbtnNuevo"_s, u"bbtnEditar"_s, u"bbtnBorrar"_s, u"bbtnCopiar"_s, u"bbtnImprimir"_s})
            EXPECT_FALSE(w->boton(b)->isVisible()) << b.toStdString();
    }
}

TEST(GruposRutaDisTest, TheGroupLookupOffersOnlyThePick)
{
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o{QString(), true};
    ASSERT_TRUE(o.loggedIn);
    // Opened for branch 000001 before the window exists; the count of three at the end checks that
    // showing it leaves those groups in place.
    AbreTablaParametros(fcdmConsultas->tbConsGruposRutaDis, {u"V_COD_AGE"_s}, {u"000001"_s});
    const std::unique_ptr<TfManConsGruposRutaDis> w(TfFormBase::Nuevo<TfManConsGruposRutaDis>());
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    for (const QString& b : {u"bbtnNuevo"_s, u"bbtnEditar"_s, u"bbtnBorrar"_s, u"bbtnCopiar"_s, u"bbtnImprimir"_s})
        EXPECT_FALSE(w->boton(b)->isVisible()) << b.toStdString();
    EXPECT_EQ(fcdmConsultas->tbConsGruposRutaDis.recordCount(), 3);
}
