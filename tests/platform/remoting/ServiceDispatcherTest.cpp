/*
 * Drives the server's dispatcher in one process, from request bytes to reply bytes. Client writes
 * a request into its message, the loopback channel passes the bytes to the dispatcher, and the
 * dispatcher calls the invoker registered under the service name. The reply comes back in the same
 * message, and a server failure comes out of the call as an exception. RecordingEchoInvoker notes
 * what it saw and answered, so the tests can compare the server's side with the client's. The last
 * test skips the channel to look at the reply's separate pieces.
 */
#include "platform/remoting/ServiceDispatcher.h"

#include "platform/remoting/BinMessage.h"
#include "platform/remoting/LoopbackChannel.h"
#include "platform/remoting/RemotingError.h"
#include "platform/remoting/ServerExceptionRegistry.h"
#include "platform/remoting/ServiceInvoker.h"
#include "tests/support/EchoCalls.h"
#include "tests/support/TestExceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

using testsupport::ETestGone;

// "Echo.Repeat" answers its text twice; "Echo.Fail" throws ETestGone, "Echo.Crash" a standard
// exception; "Echo.Bytes" answers that many bytes (none: null) and then the count again.
class RecordingEchoInvoker final : public remoting::ServiceInvoker {
public:
    QString serviceName() const override { return u"Echo"_s; }
    void invoke(remoting::BinMessage& msg) override
    {
        // Noted during the call because the current client's identifier is empty again once the
        // dispatch is over.
        clientId = remoting::ServiceDispatcher::currentClientId();
        if (msg.methodName() == u"Fail")
            throw ETestGone(u"Sesión caducada"_s);
        if (msg.methodName() == u"Crash")
            throw std::runtime_error("out of order");
        if (msg.methodName() == u"Bytes") {
            int size = 0;
            msg.readInteger("iSize"_L1, size);
            // The reply is written into the message that carried the request, so the parameters
            // are read to the end before initializeReply() starts it.
            msg.finishReading();
            // Clears the answer of an earlier call, so that size 0 is written as null and not as
            // old bytes.
            bytes.reset();
            if (size > 0) {
                bytes.emplace(qsizetype(size), Qt::Uninitialized);
                // Fills the uninitialized buffer with a pattern that depends on position and size:
                // for size 23 the first bytes are 23, 30 and 37. At 1 << 24, the largest size
                // asked for, the sum stays below the limit of int.
                for (int i = 0; i < size; ++i)
                    (*bytes)[i] = char(i * 7 + size);
            }
            msg.initializeReply();
            msg.writeBinary("Result"_L1, bytes);
            msg.writeInteger("iSize"_L1, size);
            msg.finalizeMessage();
            return;
        }
        testsupport::answerRepeat(msg);
    }
    QString clientId;
    // Keeps the last answer alive after the reply is written, so that a test can compare its
    // address with those of the pieces.
    std::optional<QByteArray> bytes;
};

// The client's end of the loopback. The channel holds a reference to the dispatcher, which
// therefore has to outlive the Client.
struct Client {
    explicit Client(const remoting::ServiceDispatcher& dispatcher)
        : channel([&dispatcher](const QByteArray& request) { return dispatcher.dispatch(request); }), message(remoting::ClassRegistry::instance(), exceptions)
    {
        exceptions.registerClass<ETestGone>();
    }

    // One full round trip: dispatch() runs the server before it returns, and the message then
    // holds the reply. A failure leaves by exception and skips the cleanup at the end; the next
    // call starts over with initializeRequest().
    QString call(const QString& service, const QString& method, const QString& text)
    {
        message.initializeRequest(u"Velda", service, method, &channel);
        message.writeAnsiString("strTexto"_L1, text);
        message.finalizeMessage();
        channel.dispatch(message);
        QString result;
        message.readAnsiString("Result"_L1, result);
        message.finishReading();
        message.unsetAttributes();
        message.releaseBody();
        return result;
    }

    // Declared before message because members are built in this order and message is given this
    // registry.
    remoting::ServerExceptionRegistry exceptions;
    remoting::LoopbackChannel channel;
    remoting::BinMessage message;
};

} // namespace

TEST(ServiceDispatcherTest, HandsTheRequestToTheServiceItNames)
{
    remoting::ServiceDispatcher dispatcher;
    auto echo = std::make_shared<RecordingEchoInvoker>();
    dispatcher.registerService(echo);
    Client client(dispatcher);
    EXPECT_EQ(client.call(u"Echo"_s, u"Repeat"_s, u"ja"_s), u"jaja"_s);
    EXPECT_EQ(echo->clientId, client.message.clientId());
    EXPECT_TRUE(remoting::ServiceDispatcher::currentClientId().isEmpty());

    // Registers the same invoker under a name given explicitly, in place of its serviceName().
    dispatcher.registerService(u"OtroEcho"_s, echo);
    EXPECT_EQ(client.call(u"OtroEcho"_s, u"Repeat"_s, u"na"_s), u"nana"_s);
}

TEST(ServiceDispatcherTest, FailuresComeBackAsExceptionReplies)
{
    remoting::ServiceDispatcher dispatcher;
    dispatcher.registerService(std::make_shared<RecordingEchoInvoker>());
    Client client(dispatcher);

    try {
        client.call(u"Echo"_s, u"Fail"_s, QString());
        ADD_FAILURE() << "no exception";
    } catch (const ETestGone& e) {
        EXPECT_EQ(e.message(), u"An exception was raised on the server: Sesión caducada"_s);
    }
    // Joins the server's class name and the message to compare both at once; an empty string means
    // that nothing was thrown.
    const auto unregistered = [&client](const QString& service, const QString& method) -> QString {
        try {
            client.call(service, method, QString());
        } catch (const remoting::UnregisteredServerException& e) {
            return e.serverClassName() + u": " + e.message();
        }
        return QString();
    };
    // Service names are matched with their case, so "echo" doesn't reach "Echo". Client registers
    // only ETestGone, which is why these failures arrive as unregistered.
    EXPECT_EQ(unregistered(u"echo"_s, u"Repeat"_s),
              u"RemotingError: An exception of type RemotingError was raised on the server: Unknown service \"echo\""_s);
    // A standard exception crosses under the plain name "Exception", with its what() as the text.
    EXPECT_EQ(unregistered(u"Echo"_s, u"Crash"_s), u"Exception: An exception of type Exception was raised on the server: out of order"_s);

    // Bytes that can't be read as a request don't make dispatch() throw: it answers with an
    // exception reply, and that throws when the reply is read.
    const QByteArray garbage = dispatcher.dispatch(QByteArray("\x85\x01", 2));
    remoting::BinMessage reader;
    try {
        reader.readReply(garbage);
        ADD_FAILURE() << "no exception";
    } catch (const remoting::UnregisteredServerException& e) {
        EXPECT_EQ(e.serverClassName(), u"MessageError"_s);
        EXPECT_TRUE(e.message().contains(u"Bad message: a count of 5 with 2 bytes left"_s)) << e.message().toStdString();
    }
}

TEST(ServiceDispatcherTest, AReplyInPiecesIsTheReplyByteForByteWithItsLargeBytesShared)
{
    remoting::ServiceDispatcher dispatcher;
    auto echo = std::make_shared<RecordingEchoInvoker>();
    dispatcher.registerService(echo);
    constexpr int shared = int(remoting::BinSerializer::sharedBinaryBytes);
    // Sizes around the limit from which the answer's buffer is passed on without a copy: one
    // below, the limit itself and one above, plus null, tiny and very large answers.
    for (const int size : {0, 1, 23, 300, shared - 1, shared, shared + 1, 5 * shared, 1 << 24}) {
        SCOPED_TRACE(size);
        remoting::BinMessage request;
        request.initializeRequest(u"Velda", u"Echo", u"Bytes");
        request.writeInteger("iSize"_L1, size);
        request.finalizeMessage();

        const QByteArray whole = dispatcher.dispatch(request.body());
        // Has to be the later of the two dispatches. Each one makes the invoker build new bytes,
        // and the pointer check below needs those that belong to these pieces.
        const QByteArrayList pieces = dispatcher.dispatchPieces(request.body());
        EXPECT_TRUE(pieces.join() == whole) << "the pieces joined are the reply";
        const auto sharesTheAnswer = [&] {
            // Compares addresses, not contents: a copy would hold equal bytes at another place.
            // constData() is used because it never detaches a shared QByteArray. The lambda needs
            // an answer that isn't null, so it is called only from the limit up.
            return std::any_of(pieces.cbegin(), pieces.cend(), [&](const QByteArray& p) { return p.constData() == echo->bytes->constData(); });
        };
        if (size >= shared)
            EXPECT_TRUE(sharesTheAnswer()) << "the answered bytes are sent as they are, not copied";
        else
            EXPECT_EQ(pieces.size(), 1);

        remoting::BinMessage reader;
        reader.readReply(pieces.join());
        std::optional<QByteArray> bytes;
        // Starts at a value that no case sends, so a count left unread can't pass for the 0 of the
        // first case.
        int count = -1;
        reader.readBinary("Result"_L1, bytes);
        reader.readInteger("iSize"_L1, count);
        reader.finishReading();
        EXPECT_EQ(bytes, echo->bytes);
        EXPECT_EQ(count, size);
    }
}
