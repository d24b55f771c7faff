/*
 * Checks that start-up puts the service contract into the remoting registries and that shut-down
 * takes it out again. The expected names and ids come from the contract tables, so the registries
 * are compared with those tables. Three tests go through RegistraClasesServicio and
 * DesregistraClasesServicio, which act on the process-wide registries and so have to be paired;
 * the other two call registerContract on local registries, where a clash or a repeated
 * registration leaves no trace for later tests.
 */
#include "service/RegistraClasesServicio.h"

#include "platform/remoting/BinMessage.h"
#include "platform/remoting/ClassRegistry.h"
#include "platform/remoting/EventInvokerRegistry.h"
#include "platform/remoting/EventWriterRegistry.h"
#include "platform/remoting/LoopbackChannel.h"
#include "platform/remoting/ProxyRegistry.h"
#include "platform/remoting/RemotingError.h"
#include "service/ContractTables.h"
#include "service/ISincFactuService.h"
#include "service/TSincFactuService_Proxy.h"
#include "service/TablaStruct.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString writerId = u"{EB6C6FB4-EE4A-4B43-B323-B12D628EF20A}"_s;

// Records and arrays share one class registry, so their names go into a single list, records
// first.
QStringList contractNames()
{
    QStringList names;
    for (const contract::Record& r : contract::records())
        names.append(QString::fromLatin1(r.name));
    for (const contract::Array& a : contract::arrays())
        names.append(QString::fromLatin1(a.name));
    return names;
}

// Nothing of the contract is registered, but the platform's own lists are.
void expectNothingRegistered()
{
    const auto& classes = remoting::ClassRegistry::instance();
    for (const QString& name : contractNames())
        EXPECT_EQ(classes.find(name), nullptr) << name.toStdString();
    for (const contract::Service& s : contract::services())
        EXPECT_FALSE(remoting::ProxyRegistry::instance().find(QString::fromLatin1(s.interfaceId))) << s.name;
    // The writer is looked up by interface id, the invoker by service name.
    EXPECT_FALSE(remoting::EventWriterRegistry::instance().find(writerId));
    EXPECT_FALSE(remoting::EventInvokerRegistry::instance().find(u"EventosServer"_s));
    // StringArray is there without the contract, so finding it shows that unregistering did not
    // simply empty the registry.
    EXPECT_NE(classes.find(u"StringArray"), nullptr);
}

} // namespace

TEST(RegistraClasesServicioTest, StartUpRegistersEveryClassAndShutDownRemovesItAll)
{
    expectNothingRegistered();
    RegistraClasesServicio();
    const auto& classes = remoting::ClassRegistry::instance();
    const QStringList names = contractNames();
    EXPECT_EQ(names.size(), 277);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const remoting::ClassInfo* cls = classes.find(name);
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(QString(cls->name), name);
        // Lookup ignores case, and each spelling has to lead to the same entry, not to a second
        // one.
        EXPECT_EQ(classes.find(name.toUpper()), cls);
        EXPECT_EQ(classes.find(name.toLower()), cls);
    }
    // The 277 contract classes and the six that are present without it make 283; a larger total
    // would mean a registered class that the tables do not list.
    EXPECT_EQ(classes.classNames().size(), 277 + 6);
    for (const contract::Service& s : contract::services()) {
        const auto entry = remoting::ProxyRegistry::instance().find(QString::fromLatin1(s.interfaceId));
        ASSERT_TRUE(entry) << s.name;
        EXPECT_EQ(entry->className, QString::fromLatin1(s.proxyClass));
    }
    const auto writer = remoting::EventWriterRegistry::instance().find(writerId);
    ASSERT_TRUE(writer);
    EXPECT_EQ(writer->className, u"TEventosServer_Writer"_s);
    const auto invoker = remoting::EventInvokerRegistry::instance().find(u"EventosServer"_s);
    ASSERT_TRUE(invoker);
    EXPECT_EQ(invoker->className, u"TEventosServer_Invoker"_s);

    DesregistraClasesServicio();
    expectNothingRegistered();
}

// Start-ups are counted: after two of them the first shut-down leaves the classes in place and the
// second removes them.
TEST(RegistraClasesServicioTest, ASecondStartUpChangesNothingAndNeedsItsOwnShutDown)
{
    RegistraClasesServicio();
    const QStringList before = remoting::ClassRegistry::instance().classNames();
    RegistraClasesServicio();
    EXPECT_EQ(remoting::ClassRegistry::instance().classNames(), before);
    DesregistraClasesServicio();
    EXPECT_NE(remoting::ClassRegistry::instance().find(u"TablaStruct"), nullptr);
    DesregistraClasesServicio();
    expectNothingRegistered();
    // A shut-down without a matching start-up has to change nothing.
    DesregistraClasesServicio();
    expectNothingRegistered();
}

TEST(RegistraClasesServicioTest, TheProxyRegistryMakesANewProxyOnTheCallersMessageAndChannel)
{
    RegistraClasesServicio();
    auto message = std::make_shared<remoting::BinMessage>();
    auto channel = std::make_shared<remoting::LoopbackChannel>([](const QByteArray&) { return QByteArray(); });
    const std::shared_ptr<ISincFactuService> sinc = remoting::ProxyRegistry::instance().create<ISincFactuService>(message, channel);
    ASSERT_TRUE(sinc);
    const auto* proxy = dynamic_cast<const TSincFactuService_Proxy*>(sinc.get());
    ASSERT_NE(proxy, nullptr);
    // These compare shared pointers, so the proxy must hold the very message and channel passed
    // in, not equal copies.
    EXPECT_EQ(proxy->message(), message);
    EXPECT_EQ(proxy->channel(), channel);
    EXPECT_EQ(proxy->serviceName(), u"SincFactuService"_s);
    EXPECT_FALSE(remoting::ProxyRegistry::instance().find(u"{00000000-0000-0000-0000-00000000ABCD}"_s));
    DesregistraClasesServicio();
}

TEST(RegistraClasesServicioTest, AClassOfAnotherIdentityUnderAContractNameIsRefused)
{
    remoting::ClassRegistry classes;
    remoting::ProxyRegistry proxies;
    remoting::EventWriterRegistry writers;
    remoting::EventInvokerRegistry invokers;
    // The copy has another identity than the class info the contract registers. Its upper-case
    // name still takes the contract's slot, since names match without regard to case, and the
    // error quotes the contract's own spelling.
    remoting::ClassInfo impostor = TablaStruct::staticClass();
    impostor.name = "TABLASTRUCT"_L1;
    classes.registerClass(impostor);
    try {
        contract::registerContract({classes, proxies, writers, invokers});
        ADD_FAILURE() << "registered";
    } catch (const remoting::RemotingError& e) {
        EXPECT_EQ(e.message(), u"Class \"TablaStruct\" is already registered"_s);
    }
}

TEST(RegistraClasesServicioTest, ShutDownLeavesOnlyWhatTheContractDidNotBring)
{
    remoting::ClassRegistry classes;
    remoting::ProxyRegistry proxies;
    remoting::EventWriterRegistry writers;
    remoting::EventInvokerRegistry invokers;
    const QStringList platform = classes.classNames();
    contract::registerContract({classes, proxies, writers, invokers});
    contract::registerContract({classes, proxies, writers, invokers});
    EXPECT_EQ(classes.classNames().size(), platform.size() + 277);
    // One call undoes both registrations of the classes, unlike the RegistraClasesServicio pair,
    // which needs one shut-down for each start-up.
    contract::unregisterContract({classes, proxies, writers, invokers});
    EXPECT_EQ(classes.classNames(), platform);
    for (const contract::Service& s : contract::services())
        EXPECT_FALSE(proxies.find(QString::fromLatin1(s.interfaceId)));
    // The writer registry accepts the second registration as a further entry, so a single removal
    // leaves one behind.
    EXPECT_TRUE(writers.find(writerId)) << "registered twice without check, removed once";
}
