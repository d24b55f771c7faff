/*
 * Checks how a set of pending additions and removals settles when the same key is added and
 * removed in turn. The set is built with a function that gives a row's key, or nothing when the
 * row must be ignored. One test runs tables of steps over postcode-like ranges and compares both
 * lists after the last step; the other uses a single text key and also covers rewriting an entry
 * in place and emptying the set.
 */
#include "data/ConjuntoCambios.h"

#include <gtest/gtest.h>

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace {

struct RangoCambiosTest {
    QString ini;
    QString fin;
};

using ClaveRangoCambiosTest = std::pair<QString, QString>;

ConjuntoCambios<ClaveRangoCambiosTest, RangoCambiosTest> rangosCambiosTest()
{
    // The key is the pair of bounds exactly as typed. Trimming serves just to detect a blank
    // bound, so "28005" and "28005 " give two different keys, and a range with a blank bound gives
    // none and is left out.
    return ConjuntoCambios<ClaveRangoCambiosTest, RangoCambiosTest>(
        [](const RangoCambiosTest& r) -> std::optional<ClaveRangoCambiosTest> {
            if (r.ini.trimmed().isEmpty() || r.fin.trimmed().isEmpty())
                return std::nullopt;
            return ClaveRangoCambiosTest(r.ini, r.fin);
        });
}

QStringList textoRangosCambiosTest(const QList<RangoCambiosTest>& lista)
{
    // Keeps the list's order, since one of the cases checks it.
    QStringList out;
    for (const RangoCambiosTest& r : lista)
        out << r.ini + "-" + r.fin;
    return out;
}

struct PasoCambiosTest {
    char op; // 'a' add (post), 'b' remove (delete)
    RangoCambiosTest fila;
};

// Steps applied in order to a new set, with the ranges expected in each list afterwards, written
// as "ini-fin".
struct CasoCambiosTest {
    const char* nombre;
    std::vector<PasoCambiosTest> pasos;
    QStringList anadidas;
    QStringList borradas;
};

} // namespace

TEST(ConjuntoCambiosTest, RangesFollowTheAddAndRemoveRules)
{
    const RangoCambiosTest r1{"28001", "28005"};
    const RangoCambiosTest r2{"28010", "28020"};
    // In the cancel case, r1 is added and r2 removed, then the opposite of each follows, in the
    // same order: each pair cancels by its own key and both lists end empty. In the last case the
    // cancelled removal leaves no trace, so removing r1 again lists it once.
    const std::vector<CasoCambiosTest> casos = {
        {"added then removed sends nothing", {{'a', r1}, {'b', r1}}, {}, {}},
        {"removed then re-added sends nothing", {{'b', r1}, {'a', r1}}, {}, {}},
        {"added twice goes once", {{'a', r1}, {'a', r1}}, {"28001-28005"}, {}},
        {"removed twice goes once", {{'b', r1}, {'b', r1}}, {}, {"28001-28005"}},
        {"keys compared exactly", {{'b', r1}, {'a', {"28001", "28005 "}}}, {"28001-28005 "}, {"28001-28005"}},
        {"an empty bound is not listed", {{'a', {"28001", " "}}, {'b', {"", "28005"}}}, {}, {}},
        {"order of first addition kept", {{'a', r2}, {'a', r1}, {'a', r2}}, {"28010-28020", "28001-28005"}, {}},
        {"others untouched by a cancel", {{'a', r1}, {'b', r2}, {'b', r1}, {'a', r2}}, {}, {}},
        {"a cancelled removal can be removed again", {{'b', r1}, {'a', r1}, {'b', r1}}, {}, {"28001-28005"}},
    };
    for (const CasoCambiosTest& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new set per case, so that no entry carries over.
        auto cambios = rangosCambiosTest();
        for (const PasoCambiosTest& p : c.pasos) {
            if (p.op == 'a')
                cambios.anade(p.fila);
            else
                cambios.borra(p.fila);
        }
        EXPECT_EQ(textoRangosCambiosTest(cambios.anadidas()), c.anadidas);
        EXPECT_EQ(textoRangosCambiosTest(cambios.borradas()), c.borradas);
        // The set must count as empty exactly when neither list has an entry.
        EXPECT_EQ(cambios.vacio(), c.anadidas.isEmpty() && c.borradas.isEmpty());
    }
}

TEST(ConjuntoCambiosTest, CouriersAreKeyedByCodeAndRewrittenInPlace)
{
    struct Rep {
        QString cod;
        bool pred;
    };
    // Here the key is the code alone; the flag takes no part, so rows that differ just in it are
    // the same entry.
    ConjuntoCambios<QString, Rep> reps([](const Rep& r) -> std::optional<QString> {
        if (r.cod.trimmed().isEmpty())
            return std::nullopt;
        return r.cod;
    });
    reps.anade({"R1", false});
    reps.anade({"", true});
    reps.anade({"R2", false});
    reps.anade({"R1", true}); // an entry already listed keeps its flag
    ASSERT_EQ(reps.anadidas().size(), 2);
    EXPECT_FALSE(reps.anadidas()[0].pred);

    // Rewrites an entry already listed and tells whether it found one: R2 is listed, R9 is not,
    // and a blank code has no key. The size check after it shows that a failed rewrite adds
    // nothing.
    EXPECT_TRUE(reps.actualiza({"R2", true}));
    EXPECT_FALSE(reps.actualiza({"R9", true}));
    EXPECT_FALSE(reps.actualiza({" ", true}));
    ASSERT_EQ(reps.anadidas().size(), 2);
    EXPECT_EQ(reps.anadidas()[1].cod, "R2");
    EXPECT_TRUE(reps.anadidas()[1].pred);

    // R1 is pending as an addition, so removing it cancels that addition, although the listed flag
    // may differ. R7 was not added, so it goes to the removals. That leaves R2 in one list and R7
    // in the other.
    reps.borra({"R1", false});
    reps.borra({"R7", false});
    ASSERT_EQ(reps.anadidas().size(), 1);
    ASSERT_EQ(reps.borradas().size(), 1);
    EXPECT_EQ(reps.borradas()[0].cod, "R7");

    reps.limpia();
    EXPECT_TRUE(reps.vacio());
}
