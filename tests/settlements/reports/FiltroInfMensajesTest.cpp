/*
 * Checks the SQL conditions that the filters of the messages report and the branches report turn
 * into, as exact texts and without a server. Each messages case starts from one valid filter,
 * changes the settings it is about and passes it to ConsultaInfMensajes together with a visibility
 * condition. The text must come out as dates, then settings, then visibility. Filters that lack
 * something are checked by the messages they return. The branches report is built by a separate
 * function with its own "where", and the list of branches offered on the page is checked by type
 * of user.
 */
#include "settlements/reports/messages/FiltroInfMensajes.h"
#include "settlements/reports/agencies/FiltroInfAgencias.h"
#include "settlements/reports/messages/PaginasInfMensajes.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace liquidaciones;

namespace {

// The two days are those of filtroBaseMensajes(), 5 and 31 January 2027 written as yyyymmdd, so
// both must change together. This part brings the "where", which is why the conditions after it
// can all start with " and".
const QString kFechasMensajes = u" where (dbo.FN_D_FECHA(D_FEC_HORA_ALTA) between '20270105' and '20270131')"_s;
// FiltroVisibilidadMensajes(QString()) of a branch user of 000001.
const QString kVisibilidadMensajes =
    u" and (V_COD_AGE_ALTA = '000001' or exists (select U.B_ACTIVO from USUARIOS U where U.V_COD = V_COD_USU_ALTA and U.V_COD_AGE = '000001'))"_s;

// Sets only the dates, which are required; the other settings keep their defaults, which add no
// condition, as the case everything_at_todos shows.
FiltroInfMensajes filtroBaseMensajes()
{
    FiltroInfMensajes f;
    f.desde = QDate(2027, 1, 5);
    f.hasta = QDate(2027, 1, 31);
    return f;
}

struct CasoMensajes {
    const char* nombre;
    // Receives the base filter and changes only what the case is about, so a failure points to
    // that setting.
    std::function<void(FiltroInfMensajes&)> ajusta;
    // The conditions between the dates and the visibility.
    QString esperado;
};

class ConsultaInfMensajesGolden : public ::testing::TestWithParam<CasoMensajes> {};

TEST_P(ConsultaInfMensajesGolden, GivesTheFragmentOfItsSettings)
{
    const CasoMensajes& caso = GetParam();
    FiltroInfMensajes f = filtroBaseMensajes();
    caso.ajusta(f);
    // Each case runs twice. The empty visibility must add nothing, and the branch user's must come
    // last and unchanged, whatever the settings put before it.
    for (const QString& visibilidad : {QString(), kVisibilidadMensajes}) {
        SCOPED_TRACE(visibilidad.isEmpty() ? "administrator" : "branch user");
        const QueryFragment c = ConsultaInfMensajes(f, visibilidad);
        // Stops the case if the filter was refused and prints the first reason; value(0) gives an
        // empty message when there is none.
        ASSERT_TRUE(c.isValid()) << qPrintable(c.messages().value(0).text);
        EXPECT_EQ(c.text().toStdString(), QString(kFechasMensajes + caso.esperado + visibilidad).toStdString());
    }
}

// Codes of one list are joined with "or" inside parentheses, so the "and" around them applies to
// the list as a whole. A quote in a code is doubled, A'E becoming 'A''E'. The isnull conditions
// treat a null and an empty text alike. The lambda at the end names each test after its case, so
// these names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Listas, ConsultaInfMensajesGolden,
    ::testing::Values(
        CasoMensajes{"everything_at_todos", [](FiltroInfMensajes&) {}, QString()},
        CasoMensajes{"branches_ticked",
                     [](FiltroInfMensajes& f) { f.agencias = {false, {u"000001"_s, u"000002"_s}}; },
                     u" and (V_COD_AGE_ALTA = '000001' or V_COD_AGE_ALTA = '000002')"_s},
        CasoMensajes{"one_type_with_a_quote",
                     [](FiltroInfMensajes& f) { f.tipos = {false, {u"A'E"_s}}; }, u" and (V_TIPO = 'A''E')"_s},
        CasoMensajes{"sms_to_the_recipient",
                     [](FiltroInfMensajes& f) {
                         f.via = u"S"_s;
                         f.recep = u"D"_s;
                     },
                     u" and V_VIA = 'S' and V_RECEP = 'D'"_s},
        CasoMensajes{"sent", [](FiltroInfMensajes& f) { f.enviados = ThreeWay::Yes; },
                     u" and isnull(D_FEC_HORA_ENVIADO, '') <> ''"_s},
        CasoMensajes{"not_sent", [](FiltroInfMensajes& f) { f.enviados = ThreeWay::No; },
                     u" and isnull(D_FEC_HORA_ENVIADO, '') = ''"_s},
        CasoMensajes{"validated", [](FiltroInfMensajes& f) { f.validado = ThreeWay::Yes; }, u" and B_VALIDADO = 1"_s},
        CasoMensajes{"not_validated", [](FiltroInfMensajes& f) { f.validado = ThreeWay::No; }, u" and B_VALIDADO = 0"_s},
        CasoMensajes{"of_a_shipment", [](FiltroInfMensajes& f) { f.relacion = RelacionInfMensajes::Envio; },
                     u" and isnull(V_COD_ENVIO, '') <> ''"_s},
        CasoMensajes{"of_a_pickup", [](FiltroInfMensajes& f) { f.relacion = RelacionInfMensajes::Recogida; },
                     u" and isnull(V_COD_REC, '') <> ''"_s},
        CasoMensajes{"in_error", [](FiltroInfMensajes& f) { f.conError = ThreeWay::Yes; }, u" and isnull(V_ERROR, '') <> ''"_s},
        CasoMensajes{"without_error", [](FiltroInfMensajes& f) { f.conError = ThreeWay::No; }, u" and isnull(V_ERROR, '') = ''"_s},
        CasoMensajes{"every_list_in_its_order",
                     [](FiltroInfMensajes& f) {
                         // Every setting at once fixes the order of the conditions: branches,
                         // types, way, recipient, sent, validated, relation and error.
                         f.agencias = {false, {u"000001"_s}};
                         f.tipos = {false, {u"AR"_s, u"G"_s}};
                         f.via = u"E"_s;
                         f.recep = u"R"_s;
                         f.enviados = ThreeWay::No;
                         f.validado = ThreeWay::Yes;
                         f.relacion = RelacionInfMensajes::Recogida;
                         f.conError = ThreeWay::Yes;
                     },
                     u" and (V_COD_AGE_ALTA = '000001') and (V_TIPO = 'AR' or V_TIPO = 'G') and V_VIA = 'E' and V_RECEP = 'R'"
                     u" and isnull(D_FEC_HORA_ENVIADO, '') = '' and B_VALIDADO = 1 and isnull(V_COD_REC, '') <> ''"
                     u" and isnull(V_ERROR, '') <> ''"_s}),
    [](const ::testing::TestParamInfo<CasoMensajes>& i) { return std::string(i.param.nombre); });

// Every failing step says so, in order, and nothing is left to run.
TEST(ConsultaInfMensajes, ReportsEveryFailedStep)
{
    struct Caso {
        const char* nombre;
        std::function<void(FiltroInfMensajes&)> ajusta;
        QStringList mensajes;
    };
    const Caso casos[] = {
        {"no_branch", [](FiltroInfMensajes& f) { f.agencias = {false, {}}; }, {u"Debe indicar al menos una agencia"_s}},
        {"no_type", [](FiltroInfMensajes& f) { f.tipos = {false, {}}; }, {u"Debe indicar al menos un tipo"_s}},
        {"no_dates_no_branch_no_type",
         [](FiltroInfMensajes& f) {
             // Only the start is cleared here, and only the end in the case "no_end": one missing
             // bound is enough for the message about the range. With three failures the three
             // messages come in the order of the checks, so none of them hides the next.
             f.desde.reset();
             f.agencias = {false, {}};
             f.tipos = {false, {}};
         },
         {u"Debe indicar un rango de fechas"_s, u"Debe indicar al menos una agencia"_s, u"Debe indicar al menos un tipo"_s}},
        {"no_end", [](FiltroInfMensajes& f) { f.hasta.reset(); }, {u"Debe indicar un rango de fechas"_s}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        FiltroInfMensajes f = filtroBaseMensajes();
        caso.ajusta(f);
        const QueryFragment c = ConsultaInfMensajes(f, kVisibilidadMensajes);
        QStringList textos;
        for (const FilterMessage& m : c.messages())
            textos.append(m.text);
        EXPECT_EQ(textos, caso.mensajes);
        for (const FilterMessage& m : c.messages()) {
            // The caption is checked for the two list messages alone; the one about the dates is
            // left out of this check.
            if (m.text != u"Debe indicar un rango de fechas") {
                EXPECT_EQ(m.caption, u"Error"_s);
            }
        }
    }
}

// The branches list: the active branches, a regional user's those of its centre alone.
TEST(PaginaAgenciasInfMensajes, ListsTheBranchesByUserType)
{
    // The centre is passed for the three types but only "2" uses it, with its quote doubled: C'R1
    // gives 'C''R1'.
    const std::pair<const char*, QString> casos[] = {
        {"1", u"B_ACTIVA <> 0"_s},
        {"2", u"B_ACTIVA <> 0 and V_COD_CR = 'C''R1'"_s},
        {"3", u"B_ACTIVA <> 0"_s},
    };
    for (const auto& [tipo, filtro] : casos)
        EXPECT_EQ(PaginaAgenciasInfMensajes::FiltroAgencias(QString::fromLatin1(tipo), u"C'R1"_s), filtro) << tipo;
}

TEST(ConsultaInfAgencias, GivesTheFragmentOfBothGroups)
{
    struct Caso {
        const char* nombre;
        FiltroInfAgencias filtro;
        QString esperado;
    };
    // With both groups at "all" the text is a single space, not an empty string, and the towns and
    // codes given there are ignored. "where" goes before whichever condition comes first, and
    // "and" only between two. The range of towns takes in both ends, so a single town is given as
    // both start and end.
    const Caso casos[] = {
        {"both_todas", {true, u"Almería"_s, u"Zamora"_s, {true, {u"000001"_s}}}, u" "_s},
        {"towns_only", {false, u"San Benito"_s, u"Valdemora"_s, {true, {}}}, u"where A.V_POB >= 'San Benito' and A.V_POB <= 'Valdemora'"_s},
        {"a_town_with_a_quote", {false, u"L'Hospitalet"_s, u"L'Hospitalet"_s, {true, {}}},
         u"where A.V_POB >= 'L''Hospitalet' and A.V_POB <= 'L''Hospitalet'"_s},
        {"branches_only", {true, QString(), QString(), {false, {u"000001"_s, u"000012"_s}}},
         u"where (A.V_COD = '000001' or A.V_COD = '000012')"_s},
        {"towns_and_a_branch", {false, u"A"_s, u"M"_s, {false, {u"000002"_s}}},
         u"where A.V_POB >= 'A' and A.V_POB <= 'M' and (A.V_COD = '000002')"_s},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const ConsultaAgencias c = ConsultaInfAgencias(caso.filtro);
        // Expected and not asserted, so the text is still compared and printed when the filter is
        // refused.
        EXPECT_TRUE(c.isValid());
        EXPECT_EQ(c.texto.toStdString(), caso.esperado.toStdString());
    }
}

TEST(ConsultaInfAgencias, RefusesNoBranchTicked)
{
    // The range of towns is valid here, so the one message comes from the empty list of branches.
    // The assertion on the size protects the indexing below it.
    const ConsultaAgencias c = ConsultaInfAgencias({false, u"A"_s, u"Z"_s, {false, {}}});
    ASSERT_EQ(c.mensajes.size(), 1);
    EXPECT_EQ(c.mensajes[0].text, u"Debe indicar al menos una agencia"_s);
    EXPECT_EQ(c.mensajes[0].caption, u"Error"_s);
}

} // namespace
