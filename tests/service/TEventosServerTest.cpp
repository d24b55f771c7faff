/*
 * Follows an event from the writer, through the stored bytes, to the handler on the receiving
 * side. The writer and the invoker are taken from the process-wide registries that ContractTest
 * prepares, so their registration is covered as well. Repository stands between the two halves: it
 * keeps what the writer stores, and deliver reads those bytes into a fresh message and invokes a
 * target with it.
 */
#include "service/TEventosServer_Invoker.h"
#include "service/TEventosServer_Writer.h"

#include "platform/remoting/BinMessage.h"
#include "platform/remoting/EventInvokerRegistry.h"
#include "platform/remoting/EventRepository.h"
#include "platform/remoting/EventWriterRegistry.h"
#include "platform/remoting/RemotingError.h"
#include "platform/remoting/StringArray.h"
#include "service/IEventosServer.h"
#include "tests/service/ContractTestSupport.h"

#include <QtCore/QCborArray>
#include <QtCore/QCborValue>
#include <QtCore/QUuid>

using namespace Qt::Literals::StringLiterals;

namespace {

struct StoredEvent {
    QUuid sender;
    QByteArray message;
    bool excludeSender;
    bool excludeSessionList;
    QString sessionList;
};

// Keeps the events in the order of storing, with the flags and the session list as the writer
// passed them.
class Repository final : public remoting::EventRepository {
public:
    void storeEvent(const QUuid& sender, const QByteArray& message, bool excludeSender, bool excludeSessionList,
                    const QString& sessionList) override
    {
        events.append({sender, message, excludeSender, excludeSessionList, sessionList});
    }
    QList<StoredEvent> events;
};

// Records each call as text with its arguments, so one string comparison covers the method, the
// values and their order.
class Target final : public IEventosServer {
public:
    void RecargaTablasLocales(const std::optional<remoting::StringArray>& arrLogicalNames, const QString& strServicio,
                              const QString& strCodAge, const QString& strCodUsu, const QString& strCodCli,
                              const QString& strCodCliDep) override
    {
        QStringList tables;
        // An absent list and an empty one both give no table names in the recorded text.
        for (int i = 0; arrLogicalNames && i < arrLogicalNames->Count(); ++i)
            tables.append(arrLogicalNames->ItemAt(i));
        calls.append(u"RecargaTablasLocales("_s + tables.join(u'+') + u", " +
                     QStringList{strServicio, strCodAge, strCodUsu, strCodCli, strCodCliDep}.join(u", ") + u')');
        // Thrown after the call is recorded, so a test can tell a handler that failed from one
        // that was never reached.
        if (fail)
            throw core::IoError(u"handler failed"_s);
    }
    void RefrescaTablonAnun(const QString& strCodAge) override { calls.append(u"RefrescaTablonAnun("_s + strCodAge + u')'); }
    QStringList calls;
    bool fail = false;
};

// A valid target object that does not implement IEventosServer.
class NoSink final : public remoting::Interface {};

const QUuid sender = QUuid::fromString(u"{11111111-2222-3333-4444-555555555555}"_s);

} // namespace

class TEventosServerTest : public ContractTest {
protected:
    // Looks the writer up by interface id and binds it to the fixture's message and repository. It
    // returns a value, so it cannot use ASSERT_TRUE, which needs a void function.
    std::unique_ptr<remoting::ROEventWriter> writer()
    {
        const auto entry = remoting::EventWriterRegistry::instance().find(QString(IEventosServer::InterfaceId));
        EXPECT_TRUE(entry);
        return entry->factory(message, repository);
    }

    // Looks the invoker up by service name and reads the event into a new message, so nothing of
    // the writer's state can help the receiving side. Exceptions from the invoker or the handler
    // pass through to the test.
    void deliver(const QByteArray& event, remoting::Interface& target)
    {
        const auto entry = remoting::EventInvokerRegistry::instance().find(u"EventosServer"_s);
        ASSERT_TRUE(entry);
        remoting::BinMessage received;
        received.readRequest(event);
        entry->factory()->invoke(received, target);
    }

    std::shared_ptr<remoting::BinMessage> message = std::make_shared<remoting::BinMessage>();
    Repository repository;
};

TEST_F(TEventosServerTest, AWrittenEventReachesTheHandlerOnceWithItsValues)
{
    auto w = writer();
    // The factory returns the general writer type; the event methods are on the concrete class.
    auto* events = dynamic_cast<TEventosServer_Writer*>(w.get());
    ASSERT_TRUE(events);
    w->setSessionList({u"S1"_s, u"S2"_s});
    std::optional<remoting::StringArray> tables = remoting::StringArray();
    tables->AddValue(u"tbAgencias"_s);
    tables->AddValue(u"tbRutas"_s);
    events->RecargaTablasLocales(sender, tables, u"ConsultasService"_s, u"028"_s, u"U01"_s, u"C9"_s, u"D1"_s);

    ASSERT_EQ(repository.events.size(), 1);
    const StoredEvent& e = repository.events.first();
    EXPECT_EQ(e.sender, sender);
    EXPECT_FALSE(e.excludeSender);
    EXPECT_FALSE(e.excludeSessionList);
    // The two session ids are joined with a comma and no space.
    EXPECT_EQ(e.sessionList, u"S1,S2"_s);
    const QCborArray decoded = QCborValue::fromCbor(e.message).toArray();
    // Five leading elements and the six event parameters make 11. The sender is not among them; it
    // goes to the repository separately.
    ASSERT_EQ(decoded.size(), 11);
    EXPECT_EQ(decoded.at(2).toString(), u"Velda"_s);
    EXPECT_EQ(decoded.at(3).toString(), u"EventosServer"_s);
    EXPECT_EQ(decoded.at(4).toString(), u"RecargaTablasLocales"_s);
    EXPECT_TRUE(message->body().isEmpty()) << "the writer's message is released";

    Target target;
    deliver(e.message, target);
    EXPECT_EQ(target.calls, QStringList{u"RecargaTablasLocales(tbAgencias+tbRutas, ConsultasService, 028, U01, C9, D1)"_s});
}

TEST_F(TEventosServerTest, TheWriterHandsOverItsFlagsAndAnEmptySessionList)
{
    auto w = writer();
    w->setExcludeSender(true);
    dynamic_cast<TEventosServer_Writer&>(*w).RefrescaTablonAnun(sender, u"028"_s);
    ASSERT_EQ(repository.events.size(), 1);
    EXPECT_TRUE(repository.events[0].excludeSender);
    EXPECT_FALSE(repository.events[0].excludeSessionList);
    // With no session list set, the repository receives an empty string.
    EXPECT_EQ(repository.events[0].sessionList, QString());

    Target target;
    deliver(repository.events[0].message, target);
    EXPECT_EQ(target.calls, QStringList{u"RefrescaTablonAnun(028)"_s});
}

TEST_F(TEventosServerTest, ATargetWithoutTheSinkOrAFailingHandlerRaises)
{
    auto w = writer();
    // The table list is absent here, which still makes a valid event; the failures below come from
    // the target, not from the message.
    dynamic_cast<TEventosServer_Writer&>(*w).RecargaTablasLocales(sender, std::nullopt, u"S"_s, {}, {}, {}, {});
    const QByteArray event = repository.events.at(0).message;

    NoSink none;
    try {
        deliver(event, none);
        ADD_FAILURE() << "delivered";
    } catch (const remoting::RemotingError& e) {
        EXPECT_EQ(e.message(), u"Interface not supported"_s);
    }
    Target failing;
    failing.fail = true;
    // The handler's own exception type reaches the caller unchanged, and the single recorded call
    // shows that delivery is not repeated.
    EXPECT_THROW(deliver(event, failing), core::IoError);
    EXPECT_EQ(failing.calls.size(), 1);

    // Built by hand because the writer offers no event of this name. Library and service are
    // right, so only the method name can cause the refusal.
    remoting::BinMessage unknown;
    unknown.initializeRequest(u"Velda", u"EventosServer", u"Otro");
    unknown.finalizeMessage();
    Target target;
    EXPECT_THROW(deliver(unknown.body(), target), remoting::RemotingError);
    EXPECT_TRUE(target.calls.isEmpty());
}
