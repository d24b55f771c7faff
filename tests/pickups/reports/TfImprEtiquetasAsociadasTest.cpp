// The labels of pickups' shipments over the stand-in: the lists it offers, the checks of its three
// selections in their order, and the busy state of its print buttons.
#include "pickups/reports/TfImprEtiquetasAsociadas.h"

#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "tests/pickups/reports/ImpresionRecogidasServidor.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A route group and routes of 000001, one of which applies to shipments only and is left out, and a route
// of another branch.
const QString etiquetasAsociadasSeed = u"row\tCONS_GRUPOS_RUTA_DIS\tV_COD_AGE=000001\tV_COD=G1\tV_DES=Madrid capital\n"
                                       "row\tCONS_RUTAS_DISTRIBUCION\tV_COD_AGE=000001\tV_COD=RD1\tV_DES=Centro\tV_APLICABLE=A\n"
                                       "row\tCONS_RUTAS_DISTRIBUCION\tV_COD_AGE=000001\tV_COD=RD2\tV_DES=Exprés\tV_APLICABLE=R\n"
                                       "row\tCONS_RUTAS_DISTRIBUCION\tV_COD_AGE=000001\tV_COD=RD3\tV_DES=Solo envíos\tV_APLICABLE=E\n"
                                       "row\tCONS_RUTAS_DISTRIBUCION\tV_COD_AGE=000002\tV_COD=RD9\tV_DES=Otra agencia\tV_APLICABLE=A\n"_s;

} // namespace

TEST(TfImprEtiquetasAsociadas, AnEmptySelectionStopsAtTheFirstListInOrderAndSendsNothing)
{
    ImpresionRecogidasServidor srv(etiquetasAsociadasSeed);
    ASSERT_TRUE(srv.s.loggedIn);
    auto f = srv.crea<TfImprEtiquetasAsociadas>(u"bbtnImprEtiquetasRecogidas"_s);
    EXPECT_EQ(f->GruposRutaDis.lista->codes(), QStringList{u"G1"_s});
    EXPECT_EQ(f->RutasDis.lista->codes(), (QStringList{u"RD1"_s, u"RD2"_s})) << "routes of pickups and of both";
    EXPECT_EQ(f->Repartidores.lista->codes(), (QStringList{u"REP01"_s, u"REP02"_s}));
    const struct {
        const char* name;
        bool grupos, rutas, repartidores; // each list's "Todos"/"Todas", every item unticked without it
        const char* mensaje;
    } casos[] = {
        {"NoGroupNoRoute", false, false, true, "Debe indicar al menos un grupo de ruta de distribución"},
        {"NoRoute", true, false, false, "Debe indicar al menos una ruta de distribución"},
        {"NoCourier", true, true, false, "Debe indicar al menos un repartidor"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        f->GruposRutaDis.todos->setChecked(c.grupos);
        f->RutasDis.todos->setChecked(c.rutas);
        f->Repartidores.todos->setChecked(c.repartidores);
        srv.s.server->clearCallLog();
        MessageBoxRecorder cajas;
        f->bImprimirClick(false);
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].title, u"Error"_s);
        EXPECT_EQ(cajas.boxes()[0].text, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(srv.llamadas(u"ConsultaImpresionEtiquetasAsociadas"_s), 0);
        EXPECT_FALSE(f->Imprimiendo());
        EXPECT_TRUE(f->bImprimir->isEnabled());
        EXPECT_TRUE(f->bImprimirA4->isEnabled());
    }
}

TEST(TfImprEtiquetasAsociadas, AFailingCallLeavesTheButtonsEnabledAgain)
{
    ImpresionRecogidasServidor srv(etiquetasAsociadasSeed);
    ASSERT_TRUE(srv.s.loggedIn);
    auto f = srv.crea<TfImprEtiquetasAsociadas>(u"bbtnImprEtiquetasRecogidas"_s);
    srv.s.server->setDatabaseDown(true);
    MessageBoxRecorder cajas;
    EXPECT_ANY_THROW(f->bImprimirClick(true));
    srv.s.server->setDatabaseDown(false);
    EXPECT_FALSE(f->Imprimiendo());
    EXPECT_TRUE(f->bImprimir->isEnabled());
    EXPECT_TRUE(f->bImprimirA4->isEnabled());
}
