// The pickups done report over the stand-in: the couriers it lists, its two checks before any
// call, and the JSON of filters it sends.
#include "pickups/reports/TfInfRecRealizadas.h"

#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridTableView.h"
#include "tests/pickups/reports/ImpresionRecogidasServidor.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(TfInfRecRealizadas, EachFailedCheckStopsBeforeTheCall)
{
    ImpresionRecogidasServidor srv;
    ASSERT_TRUE(srv.s.loggedIn);
    auto f = srv.crea<TfInfRecRealizadas>(u"bbtnInfRecRealizadas"_s);
    f->setMontaJSONFiltros(true);
    f->show();
    EXPECT_EQ(f->CodRep.lista->codes(), (QStringList{u"REP01"_s, u"REP02"_s})) << "active couriers only, by code";
    EXPECT_EQ(f->cbbFechas->currentText(), u"Recogida"_s);
    EXPECT_EQ(f->cdeDesde->date()->date(), QDate::currentDate()) << "today when empty at showing";
    const struct {
        const char* name;
        bool sinHasta;
        bool ningunRepartidor;
        const char* mensaje;
    } casos[] = {
        {"NoHasta", true, false, "Debe indicar un rango de fechas"},
        {"NoCourier", false, true, "Debe indicar al menos un repartidor"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        f->cdeHasta->setDate(c.sinHasta ? std::nullopt : f->cdeDesde->date());
        f->CodRep.todos->setChecked(!c.ningunRepartidor);
        srv.s.server->clearCallLog();
        MessageBoxRecorder cajas;
        f->bbtnAplicarFiltroClick();
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].title, u"Información"_s);
        EXPECT_EQ(cajas.boxes()[0].text, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(srv.llamadas(u"InfRecRealizadas"_s), 0);
    }
}

TEST(TfInfRecRealizadas, AFailedCallLeavesTheGridRepainting)
{
    ImpresionRecogidasServidor srv;
    ASSERT_TRUE(srv.s.loggedIn);
    auto f = srv.crea<TfInfRecRealizadas>(u"bbtnInfRecRealizadas"_s);
    f->setMontaJSONFiltros(true);
    f->show();
    srv.s.server->setDatabaseDown(true);
    {
        MessageBoxRecorder cajas;
        EXPECT_ANY_THROW(f->bbtnAplicarFiltroClick());
    }
    srv.s.server->setDatabaseDown(false);
    EXPECT_FALSE(f->grdInfBase()->updating());
    EXPECT_FALSE(fcdmConsultas->tbInfRecRealizadas.isActive()) << "the result table stays closed";
    // Rows that arrive later show at once.
    DataModules::openLocal(fcdmConsultas->tbInfRecRealizadas, {{{u"V_COD"_s, u"0000000301"_s}}, {{u"V_COD"_s, u"0000000302"_s}}});
    EXPECT_EQ(f->grdInfBase()->rowCount(), 2);
}
