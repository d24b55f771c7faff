// The text of the incident statistics: the golden text of the defaults and of each choice, the state
// boxes of incidents and actions (both unchecked refused), the minimum share as the statement takes
// it, and every refusal in order.
#include "reports/incidents/statistics/FiltroIncidenciasPorAgencia.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace informes;

namespace {

// Handed to the filter as it is and expected back unchanged, after the filter's own conditions and
// before the grouping.
const QString kVisibilidadInc = u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_ORI = '000001' or E.V_COD_AGE_DES = '000001')"_s;
// Stops right after ">= " so that each case can add its own minimum share. The share is the
// shipments with incidents times 100 over all shipments of the group: 1 of 2 gives 50. Both "= 1"
// belong to the default choice of a single incident and a single action.
const QString kGrupoInc = u" group by E.V_COD_AGE_DES having count(distinct I.I_ID) = 1 and count(distinct A.I_ID) = 1"
                          " and count(distinct E.V_ALBARAN) <> 0 and round(((count(distinct I.V_ALBARAN) * 100) / count(distinct E.V_ALBARAN)), 2) >= "_s;

// The starting point of the cases: only the dates and the visibility are set, and the rest stays
// at the type's defaults. Those are transit dates, unresolved incidents, unread actions, one of
// each, regional and national shipments, all codes and a share of 0.
FiltroIncidenciasPorAgencia incidencias()
{
    FiltroIncidenciasPorAgencia f;
    f.desde = QDate(2026, 12, 1);
    f.hasta = QDate(2026, 12, 30);
    f.visibilidad = kVisibilidadInc;
    return f;
}

// Joins caption and text, so a comparison also notices an error that comes under the caption
// "Información" or the reverse.
QStringList mensajesInc(const ConsultaIncidenciasPorAgencia& c)
{
    QStringList out;
    for (const FilterMessage& m : c.mensajes)
        out.append(m.caption + u": "_s + m.text);
    return out;
}

} // namespace

// Whole texts are compared, so the order of the conditions and the spaces between them count as
// well.
TEST(FiltroIncidenciasPorAgencia, TheDefaultsAndEachChoiceGiveTheirText)
{
    // The transit range includes its last day with "<=", while the delivery range runs to before
    // the following day: 30 December becomes "< '20261231'", which keeps any hour of the 30th.
    const QString transito = u" where D_FECHA >= '20261201' and D_FECHA <= '20261230'"_s;
    // Local shipments are off by default, and a kind that is off is excluded by its letter.
    const QString tipos = u" and E.V_TIPO_ENV <> 'L'"_s;
    const struct {
        const char* caso;
        void (*ajusta)(FiltroIncidenciasPorAgencia&);
        QString texto;
    } casos[] = {
        {"defaults", [](FiltroIncidenciasPorAgencia&) {},
         transito + u" and (I.B_RESUELTA = 0) and (A.B_LEIDA = 0)"_s + tipos + kVisibilidadInc + kGrupoInc + u"0"_s},
        {"delivery dates to the day after",
         [](FiltroIncidenciasPorAgencia& f) { f.fecha = FechaIncidenciasPorAgencia::Entrega; },
         u" where D_FEC_ENTR >= '20261201' and D_FEC_ENTR < '20261231' and (I.B_RESUELTA = 0) and (A.B_LEIDA = 0)"_s + tipos + kVisibilidadInc
             + kGrupoInc + u"0"_s},
        {"every state, several of each, every kind",
         [](FiltroIncidenciasPorAgencia& f) {
             // A pair of states with both boxes on adds no condition, and neither do three kinds
             // that are all on; only dates, visibility and grouping remain.
             f.resueltas = f.leidas = f.local = true;
             // False stands for several, which turns "= 1" into "> 1" in the grouping.
             f.unaIncidencia = f.unaActuacion = false;
         },
         transito + kVisibilidadInc
             + u" group by E.V_COD_AGE_DES having count(distinct I.I_ID) > 1 and count(distinct A.I_ID) > 1 and count(distinct E.V_ALBARAN) <> 0"
               " and round(((count(distinct I.V_ALBARAN) * 100) / count(distinct E.V_ALBARAN)), 2) >= 0"_s},
        {"resolved and read only",
         [](FiltroIncidenciasPorAgencia& f) {
             // With just one state of each pair on, the condition asks for 1 instead of the
             // default 0.
             f.resueltas = f.leidas = true;
             f.sinResolver = f.sinLeer = false;
         },
         transito + u" and (I.B_RESUELTA = 1) and (A.B_LEIDA = 1)"_s + tipos + kVisibilidadInc + kGrupoInc + u"0"_s},
        {"lists, local only, a share with decimals",
         [](FiltroIncidenciasPorAgencia& f) {
             // `false` means that not all codes are wanted, only the listed ones, which are joined
             // by "or" inside brackets. The apostrophe of O'NEIL has to come out doubled, or it
             // would end the SQL literal.
             f.ageDes = {false, {u"000002"_s, u"O'NEIL"_s}};
             f.tiposInc = {false, {u"AUS"_s}};
             f.tiposActu = {false, {u"LLA"_s, u"VIS"_s}};
             f.local = true;
             // Local only is written as two exclusions, of 'R' and of 'N', not as an equality with
             // 'L'.
             f.regional = f.nacional = false;
             f.porcentaje = 2.5;
         },
         transito
             + u" and (E.V_COD_AGE_DES = '000002' or E.V_COD_AGE_DES = 'O''NEIL') and (I.V_COD_TIPO_INC = 'AUS') and (I.B_RESUELTA = 0)"
               " and (A.V_COD_TIPO_ACTU = 'LLA' or A.V_COD_TIPO_ACTU = 'VIS') and (A.B_LEIDA = 0) and E.V_TIPO_ENV <> 'R' and E.V_TIPO_ENV <> 'N'"_s
             + kVisibilidadInc + kGrupoInc + u"2.5"_s},
    };
    for (const auto& c : casos) {
        // Each case changes a fresh filter, so nothing carries over from the one before.
        FiltroIncidenciasPorAgencia f = incidencias();
        c.ajusta(f);
        const ConsultaIncidenciasPorAgencia consulta = ConsultaInfIncidenciasPorAgencia(f);
        EXPECT_TRUE(consulta.valida()) << c.caso << ": " << mensajesInc(consulta).join(u" | "_s).toStdString();
        EXPECT_EQ(consulta.addSql, c.texto) << c.caso;
    }
}

// Whole numbers get no decimals, 10 and 100 keep their zeros, and 0.05 keeps the zero before the
// point. A comma would break the number in SQL.
TEST(FiltroIncidenciasPorAgencia, TheMinimumShareGoesAsAPlainNumberWithAPoint)
{
    const struct {
        double valor;
        const char* texto;
    } casos[] = {{0, "0"}, {2.5, "2.5"}, {10, "10"}, {12.25, "12.25"}, {100, "100"}, {0.05, "0.05"}};
    for (const auto& c : casos)
        EXPECT_EQ(TextoPorcentajeMinimo(c.valor), QString::fromLatin1(c.texto)) << c.valor;
}

// A refusal is judged by three things together: the result is not valid, its text is empty, and
// the messages are exactly those expected, in that order.
TEST(FiltroIncidenciasPorAgencia, EveryFailingCheckLeavesItsMessageInOrderAndNothingRuns)
{
    const QString fechas = u"Información: Debe indicar un rango de fechas"_s;
    const struct {
        const char* caso;
        void (*ajusta)(FiltroIncidenciasPorAgencia&);
        QStringList mensajes;
    } casos[] = {
        {"no dates", [](FiltroIncidenciasPorAgencia& f) { f.hasta.reset(); }, {fechas}},
        {"both incident states unchecked", [](FiltroIncidenciasPorAgencia& f) { f.sinResolver = false; },
         {u"Error: Debe marcar al menos un estado de incidencia"_s}},
        {"both action states unchecked", [](FiltroIncidenciasPorAgencia& f) { f.sinLeer = false; },
         {u"Error: Debe marcar al menos un check de lectura"_s}},
        {"no kind of shipment",
         [](FiltroIncidenciasPorAgencia& f) { f.regional = f.nacional = false; },
         {u"Error: Debe indicar al menos un tipo de envío(local, regional o nacional)"_s}},
        {"every check at once",
         [](FiltroIncidenciasPorAgencia& f) {
             // Here the start date is missing and in the first case the end date; either one alone
             // leads to the same message.
             f.desde.reset();
             // Not all codes and none listed, which is the only way a list fails its check.
             f.ageDes = {false, {}};
             f.tiposInc = {false, {}};
             f.sinResolver = false;
             f.tiposActu = {false, {}};
             f.sinLeer = false;
             // Local is off by default, so turning these two off leaves no kind at all.
             f.regional = f.nacional = false;
         },
         {fechas, u"Error: Debe indicar al menos una agencia"_s, u"Error: Debe indicar al menos un tipo de incidencia"_s,
          u"Error: Debe marcar al menos un estado de incidencia"_s, u"Error: Debe indicar al menos un tipo de actuación"_s,
          u"Error: Debe marcar al menos un check de lectura"_s, u"Error: Debe indicar al menos un tipo de envío(local, regional o nacional)"_s}},
    };
    for (const auto& c : casos) {
        FiltroIncidenciasPorAgencia f = incidencias();
        c.ajusta(f);
        const ConsultaIncidenciasPorAgencia consulta = ConsultaInfIncidenciasPorAgencia(f);
        EXPECT_FALSE(consulta.valida()) << c.caso;
        EXPECT_TRUE(consulta.addSql.isEmpty()) << c.caso;
        // Comparing the lists whole also catches a check that stops at the first failure, as the
        // last case expects all seven messages.
        EXPECT_EQ(mensajesInc(consulta), c.mensajes) << c.caso;
    }
}
