/*
 * Starts VeldaServer instances and checks how they answer broken requests and behave under faults
 * that are switched on for a while. loginRequest builds the raw bytes that httpPost sends to
 * binUrl, and replyException reads the class name out of an exception reply. A fault test sets the
 * fault on the server, sends a request, and looks at the curl code, the body or the call log.
 * expectServing then shows that the same server still works; its login adds an entry to the call
 * log, which later counts of entries have to allow for.
 */
#include "tests/support/ServerTestClient.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "tests/support/HttpClient.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QCborArray>
#include <QtCore/QCborValue>
#include <QtCore/QUuid>

#include <curl/curl.h>

using servertest::ServerTestClient;
using testsupport::HttpResponse;
using testsupport::VeldaServer;

namespace {

using testsupport::s;

// A finalised Login request of a fresh message.
QByteArray loginRequest()
{
    remoting::BinMessage msg;
    msg.initializeRequest(u"Velda", u"LoginService", u"LoginSimple");
    // The five strings share one value, so the password here differs from the one expectServing
    // logs in with. The tests that send this request look at transport, status, exception and call
    // log, not at whether the login succeeded.
    for (const char* name : {"strCod", "strPass", "strModo", "strNomBD", "strServer"})
        msg.writeAnsiString(QLatin1StringView(name), s("USU1"));
    msg.writeBoolean(QLatin1StringView("boEjecSQL"), false);
    msg.writeAnsiString(QLatin1StringView("strAgeMultidel"), QString());
    msg.writeAnsiString(QLatin1StringView("strCenRegMultidel"), QString());
    msg.finalizeMessage();
    return msg.body();
}

// The class name of an exception reply; empty for any other answer.
QString replyException(const HttpResponse& response)
{
    // An exception reply is a CBOR array with the word "exception" at index 1 and the class name
    // at index 2. A body that is no array turns into an empty one, and at() past the end gives an
    // undefined value whose toString() is empty, so broken or short replies need no check of their
    // own.
    const QCborArray reply = QCborValue::fromCbor(response.body).toArray();
    return reply.at(1).toString() == u"exception" ? reply.at(2).toString() : QString();
}

// The server still answers a well-formed request.
void expectServing(const VeldaServer& server)
{
    ServerTestClient client(server);
    EXPECT_TRUE(client.loginSimple(s("USU1"), s("secreto")));
}

} // namespace

TEST(HttpServerTest, BadRequestsGetAnAnswerAndTheServerKeepsServing)
{
    VeldaServer::Options options = servertest::seeded();
    // A low limit lets a body of 70000 bytes exceed it in the "too large" case.
    options.arguments = {s("--max-body"), s("65536")};
    VeldaServer server(options);
    const QByteArray valid = loginRequest();
    // The requests past the session gate carry the client id of a session.
    ServerTestClient session(server);
    ASSERT_TRUE(session.loginSimple(s("USU1"), s("secreto")));
    const QUuid clientId = QUuid::fromString(session.clientId());

    struct Case {
        const char* name;
        QByteArray body;
        long status;
        const char* exception; // of a 200 answer
    };
    QByteArray wrongKind = valid;
    // 0x82 opens a CBOR array of two items, here the first value's pair of kind and content, and
    // the byte after it is the kind. This relies on no earlier byte of the message being 0x82. The
    // change is made in a copy, because valid is still needed whole further down.
    wrongKind[valid.indexOf(char(0x82)) + 1] = char(0x04); // the first value claims to be an integer
    QByteArray hugeArray;
    {
        remoting::BinMessage msg;
        msg.setClientId(clientId);
        msg.initializeRequest(u"DataAbstract4", u"LoginService", u"GetData");
        remoting::StringArray names;
        names.AddValue(s("A"));
        msg.writeArray(QLatin1StringView("aTableNameArray"), std::optional<remoting::StringArray>(names));
        msg.writeArray(QLatin1StringView("aTableRequestInfoArray"), std::optional<remoting::TableRequestInfoArray>());
        msg.finalizeMessage();
        hugeArray = msg.body();
        // In CBOR, 81 opens an array of one item and 9a opens one whose count is the next four
        // bytes. The replacement swaps 81 for 9affffffff, so the message announces 4294967295
        // strings while the single "A" is still all that follows. The search pattern includes the
        // neighbouring bytes so that it matches this array and not some other 81.
        const QByteArray one = QByteArray::fromHex("820c81820161");
        hugeArray.replace(hugeArray.indexOf(one), one.size(), QByteArray::fromHex("820c9affffffff820161"));
    }
    QByteArray unknownMethod;
    {
        remoting::BinMessage msg;
        msg.setClientId(clientId);
        msg.initializeRequest(u"Velda", u"LoginService", u"NoSuchMethod");
        msg.finalizeMessage();
        unknownMethod = msg.body();
    }
    QByteArray unknownService;
    {
        // No client id is set, unlike for the unknown method: an unknown service is expected to
        // give RemotingError even without a session.
        remoting::BinMessage msg;
        msg.initializeRequest(u"Velda", u"NoSuchService", u"Login");
        msg.finalizeMessage();
        unknownService = msg.body();
    }
    // The status depends on how far the body gets. One that does not begin as a CBOR array (empty,
    // text, or the map a0) gets 400; one that does, but breaks later or asks for something
    // unknown, gets 200 with an exception inside. The large body is made of 0x80, each an empty
    // array, yet 413 is expected, so the size decides before the content.
    const Case cases[] = {
        {"empty body", QByteArray(), 400, nullptr},
        {"text", QByteArray("garbage that is no message"), 400, nullptr},
        {"a CBOR map", QByteArray::fromHex("a0"), 400, nullptr},
        {"an array of 2^64-1 items", QByteArray::fromHex("9bffffffffffffffff01"), 200, "MessageError"},
        {"a string array of 2^32-1 strings", hugeArray, 200, "MessageError"},
        {"a value of another kind", wrongKind, 200, "MessageError"},
        {"an unknown method", unknownMethod, 200, "RemotingError"},
        {"an unknown service", unknownService, 200, "RemotingError"},
        {"bytes after the message", valid + QByteArray("\x01", 1), 200, "MessageError"},
        {"too large", QByteArray(70000, char(0x80)), 413, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpResponse response = testsupport::httpPost(server.binUrl(), c.body);
        ASSERT_TRUE(response.complete()) << response.error.toStdString();
        EXPECT_EQ(response.status, c.status);
        if (c.exception) {
            EXPECT_EQ(replyException(response), QLatin1StringView(c.exception));
        }
    }
    // Every cut of a valid request.
    for (qsizetype size = 1; size < valid.size(); ++size) {
        // Sizes run from 1 to one less than the whole. Zero bytes is the "empty body" case with
        // its 400, while one byte already opens the array and so belongs to the 200 answers with
        // MessageError.
        SCOPED_TRACE(size);
        const HttpResponse response = testsupport::httpPost(server.binUrl(), valid.left(size));
        ASSERT_TRUE(response.complete());
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(replyException(response), u"MessageError");
    }
    EXPECT_EQ(testsupport::httpGet(server.binUrl()).status, 405);
    EXPECT_EQ(testsupport::httpGet(server.baseUrl() + s("/other")).status, 404);
    EXPECT_EQ(testsupport::httpPost(server.baseUrl() + s("/control"), "no such command").status, 400);
    expectServing(server);
}

TEST(HttpServerTest, ControlEndpointsOnlyWhenAsked)
{
    {
        VeldaServer server(servertest::seeded());
        EXPECT_EQ(testsupport::httpGet(server.baseUrl() + s("/log")).status, 200);
        EXPECT_EQ(testsupport::httpGet(server.baseUrl() + s("/control")).status, 405);
        // control() throws when the server refuses a command: an unknown word, an argument that is
        // not accepted, and a command with nothing after it.
        EXPECT_THROW(server.control(s("no such command")), std::runtime_error);
        EXPECT_THROW(server.control(s("drop sideways")), std::runtime_error);
        EXPECT_THROW(server.control(s("refuse-logins")), std::runtime_error);
    }
    VeldaServer::Options options = servertest::seeded();
    options.controlEndpoints = false;
    VeldaServer server(options);
    EXPECT_EQ(testsupport::httpGet(server.baseUrl() + s("/log")).status, 404);
    // A 404 and not a 400 shows that the path itself is absent, whatever command is posted to it.
    EXPECT_EQ(testsupport::httpPost(server.baseUrl() + s("/control"), "drop before").status, 404);
    expectServing(server);
}

TEST(HttpServerTest, DroppedConnections)
{
    VeldaServer server(servertest::seeded());
    const QByteArray request = loginRequest();

    // Before the reply: no byte arrives and the request is not served.
    server.dropNext(VeldaServer::Drop::BeforeReply);
    HttpResponse response = testsupport::httpPost(server.binUrl(), request);
    EXPECT_FALSE(response.complete());
    EXPECT_TRUE(response.body.isEmpty());
    EXPECT_TRUE(server.callLog().isEmpty());
    expectServing(server);

    // After the first byte: part of the reply arrives; the request was served.
    server.clearCallLog();
    // The log was cleared just before because expectServing had logged a LoginSimple; without that
    // the count below would be 2.
    server.dropNext(VeldaServer::Drop::AfterFirstByte);
    response = testsupport::httpPost(server.binUrl(), request);
    // curl gives this code when the connection ends before the announced length has arrived. The
    // status is still 200, since the headers came through, so a status alone does not prove a
    // whole reply.
    EXPECT_EQ(response.curlCode, CURLE_PARTIAL_FILE) << response.error.toStdString();
    EXPECT_EQ(response.status, 200);
    EXPECT_FALSE(response.body.isEmpty());
    ASSERT_EQ(server.callLog().size(), 1);
    EXPECT_EQ(server.callLog().first().method, u"LoginSimple");
    expectServing(server);

    // A count of requests, then served again.
    server.dropNext(VeldaServer::Drop::BeforeReply, 2);
    EXPECT_FALSE(testsupport::httpPost(server.binUrl(), request).complete());
    EXPECT_FALSE(testsupport::httpPost(server.binUrl(), request).complete());
    expectServing(server);
    // With -1 the dropping goes on until it is set again; three requests are tried, one more than
    // the count of 2 above, and 0 ends it.
    server.dropNext(VeldaServer::Drop::BeforeReply, -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(testsupport::httpPost(server.binUrl(), request).complete());
    server.dropNext(VeldaServer::Drop::BeforeReply, 0);
    expectServing(server);

    // Through a channel the failure is a transport error of the call.
    ServerTestClient client(server);
    // Armed after the client is made, so that its login is the next request and the one that is
    // cut.
    server.dropNext(VeldaServer::Drop::AfterFirstByte);
    EXPECT_THROW(client.loginSimple(s("USU1"), s("secreto")), core::IoError);
}

TEST(HttpServerTest, AnUnreachableServerAnswersNothingUntilTheFaultEnds)
{
    VeldaServer server(servertest::seeded());
    server.setUnreachable(true);
    testsupport::HttpOptions shortWait;
    // The wait runs to its end here, so a short limit keeps the test quick.
    shortWait.timeoutMs = 300;
    const HttpResponse response = testsupport::httpPost(server.binUrl(), loginRequest(), shortWait);
    EXPECT_EQ(response.curlCode, CURLE_OPERATION_TIMEDOUT) << response.error.toStdString();
    EXPECT_TRUE(response.body.isEmpty());
    EXPECT_TRUE(server.callLog().isEmpty()); // the control endpoints still answer
    server.setUnreachable(false);
    expectServing(server);
}

TEST(HttpServerTest, ADelayedReplyIsServedFirstAndAStoppedServerServesAgainOnceContinued)
{
    VeldaServer server(servertest::seeded());
    EXPECT_THROW(server.control(s("delay")), std::runtime_error);
    EXPECT_THROW(server.control(s("delay pronto")), std::runtime_error);
    testsupport::HttpOptions shortWait;
    shortWait.timeoutMs = 300;

    // The request is served, its reply waits longer than the client does.
    server.delayReplies(1000);
    HttpResponse response = testsupport::httpPost(server.binUrl(), loginRequest(), shortWait);
    EXPECT_EQ(response.curlCode, CURLE_OPERATION_TIMEDOUT) << response.error.toStdString();
    // The client gave up after 300 ms of a 1000 ms delay, yet the call is logged: a timeout does
    // not tell that the request was not carried out.
    ASSERT_EQ(server.callLog().size(), 1);
    EXPECT_EQ(server.callLog().first().method, u"LoginSimple");
    expectServing(server);

    // Stopped, nothing answers; continued, it serves on (its time limit's wait outlives the stop).
    server.pause();
    response = testsupport::httpPost(server.binUrl(), loginRequest(), shortWait);
    // The call log is not read before resume(), since a stopped server cannot answer that either.
    EXPECT_EQ(response.curlCode, CURLE_OPERATION_TIMEDOUT) << response.error.toStdString();
    server.resume();
    expectServing(server);
    EXPECT_TRUE(server.isRunning());
}

TEST(HttpServerTest, ADownServerClosesEveryConnectionProbesIncluded)
{
    VeldaServer server(servertest::seeded());
    server.control(s("down on"));
    EXPECT_FALSE(testsupport::httpPost(server.binUrl(), loginRequest()).complete());
    const HttpResponse probe = testsupport::httpGet(server.binUrl());
    EXPECT_FALSE(probe.complete());
    // Status 0 means that not even a status line arrived.
    EXPECT_EQ(probe.status, 0);
    // The log can be read and "down off" sent while the server is down, so the control endpoints
    // are exempt from the closing.
    EXPECT_TRUE(server.callLog().isEmpty());
    server.control(s("down off"));
    EXPECT_EQ(testsupport::httpGet(server.binUrl()).status, 405) << "a probe is answered again";
    expectServing(server);
}

TEST(HttpServerTest, HttpsWithACertificateTheClientTrusts)
{
    VeldaServer::Options options = servertest::seeded();
    options.https = true;
    VeldaServer server(options);
    ASSERT_TRUE(server.baseUrl().startsWith(u"https://"));
    expectServing(server);
    EXPECT_EQ(server.callLog().size(), 1);

    // httpPost is given no options here, so it does not know the server's certificate and curl
    // refuses it, unlike the ServerTestClient above.
    const HttpResponse untrusted = testsupport::httpPost(server.binUrl(), loginRequest());
    EXPECT_EQ(untrusted.curlCode, CURLE_PEER_FAILED_VERIFICATION) << untrusted.error.toStdString();
    QString plain = server.binUrl();
    plain.replace(s("https://"), s("http://"));
    const HttpResponse clear = testsupport::httpPost(plain, loginRequest());
    // Plain HTTP sent to the TLS port may fail outright or get an error status; both pass, and
    // only a complete 200 does not.
    EXPECT_FALSE(clear.complete() && clear.status == 200);
    expectServing(server);
}
