// The HTTP channel against the stand-in server.

#include "platform/remoting/BinMessage.h"
#include "platform/remoting/HttpChannel.h"
#include "platform/remoting/RemotingError.h"
#include "service/CoLoginService.h"
#include "service/ILoginService.h"
#include "service/RegistraClasesServicio.h"
#include "tests/support/VeldaServer.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using remoting::HttpChannel;

namespace {

// Ties the class registration to a test's scope: the destructor undoes it even when an ASSERT
// leaves the test early. Each test declares it before the server, so it is destroyed after the
// server, the channel and the login.
struct Registration {
    Registration() { RegistraClasesServicio(); }
    ~Registration() { DesregistraClasesServicio(); }
};

// Returns the service's own answer and fills version from the reply; the other arguments are
// fixed, so calls differ only in the channel beneath them.
bool loginSimple(ILoginService& login, QString& version)
{
    return login.LoginSimple(u"DEMO"_s, u"demo"_s, u"CLIENT"_s, u"ACTUAL"_s, u"ACTUAL"_s, false, QString(), QString(), version);
}

} // namespace

TEST(HttpChannelServer, HttpsOnlyWithACertificateTheChannelTrustsForThatHost)
{
    const Registration registration;
    testsupport::VeldaServer::Options options;
    options.demo = true;
    options.https = true;
    testsupport::VeldaServer server(options);
    // Without an https address the certificate cases below would prove nothing, so the test stops
    // here.
    ASSERT_TRUE(server.binUrl().startsWith(u"https://"_s));

    const auto message = std::make_shared<remoting::BinMessage>();
    const auto channel = std::make_shared<HttpChannel>(u"canalHTTP"_s);
    channel->setTargetUrl(server.binUrl());
    channel->setCaFile(server.caFile());
    const auto login = CoLoginService::Create(message, channel);
    QString version;
    EXPECT_TRUE(loginSimple(*login, version));
    EXPECT_EQ(version, u"0.09.04"_s);

    const struct {
        const char* name;
        QString caFile;
        QString url;
    } refused[] = {
        {"a certificate no trusted authority signed", QString(), server.binUrl()},
        {"a certificate of another host", server.caFile(), u"https://localhost:%1/bin"_s.arg(server.port())},
    };
    // The channel that has just logged in is used again, so a changed CA file or address must
    // count even after a verified connection. The first case takes the authority away; the second
    // keeps it but asks for a host the certificate does not name.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        channel->setCaFile(r.caFile);
        channel->setTargetUrl(r.url);
        try {
            loginSimple(*login, version);
            ADD_FAILURE() << "accepted";
        } catch (const remoting::ConnectionError& e) {
            EXPECT_TRUE(HttpChannel::connectionFailureTexts().contains(e.message())) << e.what();
            EXPECT_FALSE(e.detail().isEmpty());
        }
    }
    // The one entry is the accepted login at the start; a refused call that got through would make
    // it two or three.
    EXPECT_EQ(server.callLog().size(), 1) << "nothing reached the server without a verified peer";
}

// The server serves a call and closes the kept connection without a byte of its reply: libcurl sends
// the request again by itself, unless the channel sends each request once.
TEST(HttpChannelServer, ACallSentOnceIsNotSentAgainWhenTheKeptConnectionClosesWithoutAReply)
{
    const Registration registration;
    testsupport::VeldaServer::Options options;
    options.demo = true;
    testsupport::VeldaServer server(options);
    // Each round has its own message and channel, while the server and its log are shared.
    for (const bool once : {false, true}) {
        SCOPED_TRACE(once ? "sent once" : "as usual");
        const auto message = std::make_shared<remoting::BinMessage>();
        const auto channel = std::make_shared<HttpChannel>(u"canalHTTP"_s);
        channel->setTargetUrl(server.binUrl());
        const auto login = CoLoginService::Create(message, channel);
        QString version;
        ASSERT_TRUE(loginSimple(*login, version)) << "the connection the next call goes on";
        channel->setSendsOnce(once);
        // Cleared after the login that opens the connection, so the counts below start from the
        // dropped call.
        server.clearCallLog();
        server.dropNext(testsupport::VeldaServer::Drop::Served);
        if (once) {
            try {
                loginSimple(*login, version);
                ADD_FAILURE() << "answered";
            } catch (const remoting::ConnectionError& e) {
                // The log shows the server did run this call, so the error must not claim that no
                // connection was made.
                EXPECT_FALSE(e.noConnection()) << "the request may have arrived";
                EXPECT_TRUE(HttpChannel::connectionFailureTexts().contains(e.message())) << e.what();
            }
        } else {
            EXPECT_TRUE(loginSimple(*login, version));
        }
        // Sent once, the dropped request is the only entry. Otherwise the dropped request and its
        // repeat were both served, which makes two.
        EXPECT_EQ(server.callLog().size(), once ? 1 : 2);
        // The next call goes on a new connection and is served.
        EXPECT_TRUE(loginSimple(*login, version));
        EXPECT_EQ(server.callLog().size(), once ? 2 : 3);
    }
}
