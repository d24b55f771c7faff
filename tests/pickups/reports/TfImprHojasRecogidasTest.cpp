// The pickup sheets' window over the stand-in: the fragment of its filter settings, byte for byte,
// the moves of "Ordenar por", and the couriers it lists.
#include "pickups/reports/TfImprHojasRecogidas.h"

#include "data/FiltrosVisibilidad.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "tests/pickups/reports/ImpresionRecogidasServidor.h"
#include "platform/reporting/PreparedReport.h"
#include "platform/reporting/ReportPreview.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The starting entries of Orden() written as columns: the first four give one each and "HORARIO"
// gives the four times. The "asc" is written once, after the last column; the others sort
// ascending by SQL's default.
const QString kOrdenInicialHojas =
    u" order by R.V_COD_REP, R.V_CP_ORI, R.V_POB_ORI, R.V_DIR_ORI, R.SD_HORA_REC_INI, R.SD_HORA_REC_FIN, R.SD_HORA_REC_INI_TARDE, R.SD_HORA_REC_FIN_TARDE asc"_s;

// One of repartidores and mensaje is set and the other is null. The test takes the failing path
// when mensaje is set and returns before it would read repartidores.
struct CasoHojas {
    const char* name;
    bool sinAsignar;
    bool todos;
    QStringList marcados; // with todos false: the couriers left ticked
    const char* repartidores; // the courier condition
    const char* mensaje;      // a failed check's message, nothing else sent
};

// The first row leaves the list as empty as "NoCourier" does, yet expects a fragment and no
// message: with "Sin asignar" ticked the courier check is skipped. In "TwoCouriers" the
// parentheses matter, because a bare "or" would escape the date and branch conditions joined by
// "and".
const CasoHojas casosHojas[] = {
    {"SinAsignarIgnoresTheList", true, false, {}, " and isnull(R.V_COD_REP, '') = ''", nullptr},
    {"AllAssigned", false, true, {u"REP01"_s, u"REP02"_s}, " and isnull(R.V_COD_REP, '') <> ''", nullptr},
    {"OneCourier", false, false, {u"REP02"_s}, " and (R.V_COD_REP = 'REP02')", nullptr},
    {"TwoCouriers", false, false, {u"REP01"_s, u"REP02"_s}, " and (R.V_COD_REP = 'REP01' or R.V_COD_REP = 'REP02')", nullptr},
    {"NoCourier", false, false, {}, nullptr, "Debe indicar al menos un repartidor"},
};

class TfImprHojasRecogidasCasos : public ::testing::TestWithParam<CasoHojas> {};

} // namespace

// Sets the window's controls from the case and asks Consulta() for its result, which carries
// either the fragment or the message of a failed check. For a failed check it also presses print,
// to see that the window shows that same message and stops there.
TEST_P(TfImprHojasRecogidasCasos, TheFragmentNamesTheDatesTheBranchTheCouriersTheVisibilityAndTheOrder)
{
    const CasoHojas& caso = GetParam();
    ImpresionRecogidasServidor srv;
    ASSERT_TRUE(srv.s.loggedIn);
    auto f = srv.crea<TfImprHojasRecogidas>(u"bbtnImprHojasRecogidas"_s);
    ASSERT_EQ(f->Repartidores.lista->codes(), (QStringList{u"REP01"_s, u"REP02"_s})) << "active couriers only, by code";
    EXPECT_EQ(f->Orden(), (QStringList{u"REPARTIDOR"_s, u"CÓDIGO POSTAL"_s, u"POBLACIÓN"_s, u"DIRECCIÓN"_s, u"HORARIO"_s}));
    // Fixed dates keep the expected text independent of the day of the run: 1 December 2026 must
    // come out as '20261201'.
    f->cdeDesde->setDate(core::DateTime::fromDate(QDate(2026, 12, 1)));
    f->cdeHasta->setDate(core::DateTime::fromDate(QDate(2026, 12, 31)));
    f->chbSinAsignar->setChecked(caso.sinAsignar);
    EXPECT_EQ(f->Repartidores.lista->isEnabled(), !caso.sinAsignar);
    EXPECT_EQ(f->Repartidores.todos->isEnabled(), !caso.sinAsignar);
    // The box goes first because changing it ticks or unticks the whole list; set after the items,
    // it would overwrite the case's couriers.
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
        // Creating the window has already made calls to fill its lists, so the log is emptied
        // right before the press.
        srv.s.server->clearCallLog();
        f->bImprimirClick();
        EXPECT_EQ(cajas.texts(), QStringList{QString::fromUtf8(caso.mensaje)});
        EXPECT_TRUE(srv.s.server->callLog().isEmpty()) << "nothing is fetched";
        return;
    }
    EXPECT_TRUE(consulta.isValid());
    // The text is compared whole, leading space included, since it is appended to a query. The
    // visibility condition is taken from the function that builds it, so this line fixes its alias
    // and its place between couriers and order, not its content.
    EXPECT_EQ(consulta.text(), u" where R.D_FEC_REC >= '20261201' and R.D_FEC_REC <= '20261231' and R.V_COD_AGE_ORI = '000001'"_s
                                   + QString::fromUtf8(caso.repartidores) + FiltroVisibilidadRecogidas(u"R"_s) + kOrdenInicialHojas);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them to be
// unique, so a new case needs such a name too.
INSTANTIATE_TEST_SUITE_P(Casos, TfImprHojasRecogidasCasos, ::testing::ValuesIn(casosHojas),
                         [](const ::testing::TestParamInfo<CasoHojas>& info) { return std::string(info.param.name); });

TEST(TfImprHojasRecogidas, HorarioMovedToTheTopSortsByTheFourTimesFirstAndTheEndsDoNothing)
{
    ImpresionRecogidasServidor srv;
    ASSERT_TRUE(srv.s.loggedIn);
    auto f = srv.crea<TfImprHojasRecogidas>(u"bbtnImprHojasRecogidas"_s);
    // "HORARIO" starts in row 4, so four presses bring it to the top (3, 2, 1, 0) and the fifth
    // finds nowhere to go. Repeating the press works because the selection travels with the entry.
    f->lbOrdenarPor->setCurrentRow(4);
    for (int i = 0; i < 5; ++i)
        f->bSubirClick();
    EXPECT_EQ(f->lbOrdenarPor->currentRow(), 0) << "the moved entry stays selected";
    EXPECT_EQ(f->Orden(), (QStringList{u"HORARIO"_s, u"REPARTIDOR"_s, u"CÓDIGO POSTAL"_s, u"POBLACIÓN"_s, u"DIRECCIÓN"_s}));
    // The "asc" stays at the very end and does not move with the times. The check looks at the end
    // of the text because the front holds today's dates.
    EXPECT_TRUE(f->Consulta().text().endsWith(
        u" order by R.SD_HORA_REC_INI, R.SD_HORA_REC_FIN, R.SD_HORA_REC_INI_TARDE, R.SD_HORA_REC_FIN_TARDE, R.V_COD_REP, R.V_CP_ORI, R.V_POB_ORI, R.V_DIR_ORI asc"_s))
        << f->Consulta().text().toStdString();
    // Row 1 is now "REPARTIDOR", pushed down by the moves above; one press swaps it with "CÓDIGO
    // POSTAL".
    f->lbOrdenarPor->setCurrentRow(1);
    f->bBajarClick();
    EXPECT_EQ(f->Orden(), (QStringList{u"HORARIO"_s, u"CÓDIGO POSTAL"_s, u"REPARTIDOR"_s, u"POBLACIÓN"_s, u"DIRECCIÓN"_s}));
    // The last entry has nothing below it: the press neither wraps it round to the top nor changes
    // the selection.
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
    // The start date keeps today, so one missing end is enough to refuse the print.
    f->cdeHasta->setDate(std::nullopt);
    MessageBoxRecorder cajas;
    f->bImprimirClick();
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].title, u"Información"_s);
    EXPECT_EQ(cajas.boxes()[0].text, u"Debe indicar un rango de fechas"_s);
}

namespace {

QString filaHojaRecogidas(const QString& codigo, const QString& origen, const QString& repartidor, const QString& hora, const QString& cp)
{
    // The hour sits on one fixed day in each row, so sorting by the field sorts by hour alone. An
    // empty courier leaves V_COD_REP blank, which makes the pickup unassigned. The branch fills
    // four columns through the repeated %2.
    return u"row\tRECOGIDAS\tV_COD=%1\tV_COD_AGE_CARGO=%2\tV_COD_AGE_ORI=%2\tV_COD_AGE_DES=%2\tV_COD_AGE_SOL=%2\tD_FEC_REC=today"
           "\tV_COD_REP=%3\tSD_HORA_REC_INI=1899-12-30T%4:00\tV_CP_ORI=%5\tV_NOM_ORI=Remitente %1\tB_VALIDADA=1\tB_SABADO=0"
           "\tB_AUT_KM=0\tB_MODIF_REC=0\n"_s.arg(codigo, origen, repartidor, hora, cp);
}

// Today's pickups of 000001: three assigned (REP01 late, REP02 early, REP03 at noon), one
// unassigned; one of 000002's; a third courier; the report "Recogida" that prints them.
const QString hojasRecogidasSeed = filaHojaRecogidas(u"0000000201"_s, u"000001"_s, u"REP01"_s, u"11:00"_s, u"28003"_s)
                                   + filaHojaRecogidas(u"0000000204"_s, u"000001"_s, u"REP03"_s, u"12:00"_s, u"28004"_s)
                                   + filaHojaRecogidas(u"0000000202"_s, u"000001"_s, u"REP02"_s, u"09:00"_s, u"28001"_s)
                                   + filaHojaRecogidas(u"0000000203"_s, u"000001"_s, QString(), u"10:00"_s, u"28002"_s)
                                   + filaHojaRecogidas(u"0000000205"_s, u"000002"_s, u"REP01"_s, u"08:00"_s, u"28001"_s)
                                   + u"row\tREPARTIDORES\tV_COD=REP03\tV_COD_AGE=000001\tV_NOM=Repartidor Tres\tB_ACTIVO=1\n"_s
                                   + u"row\tREPORTS\tV_COD=Recogida\tV_AP=CLIENT\tIM_DEF=@reports/Recogida.fr3\n"
                                     "row\tREPORTS_TABLAS\tV_COD_REP=Recogida\tV_DAT_MOD=fcdmConsultas\tV_NOM=dsImPresionRecogidas\n"_s;

// The pickups the sheets' preview shows, in the order of their pages; the print button waits while it shows.
QStringList hojasImpresas(TfImprHojasRecogidas& f)
{
    QStringList codigos;
    bool previsualizado = false;
    // Set up before the press, because bImprimirClick returns only after the preview has closed.
    // If no preview shows, previsualizado stays false and the check after the press fails.
    alMostrarse<reporting::ReportPreview>([&](reporting::ReportPreview& p) {
        previsualizado = true;
        EXPECT_FALSE(f.bImprimir->isEnabled()) << "the print button waits while the print runs";
        EXPECT_TRUE(f.Imprimiendo());
        const reporting::PreparedReport& paginas = MotorInformes().preparedPages();
        // Pages are walked in print order, so the list keeps the order of the sheets. "Recogida: "
        // is 10 characters long, so mid(10) of "Recogida: 0000000203" leaves the bare code.
        for (int i = 0; i < paginas.pageCount(); ++i)
            for (const QString& t : paginas.pageTexts(i))
                if (t.startsWith(u"Recogida: "_s))
                    codigos.append(t.mid(10));
        // Closes the preview so that the waiting press can go on; without it the test would hang
        // here.
        p.reject();
    });
    MessageBoxRecorder cajas;
    f.bImprimirClick();
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    EXPECT_TRUE(previsualizado);
    EXPECT_TRUE(f.bImprimir->isEnabled()) << "and is enabled again after it";
    return codigos;
}

} // namespace

// Four prints on the same window, each starting from the settings the one before left, so the
// steps cannot be reordered without changing the expected codes.
TEST(TfImprHojasRecogidas, TheSheetsPrintTheChosenPickupsInTheChosenOrderOverHttp)
{
    ImpresionRecogidasServidor srv(hojasRecogidasSeed);
    ASSERT_TRUE(srv.s.loggedIn);
    auto f = srv.crea<TfImprHojasRecogidas>(u"bbtnImprHojasRecogidas"_s);
    // "Sin asignar" starts ticked, so 0000000203 is the only match.
    EXPECT_EQ(hojasImpresas(*f), QStringList{u"0000000203"_s}) << "\"Sin asignar\": the unassigned pickup of the branch";
    EXPECT_FALSE(fcdmConsultas->tbImpresionRecogidas.isActive()) << "the print table is closed again";
    f->chbSinAsignar->setChecked(false);
    EXPECT_EQ(hojasImpresas(*f), (QStringList{u"0000000201"_s, u"0000000202"_s, u"0000000204"_s})) << "by courier first";
    f->lbOrdenarPor->setCurrentRow(4);
    for (int i = 0; i < 4; ++i)
        f->bSubirClick();
    // By starting hour: 09:00 for 0000000202, 11:00 for 0000000201 and 12:00 for 0000000204. The
    // order differs from the one by courier, which shows that the move took effect.
    EXPECT_EQ(hojasImpresas(*f), (QStringList{u"0000000202"_s, u"0000000201"_s, u"0000000204"_s})) << "\"HORARIO\" first";
    f->Repartidores.todos->setChecked(false);
    // Ticked in the reverse of the expected order: the sheets must still come out by hour, 11:00
    // before 12:00, and not in the order of ticking.
    for (const QString& c : {u"REP03"_s, u"REP01"_s})
        f->Repartidores.lista->setItemChecked(f->Repartidores.lista->indexOfCode(c), true);
    EXPECT_EQ(hojasImpresas(*f), (QStringList{u"0000000201"_s, u"0000000204"_s})) << "the ticked couriers'";
}
