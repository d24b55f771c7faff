// The pickup sheets' window over the stand-in: the fragment of its filter settings, byte for byte,
// the moves of "Ordenar por", and the couriers it lists.
#include "pickups/reports/TfImprHojasRecogidas.h"

#include "data/FiltrosVisibilidad.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "tests/pickups/reports/ImpresionRecogidasServidor.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kOrdenInicialHojas =
    u" order by R.V_COD_REP, R.V_CP_ORI, R.V_POB_ORI, R.V_DIR_ORI, R.SD_HORA_REC_INI, R.SD_HORA_REC_FIN, R.SD_HORA_REC_INI_TARDE, R.SD_HORA_REC_FIN_TARDE asc"_s;

struct CasoHojas {
    const char* name;
    bool sinAsignar;
    bool todos;
    QStringList marcados; // with todos false: the couriers left ticked
    const char* repartidores; // the courier condition
    const char* mensaje;      // a failed check's message, nothing else sent
};

const CasoHojas casosHojas[] = {
    {"SinAsignarIgnoresTheList", true, false, {}, " and isnull(R.V_COD_REP, '') = ''", nullptr},
    {"AllAssigned", false, true, {u"REP01"_s, u"REP02"_s}, " and isnull(R.V_COD_REP, '') <> ''", nullptr},
    {"OneCourier", false, false, {u"REP02"_s}, " and (R.V_COD_REP = 'REP02')", nullptr},
    {"TwoCouriers", false, false, {u"REP01"_s, u"REP02"_s}, " and (R.V_COD_REP = 'REP01' or R.V_COD_REP = 'REP02')", nullptr},
    {"NoCourier", false, false, {}, nullptr, "Debe indicar al menos un repartidor"},
};

class TfImprHojasRecogidasCasos : public ::testing::TestWithParam<CasoHojas> {};

} // namespace

TEST_P(TfImprHojasRecogidasCasos, TheFragmentNamesTheDatesTheBranchTheCouriersTheVisibilityAndTheOrder)
{
    const CasoHojas& caso = GetParam();
    ImpresionRecogidasServidor srv;
    ASSERT_TRUE(srv.s.loggedIn);
    auto f = srv.crea<TfImprHojasRecogidas>(u"bbtnImprHojasRecogidas"_s);
    ASSERT_EQ(f->Repartidores.lista->codes(), (QStringList{u"REP01"_s, u"REP02"_s})) << "active couriers only, by code";
    EXPECT_EQ(f->Orden(), (QStringList{u"REPARTIDOR"_s, u"CÓDIGO POSTAL"_s, u"POBLACIÓN"_s, u"DIRECCIÓN"_s, u"HORARIO"_s}));
    f->cdeDesde->setDate(core::DateTime::fromDate(QDate(2026, 12, 1)));
    f->cdeHasta->setDate(core::DateTime::fromDate(QDate(2026, 12, 31)));
    f->chbSinAsignar->setChecked(caso.sinAsignar);
    EXPECT_EQ(f->Repartidores.lista->isEnabled(), !caso.sinAsignar);
    EXPECT_EQ(f->Repartidores.todos->isEnabled(), !caso.sinAsignar);
    f->Repartidores.todos->setChecked(caso.todos);
    for (int i = 0; i < f->Repartidores.lista->itemCount(); ++i)
        f->Repartidores.lista->setItemChecked(i, caso.marcados.contains(f->Repartidores.lista->itemCode(i)));
    if (caso.sinAsignar)
        f->Repartidores.todos->setChecked(false);

    const QueryFragment consulta = f->Consulta();
    if (caso.mensaje) {
        ASSERT_EQ(consulta.messages().size(), 1);
        EXPECT_EQ(consulta.messages()[0].text, QString::fromUtf8(caso.mensaje));
        EXPECT_EQ(consulta.messages()[0].caption, u"Información"_s);
        MessageBoxRecorder cajas;
        srv.s.server->clearCallLog();
        f->bImprimirClick();
        EXPECT_EQ(cajas.texts(), QStringList{QString::fromUtf8(caso.mensaje)});
        EXPECT_TRUE(srv.s.server->callLog().isEmpty()) << "nothing is fetched";
        return;
    }
    EXPECT_TRUE(consulta.isValid());
    EXPECT_EQ(consulta.text(), u" where R.D_FEC_REC >= '20261201' and R.D_FEC_REC <= '20261231' and R.V_COD_AGE_ORI = '000001'"_s
                                   + QString::fromUtf8(caso.repartidores) + FiltroVisibilidadRecogidas(u"R"_s) + kOrdenInicialHojas);
}

INSTANTIATE_TEST_SUITE_P(Casos, TfImprHojasRecogidasCasos, ::testing::ValuesIn(casosHojas),
                         [](const ::testing::TestParamInfo<CasoHojas>& info) { return std::string(info.param.name); });

TEST(TfImprHojasRecogidas, HorarioMovedToTheTopSortsByTheFourTimesFirstAndTheEndsDoNothing)
{
    ImpresionRecogidasServidor srv;
    ASSERT_TRUE(srv.s.loggedIn);
    auto f = srv.crea<TfImprHojasRecogidas>(u"bbtnImprHojasRecogidas"_s);
    f->lbOrdenarPor->setCurrentRow(4);
    for (int i = 0; i < 5; ++i)
        f->bSubirClick();
    EXPECT_EQ(f->lbOrdenarPor->currentRow(), 0) << "the moved entry stays selected";
    EXPECT_EQ(f->Orden(), (QStringList{u"HORARIO"_s, u"REPARTIDOR"_s, u"CÓDIGO POSTAL"_s, u"POBLACIÓN"_s, u"DIRECCIÓN"_s}));
    EXPECT_TRUE(f->Consulta().text().endsWith(
        u" order by R.SD_HORA_REC_INI, R.SD_HORA_REC_FIN, R.SD_HORA_REC_INI_TARDE, R.SD_HORA_REC_FIN_TARDE, R.V_COD_REP, R.V_CP_ORI, R.V_POB_ORI, R.V_DIR_ORI asc"_s))
        << f->Consulta().text().toStdString();
    f->lbOrdenarPor->setCurrentRow(1);
    f->bBajarClick();
    EXPECT_EQ(f->Orden(), (QStringList{u"HORARIO"_s, u"CÓDIGO POSTAL"_s, u"REPARTIDOR"_s, u"POBLACIÓN"_s, u"DIRECCIÓN"_s}));
    f->lbOrdenarPor->setCurrentRow(4);
    f->bBajarClick();
    EXPECT_EQ(f->Orden().last(), u"DIRECCIÓN"_s);
    EXPECT_EQ(f->lbOrdenarPor->currentRow(), 4);
}

TEST(TfImprHojasRecogidas, AnEmptyDateRefusesThePrint)
{
    ImpresionRecogidasServidor srv;
    ASSERT_TRUE(srv.s.loggedIn);
    auto f = srv.crea<TfImprHojasRecogidas>(u"bbtnImprHojasRecogidas"_s);
    EXPECT_EQ(f->cdeDesde->date()->date(), QDate::currentDate()) << "today when empty at creation";
    f->cdeHasta->setDate(std::nullopt);
    MessageBoxRecorder cajas;
    f->bImprimirClick();
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].title, u"Información"_s);
    EXPECT_EQ(cajas.boxes()[0].text, u"Debe indicar un rango de fechas"_s);
}
