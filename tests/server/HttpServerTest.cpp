#include "tests/support/ServerTestClient.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "platform/remoting/VariantArray.h"
#include "tests/support/HttpClient.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QCborArray>
#include <QtCore/QCborValue>
#include <QtCore/QUuid>

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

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
    const QCborArray reply = QCborValue::fromCbor(response.body).toArray();
    return reply.at(1).toString() == u"exception" ? reply.at(2).toString() : QString();
}

// The server still answers a well-formed request.
void expectServing(const VeldaServer& server)
{
    ServerTestClient client(server);
    EXPECT_TRUE(client.loginSimple(s("USU1"), s("secreto")));
}

// One exchange on a connection of its own: sends the bytes, half-closes the connection when asked,
// and reads the answer until its announced length or the end of the connection; what arrived
// (nothing when the server answered nothing within the guard of half a minute).
QByteArray rawExchange(quint16 port, const QByteArray& bytes, bool halfClose)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return {};
    const timeval guard{30, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QByteArray reply;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        for (qsizetype sent = 0; sent < bytes.size();) {
            const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += n;
        }
        if (halfClose)
            ::shutdown(fd, SHUT_WR);
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            reply.append(buffer, n);
            const qsizetype head = reply.indexOf("\r\n\r\n");
            const qsizetype field = reply.toLower().indexOf("content-length:");
            if (head >= 0 && field >= 0 && field < head) {
                const qsizetype end = reply.indexOf("\r\n", field);
                if (reply.size() >= head + 4 + reply.mid(field + 15, end - field - 15).trimmed().toLongLong())
                    break;
            }
        }
    }
    ::close(fd);
    return reply;
}

QByteArray postHead(qint64 length)
{
    return "POST /bin HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/octet-stream\r\nContent-Length: "
         + QByteArray::number(length) + "\r\n\r\n";
}

} // namespace

TEST(HttpServerTest, ABodyAboveTheLimitIsRefusedFromItsHeadAndACompleteOneIsAnsweredAfterAHalfClose)
{
    VeldaServer::Options options = servertest::seeded();
    for (int i = 0; i < 30; ++i)
        options.seed += QStringLiteral("row\tRUTAS_DIARIAS\tV_COD_AGE=000003\tV_COD_RUTA=X%1\tD_FECHA=2024-02-01T00:00:00\n").arg(i);
    VeldaServer server(options);
    // A gibibyte announced, no byte of it sent.
    EXPECT_TRUE(rawExchange(server.port(), postHead(qint64(1) << 30), false).startsWith("HTTP/1.1 413")) << "no answer from the head";
    // A whole request, then the client's end of the connection closed: the answer still comes.
    const QByteArray request = loginRequest();
    const QByteArray reply = rawExchange(server.port(), postHead(request.size()) + request, true);
    EXPECT_TRUE(reply.startsWith("HTTP/1.1 200")) << reply.left(200).toStdString();
    EXPECT_GT(reply.size(), reply.indexOf("\r\n\r\n") + 4);

    // A request that runs a while on the pool (a million joined routes): the client's close comes
    // before its answer.
    ServerTestClient session(server);
    ASSERT_TRUE(session.loginSimple(s("ADM"), s("x")));
    remoting::BinMessage msg;
    msg.setClientId(QUuid::fromString(session.clientId()));
    msg.initializeRequest(u"Velda", u"ConsultasService", u"TraeRegAddSQL");
    msg.writeAnsiString(QLatin1StringView("Tabla"), s("RUTAS_DIARIAS"));
    msg.writeArray(QLatin1StringView("NomParams"), std::optional<remoting::StringArray>(remoting::StringArray()));
    msg.writeArray(QLatin1StringView("ValorParams"), std::optional<remoting::VariantArray>());
    msg.writeAnsiString(QLatin1StringView("AddSQL"),
                        s(" where (select count(*) from RUTAS_DIARIAS a, RUTAS_DIARIAS b, RUTAS_DIARIAS c, RUTAS_DIARIAS d"
                          " where a.F_KMS is null and b.F_KMS is null and c.F_KMS is null and d.F_KMS is null) < 0"));
    msg.finalizeMessage();
    const QByteArray slow = rawExchange(server.port(), postHead(msg.body().size()) + msg.body(), true);
    EXPECT_TRUE(slow.startsWith("HTTP/1.1 200")) << slow.left(200).toStdString();
    EXPECT_FALSE(slow.contains("exception")) << slow.toStdString();
    expectServing(server);
}

TEST(HttpServerTest, BadRequestsGetAnAnswerAndTheServerKeepsServing)
{
    VeldaServer::Options options = servertest::seeded();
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
        remoting::BinMessage msg;
        msg.initializeRequest(u"Velda", u"NoSuchService", u"Login");
        msg.finalizeMessage();
        unknownService = msg.body();
    }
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
        EXPECT_THROW(server.control(s("no such command")), std::runtime_error);
        EXPECT_THROW(server.control(s("drop sideways")), std::runtime_error);
        EXPECT_THROW(server.control(s("refuse-logins")), std::runtime_error);
    }
    VeldaServer::Options options = servertest::seeded();
    options.controlEndpoints = false;
    VeldaServer server(options);
    EXPECT_EQ(testsupport::httpGet(server.baseUrl() + s("/log")).status, 404);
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
    server.dropNext(VeldaServer::Drop::AfterFirstByte);
    response = testsupport::httpPost(server.binUrl(), request);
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
    server.dropNext(VeldaServer::Drop::BeforeReply, -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(testsupport::httpPost(server.binUrl(), request).complete());
    server.dropNext(VeldaServer::Drop::BeforeReply, 0);
    expectServing(server);

    // Through a channel the failure is a transport error of the call.
    ServerTestClient client(server);
    server.dropNext(VeldaServer::Drop::AfterFirstByte);
    EXPECT_THROW(client.loginSimple(s("USU1"), s("secreto")), core::IoError);
}

TEST(HttpServerTest, AnUnreachableServerAnswersNothingUntilTheFaultEnds)
{
    VeldaServer server(servertest::seeded());
    server.setUnreachable(true);
    testsupport::HttpOptions shortWait;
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
    ASSERT_EQ(server.callLog().size(), 1);
    EXPECT_EQ(server.callLog().first().method, u"LoginSimple");
    expectServing(server);

    // Stopped, nothing answers; continued, it serves on (its time limit's wait outlives the stop).
    server.pause();
    response = testsupport::httpPost(server.binUrl(), loginRequest(), shortWait);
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
    EXPECT_EQ(probe.status, 0);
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

    const HttpResponse untrusted = testsupport::httpPost(server.binUrl(), loginRequest());
    EXPECT_EQ(untrusted.curlCode, CURLE_PEER_FAILED_VERIFICATION) << untrusted.error.toStdString();
    QString plain = server.binUrl();
    plain.replace(s("https://"), s("http://"));
    const HttpResponse clear = testsupport::httpPost(plain, loginRequest());
    EXPECT_FALSE(clear.complete() && clear.status == 200);
    expectServing(server);
}
