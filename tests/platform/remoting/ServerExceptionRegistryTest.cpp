/*
 * Checks how a failure reported by the server as a class name and a message becomes a C++
 * exception on the client. Registered names map to makers of their own exception types, and other
 * names arrive as UnregisteredServerException, which keeps the server's class name and text. Most
 * tests go through raised(), which catches the expected type and hands it back for inspection. The
 * last test runs lookups and registrations at the same time.
 */
#include "platform/remoting/ServerExceptionRegistry.h"
#include "tests/support/TestExceptions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace {

using testsupport::ETestRefused;
using testsupport::ETestGone;

// The exception raise() throws, caught as the root class so that its real class can be checked.
template <class E>
std::optional<E> raised(const remoting::ServerExceptionRegistry& registry, const QString& className, const QString& message)
{
    // The handler for E has to come before the one for core::Exception, which would otherwise
    // catch it first. A wrong class is reported with its name and gives nullopt, which stops the
    // caller at its ASSERT_TRUE; so does a raise() that returns normally.
    try {
        registry.raise(className, message);
    } catch (const E& e) {
        return e;
    } catch (const core::Exception& e) {
        ADD_FAILURE() << "raised as " << e.className().toStdString();
    }
    return std::nullopt;
}

} // namespace

TEST(ServerExceptionRegistry, RaisesTheRegisteredClassWhateverTheCaseOfTheName)
{
    remoting::ServerExceptionRegistry registry;
    registry.registerClass<ETestRefused>();
    registry.registerClass<ETestGone>();

    // The name only selects the class: whichever spelling came in, className() is the one of the
    // class itself.
    for (const QString& name : {QStringLiteral("ETestRefused"), QStringLiteral("ETESTREFUSED"), QStringLiteral("etestrefused")}) {
        SCOPED_TRACE(name.toStdString());
        const auto e = raised<ETestRefused>(registry, name, QStringLiteral("Clave duplicada"));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->className(), QStringLiteral("ETestRefused"));
        EXPECT_EQ(e->message(), QStringLiteral("An exception was raised on the server: Clave duplicada"));
    }
    EXPECT_THROW(registry.raise(QStringLiteral("ETestGone"), QString()), ETestGone);
    EXPECT_TRUE(registry.isRegistered(QStringLiteral("etestgone")));
}

TEST(ServerExceptionRegistry, AnUnregisteredNameArrivesAsThePlatformClass)
{
    remoting::ServerExceptionRegistry registry;
    registry.registerClass<ETestRefused>();

    // className() names the client's own exception class, while the name sent by the server is
    // kept in serverClassName() and repeated in the message.
    const auto e = raised<remoting::UnregisteredServerException>(registry, QStringLiteral("EOtraCosa"),
                                                                 QStringLiteral("Tabla bloqueada"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->className(), QStringLiteral("EUnregisteredServerException"));
    EXPECT_EQ(e->serverClassName(), QStringLiteral("EOtraCosa"));
    EXPECT_EQ(e->message(), QStringLiteral("An exception of type EOtraCosa was raised on the server: Tabla bloqueada"));
    EXPECT_STREQ(e->what(), "An exception of type EOtraCosa was raised on the server: Tabla bloqueada");
}

// A refusal's text for the user is the last line of the server's message, also under a prefix; a
// message of one line, or ending in its line break, has none.
TEST(ServerExceptionRegistry, ARefusalsTextForTheUserIsTheLastLineOfItsMessage)
{
    const QString refusal = remoting::refusalMessage(QStringLiteral("No right"), QStringLiteral("No tiene permiso"));
    EXPECT_EQ(refusal, QStringLiteral("No right\nNo tiene permiso"));
    // A prefix lands on the first line, so it leaves the user's text alone: "Procedure "P" refused
    // the call: No right", line break, "No tiene permiso" still gives "No tiene permiso". "Unknown
    // table" with a line break at its end has an empty last line and counts as having no text.
    const struct {
        QString message;
        std::optional<QString> text;
    } cases[] = {
        {refusal, QStringLiteral("No tiene permiso")},
        {QStringLiteral("Procedure \"P\" refused the call: ") + refusal, QStringLiteral("No tiene permiso")},
        {QStringLiteral("Unknown table"), std::nullopt},
        {QStringLiteral("Unknown table\n"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(remoting::refusalUserText(c.message), c.text) << c.message.toStdString();

    remoting::ServerExceptionRegistry registry;
    const auto e = raised<remoting::UnregisteredServerException>(registry, QStringLiteral("ServerError"), refusal);
    ASSERT_TRUE(e);
    // serverMessage() is the server's text without the "An exception of type" lead that message()
    // adds, line break included.
    EXPECT_EQ(e->serverMessage(), refusal);
}

TEST(ServerExceptionRegistry, PlaceholdersInTheServerTextAreNotExpanded)
{
    remoting::ServerExceptionRegistry registry;
    // Both texts hold markers that QString::arg would fill. With chained arg calls the name "E%2"
    // would put a second %2 in the sentence, and the message would then be inserted in both
    // places.
    const auto e = raised<remoting::UnregisteredServerException>(registry, QStringLiteral("E%2"), QStringLiteral("%1 y %2"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->message(), QStringLiteral("An exception of type E%2 was raised on the server: %1 y %2"));
}

TEST(ServerExceptionRegistry, KeepsTheOrderOfRegistrationAndReplacesARegisteredName)
{
    remoting::ServerExceptionRegistry registry;
    registry.registerClass<ETestRefused>();
    registry.registerClass<ETestGone>();
    // The name matches ETestRefused apart from case, so it replaces that maker instead of adding a
    // third name. The list keeps the first spelling and position, while raising "ETestRefused" now
    // throws ETestGone.
    registry.registerClass(QStringLiteral("ETESTREFUSED"),
                           [](const QString& m) { return std::make_exception_ptr(ETestGone(m)); });

    EXPECT_EQ(registry.classNames(), (QStringList{QStringLiteral("ETestRefused"), QStringLiteral("ETestGone")}));
    EXPECT_THROW(registry.raise(QStringLiteral("ETestRefused"), QString()), ETestGone);
}

TEST(ServerExceptionRegistry, LookupsFromSeveralThreadsWhileClassesAreRegistered)
{
    remoting::ServerExceptionRegistry registry;
    registry.registerClass<ETestRefused>();
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The threads share registry and wrong by reference, so they must be joined before the
        // test returns. Failures are counted rather than thrown on, since an exception leaving a
        // std::thread ends the process.
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                try {
                    registry.raise(QStringLiteral("ETestRefused"), QStringLiteral("x"));
                } catch (const ETestRefused&) {
                    continue;
                } catch (...) {
                    // Reached when the lookup misses the class during a registration, as the
                    // exception would then be of another type.
                    ++wrong;
                }
            }
        });
    }
    // Registers ETest0 to ETest199 while the 4 threads raise 500 times each. None of these names
    // equals ETestRefused, so the threads' answer must not change, and the list ends with 1 + 200
    // = 201 names.
    for (int i = 0; i < 200; ++i) {
        registry.registerClass(QStringLiteral("ETest%1").arg(i),
                               [](const QString& m) { return std::make_exception_ptr(ETestGone(m)); });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(registry.classNames().size(), 201);
}
