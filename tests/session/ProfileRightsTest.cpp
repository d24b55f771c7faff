/*
 * Checks ProfileRights on plain values, with no server or window: capping a right, listing the
 * rights on offer, flattening the menu and building the permissions SQL. Rights go in as optional
 * strings, where an empty optional means that there is no row. The tests share no state, so they
 * can run in any order.
 */
#include "session/ProfileRights.h"

#include "tests/session/ProfileTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// A null pointer has to become nullopt: fromLatin1(nullptr) would give a null string inside a
// filled optional, which is not "no row".
std::optional<QString> right(const char* r)
{
    return r ? std::optional<QString>(QString::fromLatin1(r)) : std::nullopt;
}

} // namespace

TEST(ProfileRightsTest, ARowIsCappedToTheEditorsOwnRight)
{
    // Rows: the editor's own right (none: no row); columns: the profile's row (none: no row).
    const char* own[] = {nullptr, "NV", "SA", "SL", "LE"};
    const char* row[] = {nullptr, "NV", "SA", "SL", "LE"};
    // Read as [own][row]. A missing row counts as "SA" before the cap: it gives "SA" even under
    // own "LE", but "NV" under own "NV". Row "LE" under own "SL" comes down to "SL".
    const char* expected[5][5] = {
        {"SA", "NV", "SA", "SA", "SA"}, // no own row: nothing above "SA" stays
        {"NV", "NV", "NV", "NV", "NV"},
        {"SA", "NV", "SA", "SA", "SA"},
        {"SA", "NV", "SA", "SL", "SL"},
        {"SA", "NV", "SA", "SL", "LE"},
    };
    for (int o = 0; o < 5; ++o)
        for (int r = 0; r < 5; ++r) {
            // The 25 pairs go through one EXPECT_EQ, so this trace tells which pair failed.
            SCOPED_TRACE(testing::Message() << "own " << (own[o] ? own[o] : "none") << ", row " << (row[r] ? row[r] : "none"));
            EXPECT_EQ(ProfileRights::capped(right(own[o]), right(row[r])), QString::fromLatin1(expected[o][r]));
        }
}

TEST(ProfileRightsTest, TheChoicesGoUpToTheEditorsOwnRight)
{
    // The order of the choices counts too, from "NV" upwards. No own right offers the same two as
    // "SA".
    struct Case {
        const char* own;
        QStringList choices;
    } cases[] = {
        {nullptr, {u"NV"_s, u"SA"_s}},
        {"NV", {u"NV"_s}},
        {"SA", {u"NV"_s, u"SA"_s}},
        {"SL", {u"NV"_s, u"SA"_s, u"SL"_s}},
        {"LE", {u"NV"_s, u"SA"_s, u"SL"_s, u"LE"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own ? c.own : "none");
        EXPECT_EQ(ProfileRights::choices(right(c.own)), c.choices);
    }
    EXPECT_EQ(ProfileRights::text(u"SL"_s), u"Sólo lectura"_s);
    EXPECT_EQ(ProfileRights::text(u"LE"_s), u"Lectura / Escritura"_s);
    // An unknown code gives an empty text.
    EXPECT_EQ(ProfileRights::text(u"XX"_s), QString());
}

TEST(ProfileRightsTest, MenuEntriesAreTheLeavesInMenuOrderWithTheirPaths)
{
    using K = widgets::BarItem::Kind;
    // Four buttons give three entries: "acEnvios" comes twice and its first place wins, so
    // "Repetido" is dropped.
    const QList<widgets::BarItem> items{
        sessiontest::barItem(u"barPrincipal"_s, K::Bar, {}, u"Principal"_s),
        sessiontest::barItem(u"smEnvios"_s, K::SubMenu, u"barPrincipal"_s, u"Envíos"_s),
        sessiontest::barItem(u"acEnvios"_s, K::Button, u"smEnvios"_s, u"Envíos"_s),
        sessiontest::barItem(u"sep"_s, K::Separator, u"smEnvios"_s, {}),
        sessiontest::barItem(u"smListados"_s, K::SubMenu, u"smEnvios"_s, u"Listados"_s),
        sessiontest::barItem(u"acListado"_s, K::Button, u"smListados"_s, u"Listado"_s),
        sessiontest::barItem(u"acSalir"_s, K::Button, u"barPrincipal"_s, u"Salir"_s),
        sessiontest::barItem(u"smOtro"_s, K::SubMenu, u"barPrincipal"_s, u"Otro"_s),
        sessiontest::barItem(u"acEnvios"_s, K::Button, u"smOtro"_s, u"Repetido"_s),
    };
    const QList<ProfileRights::MenuEntry> entries = ProfileRights::menuEntries(items);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].name, u"acEnvios"_s);
    EXPECT_EQ(entries[0].path, u"Envíos > Envíos"_s);
    EXPECT_EQ(entries[1].name, u"acListado"_s);
    // The captions of the parents lead the path, without the bar's own "Principal".
    EXPECT_EQ(entries[1].path, u"Envíos > Listados > Listado"_s);
    EXPECT_EQ(entries[2].name, u"acSalir"_s);
    EXPECT_EQ(entries[2].path, u"Salir"_s);
}

TEST(ProfileRightsTest, ThePermissionsQueryRestrictsByUserTypeAndSelection)
{
    // Compared character by character, double and trailing spaces included.
    const QString base = u" from ACC_PERFILES_AGE_D P  inner join ACC_PERFILES_AGE P2  on P2.I_ID = P.I_ID_PERF "_s;
    // The quote in the branch code is doubled, which keeps it inside the SQL literal.
    EXPECT_EQ(ProfileRights::permissionsQuery(u"1"_s, u"000'01"_s, {}), base + u" and P2.V_COD_AGE = '000''01'"_s);
    EXPECT_EQ(ProfileRights::permissionsQuery(u"3"_s, u"000001"_s, {4, 9}),
              base + u" and P2.V_COD_AGE = ' ' where P.I_ID_PERF = '4' or P.I_ID_PERF = '9'"_s);
    EXPECT_EQ(ProfileRights::permissionsQuery(u"2"_s, u"000001"_s, {}), base);
}
