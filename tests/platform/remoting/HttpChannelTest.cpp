/*
 * Checks a channel's calls from request to reply against loopback servers in the same process:
 * what is sent, which exception a failure becomes, and how handlers, retries, failover, balancing
 * and probing steer a call. Most tests send a text with echo and get it back doubled from
 * EchoInvoker, then compare what the server recorded. Faults are queued before the call and used
 * up one per request, so the order of queue and echo matters. Handlers stay on the channel for
 * later calls, which is why counters and event lists are reset between steps.
 */
#include "platform/remoting/HttpChannel.h"

#include "platform/remoting/BinMessage.h"
#include "platform/remoting/RemotingError.h"
#include "platform/remoting/ServerExceptionRegistry.h"
#include "platform/remoting/ServiceDispatcher.h"
#include "platform/remoting/ServiceInvoker.h"
#include "platform/remoting/SessionNotFoundError.h"
#include "tests/support/EchoCalls.h"
#include "tests/support/EchoServer.h"
#include "tests/support/MiniHttpServer.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

using namespace Qt::Literals::StringLiterals;
using remoting::HttpChannel;
using remoting::ServerLocator;
using testsupport::deadUrl;
using testsupport::echo;
using testsupport::locator;
using testsupport::MiniHttpServer;
using Fault = MiniHttpServer::Fault;

namespace {

// "Echo.Repeat" answers its text twice; "Echo.Lost" answers that the session is gone.
class EchoInvoker final : public remoting::ServiceInvoker {
public:
    QString serviceName() const override { return u"Echo"_s; }
    void invoke(remoting::BinMessage& msg) override
    {
        // Thrown instead of answering, so that the client receives the error as the reply to its
        // call.
        if (msg.methodName() == u"Lost")
            throw remoting::SessionNotFoundError(u"Session not found"_s);
        // Every method name other than Lost is answered this way.
        testsupport::answerRepeat(msg);
    }
};

// The echo service behind a loopback HTTP responder; probes are requests like any other.
struct EchoServer : testsupport::EchoServer {
    // With probes counted as requests, the probing test can read from the request count that a
    // probe arrived.
    EchoServer() : testsupport::EchoServer(std::make_shared<EchoInvoker>(), Probes::AsRequests) {}
};

} // namespace

TEST(HttpChannelTest, PostsTheMessageAndReadsTheReply)
{
    EchoServer server;
    HttpChannel channel(u"canalHTTP"_s);
    channel.setTargetUrl(server.url());
    remoting::BinMessage message;
    // The ñ shows that text outside ASCII survives both directions; the second call shows that the
    // channel and the message can be used again.
    EXPECT_EQ(echo(channel, message, u"ñu"_s), u"ñuñu"_s);
    EXPECT_EQ(echo(channel, message, u"b"_s), u"bb"_s);

    const auto requests = server.http().requests();
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/bin");
    EXPECT_EQ(requests[0].header("User-Agent"), "RemObjects SDK");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/octet-stream");
    // A client that sends Expect: 100-continue may hold its body back until the server agrees;
    // these requests must not ask for that.
    EXPECT_TRUE(requests[0].header("Expect").isEmpty());
    EXPECT_EQ(channel.name(), u"canalHTTP"_s);
    // The default is twelve hours: 12 x 3600 x 1000 ms.
    EXPECT_EQ(channel.timeoutMs(), 43'200'000);
}

// The channel keeps its transport set up between calls: what changed in between still counts.
TEST(HttpChannelTest, WhatChangesBetweenCallsAppliesToTheNextOne)
{
    EchoServer first;
    EchoServer second;
    HttpChannel channel;
    channel.setTargetUrl(first.url());
    remoting::BinMessage message;
    EXPECT_EQ(echo(channel, message, u"a"_s), u"aa"_s);
    // Set after the first call, so request 0 keeps the default agent and requests 1 to 3 must
    // carry the new one.
    channel.setUserAgent(u"Velda/2"_s);
    EXPECT_EQ(echo(channel, message, u"b"_s), u"bb"_s);
    int progressCalls = 0;
    channel.setProgressHandler([&](HttpChannel&, HttpChannel::Direction, qint64, qint64) { ++progressCalls; });
    EXPECT_EQ(echo(channel, message, u"c"_s), u"cc"_s);
    // Only more than zero is asked for, as the number of reports depends on how the transfer is
    // split up.
    EXPECT_GT(progressCalls, 0);
    // A null handler removes the old one. The counter goes back to zero so that a single late
    // report would show.
    channel.setProgressHandler(nullptr);
    progressCalls = 0;
    EXPECT_EQ(echo(channel, message, u"d"_s), u"dd"_s);
    EXPECT_EQ(progressCalls, 0);

    const auto requests = first.http().requests();
    ASSERT_EQ(requests.size(), 4);
    EXPECT_EQ(requests[0].header("User-Agent"), "RemObjects SDK");
    for (qsizetype i = 1; i < requests.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(requests[i].header("User-Agent"), "Velda/2");
        // Replacing the agent must not lose the other headers or bring Expect back.
        EXPECT_EQ(requests[i].header("Content-Type"), "application/octet-stream");
        EXPECT_TRUE(requests[i].header("Expect").isEmpty());
    }

    channel.setTargetUrl(second.url());
    EXPECT_EQ(echo(channel, message, u"e"_s), u"ee"_s);
    EXPECT_EQ(second.http().requests().size(), 1);
    // A new address is checked again before anything is sent.
    channel.setTargetUrl(u"http://velda.example.net/bin"_s);
    EXPECT_THROW(echo(channel, message, u"f"_s), remoting::RemotingError);
    channel.setTargetUrl(first.url());
    EXPECT_EQ(echo(channel, message, u"g"_s), u"gg"_s);
    // Four calls before the address changed and one after coming back make five. The refused
    // address added nothing to either server.
    EXPECT_EQ(first.http().requests().size(), 5);
    EXPECT_EQ(second.http().requests().size(), 1);
}

// The address is parsed once per connection: each call still asks for its path and query as
// written, and a new address on the same connection is the one asked for.
TEST(HttpChannelTest, EveryCallAsksForTheAddressAsWritten)
{
    EchoServer server;
    HttpChannel channel;
    remoting::BinMessage message;
    // The escapes must not be decoded, the bare question mark must stay, and the fragment after #
    // must go, since a client keeps it to itself.
    const QString paths[] = {u"/bin"_s, u"/a/b/bin?x=1&y=%C3%B1"_s, u"/bin?"_s, u"/x%20y/bin#part"_s};
    const QByteArray expected[] = {"/bin", "/a/b/bin?x=1&y=%C3%B1", "/bin?", "/x%20y/bin"};
    qsizetype sent = 0;
    // The second round goes from the last address back to the first, so an address used before
    // must be taken up again correctly.
    for (int round = 0; round < 2; ++round) {
        for (qsizetype i = 0; i < qsizetype(std::size(paths)); ++i) {
            SCOPED_TRACE(paths[i].toStdString());
            channel.setTargetUrl(server.http().url(paths[i]));
            EXPECT_EQ(echo(channel, message, u"p"_s), u"pp"_s);
            // The address is unchanged here, so this call covers the case where nothing has to be
            // parsed anew.
            EXPECT_EQ(echo(channel, message, u"q"_s), u"qq"_s);
            const auto requests = server.http().requests();
            // Each echo must be one request. For the second path sent is 2, four requests are
            // expected, and the new ones are at 2 and 3.
            ASSERT_EQ(requests.size(), sent + 2);
            EXPECT_EQ(requests[sent].path, expected[i]);
            EXPECT_EQ(requests[sent + 1].path, expected[i]);
            sent += 2;
        }
    }
}

TEST(HttpChannelTest, ConnectionFailuresCarryExactlyOneOfTheListedTexts)
{
    const QStringList texts = HttpChannel::connectionFailureTexts();
    ASSERT_FALSE(texts.isEmpty());
    // A set drops duplicates, so equal sizes mean that no two texts are the same.
    EXPECT_EQ(QSet<QString>(texts.begin(), texts.end()).size(), texts.size()) << "texts must tell codes apart";
    EXPECT_FALSE(texts.contains(QString()));

    struct Case {
        const char* name;
        Fault fault;
        bool dead;
    };
    const Case cases[] = {
        {"nothing listens", Fault::None, true},
        {"closed before the reply", Fault::CloseBeforeReply, false},
        {"cut after the headers", Fault::CutAfterHeaders, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server and channel for each case keep a queued fault or an open connection from
        // reaching the next one. In the dead case the server is not called at all.
        EchoServer server;
        server.queue(c.fault);
        HttpChannel channel;
        channel.setTargetUrl(c.dead ? deadUrl() : server.url());
        remoting::BinMessage message;
        try {
            echo(channel, message, u"x"_s);
            ADD_FAILURE() << "no failure";
        } catch (const remoting::ConnectionError& e) {
            // The message is one of the fixed texts, which callers can compare; what is particular
            // to this failure goes into the detail.
            EXPECT_TRUE(texts.contains(e.message())) << e.what();
            EXPECT_FALSE(e.detail().isEmpty());
        }
    }
}

TEST(HttpChannelTest, ACallWithoutAnAnswerForTheLimitFailsAsATimedOutConnectionAndItsSlownessIsHeardOnEveryPath)
{
    // A server that takes the request and answers only once released.
    std::mutex mutex;
    // The mutex, the condition and the flag are declared before the server, whose handler uses
    // them, so they are destroyed after it.
    std::condition_variable wake;
    bool released = false;
    MiniHttpServer server([&](const MiniHttpServer::Request&) {
        std::unique_lock lock(mutex);
        // The predicate lets the handler go on at once if the release came first, and sends it
        // back to waiting after a spurious wake-up.
        wake.wait(lock, [&] { return released; });
        return MiniHttpServer::Response{};
    });
    // The flag changes under the mutex, so the handler cannot miss it between testing it and going
    // to sleep. The lock is given up before the notification, so the woken thread need not wait
    // for it.
    const auto release = [&] {
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        wake.notify_all();
    };
    HttpChannel channel;
    EXPECT_EQ(channel.noAnswerTimeoutMs(), 0) << "no limit unless set";
    channel.setTargetUrl(server.url());
    channel.setNoAnswerTimeoutMs(300);
    QList<bool> slow;
    // The slow mark at 50 ms lies well below the limit of 300 ms, so the call is reported slow
    // before it fails.
    channel.setSlowCallHandler(50, [&](HttpChannel&, bool on) { slow.append(on); });
    remoting::BinMessage message;
    try {
        echo(channel, message, u"x"_s);
        ADD_FAILURE() << "no failure";
    } catch (const remoting::ConnectionError& e) {
        EXPECT_TRUE(HttpChannel::connectionFailureTexts().contains(e.message())) << e.what();
        EXPECT_FALSE(e.noConnection()) << "the request may have reached the server";
        EXPECT_EQ(e.detail(), u"No answer for 300 ms"_s);
    }
    // The handler hears true once the call is slow and false when it ends, here by an exception. A
    // caller that shows a wait sign can rely on the second report to remove it.
    EXPECT_EQ(slow, (QList<bool>{true, false}));
    // Lets the server's handler return; until then it is still waiting inside the request.
    release();
}

TEST(HttpChannelTest, AnHttpErrorStatusIsNoConnectionFailure)
{
    EchoServer server;
    server.setStatus(400);
    HttpChannel channel;
    channel.setTargetUrl(server.url());
    remoting::BinMessage message;
    try {
        echo(channel, message, u"x"_s);
        ADD_FAILURE() << "no failure";
    } catch (const remoting::ConnectionError&) {
        // Catch clauses are tried in order, so the connection failure has to be looked for before
        // the more general error.
        ADD_FAILURE() << "taken for a connection failure";
    } catch (const remoting::RemotingError& e) {
        EXPECT_TRUE(e.message().contains(u"400"_s)) << e.what();
        // Code that recognises connection failures by their text must not mistake a status error
        // for one.
        EXPECT_FALSE(HttpChannel::connectionFailureTexts().contains(e.message()));
    }
}

TEST(HttpChannelTest, PlainHttpOnlyToLoopbackHosts)
{
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8099/bin", true},
        {"http://127.1.2.3/bin", true},
        {"http://localhost:8099/bin", true},
        {"http://LOCALHOST/bin", true},
        {"http://[::1]:8099/bin", true},
        {"https://velda.example.net/bin", true},
        {"https://10.0.0.1/bin", true},
        {"http://velda.example.net/bin", false},
        {"http://10.0.0.1/bin", false},
        {"http://127.0.0.1.example.net/bin", false},
        {"http://128.0.0.1/bin", false},
        {"ftp://127.0.0.1/bin", false},
        {"file:///etc/passwd", false},
        {"velda.example.net/bin", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The check returns nothing to test; its verdict is whether it throws.
        if (c.accepted)
            EXPECT_NO_THROW(HttpChannel::checkAddress(QString::fromLatin1(c.url)));
        else
            EXPECT_THROW(HttpChannel::checkAddress(QString::fromLatin1(c.url)), remoting::RemotingError);
    }

    // Refused before any connection: a clear error, not a transport failure.
    HttpChannel channel;
    channel.setTargetUrl(u"http://velda.example.net/bin"_s);
    remoting::BinMessage message;
    try {
        echo(channel, message, u"x"_s);
        ADD_FAILURE() << "sent";
    } catch (const remoting::ConnectionError&) {
        ADD_FAILURE() << "taken for a connection failure";
    } catch (const remoting::RemotingError& e) {
        EXPECT_TRUE(e.message().contains(u"Plain HTTP is refused"_s)) << e.what();
    }
}

TEST(HttpChannelTest, RetriesOnlyWhenTheHandlerAsksAndResendsTheSameBytes)
{
    EchoServer server;
    HttpChannel channel;
    channel.setTargetUrl(server.url());
    remoting::BinMessage message;

    server.queue(Fault::CloseBeforeReply);
    // No handler is set yet, so the first failure is final and the server sees one request.
    EXPECT_THROW(echo(channel, message, u"a"_s), remoting::ConnectionError);
    EXPECT_EQ(server.http().requestCount(), 1);

    int failures = 0;
    channel.setExceptionHandler([&](HttpChannel& sender, const std::exception& e, bool& retry) {
        EXPECT_EQ(&sender, &channel);
        EXPECT_NE(dynamic_cast<const remoting::ConnectionError*>(&e), nullptr);
        // Failures one and two ask for another attempt, the third gives up. The counter belongs to
        // the test, so it has to be reset before the next call that is to have all its attempts.
        retry = ++failures < 3;
    });
    // Two faults fail two attempts and the third is answered, which gives two failures and, with
    // the request from before, four in all.
    server.queue(Fault::CloseBeforeReply, 2);
    EXPECT_EQ(echo(channel, message, u"b"_s), u"bb"_s);
    EXPECT_EQ(failures, 2);
    const auto requests = server.http().requests();
    ASSERT_EQ(requests.size(), 4);
    // Request 1 is the first attempt and request 3 the one answered. Equal bodies show that a
    // retry sends the bytes already written.
    EXPECT_EQ(requests[1].body, requests[3].body);

    // The third failure sets retry to false, so the error reaches the caller although the handler
    // is still set.
    server.queue(Fault::CloseBeforeReply, 3);
    failures = 0;
    EXPECT_THROW(echo(channel, message, u"c"_s), remoting::ConnectionError);
    EXPECT_EQ(failures, 3);
}

TEST(HttpChannelTest, ALostSessionGoesToTheLoginNeededHandler)
{
    EchoServer server;
    HttpChannel channel;
    channel.setTargetUrl(server.url());
    remoting::BinMessage message;
    int exceptions = 0;
    int logins = 0;
    channel.setExceptionHandler([&](HttpChannel&, const std::exception&, bool&) { ++exceptions; });
    channel.setLoginNeededHandler([&](HttpChannel&, const std::exception& e, bool& retry) {
        // Must hold for both forms in which the error arrives below: as an unregistered server
        // exception and as the registered class.
        EXPECT_TRUE(HttpChannel::isSessionNotFound(e));
        ++logins;
        // Declines another attempt, so the exception goes on to the caller.
        retry = false;
    });
    // The client has not registered the class: it arrives as an unregistered server exception.
    EXPECT_THROW(echo(channel, message, u"x"_s, u"Lost"_s), remoting::UnregisteredServerException);
    EXPECT_EQ(logins, 1);
    // A lost session goes to the login handler alone; the general handler must not hear of it as
    // well.
    EXPECT_EQ(exceptions, 0);

    remoting::ServerExceptionRegistry registry;
    registry.registerClass<remoting::SessionNotFoundError>();
    // This message has a registry that knows the class, so the same reply now becomes the typed
    // exception, and the login handler is still asked.
    remoting::BinMessage registered(remoting::ClassRegistry::instance(), registry);
    EXPECT_THROW(echo(channel, registered, u"x"_s, u"Lost"_s), remoting::SessionNotFoundError);
    EXPECT_EQ(logins, 2);
}

TEST(HttpChannelTest, StreamEventsTellWhetherTheReplyBeganToArrive)
{
    EchoServer server;
    HttpChannel channel;
    channel.setTargetUrl(server.url());
    remoting::BinMessage message;
    QStringList events;
    channel.setSendStreamHandler([&](HttpChannel&) { events.append(u"send"_s); });
    channel.setReceiveStreamHandler([&](HttpChannel&) { events.append(u"receive"_s); });
    // The failure is recorded in the same list as the stream events, so the comparison covers
    // their order too. Leaving retry untouched lets the call end after one attempt.
    channel.setExceptionHandler([&](HttpChannel&, const std::exception&, bool&) { events.append(u"failure"_s); });

    // The receive event marks the start of a reply, not its success: a reply cut after the headers
    // has both receive and failure, one that never began has only failure.
    const struct {
        const char* name;
        Fault fault;
        QStringList expected;
    } cases[] = {
        {"answered", Fault::None, {u"send"_s, u"receive"_s}},
        {"closed before the reply", Fault::CloseBeforeReply, {u"send"_s, u"failure"_s}},
        {"cut after the headers", Fault::CutAfterHeaders, {u"send"_s, u"receive"_s, u"failure"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The handlers go on appending to the same list, so each case has to start with an empty
        // one.
        events.clear();
        server.queue(c.fault);
        if (c.fault == Fault::None)
            EXPECT_NO_THROW(echo(channel, message, u"x"_s));
        else
            EXPECT_THROW(echo(channel, message, u"x"_s), remoting::ConnectionError);
        EXPECT_EQ(events, c.expected);
    }
}

TEST(HttpChannelTest, ProgressEndsWithEverythingTransferred)
{
    EchoServer server;
    HttpChannel channel;
    channel.setTargetUrl(server.url());
    remoting::BinMessage message;
    QList<std::pair<qint64, qint64>> received;
    // Reports come for both directions; only those for the reply are kept.
    channel.setProgressHandler([&](HttpChannel&, HttpChannel::Direction direction, qint64 total, qint64 transferred) {
        if (direction == HttpChannel::Direction::Receive)
            received.append({total, transferred});
    });
    echo(channel, message, QString(20000, u'z'));
    ASSERT_FALSE(received.isEmpty());
    EXPECT_EQ(received.last().first, received.last().second);
    // The 20,000 letters come back as 40,000, at least a byte each, and what the message adds
    // around them takes the total above that.
    EXPECT_GT(received.last().first, 40000);
}

TEST(HttpChannelTest, FaultToleranceDisablesAFailedLocatorAndMovesOn)
{
    EchoServer live;
    HttpChannel channel;
    channel.setDispatchOptions(HttpChannel::DispatchOption::FaultTolerant);
    // The second argument marks a locator to be disabled when it fails. The dead one comes first,
    // so the call has to move on.
    channel.setServerLocators({locator(deadUrl(), true), locator(live.url(), true)});
    channel.setCurrentLocatorIndex(0);
    // The index and the address are set to the same locator, so that the failure is counted
    // against the right one. The pointer is used directly because the index has just been made
    // valid.
    channel.setTargetUrl(channel.currentLocator()->host);
    int failures = 0;
    channel.setExceptionHandler([&](HttpChannel&, const std::exception&, bool& retry) { retry = ++failures < 5; });
    remoting::BinMessage message;
    EXPECT_EQ(echo(channel, message, u"x"_s), u"xx"_s);
    // Up to four retries would be granted, but one is enough: the first attempt fails at the dead
    // address and the second is answered by the live one.
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(channel.serverLocators()[0].enabled);
    EXPECT_TRUE(channel.serverLocators()[1].enabled);
    EXPECT_EQ(channel.currentLocatorIndex(), 1);
    EXPECT_EQ(channel.targetUrl(), live.url());

    // Without fault tolerance the channel stays where it is.
    HttpChannel plain;
    plain.setServerLocators({locator(deadUrl(), true), locator(live.url(), true)});
    plain.setCurrentLocatorIndex(0);
    plain.setTargetUrl(plain.currentLocator()->host);
    failures = 0;
    plain.setExceptionHandler([&](HttpChannel& sender, const std::exception&, bool& retry) {
        // Without the option the failover declines even when a handler asks for it in the middle
        // of a call.
        EXPECT_FALSE(sender.failOver());
        retry = ++failures < 3;
    });
    EXPECT_THROW(echo(plain, message, u"x"_s), remoting::ConnectionError);
    // All three attempts went to the dead address, and its locator stays enabled although it is
    // marked to be disabled on failure.
    EXPECT_EQ(failures, 3);
    EXPECT_TRUE(plain.serverLocators()[0].enabled);
}

TEST(HttpChannelTest, FailOverVisitsEachLocatorOncePerCall)
{
    EchoServer a;
    EchoServer b;
    EchoServer c;
    HttpChannel channel;
    channel.setDispatchOptions(HttpChannel::DispatchOption::FaultTolerant);
    // Never disabled: without a bound the failover would go round for ever.
    channel.setServerLocators({locator(a.url()), locator(b.url()), locator(c.url())});
    channel.setCurrentLocatorIndex(1);
    channel.setTargetUrl(b.url());
    QStringList visited;
    channel.setExceptionHandler([&](HttpChannel& sender, const std::exception&, bool& retry) {
        // Noted before failOver, which changes the target. Its result becomes the retry flag, so
        // the call ends when no locator is left to try.
        visited.append(sender.targetUrl());
        retry = sender.failOver();
    });
    a.queue(Fault::CloseBeforeReply);
    b.queue(Fault::CloseBeforeReply);
    c.queue(Fault::CloseBeforeReply);
    remoting::BinMessage message;
    EXPECT_THROW(echo(channel, message, u"x"_s), remoting::ConnectionError);
    // Starting at index 1 the order is 1, 2, 0. After the third failure failOver returns false and
    // the exception reaches the caller.
    EXPECT_EQ(visited, (QStringList{b.url(), c.url(), a.url()}));
    EXPECT_FALSE(channel.failOver()) << "outside a call";

    // The next call starts where the last one ended, with every locator to try again.
    visited.clear();
    // The last call ended at a, so this one starts there, fails once and is answered by b, which
    // stays the target afterwards.
    a.queue(Fault::CloseBeforeReply);
    EXPECT_EQ(echo(channel, message, u"y"_s), u"yy"_s);
    EXPECT_EQ(visited, (QStringList{a.url()}));
    EXPECT_EQ(channel.targetUrl(), b.url());
}

TEST(HttpChannelTest, LoadBalancingSendsEachCallToTheNextBalancingLocator)
{
    EchoServer a;
    EchoServer b;
    EchoServer c;
    HttpChannel channel;
    channel.setDispatchOptions(HttpChannel::DispatchOption::LoadBalanced);
    // The third argument lets a locator take part in balancing; b is left out and must get no
    // call.
    channel.setServerLocators({locator(a.url(), false, true), locator(b.url(), false, false), locator(c.url(), false, true)});
    channel.setCurrentLocatorIndex(0);
    channel.setTargetUrl(a.url());
    remoting::BinMessage message;
    for (int i = 0; i < 4; ++i)
        echo(channel, message, u"x"_s);
    // Four calls shared by the two balancing locators make two each, whichever of them comes
    // first.
    EXPECT_EQ(a.http().requestCount(), 2);
    EXPECT_EQ(b.http().requestCount(), 0);
    EXPECT_EQ(c.http().requestCount(), 2);
}

TEST(HttpChannelTest, ProbingEnablesAnsweringLocatorsAndDisablesSilentOnes)
{
    EchoServer live;
    const QString dead = deadUrl();
    HttpChannel channel;
    ServerLocator off = locator(live.url());
    off.enabled = false;
    // The dead locator starts enabled and the live one disabled, so the probing has to change both
    // flags to pass.
    channel.setServerLocators({locator(dead), off});
    int probed = 0;
    channel.setAfterProbingHandler([&](HttpChannel& sender) {
        EXPECT_EQ(&sender, &channel);
        ++probed;
    });
    channel.probeAllServers();
    // Here the handler has run by the time probeAllServers returns; the periodic probing below
    // reports later.
    EXPECT_EQ(probed, 1);
    EXPECT_FALSE(channel.serverLocators()[0].enabled);
    EXPECT_TRUE(channel.serverLocators()[1].enabled);
    EXPECT_EQ(live.http().requestCount(), 1);
}

TEST(HttpChannelTest, PeriodicProbingRunsOffTheCallerAndReportsAtTheNextCall)
{
    EchoServer live;
    EchoServer doomed;
    HttpChannel channel;
    channel.setServerLocators({locator(live.url()), locator(doomed.url())});
    channel.setCurrentLocatorIndex(0);
    channel.setTargetUrl(live.url());
    // Atomic, so that the count could still be read properly if the handler were called from
    // another thread.
    std::atomic<int> probed{0};
    channel.setAfterProbingHandler([&](HttpChannel&) { ++probed; });
    channel.setProbeFrequencyMs(20);
    channel.setProbeServers(true);
    doomed.http().stop();
    // The moment of the next probe is not fixed, so the flag is polled for up to ten seconds
    // instead of sleeping for a set time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !channel.serverLocators()[1].enabled; }, 10000));
    EXPECT_EQ(probed, 0) << "the handler runs on the owner's thread";
    // Probing ends before the calls, so no new round can add a report to the counts below.
    channel.setProbeServers(false);
    remoting::BinMessage message;
    echo(channel, message, u"x"_s);
    EXPECT_EQ(probed, 1);
    echo(channel, message, u"x"_s);
    // The waiting report is handed over with the first call and not repeated with the second.
    EXPECT_EQ(probed, 1);
}

TEST(HttpChannelTest, WorkerMarksAndSettingsAreKeptApart)
{
    HttpChannel channel;
    EXPECT_FALSE(channel.givesUp());
    EXPECT_FALSE(channel.encryptionApplied());
    // The two marks are set to opposite values in turn, so one overwriting the other would show.
    channel.setEncryptionApplied(true);
    EXPECT_FALSE(channel.givesUp());
    channel.setGivesUp(true);
    channel.setEncryptionApplied(false);
    EXPECT_TRUE(channel.givesUp());
    remoting::ChannelEncryption des{remoting::EncryptionMethod::DES, u"ABCD"_s, u"EF01"_s, true};
    channel.setEncryption(des);
    EXPECT_EQ(channel.encryption(), des);
}
