/*
 * Tests Registry, which maps names to values, and the Registration handles that take entries out
 * again when withdrawn or destroyed. The tests cover the duplicate policies, case rules and name
 * order, the order in which handles end, the global single-implementation lookup and concurrent
 * use. A handle must be kept for as long as its entry is needed.
 */
#include "platform/core/Registry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using core::Duplicates;
using core::Registration;
using core::Registry;

namespace {

// The default value 0 stands for "nothing found" in these tests, so registered entries that are
// checked use other numbers.
struct Kind {
    int value = 0;
};

} // namespace

TEST(Registry, EachDuplicatePolicyDecidesWhatALookupFindsAndWhatAWithdrawalLeaves)
{
    struct Case {
        Duplicates duplicates;
        int found;          // after A (1) and then B (2) under one name
        int afterWithdrawA; // once A's registration is withdrawn (0: nothing)
        int afterWithdrawB; // once B's is withdrawn instead
    };
    // Shadow finds the newest entry and falls back to the older one, while Queue finds the oldest
    // and moves on to the next. Replace drops A for good, so nothing is left once B goes. Ignore
    // never takes B in, so withdrawing B changes nothing and withdrawing A leaves nothing.
    for (const Case& c : {Case{Duplicates::Shadow, 2, 2, 1}, Case{Duplicates::Queue, 1, 2, 1}, Case{Duplicates::Replace, 2, 2, 0},
                          Case{Duplicates::Ignore, 1, 0, 1}}) {
        SCOPED_TRACE(int(c.duplicates));
        for (const bool withdrawA : {true, false}) {
            // Each withdrawal gets a new registry, as the first one would change the starting
            // point of the second.
            Registry<Kind> registry({Qt::CaseSensitive, c.duplicates});
            Registration a = registry.add(u"x"_s, Kind{1});
            Registration b = registry.add(u"x"_s, Kind{2});
            EXPECT_EQ(registry.find(u"x").value_or(Kind{}).value, c.found);
            (withdrawA ? a : b).withdraw();
            EXPECT_EQ(registry.find(u"x").value_or(Kind{}).value, withdrawA ? c.afterWithdrawA : c.afterWithdrawB);
        }
    }
}

TEST(Registry, NamesFollowTheCaseRuleAndKeepTheirOrder)
{
    Registry<Kind> exact;
    Registry<Kind> anyCase({Qt::CaseInsensitive, Duplicates::Shadow});
    core::Registrations held;
    for (Registry<Kind>* r : {&exact, &anyCase}) {
        held += r->add(u"Beta"_s, Kind{1});
        held += r->add(u"alfa"_s, Kind{2});
        held += r->add(u"BETA"_s, Kind{3});
    }
    EXPECT_FALSE(exact.contains(u"beta"));
    EXPECT_EQ(exact.names(), (QStringList{u"Beta"_s, u"alfa"_s, u"BETA"_s}));
    EXPECT_EQ(anyCase.find(u"beta")->value, 3);
    // Beta and BETA are one name here, listed once, in the place and spelling of the first
    // registration.
    EXPECT_EQ(anyCase.names(), (QStringList{u"Beta"_s, u"alfa"_s}));
    // Removes only the entry now in force, so the shadowed value 1 shows again.
    anyCase.remove(u"beta");
    EXPECT_EQ(anyCase.find(u"Beta")->value, 1);

    // One of these handles belongs to an entry that remove() already took out, and withdrawing it
    // must do no harm.
    held.withdraw();
    EXPECT_TRUE(exact.names().isEmpty());
    EXPECT_TRUE(anyCase.names().isEmpty());
}

TEST(Registry, RegistrationsEndInReverseOrderAndOutliveTheirRegistryHarmlessly)
{
    // Declared outside the block because the callbacks hold a reference to it and run when the
    // block ends.
    QStringList ended;
    {
        core::Registrations all;
        all += Registration([&ended] { ended.append(u"first"_s); });
        all += Registration([&ended] { ended.append(u"second"_s); });
        core::Registrations more;
        more += Registration([&ended] { ended.append(u"third"_s); });
        // The moved handles go to the end of the list, so third ends first. It appears once in the
        // result, so the emptied source does not end it again.
        all += std::move(more);
        EXPECT_TRUE(ended.isEmpty());
    }
    EXPECT_EQ(ended, (QStringList{u"third"_s, u"second"_s, u"first"_s}));

    Registration late;
    {
        Registry<Kind> shortLived;
        late = shortLived.add(u"x"_s, Kind{1});
    }
    late.withdraw();
}

TEST(Registry, TheOneImplementationOfAKindIsFoundGloballyWhileRegistered)
{
    // With nothing registered the lookup gives a default Kind, whose value is 0.
    EXPECT_EQ(core::registered<Kind>().value, 0);
    {
        const Registration program = core::registerOne(Kind{1});
        {
            const Registration test = core::registerOne(Kind{2});
            EXPECT_EQ(core::registered<Kind>().value, 2);
        }
        EXPECT_EQ(core::registered<Kind>().value, 1);
    }
    EXPECT_EQ(core::registered<Kind>().value, 0);
}

TEST(Registry, LookupsFromSeveralThreadsWhileEntriesComeAndGo)
{
    Registry<Kind> registry;
    const Registration kept = registry.add(u"kept"_s, Kind{7});
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&] {
            for (int i = 0; i < 5000; ++i) {
                if (registry.find(u"kept").value_or(Kind{}).value != 7)
                    ++wrong;
                // The result is not checked, because the entry may or may not be there at that
                // moment.
                registry.find(u"other");
            }
        });
    }
    // The handle dies at the end of each pass, so the entry is added and withdrawn 500 times while
    // the readers run.
    for (int i = 0; i < 500; ++i)
        Registration passing = registry.add(u"other"_s, Kind{i});
    for (std::thread& t : readers)
        t.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(registry.names(), QStringList{u"kept"_s});
}
