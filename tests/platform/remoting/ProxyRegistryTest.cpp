/*
 * Checks how the registries behind remote interfaces find a factory by its key. For ProxyRegistry,
 * small Proxy<N> classes carry their number in the type, so which() on a created proxy tells which
 * registered factory ran. The proxy tests cover the lookup calls find, create and get, and
 * removal. The last test sets the event writer and invoker registries against this: they accept a
 * key twice, and a removal uncovers the entry behind the first.
 */
#include "platform/remoting/ProxyRegistry.h"

#include "platform/remoting/BinMessage.h"
#include "platform/remoting/EventInvokerRegistry.h"
#include "platform/remoting/EventWriterRegistry.h"
#include "platform/remoting/Interface.h"
#include "platform/remoting/LoopbackChannel.h"
#include "platform/remoting/ROEventInvoker.h"
#include "platform/remoting/ROEventWriter.h"
#include "platform/remoting/RemotingError.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using remoting::ProxyRegistry;

namespace {

// Interface is a virtual base, so a pointer to it can't be static_cast down to IFirst; a factory's
// result has to reach IFirst through a dynamic_cast.
class IFirst : public virtual remoting::Interface {
public:
    static constexpr QLatin1StringView InterfaceId{"{4D4ACBB3-9954-4ED6-8219-36D138D02EF0}"};
    virtual int which() const = 0;
};

// Plays the identifier that no test registers.
class ISecond : public virtual remoting::Interface {
public:
    static constexpr QLatin1StringView InterfaceId{"{113D38B7-0F11-4658-A940-7D8E2C71B126}"};
};

// N is the only difference between two instantiations; the constructor keeps both arguments so
// that a test can compare them with what it passed to create().
template <int N>
class Proxy : public IFirst {
public:
    Proxy(std::shared_ptr<remoting::BinMessage> m, std::shared_ptr<remoting::TransportChannel> c) : message(std::move(m)), channel(std::move(c)) {}
    int which() const override { return N; }
    std::shared_ptr<remoting::BinMessage> message;
    std::shared_ptr<remoting::TransportChannel> channel;
};

// Returns the base type so that &make<1> and &make<2> are functions of one signature, which
// registerProxy takes.
template <int N>
std::shared_ptr<remoting::Interface> make(std::shared_ptr<remoting::BinMessage> m, std::shared_ptr<remoting::TransportChannel> c)
{
    return std::make_shared<Proxy<N>>(std::move(m), std::move(c));
}

} // namespace

TEST(ProxyRegistryTest, TheFirstRegistrationOfAnIdentifierWins)
{
    ProxyRegistry registry;
    registry.registerProxy(QString(IFirst::InterfaceId), u"TFirst_Proxy"_s, &make<1>);
    // The same identifier in lower case counts as a duplicate and is dropped without an error, so
    // neither TOther_Proxy nor make<2> shows up below.
    registry.registerProxy(QString(IFirst::InterfaceId).toLower(), u"TOther_Proxy"_s, &make<2>);

    // A third mix of spelling, all lower case, still finds the entry, and the entry keeps the
    // identifier as it was first written.
    const auto entry = registry.find(u"{4d4acbb3-9954-4ed6-8219-36d138d02ef0}"_s);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->className, u"TFirst_Proxy"_s);
    EXPECT_EQ(entry->interfaceId, QString(IFirst::InterfaceId));

    auto message = std::make_shared<remoting::BinMessage>();
    // The handler's empty answer doesn't matter: message and channel only serve for comparing
    // pointers.
    auto channel = std::make_shared<remoting::LoopbackChannel>([](const QByteArray&) { return QByteArray(); });
    const std::shared_ptr<IFirst> proxy = registry.create<IFirst>(message, channel);
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->which(), 1);
    const auto* made = dynamic_cast<const Proxy<1>*>(proxy.get());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->message, message);
    EXPECT_EQ(made->channel, channel);
    // The first proxy is still held here, so its address can't be reused and a different pointer
    // really means a different object.
    EXPECT_NE(registry.create<IFirst>(message, channel), proxy) << "a new proxy each time";
}

TEST(ProxyRegistryTest, AnUnknownIdentifierGivesAnEmptyAnswerOrTheErrorAsAsked)
{
    ProxyRegistry registry;
    registry.registerProxy(QString(IFirst::InterfaceId), u"TFirst_Proxy"_s, &make<1>);
    EXPECT_FALSE(registry.find(QString(ISecond::InterfaceId)));
    // With no factory under the identifier, create() gives an empty pointer instead of throwing;
    // get() below is the call that throws.
    EXPECT_FALSE(registry.create<ISecond>(std::make_shared<remoting::BinMessage>(), nullptr));
    try {
        registry.get(u"{00000000-0000-0000-0000-000000000001}"_s);
        ADD_FAILURE() << "found";
    } catch (const remoting::RemotingError& e) {
        EXPECT_EQ(e.message(), u"Unknown proxy interface \"{00000000-0000-0000-0000-000000000001}\""_s);
    }
    EXPECT_EQ(registry.get(QString(IFirst::InterfaceId)).className, u"TFirst_Proxy"_s);

    // Removing an identifier that isn't registered does nothing, both for one never added and, at
    // the end, for one removed twice.
    registry.unregisterProxy(QString(ISecond::InterfaceId));
    registry.unregisterProxy(QString(IFirst::InterfaceId));
    EXPECT_FALSE(registry.find(QString(IFirst::InterfaceId)));
    registry.unregisterProxy(QString(IFirst::InterfaceId));
}

TEST(ProxyRegistryTest, EventRegistriesAddWithoutCheckAndRemoveTheFirstEntry)
{
    // The factories return null because entries are only registered, found and removed here.
    const auto writer = [](std::shared_ptr<remoting::BinMessage>, remoting::EventRepository&) -> std::unique_ptr<remoting::ROEventWriter> {
        return nullptr;
    };
    remoting::EventWriterRegistry writers;
    writers.registerWriter(u"{EB6C6FB4-EE4A-4B43-B323-B12D628EF20A}"_s, u"TOne_Writer"_s, writer);
    // The same identifier in lower case is stored as a second entry, where ProxyRegistry would
    // have ignored it.
    writers.registerWriter(u"{eb6c6fb4-ee4a-4b43-b323-b12d628ef20a}"_s, u"TTwo_Writer"_s, writer);
    EXPECT_EQ(writers.find(u"{EB6C6FB4-EE4A-4B43-B323-B12D628EF20A}"_s)->className, u"TOne_Writer"_s);
    // Takes away one entry, not all that match: after TOne_Writer goes, the same lookup gives
    // TTwo_Writer, and only the second removal empties it.
    writers.unregisterWriter(u"{EB6C6FB4-EE4A-4B43-B323-B12D628EF20A}"_s);
    EXPECT_EQ(writers.find(u"{EB6C6FB4-EE4A-4B43-B323-B12D628EF20A}"_s)->className, u"TTwo_Writer"_s);
    writers.unregisterWriter(u"{EB6C6FB4-EE4A-4B43-B323-B12D628EF20A}"_s);
    EXPECT_FALSE(writers.find(u"{EB6C6FB4-EE4A-4B43-B323-B12D628EF20A}"_s));
    writers.unregisterWriter(u"{EB6C6FB4-EE4A-4B43-B323-B12D628EF20A}"_s);

    const auto invoker = []() -> std::unique_ptr<remoting::ROEventInvoker> { return nullptr; };
    remoting::EventInvokerRegistry invokers;
    invokers.registerInvoker(u"EventosServer"_s, u"TOne_Invoker"_s, invoker);
    invokers.registerInvoker(u"EventosServer"_s, u"TTwo_Invoker"_s, invoker);
    // Unlike the identifiers above, a sink name has to match in case.
    EXPECT_FALSE(invokers.find(u"eventosserver"_s)) << "sink names are kept exactly";
    EXPECT_EQ(invokers.find(u"EventosServer"_s)->className, u"TOne_Invoker"_s);
    invokers.unregisterInvoker(u"EventosServer"_s);
    // Two registrations need two removals; the third, further down, finds nothing and does
    // nothing.
    invokers.unregisterInvoker(u"EventosServer"_s);
    EXPECT_FALSE(invokers.find(u"EventosServer"_s));
    invokers.unregisterInvoker(u"EventosServer"_s);
}
