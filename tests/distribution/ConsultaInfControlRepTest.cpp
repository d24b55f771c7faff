/*
 * Checks the SQL condition built from a day, an agency and a choice of route groups, character by
 * character. A table of cases runs through ConsultaInfControlRep, and each text is compared with
 * what controlRepFragment composes from the same day, the next day, the quoted agency and the
 * group condition. The second test takes the refusal path, where the fragment is invalid and
 * carries a message instead.
 */
#include "distribution/monitor/ConsultaInfControlRep.h"

#include "tests/support/ControlRepFragment.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// %1 takes the group conditions already joined with "or"; the brackets around it keep that "or"
// from loosening the agency and courier conditions. Spacing counts, because the whole text is
// compared.
const QString kGruposControlRep =
    u" and exists(select RDR.V_COD_AGE from RUTAS_DIS_REP RDR inner join RUTAS_DISTRIBUCION RD on RD.V_COD_AGE = RDR.V_COD_AGE "
    "and RD.V_COD = RDR.V_COD_RUT_DIS where RDR.V_COD_AGE = '00''01' and RDR.V_COD_REP = R.V_COD  and (%1))"_s;

} // namespace

TEST(ConsultaInfControlRep, TheFragmentOfADayAndAgencyWithAndWithoutGroups)
{
    const struct {
        const char* que;
        QDate fecha;
        bool todos;
        QStringList grupos;
        // siguiente is the day after fecha, so 20261231 pairs with 20270101.
        QString dia, siguiente, condicion;
    } casos[] = {
        {"every group: no condition, the groups' codes ignored", QDate(2026, 12, 21), true, {u"G01"_s}, u"'20261221'"_s, u"'20261222'"_s,
         QString()},
        {"one group", QDate(2026, 12, 21), false, {u"G01"_s}, u"'20261221'"_s, u"'20261222'"_s,
         kGruposControlRep.arg(u"RD.V_COD_GRUPO_RUTA_DIS = 'G01'"_s)},
        {"two groups in the list's order, a quote doubled", QDate(2026, 12, 21), false, {u"G02"_s, u"G'1"_s}, u"'20261221'"_s,
         u"'20261222'"_s, kGruposControlRep.arg(u"RD.V_COD_GRUPO_RUTA_DIS = 'G02' or RD.V_COD_GRUPO_RUTA_DIS = 'G''1'"_s)},
        {"the last day of a year: the next day is the next year's", QDate(2026, 12, 31), true, {}, u"'20261231'"_s, u"'20270101'"_s,
         QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // The agency 00'01 must come back as '00''01', with its quote doubled.
        const QueryFragment f = ConsultaInfControlRep({c.fecha, u"00'01"_s, c.todos, c.grupos});
        ASSERT_TRUE(f.isValid());
        EXPECT_EQ(f.text(), testsupport::controlRepFragment(c.dia, c.siguiente, u"'00''01'"_s, c.condicion));
    }
}

TEST(ConsultaInfControlRep, NoGroupWithTodosOffIsRefusedWithItsMessage)
{
    const QueryFragment f = ConsultaInfControlRep({QDate(2026, 12, 21), u"000001"_s, false, {}});
    ASSERT_FALSE(f.isValid());
    ASSERT_EQ(f.messages().size(), 1);
    EXPECT_EQ(f.messages().first().text, u"Debe indicar al menos un grupo de ruta de distribución"_s);
    EXPECT_EQ(f.messages().first().caption, u"Error"_s);
}
