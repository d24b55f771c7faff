// The unread actions marked read when open incidents are resolved, on a local actions table: every
// unread one in view, or one incident's in view or not, the caller's filter left as it was.
#include "framework/forms/DialogoIncidencia.h"

#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

// Each case builds its own table with the same four rows, so a mark made by one case can't reach
// the next. Row 2 starts out read and signed by OTRO; it appears in no expected list because a
// read action must keep its first reader.
TEST(DialogoIncidencia, MarkingReadTakesTheUnreadActionsInViewOrThoseOfOneIncident)
{
    const core::Variant cuando(core::DateTime::fromQDateTime(QDateTime(QDate(2027, 1, 1), QTime(10, 0))));
    const struct {
        const char* caso;
        const char* filtro; // the caller's view; empty: none
        const char* campo;  // the incident's field; empty: every unread action in view
        // With an empty "campo" the 0 passed here must restrict nothing: the first case still
        // expects 1, 3 and 4.
        int incidencia;
        QList<int> leidas; // the actions marked by the user
    } casos[] = {
        {"every unread one", "", "", 0, {1, 3, 4}},
        {"the unread ones in view", "I_ID_ENV_INC = 20", "", 0, {3, 4}},
        {"one incident's, out of view", "I_ID_ENV_INC = 20", "I_ID_ENV_INC", 10, {1}},
        {"one incident's, in view", "I_ID_ENV_INC = 20", "I_ID_ENV_INC", 20, {3, 4}},
        {"an incident without actions", "", "I_ID_ENV_INC", 30, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        MemTable acts;
        acts.setFields(dataset::FieldDefParser::parse(u"I_ID i; I_ID_ENV_INC i; B_LEIDA b; V_COD_USU_LEIDA t10; D_FEC_HORA_LEIDA dt"_s));
        acts.setFetchEnabled(false);
        acts.open();
        acts.insertRows({{{u"I_ID"_s, 1}, {u"I_ID_ENV_INC"_s, 10}, {u"B_LEIDA"_s, false}},
                         {{u"I_ID"_s, 2}, {u"I_ID_ENV_INC"_s, 10}, {u"B_LEIDA"_s, true}, {u"V_COD_USU_LEIDA"_s, u"OTRO"_s}},
                         {{u"I_ID"_s, 3}, {u"I_ID_ENV_INC"_s, 20}, {u"B_LEIDA"_s, false}},
                         {{u"I_ID"_s, 4}, {u"I_ID_ENV_INC"_s, 20}, {u"B_LEIDA"_s, false}}},
                        false);
        // Sets the baseline for the hasChanges() check below, which then tells only of the call
        // under test.
        acts.clearChanges();
        const QString filtro = QString::fromLatin1(c.filtro);
        acts.setFilter(filtro);
        acts.setFiltered(!filtro.isEmpty());
        MarcaActuacionesLeidas(acts, u"DEMO"_s, cuando, QString::fromLatin1(c.campo), core::Variant(c.incidencia));
        // Text and on/off state are compared apart, since a filter can keep its text while
        // switched off.
        EXPECT_EQ(acts.filter(), filtro);
        EXPECT_EQ(acts.isFiltered(), !filtro.isEmpty());
        EXPECT_FALSE(acts.hasChanges()) << "written without logging";
        // The rows the filter hides must be checked too: in the third case the view is incident
        // 20, but the row marked is 1, of incident 10.
        acts.setFiltered(false);
        QList<int> leidas;
        for (int i = 0; i < acts.recordCount(); ++i) {
            const int id = acts.valueAt(i, acts.fieldIndex(u"I_ID"_s)).toInt();
            const QString usuario = acts.valueAt(i, acts.fieldIndex(u"V_COD_USU_LEIDA"_s)).toString();
            if (usuario == u"DEMO") {
                leidas.append(id);
                EXPECT_TRUE(acts.valueAt(i, acts.fieldIndex(u"B_LEIDA"_s)).toBool()) << id;
                EXPECT_EQ(acts.valueAt(i, acts.fieldIndex(u"D_FEC_HORA_LEIDA"_s)), cuando) << id;
            } else {
                // A row not signed by DEMO must keep the flag it was inserted with, and only row 2
                // began as read.
                EXPECT_EQ(acts.valueAt(i, acts.fieldIndex(u"B_LEIDA"_s)).toBool(), id == 2) << id;
            }
        }
        EXPECT_EQ(leidas, c.leidas);
    }
}
